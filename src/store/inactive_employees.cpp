/*
 * Moves employees between the current employee table and the file of past employees, and fills the
 * list shown from that file. Both moves hold the employee file's lock, write the employee at the
 * destination first and only then free the source, so a failure part-way leaves a second copy
 * rather than none. Until the source is freed, the destination's previous bytes are kept so that
 * they can be put back. A freed past record is overwritten with a marker, not cut out, so the
 * numbers of the other records stay valid.
 */
#include "store/inactive_employees.h"

#include "core/employee_record.h"
#include "core/program_message.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "platform/file_lock.h"
#include "store/employee_lists.h"
#include "store/employee_shift.h"
#include "store/small_files.h"
#include "write/write_engine.h"

#include <QFile>

namespace pw {

namespace {

constexpr int kRecordBytes = EmployeeRecord::kRecordSize;

// A move whose writes are in place but one of which the disk could not make sure of.
void ReportMoveMayNotLast(const IoStatus& status) {
    // Silent unless the status is partial, so the moves can pass their write status without
    // testing it.
    if (status.partial) {
        ShowSystemMessage(status.message + QStringLiteral("\n\n") +
                              QStringLiteral("The employee was moved. Please check both lists "
                                             "after a power failure and tell management."),
                          QStringLiteral("Employee Moved"));
    }
}

void ReportMoveFailure(const QString& detail) {
    ShowSystemMessage(detail + QStringLiteral("\n\n") +
                          QStringLiteral("The employee was not moved. Please try again or "
                                         "contact management."),
                      QStringLiteral("Employee Not Moved"));
}

// Every record of the file, as stored; empty when the file is missing.
std::optional<std::vector<EmployeeRecord>> ReadAll(IoStatus& status) {
    std::vector<EmployeeRecord> records;
    const FoundFile existing = LookUpFile(InactiveFilePath());
    // A missing file is no error: the empty result makes MoveToPast choose record 1.
    if (existing.Missing()) {
        return records;
    }
    QString why;
    const std::optional<QByteArray> read =
        existing.Found() ? ReadWholeFile(existing.path, &why) : std::nullopt;
    // When the look-up itself failed, ReadWholeFile was not called and `why` is still empty, so
    // the reason comes from the look-up error.
    if (existing.Failed()) {
        why = LookUpReason(InactiveFilePath(), existing.error);
    }
    if (!read) {
        status = IoStatus::Fail(
            QStringLiteral("Could not read %1 (%2).").arg(QLatin1String(kInactiveFile), why));
        return std::nullopt;
    }
    const QByteArray& all = *read;
    // Whole records only: a file of two and a half records gives 2, and the incomplete tail is not
    // decoded.
    const qsizetype count = all.size() / kRecordBytes;
    records.resize(static_cast<std::size_t>(count));
    qsizetype offset = 0;
    for (EmployeeRecord& record : records) {
        DecodeRecord(all.mid(offset, kRecordBytes), record);
        offset += kRecordBytes;
    }
    return records;
}

// What follows a move back into `slot` once both files hold it: the e-mail notification choice
// kept when this employee left comes back with them (no other employee's), `notice` is told when
// there is one, and the lists show the move.
int MovedBack(int slot, const QString& notice = {}) {
    // Both files already hold the move, so a failure here is only reported and the slot is still
    // returned.
    if (IoStatus back = BringBackNotifyChoice(slot, Emp[slot]); !back) {
        ShowSystemMessage(back.message + QStringLiteral("\n\n") +
                              QStringLiteral("The employee was moved back, but the e-mail "
                                             "notification choice of the employee could not be "
                                             "restored: open the E-mail Notification settings "
                                             "and mark the employee again."),
                          QStringLiteral("E-mail Notification"));
    }
    if (!notice.isEmpty()) {
        MsgLines[1] = notice;
        MsgLines[2] = QStringLiteral("Card Folder");
        ShowProgramMessage(kMsgNotice);
    }
    RefillEmployeeWindowList(slot);
    LoadInactive(0);
    return slot;
}

}  // namespace

QString InactiveFilePath() {
    return DataPath + QLatin1String(kInactiveFile);
}

// Looks for the marker anywhere in the last name and in any case, so padding around it does no
// harm. A record that matches is left out of the list, may be overwritten by MoveToPast and is
// refused by MoveBack.
bool IsFreeInactiveRecord(const EmployeeRecord& e) {
    return e.LastName.Raw().contains(QStringLiteral("ENDOFFILE"), Qt::CaseInsensitive);
}

// The marker must stay one that IsFreeInactiveRecord recognises, or freed records would show up as
// employees and not be used again.
EmployeeRecord EndOfFileRecord() {
    EmployeeRecord e{};
    e.LastName = "ENDOFFILE";
    return e;
}

QString PastListText(const EmployeeRecord& e) {
    return EmployeeDisplayName(e) + QStringLiteral("    ") + e.EmployeeNumber.Trimmed();
}

std::optional<std::vector<EmployeeRecord>> ReadInactiveRecords(IoStatus& status) {
    return ReadAll(status);
}

// `selected` is a position in the sorted list, not a record number. The returned reference is to
// the shared PastEntries, which the next call clears and refills. When the file cannot be read,
// the user is told and the list is left empty.
const std::vector<ListEntry>& LoadInactive(int selected) {
    std::vector<ListEntry>& entries = PastEntries;
    entries.clear();
    IoStatus status;
    if (const auto records = ReadAll(status)) {
        for (std::size_t r = 0; r < records->size(); ++r) {
            if (!IsFreeInactiveRecord((*records)[r])) {
                // The entry carries its record number, counted from 1, because sorting separates
                // list position from file position: the file's third record keeps 3 wherever it
                // lands.
                entries.push_back({PastListText((*records)[r]), static_cast<int>(r + 1)});
            }
        }
    } else {
        ReportMoveFailure(status.message);
    }
    SortEntries(entries);
    if (entries.empty()) {
        selected = -1;
    }
    if (Hooks.PastList) {
        Hooks.PastList(entries, selected);
    }
    return entries;
}

int16_t MoveQuestion(ListMove move) {
    return move == ListMove::ToPast ? kMsgMoveToPast : kMsgMoveBack;
}

// The moves do not ask for themselves, so a caller that wants the user's consent gets it here
// first. Any answer but Yes counts as no.
bool AskMoveQuestion(ListMove move) {
    return ShowProgramMessage(MoveQuestion(move)) == kMsgYes;
}

// Takes a position in the employee window's list and returns the past record number written. An
// index outside the list returns nothing without a message; the other refusals tell the user why.
std::optional<int> MoveToPast(int listIndex) {
    const std::vector<ListEntry>& current = EmployeeWindowList();
    if (listIndex < 0 || listIndex >= static_cast<int>(current.size())) {
        return std::nullopt;
    }
    // Both files change together; another computer's move must not take the same record.
    const RecordFileLock lock(EmployeeFilePath(), RecordFileLock::Use::Change);
    if (!lock.held()) {
        ReportMoveFailure(EmployeeLockRefusal(lock).message);
        return std::nullopt;
    }
    const int slot = current[listIndex].slot;
    IoStatus status;
    // The list in memory may be older than the file, so the employee is read again under the lock,
    // and a slot no longer active is refused.
    auto employee = ReadEmployeeSlot(slot, &status);
    if (!employee || employee->Active != -1) {
        ReportMoveFailure(employee ? QStringLiteral("This employee was removed on another "
                                                    "computer.")
                                   : status.message);
        return std::nullopt;
    }
    const auto records = ReadAll(status);
    if (!records) {
        ReportMoveFailure(status.message);
        return std::nullopt;
    }
    // Plain like the rest of the file, but the PIN is never kept in the clear.
    EmployeeRecord past = *employee;
    // Must come before the search below, which compares whole records as the past file stores
    // them, shifted PIN included.
    ShiftPin(past.Pin, false);
    // The record an earlier move of this same employee wrote and could not take back (the user
    // was told) is written again, not doubled; else the lowest free record, or a new one.
    int target = 0;
    for (std::size_t r = 0; r < records->size() && target == 0; ++r) {
        if ((*records)[r] == past) {
            target = static_cast<int>(r + 1);
        }
    }
    for (std::size_t r = 0; r < records->size() && target == 0; ++r) {
        if (IsFreeInactiveRecord((*records)[r])) {
            target = static_cast<int>(r + 1);
        }
    }
    // With four records and none of them free, the new record is number 5.
    if (target == 0) {
        target = static_cast<int>(records->size()) + 1;
    }
    ClearAttr(InactiveFilePath());
    RecordFile file(InactiveFilePath(), kRecordBytes);
    BytesBefore pastBefore;
    const IoStatus pastWritten = file.WriteRecord(target, past, 0, &pastBefore);
    // A partial write is in place, so the move goes on. An outright failure stops here, before
    // DeleteName, with the employee still current.
    if (!pastWritten && !pastWritten.partial) {
        ReportMoveFailure(pastWritten.message);
        return std::nullopt;
    }
    if (!DeleteName(listIndex)) {
        // The employee stays current (the user was told why): the past list goes back to what
        // it was.
        if (IoStatus undone = PutBack(pastBefore); !undone) {
            ReportMoveFailure(undone.message + QStringLiteral("\n\n") +
                              QStringLiteral("The past employees list also holds a copy of "
                                             "this employee; delete it there."));
        }
        return std::nullopt;
    }
    // Held back until the deletion succeeded, because its text says that the employee was moved.
    ReportMoveMayNotLast(pastWritten);
    // Loaded twice: the first load gives the sorted order in which the new record's position is
    // found, the second shows the list with that entry selected. If record 5 sorts to the top,
    // position 0 is selected.
    const std::vector<ListEntry>& list = LoadInactive();
    int position = -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].slot == target) {
            position = static_cast<int>(i);
        }
    }
    LoadInactive(position);
    return target;
}

