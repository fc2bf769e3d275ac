/*
 * Builds the main window and ties its parts to the one ServiceClient it owns. The constructor's
 * order matters: the menu must exist before DetailWindows (it takes the window menu), Details
 * before the work area (EntriesPanel takes it), and the left column before SessionController (it
 * takes the column's buttons and labels). FormCreate runs last, after every connection is made,
 * and ends by loading the settings file and sizing the status bar. The three work panels share one
 * grid cell of a grey workspace: showing one hides the others and disables its navigation button,
 * and its header's hide button reverses that. Status texts from the session, entries, sample and
 * detail parts go to status section 0. Closing asks the session first and saves the settings only
 * when it agrees.
 */
#include "MainForm.h"

#include "Artwork.h"
#include "DetailWindows.h"
#include "Endpoint.h"
#include "EntriesPanel.h"
#include "NavButton.h"
#include "ReplyCache.h"
#include "SamplePanel.h"
#include "SessionController.h"
#include "SettingsFile.h"
#include "SettingsPanel.h"
#include "StoredConstants.h"
#include "StoredSettings.h"
#include "UserMessages.h"
#include "WireText.h"
#include "WorkPanelHeader.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// Where no work panel covers it, the window shows an empty workspace, as a frame window with
// documents shows its document area.
class Workspace : public QWidget
{
public:
    explicit Workspace(QWidget *parent) : QWidget(parent) {}

protected:
    // Paints the whole workspace grey on each paint; a shown work panel fills the same cell and
    // covers it.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(171, 171, 171));
    }
};

QIcon picture(const char *path)
{
    return QIcon(QString::fromLatin1(path));
}

// Passing the widget's device pixel ratio gives a pixmap that stays sharp on high-DPI screens.
QPixmap picture32(const char *path, const QWidget *on)
{
    return picture(path).pixmap(QSize(32, 32), on->devicePixelRatioF());
}

// Leading and trailing blanks and control characters go, as the settings file stores them.
QString trimmedForFile(const QString &text)
{
    // Example: "  host \r" gives begin 2 and end 6, returning "host"; an all-blank text returns an
    // empty string. Codes up to 32 are removed, so 127 stays.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

// The header and body are reparented into a new panel. The body takes stretch 1, so all the height
// below the header goes to it. Autofill keeps the grey workspace from showing through the panel.
QWidget *makeWorkPanel(const char *name, WorkPanelHeader *header, QWidget *body, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    header->setParent(panel);
    layout->addWidget(header);
    body->setParent(panel);
    layout->addWidget(body, 1);
    return panel;
}

} // namespace

