/*
 * Turns the computed figures of a time sheet into rows of cells ready to show. SheetRows is the
 * way in: it takes the employees in the order of the result, has EmployeeBlock build the rows of
 * each, drops the blocks that come back empty and puts the rows of TotalsBlock at the end. Both
 * block builders get their texts from the same small formatters, which take the SheetLook to
 * decide on hours style, currency sign and what is masked. Nothing is kept between calls and no
 * figure is worked out anew here; hours and money cells carry the number next to its text.
 */
#include "sheets/sheet_lines.h"

#include "cards/punch_text.h"

#include <cmath>
#include <iterator>
#include <optional>

namespace pw {

namespace {

const QString kBlank = QStringLiteral(" ");

QString Plain(double amount) {
    return TwoDecimals(amount);
}

// The match is on the exact capital letter after trimming. Any other key, such as "m" or an empty
// one, comes back trimmed but otherwise as it was stored, so an unknown status still shows.
QString StatusWords(const QString& key) {
    const QString k = key.trimmed();
    if (k == QLatin1String("M")) {
        return QStringLiteral("Married");
    }
    if (k == QLatin1String("S")) {
        return QStringLiteral("Single");
    }
    if (k == QLatin1String("H")) {
        return QStringLiteral("Head of Household");
    }
    if (k == QLatin1String("E")) {
        return QStringLiteral("Exempt");
    }
    return k;
}

// Whole numbers as they are, others with their decimals.
QString PlainNumber(double value) {
    // A value equal to its own floor has no fraction: 12 prints as "12", while 12.5 goes through
    // TwoDecimals.
    return value == std::floor(value) ? QString::number(static_cast<qlonglong>(value))
                                      : TwoDecimals(value);
}

}  // namespace

// Rounding to whole minutes comes before the split, so 59.6 gives 1 hour 0 minutes and not 0 hours
// 60. Because the hours are floored, the minutes part stays within 0 to 59 even below zero: -30
// gives -1 hour and 30 minutes.
HoursAndMinutes SplitMinutes(double minutes) {
    const double total = std::round(minutes);
    const double hours = std::floor(total / 60.0);
    return {static_cast<qlonglong>(hours), static_cast<qlonglong>(total - 60.0 * hours)};
}

QString HoursText(double minutes, const SheetLook& look) {
    const HoursAndMinutes split = SplitMinutes(minutes);
    qlonglong part = split.minutes;
    // In style 1 the minutes become hundredths of an hour: 90 minutes has the part 30, which turns
    // into 50. The largest part, 59, gives 98, so the result never reaches 100 and no carry into
    // the hours is needed.
    if (look.hoursStyle == 1) {
        // to the even hundredth on a tie
        part = static_cast<qlonglong>(std::nearbyint(static_cast<double>(part) * 100.0 / 60.0));
    }
    // The part is padded to two digits; without that, 65 minutes would show a part of "5" and
    // could be read as fifty.
    return QString::number(split.hours) + look.hourSeparator +
           QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0'));
}

// Masking is decided first, so the hidden text stands without a currency sign. With a blank sign
// the amount also gets no leading space.
QString MoneyText(double amount, const SheetLook& look) {
    if (!look.showEarnings) {
        return kHiddenMoney;
    }
    const QString sign = look.currency.trimmed();
    return (sign.isEmpty() ? QString() : sign + QLatin1Char(' ')) + Plain(amount);
}

// The id is cleaned before it is measured, so blanks around it don't count towards the four digits
// kept. omitId wins over fullId. A nine-character id "123456789" becomes "*****6789"; one of four
// characters or fewer is shown as it is.
QString ShownId(const QString& id, const SheetLook& look) {
    const QString plain = FieldText(id);
    if (look.omitId) {
        return kHiddenMoney;
    }
    if (look.fullId || plain.size() <= 4) {
        return plain;
    }
    return QString(plain.size() - 4, QLatin1Char('*')) + plain.right(4);
}

// Keeps a stored text on one line within its cell. Each control character is replaced by one space
// and inner spaces are not merged, so "A\r\nB" becomes "A", two spaces, "B". The work is done on a
// copy; the caller's text stays unchanged.
QString FieldText(const QString& text) {
    QString t = text;
    for (QChar& c : t) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
            c == QChar(0)) {
            c = QLatin1Char(' ');
        }
    }
    return t.trimmed();
}

