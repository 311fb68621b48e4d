/*
 * Runs a transport in either direction from the user's side: it shows the wait cursor during the
 * work and then tells the result in one message. Transport in first makes a plan and asks before
 * employees are added; transport out goes straight to work. Both end in the same report, whose
 * result they return.
 */
#include "maintenance/transport_run_ui.h"

#include "core/codes.h"
#include "core/state_dialogs.h"
#include "core/system_message.h"
#include "maintenance/maintenance_text.h"

#include <QCursor>
#include <QGuiApplication>

namespace pw {

namespace {

// The hourglass for the length of a transport, back to the pointer on every path.
class Hourglass {
public:
    Hourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QGuiApplication::restoreOverrideCursor(); }
    // Override cursors form a stack in Qt, so a copy would restore once more than was set.
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// Returns false only when nothing was transported. A partial run, say 3 copied and 2 failed, warns
// with both names and reasons but still returns true. The direction matters only to the wording of
// full success.
bool ReportTransport(const TransportOutcome& outcome, bool out) {
    if (!outcome.error.isEmpty()) {
        ShowSystemMessage(outcome.error, QStringLiteral("Transport Failed"), MessageButtons::Ok,
                          MessageIcon::Critical);
        return false;
    }
    if (!outcome.Complete()) {
        ShowSystemMessage(
            QStringLiteral("%1 cards were transported; these were not:").arg(outcome.copied) +
                NL2.Raw() + outcome.failed.join(NL.Raw()),
            QStringLiteral("Transport Not Complete"), MessageButtons::Ok, MessageIcon::Warning);
    } else if (out) {
        ShowSystemMessage(QStringLiteral("The time cards have been saved into the Pwl Transport "
                                         "folder on the selected storage device.      "),
                          QStringLiteral("Transport Successful"), MessageButtons::Ok,
                          MessageIcon::Information);
    } else {
        ShowSystemMessage(QStringLiteral("Cards have been transported from the storage device "
                                         "onto this computer.       "),
                          QStringLiteral("Tranpsort In Successful"), MessageButtons::Ok,
                          MessageIcon::Information);
    }
    return true;
}

}  // namespace

bool RunTransportOut(const QString& device, const QString& setName,
                     const std::vector<TransportCard>& cards) {
    TransportOutcome outcome;
    {
        // The inner scope ends before the report, so the pointer is back to normal when the
        // message box opens.
        const Hourglass busy;
        outcome = TransportOut(device, setName, cards);
    }
    return ReportTransport(outcome, true);
}

bool RunTransportIn(const QString& device, const QString& setEntry, int* added) {
    const TransportPlan plan = PlanTransportIn(device, setEntry);
    const QStringList toAdd = plan.ToAdd();
    // A plan with an error, or one that adds nobody, skips the question and goes on to
    // TransportIn. Declining returns false with no message, before TransportIn is called, and
    // leaves `added` untouched.
    if (plan.error.isEmpty() && !toAdd.isEmpty() &&
        !AskYes(QStringLiteral("These employees will be added to the employee database, "
                               "without any management rights:") +
                    NL2.Raw() + toAdd.join(NL.Raw()) + NL2.Raw() +
                    QStringLiteral("Do you want to continue?"),
                QStringLiteral("Transport In"), kMsgQuestion)) {
        return false;
    }
    TransportOutcome outcome;
    {
        const Hourglass busy;
        outcome = TransportIn(plan, added);
    }
    return ReportTransport(outcome, false);
}

}  // namespace pw
