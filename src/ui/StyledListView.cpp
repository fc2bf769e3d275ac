/*
 * Builds one list widget that can show four view styles, using a QStackedWidget with a tree view
 * for the report style and a single list view that is reconfigured for the other three. One
 * delegate, parented to this widget and set on both views, removes item pictures unless the
 * large-icon style is chosen. setModel gives both views the model and makes them share the tree
 * view's selection model, and every row query in the widget goes through that one selection model.
 * Both views and their viewports report to one event filter: it turns Enter or Return into
 * returnPressed, serves row tips from the tip provider, and shows a hand pointer over items.
 */
#include "StyledListView.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QListView>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>

// The lists carry only large pictures: they show in the large-icon style and nowhere else.
class IconVisibilityDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Read at paint time, so a change shows only after the viewports repaint; setViewStyle forces
    // that repaint.
    bool ShowIcons = false;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The model still supplies a picture for the title column, so clearing the flag, the icon
        // and the size together makes the style lay out the text with no room kept for a picture.
        if (!ShowIcons) {
            option->features &= ~QStyleOptionViewItem::HasDecoration;
            option->icon = QIcon();
            option->decorationSize = QSize();
        }
    }
};

namespace {

// Settings common to both views. CustomContextMenu sends right clicks out as a signal instead of a
// built-in menu. Mouse tracking and hover let MouseMove reach the event filter with no button
// held, which the hand pointer needs.
void setUpView(QAbstractItemView *view)
{
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->setMouseTracking(true);
    view->viewport()->setAttribute(Qt::WA_Hover);
    view->setFrameShape(QFrame::StyledPanel);
}

} // namespace

// The two views are created without a parent and become children of the stack when added to it.
// The delegate is parented to this widget rather than to either view, because both views use it.
StyledListView::StyledListView(QWidget *parent)
    : QWidget(parent), m_stack(new QStackedWidget(this)), m_report(new QTreeView),
      m_icons(new QListView), m_iconDelegate(new IconVisibilityDelegate(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    setUpView(m_report);
    m_report->setRootIsDecorated(false);
    m_report->setItemsExpandable(false);
    // Every row is one text line high; the view then never measures rows it does not paint.
    m_report->setUniformRowHeights(true);
    m_report->setAllColumnsShowFocus(true);
    m_report->header()->setSectionsClickable(false);
    m_report->header()->setSectionsMovable(false);
    // The same delegate instance as the list view's; with ShowIcons false, report rows show text
    // only.
    m_report->setItemDelegate(m_iconDelegate);

    setUpView(m_icons);
    // Static movement stops items from being dragged out of place, and Adjust lays the items out
    // again whenever the view is resized.
    m_icons->setMovement(QListView::Static);
    m_icons->setResizeMode(QListView::Adjust);
    // Item sizes come from the grid, never from measuring every item of a long list.
    m_icons->setUniformItemSizes(true);
    m_icons->setItemDelegate(m_iconDelegate);

    m_stack->addWidget(m_report);
    m_stack->addWidget(m_icons);

    // The filter goes on each view, where key presses arrive while it has focus, and on its
    // viewport, where tool tip and mouse move events arrive.
    for (QAbstractItemView *view :
         {static_cast<QAbstractItemView *>(m_report), static_cast<QAbstractItemView *>(m_icons)}) {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        connect(view, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex &index) { emit rowDoubleClicked(index.row()); });
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint &pos) {
            // The position arrives in viewport coordinates, so it is mapped from the viewport to
            // global coordinates.
            emit contextMenuRequested(view->viewport()->mapToGlobal(pos));
        });
    }
    // Header clicks pass on the clicked column number; the header is not clickable until
    // setHeaderClickable turns it on.
    connect(m_report->header(), &QHeaderView::sectionClicked, this, &StyledListView::headerClicked);

    setFocusProxy(m_report);
    // At this point nothing has focus yet, so the call only sets the report page, the focus proxy
    // and the delegate flag.
    setViewStyle(ViewStyle::Report);
}

