#include "employees/employee_save.h"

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
#include "store/employee_store.h"

namespace pw {

StoreOutcome StoreEmployee(const EmployeeWindowValues& w, bool adding, int16_t slot,
                           const EmployeeRecord& before, int windowPosition) {
    StoreOutcome out;
    if (adding) {
        int16_t newSlot = 0;
        out.stored = SaveEmployees(kSaveNew, newSlot, WindowEdit(w));
        out.slot = newSlot;
        return out;
    }
    EmployeeRecord after = before;
    if (auto why = CopyWindowToRecord(w, after, false)) {
        ShowRefusal(Refusal{*why, QStringLiteral("Employee Not Saved"), kMsgNotice, {}});
        return out;
    }
    int16_t target = slot;
    QString why;
    const RenameResult r = SaveWithRename(
        before, after,
        [&] { return SaveEmployees(kSaveExisting, target, WindowEdit(w), windowPosition); }, &why);
    if (r == RenameResult::Refused) {
        ShowRefusal(Refusal{why, QStringLiteral("Employee Not Saved"), kMsgNotice, {}});
    } else if (!why.isEmpty()) {
        // Stored with an old folder left, or not stored with a copy that the next try clears.
        ShowRefusal(Refusal{why, QStringLiteral("Card Folder"), kMsgNotice, {}});
    }
    out.stored = r == RenameResult::Stored;
    out.slot = target;
    return out;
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
