/*
 * Turns the figures of a sheet into two sets of rows at once: the complete listing and the shorter
 * hours-only view, both gathered in one Listing. AppendListingBlock runs once per employee and
 * adds to both sets, and AppendListingTotals must come after it, since it writes nothing until a
 * block has been counted in `shown`. Both build on the same helpers for figure rows, other hours
 * and closing rows, so a change in one of these shows in the blocks and in the totals.
 * HoursOnlyView runs the whole sequence and hands back just the short rows.
 */
#include "sheets/sheet_listing.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace pw {

namespace {

// One blank rather than an empty text; PrintSheet and SheetCsv both trim it away, so it shows as
// an empty column.
const QString kBlankField = QStringLiteral(" ");

SheetRow LineRow(std::vector<SheetCell> cells) {
    return CellRow(SheetRowKind::Line, std::move(cells));
}

// A row of five blank cells, of the complete view or of the hours-only view.
SheetRow BlankCells(SheetRowKind kind = SheetRowKind::Line) {
    // These rows carry cells and are not of the Blank kind, so PrintSheet spends a line on each,
    // and SheetCsv writes a record of empty fields for it.
    return TextRow(kind, {kBlankField, kBlankField, kBlankField, kBlankField, kBlankField});
}

// Tests the time as whole minutes, so 0.4 counts as zero while 0.5, which rounds away from zero,
// does not. It decides whether a row is worth writing, not whether an employee has hours.
bool ZeroTime(double minutes) {
    return std::round(minutes) == 0;
}

// Digit grouping and two decimals.
QString Standard(double amount) {
    return QLocale(QLocale::English).toString(amount, 'f', 2);
}

// Whole miles, padded with zeros to at least three digits: 7.6 gives "008", and 1234 stays "1234".
QString Miles(double miles) {
    return QStringLiteral("%1").arg(static_cast<qlonglong>(std::llround(miles)), 3, 10,
                                    QLatin1Char('0'));
}

// The currency sign and a blank to put before an amount. A currency of blanks counts as none, so
// no stray blank is left in front of the amount.
QString Prefix(const SheetLook& look) {
    const QString sign = look.currency.trimmed();
    return look.showEarnings && !sign.isEmpty() ? sign + QLatin1Char(' ') : QString();
}

// The figures of the listing: overtime split by day and week, as the complete view of the
// sheet splits it, with the part of the daily overtime paid at rate B.
struct Split {
    // The minutes in `rateB` are already inside `daily`, so Worked() leaves them out; adding them
    // would count them twice. With regular 2400, daily 120 (30 of them at rate B) and weekly 60,
    // Worked() gives 2580 minutes. Comp time is summed apart from pay and has no regular part.
    double regular, daily, weekly, rateB, regularPay, dailyPay, weeklyPay, dailyComp, weeklyComp;
    double Worked() const { return regular + daily + weekly; }
    double Pay() const { return regularPay + dailyPay + weeklyPay; }
    double Comp() const { return dailyComp + weeklyComp; }
};

// The values are matched to the fields of Split by position. All of those fields are doubles, so a
// swapped pair would still compile and would put figures in the wrong rows; keep this order the
// same as the declaration.
Split SplitOf(const SheetFigures& f) {
    return {f.regular,    f.dailyOt,     f.weeklyOt,  f.rateB,     f.regularPay,
            f.dailyOtPay, f.weeklyOtPay, f.dailyComp, f.weeklyComp};
}

// The row of the part of the daily overtime paid at rate B (its wages are in the daily
// overtime's), when there is any.
void AppendRateBRow(const Split& r, const SheetLook& look, std::vector<SheetRow>& rows) {
    if (r.rateB > 0) {
        rows.push_back(
            LineRow({TextCell(kBlankField), TextCell(QStringLiteral("Rate B OT :")),
                     HoursCell(r.rateB, look), TextCell(kBlankField), TextCell(kBlankField)}));
    }
}

// One kind of other hours. `unpaid` is without a value for the kinds that have no unpaid side,
// which is different from zero unpaid minutes: FigureRow shows the first as "N/A" and the second
// as a time.
struct OtherRow {
    QString label;
    double paid;
    double pay;
    std::optional<double> unpaid;
};

// The order of the rows is relied on elsewhere: AppendListingBlock looks up the flags of
// OtherHours by position, from 0 for holiday to 5 for personal. A kind added or moved here needs
// the same change there. For vacation, sick and personal, the paid minutes come from the `paid...`
// field and the unpaid ones from the field without that prefix.
std::vector<OtherRow> OtherRows(const SheetFigures& f) {
    const OtherMinutes& o = f.other;
    const OtherPay& p = f.otherPay;
    return {{QStringLiteral("Holiday :"), o.holiday, p.holiday, std::nullopt},
            {QStringLiteral("Birthday :"), o.birthday, p.birthday, std::nullopt},
            {QStringLiteral("Vacation :"), o.paidVacation, p.vacation, o.vacation},
            {QStringLiteral("Sick :"), o.paidSick, p.sick, o.sick},
            {QStringLiteral("Comp.:"), o.comp, p.comp, std::nullopt},
            {QStringLiteral("Personal :"), o.paidPersonal, p.personal, o.personal}};
}

// A row of a label and its three figures: hours, money and hours (or "N/A").
SheetRow FigureRow(const QString& first, const QString& label, double minutes, double amount,
                   std::optional<double> third, const SheetLook& look) {
    return LineRow({TextCell(first), TextCell(label), HoursCell(minutes, look),
                    MoneyCell(amount, look),
                    third ? HoursCell(*third, look) : TextCell(QStringLiteral("N/A"))});
}

// The other hours rows, sub-total and rules of a block or of the totals; `written` receives
// which rows were written.
void OtherHours(const SheetFigures& f, const SheetLook& look, std::vector<SheetRow>& rows,
                std::vector<bool>* written) {
    const bool noItemize = !look.itemizeProjects;
    // The heading and the sub-total go together: both are written when projects are itemized or
    // when there are other hours, and both are left out otherwise.
    const bool head = !(noItemize && !f.other.Any());
    if (head) {
        rows.push_back(BlankCells());
        rows.push_back(
            TextRow(SheetRowKind::Line,
                    {kBlankField, QStringLiteral("Other Hours :"), QStringLiteral("Paid Hrs."),
                     QStringLiteral("Wages Earned"), QStringLiteral("Un-Paid Hrs.")}));
        rows.push_back(ListingRule());
    }
    for (const OtherRow& r : OtherRows(f)) {
        // Without itemizing, a row is dropped when its paid time and its unpaid time, if it has
        // one, both round to zero. Sick leave of 0 paid and 30 unpaid minutes therefore keeps its
        // row.
        const bool write = !(noItemize && ZeroTime(r.paid) && (!r.unpaid || ZeroTime(*r.unpaid)));
        if (written != nullptr) {
            // A flag is stored for skipped rows too, so that the position of a flag always matches
            // the position in OtherRows.
            written->push_back(write);
        }
        if (write) {
            rows.push_back(FigureRow(kBlankField, r.label, r.paid, r.pay, r.unpaid, look));
        }
    }
    // Written even without the heading, since it also closes the sub-total row that the caller
    // wrote just before.
    rows.push_back(ListingRule());
    if (head) {
        rows.push_back(FigureRow(kBlankField, QStringLiteral("( Other Hours )  Sub-Total :"),
                                 f.other.Paid(), f.otherPay.Sum(), f.other.Unpaid(), look));
        rows.push_back(ListingRule());
    }
}

// An empty text means that the complete view has no row for this kind of leave; the caller leaves
// out a row whose three texts are all empty.
QString Leave(const QString& key, double minutes, bool written, const SheetLook& look) {
    return written ? key + HoursText(minutes, look) : QString();
}

// The projects of every employee of the sheet, summed (names compared in any letter case).
std::vector<ProjectMinutes> SheetProjects(const SheetResult& result) {
    // Projects keep the order in which they first appear, with the spelling met first: "Roof" with
    // 60 minutes and then "ROOF" with 30 become one "Roof" with 90.
    std::vector<ProjectMinutes> projects;
    for (const EmployeeSheet& e : result.employees) {
        for (const ProjectMinutes& p : e.projects) {
            auto at = std::find_if(projects.begin(), projects.end(), [&p](const ProjectMinutes& q) {
                return q.name.compare(p.name, Qt::CaseInsensitive) == 0;
            });
            if (at == projects.end()) {
                projects.push_back(p);
            } else {
                at->minutes += p.minutes;
                at->miles += p.miles;
                at->fees += p.fees;
            }
        }
    }
    return projects;
}

// The sheet's range as the heads show it.
QString RangeText(const SheetLook& look) {
    return look.fromText + QStringLiteral("  -  ") + look.thruText;
}

// What an employee's block shows of the employee, for its head and its hours-only row.
struct BlockHead {
    QString name;
    QString number;
    QString range;
};

// The head every employee block begins with: the name with the sheet's range, then the number.
BlockHead AppendBlockHead(const EmployeeRecord& e, const SheetLook& look,
                          std::vector<SheetRow>& rows) {
    // The texts are cleaned once here and returned, so that the hours-only row of the employee
    // shows the same name and number as the block.
    BlockHead head{FieldText(EmployeeDisplayName(e)), FieldText(e.EmployeeNumber.Trimmed()),
                   RangeText(look)};
    rows.push_back(TextRow(SheetRowKind::Line, {head.name, kBlankField, kBlankField,
                                                kBlankField + head.range, kBlankField}));
    rows.push_back(
        TextRow(SheetRowKind::Line, {QStringLiteral("Emp. ID : ") + head.number, kBlankField,
                                     kBlankField, kBlankField, kBlankField}));
    return head;
}

// The first rows of the hours-only view: the range with the titles of its last two columns.
void AppendHoursOnlyTitle(const QString& range, const QString& second, const QString& third,
                          std::vector<SheetRow>& hoursOnly) {
    hoursOnly.push_back(TextRow(
        SheetRowKind::Summary,
        {range + QStringLiteral("          Showing Hours Only"), kBlankField, second, third}));
    hoursOnly.push_back(BlankCells(SheetRowKind::Summary));
}

// The head of a totals block: two blank rows, then the title with the range between rules.
// The rows that close a block and the totals: the tips beside the total hours and pay, the
// mileage, and the rule under them.
void AppendClosingRows(const SheetFigures& f, double hours, double pay, const SheetLook& look,
                       std::vector<SheetRow>& l) {
    const SheetCell blank = TextCell(kBlankField);
    l.push_back(LineRow({TextCell(QStringLiteral("Tips : ") + Prefix(look) + Standard(f.tips)),
                         TextCell(QStringLiteral("Total :")), HoursCell(hours, look),
                         MoneyCell(pay, look), blank}));
    l.push_back(
        LineRow({TextCell(QStringLiteral("Mileage : ") + MoneyText(f.mileageAmount, look) +
                          QStringLiteral("  ( ") + Miles(f.miles) + QStringLiteral(" Miles )")),
                 TextCell(QString()), blank, blank, blank}));
    // The rule has to stay the last row added: AppendListingBlock marks the last row as the end of
    // the employee's block.
    l.push_back(RuleRow());
}

void AppendTotalsHead(const QString& title, const SheetLook& look, std::vector<SheetRow>& rows) {
    rows.push_back(BlankCells());
    rows.push_back(BlankCells());
    rows.push_back(RuleRow());
    rows.push_back(TextRow(SheetRowKind::Line, {title, kBlankField, QString(),
                                                kBlankField + RangeText(look), kBlankField}));
    rows.push_back(RuleRow());
}

// The title rows of the hours-only view's totals, the title between dashed rules.
void AppendHoursOnlyTotalsTitle(std::initializer_list<QString> titles,
                                std::vector<SheetRow>& hoursOnly) {
    // The four widths add up to 100 (46 + 18 + 18 + 18), a wide first column and three equal ones,
    // matching the four cells of the title row.
    const SheetRow dashes = CellRow(SheetRowKind::Summary, {UnderlineCell(46), UnderlineCell(18),
                                                            UnderlineCell(18), UnderlineCell(18)});
    hoursOnly.push_back(dashes);
    hoursOnly.push_back(TextRow(SheetRowKind::Summary, titles));
    hoursOnly.push_back(dashes);
}

}  // namespace

