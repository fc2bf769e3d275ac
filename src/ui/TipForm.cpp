/*
 * Builds a fixed-size grey help dialog with a white sunken band at the top, holding a 32-pixel
 * help picture and a bold title, above a read-only scrolling text area and a centred close button.
 * The constructor creates every child and layout. setOuterHeight can then change only the height,
 * and ShowModal puts the dialog up without blocking its caller. Closing by the button or by Esc
 * frees the dialog, because it is marked to delete itself on close. ProxyHelpHtml only builds an
 * HTML string; it does not touch any widget.
 */
#include "TipForm.h"

#include "Artwork.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Height of a typical title bar, for turning the outer height the caller asks for into the
// client height Qt sizes windows by.
constexpr int TitleBarAllowance = 26;
} // namespace

TipForm::TipForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Bilgi"));
    // With this attribute the object is deleted once it closes, so a caller must not use its
    // pointer after the dialog has been closed.
    setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint with only the title and close hints leaves the frame without minimise
    // and maximise buttons. The fixed-size hint keeps the frame from offering a resize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // This is the client size; setOuterHeight later replaces only the height and keeps
    // DesignedWidth.
    setFixedSize(DesignedWidth, DesignedHeight);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(224, 224, 224));
    // Base is set to the same grey as Window, so the text area, whose viewport paints no
    // background of its own, blends into the dialog.
    grey.setColor(QPalette::Base, QColor(224, 224, 224));
    setPalette(grey);

    auto *band = new QFrame(this);
    Panel1 = band;
    band->setFixedHeight(40);
    band->setFrameShape(QFrame::StyledPanel);
    band->setFrameShadow(QFrame::Sunken);
    band->setAutoFillBackground(true);
    QPalette white = band->palette();
    white.setColor(QPalette::Window, Qt::white);
    band->setPalette(white);

    Image1 = new QLabel(band);
    Image1->setFixedSize(32, 32);
    // The pixmap is taken through QIcon, so on a dense screen the "@2x" or "@3x" picture is used
    // when it exists.
    Image1->setPixmap(QIcon(QString::fromLatin1(Artwork::HelpPage)).pixmap(32, 32));
    Label_infotitle = new QLabel(QStringLiteral("Yardım"), band);
    QFont titleFont = font();
    // An Arial-like sans font; the first one installed is taken without a fallback search.
    titleFont.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    titleFont.setPixelSize(13);
    titleFont.setBold(true);
    Label_infotitle->setFont(titleFont);
    QPalette black = Label_infotitle->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    Label_infotitle->setPalette(black);
    auto *bandLayout = new QHBoxLayout(band);
    // The vertical margins of 3 plus the 32-pixel picture come to 38, which fits inside the band's
    // fixed height of 40.
    bandLayout->setContentsMargins(6, 3, 6, 3);
    bandLayout->setSpacing(8);
    bandLayout->addWidget(Image1);
    bandLayout->addWidget(Label_infotitle, 1);

    redtInfo = new QTextEdit(this);
    redtInfo->setReadOnly(true);
    redtInfo->setFrameShape(QFrame::NoFrame);
    redtInfo->setFocusPolicy(Qt::NoFocus);
    // Because the scroll bar is always shown, the text width stays the same whether or not the
    // text overflows.
    redtInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    redtInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // With fill turned off, the viewport shows the grey dialog behind the text instead of a
    // base-coloured box.
    redtInfo->viewport()->setAutoFillBackground(false);

    CloseBtn = new QPushButton(QStringLiteral("&Kapat"), this);
    // Being both default and auto-default, the button is triggered by Enter from anywhere in the
    // dialog.
    CloseBtn->setDefault(true);
    CloseBtn->setAutoDefault(true);
    CloseBtn->setCursor(Qt::PointingHandCursor);
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });

    auto *layout = new QVBoxLayout(this);
    // Zero side and top margins let the band run edge to edge. Only the bottom keeps 8 pixels
    // below the button.
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(6);
    layout->addWidget(band);
    auto *textRow = new QHBoxLayout;
    textRow->setContentsMargins(8, 0, 2, 0);
    textRow->addWidget(redtInfo);
    // Stretch 1 gives all the extra height to the text row, for example when setOuterHeight makes
    // the dialog taller.
    layout->addLayout(textRow, 1);
    layout->addWidget(CloseBtn, 0, Qt::AlignHCenter);
}

void TipForm::setOuterHeight(int height)
{
    // The caller passes the height including the frame. For example, setOuterHeight(300) gives a
    // fixed client size of 292 by 274.
    setFixedSize(DesignedWidth, height - TitleBarAllowance);
}

void TipForm::ShowModal()
{
    // Esc reaches QDialog::reject, which closes the dialog just as the button does.
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    // Focus goes to the close button, so Space or Enter closes the dialog straight away.
    CloseBtn->setFocus();
}

void TipForm::CloseBtnClick()
{
    close();
}

QString TipForm::ProxyHelpHtml()
{
    const QString red = QStringLiteral("color:#c00000;");
    const QString black = QStringLiteral("color:#000000;");
    // Each paragraph has zero margin, so the gaps between paragraphs come only from the empty
    // paragraphs put between them.
    auto para = [](const QString &style, const QString &body) {
        return QStringLiteral("<p style=\"margin:0;%1\">%2</p>").arg(style, body);
    };
    // The non-breaking space keeps the empty paragraph one line high; a paragraph with nothing in
    // it could collapse.
    const QString empty = QStringLiteral("<p style=\"margin:0;\">&nbsp;</p>");
    auto u = [](const char *text) {
        return QStringLiteral("<span style=\"text-decoration:underline;\">%1</span>")
            .arg(QString::fromUtf8(text));
    };
    // The literals hold Turkish letters as UTF-8, so they are converted with fromUtf8 and not as
    // Latin-1.
    auto plain = [](const char *text) { return QString::fromUtf8(text); };

    return QStringLiteral("<html><body>") +
           para(red, plain("Eğer bu bilgisayar yerel ağ üzerinde değilse ve internete doğrudan "
                           "erişiyorsa, proxy kullan seçeneğini işaretlemeyiniz.")) +
           empty +
           para(black, plain("Eğer yerel ağ üzerinden internete bağlanıyorsanız, proxy ayarları "
                             "hakkında yerel ağ yöneticinize danışınız.")) +
           empty +
           para(black, plain("Eğer proxy kullanılıyor fakat kullanıcı adı ve şifre "
                             "gerektirmiyorsa, kullanıcı adı ve şifre kısımlarını boş "
                             "bırakınız.")) +
           empty +
           para(black, plain("Proxy kullanıcı adı ve şifresi ayar dosyasına ") +
                           u("kaydedilmemektedir.") +
                           plain("Bu yüzden program her çalıştırıldığında, ") +
                           u("eğer proxy kullanılıyorsa") +
                           plain(", veri alma işlemlerine başlamadan önce ") +
                           u("proxy kullanıcı adı ve şifre tekrar girilmelidir.")) +
           QStringLiteral("</body></html>");
}
