#pragma once

#include "ViewStyle.h"

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QAction;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSplitter;
class ServiceClient;
class DetailWindows;
class CategoryListModel;
class TenderListModel;
class StyledListView;

// Body of the "Tüm İhaleler" work panel: the category and favourite lists, the date filters, the
// tender list and its progress bar. The panel's header band belongs to the main window, which
// places GetCategoriesBtn() in it. Child widgets carry their control names as object names.
class EntriesPanel : public QWidget
{
    Q_OBJECT
public:
    EntriesPanel(ServiceClient &client, DetailWindows &details, QWidget *parent = nullptr);
    ~EntriesPanel() override;

    QAbstractButton *GetCategoriesBtn() const;
    QAbstractButton *CloseAllEntryWinsBtn() const;

    // Settings the main window loads and saves.
    QString FavouriteCategoryIds() const;
    void setFavouriteCategoryIds(const QString &ids);
    void CollectFavouriteIds();
    int categoryListWidth() const;
    void setCategoryListWidth(int width);
    int categoryRowHeight() const;
    void setCategoryRowHeight(int height);
    ViewStyle categoriesStyle() const;
    ViewStyle favouritesStyle() const;
    ViewStyle entriesStyle() const;
    void setViewStyles(ViewStyle categories, ViewStyle favourites, ViewStyle entries);

    void FetchCategories();
    void FetchEntries();

    // The panel's handlers, named after their controls and actions.
    void GetCategoriesBtnClick();
    void ActionAddCatFavsExecute();
    void ActionRmvCatFavsExecute();
    // Chooses the selected category of a category list and lists its tenders.
    void ActionEntriesListExecute(QObject *sender);
    void lwEntriesColumnClick(int column);
    void lwEntriesDblClick();
    // Fills the shared context menu for PopupListView (visibility and check marks).
    void ListViewsPopupPopup();
    // Opens the shared context menu for a list at a screen position.
    void ListViewContextPopup(StyledListView *list, const QPoint &globalPos);
    QString lwCategoriesInfoTip(const StyledListView *list, int row) const;
    QString lwEntriesInfoTip(int row) const;

    QByteArray ActiveCategoryId() const { return m_activeCategoryId; }
    int EntrySortColumn() const { return m_entrySortColumn; }
    StyledListView *PopupListView() const { return m_popupListView; }
    QMenu *ListViewsPopup() const { return m_listViewsPopup; }

    // The present moment; the clock can be replaced so that cache hours can be tested.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

signals:
    void statusTextChanged(const QString &text);
    // The closing steps of a category fetch run the main window's resize handling.
    void layoutRefreshRequested();

private:
    void buildControls();
    void buildContextMenu();
    void setStatus(const QString &text);
    void setCategoryTitle(const QString &caption);
    QDateTime now() const;
    int ListCategories(const QByteArray &body);
    int ListEntries(const QByteArray &body, bool fromCache);
    void CorrectDateWindow();
    void MoveCategory(StyledListView *source, CategoryListModel *sourceModel,
                      StyledListView *target, CategoryListModel *targetModel, bool toFavourites);
    void SetPopupViewStyle(ViewStyle style);
    // The sort marker "»» " before the caption of the sort column, and before no other.
    void showSortMarker(int column);
    void setProgressMaximum(int maximum);
    void setProgress(int position);

    ServiceClient &m_client;
    DetailWindows &m_details;

    QPushButton *m_getCategoriesBtn;
    QPushButton *m_closeAllEntryWinsBtn;
    QPushButton *m_catListEntriesBtn;
    QPushButton *m_addCatFavsBtn;
    QPushButton *m_rmvCatFavsBtn;
    QPushButton *m_catFavListEntriesBtn;
    QDateTimeEdit *m_dateStart;
    QDateTimeEdit *m_dateEnd;
    QComboBox *m_dayLast;
    QSplitter *m_splitter1;
    QSplitter *m_splitter2;
    QWidget *m_categoryRow;
    StyledListView *m_lwCategories;
    StyledListView *m_lwCatFavorites;
    StyledListView *m_lwEntries;
    CategoryListModel *m_categories;
    CategoryListModel *m_favourites;
    TenderListModel *m_entries;
    QLabel *m_labelCategory;
    QLabel *m_labelCategoryBg;
    QProgressBar *m_progressBar;

    QMenu *m_listViewsPopup = nullptr;
    QAction *m_popAddCatFavs = nullptr;
    QAction *m_popRmvCatFavs = nullptr;
    QAction *m_popDetails = nullptr;
    QAction *m_popIcons = nullptr;
    QAction *m_popHorzList = nullptr;
    QAction *m_popVertList = nullptr;

    QByteArray m_activeCategoryId;
    QByteArray m_favouriteCategoryIds;
    int m_entrySortColumn = 2;
    StyledListView *m_popupListView = nullptr;
    std::function<QDateTime()> m_clock;
    // Sizes asked for before the splitters are laid out.
    int m_pendingCategoryWidth = 480;
    int m_pendingRowHeight = 150;
    QElapsedTimer m_progressClock;
};
