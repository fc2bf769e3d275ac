// The main window headless: start-up state, work panels and their buttons, status sections,
// the close paths and the settings they write, the proxy group and its help dialog.
#include "DetailWindows.h"
#include "EntriesPanel.h"
#include "MainForm.h"
#include "MessageRecorder.h"
#include "NavButton.h"
#include "SamplePanel.h"
#include "SessionController.h"
#include "SettingsPanel.h"
#include "TipForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace {

// Builds the path from the current directory, which init has just switched to a fresh temporary
// directory, so each test starts with no settings file unless it writes one.
QString settingsPath()
{
    return QDir::currentPath() + QStringLiteral("/tst_mainform.ini");
}

// Replaces the settings file with one [SETTINGS] section followed by the given lines, so callers
// pass complete key=value lines each ending in a newline. A failed open only returns from this
// helper, and the test goes on without those keys.
void writeSettings(const QByteArray &lines)
{
    QFile f(settingsPath());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[SETTINGS]\n" + lines);
}

// Returns the whole file as the window wrote it, or an empty array when it cannot be opened, so a
// later contains check fails instead of crashing.
QByteArray savedSettings()
{
    QFile f(settingsPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether the browsing part is in place (its placeholder has no buttons).
bool browsingInPlace(MainForm &w)
{
    // A null categories button marks the placeholder panel, and tests that need the real browsing
    // widgets skip on it.
    return w.Entries->GetCategoriesBtn() != nullptr;
}

} // namespace

// Each test builds its own window. init and cleanup give every test an empty temporary working
// directory and a fresh recorder that captures the messages the window would show.
class TestMainForm : public QObject
{
    Q_OBJECT
private slots:
    // The temporary directory is created before the old working directory is saved and left. The
    // window under test reads and writes its settings file and creates its cache directory
    // relative to the current directory.
    void init();
    // Undoes init in reverse order. The old working directory is restored before the temporary one
    // is deleted, so the process never sits in a removed directory.
    void cleanup();

    // Checks a window built with no settings file and never shown: its sizes, panels, buttons,
    // menus, status text, server list and client fields, and that no message was raised.
    void startState();
    void panelSwitching();
    void panelContentsSurviveHiding();
    void statusSections();
    void statusSignals();
    void closePaths_data();
    void closePaths();
    void settingsWithoutFile();
    void serverIndexWithoutItem();
    void maximisedWindow();
    void savedTexts();
    void categoryListSizesAndStyles();
    void unwritableSettings();
    void serverChoice();
    void proxyCheck_data();
    void proxyCheck();
    void proxyFieldsFollowCheckBox();
    void proxyKeyFilters();
    void helpDialog();
    void bringForward();

private:
    // Owns the per-test temporary directory. Resetting it removes the directory and everything the
    // window wrote there.
    std::unique_ptr<QTemporaryDir> dir_;
    QString previousDir_;
    // Stands in for the message boxes the window would show. Tests read count() and last() to see
    // what was raised.
    std::unique_ptr<MessageRecorder> messages_;
};

void TestMainForm::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    previousDir_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_->path()));
    messages_ = std::make_unique<MessageRecorder>();
}

void TestMainForm::cleanup()
{
    messages_.reset();
    QDir::setCurrent(previousDir_);
    dir_.reset();
}

