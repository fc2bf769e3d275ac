#include "ProtectedTextView.h"

#include <QMimeData>
#include <QTextCursor>

ProtectedTextView::ProtectedTextView(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    // The view only shows text; the keyboard reaches it by a click, never by Tab.
    setFocusPolicy(Qt::ClickFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    // The built-in menu offers "Copy" and "Select All"; neither may work here.
    setContextMenuPolicy(Qt::NoContextMenu);
    // Keep keyboard navigation (the caret moves and the text scrolls) but let the collapse below
    // undo any selection the mouse or keyboard starts.
    setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    connect(this, &QTextEdit::selectionChanged, this, &ProtectedTextView::ProtectSelection);
}

void ProtectedTextView::ProtectSelection()
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    cursor.setPosition(cursor.selectionStart());
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData *ProtectedTextView::createMimeDataFromSelection() const
{
    // Should a selection ever outlive the collapse, a copy or drag still carries nothing.
    return new QMimeData;
}

bool ProtectedTextView::canInsertFromMimeData(const QMimeData *) const
{
    return false;
}
