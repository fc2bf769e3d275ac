#pragma once

#include "ServiceClient.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

// Body of the "Program Ayarları" work panel: the server choice, the local network (proxy)
// settings and the view options. The proxy controls are the store of the proxy settings; every
// exchange reads them as they stand when it starts.
class SettingsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsPanel(QWidget *parent = nullptr);

    QGroupBox *GroupBox_Server = nullptr;
    QComboBox *ComboBox_server = nullptr;
    QGroupBox *GroupBox_Internet = nullptr;
    QCheckBox *cbProxyEnabled = nullptr;
    QToolButton *LANSettingsProxyTipBtn = nullptr;
    QLabel *Label_proxyname = nullptr;
    QLineEdit *edtProxyHost = nullptr;
    QLabel *Label_proxyport = nullptr;
    QLineEdit *edtProxyPort = nullptr;
    QLabel *Label_proxyusername = nullptr;
    QLineEdit *edtProxyUsername = nullptr;
    QLabel *Label_proxypassword = nullptr;
    QLineEdit *edtProxyPassword = nullptr;
    QGroupBox *GroupBox_View = nullptr;
    QCheckBox *cbEntryMultiWin = nullptr;

    // The proxy fields are enabled exactly while the proxy is switched on; their texts stay.
    void cbProxyEnabledClick();
    // Typed-character filters: a character set to 0 is discarded.
    static void edtProxyHostKeyPress(QChar &key);
    static void edtProxyPortKeyPress(QChar &key);
    // True when a request may go out; otherwise warns and answers false.
    bool CheckProxySettings() const;
    // The proxy help dialog.
    void LANSettingsProxyTipBtnClick();

    // The proxy settings as the controls hold them now, in the wire code page.
    ProxySettings CurrentProxy() const;

    static QString ProxyWarningText();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
