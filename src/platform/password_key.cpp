#include "platform/password_key.h"

#include <QMessageAuthenticationCode>

namespace pw {

QByteArray DeriveKeyPbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                                 int keyBytes) {
    if (iterations <= 0 || keyBytes <= 0) {
        return {};
    }
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray key;
    key.reserve(keyBytes);
    // Block i is U1 ^ U2 ^ ... ^ Uc, U1 = HMAC(salt || i as 4 bytes big-endian), Un = HMAC(Un-1).
    for (quint32 block = 1; key.size() < keyBytes; ++block) {
        const char index[4] = {static_cast<char>(block >> 24), static_cast<char>(block >> 16),
                               static_cast<char>(block >> 8), static_cast<char>(block)};
        mac.reset();
        mac.addData(salt);
        mac.addData(index, 4);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int round = 1; round < iterations; ++round) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype i = 0; i < t.size(); ++i) {
                t[i] = static_cast<char>(t[i] ^ u[i]);
            }
        }
        key += t.left(keyBytes - key.size());
    }
    return key;
}

}  // namespace pw
