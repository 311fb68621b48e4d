/*
 * Turns a typed master password into its stored field and checks entries against that field.
 * StoredMasterPasswordForm sorts a field by its first characters, and matching and upgrading both
 * branch on that result. Hashed fields are split into salt, key and round count and the entry is
 * derived again with them; legacy fields are shifted back and compared as text. Fold is applied to
 * both sides, so the stored and the typed password are always brought to the same shape.
 */
#include "security/master_password.h"

#include "core/bounded_array.h"
#include "core/text_shift.h"
#include "platform/password_key.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <array>

namespace pw {
namespace {

// The old store shift. It moves letters and digits to codes above 127, so a legacy value never
// begins with the marker of the hashed form.
constexpr int kLegacyShift = 100;

// A marker, 12 characters of salt and 24 of key: 39 characters, base64url without padding, so no
// blank ever appears inside the value and the field's trimming cannot cut it. The marker says
// how many rounds made the key: "$2$" 600,000, for every password set now; "$1$" 60,000, for
// those set by earlier versions, which still verify.
constexpr char kMarker[] = "$2$";
constexpr char kOldMarker[] = "$1$";
constexpr int kMarkerLength = 3;
// Both byte counts are multiples of three, and base64 makes four characters of three bytes: 9 give
// 12 and 18 give 24, with no padding. The total of 39 fits the 40-character field; changing a size
// means changing its character count too.
constexpr int kSaltBytes = 9;
constexpr int kSaltChars = 12;
constexpr int kKeyBytes = 18;
constexpr int kKeyChars = 24;
constexpr int kIterations = 600000;
constexpr int kOldIterations = 60000;

constexpr auto kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// " abc1 " becomes "ABC1". The stored hashes were made from this shape, so any change here would
// stop existing passwords from matching.
QByteArray Fold(const QString& password) {
    return password.trimmed().toUpper().toUtf8();
}

QByteArray Derive(const QByteArray& folded, const QByteArray& salt, int iterations) {
    return DeriveKeyPbkdf2Sha256(folded, salt, iterations, kKeyBytes);
}

// Compares without stopping at the first difference, so the time taken tells nothing.
bool SameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return diff == 0;
}

struct HashedParts {
    QByteArray salt;
    QByteArray key;
    int iterations = 0;
    bool ok = false;
};

// The salt is at characters 3 to 14 and the key at 15 to 38, so the exact length is checked before
// anything is cut out. `ok` is set only at the end; on an early return the other members must not
// be used.
HashedParts SplitHashed(const QString& trimmed) {
    HashedParts parts;
    if (trimmed.size() != kMarkerLength + kSaltChars + kKeyChars) {
        return parts;
    }
    if (trimmed.startsWith(QLatin1String(kMarker))) {
        parts.iterations = kIterations;
    } else if (trimmed.startsWith(QLatin1String(kOldMarker))) {
        parts.iterations = kOldIterations;
    } else {
        return parts;
    }
    const QByteArray text = trimmed.toLatin1();
    // Without the abort flag Qt would skip invalid characters and decode the rest; with it a
    // damaged value fails.
    const auto salt = QByteArray::fromBase64Encoding(
        text.mid(kMarkerLength, kSaltChars), kBase64 | QByteArray::AbortOnBase64DecodingErrors);
    const auto key = QByteArray::fromBase64Encoding(
        text.mid(kMarkerLength + kSaltChars), kBase64 | QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !key || (*salt).size() != kSaltBytes || (*key).size() != kKeyBytes) {
        return parts;
    }
    parts.salt = *salt;
    parts.key = *key;
    parts.ok = true;
    return parts;
}

}  // namespace

QString ShiftPassword(const QString& text, int16_t decode) {
    QByteArray bytes = text.toLatin1();
    // Only -1 shifts back; every other value shifts forward. "A" (65) is stored as 165.
    const int delta = decode == -1 ? -kLegacyShift : kLegacyShift;
    for (char& c : bytes) {
        c = static_cast<char>(ShiftByte(static_cast<std::uint8_t>(c), delta));
    }
    return QString::fromLatin1(bytes);
}

MasterPasswordForm StoredMasterPasswordForm(const MasterPasswordField& field) {
    const QString trimmed = field.Trimmed();
    // A field of NUL characters counts as empty too, since trimming does not remove them.
    if (trimmed.isEmpty() || trimmed.count(QChar(u'\0')) == trimmed.size()) {
        return MasterPasswordForm::Empty;
    }
    // A "$" at the front without a valid hash behind it is Unknown, so it is never decoded as a
    // shifted password.
    if (trimmed.startsWith(QLatin1Char('$'))) {
        return SplitHashed(trimmed).ok ? MasterPasswordForm::Hashed : MasterPasswordForm::Unknown;
    }
    return MasterPasswordForm::Legacy;
}

MasterPasswordField MakeMasterPasswordField(const QString& plain) {
    MasterPasswordField field;
    const QByteArray folded = Fold(plain);
    if (folded.isEmpty()) {
        field = QString();
        return field;
    }
    // Three 32-bit words give 12 random bytes, of which the salt takes the first 9.
    BoundedArray<quint32, 0, 2> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray salt(reinterpret_cast<const char*>(words.data()), kSaltBytes);
    const QByteArray text = QByteArray(kMarker) + salt.toBase64(kBase64) +
                            Derive(folded, salt, kIterations).toBase64(kBase64);
    field.AssignBytes(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    return field;
}

bool MasterPasswordMatches(const MasterPasswordField& field, const QString& entry) {
    const QByteArray folded = Fold(entry);
    if (folded.isEmpty()) {
        return false;
    }
    switch (StoredMasterPasswordForm(field)) {
        case MasterPasswordForm::Hashed: {
            // The split cannot fail here, as the Hashed form is reported only when the same split
            // succeeded.
            const HashedParts parts = SplitHashed(field.Trimmed());
            return SameBytes(Derive(folded, parts.salt, parts.iterations), parts.key);
        }
        case MasterPasswordForm::Legacy:
            return SameBytes(Fold(ShiftPassword(field.Trimmed(), -1)), folded);
        case MasterPasswordForm::Empty:
        case MasterPasswordForm::Unknown:
            break;
    }
    return false;
}

// Hashes with the older marker are not legacy and keep their 60,000 rounds. Calling this again on
// an upgraded field changes nothing.
MasterPasswordField UpgradeMasterPassword(const MasterPasswordField& field) {
    if (!IsLegacyMasterPassword(field)) {
        return field;
    }
    return MakeMasterPasswordField(ShiftPassword(field.Trimmed(), -1));
}

}  // namespace pw
