/*
 * Guards one card folder: members that touch its files first pass the path through Refused, which
 * asks IsOpen, Holds and the writable flag, and only then call the file functions. Listings take
 * another path: List and ListStamped each gather names from disk, and ListingOf turns them into
 * cards by leaving out halves of stopped moves, filtering by date and sorting. The checks and the
 * name cutting rest on folder_ having no trailing slash, which the constructor sees to. Read also
 * keeps state between calls, so its second call works differently from its first.
 */
#include "cards/card_room.h"

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_room_maker.h"
#include "cards/neighbour_cards.h"
#include "core/state_paths.h"
#include "platform/file_names.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace pw {

CardRoom::CardRoom(CardRoomKey, QString folder, bool writable, std::vector<StoppedMove> stopped)
    : folder_(std::move(folder)), writable_(writable), stopped_(std::move(stopped)) {
    // PathOf adds its own slash, and Holds and Rename find the name at folder_.size() + 1, so
    // "/a/b//" is kept as "/a/b". The size test stops at "/": an empty folder_ would mean a room
    // that is not open.
    while (folder_.size() > 1 && folder_.endsWith(QLatin1Char('/'))) {
        folder_.chop(1);
    }
}

QString CardRoom::PathOf(const QString& name) const {
    return folder_ + QLatin1Char('/') + name;
}

QString CardRoom::PathOf(const QDate& first, const QDate& last) const {
    return PathOf(CardFileName(first, last));
}

bool CardRoom::Holds(const QString& path) const {
    if (!IsOpen()) {
        return false;
    }
    // Index of the name's first character. For folder "/a/b" it is 5: in "/a/b/x" the slash is at
    // 4 and the name starts at 5. A path of 5 characters or fewer has no name and is refused
    // before it is indexed.
    const qsizetype at = folder_.size() + 1;
    if (path.size() <= at || path[at - 1] != QLatin1Char('/')) {
        return false;
    }
    // Most often the path was made of the folder's own spelling: compared as it stands first.
    const QStringView head = QStringView(path).first(at - 1);
    if (head != folder_ && head.compare(folder_, Qt::CaseInsensitive) != 0) {
        return false;
    }
    const QStringView name = QStringView(path).sliced(at);
    // The test is on the text alone, without a look at the disk. A further slash would reach into
    // a subfolder, and "." or ".." would name the folder itself or its parent.
    return !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

bool CardRoom::IsCardName(const QString& name) {
    return name.endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive);
}

QString CardRoom::BareName(const QString& name) {
    // sizeof counts the extension's closing NUL as well, hence one less. The extension is cut by
    // length, so its letter case does not matter.
    return IsCardName(name) ? name.chopped(qsizetype(sizeof(kCardExtension) - 1)) : name;
}

// The result is true when the step may go on, so a caller's `!refused` means that it was refused
// and must return. The open check comes first because Holds is false for a closed room too, and
// its message would then name an empty folder.
IoStatus CardRoom::Refused(const QString& path, bool writing) const {
    if (!IsOpen()) {
        return IoStatus::Fail(
            QStringLiteral("The time card %1 was not reached through its folder's door: it is "
                           "left as it is.")
                .arg(QDir::toNativeSeparators(path)));
    }
    if (!Holds(path)) {
        return IoStatus::Fail(
            QStringLiteral("The time card %1 is not one of the folder %2: it is "
                           "left as it is.")
                .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder_)));
    }
    if (writing && !writable_) {
        return IoStatus::Fail(
            QStringLiteral("The time card %1 is only shown here: it is left as it is.")
                .arg(QDir::toNativeSeparators(path)));
    }
    return IoStatus::Ok();
}

