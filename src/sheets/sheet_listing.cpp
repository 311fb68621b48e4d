#include "sheets/sheet_listing.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace pw {

namespace {

const QString kTab = QStringLiteral("\t");
const QString kBlank = QStringLiteral(" ");

QString Cells(std::initializer_list<QString> cells) {
    QString text;
    for (const QString& c : cells) {
        text += kTab + c;
    }
    return text;
}

QString BlankLine() {
    return Cells({kBlank, kBlank, kBlank, kBlank, kBlank});
}

bool ZeroTime(double minutes) {
    return std::round(minutes) == 0;
}

// Digit grouping and two decimals.
QString Standard(double amount) {
    return QLocale(QLocale::English).toString(amount, 'f', 2);
}

QString Miles(double miles) {
    return QStringLiteral("%1").arg(static_cast<qlonglong>(std::llround(miles)), 3, 10,
                                    QLatin1Char('0'));
}

QString Prefix(const SheetLook& look) {
    const QString sign = look.currency.trimmed();
    return look.showEarnings && !sign.isEmpty() ? sign + QLatin1Char(' ') : QString();
}

// The figures of the listing: overtime by rate rather than by day and week.
struct ByRate {
    double regular, rateA, rateB, regularPay, rateAPay, rateBPay, compA, compB;
};

ByRate RatesOf(const SheetFigures& f) {
    return {f.regular,
            f.dailyOt + f.weeklyOt - f.rateB,
            f.rateB,
            f.regularPay,
            f.dailyOtPay - f.rateBPay + f.weeklyOtPay,
            f.rateBPay,
            f.dailyComp - f.rateBComp + f.weeklyComp,
            f.rateBComp};
}

struct OtherRow {
    QString label;
    double paid;
    double pay;
    std::optional<double> unpaid;
};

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

// The other hours rows, sub-total and rules of a block or of the totals; `written` receives
// which rows were written.
void OtherHours(const SheetFigures& f, const SheetLook& look, std::vector<SheetLine>& lines,
                std::vector<bool>* written) {
    const bool noItemize = !look.itemizeProjects;
    const bool head = !(noItemize && !f.other.Any());
    if (head) {
        lines.push_back({BlankLine(), 0});
        lines.push_back(
            {Cells({kBlank, QStringLiteral("Other Hours :"), QStringLiteral("Paid Hrs."),
                    QStringLiteral("Wages Earned"), QStringLiteral("Un-Paid Hrs.")}),
             0});
        lines.push_back({ListingRule(), 0});
    }
    for (const OtherRow& r : OtherRows(f)) {
        const bool write = !(noItemize && ZeroTime(r.paid) && (!r.unpaid || ZeroTime(*r.unpaid)));
        if (written != nullptr) {
            written->push_back(write);
        }
        if (write) {
            lines.push_back(
                {Cells({kBlank, r.label, HoursText(r.paid, look), MoneyText(r.pay, look),
                        r.unpaid ? HoursText(*r.unpaid, look) : QStringLiteral("N/A")}),
                 0});
        }
    }
    lines.push_back({ListingRule(), 0});
    if (head) {
        lines.push_back({Cells({kBlank, QStringLiteral("( Other Hours )  Sub-Total :"),
                                HoursText(f.other.Paid(), look), MoneyText(f.otherPay.Sum(), look),
                                HoursText(f.other.Unpaid(), look)}),
                         0});
        lines.push_back({ListingRule(), 0});
    }
}

QString Leave(const QString& key, double minutes, bool written, const SheetLook& look) {
    return written ? key + HoursText(minutes, look) : QString();
}

// The projects of every employee of the sheet, summed (names compared in any letter case).
std::vector<ProjectMinutes> SheetProjects(const SheetResult& result) {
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

// The amount with two decimals and no currency sign, or the hidden mask.
QString PlainMoney(double amount, const SheetLook& look) {
    return look.showEarnings ? QString::number(amount, 'f', 2) : kHiddenMoney;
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
                          std::vector<SheetLine>& lines) {
    BlockHead head{FieldText(EmployeeDisplayName(e)), FieldText(e.EmployeeNumber.Trimmed()),
                   RangeText(look)};
    lines.push_back({Cells({head.name, kBlank, kBlank, kBlank + head.range, kBlank}), 0});
    lines.push_back(
        {Cells({QStringLiteral("Emp. ID : ") + head.number, kBlank, kBlank, kBlank, kBlank}), 0});
    return head;
}

// The first lines of the hours-only view: the range with the titles of its last two columns.
void AppendHoursOnlyTitle(const QString& range, const QString& second, const QString& third,
                          std::vector<SheetLine>& hoursOnly) {
    hoursOnly.push_back({kTab + range + QStringLiteral("          Showing Hours Only") +
                             Cells({kBlank, second, third}),
                         1});
    hoursOnly.push_back({BlankLine(), 1});
}

// The head of a totals block: two blank lines, then the title with the range between rules.
void AppendTotalsHead(const QString& title, const SheetLook& look, std::vector<SheetLine>& lines) {
    lines.push_back({BlankLine(), 0});
    lines.push_back({BlankLine(), 0});
    lines.push_back({SheetRule(), 0});
    lines.push_back({Cells({title, kBlank, QString(), kBlank + RangeText(look), kBlank}), 0});
    lines.push_back({SheetRule(), 0});
}

// The title rows of the hours-only view's totals, the title between dashed rules.
void AppendHoursOnlyTotalsTitle(std::initializer_list<QString> titles,
                                std::vector<SheetLine>& hoursOnly) {
    const QString dashes = Cells({QString(46, QLatin1Char('-')), QString(18, QLatin1Char('-')),
                                  QString(18, QLatin1Char('-')), QString(18, QLatin1Char('-'))});
    hoursOnly.push_back({dashes, 1});
    hoursOnly.push_back({Cells(titles), 1});
    hoursOnly.push_back({dashes, 1});
}

}  // namespace

QString ListingRule() {
    return Cells({kBlank, kBlank, QString(13, QLatin1Char('-')), QString(19, QLatin1Char('-')),
                  QString(25, QLatin1Char('-'))});
}

void AppendListingBlock(const EmployeeSheet& sheet, const SheetLook& look,
                        const QString& projectText, int weekBasis, Listing& out) {
    const SheetFigures& f = sheet.figures;
    const ByRate r = RatesOf(f);
    const OtherMinutes& o = f.other;
    const bool noItemize = !look.itemizeProjects;
    const bool hours =
        r.regular > 0 || r.rateA > 0 || r.rateB > 0 || o.Paid() > 0 || o.Unpaid() > 0;
    if (!look.showEmpty && !hours) {
        return;
    }
    ++out.shown;
    const EmployeeRecord& e = sheet.employee.record;
    std::vector<SheetLine>& l = out.lines;
    const auto add = [&l](const QString& text) { l.push_back({text, 0}); };
    const BlockHead head = AppendBlockHead(e, look, l);
    add(Cells({FieldText(look.idCaption) + QStringLiteral(" : ") + ShownId(e.Ssn.Trimmed(), look),
               kBlank, QStringLiteral("Hours"), QStringLiteral("Wages Earned"),
               QStringLiteral("Comp. Hrs. Earned")}));
    add(kTab + QStringLiteral("Dependents : ") + FieldText(e.Exemptions.Trimmed()) +
        ListingRule().mid(2));
    const QString status = FieldText(e.FilingStatus.Trimmed());
    const QString filing = status == QLatin1String("M")   ? QStringLiteral("Married")
                           : status == QLatin1String("S") ? QStringLiteral("Single")
                           : status == QLatin1String("H") ? QStringLiteral("Head of Household")
                           : status == QLatin1String("E") ? QStringLiteral("Exempt")
                                                          : status;
    add(Cells({QStringLiteral("Status : ") + filing, QStringLiteral("Regular :"),
               HoursText(r.regular, look), MoneyText(r.regularPay, look), QStringLiteral("N/A")}));
    if (!(noItemize && ZeroTime(r.rateA) && ZeroTime(r.compA))) {
        const QString marker = weekBasis > 0 ? QStringLiteral("* * * ") : QString();
        add(Cells({kBlank, marker + QStringLiteral("Daily OT :"), HoursText(r.rateA, look),
                   MoneyText(r.rateAPay, look), HoursText(r.compA, look)}));
    }
    if (!(noItemize && ZeroTime(r.rateB) && ZeroTime(r.compB))) {
        add(Cells({kBlank, QStringLiteral("Weekly OT :"), HoursText(r.rateB, look),
                   MoneyText(r.rateBPay, look), HoursText(r.compB, look)}));
    }
    add(ListingRule());
    if (look.itemizeProjects) {
        bool any = false;
        for (const ProjectMinutes& p : sheet.projects) {
            add(Cells({kBlank, FieldText(p.name) + QStringLiteral(":"), HoursText(p.minutes, look),
                       kBlank, kBlank}));
            any = true;
        }
        if (any) {
            add(ListingRule());
        }
    }
    const double work = r.regular + r.rateA + r.rateB;
    const double workPay = r.regularPay + r.rateAPay + r.rateBPay;
    add(Cells({kBlank, QStringLiteral("( ") + projectText + QStringLiteral(" )  Sub-Total :"),
               HoursText(work, look), MoneyText(workPay, look),
               HoursText(r.compA + r.compB, look)}));
    out.hoursOnly.reserve(out.hoursOnly.size() + 4);
    if (out.hoursOnly.empty()) {
        AppendHoursOnlyTitle(head.range, kBlank, kBlank, out.hoursOnly);
    }
    out.hoursOnly.push_back({Cells({head.name + QStringLiteral("   ") + head.number,
                                    QStringLiteral("REG ") + HoursText(r.regular, look),
                                    QStringLiteral("OTA ") + HoursText(r.rateA, look),
                                    QStringLiteral("OTB ") + HoursText(r.rateB, look)}),
                             1});
    std::vector<bool> written;
    OtherHours(f, look, l, &written);
    const auto shortLine = [&](const QString& a, const QString& b, const QString& c) {
        const QString text = kTab + kTab + a + kTab + b + kTab + c;
        // Only blanks are cut from its ends; its tabs count toward the length.
        qsizetype first = 0;
        qsizetype last = text.size();
        while (first < last && text[first] == QLatin1Char(' ')) {
            ++first;
        }
        while (last > first && text[last - 1] == QLatin1Char(' ')) {
            --last;
        }
        if (last - first > 9) {
            out.hoursOnly.push_back({text, 1});
        }
    };
    shortLine(Leave(QStringLiteral("HD "), o.holiday, written[0], look),
              Leave(QStringLiteral("BD "), o.birthday, written[1], look),
              Leave(QStringLiteral("VD "), o.paidVacation, written[2], look));
    shortLine(Leave(QStringLiteral("SD "), o.paidSick, written[3], look),
              Leave(QStringLiteral("CD "), o.comp, written[4], look),
              Leave(QStringLiteral("PD "), o.paidPersonal, written[5], look));
    out.hoursOnly.push_back({BlankLine(), 0});
    add(Cells({QStringLiteral("Tips : ") + Prefix(look) + Standard(f.tips),
               QStringLiteral("Total :"), HoursText(work + o.Paid(), look),
               MoneyText(workPay + f.otherPay.Sum(), look), kBlank}));
    add(kTab + QStringLiteral("Mileage : ") + MoneyText(f.mileageAmount, look) +
        QStringLiteral("  ( ") + Miles(f.miles) + QStringLiteral(" Miles )") + kTab +
        Cells({kBlank, kBlank, kBlank}));
    l.push_back({SheetRule(), kBlockEndMark});
}

void AppendListingTotals(const SheetResult& result, const SheetLook& look,
                         const QString& projectText, Listing& out) {
    if (out.lines.empty() || out.shown == 0) {
        return;
    }
    const SheetFigures& f = result.totals;
    const ByRate r = RatesOf(f);
    std::vector<SheetLine>& l = out.lines;
    const auto add = [&l](const QString& text) { l.push_back({text, 0}); };
    AppendTotalsHead(QStringLiteral("TIME SHEET TOTALS"), look, l);
    add(Cells({kBlank, kBlank, QStringLiteral("Hours"), QStringLiteral("Wages Earned"),
               QStringLiteral("Comp. Hrs. Earned")}));
    add(ListingRule());
    add(Cells({kBlank, QStringLiteral("Regular :"), HoursText(r.regular, look),
               MoneyText(r.regularPay, look), QStringLiteral("N/A")}));
    add(Cells({kBlank, QStringLiteral("Daily OT :"), HoursText(r.rateA, look),
               MoneyText(r.rateAPay, look), HoursText(r.compA, look)}));
    add(Cells({kBlank, QStringLiteral("Weekly OT :"), HoursText(r.rateB, look),
               MoneyText(r.rateBPay, look), HoursText(r.compB, look)}));
    add(ListingRule());
    const QString hoursOnlyRow = kTab + kBlank + kTab + HoursText(r.regular, look) +
                                 QStringLiteral(" REG") + kTab + HoursText(r.rateA, look) +
                                 QStringLiteral(" OTA") + kTab + HoursText(r.rateB, look) +
                                 QStringLiteral(" OTB");
    AppendHoursOnlyTotalsTitle({QStringLiteral("TIME SHEET TOTALS"), QStringLiteral("Regular"),
                                QStringLiteral("Daily OT"), QStringLiteral("Weekly OT")},
                               out.hoursOnly);
    out.hoursOnly.push_back({hoursOnlyRow, 1});
    if (look.itemizeProjects) {
        for (const ProjectMinutes& p : SheetProjects(result)) {
            add(Cells({kBlank, FieldText(p.name) + QStringLiteral(" :"), HoursText(p.minutes, look),
                       kBlank, kBlank}));
        }
        add(ListingRule());
    }
    const double work = r.regular + r.rateA + r.rateB;
    const double workPay = r.regularPay + r.rateAPay + r.rateBPay;
    add(Cells(
        {kBlank, QStringLiteral("( ") + projectText.trimmed() + QStringLiteral(" )  Sub-Total :"),
         HoursText(work, look), MoneyText(workPay, look), HoursText(r.compA + r.compB, look)}));
    OtherHours(f, look, l, nullptr);
    add(Cells({QStringLiteral("Tips : ") + Prefix(look) + Standard(f.tips),
               QStringLiteral("Total :"), HoursText(work + f.other.Paid(), look),
               MoneyText(workPay + f.otherPay.Sum(), look), kBlank}));
    add(Cells({QStringLiteral("Mileage : ") + MoneyText(f.mileageAmount, look) +
                   QStringLiteral("  ( ") + Miles(f.miles) + QStringLiteral(" Miles )"),
               QString(), kBlank, kBlank, kBlank}));
    add(SheetRule());
    l.push_back({BlankLine(), kBlockEndMark});
}

std::vector<SheetLine> HoursOnlyView(const SheetResult& result, const SheetLook& look,
                                     const QString& projectText) {
    Listing out;
    for (const EmployeeSheet& e : result.employees) {
        AppendListingBlock(e, look, projectText, 0, out);
    }
    AppendListingTotals(result, look, projectText, out);
    return std::move(out.hoursOnly);
}

void AppendMileageBlock(const EmployeeSheet& sheet, const SheetLook& look,
                        const QString& projectText, bool byProjects, Listing& out) {
    const SheetFigures& f = sheet.figures;
    if (!look.showEmpty && f.miles <= 0) {
        return;
    }
    ++out.shown;
    const EmployeeRecord& e = sheet.employee.record;
    std::vector<SheetLine>& l = out.lines;
    const auto add = [&l](const QString& text) { l.push_back({text, 0}); };
    const BlockHead head = AppendBlockHead(e, look, l);
    add(Cells({QStringLiteral("    "), kBlank, QStringLiteral("Miles"),
               QStringLiteral("Mileage Fee"), QStringLiteral("   ")}));
    add(ListingRule());
    if (look.itemizeProjects || byProjects) {
        // Every project takes part; only those with miles have a line.
        for (const ProjectMinutes& p : sheet.projects) {
            if (p.miles > 0) {
                add(Cells({kBlank, FieldText(p.name) + QStringLiteral(" :"), Miles(p.miles),
                           MoneyText(p.fees, look), kBlank}));
            }
        }
        if (!sheet.projects.empty()) {
            add(ListingRule());
        }
    }
    add(Cells({kBlank,
               QStringLiteral("( ") + projectText + QStringLiteral(" )  Total Miles & Fees :"),
               Miles(f.miles), MoneyText(f.mileageAmount, look), QStringLiteral("   ")}));
    if (out.hoursOnly.empty()) {
        AppendHoursOnlyTitle(head.range, QStringLiteral("Mileage"), QStringLiteral("Mileage Fees"),
                             out.hoursOnly);
    }
    // The fees of this row carry no sign and show even when earnings are hidden.
    out.hoursOnly.push_back(
        {Cells({head.name + QStringLiteral("   ") + head.number, projectText, Miles(f.miles),
                QString(), QString::number(f.mileageAmount, 'f', 2), QStringLiteral("   ")}),
         1});
    add(ListingRule());
    l.push_back({SheetRule(), kBlockEndMark});
}

void AppendMileageTotals(const SheetResult& result, const SheetLook& look,
                         const QString& projectText, bool byProjects, Listing& out) {
    if (out.lines.empty() || out.shown == 0) {
        return;
    }
    std::vector<SheetLine>& l = out.lines;
    const auto add = [&l](const QString& text) { l.push_back({text, 0}); };
    AppendTotalsHead(kMileageTotalsTitle, look, l);
    add(Cells({kBlank, kBlank, QStringLiteral("Miles"), QStringLiteral("Mileage Fees"),
               QStringLiteral("  ")}));
    add(ListingRule());
    AppendHoursOnlyTotalsTitle({kMileageTotalsTitle, QStringLiteral("   "),
                                QStringLiteral("Mileage"), QStringLiteral("Mileage Fees")},
                               out.hoursOnly);
    out.hoursOnly.push_back({QString(), 1});  // the worked hours row, which a mileage sheet lacks
    const std::vector<ProjectMinutes> projects = SheetProjects(result);
    // The sheet's fees are those of its projects, as the blocks show them.
    double miles = 0;
    double fees = 0;
    for (const ProjectMinutes& p : projects) {
        miles += p.miles;
        fees += p.fees;
    }
    if (byProjects) {
        for (const ProjectMinutes& p : projects) {
            if (p.miles > 0 || look.itemizeProjects) {
                add(Cells({kBlank, FieldText(p.name) + QStringLiteral(" :"), Miles(p.miles),
                           MoneyText(p.fees, look), kBlank}));
            }
        }
        add(ListingRule());
    }
    add(Cells(
        {kBlank,
         QStringLiteral("( ") + projectText.trimmed() + QStringLiteral(" )  Total Miles & Fees :"),
         Miles(miles), MoneyText(fees, look), QStringLiteral("   ")}));
    out.hoursOnly.push_back({Cells({kBlank, QStringLiteral("Total Miles & Fees :"), Miles(miles),
                                    QString(), PlainMoney(fees, look), QStringLiteral("   ")}),
                             1});
    add(SheetRule());
    l.push_back({BlankLine(), kBlockEndMark});
}

}  // namespace pw
