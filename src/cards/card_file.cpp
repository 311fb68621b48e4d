#include "cards/card_file.h"

#include "cards/card_files.h"
#include "cards/card_move_record.h"
#include "cards/card_room_maker.h"
#include "cards/card_shift.h"
#include "core/codes.h"
#include "core/data_names.h"
#include "core/date_text.h"
#include "core/employee_record.h"
#include "core/program_message.h"
#include "core/record_codec.h"
#include "core/state_dialogs.h"
#include "core/state_mainwin.h"
#include "core/state_paths.h"
#include "platform/file_lock.h"
#include "platform/file_steps.h"
#include "store/safe_names.h"
#include "write/write_engine.h"

#include <QFile>
#include <QFileInfo>
#include <QStringBuilder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pw {

namespace {

const QString kClosedWord = QStringLiteral("Closed");

}  // namespace

namespace {

// Puts the characters of `field` without its leading and trailing blanks at `out`, and moves
// `out` past them; NULs are left out.
template <std::size_t N>
void PutTrimmedField(const FixedText<N>& field, char16_t*& out) {
    const std::string_view v = field.View();
    const auto first = v.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return;
    }
    const auto last = v.find_last_not_of(' ');
    for (std::size_t i = first; i <= last; ++i) {
        if (v[i] != '\0') {
            *out++ = static_cast<unsigned char>(v[i]);  // Latin-1
        }
    }
}

}  // namespace

QString CardFolderName(const EmployeeRecord& e) {
    // The four fields trimmed one after the other; a field never filled in holds NULs, which no
    // file name may contain. Made in one buffer: the rack makes the name of every employee it
    // shows at each refresh.
    std::array<char16_t, sizeof(e.FirstName) + sizeof(e.MiddleInitial) + sizeof(e.LastName) +
                             sizeof(e.EmployeeNumber)>
        buffer;
    char16_t* out = buffer.data();
    PutTrimmedField(e.FirstName, out);
    PutTrimmedField(e.MiddleInitial, out);
    PutTrimmedField(e.LastName, out);
    PutTrimmedField(e.EmployeeNumber, out);
    return QString(reinterpret_cast<const QChar*>(buffer.data()), out - buffer.data());
}

std::optional<QString> CardFolderProblem(const EmployeeRecord& employee) {
    return NameProblemOf(CardFolderName(employee));
}

std::optional<QString> CardFolderPath(const EmployeeRecord& employee) {
    const QString name = CardFolderName(employee);
    if (NameProblemOf(name)) {
        return std::nullopt;
    }
    return QString(DataPath % QLatin1String(kCardRoot) % QLatin1Char('/') % name);
}

QString NoCardFolderText(const EmployeeRecord& employee) {
    const QString who = (EmployeeDisplayName(employee, NameForm::FirstLast) + QLatin1Char(' ') +
                         employee.EmployeeNumber.Trimmed())
                            .simplified()
                            .remove(QChar(0));
    return QStringLiteral(
               "The employee %1 has no time card folder: the name and number make no "
               "usable folder name (%2) Correct them in the employee database.")
        .arg(who.isEmpty() ? QStringLiteral("without a name") : QStringLiteral("\"%1\"").arg(who),
             CardFolderProblem(employee).value_or(QString()));
}

QString CardFileName(const QDate& first, const QDate& last) {
    return FormatDate(first, DateFmtMedium) + QStringLiteral(" - ") +
           FormatDate(last, DateFmtMedium) + QLatin1String(kCardExtension);
}

