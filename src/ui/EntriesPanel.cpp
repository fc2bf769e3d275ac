// Placeholder: the browsing work replaces it.
#include "EntriesPanel.h"

#include <QPushButton>

EntriesPanel::EntriesPanel(ServiceClient &, DetailWindows &, QWidget *parent) : QWidget(parent) {}
EntriesPanel::~EntriesPanel() = default;
QAbstractButton *EntriesPanel::GetCategoriesBtn() const
{
    return nullptr;
}
QAbstractButton *EntriesPanel::CloseAllEntryWinsBtn() const
{
    return nullptr;
}
QString EntriesPanel::FavouriteCategoryIds() const
{
    return {};
}
void EntriesPanel::setFavouriteCategoryIds(const QString &) {}
void EntriesPanel::CollectFavouriteIds() {}
int EntriesPanel::categoryListWidth() const
{
    return 480;
}
void EntriesPanel::setCategoryListWidth(int) {}
int EntriesPanel::categoryRowHeight() const
{
    return 150;
}
void EntriesPanel::setCategoryRowHeight(int) {}
ViewStyle EntriesPanel::categoriesStyle() const
{
    return ViewStyle::Report;
}
ViewStyle EntriesPanel::favouritesStyle() const
{
    return ViewStyle::Report;
}
ViewStyle EntriesPanel::entriesStyle() const
{
    return ViewStyle::Report;
}
void EntriesPanel::setViewStyles(ViewStyle, ViewStyle, ViewStyle) {}
void EntriesPanel::FetchCategories() {}
void EntriesPanel::FetchEntries() {}