// The cell keeps the minutes as given, so its number is free of the rounding and the hours style
// that shaped the text.
SheetCell HoursCell(double minutes, const SheetLook& look) {
    return {SheetCell::Kind::Hours, HoursText(minutes, look), minutes};
}

SheetCell MoneyCell(double amount, const SheetLook& look) {
    return {SheetCell::Kind::Money, MoneyText(amount, look), amount};
}

std::vector<SheetCell> WithFigureHeads(std::vector<SheetCell> cells) {
    cells.push_back({SheetCell::Kind::HoursHead, QStringLiteral("Hours"), 0});
    cells.push_back(TextCell(QStringLiteral("Wages Earned")));
    cells.push_back(TextCell(QStringLiteral("Comp. Hrs. Earned")));
    return cells;
}

// With two cells in front, as in the Dependents row, the underlines fall in the same columns as
// the heads that WithFigureHeads puts in the row above.
std::vector<SheetCell> WithUnderlines(std::vector<SheetCell> cells) {
    for (const int width : {13, 19, 25}) {
        cells.push_back(UnderlineCell(width));
    }
    return cells;
}

// An empty vector means the employee is left out, and SheetRows relies on that to leave the name
// out of the jump list too. The test must therefore stay ahead of the first row added.
std::vector<SheetRow> EmployeeBlock(const EmployeeSheet& sheet, const SheetLook& look) {
    std::vector<SheetRow> rows;
    const SheetFigures& f = sheet.figures;
    if (!look.showEmpty && f.Empty()) {
        return rows;
    }
    const EmployeeRecord& e = sheet.employee.record;
    const QString name = FieldText(EmployeeDisplayName(e));
    const SheetCell blank = TextCell(kBlank);
    const auto text = [](const QString& t) { return TextCell(t); };
    const auto hours = [&look](double minutes) { return HoursCell(minutes, look); };
    const auto money = [&look](double amount) { return MoneyCell(amount, look); };
    const auto line = [&rows](std::vector<SheetCell> cells) {
        rows.push_back(CellRow(SheetRowKind::Line, std::move(cells)));
    };
    // Only the heading is marked: the detail rows' mark is 0 (a mark is a row's role, and a
    // position taken for one could read as a heading's or a block end's).
    rows.push_back(
        TextRow(SheetRowKind::Heading,
                {name, kBlank, kBlank,
                 kBlank + look.fromText + QStringLiteral("  -  ") + look.thruText, kBlank}));
    line({text(QStringLiteral("Emp. ID : ") + FieldText(e.EmployeeNumber.Trimmed())), blank, blank,
          blank, blank});
    // The employee's details on the left share their rows with the figures on the right. This row
    // carries the column heads, the next one their underlines, and the Regular, Daily OT and
    // Weekly OT rows follow beneath, so the order of these rows matters.
    line(WithFigureHeads(
        {text(FieldText(look.idCaption) + QStringLiteral(" : ") + ShownId(e.Ssn.Trimmed(), look)),
         blank}));
    line(WithUnderlines(
        {text(QStringLiteral("Dependents : ") + FieldText(e.Exemptions.Trimmed())), blank}));
    // Comp time is earned only in place of overtime wages, hence "N/A" for regular time.
    line({text(QStringLiteral("Status : ") + StatusWords(FieldText(e.FilingStatus.Trimmed()))),
          text(QStringLiteral("Regular :")), hours(f.regular), money(f.regularPay),
          text(QStringLiteral("N/A"))});
    line({text(QStringLiteral("Mileage : ") + PlainNumber(f.miles) + QStringLiteral("  =  ") +
               MoneyText(f.mileageAmount, look)),
          text(QStringLiteral("Daily OT :")), hours(f.dailyOt), money(f.dailyOtPay),
          hours(f.dailyComp)});
    line({text(QStringLiteral("Declared Tips : ") + Plain(f.tips)),
          text(QStringLiteral("Weekly OT :")), hours(f.weeklyOt), money(f.weeklyOtPay),
          hours(f.weeklyComp)});
    // This row repeats minutes already in the Daily OT row. With 120 minutes of daily overtime, 30
    // of them at rate B, the two rows show 120 and 30, but the overtime is still 120.
    if (f.rateB > 0) {
        // The part of the daily overtime paid at rate B; its wages are in the daily overtime's.
        line({blank, text(QStringLiteral("Rate B OT :")), hours(f.rateB), blank, blank});
    }
    rows.push_back(RuleRow());
    if (!sheet.projects.empty()) {
        if (look.itemizeProjects) {
            for (const ProjectMinutes& p : sheet.projects) {
                line({blank, text(FieldText(p.name) + QStringLiteral(":")), hours(p.minutes), blank,
                      blank});
            }
        }
        rows.push_back(RuleRow());
    }
    struct Kind {
        QString label;
        double paid;
        double pay;
        // No value means the kind has no unpaid form, which is different from an unpaid form with
        // zero minutes: that one prints as hours.
        std::optional<double> unpaid;  // none: "N/A"
        // Kinds with two forms show when either has minutes: 0 paid and 480 unpaid sick minutes
        // give one row with both figures.
        bool shown;
    };
    const OtherMinutes& o = f.other;
    const OtherPay& p = f.otherPay;
    const Kind kinds[] = {
        {QStringLiteral("Holiday :"), o.holiday, p.holiday, std::nullopt, o.holiday != 0},
        {QStringLiteral("Sick :"), o.paidSick, p.sick, o.sick, o.paidSick != 0 || o.sick != 0},
        {QStringLiteral("Comp :"), o.comp, p.comp, std::nullopt, o.comp != 0},
        {QStringLiteral("Vacation :"), o.paidVacation, p.vacation, o.vacation,
         o.paidVacation != 0 || o.vacation != 0},
        {QStringLiteral("Personal :"), o.paidPersonal, p.personal, o.personal,
         o.paidPersonal != 0 || o.personal != 0},
        {QStringLiteral("Birthday :"), o.birthday, p.birthday, std::nullopt, o.birthday > 0},
    };
    bool anyOther = false;
    for (const Kind& k : kinds) {
        if (!k.shown) {
            continue;
        }
        // The heading rows wait for the first kind that is shown, so an employee without other
        // hours gets neither them nor the closing rule below.
        if (!anyOther) {
            rows.push_back(
                TextRow(SheetRowKind::Line,
                        {kBlank, QStringLiteral("Other Hours :"), QStringLiteral("Paid Hrs."),
                         QStringLiteral("Wages Earned"), QStringLiteral("Un-Paid Hrs.")}));
            rows.push_back(CellRow(SheetRowKind::ColumnRules, WithUnderlines({blank})));
            anyOther = true;
        }
        line({blank, text(k.label), hours(k.paid), money(k.pay),
              k.unpaid ? hours(*k.unpaid) : text(QStringLiteral("N/A"))});
    }
    if (anyOther) {
        rows.push_back(RuleRow());
    }
    // The last row differs with the sections printed, so the mark is set once all are in. The
    // heading is always there by now, so back() has a row to mark.
    rows.back().blockEnd = true;
    return rows;
}