namespace {

// The year of a card name's date text when it is in the form card names are written in, "mmm dd
// yyyy", read without parsing the date; nothing for any other text.
std::optional<int> NameYear(QStringView text) {
    constexpr int kDateWidth = 11;
    // The length is tested first, so the fixed positions below exist. Only the first 11 characters
    // count, which lets MayMeet pass a whole card name with more text after the date.
    if (text.size() < kDateWidth || text[3] != QLatin1Char(' ') || text[6] != QLatin1Char(' ') ||
        !text[0].isLetter() || !text[4].isDigit() || !text[5].isDigit()) {
        return std::nullopt;
    }
    int year = 0;
    for (int i = 7; i < kDateWidth; ++i) {
        if (!text[i].isDigit()) {
            return std::nullopt;
        }
        // The year's digits stand at 7 to 10: "Jan 05 2024" gives 2, 20, 202, then 2024.
        year = year * 10 + text[i].digitValue();
    }
    return year;
}

// False for a card name whose days cannot meet `first` to `last`, told from the years in it
// alone; true for every other, whose dates are then read. A folder kept for years holds mostly
// other years' cards: their names are passed over without a date read.
bool MayMeet(const QString& name, const QDate& first, const QDate& last) {
    // With a range from Dec 30 2023 to Jan 5 2024, a name starting in 2025 is dropped here, and
    // one ending in 2022 is dropped by the last test. A card from June 2024 passes both, and the
    // exact date comparison in ListingOf drops it.
    const std::optional<int> from = NameYear(name);
    if (from && *from > last.year()) {
        return false;
    }
    const qsizetype dash = name.indexOf(QLatin1Char('-'));
    if (dash < 0) {
        // Without a dash there is no second date to read, so the one year found also has to serve
        // as the end.
        return !from || *from >= first.year();
    }
    QStringView rest = QStringView(name).mid(dash + 1);
    while (!rest.isEmpty() && rest.front().isSpace()) {
        rest = rest.mid(1);
    }
    const std::optional<int> thru = NameYear(rest);
    return !thru || *thru >= first.year();
}

// The listing of `room` made of the card names `names` its folder was read to hold (in the order
// the folder's listing gives them): the cards whose days share one with `first` to `last` (both
// invalid: every card), the new halves of `stopped` left out.
RoomListing ListingOf(const CardRoom& room, const std::vector<CardRoom::StoppedMove>& stopped,
                      const QStringList& names, const QDate& first, const QDate& last) {
    RoomListing listing;
    // One invalid date is enough to list every card; there is no range open at one end.
    const bool every = !first.isValid() || !last.isValid();
    // The new half of a move that stopped half way is left out while every card it replaces is
    // still there (they hold its times); once one of them has gone, the new half holds them,
    // and the replaced cards that stay are left out instead.
    QSet<QString> left;
    if (!stopped.empty()) {
        QSet<QString> there;
        for (const QString& name : names) {
            there.insert(name.toLower());
        }
        for (const CardRoom::StoppedMove& move : stopped) {
            // Names are compared in lower case, so a record's spelling need not match the disk's.
            // If C replaces A and B, then C is left out while both are there; once A has gone, B
            // is left out and C is listed. A move that replaces nothing counts as all there, so
            // its new cards are left out.
            const bool replacedThere =
                std::all_of(move.replaced.begin(), move.replaced.end(),
                            [&](const QString& name) { return there.contains(name.toLower()); });
            for (const QString& name : replacedThere ? move.made : move.replaced) {
                left.insert(name.toLower());
            }
        }
    }
    const DateBytesReader reader;
    for (const QString& name : names) {
        if (!left.isEmpty() && left.contains(name.toLower())) {
            // This comes before the date tests, so a left-out card is reported even when its days
            // lie outside the range asked for.
            listing.halves << room.PathOf(name);
            continue;
        }
        // Skipped when every card is wanted: an invalid QDate has year 0, and each name with a
        // readable year would fail the test.
        if (!every && !MayMeet(name, first, last)) {
            continue;
        }
        const std::optional<CardFileDates> dates = CardFileNameDates(name, reader);
        // Both ends count, so a card whose last day is `first` is listed. A name without dates is
        // dropped from a range but kept, with invalid dates, when every card is wanted.
        if (!every && (!dates || dates->first > last || dates->last < first)) {
            continue;
        }
        RoomCard card{room.PathOf(name), name, {}, {}};
        if (dates) {
            card.first = dates->first;
            card.last = dates->last;
        }
        listing.cards.push_back(std::move(card));
    }
    // Stable, so names that differ only in letter case stay in the order in which they came in.
    std::stable_sort(listing.cards.begin(), listing.cards.end(),
                     [](const RoomCard& a, const RoomCard& b) {
                         return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
                     });
    return listing;
}

}  // namespace

RoomListing CardRoom::List(const QDate& first, const QDate& last) const {
    RoomListing listing;
    if (!IsOpen()) {
        // EINVAL makes the listing Unreadable rather than Missing, so a closed room is not taken
        // for an absent folder.
        listing.error = EINVAL;
        return listing;
    }
    const FolderRead read =
        ReadFolderEnding(DataPath, folder_, FolderEntries::Files, std::string_view(kCardExtension));
    listing.error = read.error;
    if (!read.Listed()) {
        return listing;
    }
    return ListingOf(*this, stopped_, read.names, first, last);
}