QString CardLockPath(const QString& cardPath) {
    // The card punched now is most often the one punched last: its lock's name is kept beside
    // the card's path it was made of.
    // A cache: the lock's name depends on the card's path alone.
    thread_local QString lastCard;
    thread_local QString lastLock;
    if (lastCard.isNull() || cardPath != lastCard) {
        lastLock = cardPath.chopped(3) + QLatin1String(kCardLockExtension);
        lastCard = cardPath;
    }
    return lastLock;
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

namespace {

// "The time card PATH cannot be read (WHY)."
QString CardUnreadableText(const QString& path, const QString& why) {
    return QStringLiteral("The time card %1 cannot be read (%2).").arg(path, why);
}

IoStatus CardNotFound(const QString& path) {
    return IoStatus::Fail(QStringLiteral("The time card %1 was not found.").arg(path));
}

// The name of the file at `path` as the system takes it, QFile::encodeName's bytes, in a
// buffer kept from one read to the next: a name of ASCII characters only, what card paths
// hold, is its own characters in any of the encodings a name may be given in. Other names
// are encoded in `other`.
const char* FileNameBytes(QStringView path, QByteArray& other) {
    // A buffer, refilled at every call; not program state.
    thread_local std::string ascii;
    const QChar* chars = path.constData();
    const auto size = static_cast<std::size_t>(path.size());
    ascii.resize(size);
    char* const out = ascii.data();
    char16_t all = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const char16_t c = chars[i].unicode();
        all |= c;
        out[i] = static_cast<char>(c);
    }
    if (all >= 0x80) {
        other = QFile::encodeName(path.toString());
        return other.constData();
    }
    return ascii.c_str();
}

// The bytes of the file at `path` (exactly that spelling) in the folder open as `dir`
// (AT_FDCWD: `path` as it stands), read the way a plain read of a whole file reads them: open,
// read to the end, close. They land in `buffer`, `size` of them. Fails as ReadWholeFile fails:
// `why` says why, `missing` when there is no such file, and what is not a file is refused as a
// folder is. Whether it is a file is asked only when that can matter: when what was read
// cannot be a card, or runs past the largest card.
bool ReadCardFile(int dir, QStringView path, std::vector<char>& buffer, qsizetype& size,
                  QString& why, bool& missing) {
    const auto fail = [&why, &missing](int err) {
        why = SystemErrorText(err);
        missing = err == ENOENT;
        return false;
    };
    // Not blocking: a pipe under a card's name would otherwise hold the open until something
    // writes to it. A plain file reads the same either way. A link is not followed.
    QByteArray encoded;
    const int fd = OpenLeavingAccessTime(dir, FileNameBytes(path, encoded),
                                         O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
    if (fd < 0) {
        return fail(errno == ELOOP ? kNotRegularFile : errno);
    }
    const auto isFile = [fd] {
        struct stat st {};
        return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    };
    // One read takes the largest card whole; the next one finds the end.
    constexpr std::size_t kChunk = std::size_t{CardPage::kMaxPages} * CardPage::kRecordSize + 1;
    size = 0;
    bool askedKind = false;
    for (;;) {
        if (buffer.size() < static_cast<std::size_t>(size) + kChunk) {
            buffer.resize(static_cast<std::size_t>(size) + kChunk);
        }
        std::size_t got = 0;
        if (const int err = ReadUpTo(fd, buffer.data() + size, kChunk, got); err != 0) {
            ::close(fd);
            return fail(err);
        }
        size += static_cast<qsizetype>(got);
        if (size >= static_cast<qsizetype>(kChunk) && !askedKind) {
            askedKind = true;
            if (!isFile()) {
                ::close(fd);
                return fail(kNotRegularFile);
            }
        }
        if (size > kSmallFileLimit) {
            ::close(fd);
            return fail(kFileTooLarge);
        }
        if (got < kChunk) {
            break;  // the end of the file
        }
    }
    const bool wholePages = size > 0 && size % CardPage::kRecordSize == 0;
    if (!wholePages && !askedKind && !isFile()) {
        ::close(fd);
        return fail(kNotRegularFile);
    }
    ::close(fd);
    return true;
}

// The stored bytes of the card at `path`, found as `existing`; with no `existing`, the
// exact spelling is read at once and the folder searched for another only when there is no
// file of that name. The bytes lie in `buffer`, `size` of them.
IoStatus ReadCardBytes(const QString& path, const QString* existing, std::vector<char>& buffer,
                       qsizetype& size) {
    QString why;
    bool missing = false;
    bool read =
        ReadCardFile(AT_FDCWD, existing != nullptr ? *existing : path, buffer, size, why, missing);
    if (!read && missing && existing == nullptr) {
        const FoundFile found = LookUpFile(path);
        if (found.Missing()) {
            return CardNotFound(path);
        }
        if (found.Failed()) {
            return IoStatus::Fail(CardUnreadableText(path, LookUpReason(path, found.error)));
        }
        read = ReadCardFile(AT_FDCWD, found.path, buffer, size, why, missing);
    }
    if (!read) {
        return IoStatus::Fail(CardUnreadableText(path, why));
    }
    return IoStatus::Ok();
}

// Reads the card into pages 1 to its page count of `set`, in stored form. Everything is checked
// before the first page of `set` changes.
IoStatus DecodeStoredPages(const QString& path, const char* bytes, qsizetype size, CardSet& set);

// The buffer the plain card reads read into: kept from one card to the next.
std::vector<char>& ReadBuffer() {
    // A buffer, refilled at every read; not program state.
    thread_local std::vector<char> buffer;
    return buffer;
}

// The card's bytes read into ReadBuffer and decoded into `set` by `decode`.
using PagesDecoder = IoStatus (*)(const QString&, const char*, qsizetype, CardSet&);
IoStatus ReadPagesWith(const QString& path, const QString* existing, CardSet& set,
                       PagesDecoder decode) {
    std::vector<char>& buffer = ReadBuffer();
    qsizetype size = 0;
    if (IoStatus read = ReadCardBytes(path, existing, buffer, size); !read) {
        return read;
    }
    return decode(path, buffer.data(), size, set);
}

IoStatus ReadStoredPages(const QString& path, const QString* existing, CardSet& set) {
    return ReadPagesWith(path, existing, set, DecodeStoredPages);
}

// ReadStoredPages of the card found on disk as `existing`, for a save that needs what the read
// saw: `mode` and `length` receive the file's st_mode and its length.
IoStatus ReadStoredPagesSeen(const QString& path, const QString& existing, CardSet& set,
                             uint32_t& mode, qint64& length) {
    QString why;
    std::optional<QByteArray> read = ReadWholeFile(existing, &why, nullptr, &mode);
    if (!read) {
        return IoStatus::Fail(CardUnreadableText(path, why));
    }
    length = read->size();
    return DecodeStoredPages(path, read->constData(), read->size(), set);
}

// The card open as `fd` (closed here), read whole into `bytes`, `size` of them: a buffer kept
// from one opening to the next, so that a punch reads into memory it has used before rather
// than into a fresh allocation. `mode` receives the file's st_mode. False, with nothing read,
// when the file that was opened has no name any more (another computer replaced it whole before
// the lock was had): the caller reads it anew by its name.
bool ReadOpenedCard(int fd, std::vector<char>& bytes, qsizetype& size, uint32_t& mode,
                    IoStatus& status) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_nlink == 0) {
        ::close(fd);
        return false;
    }
    mode = st.st_mode;
    size = 0;
    status = IoStatus::Ok();
    if (!S_ISREG(st.st_mode)) {
        status = IoStatus::Fail(SystemErrorText(kNotRegularFile));
    } else if (st.st_size > kSmallFileLimit) {
        status = IoStatus::Fail(SystemErrorText(kFileTooLarge));
    } else {
        // Up to the length the file has now, from its start (the descriptor is fresh).
        const auto want = static_cast<std::size_t>(st.st_size);
        if (bytes.size() < want) {
            bytes.resize(want);
        }
        std::size_t got = 0;
        if (const int err = ReadUpTo(fd, bytes.data(), want, got)) {
            status = IoStatus::Fail(SystemErrorText(err));
        }
        size = static_cast<qsizetype>(got);
    }
    ::close(fd);
    return true;
}

