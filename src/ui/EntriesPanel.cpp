/*
 * Builds and drives the tender-browsing panel. It has a control band with date filters and list
 * buttons, a splitter holding the full category list beside the favourites, and below them the
 * active category's title over the tender list. FetchCategories takes the category list from the
 * service or the reply cache, and ListCategories splits it between the two category models using
 * the stored comma-separated favourite identifiers; moving an item between the lists rebuilds that
 * string. Choosing a category stores its identifier and runs FetchEntries, which corrects the date
 * window, fetches the tender list and hands the records to TenderListModel already sorted by the
 * current column. Splitter sizes and view styles are exposed for the settings, and pending values
 * stand in while the splitters are hidden.
 */
#include "EntriesPanel.h"

#include "CategoryListModel.h"
#include "Commands.h"
#include "DetailWindows.h"
#include "ImageList32x32.h"
#include "ProtocolText.h"
#include "ReplyCache.h"
#include "ServiceClient.h"
#include "StyledListView.h"
#include "TenderListModel.h"
#include "UserMessages.h"
#include "WireText.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStringEncoder>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// 31 December of the year five years ahead, at midnight: the end of an open date window.
QDateTime farEndOfWindow(const QDateTime &now)
{
    // Only the year of the given moment is used; any moment in year Y gives 31 December of Y+5 at
    // 00:00.
    return QDateTime(QDate(now.date().year() + 5, 12, 31), QTime(0, 0));
}

// A tender count as the service sends it: an optionally signed decimal whole number.
bool parseCount(const QByteArray &text, qlonglong *value)
{
    // Stays false unless toLongLong succeeds.
    bool ok = false;
    // Surrounding whitespace is allowed; blank text is refused just below.
    const QByteArray trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    // Every character must be a digit, with a sign allowed only in front, so texts such as "12a",
    // "1 2" or "1+" are refused before conversion.
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const char c = trimmed[i];
        if (!(c >= '0' && c <= '9') && !(i == 0 && (c == '-' || c == '+')))
            return false;
    }
    *value = trimmed.toLongLong(&ok, 10);
    // toLongLong reports failure when the number does not fit in a qlonglong, so an overflowing
    // count is treated as malformed too.
    return ok;
}

// The width a report column needs to show its widest expected cell text and its caption whole,
// with the padding the style puts around each, and never less than 100 pixels.
int columnWidthFor(QTreeView *view, const QStringList &cellTexts, const QString &caption)
{
    QStyle *style = view->style();
    // The 100-pixel floor is the starting value, and each measurement can only raise it.
    int width = 100;
    for (const QString &text : cellTexts) {
        // Each text is measured as a view item with eliding off, so the size covers the whole text
        // plus the padding the style adds around an item.
        QStyleOptionViewItem item;
        item.initFrom(view->viewport());
        item.font = view->font();
        item.fontMetrics = view->fontMetrics();
        item.features = QStyleOptionViewItem::HasDisplay;
        item.text = text;
        item.textElideMode = Qt::ElideNone;
        const QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), view);
        width = std::max(width, size.width());
    }
    QHeaderView *header = view->header();
    QStyleOptionHeader section;
    section.initFrom(header);
    section.text = caption;
    // Measured in bold, as the header measures its own sections.
    QFont bold = header->font();
    bold.setBold(true);
    section.fontMetrics = QFontMetrics(bold);
    // The widest of the floor, the cells and the header section wins; cells needing 90 pixels and
    // a caption needing 120 give 120, and both below 100 give 100.
    width = std::max(
        width,
        style->sizeFromContents(QStyle::CT_HeaderSection, &section, QSize(), header).width());
    return width;
}

