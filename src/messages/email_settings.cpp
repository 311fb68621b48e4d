/*
 * Turns the stored notification settings into what the settings window shows, and works out its
 * hour labels and password hint. OpenEmailSettings combines the setup record, the employee table
 * and the names from SendingStations. The record's arrays count from 1 and the form's from 0,
 * hence the k + 1 and d + 1 below.
 */
#include "messages/email_settings.h"

#include "core/clean_text.h"
#include "core/data_names.h"
#include "core/employee_record.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "security/config_files.h"

#include <QDir>
#include <QFileInfo>

namespace pw {

// No folder and no stations differ: nullopt leaves the sender list empty, while an empty list
// still gets "Server".
std::optional<QStringList> SendingStations() {
    const QDir dir(DataPath + QLatin1String(kPersonalFolder));
    if (!dir.exists()) {
        return std::nullopt;
    }
    return ListStations();
}

EmailSettingsOpening OpenEmailSettings(SmtpSetupRecord& setup,
                                       const std::optional<QStringList>& stations) {
    EmailSettingsOpening o;
    EmailSettingsForm& f = o.form;
    f.notifyOn = setup.NotifyOn != 0;
    o.intervals = {"10 Minutes", "20 Minutes", "30 Minutes", "60 Minutes",
                   "02 Hours",   "04 Hours",   "08 Hours"};
    // The stored text must equal a caption exactly: "2 Hours" does not match "02 Hours" and falls
    // back to entry 3.
    const qsizetype stored = o.intervals.indexOf(CleanText(setup.NotifyInterval.Raw()));
    o.interval = stored >= 0 ? static_cast<int>(stored) : 3;
    f.interval = o.intervals[o.interval];
    if (stations) {
        o.senders = *stations;
        // Sorting comes before the prepend so that "Server" stays first.
        o.senders.sort(Qt::CaseInsensitive);
        o.senders.prepend(QStringLiteral("Server"));
    }
    for (int slot = 1; slot <= kMaxEmployees; ++slot) {
        const EmployeeRecord& e = Emp[slot];
        if (e.Active != -1 || e.ListFlag.Raw() == QLatin1String("N")) {
            continue;
        }
        EmployeeChoice c;
        c.slot = slot;
        c.text = EmployeeDisplayName(e) + QLatin1Char(' ') +
                 e.EmployeeNumber.RightTrimmed().remove(QChar(0));
        c.marked = setup.NotifyEmployees[slot] == SmtpSetupRecord::kNotifyEmployee;
        o.employees.push_back(c);
        // Both lists grow in the same pass, so equal positions mean the same employee.
        f.employees.emplace_back(slot, c.marked);
    }
    for (int k = 0; k < 3; ++k) {
        f.recipients[static_cast<std::size_t>(k)] = CleanText(setup.Recipients[k + 1].Raw());
        f.recipientOn[static_cast<std::size_t>(k)] = setup.RecipientOn[k + 1] == -1;
        o.testEnabled = o.testEnabled || setup.RecipientOn[k + 1] == -1;
    }
    f.server = CleanText(setup.MailServer[1].Raw());
    f.sender = CleanText(setup.SenderAddress[1].Raw());
    // Only 0 counts as unset. The unsigned cast below shows a port stored as a negative number
    // correctly: -15536 becomes 50000.
    if (setup.MailPort == 0) {
        setup.MailPort = kDefaultMailPort;
    }
    f.port = QString::number(static_cast<uint16_t>(setup.MailPort));
    f.useSsl = setup.UseSsl != 0;
    f.useSpa = setup.UseSpa != 0;
    // A blank start hour replaces all four labels, even if the others are stored.
    if (CleanText(setup.FromHour.Raw()).isEmpty()) {
        f.hours = {"08", "am", "05", "pm"};
    } else {
        f.hours = {CleanText(setup.FromHour.Raw()), CleanText(setup.FromAmPm.Raw()),
                   CleanText(setup.ToHour.Raw()), CleanText(setup.ToAmPm.Raw())};
    }
    // Until element 8 carries the applied mark, the stored days are ignored and 1 to 5, Monday to
    // Friday, are ticked.
    for (int d = 0; d < 7; ++d) {
        f.days[static_cast<std::size_t>(d)] = setup.NotifyDays[8] == SmtpSetupRecord::kDaysApplied
                                                  ? setup.NotifyDays[d + 1] == 1
                                                  : d >= 1 && d <= 5;
    }
    const QString from = CleanText(setup.SendFrom.Raw());
    // A blank sender selects "Server" when there is a list. A stored name that is not listed
    // leaves -1, and sendFrom empty.
    if (from.isEmpty()) {
        o.sender = o.senders.isEmpty() ? -1 : 0;
    } else {
        for (int i = 0; i < o.senders.size(); ++i) {
            if (o.senders[i].compare(from, Qt::CaseInsensitive) == 0) {
                o.sender = i;
                break;
            }
        }
    }
    f.sendFrom = o.sender >= 0 ? o.senders[o.sender] : QString();
    return o;
}

std::array<QString, 4> ChooseHour(std::array<QString, 4> hours, int k, int item) {
    // Labels 0 and 2 are the hours, 1 and 3 their am or pm. Item 12 exists for the end hour only;
    // other input returns the labels unchanged. Choosing item 4 for label 2 sets "05" and leaves
    // label 3 alone.
    if ((k != 0 && k != 2) || item < 0 || item > 12 || (k == 0 && item == 12)) {
        return hours;
    }
    static const char* kItems[] = {"01", "02", "03", "04", "05", "06",   "07",
                                   "08", "09", "10", "11", "12", "12 AM"};
    QString caption = QString::fromLatin1(kItems[item]);
    if (k == 2 && item == 11) {
        caption = QStringLiteral("12 PM");
        hours[3] = QStringLiteral("pm");
    } else if (k == 2 && item == 12) {
        hours[3] = QStringLiteral("am");
    }
    hours[static_cast<std::size_t>(k)] = caption;
    return hours;
}

PasswordFieldHint PasswordHintFor(const MailLogOn& shown) {
    const BoundMailPassword bound = LocalMailPasswordFor(shown);
    if (!bound.stored) {
        return {};
    }
    if (bound.refusal.isEmpty()) {
        return {QStringLiteral("(unchanged)"), QString()};
    }
    return {QStringLiteral("(type again)"), bound.refusal};
}

}  // namespace pw
