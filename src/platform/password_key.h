// A key derived from a password (PBKDF2 with HMAC-SHA-256, RFC 8018), with a SHA-256 of our
// own that is quick enough for the hundreds of thousands of rounds a master password takes.
#pragma once

#include <QByteArray>

namespace pw {

// `keyBytes` bytes of key from `password` and `salt` after `iterations` rounds; empty when
// the iterations or the length are not positive.
QByteArray DeriveKeyPbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                                 int keyBytes);

}  // namespace pw
