#pragma once

#include <QObject>
#include <QString>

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

signals:
    void statusTextChanged(const QString &text);
};