MainForm::MainForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    // The window keeps its designed font size whatever the desktop's font size is.
    QFont windowFont = font();
    windowFont.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    windowFont.setPixelSize(11);
    setFont(windowFont);
    // Minimum and starting size are both the designed size, so the window cannot be shrunk below
    // it.
    setMinimumSize(StoredSettings::DesignedWidth, StoredSettings::DesignedHeight);
    resize(StoredSettings::DesignedWidth, StoredSettings::DesignedHeight);

    // Details needs MMenuWindows from buildMenu, and buildWorkArea passes *Details to
    // EntriesPanel, so these four calls cannot be reordered.
    buildMenu();
    Details = new DetailWindows(Client, MMenuWindows, this, this);
    buildLeftColumn();
    buildWorkArea();
    buildStatusBar();

    Session = new SessionController(
        Client, SessionWidgets{ConnectBtn, DisconnectBtn, SessionImage, Label_SessionStatus}, this,
        this);

    // The lambdas run on each use, so the proxy is read from the settings panel as it is at that
    // moment, not as it was at start-up.
    Client.ProxySource = [this] { return Settings->CurrentProxy(); };
    Client.ProxyCheck = [this] { return CheckProxySettings(); };

    connect(Session, &SessionController::statusTextChanged, this, &MainForm::setStatusText);
    connect(Session, &SessionController::dateLineChanged, StatusPanel1, &QLabel::setText);
    connect(Entries, &EntriesPanel::statusTextChanged, this, &MainForm::setStatusText);
    // The entries panel can ask for the status bar widths to be recomputed without a resize of the
    // window.
    connect(Entries, &EntriesPanel::layoutRefreshRequested, this, &MainForm::FormResize);
    connect(Sample, &SamplePanel::statusTextChanged, this, &MainForm::setStatusText);
    connect(Details, &DetailWindows::statusTextChanged, this, &MainForm::setStatusText);

    connect(ConnectBtn, &QAbstractButton::clicked, Session, &SessionController::ConnectBtnClick);
    connect(DisconnectBtn, &QAbstractButton::clicked, Session,
            &SessionController::DisconnectBtnClick);
    connect(EntrySampleBtn, &QAbstractButton::clicked, this, &MainForm::EntrySampleBtnClick);
    connect(EntriesBtn, &QAbstractButton::clicked, this, &MainForm::EntriesBtnClick);
    connect(SettingsBtn, &QAbstractButton::clicked, this, &MainForm::SettingsBtnClick);
    // The button triggers the menu action, so the button and the menu both reach close() through
    // one handler.
    connect(CloseBtn, &QAbstractButton::clicked, ActionProgramClose, &QAction::trigger);
    connect(EntrySampleHideBtn, &QAbstractButton::clicked, this,
            &MainForm::EntrySampleHideBtnClick);
    connect(EntriesHideBtn, &QAbstractButton::clicked, this, &MainForm::EntriesHideBtnClick);
    connect(SettingsHideBtn, &QAbstractButton::clicked, this, &MainForm::SettingsHideBtnClick);
    connect(ActionProgramClose, &QAction::triggered, this, &MainForm::ActionProgramCloseExecute);

    // activated is emitted only for a user's choice, not when code sets the index; the lambda
    // drops the index and rereads it in the handler.
    connect(ComboBox_server, &QComboBox::activated, this, [this] { ComboBox_serverChange(); });
    connect(cbEntryMultiWin, &QCheckBox::toggled, Details, &DetailWindows::cbEntryMultiWinClick);

    // Runs after every connect, so the check boxes set from the settings file reach their
    // connected handlers.
    FormCreate();
}

MainForm::~MainForm() = default;

void MainForm::buildMenu()
{
    ActionProgramClose = new QAction(QStringLiteral("&Kapat"), this);
    ActionProgramClose->setObjectName(QStringLiteral("ActionProgramClose"));

    MMenuProgram = menuBar()->addMenu(QStringLiteral("&Program"));
    MMenuProgram->setObjectName(QStringLiteral("MMenuProgram"));
    // The menu item and the action are the same object under two names.
    MMenuProgramClose = ActionProgramClose;
    MMenuProgram->addAction(MMenuProgramClose);

    MMenuWindows = menuBar()->addMenu(QStringLiteral("İ&hale Pencereleri"));
    MMenuWindows->setObjectName(QStringLiteral("MMenuWindows"));

    MMenuHelp = menuBar()->addMenu(QStringLiteral("&Yardım"));
    MMenuHelp->setObjectName(QStringLiteral("MMenuHelp"));
}

