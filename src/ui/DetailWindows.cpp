// Placeholder: the detail-window work replaces it.
#include "DetailWindows.h"

DetailWindows::DetailWindows(ServiceClient &, QMenu *, QWidget *, QObject *parent) : QObject(parent)
{}
DetailWindows::~DetailWindows() = default;
void DetailWindows::OpenTender(const QByteArray &) {}
void DetailWindows::EnsureWindowMenuPlaceholder() {}
void DetailWindows::AddWindowMenuItem(const QByteArray &, const QString &) {}
void DetailWindows::RemoveWindowMenuItem(const QByteArray &) {}
void DetailWindows::ActionActivateEntryDetailWinExecute(QAction *) {}
void DetailWindows::CloseAllEntryWinsBtnClick() {}
void DetailWindows::cbEntryMultiWinClick(bool) {}
bool DetailWindows::multiWindowMode() const
{
    return false;
}
QPrinter *DetailWindows::printer()
{
    return nullptr;
}
