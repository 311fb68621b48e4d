#include "creation/card_conflicts.h"

#include "cards/auto_out.h"
#include "cards/card_file.h"
#include "core/date_text.h"
#include "core/employee_record.h"
#include "core/state_paths.h"
#include "creation/new_card.h"
#include "platform/file_names.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

namespace pw {

namespace {

const QString kClosedWord = QStringLiteral("Closed");
constexpr int kDaySlots = 4;
constexpr int kBlockSpan = 28;
constexpr int kBlocks = 3;
constexpr std::size_t kDaysPerCard = 8;  // day indexes 0 to 7 of a card's slots

bool SamePath(const QString& a, const QString& b) {
    return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(),
                                                   Qt::CaseInsensitive) == 0;
}

bool ContainsPath(const QStringList& paths, const QString& path) {
    return std::any_of(paths.begin(), paths.end(),
                       [&](const QString& p) { return SamePath(p, path); });
}

bool IsClosed(const QString& path, const CardPage& page1) {
    return page1.Closed != 0 || QFileInfo(path).fileName().contains(kClosedWord);
}

// The slotList of day `day`: three blocks of four punches, then the two other-hours slotList.
std::vector<int> DaySlots(int day) {
    std::vector<int> slotList;
    for (int block = 0; block < kBlocks; ++block) {
        for (int pos = 0; pos < kDaySlots; ++pos) {
            slotList.push_back(kBlockSpan * block + kDaySlots * day + pos);
        }
    }
    slotList.push_back(CardPage::kFirstOtherHoursSlot + 2 * day);
    slotList.push_back(CardPage::kFirstOtherHoursSlot + 2 * day + 1);
    return slotList;
}

// The weekday (Sunday 1, Saturday 7) of day `day` of the card whose first page is `page1`:
// where that day's notes are kept. 0 when its date cannot be read.
int NoteDay(const CardPage& page1, int day) {
    const QDate date =
        ParseDate(page1.DayDate[static_cast<std::size_t>(day + 1)].Trimmed(), DateFmtMedium);
    return date.isValid() ? date.dayOfWeek() % 7 + 1 : 0;
}

// What a day holds besides its punches and other hours, as it reads; a day row past the
// miles' seven has no miles.
QString MilesOf(const CardPage& page, int day) {
    return day >= 0 && day <= 6
               ? page.Miles[static_cast<std::size_t>(day)].Trimmed().remove(QChar(0))
               : QString();
}

QString TipsOf(const CardPage& page, int day) {
    return day >= 0 && day <= 6
               ? page.Tips[static_cast<std::size_t>(day + 1)].Trimmed().remove(QChar(0))
               : QString();
}

// A miles or tips field that holds an amount: a field never written, blank or zero holds none.
bool HoldsAmount(const QString& text) {
    bool number = false;
    const double value = text.toDouble(&number);
    return !text.isEmpty() && !(number && value == 0);
}

// The two notes of weekday `weekday` (0: none).
std::array<QString, 2> NotesOf(const CardPage& page, int weekday) {
    if (weekday < 1 || weekday > 7) {
        return {};
    }
    const auto w = static_cast<std::size_t>(weekday);
    return {page.DayNote1[w].Trimmed().remove(QChar(0)),
            page.DayNote2[w].Trimmed().remove(QChar(0))};
}

// Copies everything day `fromDay` of `from` holds into day `toDay` of `to`: its punches, its
// other hours, its miles and tips with their date tags, and the notes of its weekday
// `weekday` (the same on both cards, as the day keeps its date).
void CopyDay(const CardPage& from, int fromDay, CardPage& to, int toDay, int weekday) {
    const std::vector<int> source = DaySlots(fromDay);
    const std::vector<int> target = DaySlots(toDay);
    for (std::size_t i = 0; i < source.size(); ++i) {
        const auto s = static_cast<std::size_t>(source[i]);
        const auto t = static_cast<std::size_t>(target[i]);
        to.PunchDate[t] = from.PunchDate[s];
        to.PunchText[t] = from.PunchText[s];
    }
    if (fromDay >= 0 && fromDay <= 6 && toDay >= 0 && toDay <= 6) {
        const auto f = static_cast<std::size_t>(fromDay);
        const auto t = static_cast<std::size_t>(toDay);
        to.Miles[t] = from.Miles[f];
        to.MilesTag[t] = from.MilesTag[f];
        to.Tips[t + 1] = from.Tips[f + 1];
        to.TipsTag[t + 1] = from.TipsTag[f + 1];
    }
    if (weekday >= 1 && weekday <= 7) {
        const auto w = static_cast<std::size_t>(weekday);
        to.DayNote1[w] = from.DayNote1[w];
        to.DayNote2[w] = from.DayNote2[w];
    }
}

bool DayHasEntries(const CardPage& page, int day, int weekday) {
    for (int slot : DaySlots(day)) {
        const QString text = page.PunchText[static_cast<std::size_t>(slot)].Trimmed();
        if (!text.isEmpty() && !text.contains(QChar(0))) {
            return true;
        }
    }
    const std::array<QString, 2> notes = NotesOf(page, weekday);
    return HoldsAmount(MilesOf(page, day)) || HoldsAmount(TipsOf(page, day)) ||
           !notes[0].isEmpty() || !notes[1].isEmpty();
}

// A slot's text as it reads: without blanks and NULs around it.
QString SlotText(const FixedText<12>& text) {
    return text.Trimmed().remove(QChar(0));
}

// Whether day `dayA` of `a` holds every entry that day `dayB` of `b` holds, each in the same
// slot with the same date (more entries, or the same ones), and its miles, tips and notes
// (`weekday`'s) where `b` has any.
bool CoversDay(const CardPage& a, int dayA, const CardPage& b, int dayB, int weekday) {
    const std::vector<int> slotsA = DaySlots(dayA);
    const std::vector<int> slotsB = DaySlots(dayB);
    for (std::size_t i = 0; i < slotsA.size(); ++i) {
        const auto sa = static_cast<std::size_t>(slotsA[i]);
        const auto sb = static_cast<std::size_t>(slotsB[i]);
        const QString text = SlotText(b.PunchText[sb]);
        if (!text.isEmpty() &&
            (SlotText(a.PunchText[sa]) != text || a.PunchDate[sa].Trimmed().remove(QChar(0)) !=
                                                      b.PunchDate[sb].Trimmed().remove(QChar(0)))) {
            return false;
        }
    }
    const QString miles = MilesOf(b, dayB);
    const QString tips = TipsOf(b, dayB);
    if ((HoldsAmount(miles) && MilesOf(a, dayA) != miles) ||
        (HoldsAmount(tips) && TipsOf(a, dayA) != tips)) {
        return false;
    }
    const std::array<QString, 2> notesA = NotesOf(a, weekday);
    const std::array<QString, 2> notesB = NotesOf(b, weekday);
    for (std::size_t n = 0; n < notesB.size(); ++n) {
        if (!notesB[n].isEmpty() && notesA[n] != notesB[n]) {
            return false;
        }
    }
    return true;
}

QString ProjectKey(const CardPage& page) {
    return page.ProjectName.Trimmed().remove(QChar(0)).toCaseFolded();
}

// The first page of `set` (pages 1 to `count`) of project `key`; 0 when there is none.
int FindPage(const CardSet& set, int count, const QString& key) {
    for (int p = 1; p <= count; ++p) {
        if (ProjectKey(set[static_cast<std::size_t>(p)]) == key) {
            return p;
        }
    }
    return 0;
}

QString DayText(const CardPage& page1, int day) {
    return page1.DayDate[static_cast<std::size_t>(day + 1)].Trimmed();
}

// Joins the remnant `rest` into the card `there` of its name, when that card is the remnant as
// a try of the same transfer wrote it, perhaps punched on since (or the old card was): the
// same days and projects, and on each day of each page the entries of the one that holds
// all the other's. False, `there` undefined, when it is another card or entries differ.
// `changed` tells whether `there` took anything.
bool JoinRemnant(CardSet& there, const CardSet& rest, bool* changed) {
    const int count = rest[1].PageCount;
    const int last = rest[1].LastDayIndex;
    if (there[1].PageCount != count || there[1].LastDayIndex != last) {
        return false;
    }
    for (int d = 0; d <= last; ++d) {
        if (DayText(there[1], d) != DayText(rest[1], d)) {
            return false;
        }
    }
    *changed = false;
    for (int p = 1; p <= count; ++p) {
        CardPage& a = there[static_cast<std::size_t>(p)];
        const CardPage& b = rest[static_cast<std::size_t>(p)];
        if (ProjectKey(a) != ProjectKey(b)) {
            return false;
        }
        for (int d = 0; d <= last; ++d) {
            const int weekday = NoteDay(rest[1], d);
            if (CoversDay(a, d, b, d, weekday)) {
                continue;
            }
            if (!CoversDay(b, d, a, d, weekday)) {
                return false;
            }
            CopyDay(b, d, a, d, weekday);
            *changed = true;
        }
    }
    return true;
}

// The pages of the old card `old` keeping only its days `kept`, renumbered from 0, with all
// that each day holds: what the days not kept held goes with them.
CardSet KeepDays(const CardSet& old, const std::vector<int>& kept) {
    CardSet pages = old;
    const int count = old[1].PageCount;
    for (int p = 1; p <= count; ++p) {
        CardPage& page = pages[static_cast<std::size_t>(p)];
        for (int slot = 0; slot <= CardPage::kLastShiftedSlot; ++slot) {
            page.PunchDate[static_cast<std::size_t>(slot)] = "";
            page.PunchText[static_cast<std::size_t>(slot)] = "";
        }
        for (int slot = CardPage::kFirstOtherHoursSlot; slot <= CardPage::kLastOtherHoursSlot;
             ++slot) {
            page.PunchDate[static_cast<std::size_t>(slot)] = "";
            page.PunchText[static_cast<std::size_t>(slot)] = "";
        }
        for (std::size_t d = 0; d < 7; ++d) {
            page.Miles[d] = "";
            page.MilesTag[d] = "";
            page.Tips[d + 1] = "";
            page.TipsTag[d + 1] = "";
            page.DayNote1[d + 1] = "";
            page.DayNote2[d + 1] = "";
        }
        for (std::size_t k = 0; k < kept.size(); ++k) {
            CopyDay(old[static_cast<std::size_t>(p)], kept[k], page, static_cast<int>(k),
                    NoteDay(old[1], kept[k]));
        }
    }
    CardPage& page1 = pages[1];
    for (std::size_t k = 0; k < kept.size(); ++k) {
        page1.DayDate[k + 1] = old[1].DayDate[static_cast<std::size_t>(kept[k] + 1)];
    }
    page1.LastDayIndex = static_cast<int16_t>(kept.size() - 1);
    for (std::size_t d = kept.size() + 1; d < page1.DayDate.size(); ++d) {
        page1.DayDate[d] = "";
    }
    return pages;
}

}  // namespace