// Two blank cells come first, so that the three rules stand under the third to fifth columns,
// where the figures are. SheetCsv leaves rows of this kind out.
SheetRow ListingRule() {
    return CellRow(SheetRowKind::ColumnRules,
                   WithUnderlines({TextCell(kBlankField), TextCell(kBlankField)}));
}

void AppendListingBlock(const EmployeeSheet& sheet, const SheetLook& look,
                        const QString& projectText, int weekBasis, Listing& out) {
    const SheetFigures& f = sheet.figures;
    const Split r = SplitOf(f);
    const OtherMinutes& o = f.other;
    const bool noItemize = !look.itemizeProjects;
    // Compares the exact minutes, unlike ZeroTime, so even 0.3 of a minute counts as hours here.
    // Unpaid leave alone is enough to show an employee; tips or mileage alone are not.
    const bool hours =
        r.regular > 0 || r.daily > 0 || r.weekly > 0 || o.Paid() > 0 || o.Unpaid() > 0;
    if (!look.showEmpty && !hours) {
        return;
    }
    // Counted after the early return, so employees left out do not count. AppendListingTotals
    // needs this number to be above zero.
    ++out.shown;
    const EmployeeRecord& e = sheet.employee.record;
    std::vector<SheetRow>& l = out.rows;
    const SheetCell blank = TextCell(kBlankField);
    const BlockHead head = AppendBlockHead(e, look, l);
    l.push_back(
        LineRow(WithFigureHeads({TextCell(FieldText(look.idCaption) + QStringLiteral(" : ") +
                                          ShownId(e.Ssn.Trimmed(), look)),
                                 blank})));
    l.push_back(LineRow(WithUnderlines(
        {TextCell(QStringLiteral("Dependents : ") + FieldText(e.Exemptions.Trimmed())), blank})));
    const QString status = FieldText(e.FilingStatus.Trimmed());
    // The letters are matched in upper case and as the whole text; another status, a lower-case
    // "m" for instance, is shown as it stands.
    const QString filing = status == QLatin1String("M")   ? QStringLiteral("Married")
                           : status == QLatin1String("S") ? QStringLiteral("Single")
                           : status == QLatin1String("H") ? QStringLiteral("Head of Household")
                           : status == QLatin1String("E") ? QStringLiteral("Exempt")
                                                          : status;
    l.push_back(FigureRow(QStringLiteral("Status : ") + filing, QStringLiteral("Regular :"),
                          r.regular, r.regularPay, std::nullopt, look));
    // The row stays when either the overtime or the comp time earned from it is at least half a
    // minute. Overtime taken wholly as comp time thus still shows. Itemizing writes the row in any
    // case.
    if (!(noItemize && ZeroTime(r.daily) && ZeroTime(r.dailyComp))) {
        l.push_back(FigureRow(kBlankField, QStringLiteral("Daily OT :"), r.daily, r.dailyPay,
                              r.dailyComp, look));
    }
    if (!(noItemize && ZeroTime(r.weekly) && ZeroTime(r.weeklyComp))) {
        // The legend of the marker tells that weeks begin on the basis day.
        const QString marker = weekBasis > 0 ? QStringLiteral("* * * ") : QString();
        l.push_back(FigureRow(kBlankField, marker + QStringLiteral("Weekly OT :"), r.weekly,
                              r.weeklyPay, r.weeklyComp, look));
    }
    AppendRateBRow(r, look, l);
    l.push_back(ListingRule());
    if (look.itemizeProjects) {
        // The rule below is written after at least one project; without this check, an employee
        // with no projects would get two rules in a row, as one was just added above.
        bool any = false;
        for (const ProjectMinutes& p : sheet.projects) {
            l.push_back(LineRow({blank, TextCell(FieldText(p.name) + QStringLiteral(":")),
                                 HoursCell(p.minutes, look), blank, blank}));
            any = true;
        }
        if (any) {
            l.push_back(ListingRule());
        }
    }
    // Worked time alone, without other hours; those join it in the closing rows. With 2580 minutes
    // worked and 480 of paid leave, the sub-total stands for 43 hours and the total for 51.
    const double work = r.Worked();
    const double workPay = r.Pay();
    l.push_back(FigureRow(kBlankField,
                          QStringLiteral("( ") + projectText + QStringLiteral(" )  Sub-Total :"),
                          work, workPay, r.Comp(), look));
    // Four is the most that one employee adds: the row of worked hours, two rows of leave and a
    // blank one. The title rows of the first block come on top of these.
    out.hoursOnly.reserve(out.hoursOnly.size() + 4);
    // The title goes before the first employee shown, whoever that is, so the same Listing has to
    // be passed for every employee of a sheet.
    if (out.hoursOnly.empty()) {
        AppendHoursOnlyTitle(head.range, kBlankField, kBlankField, out.hoursOnly);
    }
    out.hoursOnly.push_back(
        TextRow(SheetRowKind::Summary, {head.name + QStringLiteral("   ") + head.number,
                                        QStringLiteral("REG ") + HoursText(r.regular, look),
                                        QStringLiteral("DOT ") + HoursText(r.daily, look),
                                        QStringLiteral("WOT ") + HoursText(r.weekly, look)}));
    std::vector<bool> written;
    OtherHours(f, look, l, &written);
    // A row of leave is written when it names any: each it names is longer than 5 characters,
    // which makes the row, with its tabs, longer than 9.
    const auto leaveRow = [&](const QString& a, const QString& b, const QString& c) {
        if (!a.isEmpty() || !b.isEmpty() || !c.isEmpty()) {
            out.hoursOnly.push_back(TextRow(SheetRowKind::Summary, {QString(), a, b, c}));
        }
    };
    // The positions in `written` follow OtherRows. The times are the paid ones, so a kind with
    // nothing but unpaid minutes is named here with a zero time.
    leaveRow(Leave(QStringLiteral("HD "), o.holiday, written[0], look),
             Leave(QStringLiteral("BD "), o.birthday, written[1], look),
             Leave(QStringLiteral("VD "), o.paidVacation, written[2], look));
    leaveRow(Leave(QStringLiteral("SD "), o.paidSick, written[3], look),
             Leave(QStringLiteral("CD "), o.comp, written[4], look),
             Leave(QStringLiteral("PD "), o.paidPersonal, written[5], look));
    out.hoursOnly.push_back(BlankCells());
    // Paid leave enters the total hours and pay; unpaid leave does not.
    AppendClosingRows(f, work + o.Paid(), workPay + f.otherPay.Sum(), look, l);
    // SheetPages finds the blocks by this mark; without it, these rows would run into the next
    // block and be kept together with it.
    l.back().blockEnd = true;
}

