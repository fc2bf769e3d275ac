// UnscrambleText on any digit string, and the round trip of any text through ScramblePayload.
#include "Scrambler.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    bool ok = false;
    const QByteArray plain = UnscrambleText(input, &ok);
    // Every group yields at most one character.
    if (plain.size() > input.size() / 2 + 1)
        std::abort();
    if (!ok && !plain.isEmpty())
        std::abort();

    // Whatever the decoder produced comes back unchanged through the scrambler.
    if (UnscrambleText(ScramblePayload(plain)) != plain)
        std::abort();
    return 0;
}
