/*
 * Decides what the main window's periodic checks and display updates should do. AlarmTick and
 * MarqueeStep keep no progress of their own: the tag or position comes in, the next one goes out,
 * and the caller has to hand it back on the following tick. CloseIdleCard, AutoOutTick and
 * DisplayScaleCheck act themselves, by saving and closing a card, running a job or asking a
 * question, and their result tells the caller how far they got.
 */
#include "program/main_timers.h"

#include "cards/card_save.h"
#include "core/codes.h"
#include "core/popup_menus.h"
#include "core/program_message.h"
#include "core/state_dialogs.h"
#include "core/state_menus.h"
#include "core/state_paths.h"
#include "core/switch_files.h"
#include "core/system_message.h"
#include "platform/file_names.h"
#include "store/small_files.h"
#include "write/write_engine.h"

#include <QLocale>

#include <algorithm>

namespace pw {

QString IdleCardClosedText(const QString& employeeName) {
    const QString nl2 = QStringLiteral("\n\n");
    return employeeName.trimmed().toUpper() + QStringLiteral(" . . . .") + nl2 +
           QStringLiteral("Due to in-activity your card has been automatically closed.") + nl2 +
           QStringLiteral("Maximum time for card in-activity is 1 minute.") + nl2 +
           QStringLiteral("Any times entered have been saved.");
}

InactivityResult CloseIdleCard(OpenCard& card, const InactivityJobs& jobs,
                               const QString& employeeName) {
    // Without a RackShown job, a lock number of 0 stands for no open card.
    const bool rackShown = jobs.RackShown ? jobs.RackShown() : card.CardLockNo == 0;
    if (rackShown) {
        return InactivityResult::NothingOpen;
    }
    // Asked before the save, so that a card behind an open window is neither saved nor closed;
    // Waiting leaves it untouched.
    if (jobs.WindowBusy && jobs.WindowBusy()) {
        return InactivityResult::Waiting;
    }
    const IoStatus saved = jobs.SaveCard ? jobs.SaveCard() : SaveEditCard(card);
    // A save whose card was written but whose status or queue failed has released the lock
    // and told the employee about the rest; the punches themselves are on the disk.
    if (!saved && card.CardLockNo != 0) {
        // The lock is still held, so the card stays open with its unsaved entries and no closing
        // notice appears.
        return InactivityResult::NotSaved;
    }
    if (jobs.CloseCard) {
        jobs.CloseCard();
    }
    MsgLines[2] = QStringLiteral("Card Has Been Closed");
    MsgLines[1] = IdleCardClosedText(employeeName);
    ShowProgramMessage(kMsgNoticeTall);
    return InactivityResult::Closed;
}

// True only when the job really ran; a busy window or an empty job gives false.
bool AutoOutTick(bool windowBusy, const std::function<void()>& autoOut) {
    if (windowBusy || !autoOut) {
        return false;
    }
    autoOut();
    return true;
}

// Two-digit hours on a 12-hour clock, whatever the system's language: 14:05 gives "02:05 pm".
// AlarmTick compares the stored alarm times with this text, so both must keep the same form.
QString AlarmTimeText(const QTime& time) {
    return QLocale::c().toString(time, QStringLiteral("hh:mm AP")).toLower();
}

AlarmTickResult AlarmTick(const QString& tag, const QDateTime& now) {
    AlarmTickResult result;
    // The alarm sounds on its repeat count of ticks and its message stays up until the tick
    // after the last of them, which only takes it away: a count of 1 shows it for a whole tick.
    const int count = tag.trimmed().toInt() + 1;
    // An empty tag counts as 0. With AlarmRepeat 2 the tags run "1", "2", and the third tick stops
    // with an empty result. A repeat of 0 or less still gives one sounding tick.
    if (count > std::max<int>(AlarmRepeat, 1)) {
        result.stop = true;
        return result;
    }
    result.tag = QString::number(count);
    // Matched afresh on each tick, so the list can change or become empty when the minute turns
    // during the repeats.
    const QString minute = AlarmTimeText(now.time());
    for (int i = 1; i <= 10; ++i) {
        if (AlarmFlagSet(AlarmOn[i]) && AlarmTime[i].trimmed().toLower() == minute) {
            result.sounding.push_back(i);
        }
    }
    return result;
}

int MarqueeStep(int left, int labelLeft, int labelWidth) {
    const int next = left - kMarqueeStep;
    // Starts over at 0 once the text and the gap have passed. With a width of 3000, a labelLeft of
    // 500 and a smaller kMarqueeGap, that happens when next reaches -3500.
    return -next >= labelWidth + std::max(labelLeft, kMarqueeGap) ? 0 : next;
}

// The tooltip is set on every call, but caption and colour only when the shown caption is the
// opposite one; otherwise they keep their defaults.
SecurityLook SecurityStateLook(const QString& shown, bool managementPasswordRequired) {
    SecurityLook look;
    if (managementPasswordRequired) {
        look.tooltip = QStringLiteral(" Security is Activated ");
        if (shown == QLatin1String("Security Off")) {
            look.caption = QStringLiteral("Security On");
            look.colour = 0x97FA29;  // red 151, green 250, blue 41
        }
    } else {
        look.tooltip = QStringLiteral(" Security is De-Activated ");
        if (shown == QLatin1String("Security On")) {
            look.caption = QStringLiteral("Security Off");
            look.colour = 0xFFFF00;  // yellow
        }
    }
    return look;
}

bool BirthdayIconShown() {
    // The list first: on most ticks nobody has a birthday, and the menu item is not looked up.
    return !Menus.BirthdayList.isEmpty() && !MenuItem(QStringLiteral("mitem_onBD"), 0).Checked;
}

EditorFocus EditorFocusTarget(bool notePanelShown, bool employeeNoteEnabled,
                              bool managerNoteEnabled) {
    if (!notePanelShown) {
        return EditorFocus::TimeText;
    }
    // The manager's note wins when both notes are enabled.
    if (managerNoteEnabled) {
        return EditorFocus::ManagerNote;
    }
    return employeeNoteEnabled ? EditorFocus::EmployeeNote : EditorFocus::Stay;
}

bool DisplayScaleCheck(int logicalDotsPerInch, QStringList* notLookedUp) {
    if (logicalDotsPerInch <= kDesignDotsPerInch) {
        return false;
    }
    const SwitchLook asked = LookUpSwitch(SwitchFile::ScaleQuestionOff);
    // A failed lookup is only reported to the caller; whether to ask still depends on asked.there.
    if (!asked.Known() && notLookedUp != nullptr) {
        *notLookedUp << asked.why;
    }
    if (asked.there) {
        return false;
    }
    const QString marker = SwitchFilePath(SwitchFile::ScaleQuestionOff);
    const QString nl2 = QStringLiteral("\n\n");
    const QString text =
        QStringLiteral("You have set your screen display to greater than 100%") + nl2 +
        QStringLiteral("This may cause some graphics in Pwl to not display properly.") + nl2 +
        QStringLiteral("This will not affect the accuracy of the programs results.") + nl2 +
        QStringLiteral(
            "For the best appearance open the desktop's display settings and set the "
            "scale to 100%.") +
        nl2 + QStringLiteral("Do you want to remove this message the next time you run Pwl?");
    if (ShowSystemMessage(text, QStringLiteral("Punchwell"), MessageButtons::YesNoDefaultNo,
                          MessageIcon::Warning) == kAnswerYes) {
        (void)ReplaceFileContent(marker, QByteArray());
    }
    // True means the question was shown, whichever answer was given.
    return true;
}

}  // namespace pw