IoStatus CardRoom::Read(const QString& path, CardSet& set) const {
    if (IoStatus refused = Refused(path, false); !refused) {
        return refused;
    }
    if (!reader_) {
        if (!readOne_) {
            // Set before the read, so a first read that fails counts too. From the second call on,
            // reader_ is made once and kept, and copies of the room made after that share it.
            readOne_ = true;
            return ReadCard(path, set);
        }
        reader_ = std::make_shared<CardFolderReader>(folder_);
    }
    return reader_->Read(path, set);
}

IoStatus CardRoom::ReadStored(const QString& path, CardSet& set) const {
    if (IoStatus refused = Refused(path, false); !refused) {
        return refused;
    }
    return ReadCardStored(path, set);
}

IoStatus CardRoom::ReadFound(const QString& path, const QString& existing, CardSet& set) const {
    // The folder check is made on `existing`, the spelling found on disk; `path` goes on to
    // ReadCardAt as given.
    if (IoStatus refused = Refused(existing, false); !refused) {
        return refused;
    }
    return ReadCardAt(path, existing, set);
}

std::optional<QByteArray> CardRoom::ReadBytes(const QString& path, IoStatus* status) const {
    IoStatus result = Refused(path, false);
    std::optional<QByteArray> bytes;
    if (result) {
        QString why;
        bool missing = false;
        bytes = ReadWholeFile(path, &why, &missing);
        if (!bytes) {
            result = IoStatus::Fail(QStringLiteral("The time card %1 cannot be read (%2).")
                                        .arg(QDir::toNativeSeparators(path),
                                             missing ? QStringLiteral("it is not there") : why));
        } else if (result = CheckCardBytes(path, *bytes); !result) {
            // Dropped so that a returned value means the bytes passed the check; the caller may
            // pass no `status` and still tell.
            bytes.reset();
        }
    }
    if (status != nullptr) {
        *status = result;
    }
    return bytes;
}

IoStatus CardRoom::CheckBytes(const QString& path, const QByteArray& bytes) {
    return CheckCardBytes(path, bytes);
}

IoStatus CardRoom::Write(const QString& path, const CardSet& set) const {
    if (IoStatus refused = Refused(path, true); !refused) {
        return refused;
    }
    return WriteCard(path, set);
}

IoStatus CardRoom::Create(const QString& path, const CardSet& set) const {
    if (IoStatus refused = Refused(path, true); !refused) {
        return refused;
    }
    return CreateCard(path, set);
}

IoStatus CardRoom::CreateBytes(const QString& path, const QByteArray& bytes) const {
    if (IoStatus refused = Refused(path, true); !refused) {
        return refused;
    }
    // Checked before the file is made, so bytes that are no card's leave nothing behind in the
    // folder.
    if (IoStatus checked = CheckCardBytes(path, bytes); !checked) {
        return checked;
    }
    return CreateFileContent(path, bytes);
}

IoStatus CardRoom::ReplaceBytes(const QString& path, const QByteArray& bytes) const {
    if (IoStatus refused = Refused(path, true); !refused) {
        return refused;
    }
    if (IoStatus checked = CheckCardBytes(path, bytes); !checked) {
        return checked;
    }
    return ReplaceFileContent(path, bytes);
}

IoStatus CardRoom::Rename(const QString& from, const QString& to) const {
    if (IoStatus refused = Refused(from, true); !refused) {
        return refused;
    }
    if (IoStatus refused = Refused(to, true); !refused) {
        return refused;
    }
    // Both names are taken relative to this one open folder, so the rename and the sync after it
    // act on the same directory. Cutting by folder_.size() + 1 is right only because Refused has
    // accepted both paths.
    const int dir = OpenFolderNoLink(QFile::encodeName(folder_));
    if (dir < 0) {
        return IoStatus::Fail(CannotWriteText(to, SystemErrorText(errno)));
    }
    const QByteArray fromName = QFile::encodeName(from.mid(folder_.size() + 1));
    const QByteArray toName = QFile::encodeName(to.mid(folder_.size() + 1));
    IoStatus result;
    if (StepRenameNoReplaceIn(dir, fromName, toName) != 0) {
        result = IoStatus::Fail(CannotWriteText(to, SystemErrorText(errno)));
    } else if (const int synced = SyncOpenFolder(dir); synced != 0) {
        // The new name is already in place here and only its lasting is in doubt, so the status is
        // Unsynced, not Fail. SyncOpenFolder returns its error code, whereas the rename leaves it
        // in errno.
        result = IoStatus::Unsynced(CannotWriteText(to, SystemErrorText(synced)));
    }
    ::close(dir);
    return result;
}