// The list buttons are flat, with a pointing-hand cursor.
QPushButton *flatButton(const QString &caption, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

EntriesPanel::EntriesPanel(ServiceClient &client, DetailWindows &details, QWidget *parent)
    : QWidget(parent), m_client(client), m_details(details)
{
    buildControls();
    buildContextMenu();
}

EntriesPanel::~EntriesPanel() = default;

void EntriesPanel::buildControls()
{
    // Placed in the header band by the main window.
    m_getCategoriesBtn = new QPushButton(QStringLiteral("Kategori &Listesini Al"), this);
    m_getCategoriesBtn->setObjectName(QStringLiteral("GetCategoriesBtn"));
    connect(m_getCategoriesBtn, &QPushButton::clicked, this, &EntriesPanel::GetCategoriesBtnClick);
    // Hidden until the main window shows it in its header band.
    m_getCategoriesBtn->hide();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Control band: date filters and the close-all button above, the list buttons below.
    auto *controlBand = new QWidget(this);
    controlBand->setObjectName(QStringLiteral("PanelEntriesControls"));
    // A fixed height keeps the two rows of the band from growing when the window gets taller.
    controlBand->setFixedHeight(80);
    auto *bandLayout = new QVBoxLayout(controlBand);
    bandLayout->setContentsMargins(8, 6, 8, 4);
    auto *upperRow = new QHBoxLayout;
    auto *lowerRow = new QHBoxLayout;
    bandLayout->addLayout(upperRow);
    bandLayout->addLayout(lowerRow);

    // Both pickers start from the same reading of the clock, so the end date is worked out from
    // the same moment as the start date.
    const QDateTime present = now();
    auto makePicker = [this, controlBand](const char *name, const QDateTime &value) {
        auto *picker = new QDateTimeEdit(controlBand);
        picker->setObjectName(QLatin1String(name));
        picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        picker->setCalendarPopup(true);
        picker->setDateTime(value);
        return picker;
    };
    m_dateStart = makePicker("DateTimePicker_datestart", present);
    m_dateEnd = makePicker("DateTimePicker_dateend", farEndOfWindow(present));
    m_dayLast = new QComboBox(controlBand);
    m_dayLast->setObjectName(QStringLiteral("ComboBox_daylast"));
    // The blank first choice (index 0) means no filter. Index 1 means today, and indexes 2 to 7
    // carry that many days, so FetchEntries can send the index itself as the day count.
    m_dayLast->addItem(QString());
    m_dayLast->addItem(QStringLiteral("Bugün eklenenler"));
    for (int days = 2; days <= 7; ++days)
        m_dayLast->addItem(QStringLiteral("Son %1 gün eklenenler").arg(days));
    m_dayLast->setCurrentIndex(0);
    // Wide enough for the longest choice where there is room; in a narrow window the combo gives
    // way (its list still shows the texts whole) so that the close button keeps its caption.
    m_dayLast->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_dayLast->setMinimumContentsLength(20);
    m_dayLast->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The minimum holds the short text "Son 7 gün", plus the scroll bar extent for the drop arrow
    // and 16 pixels of margin.
    m_dayLast->setMinimumWidth(
        m_dayLast->fontMetrics().horizontalAdvance(QStringLiteral("Son 7 gün")) +
        m_dayLast->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);

    // Tight spacing: at the narrowest window width the row has hardly a pixel to spare.
    upperRow->setSpacing(4);
    auto addLabelled = [&](const QString &caption, QWidget *control, int spacingAfter) {
        auto *label = new QLabel(caption, controlBand);
        label->setBuddy(control);
        upperRow->addWidget(label);
        upperRow->addWidget(control);
        upperRow->addSpacing(spacingAfter);
    };
    addLabelled(QStringLiteral("İlk Tarih"), m_dateStart, 8);
    addLabelled(QStringLiteral("Son Tarih"), m_dateEnd, 8);
    addLabelled(QStringLiteral("Son Eklenenler"), m_dayLast, 0);
    upperRow->addStretch(1);
    m_closeAllEntryWinsBtn = new QPushButton(QStringLiteral("Açık Pencereleri Kapat"), controlBand);
    m_closeAllEntryWinsBtn->setObjectName(QStringLiteral("CloseAllEntryWinsBtn"));
    // Its caption is never cut: the other controls of the row give way first.
    m_closeAllEntryWinsBtn->setMinimumWidth(m_closeAllEntryWinsBtn->sizeHint().width());
    m_closeAllEntryWinsBtn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    upperRow->addWidget(m_closeAllEntryWinsBtn);
    connect(m_closeAllEntryWinsBtn, &QPushButton::clicked, &m_details,
            &DetailWindows::CloseAllEntryWinsBtnClick);

    m_catListEntriesBtn =
        flatButton(QStringLiteral("İhaleleri Listele"), "CatListEntriesBtn", controlBand);
    m_addCatFavsBtn =
        flatButton(QStringLiteral("Sık Kullanılanlara Ekle"), "AddCatFavsBtn", controlBand);
    m_rmvCatFavsBtn =
        flatButton(QStringLiteral("Sık Kullanılanlardan Çıkar"), "RmvCatFavsBtn", controlBand);
    m_catFavListEntriesBtn =
        flatButton(QStringLiteral("İhaleleri Listele"), "CatFavListEntriesBtn", controlBand);
    lowerRow->addWidget(m_catListEntriesBtn);
    lowerRow->addWidget(m_addCatFavsBtn);
    lowerRow->addStretch(1);
    lowerRow->addWidget(m_rmvCatFavsBtn);
    lowerRow->addWidget(m_catFavListEntriesBtn);
    outer->addWidget(controlBand);

    // The three lists.
    m_categories = new CategoryListModel(this);
    m_favourites = new CategoryListModel(this);
    m_entries = new TenderListModel(this);

    // Both category lists share this setup. Each handler captures its own list, so the shared
    // slots know which list the event came from.
    auto makeCategoryList = [this](const char *name, CategoryListModel *model) {
        auto *list = new StyledListView;
        list->setObjectName(QLatin1String(name));
        list->setModel(model);
        QHeaderView *header = list->reportView()->header();
        header->setStretchLastSection(true);
        // The caption gets 320 pixels and the count 65; the description takes the rest because the
        // last section stretches.
        header->resizeSection(CategoryListModel::ColCaption, 320);
        header->resizeSection(CategoryListModel::ColCount, 65);
        // The tip text depends on the list and the row; lwCategoriesInfoTip gives text only
        // outside report view.
        list->setTipProvider([this, list](int row) { return lwCategoriesInfoTip(list, row); });
        list->setViewStyle(ViewStyle::LargeIcons);
        connect(list, &StyledListView::rowDoubleClicked, this,
                [this, list] { ActionEntriesListExecute(list); });
        connect(list, &StyledListView::returnPressed, this,
                [this, list] { ActionEntriesListExecute(list); });
        connect(list, &StyledListView::contextMenuRequested, this,
                [this, list](const QPoint &pos) { ListViewContextPopup(list, pos); });
        return list;
    };
    m_lwCategories = makeCategoryList("lwCategories", m_categories);
    m_lwCategories->setMinimumWidth(250);
    m_lwCatFavorites = makeCategoryList("lwCatFavorites", m_favourites);
    m_lwCatFavorites->setMinimumWidth(180);

    // The splitter has no parent yet; it gains one when m_categoryRow takes it into its layout.
    m_splitter1 = new QSplitter(Qt::Horizontal);
    m_splitter1->setObjectName(QStringLiteral("Splitter1"));
    m_splitter1->setChildrenCollapsible(false);
    m_splitter1->addWidget(m_lwCategories);
    m_splitter1->addWidget(m_lwCatFavorites);
    // Extra width goes to the favourites list, while the categories list keeps the width set by
    // setCategoryListWidth.
    m_splitter1->setStretchFactor(0, 0);
    m_splitter1->setStretchFactor(1, 1);

    m_categoryRow = new QWidget;
    m_categoryRow->setObjectName(QStringLiteral("PanelEntriesBottomTop"));
    m_categoryRow->setMinimumHeight(50);
    auto *rowLayout = new QVBoxLayout(m_categoryRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(m_splitter1);

    // Title of the active category: a blue caption over a grey one, one pixel right and down.
    auto *titleRow = new QWidget;
    titleRow->setObjectName(QStringLiteral("PanelCategoryTitle"));
    // The style hint lets another sans-serif font be used if this family is missing.
    QFont titleFont(QStringLiteral("DejaVu Sans"));
    titleFont.setStyleHint(QFont::SansSerif);
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    // One line of the title font plus the 4-pixel top and bottom margins of the grid.
    titleRow->setFixedHeight(QFontMetrics(titleFont).height() + 8);
    m_labelCategoryBg = new QLabel(titleRow);
    m_labelCategoryBg->setObjectName(QStringLiteral("Label_categorybg"));
    m_labelCategory = new QLabel(titleRow);
    m_labelCategory->setObjectName(QStringLiteral("Label_category"));
    for (QLabel *label : {m_labelCategoryBg, m_labelCategory}) {
        label->setFont(titleFont);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setTextFormat(Qt::PlainText);
    }
    m_labelCategoryBg->setStyleSheet(QStringLiteral("color: rgb(128, 128, 128);"));
    m_labelCategory->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    auto *titleLayout = new QGridLayout(titleRow);
    titleLayout->setContentsMargins(8, 4, 8, 4);
    titleLayout->addWidget(m_labelCategoryBg, 0, 0);
    // Both labels sit in the same grid cell. Their one-pixel margins shift the grey copy right and
    // down against the blue one, and raising the blue one keeps it on top.
    titleLayout->addWidget(m_labelCategory, 0, 0);
    m_labelCategoryBg->setContentsMargins(1, 1, 0, 0);
    m_labelCategory->setContentsMargins(0, 0, 1, 1);
    m_labelCategory->raise();

    m_lwEntries = new StyledListView;
    m_lwEntries->setObjectName(QStringLiteral("lwEntries"));
    m_lwEntries->setModel(m_entries);
    // Header clicks reach lwEntriesColumnClick, which sorts the tender list.
    m_lwEntries->setHeaderClickable(true);
    {
        QHeaderView *header = m_lwEntries->reportView()->header();
        header->setStretchLastSection(false);
        // Title and institution share the spare width, while date and price keep the widths set
        // below and can still be dragged.
        header->setSectionResizeMode(TenderListModel::ColTitle, QHeaderView::Stretch);
        header->setSectionResizeMode(TenderListModel::ColInstitution, QHeaderView::Stretch);
        header->setSectionResizeMode(TenderListModel::ColDate, QHeaderView::Interactive);
        header->setSectionResizeMode(TenderListModel::ColPrice, QHeaderView::Interactive);
        // 100 pixels at the least, wider where the view's font needs it for a whole date
        // (with the sort marker in the caption) or a tender document fee.
        QTreeView *view = m_lwEntries->reportView();
        // The "»» " prefix is the sort marker that showSortMarker puts before the sorted caption,
        // so the date caption fits even while it is marked.
        header->resizeSection(
            TenderListModel::ColDate,
            columnWidthFor(view, {QStringLiteral("88.88.8888 88:88")},
                           QStringLiteral("»» ") +
                               TenderListModel::PlainCaption(TenderListModel::ColDate)));
        // Both a formatted fee and the word shown when there is no fee are measured, and the wider
        // one counts.
        header->resizeSection(
            TenderListModel::ColPrice,
            columnWidthFor(view, {QStringLiteral("88.888,88 TL"), QStringLiteral("Bedelsiz")},
                           TenderListModel::PlainCaption(TenderListModel::ColPrice)));
    }
    m_lwEntries->setTipProvider([this](int row) { return lwEntriesInfoTip(row); });
    // Double-click and Return both open the selected tender.
    connect(m_lwEntries, &StyledListView::rowDoubleClicked, this, &EntriesPanel::lwEntriesDblClick);
    connect(m_lwEntries, &StyledListView::returnPressed, this, &EntriesPanel::lwEntriesDblClick);
    connect(m_lwEntries, &StyledListView::headerClicked, this, &EntriesPanel::lwEntriesColumnClick);
    connect(m_lwEntries, &StyledListView::contextMenuRequested, this,
            [this](const QPoint &pos) { ListViewContextPopup(m_lwEntries, pos); });

    auto *entriesPart = new QWidget;
    auto *entriesLayout = new QVBoxLayout(entriesPart);
    entriesLayout->setContentsMargins(0, 0, 0, 0);
    entriesLayout->setSpacing(0);
    entriesLayout->addWidget(titleRow);
    entriesLayout->addWidget(m_lwEntries, 1);

    m_splitter2 = new QSplitter(Qt::Vertical, this);
    m_splitter2->setObjectName(QStringLiteral("Splitter2"));
    m_splitter2->setChildrenCollapsible(false);
    m_splitter2->addWidget(m_categoryRow);
    m_splitter2->addWidget(entriesPart);
    m_splitter2->setStretchFactor(0, 0);
    m_splitter2->setStretchFactor(1, 1);
    outer->addWidget(m_splitter2, 1);

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    // A 0 to 100 range stands until setProgressMaximum sets the record count of a listing.
    m_progressBar->setMinimum(0);
    m_progressBar->setMaximum(100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedHeight(16);
    outer->addWidget(m_progressBar);

    connect(m_catListEntriesBtn, &QPushButton::clicked, this,
            [this] { ActionEntriesListExecute(m_lwCategories); });
    connect(m_catFavListEntriesBtn, &QPushButton::clicked, this,
            [this] { ActionEntriesListExecute(m_lwCatFavorites); });
    connect(m_addCatFavsBtn, &QPushButton::clicked, this, &EntriesPanel::ActionAddCatFavsExecute);
    connect(m_rmvCatFavsBtn, &QPushButton::clicked, this, &EntriesPanel::ActionRmvCatFavsExecute);

    // Sizes the user drags survive while the panel is hidden, when the settings are written.
    connect(m_splitter1, &QSplitter::splitterMoved, this,
            [this] { m_pendingCategoryWidth = m_splitter1->sizes().value(0); });
    connect(m_splitter2, &QSplitter::splitterMoved, this,
            [this] { m_pendingRowHeight = m_splitter2->sizes().value(0); });

    // The starting sizes go through the setters, so the same limits apply as to sizes read from
    // the settings.
    setCategoryListWidth(480);
    setCategoryRowHeight(150);
}

void EntriesPanel::buildContextMenu()
{
    m_listViewsPopup = new QMenu(this);
    m_listViewsPopup->setObjectName(QStringLiteral("ListViewsPopup"));
    auto addItem = [this](const QString &caption, const char *name) {
        QAction *action = m_listViewsPopup->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    m_popAddCatFavs = addItem(QStringLiteral("Sık Kullanılanlara &Ekle"), "PopAddCatFavs");
    connect(m_popAddCatFavs, &QAction::triggered, this, &EntriesPanel::ActionAddCatFavsExecute);
    m_popRmvCatFavs = addItem(QStringLiteral("Sık Kullanılanlardan Çı&kar"), "PopRmvCatFavs");
    connect(m_popRmvCatFavs, &QAction::triggered, this, &EntriesPanel::ActionRmvCatFavsExecute);
    m_listViewsPopup->addSeparator()->setObjectName(QStringLiteral("N1"));

    // Grouping the style actions makes them exclusive: checking one unchecks the others.
    auto *styles = new QActionGroup(this);
    auto addStyle = [&](const QString &caption, const char *name, ViewStyle style) {
        QAction *action = addItem(caption, name);
        action->setCheckable(true);
        styles->addAction(action);
        // The style is captured by value, so each action keeps its own style after this function
        // returns.
        connect(action, &QAction::triggered, this, [this, style] { SetPopupViewStyle(style); });
        return action;
    };
    m_popDetails = addStyle(QStringLiteral("Det&aylar"), "PopDetails", ViewStyle::Report);
    m_popIcons = addStyle(QStringLiteral("&Simgeler"), "PopIcons", ViewStyle::LargeIcons);
    m_popHorzList = addStyle(QStringLiteral("&Yatay Liste"), "PopHorzList", ViewStyle::List);
    m_popVertList = addStyle(QStringLiteral("&Dikey Liste"), "PopVertList", ViewStyle::SmallIcons);
    m_listViewsPopup->addSeparator()->setObjectName(QStringLiteral("N2"));
    // Closes the menu and does nothing else.
    addItem(QStringLiteral("&Vazgeç"), "PopCancel");
}

QAbstractButton *EntriesPanel::GetCategoriesBtn() const
{
    return m_getCategoriesBtn;
}

QAbstractButton *EntriesPanel::CloseAllEntryWinsBtn() const
{
    return m_closeAllEntryWinsBtn;
}

QDateTime EntriesPanel::now() const
{
    // A clock set in m_clock replaces the system time everywhere the panel reads "now", in the
    // pickers and in the cache keys alike.
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

void EntriesPanel::setStatus(const QString &text)
{
    emit statusTextChanged(text);
}

void EntriesPanel::setCategoryTitle(const QString &caption)
{
    // The shadow label always gets the same text, so it stays under the blue caption.
    m_labelCategory->setText(caption);
    m_labelCategoryBg->setText(caption);
}

void EntriesPanel::setProgressMaximum(int maximum)
{
    // A negative maximum is lifted to 0. With an empty list, minimum and maximum are then both 0,
    // which QProgressBar shows as a busy indicator.
    m_progressBar->setMaximum(std::max(maximum, 0));
    m_progressBar->setValue(0);
    // Restarting the clock makes the first move wait 40 ms.
    m_progressClock.start();
}

void EntriesPanel::setProgress(int position)
{
    // The bar repaints at once on every change; for each record of a long list that would cost
    // more than the listing itself, so it moves a few times per second.
    if ((position & 255) == 0 && m_progressClock.elapsed() >= 40) {
        m_progressBar->setValue(position);
        m_progressClock.restart();
    }
}

// ---- Settings ------------------------------------------------------------------------------

QString EntriesPanel::FavouriteCategoryIds() const
{
    return FromWire(m_favouriteCategoryIds);
}

void EntriesPanel::setFavouriteCategoryIds(const QString &ids)
{
    // Text that converts fully is stored as its code-page bytes.
    if (std::optional<QByteArray> bytes = ToWire(ids)) {
        m_favouriteCategoryIds = *bytes;
    } else {
        // A character without a place in the code page can match no identifier of the service.
        QStringEncoder encoder("windows-1254");
        m_favouriteCategoryIds = encoder.encode(ids);
    }
}

void EntriesPanel::CollectFavouriteIds()
{
    // Without any fetched category the stored favourites stay as they were.
    if (m_categories->rowCount() == 0 && m_favourites->rowCount() == 0)
        return;
    // Only the favourites list counts; the full category list takes no part in the stored string.
    QByteArray ids;
    for (const CategoryItem &item : m_favourites->items()) {
        ids += item.Id;
        ids += ',';
    }
    // Removes the trailing comma: identifiers 3 and 17 give "3,17,", which becomes "3,17". With no
    // favourites the string stays empty, because chop does nothing to an empty array.
    ids.chop(1);
    m_favouriteCategoryIds = ids;
}

int EntriesPanel::categoryListWidth() const
{
    // While the splitter is shown its live size counts; value(0, pending) falls back on the
    // pending width if there are no sizes.
    if (m_splitter1->isVisible())
        return m_splitter1->sizes().value(0, m_pendingCategoryWidth);
    return m_pendingCategoryWidth;
}

void EntriesPanel::setCategoryListWidth(int width)
{
    // Clamped between the category list's minimum width (250) and 480; a stored 600 becomes 480,
    // and 100 becomes 250.
    m_pendingCategoryWidth = std::clamp(width, m_lwCategories->minimumWidth(), 480);
    // Before the splitter is laid out its width may be small, so the total is at least the
    // requested width plus 200. A request of 300 on an unlaid splitter gives sizes 300 and 200.
    const int total = std::max(m_splitter1->width(), m_pendingCategoryWidth + 200);
    m_splitter1->setSizes({m_pendingCategoryWidth, total - m_pendingCategoryWidth});
}

int EntriesPanel::categoryRowHeight() const
{
    if (m_splitter2->isVisible())
        return m_splitter2->sizes().value(0, m_pendingRowHeight);
    return m_pendingRowHeight;
}

void EntriesPanel::setCategoryRowHeight(int height)
{
    // The same scheme for the height, between the row's minimum of 50 and 250; a stored 400
    // becomes 250.
    m_pendingRowHeight = std::clamp(height, m_categoryRow->minimumHeight(), 250);
    const int total = std::max(m_splitter2->height(), m_pendingRowHeight + 200);
    m_splitter2->setSizes({m_pendingRowHeight, total - m_pendingRowHeight});
}

ViewStyle EntriesPanel::categoriesStyle() const
{
    return m_lwCategories->viewStyle();
}

ViewStyle EntriesPanel::favouritesStyle() const
{
    return m_lwCatFavorites->viewStyle();
}

ViewStyle EntriesPanel::entriesStyle() const
{
    return m_lwEntries->viewStyle();
}

void EntriesPanel::setViewStyles(ViewStyle categories, ViewStyle favourites, ViewStyle entries)
{
    m_lwCategories->setViewStyle(categories);
    m_lwCatFavorites->setViewStyle(favourites);
    m_lwEntries->setViewStyle(entries);
}

// ---- Categories ----------------------------------------------------------------------------

void EntriesPanel::GetCategoriesBtnClick()
{
    // Both lists go back to their start before refilling, so a new list is not shown scrolled.
    m_lwCategories->scrollToTopLeft();
    m_lwCatFavorites->scrollToTopLeft();
    FetchCategories();
}

void EntriesPanel::FetchCategories()
{
    // When the client is not ready nothing is cleared, so the lists on screen stay as they are.
    if (!m_client.ReadyToSend(false))
        return;

    // The active category, its title and every list go first, so no tender list outlives the
    // category list it came from.
    m_activeCategoryId.clear();
    setCategoryTitle(QString());
    m_categories->clear();
    m_favourites->clear();
    m_entries->clear();

    setStatus(QStringLiteral("Kategori listesi alınıyor..."));
    QCoreApplication::processEvents();

    int listed = 0;
    // The cache key is worked out from the current time, so a stored category list is reused only
    // while that key stays the same.
    const ReplyOutcome outcome =
        m_client.FetchCached(ReplyCache::CategoryKey(now()),
                             Commands::Catlist(m_client.ProgramVersion), nullptr, ReplyShape::List);
    if (outcome == ReplyOutcome::Success)
        listed = ListCategories(m_client.ReplyBody);
    else
        m_client.ReportOutcome(outcome);

    // The bar returns to empty whether or not the listing succeeded.
    m_progressBar->setValue(0);
    setStatus(QStringLiteral("%1 kategori listelendi").arg(listed));
    // Also sent after a failed fetch, with the lists left empty.
    emit layoutRefreshRequested();
    QCoreApplication::processEvents();
}

int EntriesPanel::ListCategories(const QByteArray &body)
{
    // The lines are views into `text`, which therefore has to stay alive while they are read.
    const QByteArray text = body;
    const QList<QByteArrayView> lines = CutLines(text);
    const int recordCount = std::max(0, int(lines.size()) - 1);
    setProgressMaximum(recordCount);
    setStatus(QStringLiteral("Kategoriler listeleniyor..."));
    QCoreApplication::processEvents();

    // Surrounding commas make the test match whole identifiers only (1 does not match in 12).
    const QByteArray favourites = ',' + m_favouriteCategoryIds + ',';
    QList<CategoryItem> categories;
    QList<CategoryItem> favouriteItems;
    QList<QByteArray> fields;
    int malformed = 0;
    for (int i = 1; i <= recordCount; ++i) {
        setProgress(i);
        fields = SplitFields(lines.at(i));
        qlonglong count = 0;
        // A record needs at least four fields and a whole-number count in the third; any field
        // after the fourth is ignored.
        if (fields.size() < 4 || !parseCount(fields.at(2), &count)) {
            // Listed are the sound records only; one message after the listing names the rest.
            ++malformed;
            continue;
        }
        // The first field is the identifier; the comma-wrapped search ensures the identifier 1
        // does not match the favourite 12.
        const bool isFavourite = favourites.contains(',' + fields.at(0) + ',');
        CategoryItem item;
        item.Caption = fields.at(1);
        item.Count = fields.at(2);
        item.Description = fields.at(3);
        item.Id = fields.at(0);
        // A count below 1 gives the empty folder in either list; otherwise the list the item goes
        // to picks the favourite or the plain folder.
        item.ImageIndex = count < 1 ? ImageList32x32::CategoryEmpty
                                    : (isFavourite ? ImageList32x32::CategoryFavourite
                                                   : ImageList32x32::Category);
        (isFavourite ? favouriteItems : categories).append(std::move(item));
    }
    // ReplyFields receives the fields of the last line read, whether or not that record was
    // listed.
    if (recordCount > 0)
        m_client.ReplyFields = fields;
    // Both lists are built locally and handed over whole, so each view resets once.
    m_categories->setItems(std::move(categories));
    m_favourites->setItems(std::move(favouriteItems));
    if (malformed > 0) {
        UserMessages::Current().Warning(
            MessageCaptions::Warning,
            QStringLiteral("Kategori listesinde %1 satır hatalı olduğu için listelenmedi "
                           "(dört alan ve tam sayı olarak ihale sayısı beklenir).")
                .arg(malformed));
    }
    // Counts every line read as a record, malformed ones included; FetchCategories reports this
    // number.
    return recordCount;
}

void EntriesPanel::ActionAddCatFavsExecute()
{
    MoveCategory(m_lwCategories, m_categories, m_lwCatFavorites, m_favourites, true);
}

void EntriesPanel::ActionRmvCatFavsExecute()
{
    MoveCategory(m_lwCatFavorites, m_favourites, m_lwCategories, m_categories, false);
}

void EntriesPanel::MoveCategory(StyledListView *source, CategoryListModel *sourceModel,
                                StyledListView *target, CategoryListModel *targetModel,
                                bool toFavourites)
{
    // Acts only when the list has items and its selected row is also the focused one.
    if (!source->hasItems() || !source->selectedIsFocused())
        return;
    const int sourceRow = source->selectedRow();
    CategoryItem item = sourceModel->item(sourceRow);
    // A caption already present in the target, compared without regard to letter case, stops the
    // move, so no category appears twice across the two lists.
    if (targetModel->rowCount() > 0 && targetModel->findCaption(item.Caption) >= 0)
        return;

    // The picture follows the list: a plain folder becomes a favourite one and back, while the
    // empty folder stays the empty folder in both directions.
    if (toFavourites)
        item.ImageIndex = item.ImageIndex == ImageList32x32::Category
                              ? ImageList32x32::CategoryFavourite
                              : ImageList32x32::CategoryEmpty;
    else
        item.ImageIndex = item.ImageIndex == ImageList32x32::CategoryFavourite
                              ? ImageList32x32::Category
                              : ImageList32x32::CategoryEmpty;
    // The new item is appended before the source row goes; the two rows belong to different
    // models, so sourceRow remains valid.
    const int newRow = targetModel->append(item);
    // Selected, but the focus mark stays where it was.
    target->selectRow(newRow);
    if (QWidget *mainWindow = window(); mainWindow && !mainWindow->isActiveWindow())
        mainWindow->activateWindow();
    target->scrollToRow(newRow);

    // The row is taken from the source model, so the category leaves the list it was selected in.
    sourceModel->remove(sourceRow);
    // The favourite identifiers are rebuilt after every move, so the stored string follows the
    // favourites list.
    CollectFavouriteIds();
}

// ---- Context menu and tips -----------------------------------------------------------------

void EntriesPanel::ListViewContextPopup(StyledListView *list, const QPoint &globalPos)
{
    // The list is remembered so that the menu's state and a later style choice apply to the list
    // that was clicked.
    m_popupListView = list;
    ListViewsPopupPopup();
    m_listViewsPopup->popup(globalPos);
}

void EntriesPanel::ListViewsPopupPopup()
{
    StyledListView *list = m_popupListView;
    // The add and remove items appear only for their own list and only with a focused selection;
    // the tender list gets the style choices alone.
    m_popAddCatFavs->setVisible(list == m_lwCategories && list->selectedIsFocused());
    m_popRmvCatFavs->setVisible(list == m_lwCatFavorites && list->selectedIsFocused());
    // With no remembered list, the check marks show report view.
    const ViewStyle style = list ? list->viewStyle() : ViewStyle::Report;
    m_popDetails->setChecked(style == ViewStyle::Report);
    m_popIcons->setChecked(style == ViewStyle::LargeIcons);
    m_popHorzList->setChecked(style == ViewStyle::List);
    m_popVertList->setChecked(style == ViewStyle::SmallIcons);
}

void EntriesPanel::SetPopupViewStyle(ViewStyle style)
{
    if (m_popupListView)
        m_popupListView->setViewStyle(style);
}

QString EntriesPanel::lwCategoriesInfoTip(const StyledListView *list, int row) const
{
    const auto *model = qobject_cast<const CategoryListModel *>(list->model());
    // Tips appear only outside report view, where the count column is not on screen.
    if (list->viewStyle() == ViewStyle::Report || !model || row < 0 || row >= model->rowCount())
        return {};
    return QStringLiteral("İhale Sayısı : ") + FromWire(model->item(row).Count);
}

QString EntriesPanel::lwEntriesInfoTip(int row) const
{
    if (m_lwEntries->viewStyle() == ViewStyle::Report || row < 0 || row >= m_entries->rowCount())
        return {};
    auto text = [](QByteArrayView bytes) { return FromWire(bytes.toByteArray()); };
    // Four labelled lines joined with CR LF; the blanks in the labels line up the colons.
    return QStringLiteral("Kurum Adı           : ") +
           text(m_entries->SubItem(row, TenderListModel::SubInstitution)) +
           QStringLiteral("\r\nİş Tanımı             : ") + text(m_entries->Caption(row)) +
           QStringLiteral("\r\nİhale Tarihi          : ") +
           text(m_entries->SubItem(row, TenderListModel::SubDate)) +
           QStringLiteral("\r\nŞartname Bedeli : ") +
           text(m_entries->SubItem(row, TenderListModel::SubPrice));
}

// ---- Tenders -------------------------------------------------------------------------------

void EntriesPanel::ActionEntriesListExecute(QObject *sender)
{
    // The list is remembered before the checks, so a later style choice from the menu applies to
    // it even when nothing is listed.
    auto *list = qobject_cast<StyledListView *>(sender);
    m_popupListView = list;
    if (!list || (list != m_lwCategories && list != m_lwCatFavorites))
        return;
    if (!list->hasItems() || !list->selectedIsFocused())
        return;
    const int row = list->selectedRow();
    list->scrollToRow(row);
    // The cast holds because only the two category lists pass the check above, and both carry a
    // CategoryListModel.
    const CategoryItem &item = static_cast<CategoryListModel *>(list->model())->item(row);
    m_activeCategoryId = item.Id;
    setCategoryTitle(FromWire(item.Caption));
    m_entries->clear();
    // Lets the new title and the emptied tender list paint before the fetch blocks.
    QCoreApplication::processEvents();
    FetchEntries();
}

void EntriesPanel::CorrectDateWindow()
{
    const QDateTime present = now();
    const bool noSession = m_client.SessionId.isEmpty();
    // Without a session both dates are reset. Otherwise a start date already in the past moves up
    // to now.
    if (noSession || present > m_dateStart->dateTime())
        m_dateStart->setDateTime(present);
    // An end date before the start date, or any end date without a session, becomes 31 December
    // five years ahead.
    if (noSession || m_dateEnd->dateTime() < m_dateStart->dateTime())
        m_dateEnd->setDateTime(farEndOfWindow(present));
}

void EntriesPanel::FetchEntries()
{
    if (!m_client.ReadyToSend(false))
        return;

    int listed = 0;
    // A new clock hour first brings a new category list, which forgets the active category.
    if (!QFile::exists(ReplyCache::CacheFileName(ReplyCache::CategoryKey(now()))))
        FetchCategories();

    // A category refetch above clears the active identifier, so in that case no tenders are
    // requested and the count reported is 0.
    if (!m_activeCategoryId.isEmpty()) {
        CorrectDateWindow();
        setStatus(QStringLiteral("İhale listesi alınıyor..."));
        QCoreApplication::processEvents();

        const QDate start = m_dateStart->date();
        const QDate end = m_dateEnd->date();
        // currentIndex is -1 when nothing is chosen; that is lifted to 0, the no-filter choice.
        const int dayLast = std::max(0, m_dayLast->currentIndex());
        bool fromCache = false;
        // The key covers the session, the category, both dates, the current time and the day
        // filter, so a change in any of them leads to a new cache entry.
        const ReplyOutcome outcome =
            m_client.FetchCached(ReplyCache::EntryListKey(m_client.SessionId, m_activeCategoryId,
                                                          start, end, now(), dayLast),
                                 Commands::Entrylist(m_client.ProgramVersion, m_client.SessionId,
                                                     m_activeCategoryId, start, end, dayLast),
                                 &fromCache, ReplyShape::List);
        if (outcome == ReplyOutcome::Success)
            listed = ListEntries(m_client.ReplyBody, fromCache);
        else
            m_client.ReportOutcome(outcome);
    }

    m_progressBar->setValue(0);
    setStatus(QStringLiteral("%1 ihale listelendi").arg(listed));
    QCoreApplication::processEvents();
}

int EntriesPanel::ListEntries(const QByteArray &body, bool fromCache)
{
    // The lines are views into this copy, and both go to setRecords together, so the model
    // receives the very bytes its line views point into.
    const QByteArray text = body;
    const QList<QByteArrayView> lines = CutLines(text);
    const int recordCount = std::max(0, int(lines.size()) - 1);
    setProgressMaximum(recordCount);
    setStatus(QStringLiteral("İhaleler listeleniyor..."));
    QCoreApplication::processEvents();

    // A fresh listing from the service is ordered by date; one from the cache keeps the order
    // the user chose last. The records arrive sorted, so the views lay out the list once.
    if (!fromCache)
        m_entrySortColumn = TenderListModel::ColDate;
    // After a fresh fetch the date column is marked; after a cache hit the marker stays on the
    // column sorted last.
    showSortMarker(m_entrySortColumn);
    // The model receives the sort column along with the records, so the rows arrive already in
    // order and the views reset only once.
    m_entries->setRecords(
        text, lines, [this](int line) { setProgress(line); }, m_entrySortColumn);
    if (recordCount > 0)
        m_client.ReplyFields = SplitFields(lines.last());
    return recordCount;
}

void EntriesPanel::lwEntriesColumnClick(int column)
{
    // The price is display text and is not sorted by.
    if (column < 0 || column > TenderListModel::ColDate)
        return;
    // Only columns up to the date can be sorted by; any other click was turned away above.
    m_entrySortColumn = column;
    showSortMarker(column);
    m_entries->sortByColumn(column);
    const int row = m_lwEntries->selectedRow();
    if (row >= 0)
        m_lwEntries->scrollToRow(row);
}

void EntriesPanel::showSortMarker(int column)
{
    // Every sortable caption is rewritten, so the marker leaves the old column as it reaches the
    // new one.
    for (int c = 0; c <= TenderListModel::ColDate; ++c) {
        const QString plain = TenderListModel::PlainCaption(c);
        m_entries->setHeaderCaption(c, c == column ? QStringLiteral("»» ") + plain : plain);
    }
}

void EntriesPanel::lwEntriesDblClick()
{
    // Readiness is checked before anything else, so a refused send leaves the selection and
    // scrolling untouched.
    if (!m_client.ReadyToSend(true))
        return;
    if (!m_lwEntries->hasItems() || !m_lwEntries->selectedIsFocused())
        return;
    const int row = m_lwEntries->selectedRow();
    const QByteArray id = m_entries->SubItem(row, TenderListModel::SubId).toByteArray();
    // A row without an identifier opens no window.
    if (id.isEmpty())
        return;
    m_lwEntries->scrollToRow(row);
    m_details.OpenTender(id);
}