void TestMainForm::startState()
{
    MainForm w;
    QCOMPARE(w.windowTitle(), QStringLiteral("İhale Takip 2.0.0"));
    QCOMPARE(w.minimumSize(), QSize(790, 580));
    QCOMPARE(w.size(), QSize(790, 580));
    QVERIFY(w.PanelEntries->isHidden());
    QVERIFY(w.PanelEntrySample->isHidden());
    QVERIFY(w.PanelSettings->isHidden());
    QVERIFY(w.EntrySampleBtn->isEnabled());
    QVERIFY(w.EntriesBtn->isEnabled());
    QVERIFY(w.SettingsBtn->isEnabled());
    QVERIFY(w.ConnectBtn->isEnabled());
    QVERIFY(!w.DisconnectBtn->isEnabled());
    QCOMPARE(w.DisconnectBtn->text(), QStringLiteral("Oturumu &Sonlandır"));
    QCOMPARE(w.CloseBtn->text(), QStringLiteral("Programı &Kapat"));
    // The 95 by 65 buttons sit in a 115-wide left strip and are stacked 70 apart, which leaves a
    // 5-pixel gap between them.
    QCOMPARE(w.PanelLeft->width(), 115);
    QCOMPARE(w.EntriesBtn->size(), QSize(95, 65));
    QCOMPARE(w.SettingsBtn->pos().y() - w.EntriesBtn->pos().y(), 70);
    QCOMPARE(w.Label_SessionStatus->text(), QStringLiteral("Oturum Başlatılmamış"));
    QVERIFY(!w.SessionImage->pixmap().isNull());
    QVERIFY(!w.EntriesImage->pixmap().isNull());

    QCOMPARE(w.MMenuHelp->actions().size(), 1);
    QCOMPARE(w.MMenuHelp->actions().first()->text(), QStringLiteral("Program Versiyon   : 2.0.0"));
    QCOMPARE(w.MMenuHelp->title(), QStringLiteral("&Yardım"));
    // No settings file: one detail window at a time, and the menu caption says so.
    QCOMPARE(w.MMenuWindows->title(), QStringLiteral("İ&hale Penceresi"));
    QCOMPARE(w.MMenuProgram->actions().first()->text(), QStringLiteral("&Kapat"));

    // Without a session only today's date is shown. The rest of the line arrives through the
    // session controller's dateLineChanged signal, as statusSignals shows.
    QCOMPARE(w.StatusPanel1->text(),
             QStringLiteral("Bugün: ") + QDate::currentDate().toString("dd.MM.yyyy"));
    QCOMPARE(w.ComboBox_server->count(), 2);
    QCOMPARE(w.ComboBox_server->itemText(1), QStringLiteral("Sunucu [2]"));
    // The shared client starts on the first server entry and not in local mode.
    QCOMPARE(w.client().ProgramVersion, QByteArray("2.0.0"));
    QVERIFY(!w.client().LocalServerMode);
    QCOMPARE(w.client().Endpoint.ServerHost, QByteArray("sunucu1.ihale.example"));
    // Constructing the window already creates the cache directory in the working directory.
    QVERIFY(QFileInfo(QStringLiteral("cache")).isDir());
    // Timer1 may be null before any session, so the timer is checked only when it exists.
    if (QTimer *timer = w.Session->Timer1())
        QVERIFY(!timer->isActive());
    QCOMPARE(messages_->count(), 0);
}

void TestMainForm::panelSwitching()
{
    MainForm w;
    w.show();
    // One row of the table: the button clicked, the one panel expected to be visible, and the one
    // button expected to be disabled. Null in both means all panels are hidden and all buttons are
    // enabled.
    struct Step
    {
        QAbstractButton *click;
        QWidget *visible;
        QAbstractButton *disabled;
    };
    // Opening a panel while another one is open replaces it, as steps 0 to 2 show. Each hide
    // button closes its own panel and enables its opening button again.
    const Step steps[] = {
        {w.EntriesBtn, w.PanelEntries, w.EntriesBtn},
        {w.SettingsBtn, w.PanelSettings, w.SettingsBtn},
        {w.EntrySampleBtn, w.PanelEntrySample, w.EntrySampleBtn},
        {w.EntrySampleHideBtn, nullptr, nullptr},
        {w.SettingsBtn, w.PanelSettings, w.SettingsBtn},
        {w.SettingsHideBtn, nullptr, nullptr},
        {w.EntriesBtn, w.PanelEntries, w.EntriesBtn},
        {w.EntriesHideBtn, nullptr, nullptr},
    };
    const QList<QWidget *> panels{w.PanelEntries, w.PanelEntrySample, w.PanelSettings};
    const QList<QAbstractButton *> buttons{w.EntriesBtn, w.EntrySampleBtn, w.SettingsBtn};
    // Step index, printed in failure messages together with the object name of the widget that
    // failed.
    int n = 0;
    for (const Step &step : steps) {
        QTest::mouseClick(step.click, Qt::LeftButton);
        for (QWidget *panel : panels)
            QVERIFY2(panel->isVisible() == (panel == step.visible),
                     qPrintable(QStringLiteral("step %1: %2").arg(n).arg(panel->objectName())));
        for (QAbstractButton *button : buttons)
            QVERIFY2(button->isEnabled() == (button != step.disabled),
                     qPrintable(QStringLiteral("step %1: %2").arg(n).arg(button->objectName())));
        ++n;
    }
    // The hide buttons are small crosses with their tooltip.
    QCOMPARE(w.EntriesHideBtn->size(), QSize(15, 15));
    QCOMPARE(w.EntriesHideBtn->toolTip(), QStringLiteral("Kapat"));
}

