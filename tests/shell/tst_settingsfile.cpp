// The settings file without widgets: integer rules, file name rule, the sixteen keys with their
// defaults and clamps, saving whole through a temporary file; the endpoint and the local switch.
#include "Endpoint.h"
#include "SettingsFile.h"
#include "StoredSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Returns the file's bytes, or an empty array when it cannot be opened, for example when a
// directory stands at the path.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncating write used to set up input files. A failed open returns from this helper only.
void writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// Screen size passed to ReadStoredSettings, which centres the default window on it: left
// (1280-790)/2 = 245 and top (1024-580)/2 = 222.
const QSize Screen(1280, 1024);

} // namespace

// Every test works only with plain functions and files in its own temporary directory, so there is
// no fixture and no shared state.
class TestSettingsFile : public QObject
{
    Q_OBJECT
private slots:
    void integers_data();
    void integers();
    void fileName_data();
    void fileName();
    void noFileGivesDefaults();
    void storedValues_data();
    void storedValues();
    void longTextIsCut();
    void newFileListsKeysInOrder();
    void saveKeepsOtherContent();
    void failedSaveKeepsPreviousFile();
    void unwritablePlace();
    void endpoint_data();
    void endpoint();
    void localSwitch_data();
    void localSwitch();
};

// Accepted forms are an optional sign, surrounding blanks, and decimal digits or hex digits after
// $, 0x or 0X. Hex is read as 32 bits, so $FFFFFFFF gives -1, while one more digit fails. Decimal
// beyond the int range fails. Bare hex digits, inner blanks and trailing text are rejected.
void TestSettingsFile::integers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("decimal") << QByteArray("42") << true << 42;
    QTest::newRow("negative") << QByteArray("-7") << true << -7;
    QTest::newRow("plus") << QByteArray("+7") << true << 7;
    QTest::newRow("blanks around") << QByteArray("  12 ") << true << 12;
    QTest::newRow("dollar hex") << QByteArray("$1F") << true << 31;
    QTest::newRow("0x hex") << QByteArray("0x1f") << true << 31;
    QTest::newRow("0X hex") << QByteArray("0X10") << true << 16;
    QTest::newRow("signed hex") << QByteArray("-$10") << true << -16;
    QTest::newRow("hex all bits") << QByteArray("$FFFFFFFF") << true << -1;
    QTest::newRow("largest") << QByteArray("2147483647") << true << 2147483647;
    QTest::newRow("smallest") << QByteArray("-2147483648") << true << int(-2147483648LL);
    QTest::newRow("too large") << QByteArray("2147483648") << false << 0;
    QTest::newRow("hex too long") << QByteArray("$100000000") << false << 0;
    QTest::newRow("empty") << QByteArray("") << false << 0;
    QTest::newRow("sign only") << QByteArray("-") << false << 0;
    QTest::newRow("prefix only") << QByteArray("$") << false << 0;
    QTest::newRow("letters") << QByteArray("abc") << false << 0;
    QTest::newRow("trailing junk") << QByteArray("12px") << false << 0;
    QTest::newRow("hex digits without prefix") << QByteArray("1F") << false << 0;
    QTest::newRow("inner blank") << QByteArray("1 2") << false << 0;
}

void TestSettingsFile::integers()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    // The output starts at a marker value and is compared only when parsing succeeds, so what
    // ParseInteger leaves there on failure is not pinned down.
    int parsed = 12345;
    QCOMPARE(SettingsFile::ParseInteger(text, &parsed), valid);
    if (valid)
        QCOMPARE(parsed, value);
}

// The name is the executable's base name up to its first dot, with only A to Z lower-cased and
// .ini appended. It is placed in the given directory, not the executable's, so İ stays as it is.
void TestSettingsFile::fileName_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("expected");
    QTest::newRow("linux name") << "/usr/bin/ihale-takip"
                                << "/work/dir/ihale-takip.ini";
    QTest::newRow("upper case") << "/opt/Ihale-Takip"
                                << "/work/dir/ihale-takip.ini";
    QTest::newRow("first dot") << "C:/x/Viewer.Main.EXE"
                               << "/work/dir/viewer.ini";
    QTest::newRow("only A to Z lowered") << "/x/İHALE"
                                         << "/work/dir/İhale.ini";
}

