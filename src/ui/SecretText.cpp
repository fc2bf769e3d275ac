#include "SecretText.h"

#include <QByteArray>
#include <QString>

void WipeText(QString &text)
{
    // fill() overwrites in place when this holder is the only one, otherwise it detaches first.
    text.fill(QChar(u'\0'));
    text.clear();
}

void WipeBytes(QByteArray &bytes)
{
    bytes.fill('\0');
    bytes.clear();
}