IoStatus CardRoom::Remove(const QString& path) const {
    if (IoStatus refused = Refused(path, true); !refused) {
        return refused;
    }
    return RemoveFile(path);
}

LockHandle CardRoom::Lock(const QString& existing, QString* why, bool* busy) const {
    // Asked as a write, so a room that only shows cards gets no lock. `busy` is set to false to
    // tell a refusal from a card that someone else holds.
    if (IoStatus refused = Refused(existing, true); !refused) {
        if (why != nullptr) {
            *why = refused.message;
        }
        if (busy != nullptr) {
            *busy = false;
        }
        return LockHandle{};
    }
    return LockCard(existing, why, busy);
}

std::optional<QByteArray> CardRoom::ReadFileBytes(const QString& path, QString* why) const {
    if (IoStatus refused = Refused(path, false); !refused) {
        if (why != nullptr) {
            *why = refused.message;
        }
        return std::nullopt;
    }
    return ReadWholeFile(path, why);
}

IoStatus CardRoom::CopyOut(const QString& path, const QString& target) const {
    // Only the card's side is checked, and as a read, so a room that only shows cards can copy
    // out. CopyIn checks its target as a write.
    if (IoStatus refused = Refused(path, false); !refused) {
        return refused;
    }
    return CopyFileContent(path, target);
}

QString CardRoom::CardNameOf(const QString& base) {
    return base + QLatin1String(kCardExtension);
}

IoStatus CardRoom::CopyIn(const QString& source, const QString& path) const {
    if (IoStatus refused = Refused(path, true); !refused) {
        return refused;
    }
    return CopyFileContent(source, path);
}

RoomListing CardRoom::ListStamped(std::vector<FileStamp>* stamps) const {
    // Emptied first, so each early return leaves no stamps from an earlier call; `stamps` must not
    // be null.
    stamps->clear();
    RoomListing listing;
    if (!IsOpen()) {
        listing.error = EINVAL;
        return listing;
    }
    const int fd = OpenFolderBelow(DataPath, folder_);
    if (fd < 0) {
        listing.error = errno;
        return listing;
    }
    // The plain files whose names end in the card extension in any letter case, links to
    // plain files among them and hidden names left out, each looked at once, through a link.
    QStringList names;
    QHash<QString, FileStamp> stamped;
    FolderEntryReader entries(fd);
    while (const dirent64* entry = entries.Next()) {
        const char* name = entry->d_name;
        if (name[0] == '.' || !EndsWithIgnoringCase(name, std::string_view(kCardExtension))) {
            continue;
        }
        // DT_UNKNOWN is let through because some file systems give no type; the fstatat below then
        // decides.
        if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) {
            continue;
        }
        struct stat st {};
        // Flag 0 follows links: a link to a plain file is stamped as that file, and a dangling
        // link is passed over.
        if (::fstatat(fd, name, &st, 0) != 0 || !S_ISREG(st.st_mode)) {
            continue;
        }
        names << QFile::decodeName(name);
        stamped.insert(names.back(), StampOf(st));
    }
    listing.error = entries.Error();
    // A read that broke off part way returns the error and no cards, so a partial list is not
    // taken for the whole folder.
    if (listing.error != 0) {
        return listing;
    }
    // Directory order is arbitrary. Sorting here gives names that differ only in letter case a
    // fixed order, which the stable sort in ListingOf keeps.
    std::sort(names.begin(), names.end());
    listing = ListingOf(*this, stopped_, names, {}, {});
    stamps->reserve(listing.cards.size());
    for (const RoomCard& card : listing.cards) {
        // Looked up by name because ListingOf reorders the cards and leaves some out: "B", "a"
        // comes back as "a", "B", and the stamps must follow. Cards in `halves` get no stamp.
        stamps->push_back(stamped.value(card.name));
    }
    return listing;
}

}  // namespace pw
