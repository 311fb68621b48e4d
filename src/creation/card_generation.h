// The card generation run: the chosen pay periods cut into cards, and for every card period
// and every chosen employee the clashes with existing cards resolved and one new card
// written. The run tells the truth at its end: which cards were made and which were not.
#pragma once

#include "core/card_create_settings.h"
#include "core/employee_record.h"
#include "creation/card_conflicts.h"
#include "creation/pay_periods.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace pw {

// What a run makes: the periods, the employees (slots of Emp, in list order), the project
// list and its marked entries, and the card contents settings.
struct CardRun {
    PayPeriodRequest periods;
    std::vector<int> employeeSlots;
    QStringList projectEntries;
    std::vector<int> markedProjects;
    CardCreateSettings settings;
    // The missing-card path: an employee's own one-day card. Any clash is skipped without a
    // question, and the closing message speaks to the employee.
    bool forEmployee = false;
};

// What the conflicts dialog is shown: the new card's file name, the employee and how many
// existing cards clash.
struct ConflictQuestion {
    QString cardName;
    QString employee;
    int count = 0;
};
using ConflictAsker = std::function<ConflictAnswer(const ConflictQuestion&)>;

struct CardRunResult {
    int written = 0;
    int skipped = 0;       // clashes the manager chose to skip
    bool stopped = false;  // the manager closed the conflicts dialog
    QStringList failed;    // "employee: card name - why", one line each
    QString refusal;       // why no period could be cut; empty when they could
    // "employee: card name - what", one line each: a card made whose run removed a file in a
    // way that may not survive a power failure.
    QStringList notes;
};

// The employee as the conflicts dialog and the messages name them: first name, middle
// initial (and a blank) when there is one, last name, and the employee number.
QString CardEmployeeText(const EmployeeRecord& employee);

// Runs the generation: period by period, every chosen employee's card. Messages about single
// cards ("Card Cannot Be Created") are shown as they arise; the closing message is not.
CardRunResult RunCardCreation(const CardRun& run, const ConflictAsker& ask);

// The closing message of a run: title and body; both empty when nothing was made and
// nothing failed (every clash skipped, or the run stopped before any card), except for the
// employee's one-day card, whose run always says what became of the card.
struct ClosingMessage {
    QString title;
    QString body;
};
ClosingMessage CardRunClosing(const CardRunResult& result, bool forEmployee);

// CreateCards2: runs the generation, shows the closing message and, when a card was made,
// leaves -988 in DialogCode and RackRefresh so that the rack is refreshed. Returns the result.
// `runEnded`, when given, runs once the cards are done and before the closing message (the
// window hides its working panel there).
CardRunResult CreateCards2(const CardRun& run, const ConflictAsker& ask,
                           const std::function<void()>& runEnded = {});

// The missing-card path: a one-day card for today for the employee in `slot`, with the
// settings of the create-cards file (the rounding fraction as configured), carry-over ticked
// and the employee's projects as the settings mark them. Never asks about a clash.
CardRunResult CreateOneDayCard(int slot, const QDate& today);

}  // namespace pw