void MainForm::buildLeftColumn()
{
    PanelLeft = new QWidget(this);
    PanelLeft->setObjectName(QStringLiteral("PanelLeft"));
    PanelLeft->setFixedWidth(LeftColumnWidth);

    auto *top = new QFrame(PanelLeft);
    PanelLeftTop = top;
    top->setObjectName(QStringLiteral("PanelLeftTop"));
    top->setFixedHeight(80);
    top->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    SessionImage = new QLabel(top);
    SessionImage->setObjectName(QStringLiteral("SessionImage"));
    SessionImage->setFixedSize(32, 32);
    SessionImage->setAlignment(Qt::AlignCenter);
    Label_SessionStatus = new QLabel(QStringLiteral("Oturum Başlatılmamış"), top);
    Label_SessionStatus->setObjectName(QStringLiteral("Label_SessionStatus"));
    Label_SessionStatus->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label_SessionStatus->setWordWrap(true);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(4, 8, 4, 4);
    topLayout->setSpacing(4);
    topLayout->addWidget(SessionImage, 0, Qt::AlignHCenter);
    topLayout->addWidget(Label_SessionStatus, 1);

    auto *bottom = new QFrame(PanelLeft);
    PanelLeftBottom = bottom;
    bottom->setObjectName(QStringLiteral("PanelLeftBottom"));
    bottom->setFrameStyle(QFrame::Box | QFrame::Plain);
    bottom->setAutoFillBackground(true);
    QPalette grey = bottom->palette();
    grey.setColor(QPalette::Window, QColor(212, 208, 200));
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    bottom->setPalette(grey);

    // Each entry stores where to put the created button, so the loop fills the six member
    // pointers.
    struct Nav
    {
        NavButton **button;
        const char *name;
        const char *caption;
        const char *art;
    };
    const Nav navs[] = {
        {&ConnectBtn, "ConnectBtn", "Oturum &Başlat", Artwork::Connect},
        {&DisconnectBtn, "DisconnectBtn", "Oturumu &Sonlandır", Artwork::Disconnect},
        {&EntrySampleBtn, "EntrySampleBtn", "Ör&nek İhale", Artwork::Sample},
        {&EntriesBtn, "EntriesBtn", "&Tüm İhaleler", Artwork::Entries},
        {&SettingsBtn, "SettingsBtn", "Program &Ayarları", Artwork::Settings},
        {&CloseBtn, "CloseBtn", "Programı &Kapat", Artwork::CloseProgram},
    };
    // Fixed places, one below the other every 70 pixels, as the column is designed.
    int y = 6;
    for (const Nav &nav : navs) {
        auto *button = new NavButton(QString::fromUtf8(nav.caption), picture(nav.art), bottom);
        button->setObjectName(QString::fromLatin1(nav.name));
        // The bottom frame has its own grey palette, which children would inherit; resetting to
        // the application palette keeps the buttons in the normal colours.
        button->setPalette(QApplication::palette(button));
        button->move(8, y);
        *nav.button = button;
        y += 70;
    }
    // DisconnectBtn is the only navigation button that starts disabled.
    DisconnectBtn->setEnabled(false);

    auto *layout = new QVBoxLayout(PanelLeft);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelLeftTop);
    layout->addWidget(PanelLeftBottom, 1);
}

void MainForm::buildWorkArea()
{
    auto *central = new QWidget(this);
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(PanelLeft);

    auto *workspace = new Workspace(central);
    workspace->setObjectName(QStringLiteral("Workspace"));
    row->addWidget(workspace, 1);
    // The three panels share one cell; only the visible one takes the room.
    auto *cell = new QGridLayout(workspace);
    cell->setContentsMargins(0, 0, 0, 0);

    Entries = new EntriesPanel(Client, *Details, workspace);
    Sample = new SamplePanel(Client, workspace);
    Settings = new SettingsPanel(workspace);

    EntriesHeader = new WorkPanelHeader(QColor(0, 133, 213), QStringLiteral("Tüm İhaleler"), 21,
                                        QColor(229, 240, 255));
    // The panel's own button is moved into the header band next to the hide button.
    EntriesHeader->addButton(Entries->GetCategoriesBtn());
    // CloseAllEntryWinsBtn stays in the panel's control band, at the right of the date filters.
    EntrySampleHeader = new WorkPanelHeader(QColor(255, 102, 0), QStringLiteral("Örnek İhale"), 19,
                                            QColor(255, 240, 240));
    EntrySampleHeader->addButton(Sample->SamplePreviewBtn());
    SettingsHeader = new WorkPanelHeader(QColor(128, 128, 192), QStringLiteral("Program Ayarları"),
                                         21, QColor(245, 245, 255));

    PanelEntries = makeWorkPanel("PanelEntries", EntriesHeader, Entries, workspace);
    PanelEntrySample = makeWorkPanel("PanelEntrySample", EntrySampleHeader, Sample, workspace);
    PanelSettings = makeWorkPanel("PanelSettings", SettingsHeader, Settings, workspace);
    for (QWidget *panel : {PanelEntries, PanelEntrySample, PanelSettings})
        cell->addWidget(panel, 0, 0);

    // These are only aliases; the headers still own the pictures and buttons.
    EntriesImage = EntriesHeader->Picture;
    EntrySampleImage = EntrySampleHeader->Picture;
    SettingsImage = SettingsHeader->Picture;
    EntriesHideBtn = EntriesHeader->HideBtn;
    EntrySampleHideBtn = EntrySampleHeader->HideBtn;
    SettingsHideBtn = SettingsHeader->HideBtn;
    EntriesHideBtn->setObjectName(QStringLiteral("EntriesHideBtn"));
    EntrySampleHideBtn->setObjectName(QStringLiteral("EntrySampleHideBtn"));
    SettingsHideBtn->setObjectName(QStringLiteral("SettingsHideBtn"));

    // Aliases to controls owned by Settings, so settings loading and saving here can reach them
    // directly.
    ComboBox_server = Settings->ComboBox_server;
    cbProxyEnabled = Settings->cbProxyEnabled;
    edtProxyHost = Settings->edtProxyHost;
    edtProxyPort = Settings->edtProxyPort;
    edtProxyUsername = Settings->edtProxyUsername;
    edtProxyPassword = Settings->edtProxyPassword;
    cbEntryMultiWin = Settings->cbEntryMultiWin;
    // Clicks on the help button come to the window's handler.
    disconnect(Settings->LANSettingsProxyTipBtn, nullptr, Settings, nullptr);
    connect(Settings->LANSettingsProxyTipBtn, &QAbstractButton::clicked, this,
            &MainForm::LANSettingsProxyTipBtnClick);

    setCentralWidget(central);
}