// The buffer the opening of a card for punching reads into: kept from one opening to the next.
std::vector<char>& OpenReadBuffer() {
    // A buffer, refilled at every opening; not program state.
    thread_local std::vector<char> buffer;
    return buffer;
}

// The page count of the stored card `bytes`, `size` of them, once they are checked to be a
// card: 0 when they are not (`failure` then says why).
int CheckStoredPages(const QString& path, const char* bytes, qsizetype size, IoStatus& failure) {
    const auto bad = [&path, &failure](const QString& why) {
        failure =
            IoStatus::Fail(QStringLiteral("The time card %1 is damaged (%2).").arg(path, why));
        return 0;
    };
    if (size <= 0 || size % CardPage::kRecordSize != 0) {
        return bad(QStringLiteral("its length is not a whole number of pages"));
    }
    static const int kPageCountAt = PackedOffsetOf(&CardPage::PageCount);
    const int count = ReadPackedInteger<int16_t>(bytes + kPageCountAt);
    if (count < 1 || count > CardPage::kMaxPages) {
        return bad(QStringLiteral("page count %1").arg(count));
    }
    // A card holds at most seven days; any other last day would put rows off the card.
    static const int kLastDayAt = PackedOffsetOf(&CardPage::LastDayIndex);
    const int lastDay = ReadPackedInteger<int16_t>(bytes + kLastDayAt);
    if (lastDay < 0 || lastDay > 6) {
        return bad(QStringLiteral("last day index %1").arg(lastDay));
    }
    if (size < static_cast<qsizetype>(count) * CardPage::kRecordSize) {
        return bad(QStringLiteral("it has fewer pages than it says"));
    }
    return count;
}

