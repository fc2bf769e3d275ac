/*
 * Builds the settings page with server, local network and view groups. The proxy fields are
 * enabled only while the proxy box is checked, and the host and port edits are screened key by key
 * through eventFilter. eventFilter passes each typed character to a per-field check and drops the
 * key press when that check turns a character into null. CheckProxySettings is the check made
 * before the proxy values are used. CurrentProxy encodes those values to wire bytes and gives an
 * empty array for any field that does not encode.
 */
#include "SettingsPanel.h"

#include "Artwork.h"
#include "TipForm.h"
#include "UserMessages.h"
#include "WireText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QGroupBox *makeGroup(const QString &caption, QWidget *parent)
{
    auto *group = new QGroupBox(caption, parent);
    QFont bold = group->font();
    bold.setBold(true);
    group->setFont(bold);
    return group;
}

// Group captions are bold; what the group holds keeps the window's font.
template<typename W> W *inGroup(W *widget, QGroupBox *group)
{
    // The group's font is copied and only its weight is reset, so family and size follow the
    // group.
    QFont normal = group->font();
    normal.setBold(false);
    widget->setFont(normal);
    return widget;
}

QLineEdit *makeEdit(QGroupBox *group, int width)
{
    auto *edit = inGroup(new QLineEdit(group), group);
    edit->setFixedWidth(width);
    return edit;
}

} // namespace

QString SettingsPanel::ProxyWarningText()
{
    return QStringLiteral(
        "Yerel ağ ayarlarında, proxy ile ilgili hata var. Lütfen kontrol ediniz.");
}

SettingsPanel::SettingsPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelSettingsBottom"));
    setAutoFillBackground(true);

    // Server.
    GroupBox_Server = makeGroup(QStringLiteral("Sunucu"), this);
    ComboBox_server = inGroup(new QComboBox(GroupBox_Server), GroupBox_Server);
    ComboBox_server->setFixedWidth(125);
    auto *serverLayout = new QHBoxLayout(GroupBox_Server);
    serverLayout->addWidget(ComboBox_server);
    serverLayout->addStretch(1);

    // Local network.
    GroupBox_Internet = makeGroup(QStringLiteral("Yerel Ağ"), this);
    cbProxyEnabled = inGroup(new QCheckBox(QStringLiteral("Proxy kullan"), GroupBox_Internet),
                             GroupBox_Internet);
    LANSettingsProxyTipBtn = new QToolButton(GroupBox_Internet);
    LANSettingsProxyTipBtn->setFixedSize(26, 24);
    LANSettingsProxyTipBtn->setIcon(QIcon(QString::fromLatin1(Artwork::ProxyTip)));
    LANSettingsProxyTipBtn->setIconSize(QSize(18, 18));
    LANSettingsProxyTipBtn->setAutoRaise(true);
    LANSettingsProxyTipBtn->setCursor(Qt::PointingHandCursor);
    LANSettingsProxyTipBtn->setToolTip(QStringLiteral("Bilgi"));
    // The tip button takes no keyboard focus, so Tab passes over it.
    LANSettingsProxyTipBtn->setFocusPolicy(Qt::NoFocus);

    Label_proxyname = inGroup(new QLabel(QStringLiteral("Proxy Adresi (IP)"), GroupBox_Internet),
                              GroupBox_Internet);
    edtProxyHost = makeEdit(GroupBox_Internet, 149);
    Label_proxyport =
        inGroup(new QLabel(QStringLiteral("Proxy Port"), GroupBox_Internet), GroupBox_Internet);
    edtProxyPort = makeEdit(GroupBox_Internet, 31);
    // Digits only also for text that arrives by the context menu or by dragging.
    edtProxyPort->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), edtProxyPort));
    Label_proxyusername =
        inGroup(new QLabel(QStringLiteral("Kullanıcı Adı"), GroupBox_Internet), GroupBox_Internet);
    edtProxyUsername = makeEdit(GroupBox_Internet, 121);
    Label_proxypassword =
        inGroup(new QLabel(QStringLiteral("Şifre"), GroupBox_Internet), GroupBox_Internet);
    edtProxyPassword = makeEdit(GroupBox_Internet, 121);
    edtProxyPassword->setEchoMode(QLineEdit::Password);
    Label_proxyname->setBuddy(edtProxyHost);
    Label_proxyport->setBuddy(edtProxyPort);
    Label_proxyusername->setBuddy(edtProxyUsername);
    Label_proxypassword->setBuddy(edtProxyPassword);

    auto *proxyLayout = new QGridLayout(GroupBox_Internet);
    proxyLayout->setHorizontalSpacing(10);
    proxyLayout->setVerticalSpacing(6);
    proxyLayout->addWidget(cbProxyEnabled, 0, 0, 1, 2);
    proxyLayout->addWidget(LANSettingsProxyTipBtn, 0, 2, Qt::AlignRight | Qt::AlignTop);
    // Each pair fills one grid row from 1 to 4, label in column 0 and edit in column 1. Row 0
    // holds the check box across columns 0 and 1 and the tip button in column 2, the only column
    // that stretches.
    const std::pair<QLabel *, QLineEdit *> rows[] = {{Label_proxyname, edtProxyHost},
                                                     {Label_proxyport, edtProxyPort},
                                                     {Label_proxyusername, edtProxyUsername},
                                                     {Label_proxypassword, edtProxyPassword}};
    int row = 1;
    for (const auto &[label, edit] : rows) {
        proxyLayout->addWidget(label, row, 0);
        proxyLayout->addWidget(edit, row, 1, Qt::AlignLeft);
        ++row;
    }
    proxyLayout->setColumnMinimumWidth(0, 100);
    proxyLayout->setColumnStretch(2, 1);

    // View.
    GroupBox_View = makeGroup(QStringLiteral("Görüntüleme"), this);
    cbEntryMultiWin =
        inGroup(new QCheckBox(QStringLiteral("Her ihale için yeni pencere aç"), GroupBox_View),
                GroupBox_View);
    auto *viewLayout = new QHBoxLayout(GroupBox_View);
    viewLayout->addWidget(cbEntryMultiWin);
    viewLayout->addStretch(1);

    auto *column = new QVBoxLayout;
    column->setSpacing(10);
    column->addWidget(GroupBox_Server);
    column->addWidget(GroupBox_Internet);
    column->addWidget(GroupBox_View);
    column->addStretch(1);
    // The fixed 360 width and the outer stretch keep the column at the left however wide the panel
    // grows.
    for (QGroupBox *group : {GroupBox_Server, GroupBox_Internet, GroupBox_View})
        group->setFixedWidth(360);

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 14, 16, 14);
    outer->addLayout(column);
    outer->addStretch(1);

    // Tab runs from the check box through the four edits in grid order.
    setTabOrder(cbProxyEnabled, edtProxyHost);
    setTabOrder(edtProxyHost, edtProxyPort);
    setTabOrder(edtProxyPort, edtProxyUsername);
    setTabOrder(edtProxyUsername, edtProxyPassword);

    edtProxyHost->installEventFilter(this);
    edtProxyPort->installEventFilter(this);
    connect(cbProxyEnabled, &QCheckBox::toggled, this, [this] { cbProxyEnabledClick(); });
    connect(LANSettingsProxyTipBtn, &QToolButton::clicked, this,
            [this] { LANSettingsProxyTipBtnClick(); });

    // Called once so the enabled states match the check box's starting state before any toggle.
    cbProxyEnabledClick();
}

