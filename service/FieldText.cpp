/*
 * Cleans text on its way into the database so it fits a "|"-separated record and the Windows-1254
 * code page, then turns it into wire bytes. Both cleaners map "|" to "/" and each character the
 * code page lacks to "?", using a sorted table built once by decoding the code page's upper 128
 * bytes. SingleLine flattens all spacing into single blanks, while MultiLine keeps line breaks as
 * CR LF. FormDecode works apart from them, undoing form encoding on raw request bytes.
 */
#include "FieldText.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cctype>
#include <vector>

namespace FieldText {
namespace {

constexpr const char *CodePage = "windows-1254";

// The non-ASCII characters the code page holds, sorted, built once from the code page itself.
const std::vector<char16_t> &codePageCharacters()
{
    static const std::vector<char16_t> characters = [] {
        QByteArray upper;
        for (int b = 0x80; b <= 0xFF; ++b)
            upper.append(char(b));
        // Stateless, so each byte decodes on its own; bytes the code page leaves unassigned come
        // back as the replacement character and are dropped below.
        QStringDecoder decoder(CodePage, QStringDecoder::Flag::Stateless);
        const QString decoded = decoder.decode(upper);
        std::vector<char16_t> list;
        for (const QChar c : decoded) {
            if (c != QChar::ReplacementCharacter)
                list.push_back(c.unicode());
        }
        // Sorted so that representable can look characters up with a binary search.
        std::sort(list.begin(), list.end());
        return list;
    }();
    return characters;
}

// Characters the code page cannot hold become "?", so that encoding later is lossless and
// predictable.
QChar representable(QChar c)
{
    // The code page holds all of ASCII in the same positions, so no lookup is needed.
    if (c.unicode() < 0x80)
        return c;
    const auto &table = codePageCharacters();
    return std::binary_search(table.begin(), table.end(), c.unicode()) ? c : QChar(u'?');
}

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

} // namespace

QString SingleLine(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // Set only once something has been written, so leading blanks vanish; a blank is only emitted
    // before a following character, so trailing ones vanish too. Example: "  a\t\n b| " gives "a
    // b/".
    bool blankPending = false;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.isSpace()) {
            blankPending = !out.isEmpty();
            continue;
        }
        if (blankPending)
            out.append(u' ');
        blankPending = false;
        out.append(c == u'|' ? QChar(u'/') : representable(c));
    }
    return out;
}

QString MultiLine(const QString &text)
{
    QString out;
    // Extra room for LF or CR growing into CR LF.
    out.reserve(text.size() + text.size() / 20);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Tested before the control category, since CR and LF count as controls too. CR, LF and CR
        // LF each become one CR LF: "a\rb\nc\r\nd" gives "a\r\nb\r\nc\r\nd".
        if (isLineBreak(c)) {
            out.append(u"\r\n");
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'|') {
            out.append(u'/');
        } else if (c.category() == QChar::Other_Control) {
            out.append(u' ');
        } else {
            out.append(representable(c));
        }
    }
    return out;
}

QByteArray ToWireBytes(const QString &text)
{
    // Opening a converter costs far more than converting one field; one per thread is kept.
    thread_local QStringEncoder encoder(CodePage, QStringEncoder::Flag::Stateless);
    return encoder.encode(text);
}

QByteArray FormDecode(const QByteArray &encoded, bool *ok)
{
    *ok = true;
    QByteArray out;
    out.reserve(encoded.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '+') {
            out.append(' ');
        } else if (c == '%') {
            const QByteArray hex = encoded.mid(i + 1, 2);
            bool hexOk = hex.size() == 2 && std::isxdigit(static_cast<unsigned char>(hex[0])) &&
                         std::isxdigit(static_cast<unsigned char>(hex[1]));
            if (!hexOk) {
                *ok = false;
                return {};
            }
            out.append(char(hex.toInt(nullptr, 16)));
            i += 2;
        } else {
            out.append(c);
        }
    }
    return out;
}

} // namespace FieldText