std::vector<SheetRow> TotalsBlock(const SheetFigures& t, const SheetLook& look) {
    // The totals show their money as plain amounts, without the currency sign of the employees'
    // rows; hidden, as there, when earnings are not shown (leave pay too). `padding` follows the
    // amount.
    const auto money = [&look](double amount, const QString& padding = QString()) {
        return SheetCell{SheetCell::Kind::Money,
                         (look.showEarnings ? Plain(amount) : kHiddenMoney) + padding, amount};
    };
    const auto hours = [&look](double minutes) { return HoursCell(minutes, look); };
    const auto text = [](const QString& t) { return TextCell(t); };
    std::vector<SheetRow> rows;
    const auto line = [&rows](std::vector<SheetCell> cells) {
        rows.push_back(CellRow(SheetRowKind::Line, std::move(cells)));
    };
    const SheetCell na = text(QStringLiteral("N/A"));
    const SheetCell blank = text(kBlank);
    const QString two = QStringLiteral("  ");
    const SheetCell twoBlanks = text(two);
    rows.push_back(BlankRow(0));
    std::vector<SheetCell> heading = WithFigureHeads({text(kSheetTotalsTitle), blank});
    heading.push_back(text(QString()));  // the heading's end follows in a cell of its own
    rows.push_back(CellRow(SheetRowKind::Heading, std::move(heading)));
    rows.push_back(RuleRow());
    line({blank, text(QStringLiteral("Regular :")), hours(t.regular), money(t.regularPay), na});
    line({blank, text(QStringLiteral("Daily OT :")), hours(t.dailyOt), money(t.dailyOtPay),
          hours(t.dailyComp)});
    line({blank, text(QStringLiteral("Weekly OT :")), hours(t.weeklyOt), money(t.weeklyOtPay),
          hours(t.weeklyComp)});
    if (t.rateB > 0) {
        line({blank, text(QStringLiteral("Rate B OT :")), hours(t.rateB), blank, blank});
    }
    rows.push_back(RuleRow());
    const OtherMinutes& o = t.other;
    const OtherPay& p = t.otherPay;
    // Unlike an employee's block, the totals give paid and unpaid time a line each, both in the
    // same hours column, and a kind without minutes gets no line.
    const auto paid = [&](const QString& label, double minutes, double pay) {
        if (minutes > 0) {
            line({blank, text(label), hours(minutes), money(pay), na});
        }
    };
    const auto unpaid = [&](const QString& label, double minutes) {
        if (minutes > 0) {
            line({blank, text(label), hours(minutes), na, na});
        }
    };
    paid(QStringLiteral("Paid Sick :"), o.paidSick, p.sick);
    unpaid(QStringLiteral("Unpaid Sick :"), o.sick);
    paid(QStringLiteral("Paid Vacation :"), o.paidVacation, p.vacation);
    unpaid(QStringLiteral("Unpaid Vacation :"), o.vacation);
    paid(QStringLiteral("Paid Comp. :"), o.comp, p.comp);
    paid(QStringLiteral("Paid Holiday :"), o.holiday, p.holiday);
    paid(QStringLiteral("Paid Personal :"), o.paidPersonal, p.personal);
    unpaid(QStringLiteral("Unpaid Personal :"), o.personal);
    paid(QStringLiteral("Paid Birthday :"), o.birthday, p.birthday);
    rows.push_back(BlankRow(2));
    // Miles are rounded only here, after summing: two employees with 10.4 each show 10.4 in their
    // blocks and 21 in the totals. A single digit is padded, so 7 prints as "07".
    const qlonglong miles = static_cast<qlonglong>(std::llround(t.miles));
    line({text(QStringLiteral("Miles Reported  ")),
          text(QStringLiteral("%1").arg(miles, 2, 10, QLatin1Char('0')) + two), text(QString()),
          twoBlanks, twoBlanks});
    line({text(QStringLiteral("Mileage Fees  ")), money(t.mileageAmount, two), text(QString()),
          text(QString()), twoBlanks, twoBlanks});
    line({text(QStringLiteral("Tips Reported   ")), money(t.tips, two), text(QStringLiteral("   ")),
          text(QStringLiteral("   ")), twoBlanks, twoBlanks});
    rows.push_back(RuleRow());
    rows.push_back(BlankRow(2));
    // The block ends at this row, not at the last one: the two blank rows added next come after
    // the mark, so it has to be set before them.
    rows.back().blockEnd = true;
    rows.push_back(BlankRow(2));
    rows.push_back(BlankRow(2));
    return rows;
}