void MainForm::buildStatusBar()
{
    // statusBar() creates the bar on its first call and installs it in the window.
    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(StatusBarHeight);
    // Without this rule each added widget gets the style's item frame, on top of the frames the
    // labels set themselves.
    StatusBar1->setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
    StatusPanel0 = new QLabel(StatusBar1);
    StatusPanel0->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusPanel0->setContentsMargins(3, 0, 3, 0);
    StatusPanel1 = new QLabel(StatusBar1);
    StatusPanel1->setFrameStyle(QFrame::NoFrame);
    StatusPanel1->setContentsMargins(6, 0, 3, 0);
    StatusBar1->addWidget(StatusPanel0);
    // Section 1 stretches to take whatever width section 0, fixed in FormResize, leaves.
    StatusBar1->addWidget(StatusPanel1, 1);
    StatusBar1->layout()->setContentsMargins(0, 0, 0, 0);
    StatusBar1->layout()->setSpacing(0);
}

void MainForm::FormCreate()
{
    ReplyCache::EnsureCacheDirectory();

    Client.LocalServerMode = HasLocalSwitch(QCoreApplication::arguments());

    // The client keeps the decoded values in wire form; FromWire converts them for the title and
    // the help menu.
    Client.ProgramTitle = DecodeStoredConstant(StoredConstant::ProgramTitle);
    Client.ProgramVersion = DecodeStoredConstant(StoredConstant::ProgramVersion);
    const QString title = FromWire(Client.ProgramTitle);
    const QString version = FromWire(Client.ProgramVersion);

    QCoreApplication::setApplicationName(title);

    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, QColor(255, 255, 0));
    tips.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(tips);

    Details->EnsureWindowMenuPlaceholder();

    MMenuHelpVersion = MMenuHelp->addAction(QStringLiteral("Program Versiyon   : ") + version);
    MMenuHelpVersion->setObjectName(QStringLiteral("MMenuHelpVersion"));

    SessionImage->setPixmap(picture32(Artwork::Disconnect, this));
    EntriesImage->setPixmap(picture32(Artwork::Entries, this));
    EntrySampleImage->setPixmap(picture32(Artwork::Sample, this));
    SettingsImage->setPixmap(picture32(Artwork::Settings, this));

    QApplication::setStartDragDistance(5);

    // Timer1 may return null, hence the check before stopping it.
    if (QTimer *timer = Session->Timer1())
        timer->stop();

    Client.ReplyFields.clear();

    setWindowTitle(title + QLatin1Char(' ') + version);

    StatusPanel1->setText(QStringLiteral("Bugün: ") +
                          QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));

    // The window starts with the empty workspace and all three panel buttons enabled.
    HideWorkPanels();

    // The two items must exist before LoadSettings, or any stored server index would be out of
    // range and become -1.
    ComboBox_server->addItem(QStringLiteral("Sunucu [1]"));
    ComboBox_server->addItem(QStringLiteral("Sunucu [2]"));

    // FormResize comes after LoadSettings because loading may resize the window.
    LoadSettings();
    FormResize();
}