// Pages 1 to `count` of `set` from the packed pages at `bytes`.
void CopyPages(const char* bytes, int count, CardSet& set) {
    if (MirrorsPackedLayout<CardPage>()) {
        // The pages lie back to back in the set as in the file, each as its packed bytes: one
        // copy of them all, whose length is known only now, so that it goes through the
        // library's copy for long runs.
        static_assert(sizeof(CardPage) == CardPage::kRecordSize);
        std::memcpy(static_cast<void*>(&set[1]), bytes,
                    static_cast<std::size_t>(count) * sizeof(CardPage));
        return;
    }
    for (int p = 1; p <= count; ++p) {
        DecodeRecordFrom(bytes + static_cast<qsizetype>(p - 1) * CardPage::kRecordSize, set[p]);
    }
}

IoStatus DecodeStoredPages(const QString& path, const char* bytes, qsizetype size, CardSet& set) {
    IoStatus failure;
    const int count = CheckStoredPages(path, bytes, size, failure);
    if (count == 0) {
        return failure;
    }
    CopyPages(bytes, count, set);
    return IoStatus::Ok();
}

// DecodeStoredPages with the shift undone: the card as the program works with it.
IoStatus DecodePlainPages(const QString& path, const char* bytes, qsizetype size, CardSet& set) {
    IoStatus status = DecodeStoredPages(path, bytes, size, set);
    if (status) {
        ShiftCardSet(set, kCardShiftLoad);
    }
    return status;
}

IoStatus ReadPlainPages(const QString& path, const QString* existing, CardSet& set) {
    return ReadPagesWith(path, existing, set, DecodePlainPages);
}

}  // namespace

IoStatus ReadCardStored(const QString& path, CardSet& set) {
    return ReadStoredPages(path, nullptr, set);
}

IoStatus ReadCard(const QString& path, CardSet& set) {
    return ReadPlainPages(path, nullptr, set);
}

IoStatus CheckCardBytes(const QString& path, const QByteArray& bytes) {
    IoStatus failure;
    return CheckStoredPages(path, bytes.constData(), bytes.size(), failure) > 0 ? IoStatus::Ok()
                                                                                : failure;
}

IoStatus ReadCardAt(const QString& path, const QString& existing, CardSet& set) {
    return ReadPlainPages(path, &existing, set);
}

CardFolderReader::CardFolderReader(const QString& folder)
    : folder_(folder), dir_(OpenFolderNoLink(QFile::encodeName(folder))) {}

CardFolderReader::~CardFolderReader() {
    if (dir_ >= 0) {
        ::close(dir_);
    }
}

IoStatus CardFolderReader::Read(const QString& path, CardSet& set) const {
    // The card's name in the folder: one part, neither "." nor "..".
    const qsizetype at = folder_.size() + 1;
    const bool inFolder = dir_ >= 0 && path.size() > at && path[at - 1] == QLatin1Char('/') &&
                          QStringView(path).first(at - 1) == folder_;
    const QStringView name = inFolder ? QStringView(path).sliced(at) : QStringView();
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") ||
        name == QLatin1String("..")) {
        return ReadCard(path, set);
    }
    std::vector<char>& buffer = ReadBuffer();
    qsizetype size = 0;
    QString why;
    bool missing = false;
    if (!ReadCardFile(dir_, name, buffer, size, why, missing)) {
        if (missing) {
            // Not there by this spelling: the read by the path looks for another.
            return ReadCard(path, set);
        }
        return IoStatus::Fail(CardUnreadableText(path, why));
    }
    return DecodePlainPages(path, buffer.data(), size, set);
}

LockHandle LockCard(const QString& existing, QString* why, bool* busy) {
    return LockFileExclusiveAt(CardLockPath(existing), why, busy);
}