// Switching to another panel only hides the settings panel. Its widgets keep their text and show
// it again when the panel is reopened through the same handler the button calls.
void TestMainForm::panelContentsSurviveHiding()
{
    MainForm w;
    w.show();
    w.SettingsBtnClick();
    w.cbProxyEnabled->setChecked(true);
    w.edtProxyHost->setText(QStringLiteral("proxy.example"));
    w.EntriesBtnClick();
    QVERIFY(w.PanelSettings->isHidden());
    w.SettingsBtnClick();
    QCOMPARE(w.edtProxyHost->text(), QStringLiteral("proxy.example"));
}

void TestMainForm::statusSections()
{
    MainForm w;
    w.show();
    // Waiting for the window to be exposed makes its layout and section widths take effect before
    // they are measured.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // StatusPanel0 takes half the window width, rounded down: 790 gives 395, 1000 gives 500, and
    // 1001 also gives 500.
    QCOMPARE(w.StatusPanel0->width(), 395);
    QCOMPARE(w.StatusBar1->height(), 21);
    w.resize(1000, 700);
    QCOMPARE(w.StatusPanel0->width(), 500);
    w.resize(1001, 700);
    QCOMPARE(w.StatusPanel0->width(), 500);
    // A resize below the minimum is raised to 790 by 580, so the section goes back to 395.
    w.resize(300, 200);
    QCOMPARE(w.size(), QSize(790, 580));
    QCOMPARE(w.StatusPanel0->width(), 395);
}

// The session, the entries list, the sample panel and the detail windows all write to the same
// first section, and the latest signal wins. The date line has its own second section. This works
// without showing the window.
void TestMainForm::statusSignals()
{
    MainForm w;
    emit w.Session->statusTextChanged(QStringLiteral("Oturum açılıyor..."));
    QCOMPARE(w.StatusPanel0->text(), QStringLiteral("Oturum açılıyor..."));
    emit w.Entries->statusTextChanged(QStringLiteral("liste"));
    QCOMPARE(w.StatusPanel0->text(), QStringLiteral("liste"));
    emit w.Sample->statusTextChanged(QStringLiteral("örnek"));
    QCOMPARE(w.StatusPanel0->text(), QStringLiteral("örnek"));
    emit w.Details->statusTextChanged(QStringLiteral("detay"));
    QCOMPARE(w.StatusPanel0->text(), QStringLiteral("detay"));
    emit w.Session->dateLineChanged(QStringLiteral("Bugün: 14.12.2024 - Bitiş: 01.01.2025"));
    QCOMPARE(w.StatusPanel1->text(), QStringLiteral("Bugün: 14.12.2024 - Bitiş: 01.01.2025"));
}

// The three ways to close the window: the close request, the close button, and the first action of
// the Program menu.
void TestMainForm::closePaths_data()
{
    QTest::addColumn<int>("path");
    QTest::newRow("close box") << 0;
    QTest::newRow("Programı Kapat") << 1;
    QTest::newRow("menu Kapat") << 2;
}

void TestMainForm::closePaths()
{
    QFETCH(int, path);
    MainForm w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Server index 1 is chosen first, so finding Server=1 in the file proves that the current
    // value was saved and not the default 0.
    w.ComboBox_server->setCurrentIndex(1);
    switch (path) {
    case 0:
        QVERIFY(w.close());
        break;
    case 1:
        QTest::mouseClick(w.CloseBtn, Qt::LeftButton);
        break;
    case 2:
        w.MMenuProgram->actions().first()->trigger();
        break;
    }
    QVERIFY(!w.isVisible());
    QVERIFY(savedSettings().contains("Server=1\n"));
    // A normal close with no session open raises no message.
    QCOMPARE(messages_->count(), 0);
}

