#include "cards/card_file.h"

#include "cards/card_shift.h"
#include "core/date_text.h"
#include "core/record_file.h"
#include "core/state_dialogs.h"
#include "core/state_mainwin.h"
#include "core/state_paths.h"
#include "platform/file_steps.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
IoStatus ReadCardBytes(const QString& path, const QString* existing, QByteArray& bytes,
                       uint32_t* mode) {
    QString why;
    bool missing = false;
    std::optional<QByteArray> read =
        ReadWholeFile(existing != nullptr ? *existing : path, &why, &missing, mode);
    if (!read && missing && existing == nullptr) {
        const QString found = FindExistingFile(path);
        if (found.isEmpty()) {
            return CardNotFound(path);
        }
        read = ReadWholeFile(found, &why, nullptr, mode);
    }
    if (!read) {
        return IoStatus::Fail(
            QStringLiteral("The time card %1 cannot be read (%2).").arg(path, why));
    }
    bytes = std::move(*read);
    return IoStatus::Ok();
}

// Reads the card into pages 1 to its page count of `set`, in stored form. Everything is checked
// before the first page of `set` changes. `mode` and `length` (optional) receive the file's
// st_mode and its length.
IoStatus DecodeStoredPages(const QString& path, const QByteArray& bytes, CardSet& set);

IoStatus ReadStoredPages(const QString& path, const QString* existing, CardSet& set,
                         uint32_t* mode = nullptr, qint64* length = nullptr) {
    QByteArray bytes;
    if (IoStatus read = ReadCardBytes(path, existing, bytes, mode); !read) {
        return read;
    }
    if (length != nullptr) {
        *length = bytes.size();
    }
    return DecodeStoredPages(path, bytes, set);
}

// The card open as `fd` (closed here), read whole; `mode` receives its st_mode. False, with
// nothing read, when the file that was opened has no name any more (another computer replaced
// it whole before the lock was had): the caller reads it anew by its name.
bool ReadOpenedCard(int fd, QByteArray& bytes, uint32_t& mode, IoStatus& status) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_nlink == 0) {
        ::close(fd);
        return false;
    }
    mode = st.st_mode;
    status = IoStatus::Ok();
    if (!S_ISREG(st.st_mode)) {
        status = IoStatus::Fail(QStringLiteral("not a file"));
    } else if (const int err = ReadAllAt(fd, 0, st.st_size, bytes)) {
        status = IoStatus::Fail(SystemErrorText(err));
    }
    ::close(fd);
    return true;
}

IoStatus DecodeStoredPages(const QString& path, const QByteArray& bytes, CardSet& set) {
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

namespace {

// Pages 1 to the page count of a plain card set in their stored form, back to back in
// `content`; false for a page count outside 1 to 10 (`failure` then says so).
bool StoredContent(const QString& path, const CardSet& set, QByteArray& content,
                   IoStatus& failure) {
    const int count = set[1].PageCount;
    if (count < 1 || count > CardPage::kMaxPages) {
        failure = IoStatus::Fail(
            QStringLiteral("The time card %1 was not saved: page count %2.").arg(path).arg(count));
        return false;
    }
    // Each page is shifted in a copy of its own, so that memory never holds the stored form
    // of the card and only the pages written are copied.
    const bool shifted = CardIsStoredShifted(set);
    content = QByteArray(static_cast<qsizetype>(count) * CardPage::kRecordSize, '\0');
    for (int p = 1; p <= count; ++p) {
        CardPage page = set[p];
        if (shifted) {
            ShiftCardPage(page, kCardShiftStore);
        }
        EncodeRecordInto(page,
                         content.data() + static_cast<qsizetype>(p - 1) * CardPage::kRecordSize);
    }
    return true;
}

}  // namespace

IoStatus WriteCard(const QString& path, const CardSet& set) {
    QByteArray content;
    IoStatus failure;
    if (!StoredContent(path, set, content, failure)) {
        return failure;
    }
    return RecordFile(path, CardPage::kRecordSize).RewriteFirstJoined(content);
}

IoStatus WriteOpenCard(const OpenCard& card) {
    if (card.SeenPath.isEmpty() || card.SeenPath != card.CardPath) {
        return WriteCard(card.CardPath, card.CurCard);
    }
    QByteArray content;
    IoStatus failure;
    if (!StoredContent(card.CardPath, card.CurCard, content, failure)) {
        return failure;
    }
    return RecordFile(card.CardPath, CardPage::kRecordSize)
        .RewriteFirstLookedUp(content, card.SeenFile, card.SeenMode, card.SeenLength);
}

void LoadEditCard(OpenCard& card) {
    // A workstation that found at start that it cannot write the shared folder opens no card
    // for punching: nothing punched there could be saved.
    if (NoWriteAccess == -1) {
        DialogCode = kCardNotAvailable;
        return;
    }
    // A card that is not there is refused without creating anything, not even its lock file.
    // The card is opened by its name as it stands first: that open finds it, and serves the
    // read once the lock is had.
    QString existing = card.CardPath;
    int opened = ::open(QFile::encodeName(existing).constData(), O_RDONLY | O_CLOEXEC);
    if (opened < 0) {
        existing = FindExistingFile(card.CardPath);
        if (existing.isEmpty()) {
            DialogCode = kCardNotAvailable;
            return;
        }
    }
    const LockHandle lock = LockCard(existing);
    if (lock == 0) {
        if (opened >= 0) {
            ::close(opened);
        }
        DialogCode = kCardNotAvailable;
        return;
    }
    // The pages are checked before the first one lands: a card that cannot be read leaves
    // the open card as it was.
    uint32_t mode = 0;
    qint64 length = 0;
    QByteArray bytes;
    IoStatus read;
    const bool readOpened = opened >= 0 && ReadOpenedCard(opened, bytes, mode, read);
    if (readOpened) {
        length = bytes.size();
    }
    if (readOpened ? !read || !DecodeStoredPages(card.CardPath, bytes, card.CurCard)
                   : !ReadStoredPages(card.CardPath, &existing, card.CurCard, &mode, &length)) {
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
    // Under its lock the card stays as it was read: the save needs no other look at it.
    card.SeenPath = card.CardPath;
    card.SeenFile = existing;
    card.SeenMode = mode;
    card.SeenLength = length;
}

void ReleaseCardLock(OpenCard& card) {
    if (card.CardLockNo != 0) {
        ReleaseLock(card.CardLockNo);
        card.CardLockNo = 0;
    }
    card.SeenPath.clear();
}

}  // namespace pw