namespace {

// The pages of the card last opened for punching on this thread, as read: their stored bytes
// and their bytes after the load shift. A save of a shifted card shifts again only the
// fields that differ from these (StorePageBytesSince): the result does not depend on which
// card they came from, as each page's plain bytes are the load shift of its stored bytes. A
// save of the open card over pages a save stored takes its result where they lie
// (StoreOverReadPages), which keeps that so.
struct ReadPages {
    QByteArray stored;
    QByteArray plain;
    bool aligned = false;  // the stored bytes are a save's: every shifted field left-aligned
};

ReadPages& LastReadPages() {
    // A cache of the last card read, checked against its bytes; not program state.
    thread_local ReadPages pages;
    return pages;
}

// The card this thread last saved for punching: the name it was written under, the bytes the
// save wrote and its pages as a read of those bytes gives them back (their load shift). The next
// opening of that card takes its pages from here, without undoing the shift again, when the
// bytes it reads under the card's lock are these very bytes: another computer's save of the
// card, or any other change of it since, shows in its bytes. A save that fails keeps nothing.
struct SavedPages {
    QString file;
    QByteArray stored;
    QByteArray plain;
};

SavedPages& LastSavedPages() {
    // A cache of the last card saved, checked against its bytes; not program state.
    thread_local SavedPages pages;
    return pages;
}

// Whether `bytes`, `size` of them read from the card `file`, are the bytes of the last save of
// that card.
bool IsLastSaved(const QString& file, const char* bytes, qsizetype size) {
    const SavedPages& saved = LastSavedPages();
    return !saved.stored.isEmpty() && saved.file == file && saved.stored.size() == size &&
           std::memcmp(saved.stored.constData(), bytes, static_cast<std::size_t>(size)) == 0;
}

// DecodeStoredPages of the bytes of the last save (IsLastSaved), with the shift undone: their
// pages are taken as that save kept them.
IoStatus DecodeSavedPages(const QString& path, CardSet& set) {
    const QByteArray& bytes = LastSavedPages().stored;
    IoStatus failure;
    const int count = CheckStoredPages(path, bytes.constData(), bytes.size(), failure);
    if (count == 0) {
        return failure;
    }
    // The card opened again after its save is mostly still in memory as that save left it: a
    // page that already holds its kept bytes is not copied over itself.
    const char* const plain = LastSavedPages().plain.constData();
    if (!MirrorsPackedLayout<CardPage>()) {
        CopyPages(plain, count, set);
        return IoStatus::Ok();
    }
    for (int p = 1; p <= count; ++p) {
        const char* const page = plain + static_cast<qsizetype>(p - 1) * CardPage::kRecordSize;
        if (std::memcmp(static_cast<const void*>(&set[p]), page, sizeof(CardPage)) != 0) {
            std::memcpy(static_cast<void*>(&set[p]), page, sizeof(CardPage));
        }
    }
    return IoStatus::Ok();
}

// Keeps the pages just read into `set`, load-shifted, as LastReadPages; `plain` (optional) holds
// them already packed. A card stored plain keeps none, as its save shifts nothing.
void KeepReadPages(const QByteArray& stored, const CardSet& set,
                   const QByteArray* plain = nullptr) {
    ReadPages& kept = LastReadPages();
    const int count = set[1].PageCount;
    if (!MirrorsPackedLayout<CardPage>() || !CardIsStoredShifted(set) ||
        stored.size() < static_cast<qsizetype>(count) * CardPage::kRecordSize) {
        kept = ReadPages{};
        return;
    }
    kept.stored = stored;
    kept.aligned = plain != nullptr;
    if (plain != nullptr) {
        kept.plain = *plain;
        return;
    }
    kept.plain.resize(static_cast<qsizetype>(count) * CardPage::kRecordSize);
    for (int p = 1; p <= count; ++p) {
        EncodeRecordInto(set[p],
                         kept.plain.data() + static_cast<qsizetype>(p - 1) * CardPage::kRecordSize);
    }
}

// Pages 1 to the page count of a plain card set in their stored form, back to back in
// `content`; false for a page count outside 1 to 10 (`failure` then says so).
bool StoredContent(const QString& path, const CardSet& set, QByteArray& content, IoStatus& failure,
                   QByteArray* readBack = nullptr) {
    const int count = set[1].PageCount;
    if (count < 1 || count > CardPage::kMaxPages) {
        failure = IoStatus::Fail(
            QStringLiteral("The time card %1 was not saved: page count %2.").arg(path).arg(count));
        return false;
    }
    // Each page is shifted in the bytes to be written, so that memory never holds the stored
    // form of the card in its pages and only the pages written are copied. Every byte is
    // written over.
    const bool shifted = CardIsStoredShifted(set);
    const ReadPages& read = LastReadPages();
    const qsizetype size = static_cast<qsizetype>(count) * CardPage::kRecordSize;
    content = QByteArray(size, Qt::Uninitialized);
    if (readBack != nullptr) {
        *readBack = QByteArray(size, Qt::Uninitialized);
    }
    for (int p = 1; p <= count; ++p) {
        const qsizetype offset = static_cast<qsizetype>(p - 1) * CardPage::kRecordSize;
        char* at = content.data() + offset;
        EncodeRecordInto(set[p], at);
        char* const plain = readBack != nullptr ? readBack->data() + offset : nullptr;
        if (plain != nullptr) {
            std::memcpy(plain, at, CardPage::kRecordSize);
        }
        if (!shifted) {
            continue;
        }
        if (offset < read.plain.size()) {
            StorePageBytesSince(at, read.plain.constData() + offset,
                                read.stored.constData() + offset, read.aligned, plain);
        } else {
            ShiftStoredPageBytes(at, kCardShiftStore);
            if (plain != nullptr) {
                AlignPlainPageBytes(plain);
            }
        }
    }
    return true;
}

// StoredContent of the open card's pages made over the pages kept at its opening, when those are
// a save's (every shifted field left-aligned) and as many as the card has: a page the same as
// its kept plain bytes stores as its kept stored bytes, as StorePageBytesSince stores it, so
// only the pages that changed are encoded and shifted, and the kept bytes take the result
// where they lie. They stay a page's stored bytes and the load shift of those, page for page,
// whatever happens to the write: a failed save leaves them what the store shift of the card
// gives, the base its next save needs. False, with nothing changed, when they cannot serve;
// then `content` and `readBack` are untouched.
bool StoreOverReadPages(const CardSet& set, QByteArray& content, QByteArray& readBack) {
    ReadPages& read = LastReadPages();
    const int count = set[1].PageCount;
    if (!MirrorsPackedLayout<CardPage>() || !read.aligned || count < 1 ||
        count > CardPage::kMaxPages || !CardIsStoredShifted(set)) {
        return false;
    }
    const qsizetype size = static_cast<qsizetype>(count) * CardPage::kRecordSize;
    if (read.stored.size() != size || read.plain.size() != size) {
        return false;
    }
    // Buffers, refilled for each page; not program state.
    thread_local std::array<char, CardPage::kRecordSize> page;
    thread_local std::array<char, CardPage::kRecordSize> back;
    for (int p = 1; p <= count; ++p) {
        const qsizetype offset = static_cast<qsizetype>(p - 1) * CardPage::kRecordSize;
        if (std::memcmp(static_cast<const void*>(&set[p]), read.plain.constData() + offset,
                        CardPage::kRecordSize) == 0) {
            continue;  // its kept bytes are its stored form and what a read gives back
        }
        EncodeRecordInto(set[p], page.data());
        back = page;
        StorePageBytesSince(page.data(), read.plain.constData() + offset,
                            read.stored.constData() + offset, true, back.data());
        std::memcpy(read.stored.data() + offset, page.data(), page.size());
        std::memcpy(read.plain.data() + offset, back.data(), back.size());
    }
    content = read.stored;
    readBack = read.plain;
    return true;
}

}  // namespace

