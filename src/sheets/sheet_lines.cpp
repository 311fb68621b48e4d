#include "sheets/sheet_lines.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace pw {

namespace {

const QString kFieldTab = QStringLiteral("\t");
const QString kShortRules =
    QStringLiteral("\t \t-------------\t-------------------\t-------------------------");

QString FieldsLine(std::initializer_list<QString> fields) {
    QString text;
    for (const QString& f : fields) {
        text += kFieldTab + f;
    }
    return text;
}

QString Plain(double amount) {
    return QString::number(amount, 'f', 2);
}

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
    return value == std::floor(value) ? QString::number(static_cast<qlonglong>(value))
                                      : QString::number(value, 'f', 2);
}

}  // namespace

QString SheetRule() {
    return QString(8, QLatin1Char(' ')) + QString(185, QLatin1Char('-'));
}

QString HoursText(double minutes, const SheetLook& look) {
    const double total = std::round(minutes);
    const double hours = std::floor(total / 60.0);
    double part = total - 60.0 * hours;
    if (look.hoursStyle == 1) {
        part = std::nearbyint(part * 100.0 / 60.0);  // to the even hundredth on a tie
    }
    return QString::number(static_cast<qlonglong>(hours)) + look.hourSeparator +
           QStringLiteral("%1").arg(static_cast<qlonglong>(part), 2, 10, QLatin1Char('0'));
}

QString MoneyText(double amount, const SheetLook& look) {
    if (!look.showEarnings) {
        return kHiddenMoney;
    }
    const QString sign = look.currency.trimmed();
    return (sign.isEmpty() ? QString() : sign + QLatin1Char(' ')) + Plain(amount);
}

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

std::vector<SheetLine> EmployeeBlock(const EmployeeSheet& sheet, const SheetLook& look) {
    std::vector<SheetLine> lines;
    const SheetFigures& f = sheet.figures;
    if (!look.showEmpty && f.Empty()) {
        return lines;
    }
    const EmployeeRecord& e = sheet.employee.record;
    const QString name = FieldText(EmployeeDisplayName(e));
    lines.push_back(
        {FieldsLine({name, QStringLiteral(" "), QStringLiteral(" "),
                     QStringLiteral(" ") + look.fromText + QStringLiteral("  -  ") + look.thruText,
                     QStringLiteral(" ") + kHeadingEnd}),
         kHeadingMark});
    // The detail lines carry no mark: a mark is a line's role, and a position taken for one
    // could read as a heading's or a block end's.
    const auto detail = [&lines](const QString& text) { lines.push_back({text, 0}); };
    detail(FieldsLine({QStringLiteral("Emp. ID : ") + FieldText(e.EmployeeNumber.Trimmed()),
                       QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
                       QStringLiteral(" ")}));
    detail(FieldsLine(
        {FieldText(look.idCaption) + QStringLiteral(" : ") + ShownId(e.Ssn.Trimmed(), look),
         QStringLiteral(" "), QStringLiteral("Hours"), QStringLiteral("Wages Earned"),
         QStringLiteral("Comp. Hrs. Earned")}));
    detail(kFieldTab + QStringLiteral("Dependents : ") + FieldText(e.Exemptions.Trimmed()) +
           kShortRules);
    detail(
        FieldsLine({QStringLiteral("Status : ") + StatusWords(FieldText(e.FilingStatus.Trimmed())),
                    QStringLiteral("Regular :"), HoursText(f.regular, look),
                    MoneyText(f.regularPay, look), QStringLiteral("N/A")}));
    detail(FieldsLine({QStringLiteral("Mileage : ") + PlainNumber(f.miles) +
                           QStringLiteral("  =  ") + MoneyText(f.mileageAmount, look),
                       QStringLiteral("Daily OT :"), HoursText(f.dailyOt, look),
                       MoneyText(f.dailyOtPay, look), HoursText(f.dailyComp, look)}));
    detail(FieldsLine({QStringLiteral("Declared Tips : ") + Plain(f.tips),
                       QStringLiteral("Weekly OT :"), HoursText(f.weeklyOt, look),
                       MoneyText(f.weeklyOtPay, look), HoursText(f.weeklyComp, look)}));
    if (f.rateB > 0) {
        // The part of the daily overtime paid at rate B; its wages are in the daily overtime's.
        detail(FieldsLine({QStringLiteral(" "), QStringLiteral("Rate B OT :"),
                           HoursText(f.rateB, look), QStringLiteral(" "), QStringLiteral(" ")}));
    }
    lines.push_back({SheetRule(), 0});
    if (!sheet.projects.empty()) {
        if (look.itemizeProjects) {
            for (const ProjectMinutes& p : sheet.projects) {
                lines.push_back(
                    {FieldsLine({QStringLiteral(" "), FieldText(p.name) + QStringLiteral(":"),
                                 HoursText(p.minutes, look), QStringLiteral(" "),
                                 QStringLiteral(" ")}),
                     0});
            }
        }
        lines.push_back({SheetRule(), 0});
    }
    struct Kind {
        QString label;
        double paid;
        double pay;
        std::optional<double> unpaid;  // none: "N/A"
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
        if (!anyOther) {
            lines.push_back(
                {FieldsLine({QStringLiteral(" "), QStringLiteral("Other Hours :"),
                             QStringLiteral("Paid Hrs."), QStringLiteral("Wages Earned"),
                             QStringLiteral("Un-Paid Hrs.")}),
                 0});
            lines.push_back({kShortRules, 0});
            anyOther = true;
        }
        lines.push_back(
            {FieldsLine({QStringLiteral(" "), k.label, HoursText(k.paid, look),
                         MoneyText(k.pay, look),
                         k.unpaid ? HoursText(*k.unpaid, look) : QStringLiteral("N/A")}),
             0});
    }
    if (anyOther) {
        lines.push_back({SheetRule(), 0});
    }
    lines.back().mark = kBlockEndMark;
    return lines;
}

