#pragma once

#include "ViewStyle.h"

#include <QWidget>
#include <functional>

class QAbstractItemModel;
class QAbstractItemView;
class QItemSelectionModel;
class QListView;
class QStackedWidget;
class QTreeView;
class IconVisibilityDelegate;

// A list shown in one of four view styles: report (columns, through a tree view) or large icons,
// list and small icons (through one list view). Both views show the same model and share one
// selection model, so the selected and the current (focused) item survive a change of style.
// Rows are single-selection; "selected" and "focused" follow the model's rows.
class StyledListView : public QWidget
{
    Q_OBJECT
public:
    explicit StyledListView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model);
    QAbstractItemModel *model() const { return m_model; }
    QItemSelectionModel *selectionModel() const;

    ViewStyle viewStyle() const { return m_style; }
    void setViewStyle(ViewStyle style);

    QTreeView *reportView() const { return m_report; }
    QListView *iconView() const { return m_icons; }
    // The view the current style shows.
    QAbstractItemView *currentView() const;

    bool hasItems() const;
    int selectedRow() const; // -1 when nothing is selected
    int currentRow() const;  // the focused item's row, -1 when none
    // True when an item is selected and it is the focused item as well.
    bool selectedIsFocused() const;
    // Selects a row without moving the focus mark.
    void selectRow(int row);
    // Selects a row and makes it the focused item.
    void setCurrentRow(int row);
    void scrollToRow(int row);
    void scrollToTopLeft();

    // Header clicks of the report view.
    void setHeaderClickable(bool clickable);

    // Tip text of a row in the styles other than report; an empty text shows no tip.
    using TipProvider = std::function<QString(int row)>;
    void setTipProvider(TipProvider provider) { m_tipProvider = std::move(provider); }

signals:
    void rowDoubleClicked(int row);
    // Enter or Return in the list.
    void returnPressed();
    void contextMenuRequested(const QPoint &globalPos);
    void headerClicked(int column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void configureIconView(ViewStyle style);

    QAbstractItemModel *m_model = nullptr;
    QStackedWidget *m_stack;
    QTreeView *m_report;
    QListView *m_icons;
    IconVisibilityDelegate *m_iconDelegate;
    ViewStyle m_style = ViewStyle::Report;
    TipProvider m_tipProvider;
};
