/*
 * Byte-level text helpers: form encoding of a name, splitting at "|", cutting a reply into lines
 * and an MD5 hex digest; none keeps state, and CutLines returns views into its argument.
 */
#include "ProtocolText.h"

#include <QCryptographicHash>
#include <algorithm>

namespace {

bool isBlankOrControl(char c)
{
    // The unsigned cast keeps bytes 128 to 255 out of the trimmed set; only codes 0 to 32 count.
    return static_cast<unsigned char>(c) <= 32;
}

bool passesUnencoded(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_';
}

} // namespace

QByteArray FormEncode(const QByteArray &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(text[end - 1]))
        --end;

    static constexpr char Hex[] = "0123456789ABCDEF";
    QByteArray out;
    // Three output bytes per input byte is the worst case, a %XX escape.
    out.reserve((end - begin) * 3);
    for (qsizetype i = begin; i < end; ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n')
            continue;
        if (c == ' ') {
            out.append('+');
        } else if (passesUnencoded(c)) {
            out.append(c);
        } else {
            const auto code = static_cast<unsigned char>(c);
            out.append('%');
            // The high and low nibbles pick the hex digits, so '/' (0x2F) becomes "%2F".
            out.append(Hex[code >> 4]);
            out.append(Hex[code & 0x0F]);
        }
    }
    return out;
}

QList<QByteArray> SplitFields(QByteArrayView text)
{
    QList<QByteArray> fields;
    if (text.isEmpty())
        return fields;
    // Counting first spares a large reply the list's repeated growth.
    fields.reserve(std::count(text.begin(), text.end(), '|') + 1);
    qsizetype start = 0;
    for (;;) {
        const qsizetype bar = text.indexOf('|', start);
        if (bar < 0) {
            // The piece after the last bar is always appended, so "a|" gives "a" and an empty
            // field.
            fields.append(text.sliced(start).toByteArray());
            return fields;
        }
        fields.append(text.sliced(start, bar - start).toByteArray());
        start = bar + 1;
    }
}

QByteArray MD5Hex(const QByteArray &text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
}

QList<QByteArrayView> CutLines(QByteArrayView text)
{
    QList<QByteArrayView> lines;
    // The count of LF bytes plus one is enough when breaks are CR LF or LF; lone CRs only make the
    // list grow.
    lines.reserve(std::count(text.begin(), text.end(), '\n') + 1);
    const qsizetype size = text.size();
    const char *data = text.data();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < size) {
        const char c = data[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.append(text.sliced(start, i - start));
        // A CR directly followed by LF is skipped as one break, so "a\r\n\nb" gives "a", an empty
        // line and "b".
        i += (c == '\r' && i + 1 < size && data[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (start < size)
        lines.append(text.sliced(start));
    return lines;
}
