#include "employees/employee_save.h"

#include "cards/card_file.h"
#include "cards/card_folder_share.h"
#include "core/date_text.h"
#include "core/employee_slot.h"
#include "core/program_message.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "employees/accrual.h"
#include "employees/employee_display.h"
#include "employees/employee_rename.h"
#include "employees/field_editor.h"
#include "store/employee_lists.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"

namespace pw {

namespace {

// Why `e` cannot be stored as it is: another active employee of the employee file as it is
// now, or a past employee, has its card folder (`slot`, the employee's own, is passed over; 0
// for a new employee), or the files cannot be read to tell, which lets nothing through. Nothing
// when the folder is the employee's alone, or when the name makes no card folder (the save says
// that itself).
std::optional<QString> CardFolderTaken(const EmployeeRecord& e, int slot) {
    const auto holder = OtherCardFolderHolder(e, slot, 0);
    if (!holder) {
        return std::nullopt;
    }
    return holder->text + (holder->couldNotLook
                               ? QStringLiteral(" The employee was not saved.")
                               : QStringLiteral(" The employee was not saved; choose another "
                                                "name or number."));
}

// Whether `after` keeps the card folder of `before`: a folder is found in any letter case, so a
// name changed only in its letter case keeps it. A save that changes no folder is never refused
// for a folder shared before it.
bool KeepsCardFolder(const EmployeeRecord& before, const EmployeeRecord& after) {
    return CardFolderName(before).compare(CardFolderName(after), Qt::CaseInsensitive) == 0;
}

// The window's edit, refused when the record it makes would have the card folder of another
// employee. It runs under the employee file's lock that the save holds, so that no other
// computer gives that folder to someone else between the look and the write. A record whose
// folder stays as the file holds it is not looked at: what is shared stays as it was.
EmployeeEdit WithOwnCardFolder(const EmployeeWindowValues& w, int slot) {
    return [&w, slot](EmployeeRecord& e, bool newEmployee) -> std::optional<QString> {
        EmployeeRecord changed = e;
        if (auto why = CopyWindowToRecord(w, changed, newEmployee)) {
            return why;
        }
        if (newEmployee || !KeepsCardFolder(e, changed)) {
            if (auto why = CardFolderTaken(changed, newEmployee ? 0 : slot)) {
                return why;
            }
        }
        e = changed;
        return std::nullopt;
    };
}

void RefuseSave(const QString& why) {
    ShowRefusal(Refusal{why, QStringLiteral("Employee Not Saved"), kMsgNotice, {}});
}

}  // namespace

StoreOutcome StoreEmployee(const EmployeeWindowValues& w, bool adding, int16_t slot,
                           const EmployeeRecord& before, int windowPosition) {
    StoreOutcome out;
    if (adding) {
        // A card folder of another employee stops the save before anything is written; the
        // save itself looks again under the lock.
        EmployeeRecord added{};
        if (!CopyWindowToRecord(w, added, true)) {
            if (auto why = CardFolderTaken(added, 0)) {
                RefuseSave(*why);
                return out;
            }
            // Cards already in that folder are another's, or a rename's not yet finished. A
            // record of a rename whose employee is gone is ended on the way: that is told.
            QString ended;
            const auto why = CardFolderHeldForOthers(added, &ended);
            if (!ended.isEmpty()) {
                ShowRefusal(Refusal{ended, QStringLiteral("Card Folder"), kMsgNotice, {}});
            }
            if (why) {
                RefuseSave(*why);
                return out;
            }
        }
        int16_t newSlot = 0;
        out.stored = SaveEmployees(kSaveNew, newSlot, WithOwnCardFolder(w, 0));
        out.slot = newSlot;
        return out;
    }
    EmployeeRecord after = before;
    if (auto why = CopyWindowToRecord(w, after, false)) {
        RefuseSave(*why);
        return out;
    }
    int16_t target = slot;
    auto storeRecord = [&] {
        return SaveEmployees(kSaveExisting, target, WithOwnCardFolder(w, slot), windowPosition);
    };
    // Another employee on the folder as it is: its cards and this employee's cannot be told
    // apart, so none of them moves.
    const auto sharedBefore = OtherCardFolderHolder(before, slot, 0);
    const bool keepsFolder = KeepsCardFolder(before, after);
    if (!keepsFolder) {
        // Before any card moves to a new folder.
        if (auto why = CardFolderTaken(after, slot)) {
            RefuseSave(*why);
            return out;
        }
        if (sharedBefore) {
            if (sharedBefore->couldNotLook) {
                RefuseSave(sharedBefore->text + QStringLiteral(" The employee was not saved."));
                return out;
            }
            out.stored = storeRecord();
            out.slot = target;
            if (out.stored) {
                ShowRefusal(Refusal{
                    sharedBefore->text +
                        QStringLiteral(" The employee was saved with the card folder %1; the "
                                       "cards stay in %2, since the cards of the two cannot be "
                                       "told apart. Move this employee's cards with the card "
                                       "tools.")
                            .arg(CardFolderName(after), CardFolderName(before)),
                    QStringLiteral("Card Folder"),
                    kMsgNotice,
                    {}});
            }
            return out;
        }
    }
    // With the folder kept, nothing moves, but what an earlier rename of the employee left
    // is finished. A folder shared with another employee is left as it is also when the name
    // changes its letter case only: the cards of the two cannot be told apart, so none of them
    // takes the new spelling.
    QString why;
    const bool caseOnly = keepsFolder && CardFolderName(before) != CardFolderName(after);
    if (caseOnly && sharedBefore && sharedBefore->couldNotLook) {
        RefuseSave(sharedBefore->text + QStringLiteral(" The employee was not saved."));
        return out;
    }
    const RenameResult r = caseOnly && sharedBefore
                               ? (storeRecord() ? RenameResult::Stored : RenameResult::NotStored)
                               : SaveWithRename(before, after, storeRecord, &why);
    if (r == RenameResult::Refused) {
        RefuseSave(why);
    } else if (!why.isEmpty()) {
        // Stored with an old folder left, or not stored with a copy that the next try clears.
        ShowRefusal(Refusal{why, QStringLiteral("Card Folder"), kMsgNotice, {}});
    }
    out.stored = r == RenameResult::Stored;
    out.slot = target;
    if (keepsFolder && out.stored && sharedBefore && !sharedBefore->couldNotLook) {
        ShowRefusal(Refusal{
            sharedBefore->text + QStringLiteral(" The employee was saved. To give this employee "
                                                "a card folder of its own, change the name or "
                                                "the number; the cards stay where they are and "
                                                "can then be moved with the card tools."),
            QStringLiteral("Card Folder"),
            kMsgNotice,
            {}});
    }
    return out;
}

namespace {

// Takes the employee at `position` of the window's list out of the current employees through
// `leave`, a rename of theirs not finished settled first; what stays of it is told.
bool LeaveSettled(int position, const std::function<bool()>& leave) {
    const std::vector<ListEntry>& list = EmployeeWindowList();
    if (position < 0 || position >= static_cast<int>(list.size()) ||
        !ValidSlot(list[position].slot)) {
        return leave();
    }
    QString told;
    const bool gone = LeaveWithRenameSettled(Emp[list[position].slot], leave, &told);
    if (!told.isEmpty()) {
        ShowRefusal(Refusal{told, QStringLiteral("Card Folder"), kMsgNotice, {}});
    }
    return gone;
}

}  // namespace

bool DeleteEmployee(int position) {
    return LeaveSettled(position, [position] { return DeleteName(position); });
}

std::optional<int> MoveEmployeeToPast(int position) {
    std::optional<int> record;
    LeaveSettled(position, [position, &record] {
        record = MoveToPast(position);
        return record.has_value();
    });
    return record;
}

int UpdateAccruedTimes(const std::vector<int>& employeeSlots, const QString& fromText,
                       const QString& toText, int16_t basis) {
    const QDate from = ParseDate(fromText.trimmed(), DateFmtMedium);
    const QDate to = ParseDate(toText.trimmed(), DateFmtMedium);
    if (!from.isValid() || !to.isValid()) {
        MsgLines[1] = QStringLiteral("The accrual period must run between two dates.");
        MsgLines[2] = QStringLiteral("Update Accrued Hours");
        ShowProgramMessage(kMsgNotice);
        return 0;
    }
    int stored = 0;
    for (int slot : employeeSlots) {
        if (!ValidSlot(slot)) {
            continue;
        }
        const EmployeeRecord e = Emp[slot];
        EmployeeWindowValues w = DisplayEmployee(e).values;
        w.Label11 = {fromText.trimmed(), toText.trimmed()};
        const AccrualOutcome result = CalcSickVac(e, from, to, basis);
        if (!result.status) {
            // No accrual is stored that leaves out minutes of a card it could not read.
            MsgLines[1] = result.status.message + QLatin1Char(' ') +
                          QStringLiteral("The accrued time of %1 was not updated.")
                              .arg(EmployeeDisplayName(e).simplified());
            MsgLines[2] = QStringLiteral("Update Accrued Hours");
            ShowProgramMessage(kMsgNotice);
            continue;
        }
        w.ResultCaption = result.caption;
        // The caller's word back after the save, but never the run's own marker.
        const DialogCodeKept kept(DialogCode == kCalculatingAccrued ? int16_t{0} : DialogCode);
        // word: the employee save reads it and leaves the employee lists and the rack alone
        DialogCode = kCalculatingAccrued;
        int16_t target = static_cast<int16_t>(slot);
        if (SaveEmployees(kSaveExisting, target, WindowEdit(w))) {
            ++stored;
        }
    }
    return stored;
}

}  // namespace pw
