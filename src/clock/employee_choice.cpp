/*
 * Builds the two lists offered by the manager's employee choice and decides which one is wanted.
 * Both lists are sorted first and then get their "All" entry in front, with item data 0. The other
 * entries carry the employee's slot in the active list and a number taken from the employee number
 * in the in-active one, so the data must be read according to the list shown.
 */
#include "clock/employee_choice.h"

#include "cards/card_file.h"
#include "cards/punch_text.h"
#include "core/codes.h"
#include "store/inactive_employees.h"

#include <algorithm>

namespace pw {

namespace {

constexpr int16_t kPanelOpening = 99;

void SortByText(std::vector<ListEntry>& entries) {
    // Entries whose texts differ at most in case keep the order in which they came.
    std::stable_sort(entries.begin(), entries.end(), [](const ListEntry& a, const ListEntry& b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
}

}  // namespace

std::vector<ListEntry> ActiveChoiceList(const std::vector<ListEntry>& employees) {
    std::vector<ListEntry> list;
    for (const ListEntry& e : employees) {
        list.push_back({e.text + QLatin1Char(' '), e.slot});
    }
    SortByText(list);
    list.insert(list.begin(), ListEntry{QStringLiteral(" All Current Employees"), 0});
    return list;
}

std::vector<ListEntry> InactiveChoiceList(IoStatus& status) {
    std::vector<ListEntry> list;
    if (const auto records = ReadInactiveRecords(status)) {
        for (const EmployeeRecord& e : *records) {
            if (IsFreeInactiveRecord(e)) {
                continue;
            }
            // The card panel finds the card folder after the "^", pushed out of sight.
            const QString text = PastListText(e) + QString(60, QLatin1Char(' ')) +
                                 QLatin1Char('^') + CardFolderName(e);
            // The limits keep the conversion to int in range: 5000000000 becomes 1000000000, and a
            // negative value becomes 0.
            const double number = std::clamp(LeadingNumber(e.EmployeeNumber.Trimmed()), 0.0, 1.0e9);
            list.push_back({text, static_cast<int>(number)});
        }
    }
    SortByText(list);
    list.insert(list.begin(), ListEntry{QStringLiteral(" All In-Active Employees"), 0});
    return list;
}

std::optional<int16_t> EmployeeChoiceKind(int16_t msgCode, std::optional<int16_t> menuAnswer) {
    if (msgCode == kPanelOpening) {
        return kMenuActiveEmployees;
    }
    if (menuAnswer == kMenuActiveEmployees || menuAnswer == kMenuInactiveEmployees) {
        return menuAnswer;
    }
    return std::nullopt;
}

}  // namespace pw