// Does not look at result.outcome, so telling a finished sheet from a refused one is up to the
// caller. `jump` may be null; otherwise its old content is replaced, with an empty list when no
// rows come out.
std::vector<SheetRow> SheetRows(const SheetResult& result, const SheetLook& look,
                                QStringList* jump) {
    std::vector<SheetRow> rows;
    QStringList names;
    for (const EmployeeSheet& sheet : result.employees) {
        std::vector<SheetRow> block = EmployeeBlock(sheet, look);
        if (block.empty()) {
            continue;
        }
        // Added only for blocks that are kept, so names and blocks stay in step. Two employees
        // with the same display name give two entries.
        names << FieldText(EmployeeDisplayName(sheet.employee.record));
        rows.insert(rows.end(), std::make_move_iterator(block.begin()),
                    std::make_move_iterator(block.end()));
    }
    // Totals follow only when at least one employee is shown; otherwise the result is no rows at
    // all.
    if (!rows.empty()) {
        std::vector<SheetRow> totals = TotalsBlock(result.totals, look);
        rows.insert(rows.end(), std::make_move_iterator(totals.begin()),
                    std::make_move_iterator(totals.end()));
        // The title goes first in the list although its block comes last in the rows. With
        // employees A and B the list is title, A, B while the rows run A, B, totals, so a list
        // position is not a block position.
        names.prepend(kSheetTotalsTitle);
    }
    if (jump != nullptr) {
        *jump = names;
    }
    return rows;
}

}  // namespace pw
