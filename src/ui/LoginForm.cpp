/*
 * Builds and runs the modal login dialog: a white header band with emblem and title, two labelled
 * fields and the OK and Cancel buttons on a grey background. OK copies the trimmed field texts
 * into UserName and Password and then accepts; accept and reject both end in done(), which asks
 * FormCloseQuery and keeps the dialog open when it refuses. Ask creates one dialog, runs it with
 * exec, copies the two members only on Accepted, and then wipes and deletes it. The destructor
 * wipes as well, so a dialog deleted any other way also overwrites its password.
 */
#include "LoginForm.h"

#include "Artwork.h"
#include "SecretText.h"

#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The layouts below fill this size: header 40, field margin 18, two edits of 21 with 9 between
// (51), a gap of 21 and buttons of 35 give 165 of the 173 pixels. Across, 20 + 80 + 121 = 221 of
// 242.
constexpr QSize ClientSize(242, 173);
constexpr int HeaderHeight = 40;
constexpr QSize EditSize(121, 21);
constexpr QSize ButtonSize(75, 35);
const QColor DialogGrey(224, 224, 224);

// The parent takes ownership. The fixed size keeps both buttons at 75x35 whatever their caption
// needs.
QPushButton *makeButton(const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setFixedSize(ButtonSize);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Masks the password with "*" whatever bullet the desktop style would choose.
class StarPasswordStyle final : public QProxyStyle
{
public:
    // Only the password-character hint is changed. Every other hint goes to the base proxy style,
    // so the field otherwise looks like the rest of the desktop.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Fixed at 121x21, so the grid cannot stretch the fields.
QLineEdit *makeEdit(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setFixedSize(EditSize);
    // No length limit: QLineEdit's default of 32767 characters is far beyond any real name.
    return edit;
}

} // namespace

// CustomizeWindowHint plus only the title, system-menu and close hints leaves no minimise or
// maximise button on the fixed-size dialog.
LoginForm::LoginForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("LoginForm"));
    setWindowTitle(QStringLiteral("Login"));
    setFixedSize(ClientSize);
    // Autofill is needed, or the Window colour set in the palette is not painted behind the
    // children.
    QPalette grey = palette();
    grey.setColor(QPalette::Window, DialogGrey);
    setPalette(grey);
    setAutoFillBackground(true);

    // Header band: white, sunken, the emblem and the title.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setFixedHeight(HeaderHeight);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    Panel1->setAutoFillBackground(true);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(32, 32);
    // A missing picture leaves an empty square; the dialog works without it.
    const QString emblem = QString::fromLatin1(Artwork::LoginEmblem);
    // The existence check keeps a missing file from producing a null pixmap; the label then stays
    // an empty 32x32 square.
    if (QFile::exists(emblem))
        Image1->setPixmap(QIcon(emblem).pixmap(QSize(32, 32), devicePixelRatioF()));

    Label3 = new QLabel(QStringLiteral("Sisteme Giriş"), Panel1);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont titleFont = Label3->font();
    // Families are tried in list order, so the first one installed is used.
    titleFont.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                           QStringLiteral("DejaVu Sans")});
    titleFont.setPixelSize(13);
    titleFont.setBold(true);
    Label3->setFont(titleFont);
    QPalette black = Label3->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    Label3->setPalette(black);

    auto *header = new QHBoxLayout(Panel1);
    header->setContentsMargins(4, 4, 4, 4);
    header->setSpacing(6);
    header->addWidget(Image1);
    header->addWidget(Label3, 1, Qt::AlignVCenter);

    // The two fields.
    Label1 = new QLabel(QStringLiteral("Kullanıcı Adı"), this);
    Label2 = new QLabel(QStringLiteral("Şifre"), this);
    edtUsername = makeEdit(this);
    edtUsername->setObjectName(QStringLiteral("edtUsername"));
    edtPassword = makeEdit(this);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    // QWidget::setStyle does not take ownership, so the style is parented to the edit and deleted
    // with it.
    auto *stars = new StarPasswordStyle;
    stars->setParent(edtPassword);
    edtPassword->setStyle(stars);
    Label1->setBuddy(edtUsername);
    Label2->setBuddy(edtPassword);

    auto *fields = new QGridLayout;
    fields->setContentsMargins(20, 18, 0, 0);
    fields->setHorizontalSpacing(0);
    fields->setVerticalSpacing(9);
    // A minimum of 80 for the label column puts both edits at the same x, 20 + 80 = 100.
    fields->setColumnMinimumWidth(0, 80);
    fields->addWidget(Label1, 0, 0, Qt::AlignVCenter);
    fields->addWidget(edtUsername, 0, 1, Qt::AlignLeft);
    fields->addWidget(Label2, 1, 0, Qt::AlignVCenter);
    fields->addWidget(edtPassword, 1, 1, Qt::AlignLeft);
    // The empty stretching column 2 absorbs any extra width, so the fixed-size edits stay
    // left-aligned.
    fields->setColumnStretch(2, 1);

    // The buttons: OK is the default (Enter), Esc is the dialog's own reject.
    OKBtn = makeButton(QStringLiteral("&Tamam"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = makeButton(QStringLiteral("&Vazgeç"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(OKBtn, &QPushButton::clicked, this, &LoginForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &LoginForm::CancelBtnClick);

    auto *buttons = new QHBoxLayout;
    // A left margin of 46 places OK at x 46 and Cancel at 46 + 75 + 5 = 126.
    buttons->setContentsMargins(46, 0, 0, 0);
    buttons->setSpacing(5);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch(1);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(Panel1);
    root->addLayout(fields);
    root->addSpacing(21);
    root->addLayout(buttons);
    root->addStretch(1);

    setTabOrder(edtUsername, edtPassword);
    setTabOrder(edtPassword, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    edtUsername->setFocus();
}

LoginForm::~LoginForm()
{
    // Covers a dialog deleted outside Ask, for example with its parent.
    WipePassword();
}

LoginCredentials LoginForm::Ask(QWidget *parent)
{
    // The QPointer turns null if the dialog is destroyed during exec, and the check below depends
    // on that.
    QPointer<LoginForm> form = new LoginForm(parent);
    LoginCredentials answer;
    // exec returns Accepted only if done(Accepted) got past FormCloseQuery, so both texts are
    // non-empty here.
    answer.Accepted = form->exec() == QDialog::Accepted;
    // The parent may have gone while the dialog ran, taking the dialog with it.
    if (form) {
        if (answer.Accepted) {
            answer.UserName = form->UserName;
            answer.Password = form->Password;
        }
        // The destructor repeats the wipe during delete; the explicit call comes before anything
        // else is torn down.
        form->WipePassword();
        delete form;
    }
    return answer;
}

void LoginForm::WipePassword()
{
    // Take a reference to the field's text before clearing it, so that after the clear this copy
    // is the last holder and the wipe overwrites the field's own buffer.
    QString typed = edtPassword->text();
    edtPassword->clear();
    WipeText(typed);
    WipeText(Password);
}

// Example: " \tabc\n" moves first to 2 and last to 5, giving "abc". An all-blank text meets at
// first == last and gives an empty string. Only codes up to 32 go; 127 and non-breaking spaces
// stay.
QString LoginForm::TrimControls(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.sliced(first, last - first);
}

void LoginForm::OKBtnClick()
{
    // Trimming the password too means leading or trailing blanks typed into it are never part of
    // the result.
    UserName = TrimControls(edtUsername->text());
    // A refused OK may already have filled Password, so the old value is overwritten before it is
    // replaced.
    WipeText(Password);
    Password = TrimControls(edtPassword->text());
    // accept() goes through done(); with either trimmed text empty, the dialog stays open and
    // keeps what was typed.
    accept();
}

void LoginForm::CancelBtnClick()
{
    reject();
}

void LoginForm::done(int result)
{
    // Returning without calling the base leaves the dialog visible and exec still running.
    if (!FormCloseQuery(result))
        return;
    QDialog::done(result);
}

bool LoginForm::FormCloseQuery(int result)
{
    if (result == Accepted)
        return !UserName.isEmpty() && !Password.isEmpty();
    // Closed without OK: the caller must find nothing to use.
    UserName.clear();
    WipeText(Password);
    return true;
}
