#pragma once

#include "ServiceClient.h"

#include <QMainWindow>

class DetailWindows;
class EntriesPanel;
class NavButton;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QToolButton;
class SamplePanel;
class SessionController;
class SettingsPanel;
class WorkPanelHeader;

// The program's main window: the left column with the session indicator and the six navigation
// buttons, three work panels of which at most one is shown, the status bar and the main menu.
// It owns the shared ServiceClient and wires the session, browsing and sample parts to it; it
// reads the settings file as the last step of its creation and writes it when it closes.
class MainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainForm(QWidget *parent = nullptr);
    ~MainForm() override;

    ServiceClient &client() { return Client; }

    // Left column.
    QWidget *PanelLeft = nullptr;
    QWidget *PanelLeftTop = nullptr;
    QWidget *PanelLeftBottom = nullptr;
    QLabel *SessionImage = nullptr;
    QLabel *Label_SessionStatus = nullptr;
    NavButton *ConnectBtn = nullptr;
    NavButton *DisconnectBtn = nullptr;
    NavButton *EntrySampleBtn = nullptr;
    NavButton *EntriesBtn = nullptr;
    NavButton *SettingsBtn = nullptr;
    NavButton *CloseBtn = nullptr;

    // Work panels, their header bands and close buttons.
    QWidget *PanelEntries = nullptr;
    QWidget *PanelEntrySample = nullptr;
    QWidget *PanelSettings = nullptr;
    WorkPanelHeader *EntriesHeader = nullptr;
    WorkPanelHeader *EntrySampleHeader = nullptr;
    WorkPanelHeader *SettingsHeader = nullptr;
    QLabel *EntriesImage = nullptr;
    QLabel *EntrySampleImage = nullptr;
    QLabel *SettingsImage = nullptr;
    QToolButton *EntriesHideBtn = nullptr;
    QToolButton *EntrySampleHideBtn = nullptr;
    QToolButton *SettingsHideBtn = nullptr;

    // Bodies of the work panels.
    EntriesPanel *Entries = nullptr;
    SamplePanel *Sample = nullptr;
    SettingsPanel *Settings = nullptr;

    // Settings panel controls (owned by Settings).
    QComboBox *ComboBox_server = nullptr;
    QCheckBox *cbProxyEnabled = nullptr;
    QLineEdit *edtProxyHost = nullptr;
    QLineEdit *edtProxyPort = nullptr;
    QLineEdit *edtProxyUsername = nullptr;
    QLineEdit *edtProxyPassword = nullptr;
    QCheckBox *cbEntryMultiWin = nullptr;

    // Status bar and its two sections.
    QStatusBar *StatusBar1 = nullptr;
    QLabel *StatusPanel0 = nullptr;
    QLabel *StatusPanel1 = nullptr;

    // Menu.
    QMenu *MMenuProgram = nullptr;
    QMenu *MMenuWindows = nullptr;
    QMenu *MMenuHelp = nullptr;
    QAction *MMenuProgramClose = nullptr;
    QAction *MMenuHelpVersion = nullptr;
    QAction *ActionProgramClose = nullptr;

    // The other parts of the window.
    SessionController *Session = nullptr;
    DetailWindows *Details = nullptr;

    // Handlers and operations.
    void FormResize();
    void HideWorkPanels();
    void EntrySampleBtnClick();
    void EntriesBtnClick();
    void SettingsBtnClick();
    void EntrySampleHideBtnClick();
    void EntriesHideBtnClick();
    void SettingsHideBtnClick();
    void ActionProgramCloseExecute();
    void ComboBox_serverChange();
    void cbProxyEnabledClick();
    bool CheckProxySettings();
    void LANSettingsProxyTipBtnClick();
    void LoadSettings();
    // False when the file could not be written (the user has been told).
    bool SaveSettings();
    void CollectFavouriteIds();
    // Status panel 0.
    void setStatusText(const QString &text);
    // Restores the window when minimised and brings it to the front.
    void BringForward();

    // Column width and navigation layout.
    static constexpr int LeftColumnWidth = 115;
    static constexpr int StatusBarHeight = 21;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    ServiceClient Client;

    void FormCreate();
    void FormClose();
    void buildMenu();
    void buildLeftColumn();
    void buildWorkArea();
    void buildStatusBar();
    void showWorkPanel(QWidget *panel, NavButton *button, QWidget *focus);
    void hideWorkPanel(QWidget *panel, NavButton *button);
};
