/*
 * Builds a top-level window for one tender's record: a purple header band with icon, title, shrink
 * toggle and print, printer setup and close buttons, then a band of field values
 * (TenderFieldsBand) and a read-only text view. Fill puts a tender's caption, fields and text into
 * it. The shrink toggle keeps its restore height in the shared DetailWindows object, and every
 * close path reports to DetailWindows through closeEvent before the window deletes itself.
 * PrintDocument prints a clone of the text document page by page on the printer that DetailWindows
 * shares.
 */
#include "EntryDetailForm.h"

#include "Artwork.h"
#include "DetailWindows.h"
#include "ImageList32x32.h"
#include "ProtectedTextView.h"
#include "TenderDetail.h"
#include "TenderFieldsBand.h"
#include "UserMessages.h"

#include <QAbstractTextDocumentLayout>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>
#include <QToolButton>
#include <memory>

namespace {

// The band is fixed at 80 pixels; autoFillBackground is needed for the palette's Window colour to
// be painted at all.
QFrame *MakeHeaderBand(QWidget *parent)
{
    auto *band = new QFrame(parent);
    band->setObjectName(QStringLiteral("PanelTop"));
    band->setFrameShape(QFrame::Box);
    band->setFixedHeight(80);
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, QColor(128, 0, 128));
    band->setPalette(palette);
    return band;
}

// The object name lets the button be found by its control name.
QPushButton *MakeButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumSize(115, 27);
    return button;
}

} // namespace

EntryDetailForm::EntryDetailForm(DetailWindows &windows, const QByteArray &windowKey)
    : QWidget(nullptr), windows(windows), key(windowKey)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Open detail windows must not keep the program running once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto *top = MakeHeaderBand(this);
    EntryImage = new QLabel(top);
    EntryImage->setObjectName(QStringLiteral("EntryImage"));
    EntryImage->setFixedSize(32, 32);
    // Image gives an empty icon when the artwork file is missing, and the label then shows no
    // picture.
    EntryImage->setPixmap(ImageList32x32::Image(ImageList32x32::Tender).pixmap(32, 32));

    Label1 = new QLabel(QStringLiteral("İhale Detayları"), top);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titleFont(QStringLiteral("Arial"));
    // The families are tried in order, so the title keeps a sans-serif face where Arial is not
    // installed.
    titleFont.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                           QStringLiteral("DejaVu Sans")});
    titleFont.setStyleHint(QFont::SansSerif);
    titleFont.setPixelSize(21);
    Label1->setFont(titleFont);
    QPalette titlePalette = Label1->palette();
    titlePalette.setColor(QPalette::WindowText, QColor(218, 218, 255));
    Label1->setPalette(titlePalette);

    ChangeStateBtn = new QToolButton(top);
    ChangeStateBtn->setObjectName(QStringLiteral("ChangeStateBtn"));
    ChangeStateBtn->setAutoRaise(true);
    ChangeStateBtn->setCursor(Qt::PointingHandCursor);
    ChangeStateBtn->setFixedSize(17, 17);
    ChangeStateBtn->setIconSize(QSize(13, 13));

    PrintBtn = MakeButton(top, "PrintBtn", QStringLiteral("İhaleyi &Yazdır"));
    PrinterSetupBtn = MakeButton(top, "PrinterSetupBtn", QStringLiteral("Yazıcı &Ayarları"));
    CloseBtn = MakeButton(top, "CloseBtn", QStringLiteral("Pencereyi &Kapat"));

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(EntryImage, 0, Qt::AlignTop);
    titleRow->addSpacing(4);
    titleRow->addWidget(Label1, 0, Qt::AlignTop);
    titleRow->addStretch();
    titleRow->addWidget(ChangeStateBtn, 0, Qt::AlignTop);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(PrintBtn);
    buttonRow->addWidget(PrinterSetupBtn);
    buttonRow->addStretch();
    buttonRow->addWidget(CloseBtn);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(4, 4, 4, 4);
    topLayout->setSpacing(2);
    topLayout->addLayout(titleRow);
    topLayout->addStretch();
    topLayout->addLayout(buttonRow);

    PanelMiddle = new TenderFieldsBand(this);
    PanelMiddle->setObjectName(QStringLiteral("PanelMiddle"));

    redtEntryDetail = new ProtectedTextView(this);
    redtEntryDetail->setObjectName(QStringLiteral("redtEntryDetail"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(PanelMiddle);
    layout->addWidget(redtEntryDetail, 1);

    connect(PrintBtn, &QPushButton::clicked, this, &EntryDetailForm::PrintBtnClick);
    connect(PrinterSetupBtn, &QPushButton::clicked, this, &EntryDetailForm::PrinterSetupBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &EntryDetailForm::CloseBtnClick);
    connect(ChangeStateBtn, &QToolButton::clicked, this, &EntryDetailForm::ChangeStateBtnClick);
    // CloseBtn is the window's cancel button.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, CloseBtn, &QPushButton::click);

    // FormCreate
    setMinimumSize(MinimumWidth, MinimumHeight);
    resize(DesignWidth, DesignHeight);
    // The restore height is shared by all detail windows, so each new window sets it back to 500
    // even if another shrunk window had stored a different height.
    windows.DetailRestoreHeight = DesignHeight;
    // The window starts unshrunk, so this shows the minimise glyph and its tooltip.
    ShowStateGlyph();
}

EntryDetailForm::~EntryDetailForm() = default;

void EntryDetailForm::Fill(const QString &caption, const TenderDetail &detail)
{
    redtEntryDetail->clear();
    // "[*]" in a title is the toolkit's modified-marker; a tender's own "[*]" must stay visible.
    QString title = caption;
    // For example, "Yol [*] yapımı" becomes "Yol [*][*] yapımı", which the title bar shows as "Yol
    // [*] yapımı".
    setWindowTitle(title.replace(QLatin1String("[*]"), QLatin1String("[*][*]")));
    PanelMiddle->ShowValues(detail);
    redtEntryDetail->setPlainText(detail.Text);
}

void EntryDetailForm::ShowStateGlyph()
{
    ChangeStateBtn->setIcon(
        QIcon(QString::fromLatin1(shrunk ? Artwork::Restore : Artwork::Minimise)));
    ChangeStateBtn->setToolTip(shrunk ? QStringLiteral("Pencereyi büyüt")
                                      : QStringLiteral("Pencereyi küçült"));
}

void EntryDetailForm::ChangeStateBtnClick()
{
    // While the window is minimised, maximised or full screen, nothing is resized and the shrunk
    // flag and glyph stay as they are.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    if (!shrunk) {
        // For example, a window 500 high stores 500 and drops to 187, and a second click restores
        // the stored height.
        windows.DetailRestoreHeight = height();
        resize(width(), MinimumHeight);
    } else {
        resize(width(), windows.DetailRestoreHeight);
    }
    shrunk = !shrunk;
    ShowStateGlyph();
}