void MainForm::FormResize()
{
    // Section 0 is always half the window: a width of 800 gives it 400 pixels.
    StatusPanel0->setFixedWidth(width() / 2);
}

void MainForm::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first so the window's own resize handling is done before the status
    // widths change.
    QMainWindow::resizeEvent(event);
    FormResize();
}

void MainForm::HideWorkPanels()
{
    PanelEntrySample->hide();
    PanelEntries->hide();
    PanelSettings->hide();
    EntrySampleBtn->setEnabled(true);
    EntriesBtn->setEnabled(true);
    SettingsBtn->setEnabled(true);
}

void MainForm::showWorkPanel(QWidget *panel, NavButton *button, QWidget *focus)
{
    // Hiding all three first keeps the one-panel-at-a-time rule and re-enables the other buttons.
    HideWorkPanels();
    panel->show();
    button->setEnabled(false);
    // Focus moves only to an enabled widget; the settings panel passes null and leaves focus where
    // it is.
    if (focus && focus->isEnabled())
        focus->setFocus();
}

// No other panel is shown, so the grey workspace appears.
void MainForm::hideWorkPanel(QWidget *panel, NavButton *button)
{
    panel->hide();
    button->setEnabled(true);
}

void MainForm::EntrySampleBtnClick()
{
    showWorkPanel(PanelEntrySample, EntrySampleBtn, Sample->SamplePreviewBtn());
}

void MainForm::EntriesBtnClick()
{
    showWorkPanel(PanelEntries, EntriesBtn, Entries->GetCategoriesBtn());
}

void MainForm::SettingsBtnClick()
{
    showWorkPanel(PanelSettings, SettingsBtn, nullptr);
}

void MainForm::EntrySampleHideBtnClick()
{
    hideWorkPanel(PanelEntrySample, EntrySampleBtn);
}

void MainForm::EntriesHideBtnClick()
{
    hideWorkPanel(PanelEntries, EntriesBtn);
}

void MainForm::SettingsHideBtnClick()
{
    hideWorkPanel(PanelSettings, SettingsBtn);
}

void MainForm::ActionProgramCloseExecute()
{
    // close() goes through closeEvent, so the menu, the button and the window's close box share
    // one check.
    close();
}