QByteArray LastSavedCardBytes() {
    return LastSavedPages().stored;
}

IoStatus WriteCard(const QString& path, const CardSet& set) {
    QByteArray content;
    IoStatus failure;
    if (!StoredContent(path, set, content, failure)) {
        return failure;
    }
    return RecordFile(path, CardPage::kRecordSize).RewriteFirstJoined(content);
}

IoStatus CreateCard(const QString& path, const CardSet& set) {
    QByteArray content;
    IoStatus failure;
    if (!StoredContent(path, set, content, failure)) {
        return failure;
    }
    bool existed = false;
    IoStatus status = CreateFileContent(path, content, &existed);
    if (existed) {
        status.message =
            QStringLiteral("The time card %1 exists already and was not replaced.").arg(path);
    }
    return status;
}

IoStatus WriteOpenCard(const OpenCard& card) {
    SavedPages& saved = LastSavedPages();
    saved = SavedPages{};
    // A closed card is read in its stored form: its pages are not kept.
    const bool keep = card.CurCard[1].Closed != -1;
    QByteArray content;
    QByteArray readBack;
    IoStatus failure;
    if (!(keep && StoreOverReadPages(card.CurCard, content, readBack)) &&
        !StoredContent(card.CardPath, card.CurCard, content, failure, keep ? &readBack : nullptr)) {
        return failure;
    }
    const bool seen = !card.SeenPath.isEmpty() && card.SeenPath == card.CardPath;
    // The card's folder as its opening listed it, kept with its lock (only for a card found
    // under its own name).
    const int folder = seen && card.SeenFile == card.CardPath && card.CardLockNo != 0
                           ? FolderKeptWithLock(card.CardLockNo)
                           : -1;
    const IoStatus written =
        seen ? RecordFile(card.CardPath, CardPage::kRecordSize)
                   .RewriteFirstLookedUp(content, card.SeenFile, card.SeenMode, card.SeenLength,
                                         folder)
             : RecordFile(card.CardPath, CardPage::kRecordSize).RewriteFirstJoined(content);
    if (written && keep) {
        saved = SavedPages{seen ? card.SeenFile : card.CardPath, content, readBack};
    }
    return written;
}

