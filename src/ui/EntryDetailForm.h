#pragma once

#include <QByteArray>
#include <QWidget>

class DetailWindows;
class ProtectedTextView;
class QLabel;
class QPushButton;
class QToolButton;
class TenderFieldsBand;
struct TenderDetail;

// A window showing one tender's full record. It is a top-level window of its own (not a child of
// the main window), deletes itself when closed and then takes its entry out of the windows menu.
class EntryDetailForm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 600;
    static constexpr int DesignHeight = 500;
    static constexpr int MinimumWidth = 470;
    // Shrunk to this height only the two bands stay visible.
    static constexpr int MinimumHeight = 187;

    // windowKey: the tender identifier, or "AnyId" for the one shared window.
    EntryDetailForm(DetailWindows &windows, const QByteArray &windowKey);
    ~EntryDetailForm() override;

    const QByteArray &WindowKey() const { return key; }
    void Fill(const QString &caption, const TenderDetail &detail);
    bool IsShrunk() const { return shrunk; }

    void ChangeStateBtnClick();
    void PrintBtnClick();
    void PrinterSetupBtnClick();
    void CloseBtnClick();

protected:
    // FormClose: every way of closing (button, Escape, close box, closing all) comes here.
    void closeEvent(QCloseEvent *event) override;

private:
    void ShowStateGlyph();

    DetailWindows &windows;
    QByteArray key;
    bool shrunk = false;

    QLabel *EntryImage = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *PrintBtn = nullptr;
    QPushButton *PrinterSetupBtn = nullptr;
    QPushButton *CloseBtn = nullptr;
    QToolButton *ChangeStateBtn = nullptr;
    TenderFieldsBand *PanelMiddle = nullptr;
    ProtectedTextView *redtEntryDetail = nullptr;
};

class QPrinter;
class QTextDocument;

// Prints a document over the printer's printable area, page after page, as one job. False when
// the job could not be started or finished (no printer, an output file that cannot be written).
bool PrintDocument(const QTextDocument &document, QPrinter &printer);
