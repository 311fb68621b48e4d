/*
 * Decides whether a note, tips or miles may be entered for a day of the card shown, and writes
 * them into its current page. The two Refused functions return true when the entry must be
 * dropped, mostly after telling the user why. The Store functions do not run those checks; they
 * only pass over a page outside 1 to 10 or a day out of range. Each one turns the caller's row,
 * label or tag into the index its own arrays use.
 */
#include "clock/day_entries.h"

#include "cards/punch_text.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/kept_text.h"
#include "core/program_message.h"
#include "core/seams.h"
#include "core/state_dialogs.h"

namespace pw {

namespace {

const QString kNotAvailable = QStringLiteral("Function Not Available");
// The miles labels run from 7 to 13, for rows 0 to 6.
constexpr int kFirstMilesLabel = 7;

// The shown page, when it is a project page of its own.
CardPage* ShownPage(OpenCard& card) {
    // Points into the open card, so writing through it changes the card at once. The all-projects
    // view, page 12, gives null.
    return card.PageIndex >= 1 && card.PageIndex <= 10 ? &card.CurCard[card.PageIndex] : nullptr;
}

void Hold(bool on) {
    if (Hooks.OpenCard.HoldInactivity) {
        Hooks.OpenCard.HoldInactivity(on);
    }
}

}  // namespace

void NoteCardActivity() {
    Hold(true);
    Hold(false);
}

// The view is recognised in two ways: for a note by page 12, for tips and miles by the words in
// `projectLabel`. A caller asking about a note can therefore pass an empty label.
bool RefusedInAllProjects(const OpenCard& card, DayEntry kind, const QString& projectLabel) {
    const QString blanks = QStringLiteral("      ");
    if (kind == DayEntry::Note) {
        if (card.PageIndex != 12) {
            return false;
        }
        ShowProgramMessage(
            QStringLiteral("This function noy available while viewing totals for all projects.") +
                blanks + NL2.Raw() + QStringLiteral("Please select a PROJECT 1st"),
            kNotAvailable, kMsgNotice);
        return true;
    }
    if (!projectLabel.contains(QStringLiteral("Total All Projects"), Qt::CaseInsensitive)) {
        return false;
    }
    const bool tips = kind == DayEntry::Tips;
    // The hold spans the time the message is open and is released before returning, so it does not
    // outlast the message.
    Hold(true);
    ShowProgramMessage(
        (tips ? QStringLiteral("You can not edit tips while viewing totals for all projects.")
              : QStringLiteral("You can not edit mileage while viewing totals for all projects.")) +
            blanks + NL2.Raw() +
            (tips ? QStringLiteral("Please select a PROJECT to enter tips for.")
                  : QStringLiteral("Please select a PROJECT to enter mileage for.")),
        kNotAvailable, kMsgNotice);
    Hold(false);
    return true;
}

// Without a manager panel in use, `writable` is 0. With one it is 1 while the editor is open and
// empty otherwise, which leaves the card for viewing only.
NoteAccess NoteAccessIn(const DayEntryScene& scene) {
    if (!scene.cardShown) {
        return {};
    }
    if (!scene.managerPanelInUse) {
        return {true, 0};
    }
    return {true, scene.editorOpen ? std::optional<int>(1) : std::nullopt};
}

// Tips and miles follow the rule for notes. The test is has_value() because 0 is a valid answer
// and would read as false.
bool KeypadEntryTaken(const DayEntryScene& scene) {
    return NoteAccessIn(scene).writable.has_value();
}

bool RefusedWhereNotKept(const DayEntryScene& scene, DayEntry kind) {
    if (KeypadEntryTaken(scene)) {
        return false;
    }
    // Where no card is shown the entry is refused without a message.
    if (scene.cardShown) {
        const bool tips = kind == DayEntry::Tips;
        ShowProgramMessage(
            (tips ? QStringLiteral("You can not edit tips on a card that is only being viewed.")
                  : QStringLiteral("You can not edit mileage on a card that is only being "
                                   "viewed.")) +
                QStringLiteral("      ") + NL2.Raw() +
                (tips ? QStringLiteral("Press Edit to enter tips on this card.")
                      : QStringLiteral("Press Edit to enter mileage on this card.")),
            kNotAvailable, kMsgNotice);
    }
    return true;
}

// The text returned is a refusal to show. No text means either that the note was stored or that it
// was passed over for lack of a project page or a weekday from 0 to 7.
std::optional<QString> StoreDayNote(OpenCard& card, const QString& noteTag, int which,
                                    const QString& text) {
    bool number = false;
    const int weekday = noteTag.trimmed().toInt(&number);
    CardPage* page = ShownPage(card);
    // A tag that is not a number goes to entry 0: "3" gives 3, an empty tag gives 0, and "9" is
    // passed over below.
    const int w = number ? weekday : 0;
    if (page == nullptr || w < 0 || w > 7) {
        return std::nullopt;
    }
    // Checked before the assignment, so a refused text leaves the earlier note as it was.
    if (const std::optional<UnkeptChar> unkept = FirstUnkeptChar(text)) {
        return UnkeptCharRefusal(QString::fromLatin1(kDayNoteKeeper), unkept->code, true);
    }
    (which == 0 ? page->DayNote1 : page->DayNote2)[w] = text;
    return std::nullopt;
}

QString DayEntryTag(const OpenCard& card, int row) {
    if (row < 0 || row > 6) {
        return {};
    }
    // The card's days are page 1's.
    return StoredDate(ReadDateText(card.CurCard[1].DayDate[row + 1].Trimmed()),
                      StoredDateForm::MonthDay);
}

void StoreDayTips(OpenCard& card, int row, const QString& caption, const QString& dateLabel) {
    CardPage* page = ShownPage(card);
    if (page == nullptr || row < 0 || row > 6) {
        return;
    }
    // Tips count days from 1: row 0 goes to entry 1 and row 6 to entry 7. The date label takes the
    // same index, so the pair stays together.
    page->Tips[row + 1] = caption;
    page->TipsTag[row + 1] = dateLabel;
}

void StoreDayMiles(OpenCard& card, int labelIndex, const QString& caption,
                   const QString& dateLabel) {
    CardPage* page = ShownPage(card);
    // Miles use the row itself, without the shift tips have: label 9 is row 2 and goes to
    // Miles[2], while row 2 of the tips goes to Tips[3]. Labels below 7 give a negative row and
    // are passed over.
    const int row = labelIndex - kFirstMilesLabel;
    if (page == nullptr || row < 0 || row > 6) {
        return;
    }
    page->Miles[row] = caption;
    page->MilesTag[row] = dateLabel;
}

}  // namespace pw