void TestSettingsFile::fileName()
{
    QFETCH(QString, executable);
    QFETCH(QString, expected);
    QCOMPARE(SettingsFile::PathFor(QStringLiteral("/work/dir"), executable), expected);
}

// A missing file is not an error: every key takes its default, and the window position is centred
// on Screen.
void TestSettingsFile::noFileGivesDefaults()
{
    QTemporaryDir dir;
    SettingsFile file;
    file.Load(dir.filePath(QStringLiteral("missing.ini")));
    const StoredSettings v = ReadStoredSettings(file, Screen);
    QCOMPARE(v.Server, 0);
    QCOMPARE(v.ProxyEnabled, false);
    QCOMPARE(v.ProxyHost, QByteArray());
    QCOMPARE(v.EntryMultiWin, false);
    QCOMPARE(v.WinTop, (1024 - 580) / 2);
    QCOMPARE(v.WinLeft, (1280 - 790) / 2);
    QCOMPARE(v.WinWidth, 790);
    QCOMPARE(v.WinHeight, 580);
    QCOMPARE(v.WinMax, false);
    QCOMPARE(v.CatFavs, QByteArray());
    QCOMPARE(v.CatWidth, 480);
    QCOMPARE(v.CatHeight, 150);
    QCOMPARE(v.CatStyle, ViewStyle::Report);
    QCOMPARE(v.CatFavStyle, ViewStyle::Report);
    QCOMPARE(v.EntryStyle, ViewStyle::Report);
}

// One key per row. CatWidth is capped at 480 and CatHeight at 250, with no lower bound. Unknown or
// zero style codes read as 2, and Server is not range-checked. Unparsable or empty integers fall
// back to the default. Booleans are true for any non-zero integer and default to false. Key and
// section names match in any letter case.
void TestSettingsFile::storedValues_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("clamp width") << QByteArray("CatWidth=900") << QByteArray("CatWidth") << 480;
    QTest::newRow("clamp height") << QByteArray("CatHeight=400") << QByteArray("CatHeight") << 250;
    QTest::newRow("no lower bound here")
        << QByteArray("CatWidth=100") << QByteArray("CatWidth") << 100;
    QTest::newRow("unknown style") << QByteArray("CatStyle=7") << QByteArray("CatStyle") << 2;
    QTest::newRow("style zero") << QByteArray("EntryStyle=0") << QByteArray("EntryStyle") << 2;
    QTest::newRow("style list") << QByteArray("CatFavStyle=3") << QByteArray("CatFavStyle") << 3;
    QTest::newRow("hex server") << QByteArray("Server=$1") << QByteArray("Server") << 1;
    QTest::newRow("server out of range kept")
        << QByteArray("Server=5") << QByteArray("Server") << 5;
    QTest::newRow("bad integer") << QByteArray("WinWidth=wide") << QByteArray("WinWidth") << 790;
    QTest::newRow("empty integer") << QByteArray("WinHeight=") << QByteArray("WinHeight") << 580;
    QTest::newRow("bool any nonzero") << QByteArray("WinMax=-3") << QByteArray("WinMax") << 1;
    QTest::newRow("bool hex") << QByteArray("ProxyEnabled=0x0") << QByteArray("ProxyEnabled") << 0;
    QTest::newRow("bad bool default")
        << QByteArray("EntryMultiWin=yes") << QByteArray("EntryMultiWin") << 0;
    QTest::newRow("key case") << QByteArray("catwidth=300") << QByteArray("CatWidth") << 300;
}

void TestSettingsFile::storedValues()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, key);
    QFETCH(int, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.ini"));
    // The section is written in lower case on purpose, so every row also checks that section names
    // match in any letter case.
    writeAll(path, "[settings]\n" + content + "\n");
    SettingsFile file;
    file.Load(path);
    const StoredSettings v = ReadStoredSettings(file, Screen);
    // Maps key names to the values read, so one table can cover fields of different types, with
    // booleans and styles turned into ints. A key missing from the map yields -999, so a misspelt
    // row fails.
    const QHash<QByteArray, int> got{
        {"CatWidth", v.CatWidth},
        {"CatHeight", v.CatHeight},
        {"CatStyle", ViewStyleCode(v.CatStyle)},
        {"CatFavStyle", ViewStyleCode(v.CatFavStyle)},
        {"EntryStyle", ViewStyleCode(v.EntryStyle)},
        {"Server", v.Server},
        {"WinWidth", v.WinWidth},
        {"WinHeight", v.WinHeight},
        {"WinMax", v.WinMax},
        {"ProxyEnabled", v.ProxyEnabled},
        {"EntryMultiWin", v.EntryMultiWin},
    };
    QCOMPARE(got.value(key, -999), expected);
}

