#include "cards/card_file.h"

#include "cards/card_shift.h"
#include "core/date_text.h"
#include "core/record_file.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "platform/file_lock.h"

#include <QFile>

#include <vector>

namespace pw {

namespace {

const QString kClosedWord = QStringLiteral("Closed");

}  // namespace

QString CardFolderName(const EmployeeRecord& e) {
    QString name = e.FirstName.Trimmed() + e.MiddleInitial.Trimmed() + e.LastName.Trimmed() +
                   e.EmployeeNumber.Trimmed();
    // A field never filled in holds NULs, which no file name may contain.
    name.remove(QChar(0));
    return name;
}

QString CardFolderPath(const EmployeeRecord& employee) {
    return DataPath + QLatin1String(kCardRoot) + QLatin1Char('/') + CardFolderName(employee);
}

QString CardFileName(const QDate& first, const QDate& last) {
    return FormatDate(first, DateFmtMedium) + QStringLiteral(" - ") +
           FormatDate(last, DateFmtMedium) + QLatin1String(kCardExtension);
}

QString CardLockPath(const QString& cardPath) {
    return cardPath.chopped(3) + QStringLiteral("bak");
}

QString ClosedCardPath(const QString& cardPath, const QDateTime& when) {
    QString base = cardPath;
    if (base.endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive)) {
        base.chop(4);
    }
    return base + QString(10, QLatin1Char(' ')) + kClosedWord + QString(8, QLatin1Char(' ')) +
           FormatDate(when.date(), DateFmtCompact) + QLatin1Char(' ') +
           when.time().toString(QStringLiteral("HHmmss")) + QLatin1String(kCardExtension);
}

QString ReopenedCardPath(const QString& closedPath) {
    const qsizetype at = closedPath.lastIndexOf(kClosedWord);
    if (at < 0) {
        return closedPath;
    }
    QString base = closedPath.left(at);
    while (base.endsWith(QLatin1Char(' '))) {
        base.chop(1);
    }
    return base + QLatin1String(kCardExtension);
}

IoStatus ReadCardStored(const QString& path, CardSet& set) {
    const QString existing = FindExistingFile(path);
    if (existing.isEmpty()) {
        return IoStatus::Fail(QStringLiteral("The time card %1 was not found.").arg(path));
    }
    QFile file(existing);
    if (!file.open(QIODevice::ReadOnly)) {
        return IoStatus::Fail(
            QStringLiteral("The time card %1 cannot be read (%2).").arg(path, file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    const auto bad = [&path](const QString& why) {
        return IoStatus::Fail(QStringLiteral("The time card %1 is damaged (%2).").arg(path, why));
    };
    if (bytes.isEmpty() || bytes.size() % CardPage::kRecordSize != 0) {
        return bad(QStringLiteral("its length is not a whole number of pages"));
    }
    CardPage first{};
    DecodeRecord(bytes.left(CardPage::kRecordSize), first);
    const int count = first.PageCount;
    if (count < 1 || count > CardPage::kMaxPages) {
        return bad(QStringLiteral("page count %1").arg(count));
    }
    if (bytes.size() < static_cast<qsizetype>(count) * CardPage::kRecordSize) {
        return bad(QStringLiteral("it has fewer pages than it says"));
    }
    set[1] = first;
    for (int p = 2; p <= count; ++p) {
        DecodeRecord(
            bytes.mid(static_cast<qsizetype>(p - 1) * CardPage::kRecordSize, CardPage::kRecordSize),
            set[static_cast<std::size_t>(p)]);
    }
    return IoStatus::Ok();
}

IoStatus ReadCard(const QString& path, CardSet& set) {
    CardSet read = set;
    IoStatus status = ReadCardStored(path, read);
    if (!status) {
        return status;
    }
    ShiftCardSet(read, kCardShiftLoad);
    set = read;
    return status;
}

IoStatus WriteCard(const QString& path, const CardSet& set) {
    const int count = set[1].PageCount;
    if (count < 1 || count > CardPage::kMaxPages) {
        return IoStatus::Fail(
            QStringLiteral("The time card %1 was not saved: page count %2.").arg(path).arg(count));
    }
    // Shift a copy, so that memory never holds the stored form.
    CardSet stored = set;
    ShiftCardSet(stored, kCardShiftStore);
    std::vector<QByteArray> records;
    records.reserve(static_cast<std::size_t>(count));
    for (int p = 1; p <= count; ++p) {
        records.push_back(EncodeRecord(stored[static_cast<std::size_t>(p)]));
    }
    return RecordFile(path, CardPage::kRecordSize).RewriteFirst(records);
}

void LoadEditCard() {
    // A card that is not there is refused without creating anything, not even its lock file.
    if (!FileExists(CardPath)) {
        DialogCode = kCardNotAvailable;
        return;
    }
    const LockHandle lock = LockFileExclusive(CardLockPath(CardPath));
    if (lock == 0) {
        DialogCode = kCardNotAvailable;
        return;
    }
    CardSet read = CurCard;
    if (!ReadCardStored(CardPath, read)) {
        ReleaseLock(lock);
        DialogCode = kCardNotAvailable;
        return;
    }
    if (read[1].Closed == -1) {
        // A closed card stays in its stored form; nothing may punch it, so no lock is kept.
        CurCard = read;
        ReleaseLock(lock);
        DialogCode = kCardClosed;
        return;
    }
    ShiftCardSet(read, kCardShiftLoad);
    CurCard = read;
    ReleaseCardLock();
    CardLockNo = lock;
}

void ReleaseCardLock() {
    if (CardLockNo != 0) {
        ReleaseLock(CardLockNo);
        CardLockNo = 0;
    }
}

}  // namespace pw
