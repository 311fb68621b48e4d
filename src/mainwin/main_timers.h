// What the main window's other timers decide, without a window: the inactivity close of an
// open card (Timer8), the automatic clock-out pass (Timer14), the alarms (Timer15), the
// bulletin marquee (Timer9) and the idle timer's interval (Timer12). The window's slots hand
// in what they show and do; a test calls these with the settable clock.
#pragma once

#include "core/io_status.h"

#include <QDateTime>
#include <QString>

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
inline constexpr int kMarqueeGap = 2700;                // twips

// What the inactivity close needs of the window. Empty members are skipped; the questions
// answer as noted in brackets.
struct InactivityJobs {
    std::function<bool()> WindowBusy;    // a modal window or popup menu is open [false]
    std::function<bool()> RackShown;     // no card is open [CardLockNo is 0]
    std::function<IoStatus()> SaveCard;  // the Save button's save [SaveEditCard]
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
InactivityResult CloseIdleCard(const InactivityJobs& jobs, const QString& employeeName);

// The text of the message box that tells the employee the card was closed.
QString IdleCardClosedText(const QString& employeeName);

// Timer14: the automatic clock-out, unless a window is open; then it is left to the next
// heartbeat tick (the pass runs as soon as the window has closed). True when it ran.
bool AutoOutTick(bool windowBusy, const std::function<void()>& autoOut);

// Timer15, one tick with `tag` its count so far (empty when just armed).
struct AlarmTickResult {
    std::vector<int> sounding;  // alarms 1 to 10 due this minute
    QString tag;                // the new count, empty when the timer stops
    bool stop = false;          // the timer stops and the alarm icon and text are hidden
};
AlarmTickResult AlarmTick(const QString& tag, const QDateTime& now);

// The alarm time text of `time`: "hh:mm am" in lower case, as alarms are stored.
QString AlarmTimeText(const QTime& time);

// Timer9: the marquee strip's next left edge (twips) for a bulletin label `labelWidth` wide.
int MarqueeStep(int left, int labelWidth);

// Timer4's security state on the icon bar: what the caption `Label58`(5) and the tooltip of
// `Image10` show, given what the caption shows now. A caption that is neither "Security On" nor
// "Security Off" is left as it is (`caption` empty then).
struct SecurityLook {
    QString caption;      // the new caption, empty: unchanged
    uint32_t colour = 0;  // its colour as 0xRRGGBB, when it changes
    QString tooltip;
};
SecurityLook SecurityStateLook(const QString& shown, bool managementPasswordRequired);

}  // namespace pw