// With no settings file the window centres itself on the primary screen using integer halves of
// the free space. On a 1280 by 1024 screen it lands at (245, 222).
void TestMainForm::settingsWithoutFile()
{
    MainForm w;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(w.pos(), QPoint((screen.width() - 790) / 2, (screen.height() - 580) / 2));
    QCOMPARE(w.size(), QSize(790, 580));
    QCOMPARE(w.ComboBox_server->currentIndex(), 0);
    QVERIFY(!w.cbProxyEnabled->isChecked());
    QVERIFY(!w.edtProxyHost->isEnabled());
    QVERIFY(!w.cbEntryMultiWin->isChecked());
    QVERIFY(!w.isMaximized());
    // Closing writes a new file. The keys follow a fixed order starting with Server, and the empty
    // proxy fields are written with empty values.
    QVERIFY(w.close());
    const QByteArray saved = savedSettings();
    QVERIFY(saved.startsWith("[SETTINGS]\nServer=0\nProxyEnabled=0\nProxyHost=\nProxyPort=\n"
                             "EntryMultiWin=0\n"));
    QVERIFY(saved.contains("\nWinWidth=790\nWinHeight=580\nWinMax=0\nCatFavs=\n"));
}

// A stored Server=5 has no entry in the combo, so the window falls back to index 0 and the first
// host, and the next save writes Server=0.
void TestMainForm::serverIndexWithoutItem()
{
    // Values follow the settings file's integer rules: $1 and 0x20 are hex, which turns the proxy
    // on and gives a top of 32.
    writeSettings("Server=5\nProxyEnabled=$1\nProxyHost=10.1.1.1\nProxyPort=3128\n"
                  "WinTop=0x20\nWinLeft=16\nWinWidth=640\nWinHeight=900\n");
    MainForm w;
    QCOMPARE(w.ComboBox_server->currentIndex(), 0);
    QCOMPARE(w.client().Endpoint.ServerHost, QByteArray("sunucu1.ihale.example"));
    QVERIFY(w.cbProxyEnabled->isChecked());
    QVERIFY(w.edtProxyHost->isEnabled());
    QCOMPARE(w.edtProxyPort->text(), QStringLiteral("3128"));
    // The position is (WinLeft, WinTop) as stored, here (16, 32).
    QCOMPARE(w.pos(), QPoint(16, 32));
    // The minimum width raises a smaller stored width.
    QCOMPARE(w.size(), QSize(790, 900));
    QVERIFY(w.close());
    QVERIFY(savedSettings().contains("Server=0\nProxyEnabled=1\nProxyHost=10.1.1.1\n"));
}

// WinMax=1 shows the window maximised. The stored 1600 by 1200 size does not become the normal
// size, because leaving the maximised state gives 790 by 580 centred on the screen.
void TestMainForm::maximisedWindow()
{
    writeSettings("WinTop=0\nWinLeft=0\nWinWidth=1600\nWinHeight=1200\nWinMax=1\n");
    MainForm w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.isMaximized());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    w.showNormal();
    // Window state and geometry change asynchronously, so the checks wait with QTRY.
    QTRY_COMPARE(w.size(), QSize(790, 580));
    QCOMPARE(w.pos(), QPoint((screen.width() - 790) / 2, (screen.height() - 580) / 2));
    w.showMaximized();
    QTRY_VERIFY(w.isMaximized());
    QVERIFY(w.close());
    // WinMax is saved from the window's state at the moment it closes.
    QVERIFY(savedSettings().contains("WinMax=1\n"));
}

// The host is saved without its surrounding blanks and tab, so "  proxy.example\t" becomes
// proxy.example.
void TestMainForm::savedTexts()
{
    MainForm w;
    w.cbProxyEnabled->setChecked(true);
    w.edtProxyHost->setText(QStringLiteral("  proxy.example\t"));
    w.edtProxyPort->setText(QStringLiteral("8080"));
    w.edtProxyUsername->setText(QStringLiteral("ahmet"));
    w.edtProxyPassword->setText(QStringLiteral("gizli"));
    w.cbEntryMultiWin->setChecked(true);
    QVERIFY(w.close());
    const QByteArray saved = savedSettings();
    QVERIFY2(saved.contains("ProxyEnabled=1\nProxyHost=proxy.example\nProxyPort=8080\n"
                            "EntryMultiWin=1\n"),
             saved.constData());
    // The proxy credentials are never stored.
    QVERIFY(!saved.contains("ahmet"));
    QVERIFY(!saved.contains("gizli"));
}

