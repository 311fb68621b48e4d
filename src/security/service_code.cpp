/*
 * Keeps the service code's switch and secret in record 1 of one file and derives the day's code
 * from them with HMAC-SHA256. Nothing is cached: loading, preparing and saving each read the file
 * again. Both saving paths go through Write, which supplies a missing secret first.
 */
#include "security/service_code.h"

#include "core/record_codec.h"
#include "core/state_paths.h"
#include "write/write_engine.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <array>

namespace pw {
namespace {

// In base64, 32 bytes take 44 characters, exactly the width of the Secret field.
constexpr int kSecretBytes = 32;

RecordFile ServiceFile() {
    return RecordFile(DataPath + QLatin1String(kServiceCodeFile), ServiceCodeRecord::kRecordSize);
}

// Strict: a stray character or a wrong length gives an empty array, which callers treat as no
// secret.
QByteArray DecodeSecret(const FixedText<44>& text) {
    const auto decoded = QByteArray::fromBase64Encoding(text.Trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || (*decoded).size() != kSecretBytes) {
        return {};
    }
    return *decoded;
}

QByteArray NewSecret() {
    std::array<quint32, kSecretBytes / 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char*>(words.data()), kSecretBytes);
}

ServiceCodeRecord ReadOrNew() {
    return ServiceFile().ReadRecord<ServiceCodeRecord>(1).value_or(ServiceCodeRecord{});
}

IoStatus Write(ServiceCodeRecord rec) {
    // A usable secret is kept, because a new one would change the code of every day.
    if (DecodeSecret(rec.Secret).isEmpty()) {
        rec.Secret = QString::fromLatin1(NewSecret().toBase64());
    }
    return ServiceFile().WriteRecord(1, rec);
}

}  // namespace

ServiceCodeSetting LoadServiceCodeSetting() {
    ServiceCodeSetting setting;
    if (const auto rec = ServiceFile().ReadRecord<ServiceCodeRecord>(1)) {
        setting.secret = DecodeSecret(rec->Secret);
        // Only -1 switches it on, and an undecodable secret forces it off.
        setting.enabled = rec->Enabled == -1 && !setting.secret.isEmpty();
    }
    return setting;
}

IoStatus PrepareServiceCodeSecret() {
    const ServiceCodeRecord rec = ReadOrNew();
    if (!DecodeSecret(rec.Secret).isEmpty()) {
        return IoStatus::Ok();
    }
    return Write(rec);
}

IoStatus SaveServiceCodeEnabled(bool enabled) {
    ServiceCodeRecord rec = ReadOrNew();
    rec.Enabled = enabled ? -1 : 0;
    return Write(rec);
}

QString ServiceCodeFor(const ServiceCodeSetting& setting, const QDate& day) {
    if (!setting.enabled || setting.secret.isEmpty() || !day.isValid()) {
        return {};
    }
    const QByteArray mac =
        QMessageAuthenticationCode::hash(day.toString(QStringLiteral("yyyyMMdd")).toLatin1(),
                                         setting.secret, QCryptographicHash::Sha256);
    quint32 number = 0;
    for (int i = 0; i < 4; ++i) {
        // Bytes 1, 2, 3, 4 give 0x01020304, or 16909060. The unsigned cast keeps bytes above 127
        // from being sign-extended.
        number = (number << 8) | static_cast<quint8>(mac[i]);
    }
    // There are no leading zeros: a remainder of 42 gives "42".
    return QString::number(number % 100000000U);
}

}  // namespace pw
