#pragma once

class QByteArray;
class QString;

// Overwrite a secret's characters and empty the holder, so the secret does not linger in freed
// memory. Implicitly shared copies detach first; once every holder has called these, the original
// buffer has been overwritten by the last one.
void WipeText(QString &text);
void WipeBytes(QByteArray &bytes);
