#pragma once

#include <QTextEdit>

// Read-only plain-text view of a tender notice. The text can be read and scrolled, but no part of
// it can be selected (by mouse, keyboard or select-all) and so nothing can be copied out of it:
// every selection collapses to its start the moment it appears.
class ProtectedTextView : public QTextEdit
{
    Q_OBJECT
public:
    explicit ProtectedTextView(QWidget *parent = nullptr);

public slots:
    // The selection-change handler (redtEntryDetailSelectionChange / ProtectSelection).
    void ProtectSelection();

protected:
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
};