std::optional<QString> FinishCardMovesBeforeOpening(const QString& cardPath, int* keptFolder,
                                                    CardRoom* room) {
    const CardFolderDoor door = SettleCardsOf(cardPath, keptFolder);
    const CardMovesOutcome& moves = door.outcome;
    if (door.Answer() == DoorAnswer::Wait) {
        // A move of this card's times that a later try may finish, or a folder (of the card, or
        // of its records) that cannot be looked at: the card waits, as one in use, and the
        // door's own words go with the refusal.
        return QStringLiteral("The time card %1 cannot be opened now. %2")
            .arg(QFileInfo(cardPath).fileName().chopped(4), door.why);
    }
    if (!moves.told.isEmpty()) {
        ShowProgramMessage(moves.told.join(QStringLiteral("\n\n")), CardMovesTitle(),
                           kMsgNoticeTall);
    }
    for (auto moved = moves.movedTo.cbegin(); moved != moves.movedTo.cend(); ++moved) {
        if (moved.key().compare(cardPath, Qt::CaseInsensitive) != 0) {
            continue;
        }
        RackRefresh = kRackRefreshNeeded;
        return moved.value().isEmpty()
                   ? QStringLiteral(
                         "The time card %1 was taken back: it was written by a move "
                         "of times that stopped half way, before anything was taken "
                         "off the card it came from.")
                         .arg(QFileInfo(cardPath).fileName().chopped(4))
                   : QStringLiteral(
                         "The times of the time card %1 are on the time card %2 now: "
                         "a move of them that had stopped half way was finished.")
                         .arg(QFileInfo(cardPath).fileName().chopped(4),
                              QFileInfo(moved.value()).fileName().chopped(4));
    }
    if (room != nullptr) {
        *room = door.room;
    }
    return std::nullopt;
}

CardRoom OpenCardRoom(const OpenCard& card) {
    if (card.CardLockNo == 0 || card.CardPath.isEmpty()) {
        return {};
    }
    const qsizetype cut = card.CardPath.lastIndexOf(QLatin1Char('/'));
    return cut <= 0 ? CardRoom{} : CardRoomMaker::Settled(card.CardPath.left(cut));
}

