#pragma once

#include <QByteArray>

// The digit-string form in which every command payload travels and in which the program keeps
// its own stored texts. Both directions share one alphabet and weight base with the service.

// Scrambles a Windows-1254 payload into decimal digit groups. Never fails; a byte outside the
// alphabet is encoded like the alphabet's first character.
QByteArray ScramblePayload(const QByteArray &plain);

// Turns a digit string back into text. A count that is not 1-9 or a value that is not a decimal
// number is a conversion error: the result is then empty and *ok (when given) false. A group whose
// value does not name an alphabet position contributes nothing but still advances the weights.
QByteArray UnscrambleText(const QByteArray &digits, bool *ok = nullptr);
