#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class EntryDetailForm;
class QAction;
class QMenu;
class QPrinter;
class QWidget;
class ServiceClient;

// The tender detail windows, the windows menu that lists them, and the printer they share.
class DetailWindows : public QObject
{
    Q_OBJECT
public:
    DetailWindows(ServiceClient &client, QMenu *MMenuWindows, QWidget *mainWindow,
                  QObject *parent = nullptr);
    ~DetailWindows() override;

    // Fetches a tender (cache or "entrydetail") and shows it; the caller has checked the guards.
    void OpenTender(const QByteArray &tenderId);

    void EnsureWindowMenuPlaceholder();
    void AddWindowMenuItem(const QByteArray &id, const QString &caption);
    void RemoveWindowMenuItem(const QByteArray &id);
    void ActionActivateEntryDetailWinExecute(QAction *entry);
    void CloseAllEntryWinsBtnClick();
    void cbEntryMultiWinClick(bool checked);
    bool multiWindowMode() const;

    QPrinter *printer();

    // The open detail windows, oldest first.
    QList<EntryDetailForm *> OpenWindows() const;
    // The window shown under the key ("AnyId" in single-window mode), if open.
    EntryDetailForm *FindWindow(const QByteArray &windowKey) const;

    // The height a shrunk window returns to; one value for all windows.
    int DetailRestoreHeight = 500;

    // The modal dialogs of printing, replaceable so that printing can run without a person:
    // each answers whether to go on (the print dialog) or whether the settings were accepted.
    using PrinterDialog = std::function<bool(QPrinter &printer, QWidget *parent)>;
    PrinterDialog PrintDialog;
    PrinterDialog PageSetupDialog;

    // A window reports its closing (any way) so that it leaves the list and the menu.
    void EntryWindowClosed(EntryDetailForm *form);

signals:
    void statusTextChanged(const QString &text);

private:
    ServiceClient &client;
    QPointer<QMenu> menu;
    QPointer<QWidget> mainWindow;
    QList<QPointer<EntryDetailForm>> windows;
    bool multiWindow = false;
    std::unique_ptr<QPrinter> sharedPrinter;
};
