/*
 * Salts and stretches the client's MD5 hex with PBKDF2-HMAC-SHA256 into a 32-byte hash, and checks
 * a login by deriving again with the stored salt and iteration count, then comparing without an
 * early exit.
 */
#include "PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace PasswordHash {
namespace {

constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;

QByteArray derive(const QByteArray &md5Hex, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, md5Hex, salt, iterations,
                                              HashBytes);
}

} // namespace

PasswordRecord Create(const QByteArray &md5Hex, int iterations)
{
    PasswordRecord record;
    record.Salt.resize(SaltBytes);
    QRandomGenerator::system()->generate(record.Salt.begin(), record.Salt.end());
    record.Iterations = iterations;
    record.Hash = derive(md5Hex, record.Salt, iterations);
    return record;
}

bool Verify(const PasswordRecord &record, const QByteArray &md5Hex)
{
    // A record without iterations or salt never matches and is rejected without deriving.
    if (record.Iterations <= 0 || record.Salt.isEmpty())
        return false;
    return ConstantTimeEquals(derive(md5Hex, record.Salt, record.Iterations), record.Hash);
}

void VerifyNothing(const QByteArray &md5Hex)
{
    // A fixed salt of the normal length; the derived value is thrown away, only the time spent
    // counts.
    static const QByteArray salt(SaltBytes, '\0');
    derive(md5Hex, salt, DefaultIterations);
}

bool ConstantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    // Only a length difference ends the comparison early; byte differences are ORed together over
    // the whole length.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]);
    return difference == 0;
}

} // namespace PasswordHash