void TestMainForm::categoryListSizesAndStyles()
{
    {
        // The inner block destroys this window before the second one is built. Stored values are
        // clamped on load: width 900 becomes 480 and height 400 becomes 250. Style code 7 is
        // unknown, reads as large icons and is saved back as code 2.
        writeSettings("CatFavs=12,40,7\nCatWidth=900\nCatHeight=400\nCatStyle=7\nCatFavStyle=3\n"
                      "EntryStyle=4\n");
        MainForm w;
        // QSKIP ends the whole test, so the second window below is not checked either while the
        // placeholder is in place.
        if (!browsingInPlace(w))
            QSKIP("the browsing panel is still the placeholder");
        QCOMPARE(w.Entries->categoryListWidth(), 480);
        QCOMPARE(w.Entries->categoryRowHeight(), 250);
        QCOMPARE(w.Entries->categoriesStyle(), ViewStyle::LargeIcons);
        QCOMPARE(w.Entries->favouritesStyle(), ViewStyle::List);
        QCOMPARE(w.Entries->entriesStyle(), ViewStyle::SmallIcons);
        QVERIFY(w.close());
        // Favourites read at start survive a run that never fetched the categories.
        QVERIFY(savedSettings().contains("CatFavs=12,40,7\nCatWidth=480\nCatHeight=250\n"
                                         "CatStyle=2\nCatFavStyle=3\nEntryStyle=4\n"));
    }
    // The file reader keeps a width of 100, as the settings-file tests show, and the panel then
    // raises it to its own minimum of 250.
    writeSettings("CatWidth=100\n");
    MainForm w;
    // The list's own minimum width applies.
    QCOMPARE(w.Entries->categoryListWidth(), 250);
}

// A failed save raises exactly one error message naming the path, and the close still goes ahead.
void TestMainForm::unwritableSettings()
{
    // A directory in the file's place: no user, root included, can write the file.
    QVERIFY(QDir().mkdir(settingsPath()));
    MainForm w;
    w.show();
    QVERIFY(w.close());
    QCOMPARE(messages_->count(), 1);
    QCOMPARE(messages_->last().kind, RecordedMessage::Kind::Error);
    QCOMPARE(messages_->last().text, QStringLiteral("Unable to write to ") + settingsPath());
    // The window closes all the same.
    QVERIFY(!w.isVisible());
}

// The server choice is applied through the combo's activated signal, which the test emits itself
// after setting the index.
void TestMainForm::serverChoice()
{
    MainForm w;
    w.ComboBox_server->setCurrentIndex(1);
    emit w.ComboBox_server->activated(1);
    QCOMPARE(w.client().Endpoint.ServerHost, QByteArray("sunucu2.ihale.example"));
    QCOMPARE(w.client().Endpoint.ServiceBasePath, QByteArray("/ihaleservis"));
    QCOMPARE(w.client().Endpoint.ServiceScript, QByteArray("sorgu"));
    // With no selection (index -1), ComboBox_serverChange resets the combo to 0 and selects the
    // first host.
    w.ComboBox_server->setCurrentIndex(-1);
    w.ComboBox_serverChange();
    QCOMPARE(w.ComboBox_server->currentIndex(), 0);
    QCOMPARE(w.client().Endpoint.ServerHost, QByteArray("sunucu1.ihale.example"));
}

// With the proxy off, any field values pass. With it on, both host and port must be non-empty. A
// blank host counts as present, and a host containing a character outside the code page fails.
void TestMainForm::proxyCheck_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("ok");
    QTest::newRow("off, empty") << false << ""
                                << "" << true;
    QTest::newRow("on, complete") << true << "10.0.0.1"
                                  << "8080" << true;
    QTest::newRow("on, blank host counts") << true << " "
                                           << "8080" << true;
    QTest::newRow("on, no host") << true << ""
                                 << "8080" << false;
    QTest::newRow("on, no port") << true << "10.0.0.1"
                                 << "" << false;
    QTest::newRow("on, nothing") << true << ""
                                 << "" << false;
    QTest::newRow("on, host outside code page") << true << "prøxy.ħost"
                                                << "80" << false;
}

