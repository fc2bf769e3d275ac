#pragma once

#include "ViewStyle.h"

#include <QByteArray>
#include <QSize>

class SettingsFile;

// The sixteen values of the settings file's SETTINGS section, as read (defaults and clamps
// applied) or as about to be written. Texts are the file's Windows-1254 bytes.
struct StoredSettings
{
    int Server = 0;
    bool ProxyEnabled = false;
    QByteArray ProxyHost;
    QByteArray ProxyPort;
    bool EntryMultiWin = false;
    int WinTop = 0;
    int WinLeft = 0;
    int WinWidth = DesignedWidth;
    int WinHeight = DesignedHeight;
    bool WinMax = false;
    QByteArray CatFavs;
    int CatWidth = MaxCatWidth;
    int CatHeight = 150;
    ViewStyle CatStyle = ViewStyle::Report;
    ViewStyle CatFavStyle = ViewStyle::Report;
    ViewStyle EntryStyle = ViewStyle::Report;

    static constexpr int DesignedWidth = 790;
    static constexpr int DesignedHeight = 580;
    static constexpr int MaxCatWidth = 480;
    static constexpr int MaxCatHeight = 250;

    // The window's centred default position on a screen of the given size.
    static int CentredTop(QSize screen) { return (screen.height() - DesignedHeight) / 2; }
    static int CentredLeft(QSize screen) { return (screen.width() - DesignedWidth) / 2; }
};

inline constexpr const char *SettingsSection = "SETTINGS";

// Reads every key; a missing key or a value of the wrong form gives the key's default. The window
// defaults centre it on a primary screen of the given size. CatWidth and CatHeight are cut to their
// maxima here; smaller values are left to the controls' own minimum sizes.
StoredSettings ReadStoredSettings(const SettingsFile &file, QSize primaryScreen);

// Sets all sixteen keys, in the order a new file lists them.
void WriteStoredSettings(SettingsFile &file, const StoredSettings &settings);