void SettingsPanel::cbProxyEnabledClick()
{
    const bool on = cbProxyEnabled->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{
             Label_proxyname, Label_proxyport, Label_proxyusername, Label_proxypassword,
             edtProxyHost, edtProxyPort, edtProxyUsername, edtProxyPassword})
        w->setEnabled(on);
}

void SettingsPanel::edtProxyHostKeyPress(QChar &key)
{
    // A space becomes the null character, which eventFilter takes as a refusal of the key press.
    if (key == QLatin1Char(' '))
        key = QChar(0);
}

void SettingsPanel::edtProxyPortKeyPress(QChar &key)
{
    const bool digit = key >= QLatin1Char('0') && key <= QLatin1Char('9');
    // Only digits and character 8, backspace, pass; any other character is turned into null and
    // refused.
    if (!digit && key != QChar(8))
        key = QChar(0);
}

bool SettingsPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the host and port edits are screened; everything else goes to the base
    // class unchanged.
    if (event->type() != QEvent::KeyPress || (watched != edtProxyHost && watched != edtProxyPort))
        return QWidget::eventFilter(watched, event);

    auto *key = static_cast<QKeyEvent *>(event);
    const bool port = watched == edtProxyPort;
    // The paste shortcut is a typed control character too, which the port field refuses; some
    // paste keys (Shift+Insert) carry no character at all.
    if (port && key->matches(QKeySequence::Paste))
        return true;
    // Each character is checked on a copy, and one refused character drops the whole key press.
    // Keys with no text, such as the arrows, pass unchanged. Example: a letter typed into the port
    // edit is swallowed, and so is a space typed into the host edit.
    const QString text = key->text();
    for (QChar c : text) {
        if (port)
            edtProxyPortKeyPress(c);
        else
            edtProxyHostKeyPress(c);
        if (c.isNull())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool SettingsPanel::CheckProxySettings() const
{
    // With the proxy box unchecked the settings pass whatever the fields hold.
    if (!cbProxyEnabled->isChecked())
        return true;
    // A character the code page cannot hold would go out as a substitute; the settings are then
    // as unusable as empty ones.
    const bool encodable = ToWire(edtProxyHost->text()) && ToWire(edtProxyPort->text()) &&
                           ToWire(edtProxyUsername->text()) && ToWire(edtProxyPassword->text());
    // Host and port must be non-empty and all four fields encodable; the user name and password
    // may be empty.
    if (!edtProxyHost->text().isEmpty() && !edtProxyPort->text().isEmpty() && encodable)
        return true;
    UserMessages::Current().Warning(MessageCaptions::Warning, ProxyWarningText());
    return false;
}

ProxySettings SettingsPanel::CurrentProxy() const
{
    ProxySettings proxy;
    proxy.UseProxy = cbProxyEnabled->isChecked();
    // A field that cannot be encoded becomes an empty array here; CheckProxySettings is where such
    // a field is refused with a warning.
    proxy.Host = ToWire(edtProxyHost->text()).value_or(QByteArray());
    proxy.Port = ToWire(edtProxyPort->text()).value_or(QByteArray());
    proxy.User = ToWire(edtProxyUsername->text()).value_or(QByteArray());
    proxy.Password = ToWire(edtProxyPassword->text()).value_or(QByteArray());
    return proxy;
}

void SettingsPanel::LANSettingsProxyTipBtnClick()
{
    // The tip form is parented to the top-level window and shown modally with a fixed outer
    // height.
    auto *tip = new TipForm(window());
    tip->setOuterHeight(320);
    tip->Label_infotitle->setText(QStringLiteral("Program Ayarları :: Yerel Ağ"));
    tip->redtInfo->setHtml(TipForm::ProxyHelpHtml());
    tip->ShowModal();
}
