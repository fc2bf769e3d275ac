#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Texts on the wire, in the reply cache and in the settings file are Windows-1254 bytes. The
// program keeps them as bytes and converts only where they meet the user interface.

QString FromWire(const QByteArray &bytes);

// The Windows-1254 bytes of a typed text, or nothing when a character has no place in the code
// page: such a text must be refused, never sent with a silent substitute.
std::optional<QByteArray> ToWire(const QString &text);