// Takes a past record number, counted from 1, and returns the slot the employee now has. `check`
// is asked only when a new slot is needed, not when an earlier move is being finished.
std::optional<int> MoveBack(int record, const ComeBackCheck& check) {
    const RecordFileLock lock(EmployeeFilePath(), RecordFileLock::Use::Change);
    if (!lock.held()) {
        ReportMoveFailure(EmployeeLockRefusal(lock).message);
        return std::nullopt;
    }
    IoStatus status;
    RecordFile file(InactiveFilePath(), kRecordBytes);
    auto past = file.ReadRecord<EmployeeRecord>(record, &status);
    // A marker here means that the record was freed after the list was loaded.
    if (!past || IsFreeInactiveRecord(*past)) {
        ReportMoveFailure(past ? QStringLiteral("This employee was re-activated on another "
                                                "computer.")
                               : status.message);
        return std::nullopt;
    }
    EmployeeRecord employee = *past;
    // Reverses the shift MoveToPast made. The PIN, Active and ListFlag must all have their
    // current-employee values before the search below, which compares whole records.
    ShiftPin(employee.Pin, true);
    employee.Active = -1;
    employee.ListFlag = " ";
    // The slot an earlier move back of this same employee wrote and could not take back (the
    // user was told): the move finishes there, and the employee is not given a second slot.
    const std::optional<int> earlier = FindEmployeeSlot(
        [&employee](const EmployeeRecord& e) { return e == employee; }, nullptr, &status);
    // Nothing means the employee file could not be read; 0 means it was read and no slot matches.
    if (!earlier) {
        ReportMoveFailure(status.message);
        return std::nullopt;
    }
    // The employee file already holds this employee, so only the past record remains to be freed.
    if (*earlier != 0) {
        ClearAttr(InactiveFilePath());
        const IoStatus pastFreed = file.WriteRecord(record, EndOfFileRecord());
        if (!pastFreed && !pastFreed.partial) {
            ReportMoveFailure(pastFreed.message);
            return std::nullopt;
        }
        ReportMoveMayNotLast(pastFreed);
        Emp[*earlier] = employee;
        // The past record is already freed, so an index failure is reported without undoing the
        // move, unlike in the ordinary path below.
        if (IoStatus s = RebuildSlotIndex(); !s) {
            ShowSystemMessage(s.message + QStringLiteral("\n\n") +
                                  QStringLiteral("The employee was moved back, but the list of "
                                                 "employees in use could not be updated; it is "
                                                 "rebuilt from the employee file the next time "
                                                 "the employees are loaded."),
                              QStringLiteral("Employee Moved"));
        }
        return MovedBack(*earlier);
    }
    const auto free = FirstFreeSlot(&status);
    // FirstFreeSlot also returns nothing when the table is full, so the status is tested first to
    // tell a read failure from that.
    if (!status) {
        ReportMoveFailure(status.message);
        return std::nullopt;
    }
    if (!free) {
        MsgLines[1] =
            QStringLiteral("Database already includes the maximum 200 current employees.    ") +
            NL2.Raw() + QStringLiteral("Unable to re-activate this employee.");
        MsgLines[2] = QStringLiteral("Unable To Re-Activate Employee");
        ShowProgramMessage(kMsgNotice);
        return std::nullopt;
    }
    // Asked before anything is written, so a refusal leaves nothing to undo.
    const ComeBackAnswer looked = check(employee, record);
    if (looked.refusal) {
        ReportMoveFailure(*looked.refusal);
        return std::nullopt;
    }

    const int slot = free->Number();
    BytesBefore before;
    IoStatus written = UpdateEmployeeSlot(
        slot,
        [&](EmployeeRecord& e) {
            e = employee;
            return true;
        },
        nullptr, &before);
    if (!written && !written.partial) {
        ReportMoveFailure(written.message);
        return std::nullopt;
    }
    // Copied before RebuildSlotIndex changes EmpInUse, so that undoSlot can restore it.
    const auto inUseBefore = EmpInUse;
    // Puts the slot back; says so when that fails too. An index that then disagrees with the
    // employee file is rebuilt by the next load.
    auto undoSlot = [&](const IoStatus& why) {
        const IoStatus undone = PutBack(before);
        if (undone) {
            // Restored before the rebuild, whose result is not tested here, so the old marks are
            // in memory whatever the rebuild then does.
            EmpInUse = inUseBefore;
            RebuildSlotIndex();
            ReportMoveFailure(why.message);
            return;
        }
        ReportMoveFailure(why.message + QStringLiteral("\n\n") + undone.message +
                          QStringLiteral("\n\n") +
                          QStringLiteral("The current employees may also hold a copy of this "
                                         "employee."));
    };
    // Done while the past record still holds the employee, so a failure can be undone by putting
    // the slot back.
    if (IoStatus s = RebuildSlotIndex(); !s) {
        undoSlot(s);
        return std::nullopt;
    }
    ClearAttr(InactiveFilePath());
    const IoStatus pastFreed = file.WriteRecord(record, EndOfFileRecord());
    if (!pastFreed && !pastFreed.partial) {
        undoSlot(pastFreed);
        return std::nullopt;
    }
    // Shows one message even when both writes are partial; the slot's status goes first.
    ReportMoveMayNotLast(written.partial ? written : pastFreed);
    // The table in memory changes only once both files hold the move, so undoSlot has no Emp entry
    // to restore.
    Emp[slot] = employee;
    return MovedBack(slot, looked.notice);
}

}  // namespace pw
