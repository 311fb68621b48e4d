#include "cards/card_move_record.h"

#include "cards/auto_out.h"
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_room_maker.h"
#include "core/data_names.h"
#include "core/date_text.h"
#include "core/record_codec.h"
#include "core/state_paths.h"
#include "platform/file_lock.h"
#include "platform/file_names.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "write/write_engine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace pw {

namespace {

constexpr char kHeader[] = "Punchwell card move record";
constexpr char kEndLine[] = "End of record";
constexpr int kDateWidth = 11;  // "Jan 06 2014"
constexpr int kDigestLength = 64;
constexpr int kMaxDay = 7;

// A file or folder name as the record may give it: one entry of a folder, never a way out of
// it, and one field of a line.
bool PlainName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
           name != QLatin1String("..") && !name.contains(QLatin1Char('\t')) &&
           !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r')) &&
           QString::fromLatin1(name.toLatin1()) == name;
}

// Text that fits one line of Latin-1 text.
bool FitsALine(const QString& value) {
    return !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')) &&
           !value.contains(QLatin1Char('\t')) && QString::fromLatin1(value.toLatin1()) == value;
}

bool IsDigest(const QString& text, bool mayBeEmpty) {
    if (text.isEmpty()) {
        return mayBeEmpty;
    }
    return text.size() == kDigestLength && std::all_of(text.begin(), text.end(), [](QChar c) {
               return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                      (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
           });
}

// The days of a card from its file name: the first date its first characters, the last the
// date after its first "-" (a name without one is a card of one day).
std::optional<std::pair<QDate, QDate>> NamedDays(const QString& fileName) {
    const QDate first = ParseDate(fileName.left(kDateWidth), DateFmtMedium);
    if (!first.isValid()) {
        return std::nullopt;
    }
    const qsizetype dash = fileName.indexOf(QLatin1Char('-'));
    if (dash < 0) {
        return std::pair{first, first};
    }
    const QDate last = ParseDate(fileName.mid(dash + 1).trimmed().left(kDateWidth), DateFmtMedium);
    if (!last.isValid() || dash > kDateWidth + 2) {
        return std::nullopt;
    }
    return std::pair{first, last};
}

QString DayStamp(const QDate& day) {
    return day.toString(QStringLiteral("yyyyMMdd"));
}

// What a record's file name says: the days its cards span (none: every day of its folder).
struct RecordName {
    QString folder;  // the card folder's name, from where the record lies
    std::optional<std::pair<QDate, QDate>> days;
};

std::optional<RecordName> ParseRecordName(const QString& folder, const QString& fileName) {
    const QString ext = QLatin1String(kCardMoveRecordExtension);
    if (!fileName.endsWith(ext, Qt::CaseInsensitive) || fileName.size() <= ext.size()) {
        return std::nullopt;
    }
    const QString span = fileName.chopped(ext.size());
    RecordName name{folder, std::nullopt};
    // "yyyyMMdd-yyyyMMdd", alone or before a space (a record of an earlier release moved in
    // beside one of the same name: MoveEarlierRecords).
    constexpr qsizetype kSpan = 8 + 1 + 8;
    if (span.size() >= kSpan && span.at(8) == QLatin1Char('-') &&
        (span.size() == kSpan || span.at(kSpan) == QLatin1Char(' '))) {
        const QDate first = QDate::fromString(span.left(8), QStringLiteral("yyyyMMdd"));
        const QDate last = QDate::fromString(span.mid(9, 8), QStringLiteral("yyyyMMdd"));
        if (first.isValid() && last.isValid()) {
            name.days = std::pair{first, last};
        }
    }
    return name;
}

bool SharesDay(const std::pair<QDate, QDate>& days, const QDate& first, const QDate& last) {
    return !first.isValid() || !last.isValid() || (days.first <= last && days.second >= first);
}

QString CardFolderOf(const QString& folderName) {
    return DataPath + QLatin1String(kCardRoot) + QLatin1Char('/') + folderName;
}

// The folder of the records of the card folder `cardFolder` (its full path).
QString RecordFolderOf(const QString& cardFolder) {
    return cardFolder + QLatin1Char('/') + QLatin1String(kCardMoveFolder);
}

// ---- Finishing one record.

// Where a card the record names stands now.
struct Standing {
    enum class Kind { Gone, Held, Unknown } kind = Kind::Gone;
    QString digest;  // Held: the digest of its pages
    QString why;     // Unknown: why it could not be looked at
    bool Holds(const QString& d) const { return kind == Kind::Held && digest == d; }
};

// The locks taken while a record is finished; each lock file goes with its lock.
class HeldLocks {
public:
    HeldLocks() = default;
    HeldLocks(const HeldLocks&) = delete;
    HeldLocks& operator=(const HeldLocks&) = delete;
    ~HeldLocks() {
        for (LockHandle h : held_) {
            DeleteLockFileAndRelease(h);
        }
    }
    void Keep(LockHandle h) { held_.push_back(h); }

private:
    std::vector<LockHandle> held_;
};

QString RecordPlace(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The words for a record that cannot be read or taken as it is, with the way past it.
QString UnreadableText(const QString& path, const RecordName& name, const QString& why) {
    const QString which = name.days
                              ? QStringLiteral("the cards of the folder %1 from %2 to %3")
                                    .arg(name.folder, FormatDate(name.days->first, DateFmtMedium),
                                         FormatDate(name.days->second, DateFmtMedium))
                              : QStringLiteral("the cards of the folder %1").arg(name.folder);
    return QStringLiteral(
               "The record %1 of a move of time cards that stopped half way cannot be read "
               "(%2). Until it is gone, %3 are not transferred, closed or re-opened. Look at "
               "those cards: where a time shows on two of them, take it off the one it should "
               "not count on; then remove the record %1.")
        .arg(RecordPlace(path), why, which);
}

QString StandingText(const QString& name, const Standing& s, const QString& wanted,
                     const QString& before) {
    switch (s.kind) {
        case Standing::Kind::Gone:
            return QStringLiteral("%1 is not there").arg(name);
        case Standing::Kind::Unknown:
            return QStringLiteral("%1 cannot be looked at (%2)").arg(name, s.why);
        case Standing::Kind::Held:
            break;
    }
    if (s.digest == wanted) {
        return QStringLiteral("%1 holds what the %2 left on it").arg(name, QStringLiteral("move"));
    }
    if (!before.isEmpty() && s.digest == before) {
        return QStringLiteral("%1 holds what it held before the move").arg(name);
    }
    return QStringLiteral("%1 holds other times than the record says").arg(name);
}

// A card's file name without its extension, as a message names the card.
QString CardLabel(const QString& name) {
    return name.endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive) ? name.chopped(4)
                                                                             : name;
}

class RecordFinisher {
public:
    RecordFinisher(const QString& path, const RecordName& name, CardMovesOutcome& outcome)
        : path_(path), name_(name), outcome_(outcome) {}

    void Run() {
        QString why;
        bool missing = false;
        const std::optional<QByteArray> bytes = ReadWholeFile(path_, &why, &missing);
        if (!bytes) {
            if (!missing) {
                // What the record says is not known: its cards wait until it can be read.
                outcome_.unreadable << path_;
                outcome_.told << UnreadableText(path_, name_, why);
                outcome_.later << outcome_.told.last();
            }
            return;  // a record gone meanwhile: its move was finished elsewhere
        }
        const std::optional<CardMoveRecord> record = DecodeCardMoveRecord(*bytes);
        if (!record || record->folder.compare(name_.folder, Qt::CaseInsensitive) != 0) {
            outcome_.told << UnreadableText(
                path_, name_, QStringLiteral("it is not a whole record this program wrote"));
            outcome_.unreadable << path_;
            return;
        }
        r_ = *record;
        folder_ = CardFolderOf(r_.folder);
        HeldLocks locks;
        if (const std::optional<QString> busy = LookAtCards(locks)) {
            // A card in use: its move may be under way on another computer, or that card is
            // open there. Nothing of the move is touched, and its cards wait.
            Waits(QStringLiteral("The %1 of the time cards of %2 in the folder %3 stopped half "
                                 "way and cannot be finished yet: the time card %4 is in use on "
                                 "another computer. Once it is closed there, the next opening of "
                                 "one of these cards, or the next start, finishes it (its record "
                                 "is %5).")
                      .arg(r_.operation, r_.employeeName, r_.folder, *busy, RecordPlace(path_)));
            return;
        }
        if (Forward() || Back()) {
            return;
        }
        Tell();
        outcome_.standing << path_;
    }

private:
    QString Full(const QString& name) const { return folder_ + QLatin1Char('/') + name; }

    // Each card the record names, taken under its lock and read: the name of one in use, if any.
    std::optional<QString> LookAtCards(HeldLocks& locks) {
        QStringList names;
        for (const auto& w : r_.written) {
            names << w.name;
        }
        for (const auto& d : r_.removed) {
            names << d.name;
        }
        auto pages = std::make_unique<CardSet>();
        for (const QString& name : names) {
            if (standing_.contains(name)) {
                continue;
            }
            Standing s;
            const QString path = Full(name);
            const FoundFile found = LookUpFile(path);
            if (found.Failed()) {
                s = {Standing::Kind::Unknown, {}, LookUpReason(path, found.error)};
            } else if (found.Missing()) {
                // A card the move had not written yet, or had removed already: its lock is
                // taken too, so that its lock file, which a move stopped before the card came
                // to be leaves behind, goes with the lock once the record is done with. A
                // lock held elsewhere is a move of that card under way there.
                bool busy = false;
                const LockHandle lock = LockCard(path, nullptr, &busy);
                if (lock == 0 && busy) {
                    return CardLabel(name);
                }
                if (lock != 0) {
                    locks.Keep(lock);
                }
            } else {
                QString lockWhy;
                bool busy = false;
                const LockHandle lock = LockCard(found.path, &lockWhy, &busy);
                if (lock == 0 && busy) {
                    return CardLabel(name);
                }
                if (lock == 0) {
                    s = {Standing::Kind::Unknown, {}, lockWhy};
                } else {
                    locks.Keep(lock);
                    *pages = CardSet{};
                    // Whose a card is, the card says: one of another number is not touched.
                    const IoStatus read = ReadCardAt(path, found.path, *pages);
                    const QString number = (*pages)[1].EmployeeNumber.Trimmed().remove(QChar(0));
                    s = !read ? Standing{Standing::Kind::Unknown, {}, read.message}
                        : number != r_.employeeNumber
                            ? Standing{Standing::Kind::Unknown,
                                       {},
                                       QStringLiteral("it is the card of number %1").arg(number)}
                            : Standing{Standing::Kind::Held, CardPagesDigest(*pages), {}};
                    spelled_.insert(name, found.path);
                }
            }
            standing_.insert(name, s);
        }
        return std::nullopt;
    }

    // Every card written is in place, and each card to remove still holds what it held or is
    // gone: the clock-out entries follow their days, then the old cards go.
    bool Forward() {
        const bool written = std::all_of(r_.written.begin(), r_.written.end(), [&](const auto& w) {
            return standing_.value(w.name).Holds(w.digest);
        });
        const bool removable =
            std::all_of(r_.removed.begin(), r_.removed.end(), [&](const auto& d) {
                const Standing s = standing_.value(d.name);
                return s.Holds(d.digest) || s.kind == Standing::Kind::Gone;
            });
        if (!written || !removable) {
            return false;
        }
        const QString holder = r_.written.empty() ? QString() : Full(r_.written.back().name);
        for (const auto& d : r_.removed) {
            CardDayMoves moves;
            for (const auto& day : r_.days) {
                if (day.from != d.name || day.fromDay < 0) {
                    continue;
                }
                if (moves.size() <= static_cast<std::size_t>(day.fromDay)) {
                    moves.resize(static_cast<std::size_t>(day.fromDay) + 1, {QString(), -1});
                }
                moves[static_cast<std::size_t>(day.fromDay)] = {
                    day.to.isEmpty() ? QString() : Full(day.to), day.to.isEmpty() ? -1 : day.toDay};
            }
            if (!moves.empty()) {
                if (const IoStatus moved = MoveAutoOutEntries(Full(d.name), moves); !moved) {
                    Failed(moved.message);
                    return true;
                }
            }
        }
        for (const auto& d : r_.removed) {
            if (standing_.value(d.name).kind == Standing::Kind::Gone) {
                continue;
            }
            if (!Remove(d.name)) {
                return true;
            }
            outcome_.movedTo.insert(Full(d.name), holder);
        }
        End();
        return true;
    }

    // Nothing was removed yet, and nothing written over: what the move wrote goes again, and
    // the cards are as they were before it.
    bool Back() {
        const bool untouched =
            std::all_of(r_.removed.begin(), r_.removed.end(),
                        [&](const auto& d) { return standing_.value(d.name).Holds(d.digest); });
        const bool undoable = std::all_of(r_.written.begin(), r_.written.end(), [&](const auto& w) {
            const Standing s = standing_.value(w.name);
            return w.before.isEmpty() ? s.Holds(w.digest) || s.kind == Standing::Kind::Gone
                                      : s.Holds(w.before);
        });
        if (!untouched || !undoable) {
            return false;
        }
        for (const auto& w : r_.written) {
            if (w.before.isEmpty() && standing_.value(w.name).Holds(w.digest)) {
                if (!Remove(w.name)) {
                    return true;
                }
                outcome_.movedTo.insert(Full(w.name), QString());
            }
        }
        End();
        return true;
    }

    // The record goes once its move is finished or taken back; a removal that failed, or may
    // not last, is told (the cards stand as they should: a record left finds them so and goes
    // at the next try).
    void End() {
        const IoStatus ended = EndCardMove(path_);
        if (ended) {
            return;
        }
        if (!ended.Done()) {
            outcome_.standing << path_;
        }
        outcome_.told << QStringLiteral(
                             "The %1 of the time cards of %2 in the folder %3, which had stopped "
                             "half way, is finished, but %4: should its record %5 be there "
                             "again, the next opening of one of its cards, or the next start, "
                             "removes it.")
                             .arg(r_.operation, r_.employeeName, r_.folder,
                                  ended.Done()
                                      ? QStringLiteral("the removal of its record may "
                                                       "not survive a power failure (%1)")
                                            .arg(ended.message)
                                      : QStringLiteral("its record could not be removed (%1)")
                                            .arg(ended.message),
                                  RecordPlace(path_));
    }

    bool Remove(const QString& name) {
        const QString path = spelled_.value(name, Full(name));
        const IoStatus removed = RemoveFile(path);
        if (!LookUpFile(path).Missing()) {
            Failed(removed.message.isEmpty() ? QStringLiteral("%1 could not be removed").arg(name)
                                             : removed.message);
            return false;
        }
        return true;
    }

    // A step of the finish failed: the record stays, and its cards wait for the next try.
    void Failed(const QString& why) {
        Waits(QStringLiteral("The %1 of the time cards of %2 in the folder %3 stopped half way, "
                             "and finishing it failed (%4). Its record %5 stays: the next "
                             "opening of one of its cards, or the next start, finishes it.")
                  .arg(r_.operation, r_.employeeName, r_.folder, why, RecordPlace(path_)));
    }

    // The record stays, and a later try may finish it: its cards are not to be touched now.
    void Waits(const QString& text) {
        outcome_.told << text;
        outcome_.later << text;
        outcome_.standing << path_;
    }

    void Tell() {
        QStringList states;
        for (const auto& w : r_.written) {
            states << StandingText(w.name, standing_.value(w.name), w.digest, w.before);
        }
        for (const auto& d : r_.removed) {
            states << StandingText(d.name, standing_.value(d.name), d.digest, QString());
        }
        // A record that names a great many cards is told by its first few.
        constexpr qsizetype kStatesTold = 8;
        if (states.size() > kStatesTold) {
            const qsizetype more = states.size() - kStatesTold;
            states.erase(states.begin() + kStatesTold, states.end());
            states << QStringLiteral("and %1 more cards it names").arg(more);
        }
        outcome_.told << QStringLiteral(
                             "The %1 of the time cards of %2 in the folder %3 stopped half way, "
                             "and the cards are no longer as its record says, so nothing of it "
                             "was done again: %4. Look at these cards: where a time shows on "
                             "two of them, take it off the one it should not count on; then "
                             "remove the record %5.")
                             .arg(r_.operation, r_.employeeName, r_.folder,
                                  states.join(QStringLiteral("; ")), RecordPlace(path_));
    }

    QString path_;
    RecordName name_;
    CardMovesOutcome& outcome_;
    CardMoveRecord r_;
    QString folder_;
    QHash<QString, Standing> standing_;
    QHash<QString, QString> spelled_;
};

// How many records of one folder are told each in its own words; of the others, only how many.
constexpr qsizetype kRecordsToldEach = 3;

// What stays of the records of one folder of records, `list` from `from` on (each record's own
// words): told as it is when few, else the count and the first few, so that a folder of
// thousands of records is told in a few thousand characters. The record paths stay in the
// outcome's lists.
void TellPerFolder(QStringList& list, qsizetype from, const QString& recordFolder) {
    const qsizetype count = list.size() - from;
    if (count <= kRecordsToldEach) {
        return;
    }
    QStringList first = list.mid(from, kRecordsToldEach);
    list.erase(list.begin() + from, list.end());
    list << QStringLiteral(
                "%1 records of moves of time cards in the folder %2 stay, each for the "
                "reason it gives; the first %3 are told here, the other %4 are there "
                "as well. %5")
                .arg(QString::number(count), RecordPlace(recordFolder),
                     QString::number(kRecordsToldEach), QString::number(count - kRecordsToldEach),
                     first.join(QLatin1Char(' ')));
}

// Finishes the records among `names` (of the folder `recordFolder`) of the card folder
// `cardFolder` (its full path) that `wanted` takes.
template <class Wanted>
void FinishListed(const QString& cardFolder, const QString& recordFolder, const QStringList& names,
                  const Wanted& wanted, CardMovesOutcome& outcome) {
    const QString folderName = cardFolder.mid(cardFolder.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype told = outcome.told.size();
    const qsizetype later = outcome.later.size();
    for (const QString& file : names) {
        const std::optional<RecordName> name = ParseRecordName(folderName, file);
        if (name && wanted(*name)) {
            RecordFinisher(recordFolder + QLatin1Char('/') + file, *name, outcome).Run();
        }
    }
    TellPerFolder(outcome.told, told, recordFolder);
    TellPerFolder(outcome.later, later, recordFolder);
}

// The words for a card folder whose folder of records, `records`, cannot be looked at.
QString UnreadableRecordsText(const QString& records, int error) {
    return QStringLiteral(
               "The folder %1, which keeps the records of moves of the time cards beside it, "
               "cannot be read (%2): whether a move of those cards stopped half way is not "
               "known, and until it can be read they are not opened, changed or carried. Make "
               "it a readable folder, or move away what is there in its place (a folder of "
               "records with no record in it may go).")
        .arg(RecordPlace(records), SystemErrorText(error));
}

// The words for a card folder that cannot be looked at.
QString UnreadableFolderText(const QString& folder, int error) {
    return QStringLiteral(
               "The time card folder %1 cannot be read (%2): whether a move of its cards stopped "
               "half way is not known.")
        .arg(RecordPlace(folder), SystemErrorText(error));
}

// Whether `name`, an entry of a folder of records, is the temporary file of a record's write
// that stopped before the record was in place (nothing of a move was done after it).
bool IsCutRecordWrite(const QString& name) {
    const qsizetype mark = name.indexOf(QLatin1String(kCardMoveRecordExtension) + QLatin1Char('.'),
                                        0, Qt::CaseInsensitive);
    return mark > 1 && IsSaveTempName(name);
}

// A folder of records that holds no record goes when the door finds it so, so that the next
// look finds no folder: it was left by a move stopped before its record was in place (holding
// at most the temporary file of the record's cut write, which goes too) or after its record
// was removed. What else it holds keeps it; a removal that fails leaves it for the next look,
// and tells nothing (it loses nothing, and makes nothing untrue).
void RemoveEmptyRecordFolder(const QString& records) {
    const QByteArray encoded = QFile::encodeName(records);
    if (StepRemoveDir(encoded) == 0 || errno == ENOENT) {
        return;
    }
    const int fd = OpenFolderBelow(DataPath, records);
    if (fd < 0) {
        return;
    }
    const FolderRead all = ReadOpenFolderEnding(fd, FolderEntries::All, "");
    const bool onlyCutWrites = all.Listed() && !all.names.isEmpty() &&
                               std::all_of(all.names.begin(), all.names.end(), IsCutRecordWrite);
    if (onlyCutWrites) {
        for (const QString& name : all.names) {
            StepRemoveIn(fd, QFile::encodeName(name));
        }
        RemoveFolderIfEmpty(encoded);
    }
    ::close(fd);
}

// Finishes the records of the card folder `cardFolder` (its full path) that `wanted` takes: one
// look at its folder of records, which is there only once a move has begun in it.
template <class Wanted>
void FinishRecordsIn(const QString& cardFolder, const Wanted& wanted, CardMovesOutcome& outcome) {
    const QString records = RecordFolderOf(cardFolder);
    const FolderRead listed =
        ReadFolderEnding(DataPath, records, FolderEntries::Files, kCardMoveRecordExtension);
    if (listed.Missing()) {
        return;
    }
    if (!listed.Listed()) {
        outcome.folderError = listed.error;
        outcome.told << UnreadableRecordsText(records, listed.error);
        return;
    }
    if (listed.names.isEmpty()) {
        RemoveEmptyRecordFolder(records);
        return;
    }
    FinishListed(cardFolder, records, listed.names, wanted, outcome);
}

CardFolderDoor AnswerOf(CardMovesOutcome outcome, const QString& cardFolder) {
    CardFolderDoor door{std::move(outcome), {}, {}};
    if (door.outcome.folderError != 0) {
        door.why = door.outcome.told.last();
    } else if (!door.outcome.later.isEmpty()) {
        door.why = door.outcome.later.join(QLatin1Char(' '));
    } else {
        door.room = CardRoomMaker::Settled(cardFolder);
    }
    return door;
}

// The folder a rename's record (its stored bytes) says the rename leaves: the value of its
// "Old card folder" line, as it is or percent-encoded; nothing when it gives none, or one that
// is not the name of a folder in a folder.
std::optional<QString> RenamedFolderIn(const QByteArray& bytes) {
    for (const QByteArray& line : bytes.split('\n')) {
        for (const bool encoded : {false, true}) {
            const QByteArray key = encoded ? QByteArray("Old card folder (encoded): ")
                                           : QByteArray("Old card folder: ");
            if (!line.startsWith(key)) {
                continue;
            }
            const QByteArray raw = line.mid(key.size());
            const QString folder = encoded ? QString::fromUtf8(QByteArray::fromPercentEncoding(raw))
                                           : QString::fromLatin1(raw);
            if (folder.isEmpty() || folder.contains(QLatin1Char('/')) ||
                folder == QLatin1String(".") || folder == QLatin1String("..")) {
                return std::nullopt;
            }
            return folder;
        }
    }
    return std::nullopt;
}

// The words for a record of an earlier release that stays beside the cards, where no opening
// looks, since it could not be moved into the folder of records (`why`).
QString StaysBesideCardsText(const QString& path, const QString& why) {
    return QStringLiteral(
               "The record %1 of a move of time cards, kept beside the cards as an earlier "
               "release kept it, could not be moved into the folder %2 where an opening of its "
               "cards looks for it (%3), and was not finished. Until it is gone, the next start "
               "tries again; look at its cards, and where a time shows on two of them, take it "
               "off the one it should not count on; then remove the record.")
        .arg(RecordPlace(path), QLatin1String(kCardMoveFolder), why);
}

// Moves the records `names` that an earlier release kept in the card folder `cardFolder`
// itself into its folder of records (made at need), each under its own name, or where a record
// of that name is there already, under that name with " earlier" and a number: the door looks
// for records there alone. The names of those that could not be moved go to `unmoved`, each
// with the reason in `why`.
void MoveEarlierRecords(const QString& cardFolder, const QStringList& names, QStringList* unmoved,
                        QStringList* why) {
    const QString records = RecordFolderOf(cardFolder);
    const auto fail = [&](const QString& name, int err) {
        *unmoved << name;
        *why << SystemErrorText(err);
    };
    int err = MakeFolderBelow(DataPath, records);
    const int from = err != 0 ? -1 : OpenFolderBelow(DataPath, cardFolder);
    err = err != 0 ? err : from < 0 ? errno : 0;
    const int into = err != 0 ? -1 : OpenFolderBelow(DataPath, records);
    err = err != 0 ? err : into < 0 ? errno : 0;
    if (err != 0) {
        for (const QString& name : names) {
            fail(name, err);
        }
        if (from >= 0) {
            ::close(from);
        }
        return;
    }
    const QString ext = QLatin1String(kCardMoveRecordExtension);
    for (const QString& name : names) {
        const QByteArray source = QFile::encodeName(name);
        for (int n = 0; n < 100; ++n) {
            const QString target = n == 0 ? name
                                          : name.left(name.size() - ext.size()) +
                                                QStringLiteral(" earlier%1").arg(n) + ext;
            // Never over a record that is there: another move's.
            err = ::renameat2(from, source.constData(), into, QFile::encodeName(target).constData(),
                              RENAME_NOREPLACE) == 0
                      ? 0
                      : errno;
            if (err == EINVAL || err == ENOSYS || err == EOPNOTSUPP) {
                // A file system that cannot refuse a rename onto a name: a second link refuses
                // one just the same.
                err = ::linkat(from, source.constData(), into,
                               QFile::encodeName(target).constData(), 0) == 0
                          ? 0
                          : errno;
                if (err == 0) {
                    ::unlinkat(from, source.constData(), 0);
                }
            }
            if (err != EEXIST) {
                break;
            }
        }
        if (err != 0 && err != ENOENT) {
            fail(name, err);
        }
    }
    // The moves last before anything is finished from where they led.
    SyncOpenFolder(into);
    SyncOpenFolder(from);
    ::close(into);
    ::close(from);
}

}  // namespace

std::optional<QByteArray> EncodeCardMoveRecord(const CardMoveRecord& r) {
    QStringList lines{QLatin1String(kHeader)};
    const auto add = [&lines](const char* key, const QStringList& fields) {
        lines << QLatin1String(key) + QStringLiteral(": ") + fields.join(QLatin1Char('\t'));
    };
    for (const QString& value : {r.operation, r.employeeName, r.employeeNumber}) {
        if (!FitsALine(value)) {
            return std::nullopt;
        }
    }
    if (!PlainName(r.folder)) {
        return std::nullopt;
    }
    add("Operation", {r.operation});
    add("Employee", {r.employeeName});
    add("Number", {r.employeeNumber});
    add("Card folder", {r.folder});
    for (const auto& w : r.written) {
        if (!PlainName(w.name)) {
            return std::nullopt;
        }
        add("Write", {w.name, w.digest, w.before});
    }
    for (const auto& d : r.removed) {
        if (!PlainName(d.name)) {
            return std::nullopt;
        }
        add("Remove", {d.name, d.digest});
    }
    for (const auto& day : r.days) {
        if (!PlainName(day.from) || (!day.to.isEmpty() && !PlainName(day.to))) {
            return std::nullopt;
        }
        add("Day", {day.from, QString::number(day.fromDay), day.to, QString::number(day.toDay)});
    }
    lines << QLatin1String(kEndLine);
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLatin1();
}

std::optional<CardMoveRecord> DecodeCardMoveRecord(const QByteArray& bytes) {
    const QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    // The header, the lines, the end line and nothing after it: a cut record has no end.
    if (lines.size() < 3 || lines.first() != QLatin1String(kHeader) ||
        lines.at(lines.size() - 2) != QLatin1String(kEndLine) || !lines.last().isEmpty()) {
        return std::nullopt;
    }
    CardMoveRecord r;
    bool folderSeen = false;
    const auto day = [](const QString& text, bool* ok) {
        const int value = text.toInt(ok);
        *ok = *ok && value >= -1 && value <= kMaxDay;
        return value;
    };
    for (qsizetype i = 1; i + 2 < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        if (colon < 0) {
            return std::nullopt;
        }
        const QString key = line.left(colon);
        const QString value = line.mid(colon + 2);
        const QStringList fields = value.split(QLatin1Char('\t'));
        if (key == QLatin1String("Operation")) {
            r.operation = value;
        } else if (key == QLatin1String("Employee")) {
            r.employeeName = value;
        } else if (key == QLatin1String("Number")) {
            r.employeeNumber = value;
        } else if (key == QLatin1String("Card folder")) {
            r.folder = value;
            folderSeen = true;
        } else if (key == QLatin1String("Write") && fields.size() == 3) {
            r.written.push_back({fields[0], fields[1], fields[2]});
        } else if (key == QLatin1String("Remove") && fields.size() == 2) {
            r.removed.push_back({fields[0], fields[1]});
        } else if (key == QLatin1String("Day") && fields.size() == 4) {
            bool fromOk = false;
            bool toOk = false;
            CardMoveRecord::Day d{fields[0], day(fields[1], &fromOk), fields[2],
                                  day(fields[3], &toOk)};
            if (!fromOk || !toOk || !PlainName(d.from) || (!d.to.isEmpty() && !PlainName(d.to))) {
                return std::nullopt;
            }
            r.days.push_back(d);
        } else {
            return std::nullopt;
        }
    }
    const bool namesPlain = std::all_of(r.written.begin(), r.written.end(),
                                        [](const auto& w) {
                                            return PlainName(w.name) && IsDigest(w.digest, false) &&
                                                   IsDigest(w.before, true);
                                        }) &&
                            std::all_of(r.removed.begin(), r.removed.end(), [](const auto& d) {
                                return PlainName(d.name) && IsDigest(d.digest, false);
                            });
    if (!folderSeen || !PlainName(r.folder) || !namesPlain) {
        return std::nullopt;
    }
    return r;
}

QString CardPagesDigest(const CardSet& card) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const int count = std::clamp<int>(card[1].PageCount, 1, CardPage::kMaxPages);
    for (int p = 1; p <= count; ++p) {
        hash.addData(EncodeRecord(card[static_cast<std::size_t>(p)]));
    }
    return QString::fromLatin1(hash.result().toHex());
}