// Each view creates its own selection model in setModel. The list view's model is then replaced by
// the tree view's and deleted, because setSelectionModel does not delete the old one. Before the
// first call, selectionModel() may be null.
void StyledListView::setModel(QAbstractItemModel *model)
{
    m_model = model;
    m_report->setModel(model);
    m_icons->setModel(model);
    // One selection model for both views, so a change of style keeps selection and focus.
    QItemSelectionModel *own = m_icons->selectionModel();
    m_icons->setSelectionModel(m_report->selectionModel());
    delete own;
}

QItemSelectionModel *StyledListView::selectionModel() const
{
    return m_report->selectionModel();
}

QAbstractItemView *StyledListView::currentView() const
{
    return m_style == ViewStyle::Report ? static_cast<QAbstractItemView *>(m_report)
                                        : static_cast<QAbstractItemView *>(m_icons);
}

void StyledListView::setViewStyle(ViewStyle style)
{
    // Focus is read before the switch, because the stack hides the old view and focus leaves it.
    const bool hadFocus = currentView()->hasFocus();
    m_style = style;
    if (style == ViewStyle::Report) {
        m_iconDelegate->ShowIcons = false;
        m_stack->setCurrentWidget(m_report);
    } else {
        configureIconView(style);
        m_stack->setCurrentWidget(m_icons);
    }
    // With the proxy updated, a setFocus on this widget reaches the view that is shown.
    setFocusProxy(currentView());
    if (hadFocus)
        currentView()->setFocus();
    // The selected row wins over the focused one. For example, with row 5 selected and row 9
    // focused, the view scrolls to row 5. With nothing selected and row 9 focused, it scrolls to
    // row 9. With neither, it does not scroll.
    const int row = selectedRow() >= 0 ? selectedRow() : currentRow();
    if (row >= 0)
        scrollToRow(row);
    // Both viewports repaint, because the shared delegate flag has changed.
    m_report->viewport()->update();
    m_icons->viewport()->update();
}

// Grid sizes follow the font. For example, with a 16-pixel line height the large-icon cell is 110
// by 32+48+8 = 88 pixels, and the list and small-icon cells are 220 by 22.
void StyledListView::configureIconView(ViewStyle style)
{
    const int lineHeight = fontMetrics().height();
    switch (style) {
    case ViewStyle::LargeIcons:
        // Icons in rows from the top left, caption wrapped under each.
        m_iconDelegate->ShowIcons = true;
        m_icons->setViewMode(QListView::IconMode);
        m_icons->setFlow(QListView::LeftToRight);
        m_icons->setWrapping(true);
        m_icons->setWordWrap(true);
        m_icons->setIconSize(QSize(32, 32));
        m_icons->setGridSize(QSize(110, 32 + 3 * lineHeight + 8));
        m_icons->setTextElideMode(Qt::ElideRight);
        break;
    case ViewStyle::List:
        // Columns filled top to bottom, scrolled sideways.
        m_iconDelegate->ShowIcons = false;
        m_icons->setViewMode(QListView::ListMode);
        m_icons->setFlow(QListView::TopToBottom);
        m_icons->setWrapping(true);
        m_icons->setWordWrap(false);
        m_icons->setGridSize(QSize(220, lineHeight + 6));
        break;
    // Any style other than LargeIcons and List ends up here, and it shows no pictures either.
    default:
        // Small icons: rows filled left to right, scrolled downwards.
        m_iconDelegate->ShowIcons = false;
        m_icons->setViewMode(QListView::ListMode);
        m_icons->setFlow(QListView::LeftToRight);
        m_icons->setWrapping(true);
        m_icons->setWordWrap(false);
        m_icons->setGridSize(QSize(220, lineHeight + 6));
        break;
    }
    // setViewMode resets these.
    m_icons->setMovement(QListView::Static);
    m_icons->setResizeMode(QListView::Adjust);
    m_icons->setUniformItemSizes(true);
}

