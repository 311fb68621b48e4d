// The workplace panel's card archive modes: the archive panel (-989), which moves the cards
// older than its date into the card archive, and the retrieve panel (-988), which shows the
// archive's range and brings the cards of a chosen range back. The work is the archive's own,
// reached through Hooks.Archive.
#include "core/codes.h"
#include "core/program_sounds.h"
#include "core/seams.h"
#include "dialogs/calendar_window.h"
#include "platform/modal.h"
#include "workplace/archive_panels.h"
#include "workplace/workplace_layout.h"
#include "workplace/workplace_window.h"

#include <QGuiApplication>

namespace pw {

// Wires the buttons by index; the lambdas copy `i` because they run after the loop has ended. The
// other methods enable buttons through what AsIconButton returns here, so this has to run before
// them.
void Form19::SetUpArchivePanels() {
    for (int i = 0; i <= 4; ++i) {
        frame5_[i] = AsIconButton(Frame5[i], But5[i]);
        connect(But5[i], &ClickLabel::clicked, this, [this, i] { But5_Click(i); });
    }
    for (int i = 0; i <= 2; ++i) {
        frame7_[i] = AsIconButton(Frame7[i], But7[i]);
        connect(But7[i], &ClickLabel::clicked, this, [this, i] { But7_Click(i); });
    }
}

// Has to be called after the caption changes: the button follows what the text reads as, so "No
// Date Selected" turns it off.
void Form19::ArchiveDateLbl_Change() {
    frame5_[kArchiveFind].SetEnabled(ArchivePanelDate(ArchiveDateLbl->text()).isValid());
}

// Reads both captions afresh, so it has to run after a change to either; a last date before the
// first turns the transfer button off.
void Form19::Label19_Change() {
    frame7_[kTransferRange].SetEnabled(
        TransferRange(Label19[2]->text(), Label19[3]->text()).has_value());
}

// Gives the calendar the labels themselves, so the callers decide their buttons from the captions
// only after this returns. `second` is null when a single date is asked for.
void Form19::ArchiveCalendar(int16_t code, QLabel* first, QLabel* second) {
    PlayClick();
    CalendarCaller caller;
    caller.labels[0] = first;
    caller.labels[1] = second;
    Form9 calendar(caller, CalendarRequest{code, std::nullopt}, this);
    ShowModal(calendar);
}

// Serves both panels: the two range calendars are buttons of this array, though the captions they
// work on belong to the retrieve panel.
void Form19::But5_Click(int index) {
    switch (index) {
        case kArchiveCalendar:
            ArchiveCalendar(kCalendarArchive, ArchiveDateLbl, nullptr);
            ArchiveDateLbl_Change();
            return;
        case kArchiveFind: {
            // A date that reads as none archives nothing.
            const QDate date = ArchivePanelDate(ArchiveDateLbl->text());
            if (date.isValid() && Hooks.Archive.Archive) {
                Hooks.Archive.Archive(date);
            }
            return;
        }
        case kArchiveClose:
            reject();
            return;
        case kRangeFirstCalendar:
        case kRangeLastCalendar:
            // Both labels are passed whichever button was clicked; only the code tells which end
            // of the range is meant.
            ArchiveCalendar(
                index == kRangeFirstCalendar ? kCalendarArchiveFirst : kCalendarArchiveLast,
                Label19[2], Label19[3]);
            Label19_Change();
            return;
        default:
            return;
    }
}

void Form19::But7_Click(int index) {
    switch (index) {
        case kReviewArchive: {
            // Qt stacks override cursors, so this needs the matching restore below: a return
            // placed between the two would leave the wait cursor on.
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            const ReviewCaptions review =
                CaptionsOfReview(Hooks.Archive.Review ? Hooks.Archive.Review() : std::nullopt);
            QGuiApplication::restoreOverrideCursor();
            for (int i = 0; i <= 3; ++i) {
                if (review.label19[static_cast<std::size_t>(i)]) {
                    Label19[i]->setText(*review.label19[static_cast<std::size_t>(i)]);
                }
            }
            if (review.calendars) {
                frame5_[kRangeFirstCalendar].SetEnabled(true);
                frame5_[kRangeLastCalendar].SetEnabled(true);
            }
            Label19_Change();
            return;
        }
        case kTransferRange: {
            const auto range = TransferRange(Label19[2]->text(), Label19[3]->text());
            // An unset hook or a false result skips the new review. The nested call goes one level
            // deep, as the review branch retrieves nothing.
            if (range && Hooks.Archive.Retrieve &&
                Hooks.Archive.Retrieve(range->first, range->second)) {
                But7_Click(kReviewArchive);  // the archive's range as it now stands
            }
            return;
        }
        case kRetrieveCancel:
            reject();
            return;
        default:
            return;
    }
}

}  // namespace pw
