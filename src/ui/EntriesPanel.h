#pragma once

#include "ViewStyle.h"

#include <QWidget>

class QAbstractButton;
class ServiceClient;
class DetailWindows;

// Body of the "Tüm İhaleler" work panel: the category and favourite lists, the date filters, the
// tender list and its progress bar. The panel's header band belongs to the main window, which
// places GetCategoriesBtn() in it.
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

signals:
    void statusTextChanged(const QString &text);
    // The closing steps of a category fetch run the main window's resize handling.
    void layoutRefreshRequested();
};