QString CardMoveRecordPath(const CardMoveRecord& record) {
    std::optional<std::pair<QDate, QDate>> span;
    QStringList names;
    for (const auto& w : record.written) {
        names << w.name;
    }
    for (const auto& d : record.removed) {
        names << d.name;
    }
    for (const QString& name : names) {
        const auto days = NamedDays(name);
        if (!days) {
            span.reset();  // a card whose days the name does not tell: the whole folder
            break;
        }
        span = span ? std::pair{std::min(span->first, days->first),
                                std::max(span->second, days->second)}
                    : *days;
    }
    const QString stem = span ? DayStamp(span->first) + QLatin1Char('-') + DayStamp(span->second)
                              : QStringLiteral("cards");
    return RecordFolderOf(CardFolderOf(record.folder)) + QLatin1Char('/') + stem +
           QLatin1String(kCardMoveRecordExtension);
}

IoStatus BeginCardMove(const CardMoveRecord& record, QString* path) {
    const std::optional<QByteArray> bytes = EncodeCardMoveRecord(record);
    if (!bytes) {
        return IoStatus::Fail(
            QStringLiteral("The names of the cards cannot be kept in the record of the %1.")
                .arg(record.operation));
    }
    *path = CardMoveRecordPath(record);
    // The folder of records is made at need in the card folder, and lasts there before the
    // record goes in; a move of another computer that ends meanwhile may take it away again when
    // it leaves it empty, and then it is made once more.
    const QString folder = QFileInfo(*path).path();
    bool existed = false;
    IoStatus s;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (StepMakeDir(QFile::encodeName(folder)) == 0) {
            if (const int err = SyncFolder(QFileInfo(folder).path())) {
                return IoStatus::Fail(QStringLiteral("Could not make the folder %1 (%2).")
                                          .arg(RecordPlace(folder), SystemErrorText(err)));
            }
        } else if (const int err = errno; err != EEXIST) {
            return IoStatus::Fail(QStringLiteral("Could not make the folder %1 (%2).")
                                      .arg(RecordPlace(folder), SystemErrorText(err)));
        }
        s = CreateFileContent(*path, *bytes, &existed);
        if (s || existed || !LookUpFile(folder).Missing()) {
            break;
        }
    }
    if (existed) {
        s = IoStatus::Fail(QStringLiteral("Another move of these time cards is under way or "
                                          "was not finished (its record is %1).")
                               .arg(RecordPlace(*path)));
        s.busy = true;  // another's record: it stays
    }
    return s;
}

