#include "clock/editor_save.h"

#include "cards/card_file.h"
#include "clock/time_editor.h"
#include "core/codes.h"
#include "core/employee_slot.h"
#include "core/file_write.h"
#include "core/leave_banks.h"
#include "core/program_message.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/undo_log.h"
#include "store/employee_store.h"

namespace pw {

namespace {

void CopyBanks(const EmployeeRecord& from, EmployeeRecord& to) {
    for (int code = 0; code < kBankCount; ++code) {
        const LeaveBank* bank = BankOf(code);
        to.*(bank->balance) = from.*(bank->balance);
        to.*(bank->taken) = from.*(bank->taken);
    }
}

void CopyIntoPage(const TimeEditor& editor, const std::optional<CardFaceValues>& face) {
    OpenCard& card = editor.Card();
    CardPage& page = card.CurCard[card.PageIndex];
    for (std::size_t s = 0; s < kTimeSlots; ++s) {
        page.PunchText[s] = editor.TimeLabel[s];
        page.PunchDate[s] = editor.TimeTip[s];
    }
    for (std::size_t r = 0; r < kOtherRows; ++r) {
        page.PunchText[CardPage::kFirstOtherHoursSlot + r] = editor.OtherHrs[r];
    }
    if (face) {
        for (std::size_t d = 0; d < 7; ++d) {
            page.Tips[d + 1] = face->tips[d];
            page.TipsTag[d + 1] = face->tipsTag[d];
            page.Miles[d] = face->miles[d];
            page.MilesTag[d] = face->milesTag[d];
        }
        card.CurCard[1].EmployeeName = face->name;
        card.CurCard[1].EmployeeNumber = face->number;
    }
}

void TellNotSaved(const QString& why) {
    ShowProgramMessage(
        QStringLiteral("The card was not saved; it is as it was before.     ") + NL2.Raw() + why,
        QStringLiteral("Card Not Saved"), kMsgNotice);
}

}  // namespace

void OpenEditor(TimeEditor& editor, EditSession& session, EditOrigin origin,
                const QString& cardPath, int16_t empSlot, std::function<void()> releaseLock) {
    session.origin = origin;
    session.cardPath = cardPath;
    session.empSlot = empSlot;
    session.releaseLock = std::move(releaseLock);
    session.pagesAtOpen = editor.Card().CurCard;
    session.empAtOpen = editor.Card().CurEmp;
    session.open = true;
    ClearUndoLog();
    editor.Load();
}

IoStatus SaveEditor(TimeEditor& editor, EditSession& session,
                    const std::optional<CardFaceValues>& face) {
    CopyIntoPage(editor, face);
    const OpenCard& card = editor.Card();

    BytesBefore banksBefore;
    IoStatus status = UpdateEmployeeSlot(
        session.empSlot,
        [&card](EmployeeRecord& stored) {
            CopyBanks(card.CurEmp, stored);
            return true;
        },
        nullptr, &banksBefore);
    if (status) {
        status = WriteCard(session.cardPath, card.CurCard);
        if (!status && !PutBack(banksBefore)) {
            status.partial = true;
        }
    }
    if (!status) {
        TellNotSaved(status.message);
        return status;
    }
    if (ValidSlot(session.empSlot)) {
        CopyBanks(card.CurEmp, Emp[session.empSlot]);
    }
    CloseEditor(editor, session, true);
    return IoStatus::Ok();
}

void CloseEditor(TimeEditor& editor, EditSession& session, bool keep) {
    if (session.open && !keep) {
        editor.Card().CurCard = session.pagesAtOpen;
        editor.Card().CurEmp = session.empAtOpen;
    }
    if (session.origin == EditOrigin::ManagerPanel && session.releaseLock) {
        session.releaseLock();
    }
    session = EditSession{};
    ClearUndoLog();
    editor.UndoEnabled = editor.CloseMenuLook = false;
    editor.OtherComp = false;
    DialogCode = 0;
}

}  // namespace pw
