/*
 * Supplies the missing time card panel with its texts and carries out its alert. Sending runs in a
 * fixed order: find the employee's slot, have the PIN confirmed for that slot, store the alert,
 * then refresh the counter on the main face. Each step that fails ends the send with its own
 * result.
 */
#include "management/missing_card.h"

#include "core/card_create_settings.h"
#include "core/data_names.h"
#include "core/date_text.h"
#include "core/employee_record.h"
#include "core/employee_slot.h"
#include "core/main_face.h"
#include "core/record_codec.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "dialogs/alert_store.h"
#include "write/write_engine.h"

#include <QLocale>

namespace pw {

namespace {

// The position is the action number, so 2 is "Begin My Break"; reordering changes what gets sent.
const std::array<const char*, kMissingCardActions> kActions = {
    "Clock Me In", "Clock Me Out", "Begin My Break", "End My Break", "Take No Action"};

}  // namespace

QString MissingCardActionCaption(int action) {
    return QStringLiteral("      ") + MissingCardActionText(action);
}

// A number outside the list becomes kTakeNoAction, which keeps the index within the array.
QString MissingCardActionText(int action) {
    if (action < 0 || action >= kMissingCardActions) {
        action = kTakeNoAction;
    }
    return QString::fromLatin1(kActions[static_cast<std::size_t>(action)]);
}

QString MissingCardDateLine(const QDate& date) {
    // The C locale keeps day and month names English on any system.
    const QLocale c = QLocale::c();
    return c.toString(date, QStringLiteral("dddd")) + QStringLiteral(" - ") +
           c.toString(date, QStringLiteral("MMM d, yyyy"));
}

// Both name and number must match after trimming. Slots without a last name are skipped, and the
// lowest matching slot wins.
std::optional<int> IdentifiedEmployeeSlot(const QString& displayName, const QString& number) {
    const QString name = displayName.trimmed();
    if (name.isEmpty()) {
        return std::nullopt;
    }
    for (int slot = 1; slot <= kMaxEmployees; ++slot) {
        const EmployeeRecord& e = Emp[slot];
        if (e.LastName.Trimmed().isEmpty()) {
            continue;
        }
        if (EmployeeDisplayName(e).trimmed() == name &&
            e.EmployeeNumber.Trimmed() == number.trimmed()) {
            return slot;
        }
    }
    return std::nullopt;
}

QString NoEmployeeIdentifiedText(const QString& displayName, const QString& number) {
    return QStringLiteral("No current employee is named %1 with the number %2.")
        .arg(displayName.trimmed(), number.trimmed());
}

bool OneDayCardOffered() {
    const RecordFile file(DataPath + QLatin1String(kCardSettingsFile),
                          CardCreateSettings::kRecordSize);
    const std::optional<CardCreateSettings> settings = file.ReadRecord<CardCreateSettings>(1);
    // A settings record that cannot be read counts as not offered.
    return settings && settings->OneDayCard == CardCreateSettings::kOn;
}

AlertSendOutcome SendMissingCardAlert(const QString& displayName, const QString& number, int action,
                                      const AlertPinCheck& pinCheck) {
    const std::optional<int> slot = IdentifiedEmployeeSlot(displayName, number);
    if (!slot) {
        return {AlertSendResult::NotFound, NoEmployeeIdentifiedText(displayName, number)};
    }
    // An empty pinCheck counts as a refusal, so nothing is sent without a confirmation.
    if (!pinCheck || !pinCheck(*slot)) {
        return {AlertSendResult::NotConfirmed, {}};
    }
    if (IoStatus sent = SendAlert(displayName.trimmed(), MissingCardActionText(action)); !sent) {
        return {AlertSendResult::Failed, sent.message};
    }
    // Recounted only after a successful send; without an active main face the alert still counts
    // as sent.
    if (MainFace* face = ActiveMainFace()) {
        face->SetAlertCounter(AlertCounterCaption(CountAlerts(Alerts)));
    }
    return {AlertSendResult::Sent, {}};
}

}  // namespace pw