IoStatus EndCardMove(const QString& path) {
    const IoStatus removed = RemoveFileFound(path);
    if (removed.Done()) {
        // The folder of records goes when it is left empty, so that one look finds no move
        // under way; one that holds another's record, or cannot be removed, stays as it is.
        RemoveFolderIfEmpty(QFile::encodeName(QFileInfo(path).path()));
    }
    return removed;
}

CardFolderDoor SettleCardFolder(const QString& cardFolder, const QDate& first, const QDate& last) {
    CardMovesOutcome outcome;
    FinishRecordsIn(
        cardFolder,
        [&](const RecordName& name) { return !name.days || SharesDay(*name.days, first, last); },
        outcome);
    return AnswerOf(std::move(outcome), cardFolder);
}

CardFolderDoor SettleCardsOf(const QString& cardPath, int* keptFolder) {
    const qsizetype cut = cardPath.lastIndexOf(QLatin1Char('/'));
    const QString cardFolder = cut < 0 ? QStringLiteral(".") : cardPath.left(cut);
    CardMovesOutcome outcome;
    if (keptFolder != nullptr && (*keptFolder = OpenFolderBelow(DataPath, cardFolder)) < 0) {
        if (errno != ENOENT) {
            outcome.folderError = errno;
            outcome.told << UnreadableFolderText(cardFolder, outcome.folderError);
        }
        return AnswerOf(std::move(outcome), cardFolder);
    }
    // The card's days are read from its name only once a record is found (almost never).
    std::optional<std::optional<std::pair<QDate, QDate>>> days;
    FinishRecordsIn(
        cardFolder,
        [&](const RecordName& name) {
            if (!days) {
                days = NamedDays(cardPath.mid(cut + 1));
            }
            return !name.days || !*days || SharesDay(*name.days, (*days)->first, (*days)->second);
        },
        outcome);
    if (keptFolder != nullptr && outcome.folderError != 0) {
        ::close(*keptFolder);
        *keptFolder = -1;
    }
    return AnswerOf(std::move(outcome), cardFolder);
}

