#include "cards/auto_out.h"

#include "cards/card_file.h"
#include "cards/card_save.h"
#include "cards/punch_text.h"
#include "core/bounded_array.h"
#include "core/clock.h"
#include "core/employee_slot.h"
#include "core/record_file.h"
#include "core/record_journal.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/time_text.h"
#include "platform/file_lock.h"
#include "store/small_files.h"

#include <QDateTime>

#include <cmath>
#include <optional>
#include <utility>

namespace pw {

namespace {

// The clock-in of a "9hhmmMMDD" code as a wall-clock reading, kept in UTC, which has no
// daylight saving change: hours between two readings are then hours on the clock. The code
// has no year: the clock-in is the latest such date not after today, so a clock-in of
// 31 December read on 1 January is last year's.
std::optional<QDateTime> ClockInOf(int32_t code, const QDateTime& now) {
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
    for (int year = now.date().year(); year >= now.date().year() - 4; --year) {
        const QDate date(year, month, day);
        if (date.isValid() && date <= now.date()) {
            return QDateTime(date, time, Qt::UTC);
        }
    }
    return std::nullopt;
}

// The maximum shift in hours with two decimals, or nothing when the employee has none.
std::optional<double> MaximumHours(const EmployeeRecord& e) {
    bool ok = false;
    const double hours = e.AutoOutHours.Trimmed().toDouble(&ok);
    const double maximum = std::round(hours * 100) / 100;
    // Taken with its two decimals, so 0.004 is a maximum of 0 as well: none.
    if (!ok || !(maximum > 0)) {
        return std::nullopt;
    }
    return maximum;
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

// The page whose slot `s` holds the clock-in followed by this very automatic clock-out
// (`written`): a run wrote it and ended before the clock-out's line was queued. 0 when there
// is none.
int PageOfWrittenClockOut(const CardSet& card, int s, const QTime& clockIn,
                          const QString& written) {
    for (int p = 1; p <= card[1].PageCount; ++p) {
        const CardPage& page = card[p];
        if (page.PunchText[s + 1].Trimmed() == written &&
            HoldsClockIn(page.PunchText[s], clockIn)) {
            return p;
        }
    }
    return 0;
}

// Clocks out the employee of slot n from entry e, unless the card is left for a later run.
// The entry stays in AC.dat until the clock-out is on the card and its queue line is queued:
// a run that ends in between (the program stopped, the queue busy) leaves it for the next run
// of any computer, which finds the clock-out on the card and queues the line.
void ClockOut(int n, const AutoOutEntry& e, const QTime& clockIn, double maximum) {
    const QString path = e.CardPath.Trimmed();
    const int s = e.Slot;
    const QString existing = s < 0 || s + 1 > 83 ? QString() : FindExistingFile(path);
    if (existing.isEmpty()) {
        return;
    }
    const LockHandle lock = LockCard(existing);
    if (lock == 0) {
        return;  // open on a computer: its save must not be overwritten, try next run
    }
    if (!ReadCardAt(path, existing, AuxCard)) {
        ReleaseLock(lock);
        return;
    }
    const QTime out = clockIn.addSecs(60 * static_cast<int>(std::floor(maximum * 60 + 1e-6)));
    const QString outText = FormatNamedTime(out, QStringLiteral("Medium Time")).toLower();
    const QString written = QStringLiteral("ac") + outText;
    int page = PageOfClockIn(AuxCard, s, clockIn);
    const bool write = page != 0;
    if (!write) {
        page = PageOfWrittenClockOut(AuxCard, s, clockIn, written);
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
        p.PunchDate[s + 1] = p.PunchDate[s];
        if (!WriteCard(path, AuxCard)) {
            ReleaseLock(lock);
            return;
        }
    }
    const QString outDate = p.PunchDate[s].Trimmed();
    DeleteLockFileAndRelease(lock);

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
    if (QueueAutoOutLine(n, outDate, outText)) {
        ClearAutoOutEntry(n, e);
    }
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
    return SaveAutoOut();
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
    const QDateTime clock = Now();
    const QDateTime now(clock.date(), clock.time(), Qt::UTC);  // see ClockInOf
    for (int n = 1; n <= kMaxEmployees; ++n) {
        const AutoOutEntry e = std::as_const(AutoOut)[n];  // read only: marks nothing
        if (e.InCode <= 0 || (cardOpen && n == openSlot)) {
            continue;
        }
        const auto maximum = MaximumHours(Emp[n]);
        if (!maximum) {
            continue;
        }
        if (e.LastCode != 0 && !QString::number(e.LastCode).startsWith(QLatin1Char('9'))) {
            continue;  // the last punch was a clock-out
        }
        const auto clockIn = ClockInOf(e.InCode, now);
        if (!clockIn) {
            continue;
        }
        const double elapsed = std::round(clockIn->secsTo(now) / 60 / 60.0 * 100) / 100;
        if (*maximum > elapsed) {
            continue;
        }
        ClockOut(n, e, clockIn->time(), *maximum);
    }
    keepOpenEntry();
}

}  // namespace pw