namespace {

// A card file of a folder: its name and its stamp.
struct ListedCard {
    QString name;
    FileStamp stamp;
};

bool NameBefore(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

// The dates and closed mark of the card at `path`, read from it; nothing when it cannot be
// read (`why` says why).
std::optional<CardDatesSeen> ReadCardDates(const CardRoom& room, const QString& path,
                                           const FileStamp& stamp, CardSet& pages, QString& why) {
    pages = CardSet{};
    if (const IoStatus read = room.Read(path, pages); !read) {
        why = read.message;
        return std::nullopt;
    }
    const CardPage& page1 = pages[1];
    CardDatesSeen seen;
    seen.stamp = stamp;
    seen.closed = IsClosed(path, page1);
    for (std::size_t d = 1; d < page1.DayDate.size(); ++d) {
        const QString text = page1.DayDate[d].Trimmed();
        // A card written under another date order ("14 Dec 2026") names its days as the new
        // card does.
        const QDate day = ParseDate(text, DateFmtMedium);
        if (!text.isEmpty()) {
            seen.dates.push_back(day.isValid() ? FormatDate(day, DateFmtMedium) : text);
        }
    }
    return seen;
}

}  // namespace

ConflictScan ScanCardConflicts(const CardRoom& room, const QStringList& dayTexts,
                               const QString& newName, CardDatesCache* cache) {
    ConflictScan scan;
    std::vector<FileStamp> stamps;
    const RoomListing listed = room.ListStamped(&stamps);
    if (!listed.Listed()) {
        scan.folderMissing = listed.Missing();
        scan.folderError = scan.folderMissing ? 0 : listed.error;
        return scan;
    }
    std::vector<ListedCard> files;
    files.reserve(listed.cards.size());
    for (std::size_t i = 0; i < listed.cards.size(); ++i) {
        files.push_back({listed.cards[i].name, stamps[i]});
    }
    QHash<QString, CardDatesSeen> ownCache;
    QHash<QString, CardDatesSeen>& known = cache != nullptr ? (*cache)[room.Folder()] : ownCache;
    // The cards that share a date, by name; those not read before (or changed since) are read
    // in name order, and the first that cannot be read ends the scan: what comes after it in
    // name order is not listed.
    std::vector<const ListedCard*> sharing;
    std::vector<const ListedCard*> unread;
    const auto shares = [&](const ListedCard& file, const CardDatesSeen& seen) {
        bool shared = file.name.compare(newName, Qt::CaseInsensitive) == 0;
        for (const QString& date : seen.dates) {
            shared = shared || dayTexts.contains(date);
        }
        return shared;
    };
    for (const ListedCard& file : files) {
        const auto at = known.constFind(file.name);
        if (at != known.cend() && at->stamp == file.stamp) {
            if (shares(file, *at)) {
                sharing.push_back(&file);
            }
        } else {
            unread.push_back(&file);
        }
    }
    const auto byName = [](const ListedCard* a, const ListedCard* b) {
        return NameBefore(a->name, b->name);
    };
    std::sort(unread.begin(), unread.end(), byName);
    auto pages = std::make_unique<CardSet>();
    const ListedCard* stoppedAt = nullptr;  // the card that could not be read
    for (const ListedCard* file : unread) {
        const QString path = room.PathOf(file->name);
        std::optional<CardDatesSeen> seen =
            ReadCardDates(room, path, file->stamp, *pages, scan.unreadableWhy);
        if (!seen) {
            scan.unreadable = path;
            stoppedAt = file;
            break;
        }
        if (shares(*file, *seen)) {
            sharing.push_back(file);
        }
        known.insert(file->name, std::move(*seen));
    }
    std::sort(sharing.begin(), sharing.end(), byName);
    for (const ListedCard* file : sharing) {
        if (stoppedAt != nullptr && !NameBefore(file->name, stoppedAt->name)) {
            continue;
        }
        const QString path = room.PathOf(file->name);
        scan.conflicts.push_back(path);
        if (known.value(file->name).closed) {
            scan.closed.push_back(path);
        }
    }
    return scan;
}

CardLocks::~CardLocks() {
    ReleaseAll();
}

bool CardLocks::TakeAll(const CardRoom& room, const QStringList& paths, QString* busy,
                        QString* why) {
    for (const QString& path : paths) {
        const FoundFile existing = LookUpFile(path);
        QString lockWhy;
        bool held = false;
        LockHandle lock = 0;
        if (existing.Found()) {
            lock = room.Lock(existing.path, &lockWhy, &held);
        } else if (existing.Failed()) {
            lockWhy = LookUpErrorText(path, existing.error);
        } else {
            lockWhy = QStringLiteral("The time card %1 is no longer there.")
                          .arg(QFileInfo(path).fileName());
        }
        if (lock == 0) {
            if (busy != nullptr) {
                *busy = path;
            }
            if (why != nullptr) {
                *why = held ? QString()
                       : lockWhy.isEmpty()
                           ? QStringLiteral("The lock file of the time card %1 could not be taken.")
                                 .arg(QFileInfo(path).fileName())
                           : lockWhy;
            }
            ReleaseAll();
            return false;
        }
        held_.push_back(lock);
    }
    return true;
}

void CardLocks::ReleaseAll() {
    for (LockHandle lock : held_) {
        DeleteLockFileAndRelease(lock);
    }
    held_.clear();
}

IoStatus DeleteCards(const CardRoom& room, const QStringList& paths) {
    QStringList unsynced;
    for (const QString& path : paths) {
        const FoundFile found = LookUpFile(path);
        if (found.Missing()) {
            continue;  // gone already
        }
        if (found.Failed()) {
            return IoStatus::Fail(QStringLiteral("The time card %1 could not be deleted. %2")
                                      .arg(path, LookUpErrorText(path, found.error)));
        }
        const QString& existing = found.path;
        const IoStatus removed = room.Remove(existing);
        // Where the card stands is looked at afresh: a removal that failed may have been made
        // all the same, and a card there again is not deleted. A look that cannot be made
        // says neither: a removal the system made stands, one that failed is not taken for one.
        const int there = LookUpPath(QFile::encodeName(existing));
        if (there == 0 || (there != ENOENT && !removed.Done())) {
            const QString why =
                there == 0 ? removed.message
                           : removed.message + QLatin1Char(' ') + LookUpErrorText(existing, there);
            return IoStatus::Fail(
                QStringLiteral("The time card %1 could not be deleted. %2").arg(existing, why));
        }
        if (!removed) {
            // Gone, but its folder could not be synced: its message says both.
            unsynced << removed.message;
        }
    }
    if (!unsynced.isEmpty()) {
        return IoStatus::Unsynced(unsynced.join(QLatin1Char(' ')));
    }
    return IoStatus::Ok();
}

namespace {

// What each day of each page of the new card took so far: nothing yet (it holds what the
// new card was built with), a blank day, or the entries of a card (named in `from`).
struct Taken {
    bool copied = false;
    QString from;
};
using TakenDays = std::array<std::array<Taken, kDaysPerCard>, CardPage::kMaxPages + 1>;

// Which old day goes to which new day: for each day index of the old card, the new card's day
// of the same date, -1 when it has none.
std::vector<int> MovedDays(const CardPage& oldPage1, const CardPage& newPage1) {
    const int oldLast = oldPage1.LastDayIndex;
    const int newLast = newPage1.LastDayIndex;
    std::vector<int> movedTo(static_cast<std::size_t>(oldLast + 1), -1);
    for (int od = 0; od <= oldLast; ++od) {
        const QString text = DayText(oldPage1, od);
        for (int nd = 0; nd <= newLast && !text.isEmpty(); ++nd) {
            if (DayText(newPage1, nd) == text) {
                movedTo[static_cast<std::size_t>(od)] = nd;
            }
        }
    }
    return movedTo;
}

// Every old page with entries on a moved day needs its project on the new card. Returns why it
// cannot, empty when it can.
QString AddProjectPages(const CardSet& old, const QString& existing,
                        const std::vector<int>& movedTo, CardSet& target) {
    const int oldCount = old[1].PageCount;
    const int oldLast = old[1].LastDayIndex;
    for (int op = 1; op <= oldCount; ++op) {
        const CardPage& page = old[static_cast<std::size_t>(op)];
        bool holds = false;
        for (int od = 0; od <= oldLast && !holds; ++od) {
            holds = movedTo[static_cast<std::size_t>(od)] >= 0 &&
                    DayHasEntries(page, od, NoteDay(old[1], od));
        }
        if (!holds) {
            continue;
        }
        const QString key = ProjectKey(page);
        if (FindPage(old, oldCount, key) != op) {
            return QStringLiteral("The time card %1 holds the project %2 twice.")
                .arg(existing, page.ProjectName.Trimmed());
        }
        if (FindPage(target, target[1].PageCount, key) != 0) {
            continue;
        }
        if (target[1].PageCount >= CardPage::kMaxPages) {
            return QStringLiteral(
                       "The times of the project %1 on %2 have no page left on "
                       "the new card, which holds ten projects already.")
                .arg(page.ProjectName.Trimmed(), existing);
        }
        const int added = target[1].PageCount + 1;
        target[static_cast<std::size_t>(added)].ProjectName = page.ProjectName.Trimmed();
        target[1].PageCount = static_cast<int16_t>(added);
    }
    return {};
}

// The moved days, blanks included, replace what the new card was built with. A day that another
// card moved here already holds the entries of both when one of them holds all the other's (the
// same punches, and perhaps more); entries that differ would lose one of them and refuse the
// plan. Returns why the plan is refused, empty when it is not.
QString MoveDays(const CardSet& old, const QString& existing, const std::vector<int>& movedTo,
                 CardSet& target, TakenDays& taken) {
    const CardPage& oldPage1 = old[1];
    const int oldCount = oldPage1.PageCount;
    const int oldLast = oldPage1.LastDayIndex;
    for (int np = 1; np <= target[1].PageCount; ++np) {
        const int op = FindPage(old, oldCount, ProjectKey(target[static_cast<std::size_t>(np)]));
        if (op == 0) {
            continue;
        }
        const CardPage& from = old[static_cast<std::size_t>(op)];
        CardPage& to = target[static_cast<std::size_t>(np)];
        for (int od = 0; od <= oldLast; ++od) {
            const int nd = movedTo[static_cast<std::size_t>(od)];
            if (nd < 0) {
                continue;
            }
            Taken& day = taken[static_cast<std::size_t>(np)][static_cast<std::size_t>(nd)];
            const int weekday = NoteDay(oldPage1, od);
            const bool entries = DayHasEntries(from, od, weekday);
            if (day.copied && (!entries || CoversDay(to, nd, from, od, weekday))) {
                continue;  // nothing more to take
            }
            if (day.copied && !CoversDay(from, od, to, nd, weekday)) {
                return QStringLiteral(
                           "The time cards %1 and %2 both hold times of %3 on %4, and they "
                           "differ: moving both into the new card would lose one of them.")
                    .arg(QFileInfo(day.from).fileName(), QFileInfo(existing).fileName(),
                         to.ProjectName.Trimmed(), DayText(oldPage1, od));
            }
            CopyDay(from, od, to, nd, weekday);
            day = {true, entries ? existing : QString()};
        }
    }
    return {};
}

// The days not moved: those before the first moved day and those after it. Each run of them
// becomes a remnant of the plan, and `homes` says where each old day went. Returns why the plan
// is refused, empty when it is not.
QString KeepDaysNotMoved(const CardRoom& room, const CardSet& old, const QString& existing,
                         const std::vector<int>& movedTo, const QStringList& conflicts,
                         TransferPlan& plan, CardSet& there, std::vector<DayHome>& homes) {
    const CardPage& oldPage1 = old[1];
    const int oldLast = oldPage1.LastDayIndex;
    const auto firstMoved =
        std::find_if(movedTo.begin(), movedTo.end(), [](int nd) { return nd >= 0; });
    const int first = static_cast<int>(firstMoved - movedTo.begin());
    std::vector<int> before;
    std::vector<int> after;
    for (int od = 0; od <= oldLast; ++od) {
        if (movedTo[static_cast<std::size_t>(od)] >= 0) {
            continue;
        }
        (od < first ? before : after).push_back(od);
    }
    homes.assign(static_cast<std::size_t>(oldLast + 1), DayHome{});
    for (int od = 0; od <= oldLast; ++od) {
        homes[static_cast<std::size_t>(od)].day = movedTo[static_cast<std::size_t>(od)];
    }
    for (const std::vector<int>* kept : {&before, &after}) {
        if (kept->empty()) {
            continue;
        }
        const QDate from = ParseDate(DayText(oldPage1, kept->front()), DateFmtMedium);
        const QDate to = ParseDate(DayText(oldPage1, kept->back()), DateFmtMedium);
        if (!from.isValid() || !to.isValid()) {
            return QStringLiteral("The days of the time card %1 cannot be read as dates.")
                .arg(existing);
        }
        Remnant remnant;
        remnant.path =
            QFileInfo(existing).absolutePath() + QLatin1Char('/') + CardFileName(from, to);
        remnant.pages = KeepDays(old, *kept);
        // A remnant never takes the name of another card, nor of a card it replaces. A
        // file of its name holding its days is this remnant, written by a try of this
        // transfer that stopped before it was done; punched on since, it keeps those
        // punches, and takes those the old card got meanwhile.
        bool nameTaken =
            ContainsPath(conflicts, remnant.path) ||
            std::any_of(plan.remnants.begin(), plan.remnants.end(),
                        [&](const Remnant& r) { return SamePath(r.path, remnant.path); });
        const FoundFile remnantFile = nameTaken ? FoundFile{} : LookUpFile(remnant.path);
        if (remnantFile.Failed()) {
            return QStringLiteral("The rest of the time card %1 cannot be kept as %2: %3")
                .arg(existing, QFileInfo(remnant.path).fileName(),
                     LookUpErrorText(remnant.path, remnantFile.error));
        }
        if (!nameTaken && remnantFile.Found()) {
            there = CardSet{};
            bool changed = false;
            nameTaken =
                !room.Read(remnant.path, there).ok || !JoinRemnant(there, remnant.pages, &changed);
            if (!nameTaken) {
                remnant.pages = there;
                remnant.written = !changed;
                remnant.replaces = changed;
            }
        }
        if (nameTaken) {
            return QStringLiteral(
                       "The rest of the time card %1 cannot be kept as %2: that name is "
                       "taken.")
                .arg(existing, QFileInfo(remnant.path).fileName());
        }
        for (std::size_t k = 0; k < kept->size(); ++k) {
            homes[static_cast<std::size_t>((*kept)[k])] = {remnant.path, static_cast<int>(k)};
        }
        plan.remnants.push_back(std::move(remnant));
    }
    return {};
}

// Writes `set` over the card `path`, under the existing card's spelling: never a second card
// beside it when the look-up could not be made.
IoStatus WriteCardOver(const CardRoom& room, const QString& path, const CardSet& set) {
    const FoundFile target = PathForWriting(path);
    if (target.Failed()) {
        return IoStatus::Fail(CannotWriteText(path, LookUpReason(path, target.error)));
    }
    return room.Write(target.path, set);
}

// Whether the card at `path` reads as just the pages of `set`.
bool HoldsPages(const CardRoom& room, const QString& path, const CardSet& set) {
    auto stored = std::make_unique<CardSet>();
    if (!room.Read(path, *stored).ok || (*stored)[1].PageCount != set[1].PageCount) {
        return false;
    }
    for (int p = 1; p <= set[1].PageCount; ++p) {
        if (!((*stored)[static_cast<std::size_t>(p)] == set[static_cast<std::size_t>(p)])) {
            return false;
        }
    }
    return true;
}

}  // namespace

TransferPlan PlanTransfer(const CardRoom& room, const CardSet& newCard,
                          const QStringList& conflicts) {
    TransferPlan plan;
    plan.newCard = newCard;
    CardSet& target = plan.newCard;
    TakenDays taken{};
    auto old = std::make_unique<CardSet>();
    auto there = std::make_unique<CardSet>();
    for (const QString& path : conflicts) {
        const FoundFile found = LookUpFile(path);
        if (found.Missing()) {
            continue;  // deleted meanwhile: nothing to move
        }
        if (found.Failed()) {
            plan.refusal = LookUpErrorText(path, found.error);
            return plan;
        }
        const QString& existing = found.path;
        *old = CardSet{};
        if (const IoStatus read = room.Read(existing, *old); !read) {
            plan.refusal = read.message;
            return plan;
        }
        const std::vector<int> movedTo = MovedDays((*old)[1], target[1]);
        std::vector<DayHome> homes;
        plan.refusal = AddProjectPages(*old, existing, movedTo, target);
        if (plan.refusal.isEmpty()) {
            plan.refusal = MoveDays(*old, existing, movedTo, target, taken);
        }
        if (plan.refusal.isEmpty()) {
            plan.refusal =
                KeepDaysNotMoved(room, *old, existing, movedTo, conflicts, plan, *there, homes);
        }
        if (!plan.refusal.isEmpty()) {
            return plan;
        }
        plan.oldCards.push_back(existing);
        plan.oldDays.push_back(std::move(homes));
    }
    return plan;
}

namespace {

// The digest of the card at `path` as it is now; nothing, with `why`, when it cannot be read.
std::optional<QString> StoredDigest(const CardRoom& room, const QString& path, QString* why) {
    auto pages = std::make_unique<CardSet>();
    if (const IoStatus read = room.Read(path, *pages); !read) {
        *why = read.message;
        return std::nullopt;
    }
    return CardPagesDigest(*pages);
}

QString NameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

}  // namespace

std::optional<CardMoveRecord> TransferRecord(const CardRoom& room, const EmployeeRecord& e,
                                             const QString& newPath, const TransferPlan& plan,
                                             QString* why) {
    CardMoveRecord r;
    r.operation = QStringLiteral("transfer");
    r.employeeName = EmployeeDisplayName(e, NameForm::FirstLast).trimmed();
    r.employeeNumber = e.EmployeeNumber.Trimmed();
    r.folder = QFileInfo(newPath).dir().dirName();
    for (const Remnant& remnant : plan.remnants) {
        QString before;
        if (remnant.written || remnant.replaces) {
            const std::optional<QString> there = StoredDigest(room, remnant.path, why);
            if (!there) {
                return std::nullopt;
            }
            before = *there;
        }
        r.written.push_back({NameOf(remnant.path), CardPagesDigest(remnant.pages), before});
    }
    // A new card of an old card's name is written over it, under that card's spelling.
    QString newName = NameOf(newPath);
    QString before;
    for (const QString& old : plan.oldCards) {
        if (!SamePath(old, newPath)) {
            continue;
        }
        const std::optional<QString> there = StoredDigest(room, old, why);
        if (!there) {
            return std::nullopt;
        }
        newName = NameOf(old);
        before = *there;
    }
    r.written.push_back({newName, CardPagesDigest(plan.newCard), before});
    for (std::size_t i = 0; i < static_cast<std::size_t>(plan.oldCards.size()); ++i) {
        const QString& old = plan.oldCards[static_cast<qsizetype>(i)];
        if (SamePath(old, newPath)) {
            continue;
        }
        const std::optional<QString> held = StoredDigest(room, old, why);
        if (!held) {
            return std::nullopt;
        }
        r.removed.push_back({NameOf(old), *held});
        if (i >= plan.oldDays.size()) {
            continue;
        }
        for (std::size_t od = 0; od < plan.oldDays[i].size(); ++od) {
            const DayHome& home = plan.oldDays[i][od];
            const QString to = home.day < 0          ? QString()
                               : home.card.isEmpty() ? newName
                                                     : NameOf(home.card);
            r.days.push_back({NameOf(old), static_cast<int>(od), to, home.day < 0 ? -1 : home.day});
        }
    }
    return r;
}

IoStatus CommitTransfer(const CardRoom& room, const QString& newPath, const TransferPlan& plan) {
    if (!plan.refusal.isEmpty()) {
        return IoStatus::Fail(plan.refusal);
    }
    // What was written goes again when the new card cannot be written; what cannot go is said,
    // and the next try of the same transfer takes it as its own. A new file whose write failed
    // after its content took its name (`failed`: only the sync of its folder failed) counts as
    // written while it is there, or cannot be looked up: it goes too.
    QStringList written;
    const auto takeBack = [&written, &room](IoStatus status, const QString& failed) {
        if (!failed.isEmpty() && !LookUpFile(failed).Missing()) {
            written.push_back(failed);
        }
        QStringList left;
        QStringList unsynced;
        for (const QString& path : written) {
            const IoStatus removed = room.Remove(path);
            if (!LookUpFile(path).Missing()) {
                left << QFileInfo(path).fileName();
            } else if (!removed) {
                unsynced << QFileInfo(path).fileName();
            }
        }
        if (!left.isEmpty()) {
            status.partial = true;
            status.message += QStringLiteral(
                                  " What was written of it could not all be taken away again "
                                  "(%1): creating the same card again, with its times "
                                  "transferred, finishes the transfer.")
                                  .arg(left.join(QStringLiteral(", ")));
        } else if (!unsynced.isEmpty()) {
            status.partial = true;
            status.message += QStringLiteral(
                                  " What was written of it was taken away again (%1), but that "
                                  "may not survive a power failure: should it be back after one, "
                                  "creating the same card again, with its times transferred, "
                                  "finishes the transfer.")
                                  .arg(unsynced.join(QStringLiteral(", ")));
        } else if (status.partial) {
            status.partial = false;
            status.message += QStringLiteral(
                " It was taken away again, and the existing cards are as they were.");
        }
        return status;
    };
    // A write over an existing card (`over`) whose old content could not be put back (its
    // folder's sync failed too) leaves its new content in place: that card is changed, so
    // nothing written is taken back and the transfer goes no further; the old cards stay.
    const auto writtenOver = [&](IoStatus status, const QString& over) {
        QStringList changed{QFileInfo(over).fileName()};
        for (const QString& path : written) {
            changed << QFileInfo(path).fileName();
        }
        QStringList others;
        for (const QString& old : plan.oldCards) {
            if (!SamePath(old, over)) {
                others << QFileInfo(old).fileName();
            }
        }
        status.partial = true;
        status.message +=
            (others.isEmpty()
                 ? QStringLiteral(" The time card %1 holds the new content.")
                       .arg(changed.join(QStringLiteral(", ")))
                 : QStringLiteral(" The new content is in %1, and the old card is still there "
                                  "beside it (%2).")
                       .arg(changed.join(QStringLiteral(", ")),
                            others.join(QStringLiteral(", ")))) +
            QStringLiteral(
                " Creating the same card again, with its times transferred, "
                "finishes the transfer.");
        return status;
    };
    for (const Remnant& remnant : plan.remnants) {
        if (remnant.written) {
            continue;
        }
        if (remnant.replaces) {
            // Written over with more than it held, and never taken back.
            if (const IoStatus status = WriteCardOver(room, remnant.path, remnant.pages); !status) {
                return status.partial ? writtenOver(status, remnant.path)
                                      : takeBack(status, QString());
            }
            continue;
        }
        if (const IoStatus status = WriteNewCard(room, remnant.path, remnant.pages); !status) {
            return takeBack(status, status.partial ? remnant.path : QString());
        }
        written.push_back(remnant.path);
    }
    // A new card of the same name as an old one replaces it in one step; one that holds just
    // what the new card would (an earlier try wrote it, and nothing came since) stays as it is.
    const bool replacesOld = ContainsPath(plan.oldCards, newPath);
    if (!replacesOld || !HoldsPages(room, newPath, plan.newCard)) {
        const IoStatus status = replacesOld ? WriteCardOver(room, newPath, plan.newCard)
                                            : WriteNewCard(room, newPath, plan.newCard);
        if (!status) {
            if (replacesOld && status.partial) {
                return writtenOver(status, newPath);
            }
            return takeBack(status, !replacesOld && status.partial ? newPath : QString());
        }
    }

    // From here on the new cards stay: what fails leaves the old cards beside them, and the
    // next try finishes. The automatic clock-out entries follow their days first, so that no
    // entry ever names a card that is gone.
    QStringList madeNames{QFileInfo(newPath).fileName()};
    for (const Remnant& remnant : plan.remnants) {
        madeNames << QFileInfo(remnant.path).fileName();
    }
    QStringList oldNames;
    for (const QString& old : plan.oldCards) {
        if (!SamePath(old, newPath)) {
            oldNames << QFileInfo(old).fileName();
        }
    }
    const auto unfinished = [&](IoStatus failed) {
        failed.partial = true;
        failed.message +=
            QStringLiteral(
                " The new card and the rest of the old card are written (%1), but "
                "the old card is still there beside them (%2): creating the same "
                "card again, with its times transferred, finishes the transfer.")
                .arg(madeNames.join(QStringLiteral(", ")), oldNames.join(QStringLiteral(", ")));
        return failed;
    };
    QStringList toDelete;
    for (std::size_t i = 0; i < static_cast<std::size_t>(plan.oldCards.size()); ++i) {
        const QString& old = plan.oldCards[static_cast<qsizetype>(i)];
        if (SamePath(old, newPath)) {
            continue;
        }
        CardDayMoves moves;
        if (i < plan.oldDays.size()) {
            for (const DayHome& home : plan.oldDays[i]) {
                moves.push_back({home.day < 0          ? QString()
                                 : home.card.isEmpty() ? newPath
                                                       : home.card,
                                 home.day});
            }
        }
        if (const IoStatus moved = MoveAutoOutEntries(old, moves); !moved) {
            return unfinished(moved);
        }
        toDelete.push_back(old);
    }
    if (IoStatus deleted = DeleteCards(room, toDelete); !deleted) {
        // A card that could not be looked up may still be there.
        const bool gone = std::all_of(toDelete.begin(), toDelete.end(), [](const QString& path) {
            return LookUpFile(path).Missing();
        });
        if (!gone) {
            return unfinished(deleted);
        }
        deleted.message += QStringLiteral(
            " Should the old card be back after one, creating the same card again, with its "
            "times transferred, finishes the transfer.");
        return deleted;
    }
    return IoStatus::Ok();
}

}  // namespace pw