std::optional<QString> StoppedRenameOf(const QString& cardFolder) {
    const QString name = cardFolder.mid(cardFolder.lastIndexOf(QLatin1Char('/')) + 1);
    const QString until = QStringLiteral(
        "Until then the cards of that folder are not closed, re-opened, deleted or transferred.");
    // One look in the common case: the program folder's rename records, almost always none.
    const FolderRead listed =
        ReadFolderEnding(DataPath, DataPath, FolderEntries::Files, kRenameRecordExtension);
    if (!listed.Listed()) {
        return QStringLiteral(
                   "Whether a rename of the card folder %1 stopped half way cannot be told: the "
                   "program folder %2 cannot be read (%3). %4")
            .arg(name, RecordPlace(DataPath), SystemErrorText(listed.error), until);
    }
    const qsizetype extension = qsizetype(qstrlen(kRenameRecordExtension));
    for (const QString& file : listed.names) {
        const QString record = DataPath + file;
        const QString into = file.chopped(extension);
        if (into.compare(name, Qt::CaseInsensitive) == 0) {
            return QStringLiteral(
                       "A rename of the employee's card folder into %1 stopped half way (its "
                       "record is %2): saving the employee again finishes it. %3")
                .arg(name, RecordPlace(record), until);
        }
        QString why;
        bool missing = false;
        const std::optional<QByteArray> bytes = ReadWholeFile(record, &why, &missing);
        if (!bytes && missing) {
            continue;  // finished meanwhile
        }
        const std::optional<QString> from = bytes ? RenamedFolderIn(*bytes) : std::nullopt;
        if (!from) {
            return QStringLiteral(
                       "Whether a rename of the card folder %1 stopped half way cannot be told: "
                       "the record %2 of a rename into %3 %4. Saving the employee of the folder "
                       "%3 again finishes that rename, or tells what stays of it. %5")
                .arg(name, RecordPlace(record), into,
                     bytes ? QStringLiteral("does not say which folder it leaves")
                           : QStringLiteral("cannot be read (%1)").arg(why),
                     until);
        }
        if (from->compare(name, Qt::CaseInsensitive) == 0) {
            return QStringLiteral(
                       "A rename of the employee's card folder %1 into %2 stopped half way (its "
                       "record is %3): saving the employee of the folder %2 again finishes it, "
                       "and carries the cards of the folder %1 as its record says. %4")
                .arg(name, into, RecordPlace(record), until);
        }
    }
    return std::nullopt;
}

