#include "WireText.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
constexpr const char *CodePage = "windows-1254";
}

QString FromWire(const QByteArray &bytes)
{
    QStringDecoder decoder(CodePage);
    return decoder.decode(bytes);
}

std::optional<QByteArray> ToWire(const QString &text)
{
    // Encode without the replacement character so that a lossy conversion shows as an error.
    QStringEncoder encoder(CodePage, QStringEncoder::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}
