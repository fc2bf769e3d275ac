#pragma once

#include <QByteArray>
#include <QString>

// Texts that end up inside "|"-separated reply records. They are cleaned when they enter the
// database, so that no stored text can add a field or a record line to a reply.
namespace FieldText {

// One-line field: "|" becomes "/", line breaks and other control characters become blanks, runs
// of blanks collapse, characters outside Windows-1254 become "?".
QString SingleLine(const QString &text);

// Notice text: may keep line breaks (normalised to CR LF), never a "|" or other control characters.
QString MultiLine(const QString &text);

// The Windows-1254 bytes of a text that was cleaned by one of the functions above.
QByteArray ToWireBytes(const QString &text);

// Form-decoding of a form-encoded field ("+" as blank, %XX as a byte). A "%" not followed by two
// hexadecimal digits makes the field malformed: *ok becomes false.
QByteArray FormDecode(const QByteArray &encoded, bool *ok);

} // namespace FieldText