CardMovesOutcome FinishAllCardMoves() {
    CardMovesOutcome outcome;
    const QString root = DataPath + QLatin1String(kCardRoot);
    const FolderRead folders = ReadFolder(DataPath, root, FolderEntries::Folders);
    if (folders.Unreadable()) {
        outcome.told << QStringLiteral(
                            "The time card folder %1 cannot be read (%2): whether a move of "
                            "time cards stopped half way is not known.")
                            .arg(RecordPlace(root), SystemErrorText(folders.error));
    }
    const auto every = [](const RecordName&) { return true; };
    for (const QString& folder : folders.names) {
        const QString cardFolder = root + QLatin1Char('/') + folder;
        // Records of an earlier release, beside the cards: moved where the door looks first.
        const FolderRead earlier =
            ReadFolderEnding(DataPath, cardFolder, FolderEntries::Files, kCardMoveRecordExtension);
        if (earlier.Unreadable()) {
            outcome.told << UnreadableFolderText(cardFolder, earlier.error);
        }
        QStringList unmoved;
        QStringList unmovedWhy;
        if (!earlier.names.isEmpty()) {
            MoveEarlierRecords(cardFolder, earlier.names, &unmoved, &unmovedWhy);
        }
        FinishRecordsIn(cardFolder, every, outcome);
        // One that could not be moved is finished where it lies, as far as this start can.
        FinishListed(cardFolder, cardFolder, unmoved, every, outcome);
        for (qsizetype i = 0; i < unmoved.size(); ++i) {
            const QString path = cardFolder + QLatin1Char('/') + unmoved.at(i);
            if (!LookUpFile(path).Missing()) {
                outcome.told << StaysBesideCardsText(path, unmovedWhy.at(i));
            }
        }
    }
    return outcome;
}

