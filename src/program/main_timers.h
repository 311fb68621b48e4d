// What the main window's other timers decide, without a window: the inactivity close of an
// open card (Timer8), the automatic clock-out pass (Timer14), the alarms (Timer15), the
// bulletin marquee (Timer9), the idle timer's interval (Timer12), the security state and the
// birthday sign (Timer4), the card editor's focus (Timer11), and the start-up's display-scale
// question. The window's slots hand in what they show and do; a test calls these with the
// settable clock.
#pragma once

#include "core/data_names.h"
#include "core/open_card.h"
#include "write/write_engine.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace pw {

inline constexpr int kInactivityCloseInterval = 63000;  // ms
inline constexpr int kInactivityRetryInterval = 2000;   // ms, while a window is open
inline constexpr int kAutoOutInterval = 59000;          // ms
inline constexpr int kAlarmInterval = 5000;             // ms
inline constexpr int kIdleTimerInterval = 55000;        // ms
inline constexpr int kMarqueeStep = 60;                 // twips a step
inline constexpr int kMarqueeGap = 2700;                // twips, the least run past the label

// What the inactivity close needs of the window. Empty members are skipped; the questions
// answer as noted in brackets.
struct InactivityJobs {
    std::function<bool()> WindowBusy;    // a modal window or popup menu is open [false]
    std::function<bool()> RackShown;     // no card is open [the card's CardLockNo is 0]
    std::function<IoStatus()> SaveCard;  // the Save button's save [SaveEditCard of the card]
    std::function<void()> CloseCard;     // the card face and back hidden, the rack shown
};

enum class InactivityResult {
    NothingOpen,  // the rack is shown: the timer stops
    Waiting,      // a window is open: tried again shortly, nothing touched
    Closed,       // the card was saved and closed, and the employee told so
    NotSaved,     // the save failed: the card stays open, the employee was told why
};

// Timer8: saves and closes a card left open for a minute. "Card Has Been Closed" is shown only
// after the card was really written; while a window is open (the keypad, a question, a menu)
// nothing is done, so that no punch in progress is cut off and no answer word is changed.
InactivityResult CloseIdleCard(OpenCard& card, const InactivityJobs& jobs,
                               const QString& employeeName);

// The text of the message box that tells the employee the card was closed.
QString IdleCardClosedText(const QString& employeeName);

// Timer14: the automatic clock-out, unless a window is open; then it is left to the next
// heartbeat tick (the pass runs as soon as the window has closed). True when it ran.
bool AutoOutTick(bool windowBusy, const std::function<void()>& autoOut);

// Timer15, one tick with `tag` its count so far (empty when just armed). Ticks 1 to AlarmRepeat
// sound the alarms due in their minute and keep the message up; the tick after them stops the
// timer and takes the message away, so that it is seen for AlarmRepeat whole ticks.
struct AlarmTickResult {
    std::vector<int> sounding;  // alarms 1 to 10 due this minute
    QString tag;                // the new count, empty when the timer stops
    bool stop = false;          // the timer stops and the alarm icon and text are hidden
};
AlarmTickResult AlarmTick(const QString& tag, const QDateTime& now);

// The alarm time text of `time`: "hh:mm am" in lower case, as alarms are stored.
QString AlarmTimeText(const QTime& time);

// Timer9: the marquee strip's next left edge (twips), 60 twips further left, for a bulletin
// label `labelWidth` wide that stands `labelLeft` twips into the strip (the width of its panel,
// where the marquee starts it). The strip goes back to 0 once it has moved the label's width
// and its start, so that the whole text has passed the panel's left edge; at least the label's
// width and kMarqueeGap.
int MarqueeStep(int left, int labelLeft, int labelWidth);

// Timer4's security state on the icon bar: what the caption `Label58`(5) and the tooltip of
// `Image10` show, given what the caption shows now. A caption that is neither "Security On" nor
// "Security Off" is left as it is (`caption` empty then).
struct SecurityLook {
    QString caption;      // the new caption, empty: unchanged
    uint32_t colour = 0;  // its colour as 0xRRGGBB, when it changes
    QString tooltip;
};
SecurityLook SecurityStateLook(const QString& shown, bool managementPasswordRequired);

// Timer4's birthday sign (`Image7`(1)): shown while birthday reminders are not switched off
// ("Never" of the birthday menu) and the birthday check has found somebody.
bool BirthdayIconShown();

// Timer11: where the focus belongs while the card editor is open. The time text box unless
// the note panel is open; on the note panel the manager's note when it may be edited, else the
// employee's note, else nowhere (the focus stays where it is).
enum class EditorFocus { Stay, TimeText, EmployeeNote, ManagerNote };
EditorFocus EditorFocusTarget(bool notePanelShown, bool employeeNoteEnabled,
                              bool managerNoteEnabled);

// The display-scale question at start: when the display's logical resolution is above the
// 96 dots per inch the windows are drawn for, and the marker file is not in the data folder,
// the user is told that some pictures may not look right and asked whether to stop asking; Yes
// writes the marker (kNoDisplayScaleCheckMarker). A marker that cannot be written is not reported:
// the question comes back at the next start. A marker that could not be looked up does not keep
// the question back; its reason is added to `notLookedUp` for the start to tell. True when the
// question was asked.
inline constexpr int kDesignDotsPerInch = 96;
bool DisplayScaleCheck(int logicalDotsPerInch, QStringList* notLookedUp);

}  // namespace pw
