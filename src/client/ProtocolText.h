#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Text functions of the service protocol. All work on Windows-1254 bytes.

// Form-encodes a user name: outer blanks and control characters trimmed, inner CR and LF removed,
// blank as "+", [-._0-9A-Za-z] kept, every other byte as %XX (upper-case hex).
QByteArray FormEncode(const QByteArray &text);

// Cuts at every "|"; k separators give k + 1 fields, empty pieces included. An empty text gives
// no fields at all.
QList<QByteArray> SplitFields(QByteArrayView text);

// The MD5 digest of the bytes as 32 lower-case hexadecimal digits.
QByteArray MD5Hex(const QByteArray &text);

// Cuts a list reply into lines at CR LF, lone CR or lone LF. A break at the very end adds no line;
// an empty line inside counts as a line. The views point into text, which must outlive them.
QList<QByteArrayView> CutLines(QByteArrayView text);