std::vector<SheetLine> TotalsBlock(const SheetFigures& t, const SheetLook& look) {
    // The totals show their money as plain amounts, without the currency sign of the employees'
    // lines; hidden, as there, when earnings are not shown (leave pay too).
    const auto money = [&look](double amount) {
        return look.showEarnings ? Plain(amount) : kHiddenMoney;
    };
    std::vector<SheetLine> lines;
    const auto add = [&lines](const QString& text, int mark = 0) { lines.push_back({text, mark}); };
    const QString na = QStringLiteral("N/A");
    const QString blank = QStringLiteral(" ");
    add(QString());
    add(FieldsLine({kSheetTotalsTitle, blank, QStringLiteral("Hours"),
                    QStringLiteral("Wages Earned"), QStringLiteral("Comp. Hrs. Earned"),
                    kHeadingEnd}),
        kHeadingMark);
    add(SheetRule());
    add(FieldsLine(
        {blank, QStringLiteral("Regular :"), HoursText(t.regular, look), money(t.regularPay), na}));
    add(FieldsLine({blank, QStringLiteral("Daily OT :"), HoursText(t.dailyOt, look),
                    money(t.dailyOtPay), HoursText(t.dailyComp, look)}));
    add(FieldsLine({blank, QStringLiteral("Weekly OT :"), HoursText(t.weeklyOt, look),
                    money(t.weeklyOtPay), HoursText(t.weeklyComp, look)}));
    if (t.rateB > 0) {
        add(FieldsLine(
            {blank, QStringLiteral("Rate B OT :"), HoursText(t.rateB, look), blank, blank}));
    }
    add(SheetRule());
    const OtherMinutes& o = t.other;
    const OtherPay& p = t.otherPay;
    const auto paid = [&](const QString& label, double minutes, double pay) {
        if (minutes > 0) {
            add(FieldsLine({blank, label, HoursText(minutes, look), money(pay), na}));
        }
    };
    const auto unpaid = [&](const QString& label, double minutes) {
        if (minutes > 0) {
            add(FieldsLine({blank, label, HoursText(minutes, look), na, na}));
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
    const QString two = QStringLiteral("  ");
    add(two);
    const qlonglong miles = static_cast<qlonglong>(std::llround(t.miles));
    add(FieldsLine({QStringLiteral("Miles Reported  "),
                    QStringLiteral("%1").arg(miles, 2, 10, QLatin1Char('0')) + two, QString(), two,
                    two}));
    add(FieldsLine({QStringLiteral("Mileage Fees  "), money(t.mileageAmount) + two, QString(),
                    QString(), two, two}));
    add(FieldsLine({QStringLiteral("Tips Reported   "), money(t.tips) + two, QStringLiteral("   "),
                    QStringLiteral("   "), two, two}));
    add(SheetRule());
    add(two, kBlockEndMark);
    add(two);
    add(two);
    return lines;
}

std::vector<SheetLine> SheetLines(const SheetResult& result, const SheetLook& look,
                                  QStringList* jump) {
    std::vector<SheetLine> lines;
    QStringList names;
    for (const EmployeeSheet& sheet : result.employees) {
        std::vector<SheetLine> block = EmployeeBlock(sheet, look);
        if (block.empty()) {
            continue;
        }
        names << FieldText(EmployeeDisplayName(sheet.employee.record));
        lines.insert(lines.end(), block.begin(), block.end());
    }
    if (!lines.empty()) {
        std::vector<SheetLine> totals = TotalsBlock(result.totals, look);
        lines.insert(lines.end(), totals.begin(), totals.end());
        names.prepend(kSheetTotalsTitle);
    }
    if (jump != nullptr) {
        *jump = names;
    }
    return lines;
}

}  // namespace pw
