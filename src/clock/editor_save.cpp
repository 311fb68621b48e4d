/*
 * Starts, saves and ends an edit of one time card together with the leave banks of its employee.
 * OpenEditor stores the target and a snapshot of the pages and the employee in the session.
 * SaveEditor copies the engine's texts into the page, writes the employee record, then the card,
 * and brings the Emp table up to date once both writes have succeeded. CloseEditor restores the
 * snapshot unless the edit is kept, gives up a manager's lock and empties the session, so a
 * session has to be opened again before its next save.
 */
#include "clock/editor_save.h"

#include "cards/card_file.h"
#include "cards/punch_state.h"
#include "clock/time_editor.h"
#include "core/codes.h"
#include "core/employee_slot.h"
#include "core/leave_banks.h"
#include "core/program_message.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/undo_log.h"
#include "store/employee_store.h"
#include "store/status_notes.h"
#include "write/write_engine.h"

#include <map>
#include <optional>

namespace pw {

namespace {

// Copies balance and taken for each bank code and nothing else, so the other fields of the target
// keep their values even when the edited employee is an older copy of the record.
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
        // Tips and TipsTag start at 1 in the page while the face starts at 0: face day 0 goes to
        // Tips[1] and day 6 to Tips[7]. Miles and MilesTag take the face's index unchanged.
        for (std::size_t d = 0; d < 7; ++d) {
            page.Tips[d + 1] = face->tips[d];
            page.TipsTag[d + 1] = face->tipsTag[d];
            page.Miles[d] = face->miles[d];
            page.MilesTag[d] = face->milesTag[d];
        }
        // Name and number go to page 1, whichever project page is being edited.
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
                const QString& cardPath, CardRoom room, int16_t empSlot,
                std::function<void()> releaseLock) {
    session.origin = origin;
    session.cardPath = cardPath;
    session.room = std::move(room);
    session.empSlot = empSlot;
    session.releaseLock = std::move(releaseLock);
    // SaveEditor changes CurCard in place, even when the save then fails, so these copies are what
    // a later close without keeping returns to. They also serve as the old side of the status
    // comparison.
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

    // A corrected punch becomes the employee's status, as the status board shows it; a note
    // kept with the status goes with a punch corrected on its own day.
    const std::map<int, QString> notes =
        ValidSlot(session.empSlot) ? CurrentStatusNotes() : std::map<int, QString>{};
    // Filled inside the callback below and read after the card is written, when the table takes
    // over the status.
    std::optional<EmployeeRecord> corrected;
    BytesBefore banksBefore;
    IoStatus status = UpdateEmployeeSlot(
        session.empSlot,
        [&card, &session, &corrected](EmployeeRecord& stored) {
            CopyBanks(card.CurEmp, stored);
            // Should the callback run again, a correction found by an earlier run must not
            // survive.
            corrected.reset();
            if (CorrectStatus(session.pagesAtOpen, card.CurCard, stored)) {
                corrected = stored;
            }
            return true;
        },
        nullptr, &banksBefore);
    // The employee record is written before the card, and a failed card write puts the record's
    // earlier bytes back. If that fails too, the status is marked partial, as the two files may
    // then disagree.
    if (status) {
        status = session.room.Write(session.cardPath, card.CurCard);
        if (!status && !PutBack(banksBefore)) {
            status.partial = true;
        }
    }
    // Returning here leaves the session open with its snapshot and lock, so the user can save
    // again or close without keeping.
    if (!status) {
        TellNotSaved(status.message);
        return status;
    }
    if (ValidSlot(session.empSlot)) {
        EmployeeRecord& e = Emp[session.empSlot];
        CopyBanks(card.CurEmp, e);
        if (corrected) {
            const auto note = notes.find(session.empSlot);
            // The same punch retimed: the same word on the same day.
            const bool samePunch =
                e.StatusWord == corrected->StatusWord && e.StatusStamp == corrected->StatusStamp;
            // These assignments must follow the samePunch test, which needs the table's old word
            // and stamp. StatusTime is not part of that test: a punch moved from 8:00 to 8:15 on
            // its day still keeps its note.
            e.StatusWord = corrected->StatusWord;
            e.StatusTime = corrected->StatusTime;
            e.StatusStamp = corrected->StatusStamp;
            e.StatusText = corrected->StatusText;
            if (note != notes.end() && samePunch) {
                if (const IoStatus kept = KeepStatusNote(session.empSlot, e, note->second); !kept) {
                    ShowProgramMessage(QStringLiteral("The card was saved, but the employee's "
                                                      "status note could not be kept with the "
                                                      "corrected punch.") +
                                           NL2.Raw() + kept.message,
                                       QStringLiteral("Status Note Not Kept"), kMsgNotice);
                }
            }
        }
    }
    CloseEditor(editor, session, true);
    return IoStatus::Ok();
}

void CloseEditor(TimeEditor& editor, EditSession& session, bool keep) {
    // A session that was never opened holds empty pages; restoring from it would blank the card,
    // hence the test of open.
    if (session.open && !keep) {
        editor.Card().CurCard = session.pagesAtOpen;
        editor.Card().CurEmp = session.empAtOpen;
    }
    if (session.origin == EditOrigin::ManagerPanel && session.releaseLock) {
        session.releaseLock();
    }
    // Resetting comes after the release because the session owns the callback. A second close then
    // finds nothing to restore or release.
    session = EditSession{};
    ClearUndoLog();
    editor.UndoEnabled = editor.CloseMenuLook = false;
    editor.OtherComp = false;
}

}  // namespace pw
