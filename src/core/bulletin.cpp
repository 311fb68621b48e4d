/*
 * Converts bulletin text and posting times to and from their stored forms; each pair must keep
 * matching.
 */
#include "core/bulletin.h"

#include "core/notice_record.h"

namespace pw {

namespace {

const QString kPostedAtForm = QStringLiteral("yyyy-MM-dd HH:mm:ss");

}  // namespace

QString ShiftBulletinText(const QString& text) {
    QByteArray latin = text.toLatin1();
    for (char& ch : latin) {
        // The unsigned cast keeps codes above 127 positive; the mask wraps sums past 255 into one
        // byte.
        ch = static_cast<char>((static_cast<unsigned char>(ch) + NoticeRecord::kBulletinShift) &
                               0xFF);
    }
    return QString::fromLatin1(latin);
}

QString UnshiftBulletinText(const FixedText<255>& stored) {
    // Padding is trimmed while still blank, since unshifting would change it.
    QByteArray latin = stored.RightTrimmed().toLatin1();
    for (char& ch : latin) {
        ch = static_cast<char>(
            (static_cast<unsigned char>(ch) + 256 - NoticeRecord::kBulletinShift) & 0xFF);
    }
    return QString::fromLatin1(latin);
}

QString PostedAtText(const QDateTime& when) {
    return when.toString(kPostedAtForm);
}

std::optional<QDateTime> ReadFixedPostedAt(const QString& text) {
    const QString t = text.trimmed();
    // Only text of 19 characters, the form's length, goes on to parsing.
    if (t.size() != kPostedAtForm.size()) {
        return std::nullopt;
    }
    QDateTime when = QDateTime::fromString(t, kPostedAtForm);
    if (!when.isValid()) {
        return std::nullopt;
    }
    return when;
}

}  // namespace pw
