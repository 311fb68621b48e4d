/*
 * Looks after the employee file's daily copies, the names of the three leave categories and the
 * printed employee information sheets. A rename changes the shared LeaveLabels and saves them,
 * undoing the change when the save fails. Printing runs in two stages: EmployeeSheetRows and
 * EmployeeAccrualSection turn a SheetSource into plain text, then PrintEmployeeSheets and
 * PrintAccrualSection place that text on the PageSink. The sink's cursor and bold setting are
 * shared by the printing steps, so the order in which they are set matters.
 */
#include "employees/employee_commands.h"

#include "core/data_names.h"
#include "core/date_text.h"
#include "core/kept_text.h"
#include "core/program_font.h"
#include "core/state_paths.h"
#include "platform/file_lock.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "store/small_files.h"
#include "write/write_engine.h"

#include <QFile>

namespace pw {

namespace {

// The source found ignoring letter case, copied whole over the target.
IoStatus CopyFileOver(const QString& from, const QString& to) {
    const FoundFile existing = LookUpFile(from);
    // Only a look-up that failed stops here. A source that was merely not found goes on under the
    // name given, which leaves the outcome to CopyFileContent.
    if (existing.Failed()) {
        return IoStatus::Fail(LookUpErrorText(from, existing.error));
    }
    // Comes after the look-up, so a failed look-up leaves the target as it was.
    ClearAttr(to);
    return CopyFileContent(existing.Found() ? existing.path : from, to);
}

// Gives the position of the first match, or -1. The match may lie inside a longer word.
qsizetype FindWord(const QString& text, const QString& word) {
    return text.indexOf(word, 0, Qt::CaseInsensitive);
}

}  // namespace

// The lock lives until the function returns, so it covers both copies. The two share a stem made
// from `day` and differ in their endings. If the employee file's copy fails, the inactive
// employees' file is not copied and the first error is returned.
IoStatus CopyEmployeeDatabase(const QDate& day) {
    // Copied while no other computer is between reading and writing a record.
    const RecordFileLock lock(EmployeeFilePath(), RecordFileLock::Use::Read);
    if (!lock.held()) {
        return EmployeeLockRefusal(lock);
    }
    const QString stem = DataPath + DailyCopyStamp(day);
    if (IoStatus s = CopyFileOver(EmployeeFilePath(), stem + QLatin1String(kDailyCopyEnd)); !s) {
        return s;
    }
    return CopyFileOver(DataPath + QLatin1String(kInactiveFile),
                        stem + QLatin1String(kDailyInactiveCopyEnd));
}

// Takes what follows "accrue", so "Accrue Sick Time" proposes "Sick Time". A caption without the
// word comes back unchanged, not even trimmed.
QString ProposedCategoryName(const QString& caption) {
    const qsizetype p = FindWord(caption, QStringLiteral("accrue"));
    return p < 0 ? caption : caption.mid(p + 6).trimmed();
}

// Blanks round the name are kept: "Accrue Sick Time" first becomes " Sick Time", then " Sick ".
// When text follows "time", that text is the name instead: "Time Off" gives "Off".
QString CategoryNameOfAnswer(const QString& answer) {
    QString a = answer;
    if (const qsizetype p = FindWord(a, QStringLiteral("accrue")); p >= 0) {
        a = a.mid(p + 6);
    }
    if (const qsizetype p = FindWord(a, QStringLiteral("time")); p >= 0) {
        // The word and the one character after it go; when nothing follows the word, the
        // text before it stays ("Sick Time" is "Sick").
        a = p + 5 <= a.size() ? a.mid(p + 5) : a.left(p);
    }
    return a;
}

// `index` runs from 0 to 2 and the name is kept at `index + 1`. An index outside that range or an
// empty answer changes nothing and still returns Ok, so Ok alone does not tell a caller that a
// name was changed.
IoStatus RenameCategory(int index, const QString& answer, QString* caption) {
    if (index < 0 || index > 2 || answer.isEmpty()) {
        return IoStatus::Ok();
    }
    // Cut to 80 characters before the check below, so a character beyond the cut cannot cause a
    // refusal.
    const QString name = CategoryNameOfAnswer(answer).left(80);
    if (const std::optional<UnkeptChar> unkept = FirstUnkeptChar(name)) {
        return IoStatus::Fail(
            UnkeptCharRefusal(QString::fromLatin1(kCategoryKeeper), unkept->code, true));
    }
    // SaveLabels is given no name, so the new one must stand in LeaveLabels before the call. This
    // copy puts the labels back when saving fails, and the program does not go on with a name that
    // was not saved.
    const AccrualLabels before = LeaveLabels;
    LeaveLabels.CategoryName[index + 1] = name;
    if (IoStatus s = SaveLabels(); !s) {
        LeaveLabels = before;
        return s;
    }
    // Reached only after a successful save, so a refused or failed rename leaves the caller's
    // caption alone. Null means that no caption is wanted.
    if (caption != nullptr) {
        *caption = name.trimmed();
    }
    return IoStatus::Ok();
}

// Gathers the left and right halves of each printed line from the display's texts, with a few
// values from the record itself.
std::array<EmployeeSheetRow, 12> EmployeeSheetRows(const SheetSource& s) {
    const auto& L = s.display.values.Label1;
    const auto& w = s.display.values;
    const QString selfEdit = s.record.SelfEdit.Raw();
    const QString autoOut = L[27].trimmed().isEmpty() ? QStringLiteral(".00  Hours")
                                                      : L[27] + QStringLiteral("  Hours");
    // The printed sheet carries no secrets: the identification number shows its last four
    // characters and the PIN only whether there is one.
    const QString id = L[3].trimmed().right(4);
    // The order of the rows is part of the layout: PrintEmployeeSheets sets the right-hand values
    // of the first seven flush right before their unit and the others as running text. A row moved
    // across that border changes its alignment.
    return {{
        {QStringLiteral("Department"), L[26], QStringLiteral("Hourly Pay Rate"), L[8], {}},
        {QStringLiteral("Last Name"), L[0], QStringLiteral("Overtime Rate"), L[9], {}},
        {QStringLiteral("First Name"), L[1] + QLatin1Char(' ') + L[2],
         QStringLiteral("Earned After"), L[10], QStringLiteral("Hours Per Day")},
        {s.idCaption, id, QStringLiteral("Earned After"), L[11], QStringLiteral("Hours Per Week")},
        {QStringLiteral("Employee #"), L[4], QStringLiteral("Overtime Rate ' B '"), L[12], {}},
        {QStringLiteral("Personal ID #"), PinMask(w.PinNo), QStringLiteral("Earned After"), L[13],
         QStringLiteral("Hours Per Day")},
        {QStringLiteral(" Exemptions"), L[6], {}, {}, {}},
        {QStringLiteral("Filing Status"),
         L[7],
         QStringLiteral("Holiday Pay Eligible"),
         s.record.HolidayCredit != 0 ? QStringLiteral("Yes") : QStringLiteral("No"),
         {}},
        {QStringLiteral("Date Started"),
         L[29],
         QStringLiteral("Self Edit Time Card"),
         selfEdit == QStringLiteral("Y")   ? QStringLiteral("All Hours")
         : selfEdit == QStringLiteral("C") ? QStringLiteral("Other Hours")
                                           : QStringLiteral("No"),
         {}},
        {QStringLiteral("Ended"), L[30], QStringLiteral("Auto Clock Out After"), autoOut, {}},
        {QStringLiteral("Birthdate"),
         L[31],
         QStringLiteral("Limit Access"),
         w.PBox[11] ? s.display.ClockTexts[0] + QStringLiteral(" - ") + s.display.ClockTexts[1]
                    : QStringLiteral("Access 24 Hours"),
         {}},
        {{}, {}, QStringLiteral("View Cards On"), w.Label36, {}, true},
    }};
}

// Calculates nothing: period, figures and formulas are the texts the display already holds.
AccrualSection EmployeeAccrualSection(const SheetSource& s) {
    const auto& w = s.display.values;
    AccrualSection a;
    a.period = QStringLiteral("Accrue From : ") + w.Label11[0].trimmed() +
               QStringLiteral("   Accrue To : ") + w.Label11[1].trimmed();
    a.results = w.ResultCaption.simplified();
    // Rows without a summary line get an empty cell list. Since value() gives an empty string past
    // the end, their category and figures print blank.
    for (std::size_t k = 0; k < a.rows.size(); ++k) {
        // "\tname\tpaid earned\tused\tbal.\tunpaid earned\tused\tbal.\t "
        const QStringList cells =
            k < static_cast<std::size_t>(s.display.SummaryLines.size())
                ? s.display.SummaryLines[static_cast<qsizetype>(k)].split(QLatin1Char('\t'))
                : QStringList();
        AccrualFigureRow& row = a.rows[k];
        row.category = cells.value(1).trimmed();
        for (std::size_t f = 0; f < row.figures.size(); ++f) {
            // The line starts with a tab, so cell 0 is empty, cell 1 is the name and the figures
            // begin at cell 2: "\tSick\t8:00" splits into "", "Sick" and "8:00".
            row.figures[f] = cells.value(static_cast<qsizetype>(f) + 2).trimmed();
        }
    }
    const auto names = CategoryNames();
    const auto& L = w.Label1;
    for (int c = 0; c < 3; ++c) {
        auto& [category, amounts] = a.formulas[static_cast<std::size_t>(c)];
        category = names[static_cast<std::size_t>(c)];
        for (int k = 0; k < 4; ++k) {
            // Four amounts for each category lie one after the other: the third category's second
            // amount (c = 2, k = 1) is field 9, read from Label1[23] with its unit in Label8[9].
            const int field = 4 * c + k;
            const QString value = L[14 + field].trimmed();
            // An empty amount drops its unit too, so that no unit is printed alone.
            amounts[static_cast<std::size_t>(k)] =
                value.isEmpty() ? QString()
                                : value + QLatin1Char(' ') +
                                      w.Label8[static_cast<std::size_t>(field)].trimmed();
        }
    }
    return a;
}

namespace {

// Right edges of the six figure columns of the accrual section: paid, then unpaid.
constexpr std::array<int, 6> kAccrualColumns = {3700, 4700, 5700, 7000, 8000, 9000};
// Right edges of the four amounts of a leave formula.
constexpr std::array<int, 4> kFormulaColumns = {4000, 5900, 8000, 9600};

void PrintAccrualSection(PageSink& page, const AccrualSection& a) {
    const QString separator = QStringLiteral(" : ");
    const auto line = [&page](int x, const QString& text, bool bold, bool end) {
        page.SetBold(bold);
        page.CurrentX = x;
        page.Print(text, end);
    };
    // Bold is set before the text is measured, because the width depends on it. Text 500 wide with
    // its edge at 3700 starts at 3200. The line is not ended, so more cells can follow on it.
    const auto right = [&page](int edge, const QString& text, bool bold) {
        page.SetBold(bold);
        page.CurrentX = edge - page.TextWidth(text);
        page.Print(text, false);
    };
    page.CurrentY += 120;
    int y = page.CurrentY;
    right(2400, QStringLiteral("Accrued Time"), true);
    page.CurrentY = y;
    line(2400, separator, false, false);
    // The position just after the separator, kept so that the results line starts exactly under
    // the period.
    const int text = page.CurrentX;
    line(text, a.period, false, true);
    page.CurrentY += 30;
    line(text, a.results, false, true);
    page.CurrentY += 30;
    // Column heads: the two groups over their three columns.
    y = page.CurrentY;
    right(kAccrualColumns[2], QStringLiteral("Paid Time"), true);
    page.CurrentY = y;
    right(kAccrualColumns[5], QStringLiteral("Un-Paid Time"), true);
    // The cells before it leave the line open; this empty print ends it.
    page.Print(QString(), true);
    page.CurrentY += 30;
    y = page.CurrentY;
    for (std::size_t c = 0; c < kAccrualColumns.size(); ++c) {
        static const std::array<const char*, 3> kHeads = {"Earned", "Used", "Bal."};
        page.CurrentY = y;
        // The three heads serve both groups: column 4 takes head 1, "Used", under un-paid time.
        right(kAccrualColumns[c], QString::fromLatin1(kHeads[c % 3]), false);
    }
    page.Print(QString(), true);
    page.CurrentY += 30;
    for (const AccrualFigureRow& row : a.rows) {
        y = page.CurrentY;
        right(2400, row.category, false);
        page.CurrentY = y;
        line(2400, separator, false, false);
        for (std::size_t c = 0; c < kAccrualColumns.size(); ++c) {
            // Each cell goes back to the row's own height, so that all of them stand on one line.
            page.CurrentY = y;
            right(kAccrualColumns[c], row.figures[c], true);
        }
        page.SetBold(false);
        page.Print(QString(), true);
        page.CurrentY += 30;
    }
    // The formula of each category under the captions of the window's formula grid.
    y = page.CurrentY;
    for (std::size_t c = 0; c < kFormulaColumns.size(); ++c) {
        static const std::array<const char*, 4> kHeads = {"Employee Earns", "Each Time They Work",
                                                          "Plus This Preset Amount",
                                                          "But Not to Exceed"};
        page.CurrentY = y;
        right(kFormulaColumns[c], QString::fromLatin1(kHeads[c]), false);
    }
    page.Print(QString(), true);
    page.CurrentY += 30;
    for (const auto& [category, amounts] : a.formulas) {
        y = page.CurrentY;
        right(2400, category, false);
        page.CurrentY = y;
        line(2400, separator, false, false);
        for (std::size_t c = 0; c < kFormulaColumns.size(); ++c) {
            page.CurrentY = y;
            right(kFormulaColumns[c], amounts[c], true);
        }
        page.SetBold(false);
        page.Print(QString(), true);
        page.CurrentY += 30;
    }
    page.SetBold(false);
}

}  // namespace

// An empty list prints no block, yet the document is still begun and ended. The result is what
// EndDoc returns.
bool PrintEmployeeSheets(PageSink& page, const std::vector<SheetSource>& sources,
                         bool withAccruals) {
    const QString family = QString::fromLatin1(kProgramFontFamily);
    const QString separator = QStringLiteral(" : ");
    // A block with its accrual section is half as long again: two fit on a page.
    const int perPage = withAccruals ? 2 : 4;
    page.SetDocName(QStringLiteral("Employee Information"));
    page.SetFont(family, 9, true);
    page.Print(QString(), false);
    int top = 300;
    int onPage = 0;
    for (std::size_t n = 0; n < sources.size(); ++n) {
        ++onPage;
        const auto rows = EmployeeSheetRows(sources[n]);
        page.CurrentY = top;
        page.SetBold(false);
        page.Print(QString(), false);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const EmployeeSheetRow& row = rows[r];
            const int y = page.CurrentY;
            page.SetBold(false);
            // Leaves out only the caption and its separator; the left value is printed either way.
            if (!row.skipLeft) {
                page.CurrentX = 2400 - page.TextWidth(row.leftCaption);
                page.CurrentY = y;
                page.Print(row.leftCaption + separator, false);
            }
            page.SetBold(true);
            page.Print(row.leftValue, false);
            page.SetBold(false);
            page.CurrentX = 7800 - page.TextWidth(row.rightCaption);
            page.CurrentY = y;
            page.Print(row.rightCaption + separator, false);
            page.SetBold(true);
            // Rows 0 to 6 end at 8650, just short of the unit at 8800. Later rows hold words,
            // which follow the separator after two blanks.
            if (r < 7) {
                page.CurrentX = 8650 - page.TextWidth(row.rightValue);
                page.Print(row.rightValue, false);
            } else {
                page.Print(QStringLiteral("  ") + row.rightValue, false);
            }
            page.SetBold(false);
            page.CurrentX = 8800;
            // Printed even when empty, since this is what ends the row's line.
            page.Print(row.unit, true);
            page.CurrentY += 30;
        }
        if (withAccruals) {
            PrintAccrualSection(page, EmployeeAccrualSection(sources[n]));
        }
        // Leaves before any page change, so a last block that fills its page is not followed by a
        // blank one.
        if (n + 1 == sources.size()) {
            break;
        }
        // With four to a page, blocks two to four each start 600 below the one before, and the
        // fifth opens a new page at 300.
        if (onPage < perPage) {
            top = page.CurrentY + 600;
        } else {
            page.NewPage();
            top = 300;
            onPage = 0;
        }
    }
    return page.EndDoc();
}

}  // namespace pw