// Text values are cut to 2047 bytes: 1000 repeats of "12," make 3000 bytes, and only the first
// 2047 are kept.
void TestSettingsFile::longTextIsCut()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.ini"));
    const QByteArray favs = QByteArray("12,").repeated(1000);
    writeAll(path, "[SETTINGS]\nCatFavs=" + favs +
                       "\nProxyHost=\xe7"
                       "ay.example\n");
    SettingsFile file;
    file.Load(path);
    const StoredSettings v = ReadStoredSettings(file, Screen);
    QCOMPARE(v.CatFavs.size(), 2047);
    QCOMPARE(v.CatFavs, favs.left(2047));
    // Bytes of the file's code page come back as they stand.
    QCOMPARE(v.ProxyHost, QByteArray("\xe7"
                                     "ay.example"));
}

// Loading a path that does not exist gives an empty file. Writing then creates one [SETTINGS]
// section with every key in a fixed order, booleans as 0 or 1, styles as their codes, and fields
// left unset in v at their StoredSettings defaults.
void TestSettingsFile::newFileListsKeysInOrder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.ini"));
    StoredSettings v;
    v.Server = 1;
    v.ProxyEnabled = true;
    v.ProxyHost = "10.0.0.1";
    v.ProxyPort = "8080";
    v.WinTop = -4;
    v.WinLeft = 30;
    v.WinMax = true;
    v.CatFavs = "12,40,7";
    v.CatStyle = ViewStyle::LargeIcons;
    v.CatFavStyle = ViewStyle::List;
    v.EntryStyle = ViewStyle::SmallIcons;
    SettingsFile file;
    // Load runs before WriteStoredSettings and Save even for a new path. Save is given the path
    // again.
    file.Load(path);
    WriteStoredSettings(file, v);
    QVERIFY(file.Save(path));
    QCOMPARE(readAll(path), QByteArray("[SETTINGS]\n"
                                       "Server=1\n"
                                       "ProxyEnabled=1\n"
                                       "ProxyHost=10.0.0.1\n"
                                       "ProxyPort=8080\n"
                                       "EntryMultiWin=0\n"
                                       "WinTop=-4\n"
                                       "WinLeft=30\n"
                                       "WinWidth=790\n"
                                       "WinHeight=580\n"
                                       "WinMax=1\n"
                                       "CatFavs=12,40,7\n"
                                       "CatWidth=480\n"
                                       "CatHeight=150\n"
                                       "CatStyle=2\n"
                                       "CatFavStyle=3\n"
                                       "EntryStyle=4\n"));
    // And it reads back the same.
    SettingsFile again;
    again.Load(path);
    const StoredSettings r = ReadStoredSettings(again, Screen);
    QCOMPARE(r.CatFavs, v.CatFavs);
    QCOMPARE(r.WinTop, -4);
    QCOMPARE(r.EntryStyle, ViewStyle::SmallIcons);
}

// Saving rewrites only the known keys. Comments, other sections, and values containing = or quotes
// are kept as they stand, and keys the file lacks are added. A default StoredSettings writes
// EntryStyle code 1.
void TestSettingsFile::saveKeepsOtherContent()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.ini"));
    writeAll(path, "; kept comment\n"
                   "[Other]\n"
                   "Name=value with = sign\n"
                   "\n"
                   "[settings]\n"
                   "winwidth=1000\n"
                   "Extra=\"quoted\"\n");
    SettingsFile file;
    file.Load(path);
    WriteStoredSettings(file, StoredSettings());
    QVERIFY(file.Save(path));
    const QByteArray text = readAll(path);
    QVERIFY2(text.contains("; kept comment"), text.constData());
    QVERIFY(text.contains("[Other]\nName=value with = sign\n"));
    QVERIFY(text.contains("Extra=\"quoted\"\n"));
    // The existing key keeps its place and spelling and gets the new value.
    QVERIFY(text.contains("winwidth=790\n"));
    QCOMPARE(text.count("WinWidth"), 0);
    QVERIFY(text.contains("EntryStyle=1\n"));
}