namespace {

// LoadEditCard's work: the refusal, nothing when the card was read. `why` receives the reason
// of a refusal that is not another holder's lock.
std::optional<int16_t> ReadCardForPunching(OpenCard& card, QString& why) {
    // A workstation that found at start that it cannot write the shared folder opens no card
    // for punching: nothing punched there could be saved.
    if (NoWriteAccess == -1) {
        why = NoWriteAccessCardText();
        return kCardNotAvailable;
    }
    // A move of this card's times that stopped half way is finished before it opens, or what
    // stays of it is told; a card it took away is not opened, and the rack follows.
    // The card's folder, as it was listed, stays open with the card's lock: the save writes into
    // it without opening it again.
    int listedFolder = -1;
    const std::optional<QString> movedAway =
        FinishCardMovesBeforeOpening(card.CardPath, &listedFolder);
    struct CloseUnkept {
        int& fd;
        ~CloseUnkept() {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    } closeUnkept{listedFolder};
    if (movedAway) {
        why = *movedAway;
        return kCardNotAvailable;
    }
    // A card that is not there is refused without creating anything, not even its lock file.
    // The card is opened by its name as it stands first: that open finds it, and serves the
    // read once the lock is had.
    QString existing = card.CardPath;
    QByteArray encoded;
    // Not blocking on a FIFO, not following a link: what was opened is looked at once read.
    int opened = OpenLeavingAccessTime(AT_FDCWD, FileNameBytes(existing, encoded),
                                       O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
    const int openError = opened < 0 ? errno : 0;
    if (opened < 0) {
        const FoundFile found = LookUpFile(card.CardPath);
        if (!found.Found()) {
            // Not there, or not to be looked up: not opened, and the reason goes with it.
            why = CardUnreadableText(card.CardPath, found.Missing()
                                                        ? SystemErrorText(openError)
                                                        : LookUpReason(card.CardPath, found.error));
            return kCardNotAvailable;
        }
        existing = found.path;
    }
    QString lockWhy;
    bool busy = false;
    const LockHandle lock = LockCard(existing, &lockWhy, &busy);
    if (lock == 0) {
        if (opened >= 0) {
            ::close(opened);
        }
        if (!busy) {
            why = lockWhy;
        }
        return kCardNotAvailable;
    }
    // The pages are checked before the first one lands: a card that cannot be read leaves
    // the open card as it was.
    uint32_t mode = 0;
    qint64 length = 0;
    std::vector<char>& bytes = OpenReadBuffer();
    qsizetype size = 0;
    IoStatus read;
    const bool readOpened = opened >= 0 && ReadOpenedCard(opened, bytes, size, mode, read);
    if (readOpened) {
        length = size;
    }
    // The bytes this computer's last save of the card wrote: their pages are at hand, plain.
    const bool saved = readOpened && read && IsLastSaved(existing, bytes.data(), size);
    IoStatus pages;
    if (!readOpened) {
        pages = ReadStoredPagesSeen(card.CardPath, existing, card.CurCard, mode, length);
    } else if (!read) {
        pages = IoStatus::Fail(CardUnreadableText(card.CardPath, read.message));
    } else {
        pages = saved ? DecodeSavedPages(card.CardPath, card.CurCard)
                      : DecodeStoredPages(card.CardPath, bytes.data(), size, card.CurCard);
    }
    if (!pages) {
        ReleaseLock(lock);
        why = pages.message;
        return kCardNotAvailable;
    }
    if (card.CurCard[1].Closed == -1) {
        // A closed card stays in its stored form; nothing may punch it, so no lock is kept.
        ReleaseLock(lock);
        return kCardClosed;
    }
    if (saved) {
        // The bytes read are the saved ones: the pages keep those, not a copy of them.
        KeepReadPages(LastSavedPages().stored, card.CurCard, &LastSavedPages().plain);
    } else {
        ShiftCardSet(card.CurCard, kCardShiftLoad);
        KeepReadPages(readOpened ? QByteArray(bytes.data(), size) : QByteArray(), card.CurCard);
    }
    ReleaseCardLock(card);
    card.CardLockNo = lock;
    if (listedFolder >= 0 && existing == card.CardPath) {
        KeepFolderWithLock(lock, std::exchange(listedFolder, -1));
    }
    // Under its lock the card stays as it was read: the save needs no other look at it.
    card.SeenPath = card.CardPath;
    card.SeenFile = existing;
    card.SeenMode = mode;
    card.SeenLength = length;
    return std::nullopt;
}

}  // namespace

void LoadEditCard(OpenCard& card, QString* refusal) {
    QString why;
    if (const std::optional<int16_t> refused = ReadCardForPunching(card, why)) {
        // word: the opening of a rack card reads it and refuses the card
        DialogCode = *refused;
    }
    if (refusal != nullptr) {
        *refusal = why;
    }
}

QString NoWriteAccessCardText() {
    return QStringLiteral(
        "This computer may not write to the program folder, so nothing punched here could be "
        "saved.");
}

std::optional<QString> CardOpeningProblem(const QString& path) {
    if (NoWriteAccess == -1) {
        return NoWriteAccessCardText();
    }
    // A scratch card: the check leaves every card of the program as it is.
    const auto scratch = std::make_unique<CardSet>();
    const IoStatus read = ReadCard(path, *scratch);
    if (!read) {
        return read.message;
    }
    return std::nullopt;
}

void ReleaseCardLock(OpenCard& card) {
    if (card.CardLockNo != 0) {
        ReleaseLock(card.CardLockNo);
        card.CardLockNo = 0;
    }
    card.SeenPath.clear();
}

}  // namespace pw
