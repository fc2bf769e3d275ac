#pragma once

#include <QByteArray>

// How a subscriber's password is kept. The client sends the MD5 hex of the password; that value is
// itself enough to log in, so it is never stored as it stands: the table holds a per-user random
// salt and a slow key derivation of it, and logins are compared in constant time.
struct PasswordRecord
{
    QByteArray Salt;
    QByteArray Hash;
    int Iterations = 0;
};

namespace PasswordHash {

// Iterations of PBKDF2-HMAC-SHA256 for new records.
constexpr int DefaultIterations = 20000;

PasswordRecord Create(const QByteArray &md5Hex, int iterations = DefaultIterations);

// True when md5Hex matches the record. Takes the same time whether or not it matches.
bool Verify(const PasswordRecord &record, const QByteArray &md5Hex);

// Spends the time of one verification without a record, so that an unknown user name answers as
// slowly as a known one with a wrong password.
void VerifyNothing(const QByteArray &md5Hex);

// Equality that does not stop at the first differing byte.
bool ConstantTimeEquals(const QByteArray &a, const QByteArray &b);

} // namespace PasswordHash