void TestSettingsFile::failedSaveKeepsPreviousFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.ini"));
    writeAll(path, "[SETTINGS]\nServer=1\n");
    SettingsFile file;
    file.Load(path);
    StoredSettings v;
    // 400 repeats of "1234," give 2000 bytes of favourites, far over the 256-byte limit set below,
    // so the write fails part-way.
    v.CatFavs = QByteArray("1234,").repeated(400);
    WriteStoredSettings(file, v);

    // A file size limit makes the write fail half-way, for any user (root included).
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit old;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 256;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The old limit is restored before any check, because a failed QVERIFY returns at once and
    // would leave the limit in place for the rest of the run.
    const bool saved = file.Save(path);
    ::setrlimit(RLIMIT_FSIZE, &old);

    QVERIFY(!saved);
    // The original file is left untouched, so Save replaces it only after a complete write.
    QCOMPARE(readAll(path), QByteArray("[SETTINGS]\nServer=1\n"));
    // Hidden files are listed too, so a leftover temporary file would show up here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"t.ini"});
}

void TestSettingsFile::unwritablePlace()
{
    // A directory standing where the file should be cannot be written by anyone.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.ini"));
    QVERIFY(QDir().mkdir(path));
    SettingsFile file;
    file.Load(path);
    WriteStoredSettings(file, StoredSettings());
    // Save fails, and the directory is left where it was.
    QVERIFY(!file.Save(path));
    QVERIFY(QFileInfo(path).isDir());
}

// Indexes 0 and 1 select the two hosts, and any other index, -1 included, selects the first. In
// local mode the host becomes localhost and the chosen host name moves into the base path.
void TestSettingsFile::endpoint_data()
{
    QTest::addColumn<bool>("local");
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QByteArray>("basePath");
    QTest::newRow("normal 1") << false << 0 << QByteArray("sunucu1.ihale.example")
                              << QByteArray("/ihaleservis");
    QTest::newRow("normal 2") << false << 1 << QByteArray("sunucu2.ihale.example")
                              << QByteArray("/ihaleservis");
    QTest::newRow("normal other") << false << 5 << QByteArray("sunucu1.ihale.example")
                                  << QByteArray("/ihaleservis");
    QTest::newRow("normal none") << false << -1 << QByteArray("sunucu1.ihale.example")
                                 << QByteArray("/ihaleservis");
    QTest::newRow("local 1") << true << 0 << QByteArray("localhost")
                             << QByteArray("/sunucu1.ihale.example/ihaleservis");
    QTest::newRow("local 2") << true << 1 << QByteArray("localhost")
                             << QByteArray("/sunucu2.ihale.example/ihaleservis");
    QTest::newRow("local other") << true << 2 << QByteArray("localhost")
                                 << QByteArray("/sunucu1.ihale.example/ihaleservis");
}

void TestSettingsFile::endpoint()
{
    QFETCH(bool, local);
    QFETCH(int, index);
    QFETCH(QByteArray, host);
    QFETCH(QByteArray, basePath);
    const ServiceEndpoint e = SelectEndpoint(local, index);
    QCOMPARE(e.ServerHost, host);
    QCOMPARE(e.ServiceBasePath, basePath);
    // The script name is the same for every index and mode.
    QCOMPARE(e.ServiceScript, QByteArray("sorgu"));
}

// Only an argument equal to -local in any letter case counts, at any position after the first. The
// first entry is the program name and is never taken as the switch. Other prefixes and longer
// words do not match.
void TestSettingsFile::localSwitch_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("local");
    const QString prog = QStringLiteral("ihale-takip");
    QTest::newRow("none") << QStringList{prog} << false;
    QTest::newRow("-local") << QStringList{prog, "-local"} << true;
    QTest::newRow("-LOCAL") << QStringList{prog, "-LOCAL"} << true;
    QTest::newRow("-Local among others") << QStringList{prog, "x", "-Local"} << true;
    QTest::newRow("/local") << QStringList{prog, "/local"} << false;
    QTest::newRow("local") << QStringList{prog, "local"} << false;
    QTest::newRow("--local") << QStringList{prog, "--local"} << false;
    QTest::newRow("-localhost") << QStringList{prog, "-localhost"} << false;
    QTest::newRow("program name only") << QStringList{"-local"} << false;
}

void TestSettingsFile::localSwitch()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, local);
    QCOMPARE(HasLocalSwitch(arguments), local);
}

// These tests use no widgets, so they run without a GUI application.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