void EntryDetailForm::PrintBtnClick()
{
    QPrinter *printer = windows.printer();
    // The title label's text becomes the print job's name.
    printer->setDocName(PanelMiddle->Label_title->text());
    // A cancelled dialog ends here without printing and without a warning.
    if (!windows.PrintDialog(*printer, this))
        return;
    if (!PrintDocument(*redtEntryDetail->document(), *printer))
        UserMessages::Current().Warning(MessageCaptions::Warning,
                                        QStringLiteral("İhale yazdırılamadı."));
}

void EntryDetailForm::PrinterSetupBtnClick()
{
    // Settings chosen here stay on the shared printer and apply to later prints from any detail
    // window.
    windows.PageSetupDialog(*windows.printer(), this);
}

void EntryDetailForm::CloseBtnClick()
{
    close();
}

void EntryDetailForm::closeEvent(QCloseEvent *event)
{
    // DetailWindows is told before the event is accepted; acceptance lets WA_DeleteOnClose delete
    // the window.
    windows.EntryWindowClosed(this);
    event->accept();
}

bool PrintDocument(const QTextDocument &document, QPrinter &printer)
{
    QPainter painter;
    // Fails when no printer can be opened or the output file cannot be written.
    if (!painter.begin(&printer))
        return false;
    // Lay a copy out for the printer's resolution and page, so the window's text is untouched.
    std::unique_ptr<QTextDocument> copy(document.clone());
    // Layout then measures text at the printer's resolution rather than the screen's.
    copy->documentLayout()->setPaintDevice(&printer);
    // The page size is the printable area in printer device pixels.
    const QSizeF page(printer.width(), printer.height());
    copy->setPageSize(page);
    const int pages = copy->pageCount();
    for (int i = 0; i < pages; ++i) {
        // Every page after the first needs a new sheet; if one cannot be started, the job is
        // abandoned.
        if (i > 0 && !printer.newPage())
            return false;
        painter.save();
        // With a page height of 1000, page i = 1 moves the painter up 1000 and draws the content
        // from 1000 to 2000 into the sheet's top 1000 pixels.
        painter.translate(0, -i * page.height());
        copy->drawContents(&painter, QRectF(QPointF(0, i * page.height()), page));
        painter.restore();
    }
    // The result of end tells whether the job was finished.
    return painter.end();
}