void AppendListingTotals(const SheetResult& result, const SheetLook& look,
                         const QString& projectText, Listing& out) {
    // A sheet on which no employee was shown gets no totals, in either view.
    if (out.rows.empty() || out.shown == 0) {
        return;
    }
    const SheetFigures& f = result.totals;
    const Split r = SplitOf(f);
    std::vector<SheetRow>& l = out.rows;
    const SheetCell blank = TextCell(kBlankField);
    AppendTotalsHead(QStringLiteral("TIME SHEET TOTALS"), look, l);
    l.push_back(LineRow(WithFigureHeads({blank, blank})));
    l.push_back(ListingRule());
    // The regular, daily and weekly rows are written even when they are zero, unlike the two
    // overtime rows in an employee's block.
    l.push_back(FigureRow(kBlankField, QStringLiteral("Regular :"), r.regular, r.regularPay,
                          std::nullopt, look));
    l.push_back(FigureRow(kBlankField, QStringLiteral("Daily OT :"), r.daily, r.dailyPay,
                          r.dailyComp, look));
    l.push_back(FigureRow(kBlankField, QStringLiteral("Weekly OT :"), r.weekly, r.weeklyPay,
                          r.weeklyComp, look));
    AppendRateBRow(r, look, l);
    l.push_back(ListingRule());
    AppendHoursOnlyTotalsTitle({QStringLiteral("TIME SHEET TOTALS"), QStringLiteral("Regular"),
                                QStringLiteral("Daily OT"), QStringLiteral("Weekly OT")},
                               out.hoursOnly);
    out.hoursOnly.push_back(TextRow(
        SheetRowKind::Summary, {kBlankField, HoursText(r.regular, look) + QStringLiteral(" REG"),
                                HoursText(r.daily, look) + QStringLiteral(" DOT"),
                                HoursText(r.weekly, look) + QStringLiteral(" WOT")}));
    if (look.itemizeProjects) {
        // Summed from the employees in `result`, while the other figures of this block come from
        // `result.totals`.
        for (const ProjectMinutes& p : SheetProjects(result)) {
            l.push_back(LineRow({blank, TextCell(FieldText(p.name) + QStringLiteral(" :")),
                                 HoursCell(p.minutes, look), blank, blank}));
        }
        l.push_back(ListingRule());
    }
    const double work = r.Worked();
    const double workPay = r.Pay();
    l.push_back(
        FigureRow(kBlankField,
                  QStringLiteral("( ") + projectText.trimmed() + QStringLiteral(" )  Sub-Total :"),
                  work, workPay, r.Comp(), look));
    // The hours-only totals have no rows of leave, so the flags are not needed.
    OtherHours(f, look, l, nullptr);
    AppendClosingRows(f, work + f.other.Paid(), workPay + f.otherPay.Sum(), look, l);
    l.push_back(BlankCells());
    // The mark goes on the blank row, since SheetPages puts rows after the last mark on no page.
    l.back().blockEnd = true;
}

std::vector<SheetRow> HoursOnlyView(const SheetResult& result, const SheetLook& look,
                                    const QString& projectText) {
    Listing out;
    for (const EmployeeSheet& e : result.employees) {
        // The week basis affects just the marker in the complete rows, which are dropped here, so
        // 0 serves. The complete rows are still built, because AppendListingTotals checks them
        // before it writes.
        AppendListingBlock(e, look, projectText, 0, out);
    }
    AppendListingTotals(result, look, projectText, out);
    // A member of a local object is not moved by a plain return, so without std::move the rows
    // would be copied.
    return std::move(out.hoursOnly);
}

}  // namespace pw
