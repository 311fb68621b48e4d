// The card face as the employee and the manager see it, computed without a window: every
// caption, tag, position and visibility of the face's controls that the refresh writes, and
// the figures other parts of the program read afterwards (totals, bank minutes, today's row).
// Every computation starts from an empty model, so nothing of a card shown before survives.
// DisplayCardTimes is the adapter: it computes the model of an open card and hands it to the main
// window's face writer, or only leaves its figures in the shared state in the silent mode.
#pragma once

#include "core/bounded_array.h"
#include "core/card_page.h"
#include "core/open_card.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <limits>
#include <optional>

namespace pw {

inline constexpr int kAllProjectsPage = 12;

// What one refresh depends on besides the card.
struct CardFaceInputs {
    int page = 1;                // 1 to 10 a project page, kAllProjectsPage all of them
    int16_t hoursStyle = 0;      // 1 = partial hours in hundredths
    QChar hourSeparator = u':';  // shown between hours and their minute part
    QDate today;
    QString dateFmtMedium2;                     // the period's format
    QString dateFmtMonthDay;                    // the day rows' format
    BoundedArray<QString, 0, 11> projectNames;  // project menu captions; 11 = "Total All Projects"
    BoundedArray<QString, 0, 40> rates;         // the rate captions of the card back
    const CardSet* nextCard = nullptr;          // the following card, when there is one
    bool gridTips = true;  // false: the time grid's tool tips are left empty (nothing shows them)
    // What the main window shows around the face. The manager's card panel (MgrPanel.Left,
    // twips) is out of the way beyond 500: only then does today's row get its marker, as a
    // manager browsing cards of other weeks would be misled by it.
    int managerPanelLeft = std::numeric_limits<int>::max();
    bool actionPanelEnabled = false;  // SSPanel9: the card is open at the action buttons
    bool backShown = false;           // CardBack turned up
};

// One day row of the face.
struct FaceDayRow {
    int weekday = 0;  // 1 Sunday to 7 Saturday
    QString date;     // the row date in the month-day format
    QString dateTag;  // the date as stored
    bool hasNote = false;
};

// The pay statement's captions by the index of their controls; empty = not written.
struct FacePayLines {
    BoundedArray<QString, 0, 40> hoursEarned;
    BoundedArray<QString, 0, 40> amount;
    QString mileageRate;  // RateLabel(0)
    // The miles of every page the face counts and their amount at the card's rate, as the
    // printed card's miles line counts them. In the all-projects view hoursEarned(0) and
    // amount(1) stay blank, so that the grand total holds no mileage; these do not.
    QString cardMiles;
    QString cardMileageAmount;
};

struct CardFaceModel {
    QString projectTitle;      // Label54
    QString partialHoursNote;  // Label24
    // the time grid: caption (slot text and one blank) and tool tip (the punch date)
    BoundedArray<QString, 0, 83> grid;
    BoundedArray<QString, 0, 83> gridTip;
    BoundedArray<QString, 0, 13> otherHours;
    QString firstDate;  // Label51(0), Label21(1)
    QString lastDate;   // Label51(1), Label21(2)
    int firstWeekday = 1;
    int rowCount = 0;  // rows 0 to rowCount - 1 are laid out
    BoundedArray<FaceDayRow, 0, 6> rows;
    std::optional<int> todayRow;      // SlotGroup; none when no row falls on today's weekday
    bool todayMarkerVisible = false;  // Image26
    BoundedArray<QString, 0, 6> regHours;
    BoundedArray<QString, 0, 6> otHours;
    BoundedArray<QString, 0, 2> totalHours;
    BoundedArray<QString, 0, 6> tips;
    BoundedArray<QString, 0, 6> tipTags;
    BoundedArray<QString, 0, 6> miles;
    BoundedArray<QString, 0, 6> milesTags;
    QString tipsTotal;     // Label29(1) and AmtLabel(0)
    QString milesLine;     // Label29(3)
    QString mileageTotal;  // Label20(7)
    FacePayLines pay;
    QString shiftAdjustLegend;  // Label15
    bool shiftAdjustLegendVisible = false;
    BoundedArray<QString, 0, 6> shiftAdjustDay;  // ASRLabel; empty = hidden
    bool shiftAdjustNoteVisible = true;          // Label36(1)
    bool allProjects = false;                    // Image33 and iconbutton(0) shown
    // The link row is read again (the last day of the card before) ahead of the face.
    bool refreshLinkRow = false;
    bool previousDayShown = false;  // Picture7(0): in front while the face is up

    // figures read elsewhere
    int32_t regMinutes = 0;
    int32_t otMinutes = 0;
    double dailyOTLimit = 0;
    int32_t weeklyOTLimit = 0;
    BoundedArray<float, 0, 13> cardTotals{};
    BoundedArray<int32_t, 0, 10> bankMinutes{};
    BoundedArray<BoundedArray<double, 0, 6>, 0, 2> allDayReg{};  // [1] hours, [2] minutes per row
    BoundedArray<BoundedArray<double, 0, 6>, 0, 2> allDayOT{};
    BoundedArray<int16_t, 0, 6> dayFlagsLeft{};
    BoundedArray<int16_t, 0, 6> shiftAdjustMark{};
};

// The controls about the face that belong to the card it shows: the turn-over button ("Show
// Card Backside"), the legend of the edit marks and the project selector. A face that shows no
// card (the manager's card panel with no card picked, or emptied) offers none of them; over a
// card the legend stays away while the back is up, as a turn of the card puts it.
struct FaceCardControls {
    bool turnOver = false;
    bool legend = false;
    bool projectSelector = false;
    friend bool operator==(const FaceCardControls&, const FaceCardControls&) = default;
};
FaceCardControls CardControlsAbout(bool cardShown, bool backShown);

// The face of `card` as `in` asks.
CardFaceModel ComputeCardFace(const CardSet& card, const CardFaceInputs& in);
// The same face made in `face`, which is as a new CardFaceModel is (nothing written to it yet):
// a face some hundred texts large is then neither moved nor copied to where it is kept.
void ComputeCardFaceInPlace(const CardSet& card, const CardFaceInputs& in, CardFaceModel& face);

// The inputs of the card's face: its PageIndex; HoursStyle, HrSep, today, the date formats and
// NextCard from the shared state; the rates and project names from the card's pages (CurCard)
// as the card back and the project menu show them.
CardFaceInputs CurrentFaceInputs(const OpenCard& card);

// Refreshes the face of the card's CurCard for its PageIndex. DialogCode 16000 is the silent
// mode: only the figures are left (CardTotals, RegMinutes, ...), and DialogCode is 0
// afterwards. Never shows a message.
void DisplayCardTimes(const OpenCard& card);

}  // namespace pw
