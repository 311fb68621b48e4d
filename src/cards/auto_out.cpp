#include "cards/auto_out.h"

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_move_record.h"
#include "cards/card_save.h"
#include "cards/local_instants.h"
#include "cards/punch_text.h"
#include "core/bounded_array.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/employee_record.h"
#include "core/employee_slot.h"
#include "core/record_codec.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "core/time_text.h"
#include "core/write_failures.h"
#include "platform/file_lock.h"
#include "platform/file_names.h"
#include "platform/file_steps.h"
#include "store/small_files.h"
#include "write/write_engine.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace pw {

namespace {

// Local dates and times are handled as moments: the Julian day times 1440 plus the minute of
// the day, the scale the card's totals read punches on. Instants are minutes since
// 1970-01-01 UTC.
constexpr qint64 kDayMinutes = 1440;

qint64 MomentOf(const QDate& date, const QTime& time) {
    return date.toJulianDay() * kDayMinutes + time.hour() * 60 + time.minute();
}

QDate DateOfMoment(qint64 moment) {
    return QDate::fromJulianDay(moment / kDayMinutes);
}

QTime TimeOfMoment(qint64 moment) {
    const auto minute = static_cast<int>(moment % kDayMinutes);
    return QTime(minute / 60, minute % 60);
}

// Which spare of an entry keeps the instant of its clock-in (KeepClockInInstant); 0 when it
// keeps none.
constexpr std::size_t kInInstantLong = 0;

// The instant of the clock-in of `e`, which the clock showed at `moment`: the instant its punch
// kept in the entry when it is one the moment stands for. Where nothing tells (an entry written
// without it, or one whose clock-in was replaced by a writer that kept none), the latest instant
// the moment can stand for, the second pass of an hour the clock repeats: the clock-out never
// comes before the maximum has elapsed.
qint64 ClockInInstant(const AutoOutEntry& e, qint64 moment) {
    const LocalInstants at = InstantsOfLocalTime(moment);
    const qint64 kept = e.SpareLongs[kInInstantLong];
    if (kept != 0 && (kept == at.earlier || kept == at.later)) {
        return kept;
    }
    return at.later;
}

// The clock-in of a "9hhmmMMDD" code as a moment. The code has no year: the clock-in is the
// latest such date not after `today`, so a clock-in of 31 December read on 1 January is last
// year's.
std::optional<qint64> ClockInOf(int32_t code, const QDate& today) {
    const QString s = QString::number(code);
    if (s.size() != 9 || !s.startsWith(QLatin1Char('9'))) {
        return std::nullopt;
    }
    const QTime time(s.mid(1, 2).toInt(), s.mid(3, 2).toInt());
    const int month = s.mid(5, 2).toInt();
    const int day = s.mid(7, 2).toInt();
    if (!time.isValid()) {
        return std::nullopt;
    }
    for (int year = today.year(); year >= today.year() - 4; --year) {
        const QDate date(year, month, day);
        if (date.isValid() && date <= today) {
            return MomentOf(date, time);
        }
    }
    return std::nullopt;
}

// The maximum shift in hours with two decimals, or nothing when the employee has none.
std::optional<double> ReadMaximumHours(const EmployeeRecord& e) {
    bool ok = false;
    const double hours = e.AutoOutHours.Trimmed().toDouble(&ok);
    const double maximum = std::round(hours * 100) / 100;
    // Taken with its two decimals, so 0.004 is a maximum of 0 as well: none.
    if (!ok || !(maximum > 0)) {
        return std::nullopt;
    }
    return maximum;
}

// ReadMaximumHours. Every punch asks it of the employee punching, most often the one asked
// last: the last answer is kept with the field's bytes it was read from.
std::optional<double> MaximumHours(const EmployeeRecord& e) {
    struct Kept {
        decltype(e.AutoOutHours.bytes) bytes{};
        std::optional<double> maximum;
        bool known = false;
    };
    // A cache: the answer depends on the field's bytes alone.
    thread_local Kept kept;
    if (!kept.known || kept.bytes != e.AutoOutHours.bytes) {
        kept = Kept{e.AutoOutHours.bytes, ReadMaximumHours(e), true};
    }
    return kept.maximum;
}

// Whether `text` (a slot of a card) holds the clock-in at `clockIn`.
bool HoldsClockIn(const FixedText<12>& text, const QTime& clockIn) {
    QString t = text.Trimmed();
    StripPunchMarkers(t);
    return ReadTimeOfDay(t) == clockIn;
}

// The page of the card whose slot `s` holds the clock-in and whose next slot is still free;
// 0 when there is none.
int PageOfClockIn(const CardSet& card, int s, const QTime& clockIn) {
    int candidate = 0;
    for (int p = 1; p <= card[1].PageCount; ++p) {
        const CardPage& page = card[p];
        if (IsEmptyField(page.PunchText[s]) || !IsEmptyField(page.PunchText[s + 1])) {
            continue;
        }
        if (HoldsClockIn(page.PunchText[s], clockIn)) {
            return p;
        }
        if (candidate == 0) {
            candidate = p;
        }
    }
    return candidate;
}

// The page whose slot `s + 1` holds this very automatic clock-out (`written`): a run wrote it
// and ended before the clock-out's line was queued. Known by the slot and its text alone, for
// the clock-in's slot shows the clock-in as the card rounded it. 0 when there is none.
int PageOfWrittenClockOut(const CardSet& card, int s, const QString& written) {
    for (int p = 1; p <= card[1].PageCount; ++p) {
        if (card[p].PunchText[s + 1].Trimmed() == written) {
            return p;
        }
    }
    return 0;
}

// The date text of a clock-out at moment `out` after the clock-in's date text `inDate`: the
// clock-in's own text on the same day, else the day the clock-out falls on.
QString ClockOutDate(const FixedText<12>& inDate, qint64 out) {
    const QDate day = DateOfMoment(out);
    if (ReadDateText(inDate.Trimmed()) == day) {
        return inDate.Trimmed();
    }
    return FormatDate(day, DateFmtMedium);
}

// A clock-in: the time the clock showed (a moment) and the instant.
struct ClockIn {
    qint64 moment = 0;
    qint64 instant = 0;
};

// The clock-in of entry `e` when its employee is to be clocked out at `now`: clocked in (the
// last punch no clock-out) for at least `maximum` hours of elapsed time, also across a daylight
// saving change; nothing otherwise.
std::optional<ClockIn> DueClockIn(const AutoOutEntry& e, double maximum, const QDateTime& now) {
    if (e.InCode <= 0) {
        return std::nullopt;
    }
    if (e.LastCode != 0 && !QString::number(e.LastCode).startsWith(QLatin1Char('9'))) {
        return std::nullopt;  // the last punch was a clock-out
    }
    const auto moment = ClockInOf(e.InCode, now.toLocalTime().date());
    if (!moment) {
        return std::nullopt;
    }
    const ClockIn clockIn{*moment, ClockInInstant(e, *moment)};
    const qint64 minutes = now.toSecsSinceEpoch() / 60 - clockIn.instant;
    const double elapsed = std::round(static_cast<double>(minutes) / 60.0 * 100) / 100;
    if (maximum > elapsed) {
        return std::nullopt;
    }
    return clockIn;
}

// The minutes of a maximum shift: the integer part of the hours, taken with their two
// decimals, times 60.
qint64 MaximumMinutes(double maximum) {
    return static_cast<qint64>(std::floor(maximum * 60 + 1e-6));
}

// The clock-out of `in` after `maximum` minutes, as a moment: the local time of the instant the
// maximum ends, which the card counts as exactly the maximum. Where the card cannot show that
// instant (it lies in the second pass of an hour the clock repeats, and the card reads its time
// as the first pass), it is the time near it that the card counts as the most minutes within
// the maximum. A clock-in in the second pass the card reads as the first itself (a day whose
// first punch lies there, which the card cannot tell): its clock-out is the local time the
// maximum ends, whatever the card then counts.
qint64 ClockOutMoment(const ClockIn& in, qint64 maximum) {
    const qint64 end = LocalMomentAt(in.instant + maximum);
    if (in.instant != InstantsOfLocalTime(in.moment).earlier ||
        totals::ElapsedMinutes(in.moment, end) == maximum) {
        return end;
    }
    // Offsets change by a few hours at most: every time the card could read within the
    // maximum lies within three hours of the clock's reading.
    constexpr qint64 kReach = 180;
    qint64 best = in.moment;
    qint64 bestCounted = 0;
    for (qint64 m = end - kReach; m <= end + kReach; ++m) {
        const qint64 counted = totals::ElapsedMinutes(in.moment, m);
        if (counted <= maximum && counted >= bestCounted) {
            best = m;
            bestCounted = counted;
        }
    }
    return best;
}

// The text of a clock-out at moment `out`: "hh:mm am" in lower case.
QString ClockOutText(qint64 out) {
    return FormatNamedTimeLower(TimeOfMoment(out), QStringLiteral("Medium Time"));
}

// The status, the queue line and the cleared entry of an automatic clock-out that is on the
// card (`outText` at `outDate`). The entry stays in AC.dat until the line is queued; false when
// it was not.
bool FinishClockOut(int n, const AutoOutEntry& e, const QString& outText, const QString& outDate) {
    // The status of the automatic clock-out goes through the status texts; those of a card
    // open on this computer wait for its save and are put back afterwards.
    const BoundedArray<int, 0, 4> kStatus = {6, 7, 8, 11, 12};
    BoundedArray<QString, 0, 4> pending;
    for (std::size_t i = 0; i < kStatus.size(); ++i) {
        pending[i] = NoticeText[kStatus[i]];
    }
    NoticeText[6] = QStringLiteral("OUT");
    NoticeText[7] = Emp[n].StatusText.Trimmed();
    NoticeText[11] = outText;
    NoticeText[12] = outDate;
    AutoOutEmp = static_cast<int16_t>(n);
    SaveEmpStatus(kStatusAutoOut, AutoOutEmp);
    for (std::size_t i = 0; i < kStatus.size(); ++i) {
        NoticeText[kStatus[i]] = pending[i];
    }
    if (!QueueAutoOutLine(n, outDate, outText)) {
        return false;
    }
    ClearAutoOutEntry(n, e);
    return true;
}

// Whether the card of an entry, `path`, is a card this computer can tell is gone: a path in
// its own program folder (another computer may reach the folder under another name) that
// names no file. A card that could not be looked up is not gone.
bool CardGone(const QString& path) {
    if (path.isEmpty()) {
        return true;
    }
    const QString data = QDir(DataPath).absolutePath();
    const QString card = QFileInfo(path).absoluteFilePath();
    return card.startsWith(data + QLatin1Char('/'), Qt::CaseInsensitive) &&
           LookUpFile(path).Missing();
}

// Who an employee is, in the run's messages: the shown name and the number.
QString WhoOf(int n) {
    const EmployeeRecord& emp = Emp[n];
    QString who = EmployeeDisplayName(emp, NameForm::FirstLastShort) + QLatin1Char(' ') +
                  emp.EmployeeNumber.Trimmed();
    return who.remove(QChar(0)).simplified();
}

// Takes the entry of a card that is gone off the list and tells the user, once: the entry
// goes with the telling, and a list that cannot be written is told once while that lasts.
void ForgetGoneCard(int n, const AutoOutEntry& e, const QTime& clockIn) {
    const QString title = QStringLiteral("Automatic Clock-Out");
    const IoStatus cleared = ClearAutoOutEntry(n, e);
    TellWriteFailureOnce(QStringLiteral("automatic clock-out list"), cleared, title,
                         QStringLiteral("An entry whose time card is gone stays on the list "
                                        "until it can be written."));
    if (!cleared) {
        return;
    }
    const QString who = WhoOf(n);
    const QString card = e.CardPath.Trimmed();
    ShowSystemMessage(
        QStringLiteral("The automatic clock-out of %1 (clocked in at %2) was not made: the time "
                       "card %3 is no longer there.\n\nThe entry was taken off the automatic "
                       "clock-out list. Please check the employee's time card.")
            .arg(who, FormatNamedTime(clockIn, QStringLiteral("Medium Time")).toLower(),
                 card.isEmpty() ? QStringLiteral("(none)") : card),
        title, MessageButtons::Ok, MessageIcon::Warning);
}

// Whether the card `path` is among the cards a finished move took away (`movedTo`'s keys).
bool TakenAway(const QHash<QString, QString>& movedTo, const QString& path) {
    const QString card = QFileInfo(path).absoluteFilePath();
    for (auto moved = movedTo.cbegin(); moved != movedTo.cend(); ++moved) {
        if (QFileInfo(moved.key()).absoluteFilePath().compare(card, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// Clocks out the employee of slot n from entry e, unless the card is left for a later run.
// The entry stays in AC.dat until the clock-out is on the card and its queue line is queued:
// a run that ends in between (the program stopped, the queue busy) leaves it for the next run
// of any computer, which finds the clock-out on the card and queues the line. A card whose
// folder's door says wait is left for a later run, and why goes to `waiting`.
void ClockOut(int n, const AutoOutEntry& e, const ClockIn& in, double maximum,
              QStringList& waiting) {
    const QTime clockIn = TimeOfMoment(in.moment);
    const QString path = e.CardPath.Trimmed();
    const int s = e.Slot;
    if (s < 0 || s + 1 > 83) {
        return;
    }
    // The card's folder is settled first, and the run does what the opening of the card does
    // on the door's answer. Settled, or settled with a record no try can finish (which the
    // opening, the start and the steps that change cards tell): the clock-out is made, as the
    // employee may punch the card. Wait (a move of the card's times that a later try may
    // finish, or a folder of records that cannot be read): the card is left as it is, told at
    // each run, for a clock-out written into it would keep the move from ever being finished.
    // A finished move that took the card away took the entry along to the card that holds the
    // clock-in now, where a later run reads it. A card named outside this computer's program
    // folder has no records of this computer's to finish.
    if (!path.isEmpty() && IsAtProgramFolder(QFile::encodeName(path))) {
        const CardFolderDoor door = SettleCardsOf(path);
        if (door.Answer() == DoorAnswer::Wait) {
            waiting << QStringLiteral(
                           "The automatic clock-out of %1 (clocked in at %2) is not made yet: "
                           "the time card %3 cannot be opened now. %4")
                           .arg(WhoOf(n),
                                FormatNamedTime(clockIn, QStringLiteral("Medium Time")).toLower(),
                                QDir::toNativeSeparators(path), door.why);
            return;
        }
        if (TakenAway(door.outcome.movedTo, path)) {
            return;
        }
    }
    const FoundFile found = LookUpFile(path);
    if (!found.Found()) {
        // A card that could not be looked up is left for a later run, as one that cannot be read.
        if (found.Missing() && CardGone(path)) {
            ForgetGoneCard(n, e, clockIn);
        }
        return;
    }
    const QString& existing = found.path;
    const LockHandle lock = LockCard(existing);
    if (lock == 0) {
        return;  // open on a computer: its save must not be overwritten, try next run
    }
    if (!ReadCardAt(path, existing, AuxCard)) {
        ReleaseLock(lock);
        return;
    }
    const qint64 out = ClockOutMoment(in, MaximumMinutes(maximum));
    const QString outText = ClockOutText(out);
    const QString written = QStringLiteral("ac") + outText;
    int page = PageOfWrittenClockOut(AuxCard, s, written);
    const bool write = page == 0;
    if (write) {
        page = PageOfClockIn(AuxCard, s, clockIn);
    }
    if (page == 0) {
        // The clock-in is gone or has a clock-out of its own: nothing to write, the entry is
        // done with.
        DeleteLockFileAndRelease(lock);
        ClearAutoOutEntry(n, e);
        return;
    }
    CardPage& p = AuxCard[page];
    if (write) {
        p.PunchText[s + 1] = written;
        p.PunchDate[s + 1] = ClockOutDate(p.PunchDate[s], out);
        if (!WriteCard(path, AuxCard)) {
            ReleaseLock(lock);
            return;
        }
    }
    const QString outDate = p.PunchDate[s + 1].Trimmed();
    DeleteLockFileAndRelease(lock);
    (void)FinishClockOut(n, e, outText, outDate);
}

// Tells, once a run, the clock-outs it left for a later run, each with its card and why: the
// first few in their own words, of the others how many.
void TellWaiting(const QStringList& waiting) {
    constexpr qsizetype kToldEach = 3;
    QStringList told = waiting.mid(0, kToldEach);
    if (waiting.size() > kToldEach) {
        told << QStringLiteral(
                    "The automatic clock-outs of %1 more employees are not made yet "
                    "for the same kind of reason.")
                    .arg(waiting.size() - kToldEach);
    }
    told << QStringLiteral("The next run of the automatic clock-out tries again.");
    ShowSystemMessage(told.join(QStringLiteral("\n\n")), QStringLiteral("Automatic Clock-Out"),
                      MessageButtons::Ok, MessageIcon::Warning);
}

// The slot `slot` (0 to 83) moved to day `day` of its card: the same block and place in it.
int SlotOnDay(int slot, int day) {
    constexpr int kBlockSpan = 28;
    constexpr int kDaySlots = 4;
    return slot / kBlockSpan * kBlockSpan + day * kDaySlots + slot % kDaySlots;
}

bool SameCardPath(const QString& a, const QString& b) {
    // An empty path, or the NULs of an entry never written, names no card.
    if (a.isEmpty() || b.isEmpty() || a.contains(QChar(0)) || b.contains(QChar(0))) {
        return false;
    }
    return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(),
                                                   Qt::CaseInsensitive) == 0;
}

// Entry `e` moved with its day from the card `oldCard`; nothing when it names another card or
// its day went nowhere.
std::optional<AutoOutEntry> MovedEntry(const AutoOutEntry& e, const QString& oldCard,
                                       const CardDayMoves& moves) {
    const QString path = e.CardPath.Trimmed();
    const int slot = e.Slot;
    if (path.isEmpty() || slot < 0 || slot > 83 || !SameCardPath(path, oldCard)) {
        return std::nullopt;
    }
    const auto day = static_cast<std::size_t>(slot % 28 / 4);
    if (day >= moves.size() || moves[day].first.isEmpty() || moves[day].second < 0) {
        return std::nullopt;
    }
    AutoOutEntry moved = e;
    moved.CardPath = moves[day].first;
    moved.Slot = static_cast<int16_t>(SlotOnDay(slot, moves[day].second));
    return moved;
}

// FinishStoredAutoOut; with `keepLine`, a line that cannot be queued waits in NotifyBacklog.
std::optional<AutoOutEntry> FinishStored(int n, bool keepLine) {
    if (!ValidSlot(n)) {
        return std::nullopt;
    }
    const auto maximum = MaximumHours(Emp[n]);
    if (!maximum) {
        return std::nullopt;
    }
    const QDateTime now = Now();
    const QString list = DataPath + QLatin1String(kAutoOutFile);
    std::optional<AutoOutEntry> stored;
    {
        const RecordFileLock lock(list, RecordFileLock::Use::Read);
        if (!lock.held()) {
            return std::nullopt;
        }
        stored = RecordFile(list, AutoOutEntry::kRecordSize).ReadRecord<AutoOutEntry>(n);
    }
    if (!stored) {
        return std::nullopt;
    }
    const auto clockIn = DueClockIn(*stored, *maximum, now);
    const QString path = stored->CardPath.Trimmed();
    const int s = stored->Slot;
    if (!clockIn || s < 0 || s + 1 > 83) {
        return std::nullopt;
    }
    const FoundFile existing = LookUpFile(path);
    auto card = std::make_unique<CardSet>();
    if (!existing.Found() || !ReadCardAt(path, existing.path, *card)) {
        return std::nullopt;
    }
    const QString outText = ClockOutText(ClockOutMoment(*clockIn, MaximumMinutes(*maximum)));
    const int page = PageOfWrittenClockOut(*card, s, QStringLiteral("ac") + outText);
    if (page == 0) {
        return std::nullopt;  // not clocked out by a run: the runs see to it
    }
    const QString outDate = (*card)[page].PunchDate[s + 1].Trimmed();
    if (!FinishClockOut(n, *stored, outText, outDate) && keepLine) {
        // The entry that leads to the line is about to go: the line waits with the lines of
        // the card's punches, and is queued with its save.
        NotifyBacklog.push_back({n, AutoOutNotifyLine(n, outDate, outText)});
    }
    return stored;
}

}  // namespace

IoStatus ClearAutoOutEntry(int n, const AutoOutEntry& done) {
    // The same lock as the write below, which then shares it.
    const RecordFileLock lock(DataPath + QLatin1String(kAutoOutFile), RecordFileLock::Use::Change);
    if (!lock.held()) {
        return lock.busy() ? IoStatus::Fail(QStringLiteral(
                                 "The automatic clock-out list is in use on another computer."))
                           : lock.status();
    }
    const auto stored =
        RecordFile(DataPath + QLatin1String(kAutoOutFile), AutoOutEntry::kRecordSize)
            .ReadRecord<AutoOutEntry>(n)
            .value_or(AutoOutEntry{});
    if (stored != done) {
        return IoStatus::Ok();  // a newer entry of another computer's punch: it stays
    }
    AutoOutEntry& e = AutoOut[n];
    e = done;
    e.InCode = 0;
    e.LastCode = 0;
    e.Slot = 0;
    e.CardPath = "";
    e.SpareLongs[kInInstantLong] = 0;
    return SaveAutoOut();
}

void KeepClockInInstant(AutoOutEntry& e, const QDateTime& pressed, const QDate& day,
                        const QTime& shown) {
    const qint64 press = pressed.toSecsSinceEpoch() / 60;
    const LocalInstants at = InstantsOfLocalTime(MomentOf(day, shown));
    const qint64 instant =
        std::abs(at.later - press) < std::abs(at.earlier - press) ? at.later : at.earlier;
    // Kept where it fits the spare; else none, and the run goes by the clock-in's time alone.
    const bool fits = instant > 0 && instant <= std::numeric_limits<int32_t>::max();
    e.SpareLongs[kInInstantLong] = fits ? static_cast<int32_t>(instant) : 0;
}

void Auto_Out(const OpenCard& open) {
    // The entry of a card open on this computer may hold a punch not saved yet: it is put
    // back after the run, so that no write of AC.dat in the run carries it before its card
    // is saved.
    const int16_t openSlot = open.CardSlot;
    const bool cardOpen = open.CardLockNo != 0 && ValidSlot(openSlot);
    const AutoOutEntry openEntry = cardOpen ? AutoOut[openSlot] : AutoOutEntry{};
    const auto keepOpenEntry = [&] {
        if (cardOpen) {
            AutoOut[openSlot] = openEntry;
        }
    };
    const bool loaded = LoadAutoOut().ok;
    if (!loaded) {
        keepOpenEntry();
        return;
    }
    const QDateTime now = Now();
    QStringList waiting;
    for (int n = 1; n <= kMaxEmployees; ++n) {
        const AutoOutEntry e = std::as_const(AutoOut)[n];  // read only: marks nothing
        if (e.InCode <= 0 || (cardOpen && n == openSlot)) {
            continue;
        }
        const auto maximum = MaximumHours(Emp[n]);
        if (!maximum) {
            continue;
        }
        if (const auto clockIn = DueClockIn(e, *maximum, now)) {
            ClockOut(n, e, *clockIn, *maximum, waiting);
        }
    }
    keepOpenEntry();
    if (!waiting.isEmpty()) {
        TellWaiting(waiting);
    }
}

void FinishCutShortAutoOut(int n) {
    if (!ValidSlot(n)) {
        return;
    }
    const auto maximum = MaximumHours(Emp[n]);
    if (!maximum) {
        return;
    }
    // The entry as this computer read it last: an employee who is not past the maximum, the
    // most of all, is done with here without a look at the disk.
    if (!DueClockIn(std::as_const(AutoOut)[n], *maximum, Now())) {
        return;
    }
    (void)FinishStored(n, false);
}

std::optional<AutoOutEntry> FinishStoredAutoOut(int n) {
    return FinishStored(n, true);
}

IoStatus MoveAutoOutEntries(const QString& oldCard, const CardDayMoves& moves) {
    const QString list = DataPath + QLatin1String(kAutoOutFile);
    const RecordFileLock lock(list, RecordFileLock::Use::Change);
    if (!lock.held()) {
        if (lock.busy()) {
            return IoStatus::Fail(
                QStringLiteral("The automatic clock-out list is in use on another computer."));
        }
        // A lock file that cannot be made (a read-only folder) keeps out nobody's change where
        // there is no list and no lock file with a journal: no entry to move.
        if (LookUpFile(list).Missing() && LookUpFile(RecordLockPath(list)).Missing()) {
            return IoStatus::Ok();
        }
        return lock.status();
    }
    const FoundFile existing = LookUpFile(list);
    if (existing.Missing()) {
        return IoStatus::Ok();  // no list: no entry to move
    }
    if (existing.Failed()) {
        return IoStatus::Fail(
            QStringLiteral("Could not read %1 (%2).")
                .arg(QLatin1String(kAutoOutFile), LookUpReason(list, existing.error)));
    }
    QString why;
    bool missing = false;
    const std::optional<QByteArray> all = ReadJournaledFile(existing.path, &why, &missing);
    if (!all) {
        return missing ? IoStatus::Ok()
                       : IoStatus::Fail(QStringLiteral("Could not read %1 (%2).")
                                            .arg(QLatin1String(kAutoOutFile), why));
    }
    constexpr qint64 kSize = AutoOutEntry::kRecordSize;
    for (int n = 1; n <= kMaxEmployees && n * kSize <= all->size(); ++n) {
        AutoOutEntry e{};
        if (!DecodeRecord(all->mid((n - 1) * kSize, kSize), e) || !MovedEntry(e, oldCard, moves)) {
            continue;
        }
        // Changed as it is under the lock, one record: never another computer's older copy.
        const IoStatus written =
            UpdateBytesAt(list, (n - 1) * kSize, kSize, [&](QByteArray& bytes, qint64) {
                AutoOutEntry now{};
                if (DecodeRecord(bytes, now)) {
                    if (const auto moved = MovedEntry(now, oldCard, moves)) {
                        EncodeRecordInto(*moved, bytes.data());
                    }
                }
                return IoStatus::Ok();
            });
        if (!written) {
            return written;
        }
    }
    for (int n = 1; n <= kMaxEmployees; ++n) {
        if (const auto moved = MovedEntry(std::as_const(AutoOut)[n], oldCard, moves)) {
            AutoOut[n] = *moved;
        }
    }
    return IoStatus::Ok();
}

}  // namespace pw