// ProxyCheck raises one warning when it fails and none when it passes. ProxySource always reports
// the state of the check box. Its host bytes are compared only for passing rows, where they equal
// the Latin-1 form of the text.
void TestMainForm::proxyCheck()
{
    QFETCH(bool, enabled);
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(bool, ok);
    MainForm w;
    w.cbProxyEnabled->setChecked(enabled);
    w.edtProxyHost->setText(host);
    w.edtProxyPort->setText(port);
    // The shared client asks the window through its hooks.
    QCOMPARE(w.client().ProxyCheck(), ok);
    QCOMPARE(messages_->count(), ok ? 0 : 1);
    if (!ok) {
        QCOMPARE(messages_->last().kind, RecordedMessage::Kind::Warning);
        QCOMPARE(messages_->last().text,
                 QStringLiteral("Yerel ağ ayarlarında, proxy ile ilgili hata var. Lütfen kontrol "
                                "ediniz."));
    }
    const ProxySettings proxy = w.client().ProxySource();
    QCOMPARE(proxy.UseProxy, enabled);
    if (ok)
        QCOMPARE(proxy.Host, host.toLatin1());
}

// The four labels and four fields are enabled only while the proxy box is checked, and the help
// button is enabled whatever the box's state. Disabling keeps the typed text, and the password
// field masks its input.
void TestMainForm::proxyFieldsFollowCheckBox()
{
    MainForm w;
    const QList<QWidget *> fields{w.Settings->Label_proxyname,
                                  w.Settings->Label_proxyport,
                                  w.Settings->Label_proxyusername,
                                  w.Settings->Label_proxypassword,
                                  w.edtProxyHost,
                                  w.edtProxyPort,
                                  w.edtProxyUsername,
                                  w.edtProxyPassword};
    for (QWidget *f : fields)
        QVERIFY(!f->isEnabled());
    QVERIFY(w.Settings->LANSettingsProxyTipBtn->isEnabled());
    w.cbProxyEnabled->click();
    for (QWidget *f : fields)
        QVERIFY(f->isEnabled());
    w.edtProxyHost->setText(QStringLiteral("h"));
    w.edtProxyUsername->setText(QStringLiteral("u"));
    w.cbProxyEnabled->click();
    for (QWidget *f : fields)
        QVERIFY(!f->isEnabled());
    QCOMPARE(w.edtProxyHost->text(), QStringLiteral("h"));
    w.cbProxyEnabled->click();
    QCOMPARE(w.edtProxyUsername->text(), QStringLiteral("u"));
    QCOMPARE(w.edtProxyPassword->echoMode(), QLineEdit::Password);
}

