/*
 * Builds the composer's recipient list, turns the marked items into recipients, picks the mailbox
 * folder and draws a message printout. ComposerRecipients yields the items, its caller updates
 * their marks, and ChosenRecipients reads them back. The mail mode decides whether an employee's
 * or management's side is served.
 */
#include "messages/message_center.h"

#include "core/employee_slot.h"
#include "core/state_employees.h"

#include <algorithm>

namespace pw {

ComposerStart ComposerRecipients(int16_t mailMode, const QString& mailOwner, int16_t empMsgOn) {
    ComposerStart start;
    const bool employee = mailMode == kEmployeeMailMode;
    // An employee with messaging off (empMsgOn other than 1) skips the slot loop and is left with
    // management as the only item.
    start.noticeShown = employee && empMsgOn != 1;
    if (!start.noticeShown) {
        for (int slot = 1; slot <= kMaxEmployees; ++slot) {
            if (Emp[slot].Active != -1) {
                continue;
            }
            const QString name = EmployeeMailbox(Emp[slot]);
            // Employees are not offered their own mailbox.
            if (employee && name == mailOwner.trimmed()) {
                continue;
            }
            start.items.push_back({QLatin1Char(' ') + name, slot, false});
        }
        std::stable_sort(start.items.begin(), start.items.end(),
                         [](const ComposerItem& a, const ComposerItem& b) {
                             return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
                         });
    }
    if (employee) {
        // Inserted after the sort so that management stays on top, already marked; slot 0 cannot
        // clash, as employee slots start at 1.
        start.items.insert(start.items.begin(),
                           {QLatin1Char(' ') + QLatin1String(kManagementMailbox), 0, true});
    }
    return start;
}

std::vector<Recipient> ChosenRecipients(const std::vector<ComposerItem>& items, bool all) {
    std::vector<Recipient> out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (all || items[i].selected) {
            // The position counts within the whole list: with items 0 and 3 marked, the recipients
            // carry 0 and 3, not 0 and 1.
            out.push_back({items[i].text.trimmed(), static_cast<int>(i)});
        }
    }
    return out;
}

QString CenterMailbox(int16_t mailMode, const QString& mailOwner) {
    return MailboxFolder(mailMode == kEmployeeMailMode ? mailOwner
                                                       : QString::fromLatin1(kManagementMailbox));
}

// Labels start at 900 twips (5/8 inch), the two dates at 1800.
bool PrintMessage(PageSink& page, const MessagePrintout& m) {
    page.SetDocName((m.who + QLatin1Char(' ') + m.name).simplified());
    page.SetFont(m.family, 12, false);
    page.Print(QStringLiteral(" "));
    page.CurrentX = 900;
    page.Print(m.who + QLatin1Char(' ') + m.name);
    page.CurrentX = 900;
    page.Print(QStringLiteral("Sent :"), false);
    page.CurrentX = 1800;
    page.Print(m.sent);
    page.CurrentX = 900;
    page.Print(QStringLiteral("Read :"), false);
    page.CurrentX = 1800;
    page.Print(m.read);
    page.SetFont(m.family, 12, false);
    page.Print(QString());
    for (const QString& line : m.lines) {
        page.CurrentX = 900;
        page.Print(line.left(1000));
    }
    return page.EndDoc();
}

}  // namespace pw
