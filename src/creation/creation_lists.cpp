/*
 * Builds the lists, captions and questions that card creation shows, checks the marks, start day
 * and holiday entered, and turns a holiday row into editor fields and back. The list builders read
 * the shared employee and project tables and the card folders, and each entry carries its table
 * index, so sorting loses nothing. The checks show no dialog themselves: they return texts and
 * flags for the caller to act on. A holiday goes round in a circle: OpenHolidayEditor parses the
 * stored text into fields, HolidayEditorKey and TwoDigitField deal with the typing, and
 * ApplyHolidayEditor validates the fields and writes the text back.
 */
#include "creation/creation_lists.h"

#include "cards/card_file.h"
#include "cards/card_room.h"
#include "cards/neighbour_cards.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/employee_record.h"
#include "core/kept_text.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "creation/card_settings_file.h"
#include "creation/new_card.h"
#include "creation/pay_periods.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"

#include <QDir>
#include <QLocale>

#include <algorithm>

namespace pw {

namespace {

constexpr int kMaxProjectMarks = 10;
// Marks a row that holds no holiday. ApplyHolidayEditor stores it when a row is freed, and
// OpenHolidayEditor turns it back into an empty name.
constexpr char kFreeHolidayName[] = "Edit";

// Entries that differ only in case count as equal here, so the stable sorts leave them in table
// order.
bool ByText(const ListEntry& a, const ListEntry& b) {
    return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
}

// Removes zero characters anywhere in the text, not just at the end, and then the trailing spaces.
// Leading spaces stay.
QString RightTrimmed(const QString& text) {
    QString t = text;
    t.remove(QChar(0));
    while (t.endsWith(QLatin1Char(' '))) {
        t.chop(1);
    }
    return t;
}

// Empty, non-numeric or overflowing text gives nullopt, which lets each caller choose its own
// fallback. Negative numbers pass and must be caught by the caller.
std::optional<int> TrimmedNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

std::vector<ListEntry> CreationEmployeeEntries(const QString& deptFilter) {
    std::vector<ListEntry> entries;
    const QString filter = deptFilter.trimmed();
    // The constant for all departments must match exactly, whereas a real department is compared
    // trimmed and without regard to case.
    const bool anyDept = deptFilter == QLatin1String(kNoDeptFilter);
    for (int n = 1; n <= kMaxEmployees; ++n) {
        const EmployeeRecord& e = Emp[static_cast<std::size_t>(n)];
        // A flag of exactly N hides an employee; any other flag, a blank one included, leaves the
        // employee listed.
        if (EmpInUse[static_cast<std::size_t>(n)] != 1 || e.Active != -1 ||
            e.ListFlag.Raw() == QLatin1String("N")) {
            continue;
        }
        if (!anyDept && e.Department.Trimmed().compare(filter, Qt::CaseInsensitive) != 0) {
            continue;
        }
        // The number is part of the text that is sorted, so employees of the same name follow each
        // other by number as text: 10 comes before 9.
        entries.push_back(
            {EmployeeDisplayName(e) + QStringLiteral("   ") + RightTrimmed(e.EmployeeNumber.Raw()),
             n});
    }
    std::stable_sort(entries.begin(), entries.end(), ByText);
    return entries;
}

std::vector<ListEntry> CreationProjectEntries() {
    std::vector<ListEntry> projects;
    for (int i = 1; i <= ProjectList::kMaxProjects; ++i) {
        QString name = Projects.ProjectName[static_cast<std::size_t>(i)].Raw();
        // A name is read up to its first zero byte, as a never-written entry is all zeros.
        name = name.left(name.indexOf(QChar(0)) < 0 ? name.size() : name.indexOf(QChar(0)));
        name = name.trimmed();
        if (!name.isEmpty()) {
            projects.push_back({name, i});
        }
    }
    std::stable_sort(projects.begin(), projects.end(), ByText);
    // Inserted after the sort so that these two stay on top in this order. Both carry index 0,
    // which no stored project has, since the loop above starts at 1.
    projects.insert(projects.begin(),
                    {{QLatin1String(kGeneralPurpose), 0}, {QLatin1String(kAssignedDepartment), 0}});
    return projects;
}

QStringList CardScanList(int slot, const QDate& scanDate) {
    QStringList list;
    // The range is tested before Emp is indexed. A slot outside it has no folder and ends in the
    // sentence for no cards.
    const std::optional<QString> folder = slot >= 1 && slot <= kMaxEmployees
                                              ? CardFolderPath(Emp[static_cast<std::size_t>(slot)])
                                              : std::nullopt;
    if (folder) {
        // Opened as a folder of the program folder, never through a link in its place; a
        // folder that cannot be read is said so, never shown as one without cards. The new half
        // of a move that stopped half way is not shown beside the cards that still hold its
        // times.
        const RoomListing listed = LookAtCardFolder(*folder).List();
        if (listed.Unreadable()) {
            return {QString(), QString(), QString(), QString(),
                    QString(32, QLatin1Char(' ')) +
                        QStringLiteral("The card folder cannot be read: ") +
                        SystemErrorText(listed.error)};
        }
        for (const RoomCard& card : listed.cards) {
            // A card counts as soon as one of its ends is on or after the scan date: with a scan
            // date of the 10th, a card from the 1st to the 14th is listed and one that ended on
            // the 9th is not.
            if (card.first.isValid() && (card.first >= scanDate || card.last >= scanDate)) {
                list.push_back(QStringLiteral("  ") + card.name);
            }
        }
    }
    // The result is never empty: four blank rows and 32 spaces move the sentence down and to the
    // right. A caller therefore cannot take a filled list as a sign that cards exist.
    if (list.isEmpty()) {
        list = {QString(), QString(), QString(), QString(),
                QString(32, QLatin1Char(' ')) + QStringLiteral("No cards currently available")};
    }
    return list;
}

// A fraction outside 0 to 3 is shown as the nearest end of the table, so 7 reads 1/12.
QString RoundFractionCaption(int fraction) {
    static const char* const kFractions[] = {"1/4", "1/6", "1/10", "1/12"};
    return QStringLiteral(" Nearest %1 Hr.")
        .arg(QString::fromLatin1(kFractions[std::clamp(fraction, 0, 3)]));
}

QString BreakCaption(int steps) {
    return QString::number(steps * 5) + QStringLiteral(" Minutes");
}

QString ShiftLengthCaption(int value) {
    if (value <= 1) {
        return QStringLiteral("1 Hr.");
    }
    return QLocale().toString((value + 1) / 2.0) + QStringLiteral(" Hrs.");
}

QString ShiftStepCaption(int steps) {
    return QString::number(steps * 5) + QStringLiteral(" Mins.");
}

// Works on its own copy of the marks, so the caller has to take over result.marked. Sorting first
// lets duplicates be removed, and they do not count towards the limit.
ProjectMarks CheckProjectMarks(std::vector<int> marked, int last, bool shiftAdjust) {
    ProjectMarks result;
    std::sort(marked.begin(), marked.end());
    marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
    // The flag is separate from the message: with 11 marks the limit below replaces title and
    // text, but shiftAdjustOff stays set.
    if (marked.size() > 1 && shiftAdjust) {
        result.shiftAdjustOff = true;
        result.title = QStringLiteral(" Shift Adjustment");
        result.text = QStringLiteral(
            "Shift Adjustment can only be applied to time cards with a single project.    ");
    }
    // Takes away a single mark, so this check has to run after each mark that is set: 11 marks
    // come back as 10, but 12 would come back as 11.
    if (static_cast<int>(marked.size()) > kMaxProjectMarks) {
        result.beep = true;
        result.title = QStringLiteral("10 Assignment Limit");
        result.text = QStringLiteral(
            "Each time card may have a maximum of 10 assignments attached to it.   \n\n"
            "The last selection you made from the list will be un-selected.");
        // If the last selection is not among the marks, the highest one goes instead. The list
        // cannot be empty here, so end() - 1 is valid.
        const auto at = std::find(marked.begin(), marked.end(), last);
        marked.erase(at != marked.end() ? at : marked.end() - 1);
    }
    if (marked.empty()) {
        result.beep = true;
        result.title = QStringLiteral("1 Assignment Required");
        result.text = QStringLiteral(
            "At least 1 PROJECT must be assigned to a card when it is created.   \n\n"
            "The General Purpose assignment will now be selected.");
        marked.push_back(0);
    }
    result.marked = std::move(marked);
    return result;
}

// Returns nullopt when the start date is acceptable. With a monthly begin day of 31, 30 April
// passes because the day is clamped to the month's end, while 29 April is refused. Bi-monthly
// cards need the exact day.
std::optional<StartRefusal> CheckStartDay(int periodType, const QDate& start, int beginDay) {
    if (periodType != kBiMonthly && periodType != kMonthly) {
        return std::nullopt;
    }
    // A monthly day the month lacks begins on the month's last day.
    if (start.day() == beginDay ||
        (periodType == kMonthly && ClampedMonthDay(start, beginDay) == start)) {
        return std::nullopt;
    }
    const bool bi = periodType == kBiMonthly;
    return StartRefusal{QStringLiteral("Invalid Date"),
                        (bi ? QStringLiteral("You are creating Bi-Monthly time cards.")
                            : QStringLiteral("You are creating Monthly time cards.")) +
                            QStringLiteral("\n\n") +
                            (bi ? QStringLiteral("Period 1 Begins is set to the ")
                                : QStringLiteral("Month Begins is set to the ")) +
                            OrdinalDayName(beginDay) + QStringLiteral(" of the month.\n\n") +
                            QStringLiteral("The START DATE must be set to match.")};
}

QString CreateCardsQuestion(int periods, bool selectedOnly) {
    return QString::number(periods) +
           (periods == 1 ? QStringLiteral(" set of time cards for")
                         : QStringLiteral(" sets of time cards for")) +
           (selectedOnly ? QStringLiteral(" each check marked employee in the list")
                         : QStringLiteral(" each employee in the list")) +
           QStringLiteral(
               " will be created.      \n\n"
               "Use the arrow buttons next to PAY PERIODS TO CREATE to select how many "
               "sets of cards to create. You can create cards up to 6 months in "
               "advance.\n\n"
               "Cards created in advance will automatically be displayed in the card "
               "slots upon the appropriate date.\n\n"
               "Create Time Cards Now ?");
}

// Any count below 2 gets the singular wording.
QString ConflictCountSentence(int count) {
    const QString rest = QStringLiteral(
        "already exists for the employee listed above that contains one or more dates that "
        "match dates in the new time card being created.");
    return count >= 2 ? QString::number(count) + QStringLiteral(" time cards ") + rest
                      : QStringLiteral("A time card ") + rest;
}

// The weekday comes in as 0 to 6, and FindNthWeekday is given it counted from 1. A result of 0 or
// less means no such day and gives an empty text; day 5 gives 05.
QString FloatingDayText(int month, int ordinal, int weekday, int year) {
    const int day = FindNthWeekday(month, ordinal, weekday + 1, year);
    return day > 0 ? QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')) : QString();
}

// Nothing is written to the settings until every check has passed, so a refusal leaves the row as
// it was. The number returned with a refusal is the field concerned: 0 name, 1 month, 2 day, 3
// credit hours.
HolidayApply ApplyHolidayEditor(const HolidayEditor& editor, int row,
                                CardCreateSettings& settings) {
    HolidayApply result;
    if (row < 0 || row >= CardCreateSettings::kShownHolidayRows) {
        result.message = QStringLiteral("No holiday row is being edited.");
        return result;
    }
    // An empty name frees the row, whatever the other fields hold; they are not validated in this
    // case.
    if (editor.name.isEmpty()) {
        settings.HolidayName[row] = QLatin1String(kFreeHolidayName);
        settings.HolidayText[row] = QString();
        settings.HolidayOn[row] = 0;
        for (int w = 0; w < 7; ++w) {
            settings.HolidayExemptAt(row, w) = 0;
        }
        result.freed = true;
        return result;
    }
    if (const std::optional<UnkeptChar> unkept = FirstUnkeptChar(editor.name)) {
        return {false, 0,
                UnkeptCharRefusal(QString::fromLatin1(kHolidayKeeper), unkept->code, true)};
    }
    // An empty or unreadable field counts as 0, which no real date contains, so the date test
    // below refuses it. A floating holiday must pass that test too.
    const int month = TrimmedNumber(editor.month).value_or(0);
    const int day = TrimmedNumber(editor.day).value_or(0);
    if (month > 12) {
        return {false, 1, QStringLiteral("You have entered an invalid month.")};
    }
    // A leap year, so that 29 February can be named: it is credited in leap years only.
    if (!QDate(2000, month, day).isValid()) {
        return {false, 2, QStringLiteral("You have entered an invalid day.")};
    }
    const int hours = TrimmedNumber(editor.hours).value_or(0);
    if (hours > 24) {
        return {false, 3, QStringLiteral("Credit Hours cannot exceed 24 hrs.")};
    }
    if (hours < 1) {
        return {false, 3, QStringLiteral("Credit Hours must be a minimum of 1 hour.")};
    }
    HolidayDescriptor holiday;
    holiday.month = month;
    holiday.day = day;
    holiday.hours = hours;
    // Minutes are dropped at 24 hours so that the credit cannot exceed a full day. Otherwise 90
    // becomes 59 and an empty field becomes 0.
    holiday.minutes =
        hours == 24 ? 0 : std::clamp(TrimmedNumber(editor.minutes).value_or(0), 0, 59);
    holiday.withMinutes = holiday.minutes != 0;
    holiday.floating = editor.floating;
    holiday.ordinal = std::clamp(editor.ordinal, 0, 4);
    holiday.weekday = std::clamp(editor.weekday, 0, 6);
    // Keeps the first 12 characters, so Independence Day is stored as Independence. HolidayOn is
    // not touched, so the row's tick stays as it was.
    settings.HolidayName[row] = editor.name.left(12);
    settings.HolidayText[row] = HolidayText(holiday);
    for (int w = 0; w < 7; ++w) {
        settings.HolidayExemptAt(row, w) =
            editor.exempt[static_cast<std::size_t>(w)] ? CardCreateSettings::kOn : int16_t{0};
    }
    return result;
}

// The name and the exempt weekdays are filled in before the text is parsed, so they still appear
// when the text cannot be read. A row out of range gives a default editor.
HolidayEditor OpenHolidayEditor(const CardCreateSettings& settings, int row, int year) {
    HolidayEditor editor;
    if (row < 0 || row >= CardCreateSettings::kShownHolidayRows) {
        return editor;
    }
    const QString name = settings.HolidayName[row].Trimmed();
    editor.name = name == QLatin1String(kFreeHolidayName) ? QString() : name;
    for (int w = 0; w < 7; ++w) {
        editor.exempt[static_cast<std::size_t>(w)] =
            settings.HolidayExemptAt(row, w) == CardCreateSettings::kOn;
    }
    const auto holiday = ParseHolidayText(settings.HolidayText[row].Trimmed());
    if (!holiday) {
        return editor;
    }
    editor.month = QStringLiteral("%1").arg(holiday->month, 2, 10, QLatin1Char('0'));
    editor.day = QStringLiteral("%1").arg(holiday->day, 2, 10, QLatin1Char('0'));
    editor.hours = QString::number(holiday->hours);
    editor.minutes = QStringLiteral("%1").arg(holiday->minutes, 2, 10, QLatin1Char('0'));
    editor.floating = holiday->floating;
    editor.ordinal = holiday->ordinal;
    editor.weekday = holiday->weekday;
    // The stored day gives way to the one that applies in the given year: the first Monday of
    // September shows 02 for 2024 and 01 for 2025. If no such day is found, the stored day stays.
    if (editor.floating) {
        const QString day =
            FloatingDayText(holiday->month, holiday->ordinal, holiday->weekday, year);
        if (!day.isEmpty()) {
            editor.day = day;
        }
    }
    return editor;
}

// Enter moves on from any field. Field 0, the name, takes every other key even when full; the
// number fields take digits only while there is room, and backspace at any time.
EditorKey HolidayEditorKey(int field, QChar key, bool full) {
    if (key == QChar(13)) {
        return EditorKey::NextField;
    }
    if (field == 0 || key == QChar(8) ||
        (key >= QLatin1Char('0') && key <= QLatin1Char('9') && !full)) {
        return EditorKey::Take;
    }
    return EditorKey::Refuse;
}

// Pads a single character, so 7 becomes 07. Empty text stays empty and longer text is only
// trimmed; whether it is a number is not checked.
QString TwoDigitField(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() != 1) {
        return t;
    }
    return QLatin1Char('0') + t;
}

}  // namespace pw
