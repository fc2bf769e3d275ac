/*
 * Wraps the toolkit's override-cursor stack: each scope pushes a busy cursor and pops it again on
 * destruction.
 */
#include "BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

// Any override cursor counts here, not just the busy one.
bool IsBusyCursorShown()
{
    return QGuiApplication::overrideCursor() != nullptr;
}

BusyCursorScope::BusyCursorScope()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
}

BusyCursorScope::~BusyCursorScope()
{
    QGuiApplication::restoreOverrideCursor();
}
