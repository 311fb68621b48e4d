/*
 * Stretches a password and a salt into key bytes with PBKDF2, on a SHA-256 written out here.
 * DeriveKeyPbkdf2Sha256 builds one Mac from the password and takes its HMACs from it; Mac::Of runs
 * Finish twice, and Finish feeds Compress block by block. Finish gets its state by value, so the
 * two states saved in Mac stay as the constructor left them and serve again for the next HMAC.
 * With them a 32-byte input costs two compressions instead of four.
 */
#include "platform/password_key.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

// This file is built optimised and without the sanitizers in every build (CMakeLists.txt): a
// master password takes 600,000 rounds, each two SHA-256 blocks, on every check.

namespace pw {
namespace {

using Words = std::array<std::uint32_t, 8>;
using Digest = std::array<unsigned char, 32>;

constexpr Words kInitial = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                            0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

constexpr std::uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// `n` must lie between 1 and 31, since a shift by 32 is undefined; the callers pass 2 to 25.
constexpr std::uint32_t Rotr(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

// One 64-byte block into the state (FIPS 180-4).
void Compress(Words& h, const unsigned char* p) {
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i) {
        // The bytes are read big-endian whatever the machine's own order. Each is widened first:
        // as an int, a byte of 0x80 or more shifted by 24 would overflow.
        w[i] = (std::uint32_t{p[4 * i]} << 24) | (std::uint32_t{p[4 * i + 1]} << 16) |
               (std::uint32_t{p[4 * i + 2]} << 8) | std::uint32_t{p[4 * i + 3]};
    }
    // Each word needs words up to 16 places back, so they are filled in rising order; the sums
    // wrap modulo 2^32, as SHA-256 requires.
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t t1 =
            k + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
        const std::uint32_t t2 =
            (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // Shifted from the last variable to the first, so that each value is copied before it is
        // overwritten; `e` must take the old `d` before `d` becomes `c`.
        k = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
    h[5] += f;
    h[6] += g;
    h[7] += k;
}

// The digest of `done` bytes already taken into `h` (whole blocks) followed by `n` bytes.
Digest Finish(Words h, std::uint64_t done, const unsigned char* data, std::size_t n) {
    std::size_t i = 0;
    // `i` never passes `n`, so the unsigned difference cannot wrap; 0 to 63 bytes remain for the
    // tail.
    for (; n - i >= 64; i += 64) {
        Compress(h, data + i);
    }
    unsigned char tail[128] = {};
    const std::size_t rest = n - i;
    if (rest > 0) {
        std::memcpy(tail, data + i, rest);
    }
    tail[rest] = 0x80;
    // The padding needs nine bytes, the 0x80 mark and an 8-byte length: a rest of 55 still fits
    // one block, while 56 makes 65 and takes two.
    const std::size_t blocks = rest + 9 <= 64 ? 1 : 2;
    // The length covers the blocks already in `h` too: 64 bytes done and 32 more give 768 bits.
    const std::uint64_t bits = (done + n) * 8;
    for (int j = 0; j < 8; ++j) {
        tail[blocks * 64 - 1 - j] = static_cast<unsigned char>(bits >> (8 * j));
    }
    Compress(h, tail);
    if (blocks == 2) {
        Compress(h, tail + 64);
    }
    Digest out;
    for (int j = 0; j < 8; ++j) {
        out[4 * j] = static_cast<unsigned char>(h[j] >> 24);
        out[4 * j + 1] = static_cast<unsigned char>(h[j] >> 16);
        out[4 * j + 2] = static_cast<unsigned char>(h[j] >> 8);
        out[4 * j + 3] = static_cast<unsigned char>(h[j]);
    }
    return out;
}

// HMAC-SHA-256 (RFC 2104) with the key's two padded blocks taken into their states once.
class Mac {
public:
    // HMAC wants a key of exactly one block: a longer one is replaced by its digest, a shorter one
    // is filled up with zeros, and one of 64 bytes is used as it is.
    explicit Mac(const QByteArray& key) {
        unsigned char block[64] = {};
        const auto* bytes = reinterpret_cast<const unsigned char*>(key.constData());
        const auto size = static_cast<std::size_t>(key.size());
        if (size > 64) {
            const Digest hashed = Finish(kInitial, 0, bytes, size);
            std::memcpy(block, hashed.data(), hashed.size());
        } else if (size > 0) {
            std::memcpy(block, bytes, size);
        }
        unsigned char pad[64];
        for (int j = 0; j < 64; ++j) {
            pad[j] = static_cast<unsigned char>(block[j] ^ 0x36);
        }
        Compress(inner_, pad);
        for (int j = 0; j < 64; ++j) {
            pad[j] = static_cast<unsigned char>(block[j] ^ 0x5c);
        }
        Compress(outer_, pad);
    }

    Digest Of(const unsigned char* data, std::size_t n) const {
        // The 64 counts the padded key block already compressed into the state.
        const Digest in = Finish(inner_, 64, data, n);
        return Finish(outer_, 64, in.data(), in.size());
    }

private:
    Words inner_ = kInitial;
    Words outer_ = kInitial;
};

}  // namespace

QByteArray DeriveKeyPbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                                 int keyBytes) {
    // Without this check zero iterations would give the same key as one, because U1 is computed
    // before the round loop.
    if (iterations <= 0 || keyBytes <= 0) {
        return {};
    }
    const Mac mac(password);
    QByteArray first = salt;
    first.append(4, '\0');
    // The pointer stays good through the loop because `first` is neither resized nor copied after
    // this.
    auto* index = reinterpret_cast<unsigned char*>(first.data()) + salt.size();
    QByteArray key;
    key.reserve(keyBytes);
    // Block i is U1 ^ U2 ^ ... ^ Uc, U1 = HMAC(salt || i as 4 bytes big-endian), Un = HMAC(Un-1).
    for (std::uint32_t block = 1; key.size() < keyBytes; ++block) {
        index[0] = static_cast<unsigned char>(block >> 24);
        index[1] = static_cast<unsigned char>(block >> 16);
        index[2] = static_cast<unsigned char>(block >> 8);
        index[3] = static_cast<unsigned char>(block);
        Digest u = mac.Of(reinterpret_cast<const unsigned char*>(first.constData()),
                          static_cast<std::size_t>(first.size()));
        Digest t = u;
        // Starts at 1 because `t` already holds U1; with one iteration the loop does not run.
        for (int round = 1; round < iterations; ++round) {
            u = mac.Of(u.data(), u.size());
            for (std::size_t i = 0; i < t.size(); ++i) {
                t[i] ^= u[i];
            }
        }
        // The last block is cut to what is still missing: for 40 bytes, 32 come from block 1 and 8
        // from block 2.
        const qsizetype take = std::min<qsizetype>(32, keyBytes - key.size());
        key.append(reinterpret_cast<const char*>(t.data()), take);
    }
    return key;
}

}  // namespace pw