bool StyledListView::hasItems() const
{
    // Answers false while no model has been set.
    return m_model && m_model->rowCount() > 0;
}

int StyledListView::selectedRow() const
{
    const QItemSelectionModel *selection = selectionModel();
    if (!selection)
        return -1;
    const QModelIndexList selected = selection->selectedIndexes();
    // With whole-row selection a selected row yields one index per column, all on the same row, so
    // the first one is enough.
    return selected.isEmpty() ? -1 : selected.first().row();
}

int StyledListView::currentRow() const
{
    const QItemSelectionModel *selection = selectionModel();
    if (!selection || !selection->currentIndex().isValid())
        return -1;
    return selection->currentIndex().row();
}

bool StyledListView::selectedIsFocused() const
{
    const int selected = selectedRow();
    // For example, selected 3 and focused 3 gives true, and selected 3 and focused 4 gives false.
    // Nothing selected gives false even when an item has focus.
    return selected >= 0 && selected == currentRow();
}

void StyledListView::selectRow(int row)
{
    // Rows out of range, and calls made with no model, are ignored. A model being set also means
    // that setModel has made the selection model, so the calls below find one.
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    // The Rows flag widens the selection to every column of the row; the current index stays where
    // it was.
    selectionModel()->select(m_model->index(row, 0),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void StyledListView::setCurrentRow(int row)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    selectionModel()->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                                  QItemSelectionModel::Rows);
}

void StyledListView::scrollToRow(int row)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    // Only the view that is shown scrolls; EnsureVisible moves it only as far as needed.
    currentView()->scrollTo(m_model->index(row, 0), QAbstractItemView::EnsureVisible);
}

void StyledListView::scrollToTopLeft()
{
    // The hidden view is reset as well, so a later change of style also starts at the origin.
    for (QAbstractItemView *view :
         {static_cast<QAbstractItemView *>(m_report), static_cast<QAbstractItemView *>(m_icons)}) {
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
    }
}

void StyledListView::setHeaderClickable(bool clickable)
{
    m_report->header()->setSectionsClickable(clickable);
    // Stops the header from drawing the sections of selected items highlighted.
    m_report->header()->setHighlightSections(false);
}

bool StyledListView::eventFilter(QObject *watched, QEvent *event)
{
    const bool isViewport = watched == m_report->viewport() || watched == m_icons->viewport();
    switch (event->type()) {
    case QEvent::KeyPress:
        // Keys are taken on the view itself, not its viewport. A consumed Return never reaches the
        // view.
        if (!isViewport) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                emit returnPressed();
                return true;
            }
        }
        break;
    // Tips are always consumed on a viewport, so the model's own tool tips never show. In report
    // style the tip is always empty, and any tip still shown is hidden.
    case QEvent::ToolTip:
        if (isViewport) {
            auto *help = static_cast<QHelpEvent *>(event);
            const QModelIndex index = currentView()->indexAt(help->pos());
            QString tip;
            if (m_style != ViewStyle::Report && index.isValid() && m_tipProvider)
                tip = m_tipProvider(index.row());
            if (tip.isEmpty()) {
                QToolTip::hideText();
            } else {
                // The tip lines end with CR LF; a tool tip breaks lines at LF alone.
                tip.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                QToolTip::showText(help->globalPos(), tip, currentView()->viewport());
            }
            return true;
        }
        break;
    // Not consumed: the move still goes on to the view after the pointer is set.
    case QEvent::MouseMove:
        if (isViewport) {
            // Hot tracking: the pointer turns into a hand over an item.
            auto *viewport = static_cast<QWidget *>(watched);
            const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
            if (currentView()->indexAt(pos).isValid())
                viewport->setCursor(Qt::PointingHandCursor);
            else
                viewport->unsetCursor();
        }
        break;
    default:
        break;
    }
    // Events not handled above go on to their target.
    return QWidget::eventFilter(watched, event);
}
