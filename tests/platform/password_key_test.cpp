/*
 * Checks PBKDF2-HMAC-SHA-256 key derivation in two ways: against fixed vectors written as hex, and
 * against Qt Network's digestor over a range of key lengths and passwords. The vectors pin the
 * algorithm itself, while the comparison pins agreement with keys that are already stored.
 */
#include "platform/password_key.h"

#include <QPasswordDigestor>

#include <gtest/gtest.h>

namespace pw::test {
namespace {

TEST(PasswordKeyTest, MatchesThePublishedVectors) {
    struct Case {
        const char* password;
        const char* salt;
        int iterations;
        int keyBytes;
        const char* hex;
    };
    // PBKDF2-HMAC-SHA-256 vectors as published alongside RFC 7914 and in common use.
    const Case cases[] = {
        {"password", "salt", 1, 32,
         "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {"password", "salt", 2, 32,
         "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        {"password", "salt", 4096, 32,
         "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        // The 40-byte case needs a second SHA-256 block: 32 bytes come from the first and 8 from
        // the next.
        EXPECT_EQ(DeriveKeyPbkdf2Sha256(c.password, c.salt, c.iterations, c.keyBytes).toHex(),
                  QByteArray(c.hex));
    }
}

TEST(PasswordKeyTest, AgreesWithQtNetworksDigestorOverLengthsAndBlocks) {
    // The stored master passwords were made with Qt Network's digestor: same keys, any length.
    const QByteArray salt = QByteArray::fromHex("a1b2c3d4e5f60718293a");
    // SHA-256 yields 32 bytes a block, so 31, 32 and 33 lie around the first block's end, 64 fills
    // two blocks and 70 takes 6 bytes of a third.
    for (const int keyBytes : {1, 18, 31, 32, 33, 64, 70}) {
        for (const QByteArray& password :
             {QByteArray(), QByteArray("MANAGER"), QByteArray("\xc3\x84PFEL 2026 \xe2\x82\xac")}) {
            SCOPED_TRACE(keyBytes);
            EXPECT_EQ(DeriveKeyPbkdf2Sha256(password, salt, 1000, keyBytes),
                      QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt,
                                                         1000, keyBytes));
        }
    }
    // Zero iterations or a zero key length gives an empty key rather than a short or weak one.
    EXPECT_TRUE(DeriveKeyPbkdf2Sha256("x", salt, 0, 18).isEmpty());
    EXPECT_TRUE(DeriveKeyPbkdf2Sha256("x", salt, 1, 0).isEmpty());
}

}  // namespace
}  // namespace pw::test
