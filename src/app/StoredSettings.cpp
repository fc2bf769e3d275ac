/*
 * Maps the sixteen keys of the SETTINGS section onto a StoredSettings value and back. Reading
 * leans on SettingsFile's fallbacks, so a missing or malformed key takes the default named here.
 * Writing only changes the values held in memory; SettingsFile::Save must follow for them to reach
 * the disk.
 */
#include "StoredSettings.h"

#include "SettingsFile.h"

#include <algorithm>

StoredSettings ReadStoredSettings(const SettingsFile &file, QSize primaryScreen)
{
    const char *s = SettingsSection;
    StoredSettings v;
    v.Server = file.ReadInteger(s, "Server", 0);
    v.ProxyEnabled = file.ReadBool(s, "ProxyEnabled", false);
    v.ProxyHost = file.ReadString(s, "ProxyHost", {});
    v.ProxyPort = file.ReadString(s, "ProxyPort", {});
    v.EntryMultiWin = file.ReadBool(s, "EntryMultiWin", false);
    // The centred default depends on the screen passed in. For example, 1920x1080 gives top
    // (1080-580)/2 = 250 and left (1920-790)/2 = 565, and a screen smaller than 790x580 gives
    // negative values.
    v.WinTop = file.ReadInteger(s, "WinTop", StoredSettings::CentredTop(primaryScreen));
    v.WinLeft = file.ReadInteger(s, "WinLeft", StoredSettings::CentredLeft(primaryScreen));
    v.WinWidth = file.ReadInteger(s, "WinWidth", StoredSettings::DesignedWidth);
    v.WinHeight = file.ReadInteger(s, "WinHeight", StoredSettings::DesignedHeight);
    v.WinMax = file.ReadBool(s, "WinMax", false);
    v.CatFavs = file.ReadString(s, "CatFavs", {});
    // Only an upper bound is applied here: a stored 600 reads as 480, while a stored -5 passes
    // through unchanged.
    v.CatWidth = std::min(file.ReadInteger(s, "CatWidth", 480), int(StoredSettings::MaxCatWidth));
    v.CatHeight =
        std::min(file.ReadInteger(s, "CatHeight", 150), int(StoredSettings::MaxCatHeight));
    // A key that is missing or not an integer falls back to 1 (Report). An integer outside 1..4,
    // such as 7, reads as LargeIcons instead.
    v.CatStyle = ViewStyleFromCode(file.ReadInteger(s, "CatStyle", 1));
    v.CatFavStyle = ViewStyleFromCode(file.ReadInteger(s, "CatFavStyle", 1));
    v.EntryStyle = ViewStyleFromCode(file.ReadInteger(s, "EntryStyle", 1));
    return v;
}

void WriteStoredSettings(SettingsFile &file, const StoredSettings &v)
{
    const char *s = SettingsSection;
    file.WriteInteger(s, "Server", v.Server);
    file.WriteBool(s, "ProxyEnabled", v.ProxyEnabled);
    // Texts pass through WriteString, which drops CR and LF, so a value containing a line break
    // reads back shorter than it was written.
    file.WriteString(s, "ProxyHost", v.ProxyHost);
    file.WriteString(s, "ProxyPort", v.ProxyPort);
    file.WriteBool(s, "EntryMultiWin", v.EntryMultiWin);
    file.WriteInteger(s, "WinTop", v.WinTop);
    file.WriteInteger(s, "WinLeft", v.WinLeft);
    file.WriteInteger(s, "WinWidth", v.WinWidth);
    file.WriteInteger(s, "WinHeight", v.WinHeight);
    file.WriteBool(s, "WinMax", v.WinMax);
    file.WriteString(s, "CatFavs", v.CatFavs);
    file.WriteInteger(s, "CatWidth", v.CatWidth);
    file.WriteInteger(s, "CatHeight", v.CatHeight);
    // View styles are stored as their numeric codes 1 to 4, the same codes ViewStyleFromCode reads
    // back.
    file.WriteInteger(s, "CatStyle", ViewStyleCode(v.CatStyle));
    file.WriteInteger(s, "CatFavStyle", ViewStyleCode(v.CatFavStyle));
    file.WriteInteger(s, "EntryStyle", ViewStyleCode(v.EntryStyle));
}
