#include "cards/card_file.h"

#include "cards/card_shift.h"
#include "core/date_text.h"
#include "core/record_file.h"
#include "core/state_dialogs.h"
#include "core/state_mainwin.h"
#include "core/state_paths.h"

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

namespace {

IoStatus CardNotFound(const QString& path) {
    return IoStatus::Fail(QStringLiteral("The time card %1 was not found.").arg(path));
}

// The stored bytes of the card at `path`, found as `existing`; with no `existing`, the
// exact spelling is read at once and the folder searched for another only when there is no
// file of that name.
IoStatus ReadCardBytes(const QString& path, const QString* existing, QByteArray& bytes) {
    QString why;
    bool missing = false;
    std::optional<QByteArray> read =
        ReadWholeFile(existing != nullptr ? *existing : path, &why, &missing);
    if (!read && missing && existing == nullptr) {
        const QString found = FindExistingFile(path);
        if (found.isEmpty()) {
            return CardNotFound(path);
        }
        read = ReadWholeFile(found, &why);
    }
    if (!read) {
        return IoStatus::Fail(
            QStringLiteral("The time card %1 cannot be read (%2).").arg(path, why));
    }
    bytes = std::move(*read);
    return IoStatus::Ok();
}

// Reads the card into pages 1 to its page count of `set`, in stored form. Everything is checked
// before the first page of `set` changes.
IoStatus ReadStoredPages(const QString& path, const QString* existing, CardSet& set) {
    QByteArray bytes;
    if (IoStatus read = ReadCardBytes(path, existing, bytes); !read) {
        return read;
    }
    const auto bad = [&path](const QString& why) {
        return IoStatus::Fail(QStringLiteral("The time card %1 is damaged (%2).").arg(path, why));
    };
    if (bytes.isEmpty() || bytes.size() % CardPage::kRecordSize != 0) {
        return bad(QStringLiteral("its length is not a whole number of pages"));
    }
    static const int kPageCountAt = PackedOffsetOf(&CardPage::PageCount);
    const int count = ReadPackedInteger<int16_t>(bytes.constData() + kPageCountAt);
    if (count < 1 || count > CardPage::kMaxPages) {
        return bad(QStringLiteral("page count %1").arg(count));
    }
    // A card holds at most seven days; any other last day would put rows off the card.
    static const int kLastDayAt = PackedOffsetOf(&CardPage::LastDayIndex);
    const int lastDay = ReadPackedInteger<int16_t>(bytes.constData() + kLastDayAt);
    if (lastDay < 0 || lastDay > 6) {
        return bad(QStringLiteral("last day index %1").arg(lastDay));
    }
    if (bytes.size() < static_cast<qsizetype>(count) * CardPage::kRecordSize) {
        return bad(QStringLiteral("it has fewer pages than it says"));
    }
    for (int p = 1; p <= count; ++p) {
        DecodeRecordFrom(bytes.constData() + static_cast<qsizetype>(p - 1) * CardPage::kRecordSize,
                         set[p]);
    }
    return IoStatus::Ok();
}

IoStatus ReadPlainPages(const QString& path, const QString* existing, CardSet& set) {
    IoStatus status = ReadStoredPages(path, existing, set);
    if (status) {
        ShiftCardSet(set, kCardShiftLoad);
    }
    return status;
}

}  // namespace

IoStatus ReadCardStored(const QString& path, CardSet& set) {
    return ReadStoredPages(path, nullptr, set);
}

IoStatus ReadCard(const QString& path, CardSet& set) {
    return ReadPlainPages(path, nullptr, set);
}

IoStatus ReadCardAt(const QString& path, const QString& existing, CardSet& set) {
    return ReadPlainPages(path, &existing, set);
}

LockHandle LockCard(const QString& existing) {
    return LockFileExclusiveAt(CardLockPath(existing));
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
        records.push_back(EncodeRecord(stored[p]));
    }
    return RecordFile(path, CardPage::kRecordSize).RewriteFirst(records);
}

void LoadEditCard(OpenCard& card) {
    // A workstation that found at start that it cannot write the shared folder opens no card
    // for punching: nothing punched there could be saved.
    if (NoWriteAccess == -1) {
        DialogCode = kCardNotAvailable;
        return;
    }
    // A card that is not there is refused without creating anything, not even its lock file.
    const QString existing = FindExistingFile(card.CardPath);
    if (existing.isEmpty()) {
        DialogCode = kCardNotAvailable;
        return;
    }
    const LockHandle lock = LockCard(existing);
    if (lock == 0) {
        DialogCode = kCardNotAvailable;
        return;
    }
    // The pages are checked before the first one lands: a card that cannot be read leaves
    // the open card as it was.
    if (!ReadStoredPages(card.CardPath, &existing, card.CurCard)) {
        ReleaseLock(lock);
        DialogCode = kCardNotAvailable;
        return;
    }
    if (card.CurCard[1].Closed == -1) {
        // A closed card stays in its stored form; nothing may punch it, so no lock is kept.
        ReleaseLock(lock);
        DialogCode = kCardClosed;
        return;
    }
    ShiftCardSet(card.CurCard, kCardShiftLoad);
    ReleaseCardLock(card);
    card.CardLockNo = lock;
}

void ReleaseCardLock(OpenCard& card) {
    if (card.CardLockNo != 0) {
        ReleaseLock(card.CardLockNo);
        card.CardLockNo = 0;
    }
}

}  // namespace pw