void MainForm::closeEvent(QCloseEvent *event)
{
    // A refusal ignores the event: the window stays open and the settings are not saved.
    if (!Session->FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void MainForm::FormClose()
{
    // A failed save has been reported; the window closes all the same, since keeping it open
    // would not make the file writable and the user could not leave the program.
    SaveSettings();
}

void MainForm::setStatusText(const QString &text)
{
    StatusPanel0->setText(text);
}

void MainForm::BringForward()
{
    // Only the minimised bit is cleared; a maximised state is kept.
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void MainForm::ComboBox_serverChange()
{
    // An index of -1 (nothing chosen) is replaced by 0 before the endpoint is selected.
    if (ComboBox_server->currentIndex() < 0)
        ComboBox_server->setCurrentIndex(0);
    Client.Endpoint = SelectEndpoint(Client.LocalServerMode, ComboBox_server->currentIndex());
}

void MainForm::cbProxyEnabledClick()
{
    Settings->cbProxyEnabledClick();
}

bool MainForm::CheckProxySettings()
{
    return Settings->CheckProxySettings();
}

void MainForm::LANSettingsProxyTipBtnClick()
{
    Settings->LANSettingsProxyTipBtnClick();
}

void MainForm::CollectFavouriteIds()
{
    Entries->CollectFavouriteIds();
}

void MainForm::LoadSettings()
{
    SettingsFile file;
    file.Load(SettingsFile::CurrentPath());
    // With no primary screen, the designed size stands in for the screen size.
    const QSize screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->geometry().size()
                             : QSize(StoredSettings::DesignedWidth, StoredSettings::DesignedHeight);
    const StoredSettings v = ReadStoredSettings(file, screen);

    // Setting the index is not a choice of the user: the server choice runs once, below.
    {
        const QSignalBlocker quiet(ComboBox_server);
        // With two items, a stored index of 5 becomes -1 here; ComboBox_serverChange at the end
        // turns that into 0.
        ComboBox_server->setCurrentIndex(
            v.Server >= 0 && v.Server < ComboBox_server->count() ? v.Server : -1);
    }
    // The check boxes run their handlers when their state changes, as a click would.
    cbProxyEnabled->setChecked(v.ProxyEnabled);
    edtProxyHost->setText(FromWire(v.ProxyHost));
    edtProxyPort->setText(FromWire(v.ProxyPort));
    cbEntryMultiWin->setChecked(v.EntryMultiWin);

    // When WinMax is set, the normal geometry is first replaced by the designed size centred on
    // the screen, so leaving the maximised state gives that instead of the stored geometry.
    move(v.WinLeft, v.WinTop);
    resize(v.WinWidth, v.WinHeight);
    if (v.WinMax) {
        move(StoredSettings::CentredLeft(screen), StoredSettings::CentredTop(screen));
        resize(StoredSettings::DesignedWidth, StoredSettings::DesignedHeight);
        setWindowState(windowState() | Qt::WindowMaximized);
    }

    Entries->setFavouriteCategoryIds(FromWire(v.CatFavs));
    Entries->setCategoryListWidth(v.CatWidth);
    Entries->setCategoryRowHeight(v.CatHeight);
    // Stored sizes are applied first and then capped, so any value above MaxCatWidth or
    // MaxCatHeight becomes that maximum.
    if (Entries->categoryListWidth() > StoredSettings::MaxCatWidth)
        Entries->setCategoryListWidth(StoredSettings::MaxCatWidth);
    if (Entries->categoryRowHeight() > StoredSettings::MaxCatHeight)
        Entries->setCategoryRowHeight(StoredSettings::MaxCatHeight);
    Entries->setViewStyles(v.CatStyle, v.CatFavStyle, v.EntryStyle);

    // The three handlers run once after all values are in place. setChecked with an unchanged
    // state emits no signal, so the multi-window mode is applied explicitly as well.
    ComboBox_serverChange();
    cbProxyEnabledClick();
    Details->cbEntryMultiWinClick(cbEntryMultiWin->isChecked());
}

bool MainForm::SaveSettings()
{
    // The file is read first; its current values are the fallbacks below, and WriteStoredSettings
    // writes into this loaded content.
    const QString path = SettingsFile::CurrentPath();
    SettingsFile file;
    file.Load(path);

    // This must come before FavouriteCategoryIds is read below.
    CollectFavouriteIds();

    StoredSettings v;
    // An index of -1 is stored as 0, the same choice ComboBox_serverChange makes.
    v.Server = ComboBox_server->currentIndex() < 0 ? 0 : ComboBox_server->currentIndex();
    v.ProxyEnabled = cbProxyEnabled->isChecked();
    // A text the file's code page cannot hold keeps the value the file had.
    v.ProxyHost = ToWire(trimmedForFile(edtProxyHost->text()))
                      .value_or(file.ReadString(SettingsSection, "ProxyHost", {}));
    v.ProxyPort = ToWire(trimmedForFile(edtProxyPort->text()))
                      .value_or(file.ReadString(SettingsSection, "ProxyPort", {}));
    v.EntryMultiWin = cbEntryMultiWin->isChecked();
    v.WinTop = pos().y();
    v.WinLeft = pos().x();
    v.WinWidth = width();
    v.WinHeight = height();
    // A maximised window stores its maximised geometry too; on load WinMax replaces it with the
    // centred designed size.
    v.WinMax = isMaximized();
    v.CatFavs = ToWire(Entries->FavouriteCategoryIds())
                    .value_or(file.ReadString(SettingsSection, "CatFavs", {}));
    v.CatWidth = Entries->categoryListWidth();
    v.CatHeight = Entries->categoryRowHeight();
    v.CatStyle = Entries->categoriesStyle();
    v.CatFavStyle = Entries->favouritesStyle();
    v.EntryStyle = Entries->entriesStyle();
    WriteStoredSettings(file, v);

    // Only the result of Save decides success; on failure the user gets an error naming the path,
    // and false is returned.
    if (file.Save(path))
        return true;
    UserMessages::Current().Error(MessageCaptions::Error,
                                  QStringLiteral("Unable to write to %1").arg(path));
    return false;
}