CardRoom LookAtCardFolder(const QString& folder) {
    // One look at the folder of records; the records there (almost never any) say which cards
    // are the new halves of moves that stopped half way. A record that cannot be read leaves
    // every card shown: none is hidden on a guess.
    std::vector<CardRoom::StoppedMove> stopped;
    const QString records = RecordFolderOf(folder);
    const FolderRead listed =
        ReadFolderEnding(DataPath, records, FolderEntries::Files, kCardMoveRecordExtension);
    for (const QString& file : listed.names) {
        const std::optional<QByteArray> bytes = ReadWholeFile(records + QLatin1Char('/') + file);
        const std::optional<CardMoveRecord> record =
            bytes ? DecodeCardMoveRecord(*bytes) : std::nullopt;
        if (!record) {
            continue;
        }
        CardRoom::StoppedMove move;
        for (const CardMoveRecord::Written& w : record->written) {
            if (w.before.isEmpty()) {
                move.made << w.name;
            }
        }
        for (const CardMoveRecord::Removed& r : record->removed) {
            move.replaced << r.name;
        }
        stopped.push_back(std::move(move));
    }
    return CardRoomMaker::Looked(folder, std::move(stopped));
}

QString CardMovesTitle() {
    return QStringLiteral("Time Cards Not Finished");
}

}  // namespace pw
