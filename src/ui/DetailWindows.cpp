/*
 * Manages the tender detail windows and the windows menu that mirrors them. OpenTender fetches a
 * record, then reuses or creates an EntryDetailForm, fills it and brings it to the front. Each
 * window has a key, and its menu action stores the same key bytes in its data. In single-window
 * mode every tender uses the key "AnyId", so one window is reused and the menu's first entry is
 * renamed; in multi-window mode each tender identifier gets its own window. A window reports its
 * closing through EntryWindowClosed, which takes it out of the list and the menu, and an empty
 * menu gets a disabled placeholder again. The printer is created on first use and shared by all
 * windows.
 */
#include "DetailWindows.h"

#include "Commands.h"
#include "EntryDetailForm.h"
#include "ReplyCache.h"
#include "ServiceClient.h"
#include "TenderDetail.h"
#include "WireText.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>

namespace {

const QByteArray SharedWindowKey = QByteArrayLiteral("AnyId");
const QString PlaceholderName = QStringLiteral("MMWEmpty");

// Object names only label windows and entries: lookups compare the identifier bytes kept beside
// them, so an identifier of any characters (points, blanks, letters beyond ASCII) still works.
QString NameFor(const char *prefix, const QByteArray &key)
{
    // For example, the prefix "EDF" and the key "12" give "EDF12".
    return QLatin1String(prefix) + FromWire(key);
}

// A tender's words must not turn a letter into an access key of the menu.
QString MenuText(const QString &caption)
{
    QString text = caption;
    // Doubling each ampersand makes the menu show it literally; "R&D" becomes "R&&D" and is
    // displayed as "R&D".
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

DetailWindows::DetailWindows(ServiceClient &client, QMenu *MMenuWindows, QWidget *mainWindow,
                             QObject *parent)
    : QObject(parent), client(client), menu(MMenuWindows), mainWindow(mainWindow)
{
    // The defaults run the real modal dialogs and turn acceptance into true; the members can be
    // swapped after construction.
    PrintDialog = [](QPrinter &printer, QWidget *parent) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    PageSetupDialog = [](QPrinter &printer, QWidget *parent) {
        QPageSetupDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    // An empty menu starts with the disabled placeholder entry.
    EnsureWindowMenuPlaceholder();
}

DetailWindows::~DetailWindows()
{
    // Windows still open when the program ends go with it, without their close handling.
    for (const QPointer<EntryDetailForm> &form : std::as_const(windows))
        delete form.data();
}

QList<EntryDetailForm *> DetailWindows::OpenWindows() const
{
    QList<EntryDetailForm *> open;
    // A QPointer turns null once its window is deleted elsewhere; such entries are skipped, so
    // only live windows are returned, in the order they were added.
    for (const QPointer<EntryDetailForm> &form : windows) {
        if (form)
            open.append(form);
    }
    return open;
}

EntryDetailForm *DetailWindows::FindWindow(const QByteArray &windowKey) const
{
    for (EntryDetailForm *form : OpenWindows()) {
        if (form->WindowKey() == windowKey)
            return form;
    }
    return nullptr;
}

void DetailWindows::OpenTender(const QByteArray &tenderId)
{
    emit statusTextChanged(QStringLiteral("İhale verisi alınıyor..."));
    // Lets the status text paint before the fetch blocks the event loop.
    QCoreApplication::processEvents();
    // The guard resets the status on every way out, the early return after a failed fetch
    // included.
    const auto ready = qScopeGuard([this] { emit statusTextChanged(QStringLiteral("Hazır")); });

    const std::optional<TenderDetail> detail =
        FetchTenderRecord(client, ReplyCache::EntryDetailKey(QDate::currentDate(), tenderId),
                          Commands::Entrydetail(client.ProgramVersion, client.SessionId, tenderId));
    // When no record comes back, the windows and the menu are left as they were.
    if (!detail)
        return;

    // In single-window mode every tender shares one key, so the same window and menu entry serve
    // them all.
    const QByteArray key = multiWindow ? tenderId : SharedWindowKey;
    const QString entryCaption = detail->Company + QLatin1String(" : ") + detail->Title;
    // In single-window mode the oldest open window is taken whatever its key; value(0) gives null
    // when no window is open.
    EntryDetailForm *form = multiWindow ? FindWindow(key) : OpenWindows().value(0);
    if (!form) {
        form = new EntryDetailForm(*this, key);
        form->setObjectName(NameFor("EDF", key));
        // The window and its menu entry are registered under the same key, so EntryWindowClosed
        // can remove both together.
        windows.append(form);
        AddWindowMenuItem(key, entryCaption);
        if (mainWindow) {
            // Centred on the main window when first shown.
            QRect frame = form->frameGeometry();
            frame.moveCenter(mainWindow->frameGeometry().center());
            form->move(frame.topLeft());
        }
    }
    // In single-window mode the first action is the only window entry, because adding it removed
    // the placeholder; it is renamed to the tender now shown.
    if (!multiWindow && menu && !menu->actions().isEmpty())
        menu->actions().first()->setText(MenuText(entryCaption));

    form->Fill(FromWire(client.ProgramTitle) + QLatin1String(" : ") + entryCaption, *detail);
    // Clearing only the minimised bit keeps the other state flags, such as maximised.
    if (form->isMinimized())
        form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
    form->show();
    form->raise();
    form->activateWindow();
}

void DetailWindows::EnsureWindowMenuPlaceholder()
{
    // Only an empty menu gets the placeholder, so repeated calls add at most one.
    if (!menu || !menu->actions().isEmpty())
        return;
    QAction *placeholder = menu->addAction(QStringLiteral("Açık Pencere Yok"));
    placeholder->setObjectName(PlaceholderName);
    placeholder->setEnabled(false);
}

void DetailWindows::AddWindowMenuItem(const QByteArray &id, const QString &caption)
{
    if (!menu)
        return;
    const QList<QAction *> entries = menu->actions();
    // The placeholder is recognised by its object name and removed before the first real entry
    // goes in.
    if (!entries.isEmpty() && entries.first()->objectName() == PlaceholderName) {
        menu->removeAction(entries.first());
        delete entries.first();
    }
    QAction *entry = menu->addAction(MenuText(caption));
    entry->setObjectName(NameFor("MMW", id));
    entry->setData(id);
    // The lambda captures the action, so a click finds its window through the key stored in the
    // action's data.
    connect(entry, &QAction::triggered, this,
            [this, entry] { ActionActivateEntryDetailWinExecute(entry); });
}

void DetailWindows::RemoveWindowMenuItem(const QByteArray &id)
{
    if (!menu)
        return;
    for (QAction *entry : menu->actions()) {
        // Entries are matched by the key bytes in their data, not by object name, and only the
        // first match is removed.
        if (entry->objectName() != PlaceholderName && entry->data().toByteArray() == id) {
            menu->removeAction(entry);
            // Deletion is deferred to the event loop rather than done at once.
            entry->deleteLater();
            break;
        }
    }
    EnsureWindowMenuPlaceholder();
}

void DetailWindows::ActionActivateEntryDetailWinExecute(QAction *entry)
{
    if (!entry)
        return;
    // The window may have closed between the menu being built and the click; in that case nothing
    // happens.
    EntryDetailForm *form = FindWindow(entry->data().toByteArray());
    if (!form)
        return;
    if (form->isMinimized())
        form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
    form->show();
    form->raise();
    form->activateWindow();
}

void DetailWindows::EntryWindowClosed(EntryDetailForm *form)
{
    // removeAll drops the pointer wherever it sits in the list.
    windows.removeAll(form);
    RemoveWindowMenuItem(form->WindowKey());
}

void DetailWindows::CloseAllEntryWinsBtnClick()
{
    // The loop runs over a snapshot from OpenWindows, so windows that leave the list while closing
    // do not disturb it.
    for (EntryDetailForm *form : OpenWindows())
        form->close();
    // Clearing afterwards removes any entries still left, and the placeholder is then put back.
    if (menu)
        menu->clear();
    EnsureWindowMenuPlaceholder();
}

void DetailWindows::cbEntryMultiWinClick(bool checked)
{
    // Changing mode closes every window, so no window keyed under the old mode survives into the
    // new one.
    multiWindow = checked;
    if (menu)
        menu->setTitle(checked ? QStringLiteral("İ&hale Pencereleri")
                               : QStringLiteral("İ&hale Penceresi"));
    CloseAllEntryWinsBtnClick();
}

bool DetailWindows::multiWindowMode() const
{
    return multiWindow;
}

QPrinter *DetailWindows::printer()
{
    // One printer choice for every window, kept for the run of the program.
    if (!sharedPrinter)
        sharedPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return sharedPrinter.get();
}