void TestMainForm::proxyKeyFilters()
{
    MainForm w;
    w.show();
    w.SettingsBtnClick();
    // Checking the box enables the fields, so they accept the simulated keys.
    w.cbProxyEnabled->setChecked(true);

    // Per-character filters drop spaces from the host and anything but digits from the port, while
    // Backspace still deletes.
    QTest::keyClicks(w.edtProxyHost, QStringLiteral("a b.c "));
    QCOMPARE(w.edtProxyHost->text(), QStringLiteral("ab.c"));
    QTest::keyClick(w.edtProxyHost, Qt::Key_Backspace);
    QCOMPARE(w.edtProxyHost->text(), QStringLiteral("ab."));

    QTest::keyClicks(w.edtProxyPort, QStringLiteral("8a0-8 0"));
    QCOMPARE(w.edtProxyPort->text(), QStringLiteral("8080"));
    QTest::keyClick(w.edtProxyPort, Qt::Key_Backspace);
    QCOMPARE(w.edtProxyPort->text(), QStringLiteral("808"));
    // Pasting into the port field by Ctrl+V or by Shift+Insert leaves its text unchanged.
    QApplication::clipboard()->setText(QStringLiteral("99"));
    QTest::keyClick(w.edtProxyPort, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(w.edtProxyPort, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(w.edtProxyPort->text(), QStringLiteral("808"));
    // No length limit and no range test.
    QTest::keyClicks(w.edtProxyPort, QStringLiteral("99999"));
    QCOMPARE(w.edtProxyPort->text(), QStringLiteral("80899999"));

    // The filters themselves, as the fields apply them.
    QChar c(' ');
    SettingsPanel::edtProxyHostKeyPress(c);
    QVERIFY(c.isNull());
    c = QChar(22);
    SettingsPanel::edtProxyHostKeyPress(c);
    QCOMPARE(c, QChar(22));
    SettingsPanel::edtProxyPortKeyPress(c);
    QVERIFY(c.isNull());
    c = QChar(8);
    SettingsPanel::edtProxyPortKeyPress(c);
    QCOMPARE(c, QChar(8));
}

// The help button opens a modal TipForm as a child of the window.
void TestMainForm::helpDialog()
{
    MainForm w;
    w.show();
    w.SettingsBtnClick();
    QTest::mouseClick(w.Settings->LANSettingsProxyTipBtn, Qt::LeftButton);
    // The QPointer becomes null once Escape closes and deletes the dialog, which QTRY_VERIFY at
    // the end waits for.
    QPointer<TipForm> tip = w.findChild<TipForm *>();
    QVERIFY(tip);
    QVERIFY(tip->isVisible());
    QVERIFY(tip->isModal());
    QCOMPARE(tip->windowTitle(), QStringLiteral("Bilgi"));
    QCOMPARE(tip->Label_infotitle->text(), QStringLiteral("Program Ayarları :: Yerel Ağ"));
    QCOMPARE(tip->CloseBtn->text(), QStringLiteral("&Kapat"));

    // Four paragraphs with an empty one between each pair.
    const QTextDocument *doc = tip->redtInfo->document();
    // The seven blocks hold paragraphs at 0, 2, 4 and 6 with the empty blocks between them, so the
    // walks with next() land on blocks 2 and 6.
    QCOMPARE(doc->blockCount(), 7);
    QTextBlock block = doc->begin();
    QVERIFY(block.text().startsWith(QStringLiteral("Eğer bu bilgisayar yerel ağ")));
    // The first paragraph starts in dark red (192, 0, 0), and the paragraph at block 2 starts in
    // black.
    QCOMPARE(block.begin().fragment().charFormat().foreground().color(), QColor(192, 0, 0));
    block = block.next().next();
    QCOMPARE(block.begin().fragment().charFormat().foreground().color(), QColor(0, 0, 0));
    block = block.next().next().next().next();
    QStringList underlined;
    QString whole;
    // Fragments split where the character format changes. Walking them gives the three underlined
    // runs and the whole text, which has no space after the first underlined run.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        whole += it.fragment().text();
        if (it.fragment().charFormat().fontUnderline())
            underlined << it.fragment().text();
    }
    QCOMPARE(underlined, (QStringList{QStringLiteral("kaydedilmemektedir."),
                                      QStringLiteral("eğer proxy kullanılıyorsa"),
                                      QStringLiteral("proxy kullanıcı adı ve şifre tekrar "
                                                     "girilmelidir.")}));
    QCOMPARE(whole, QStringLiteral("Proxy kullanıcı adı ve şifresi ayar dosyasına "
                                   "kaydedilmemektedir.Bu yüzden program her çalıştırıldığında, "
                                   "eğer proxy kullanılıyorsa, veri alma işlemlerine başlamadan "
                                   "önce proxy kullanıcı adı ve şifre tekrar girilmelidir."));

    QTest::keyClick(tip, Qt::Key_Escape);
    QTRY_VERIFY(tip.isNull());
}

// BringForward returns a minimised window to a visible, non-minimised state. The minimise is
// awaited first because the window system applies it asynchronously.
void TestMainForm::bringForward()
{
    MainForm w;
    w.showMinimized();
    QTRY_VERIFY(w.isMinimized());
    w.BringForward();
    QVERIFY(!w.isMinimized());
    QVERIFY(w.isVisible());
}

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
