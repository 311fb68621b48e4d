#include "employees/accrual.h"

#include "cards/card_face.h"
#include "cards/card_file.h"
#include "cards/punch_text.h"
#include "core/bounded_array.h"
#include "core/clock.h"
#include "core/data_names.h"
#include "core/date_text.h"
#include "core/leave_banks.h"
#include "core/state_paths.h"
#include "core/state_totals.h"
#include "employees/employee_display.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <map>

namespace pw {

namespace {

const QString kDashes = QStringLiteral("-------");

int64_t RoundedDivision(int64_t numerator, int64_t denominator) {
    // halves to the even whole number
    int64_t q = numerator / denominator;
    int64_t r = numerator % denominator;
    if (r < 0) {
        r += denominator;
        --q;
    }
    if (2 * r > denominator || (2 * r == denominator && q % 2 != 0)) {
        ++q;
    }
    return q;
}

QString Figure(int32_t minutes) {
    return minutes < 0 ? QStringLiteral("- ") + MinutesText(-minutes) : MinutesText(minutes);
}

struct CardTotalsOfPeriod {
    int32_t regular = 0;
    int32_t overtime = 0;
    double comp = 0;
    std::map<QString, int32_t> leave;
};

// Leave entries of the days inside the period and the card's totals over those days only.
void AddCard(CardSet& set, const QDate& from, const QDate& to, CardTotalsOfPeriod& period) {
    const int pages = set[1].PageCount;
    const int lastDay = std::clamp<int>(set[1].LastDayIndex, 0, 6);
    for (int d = 1; d <= lastDay + 1; ++d) {
        const QDate day = ParseDate(set[1].DayDate[d].Trimmed(), DateFmtMedium);
        const bool inside = day.isValid() && day >= from && day <= to;
        for (int p = 1; p <= pages; ++p) {
            CardPage& page = set[p];
            if (inside) {
                for (int s : {96 + 2 * (d - 1), 97 + 2 * (d - 1)}) {
                    const QString entry = page.PunchText[s].Trimmed();
                    const QString code = LeaveCodeOf(entry);
                    if (!code.isEmpty()) {
                        period.leave[code] += LeaveEntryMinutes(entry);
                    }
                }
            } else {
                for (int block = 0; block < 3; ++block) {
                    for (int pos = 0; pos < 4; ++pos) {
                        const int s = PunchSlot(block, d - 1, pos);
                        page.PunchText[s] = "";
                        page.PunchDate[s] = "";
                    }
                }
            }
        }
    }
    // The card's own totals as its face computes them (all projects together for a card of
    // several), from this buffer alone: the open card and the figures the main window shows
    // are never touched.
    CardFaceInputs in;
    in.page = pages > 1 ? kAllProjectsPage : 1;
    in.hoursStyle = HoursStyle;
    const QString sep = HrSep.Trimmed();
    in.hourSeparator = sep.isEmpty() ? (HoursStyle == 1 ? u'.' : u':') : sep.front();
    in.gridTips = false;
    const CardFaceModel face = ComputeCardFace(set, in);
    period.regular += face.regMinutes;
    period.overtime += face.otMinutes;
    // Overtime banked as compensation time, by the card's own rule for overtime A and B.
    period.comp += static_cast<double>(face.cardTotals[7]) + face.cardTotals[8];
}

}  // namespace

int64_t FormulaCentiminutes(const QString& amount, const QString& unit) {
    double v = LeadingNumber(amount.trimmed());
    if (unit.contains(QStringLiteral("hr"), Qt::CaseInsensitive)) {
        v *= 60;
    }
    return static_cast<int64_t>(std::llround(v * 100));
}

int64_t EarnedTenThousandths(int64_t worked, int64_t earnsC, int64_t perC, int64_t presetC,
                             int64_t capC) {
    int64_t earned = 0;
    if (earnsC > 0 && perC > 0) {
        const int64_t workedC = worked * 100;
        const int64_t steps = workedC / perC;
        const int64_t part = (workedC - perC * steps) * 100 / perC;
        earned = earnsC * 100 * steps + earnsC * part;
    }
    int64_t e = earned + presetC * 100;
    if (capC > 0 && e > capC * 100) {
        e = capC * 100;
    }
    return e;
}

QString LeaveCodeOf(const QString& entry) {
    return BankedCodeAtStart(entry);
}

int32_t LeaveEntryMinutes(const QString& entry) {
    const auto read = ReadOtherHoursEntry(entry);
    return read ? read->minutes : 0;
}

AccrualOutcome CalcSickVac(const EmployeeRecord& e, const QDate& from, const QDate& to,
                           int16_t basis) {
    AccrualOutcome out;
    CardTotalsOfPeriod period;
    // An employee without a card folder has worked nothing on a card.
    if (const std::optional<QString> path = CardFolderPath(e)) {
        QDir folder(*path);
        const QStringList names = folder.entryList(
            {QLatin1Char('*') + QLatin1String(kCardExtension)}, QDir::Files, QDir::Name);
        for (const QString& name : names) {
            const QString path = folder.filePath(name);
            if (QFileInfo(path).size() < 1500) {
                continue;
            }
            const QDate start = ParseDate(name.left(11).trimmed(), DateFmtMedium);
            const qsizetype dash = name.indexOf(QLatin1Char('-'), 10);
            if (dash < 0 || dash + 1 > 14) {
                continue;
            }
            const QDate end =
                ParseDate(name.mid(dash + 1).trimmed().left(11).trimmed(), DateFmtMedium);
            if (!start.isValid() || !end.isValid() || start > to || end < from) {
                continue;
            }
            CardSet set{};
            if (!ReadCard(path, set)) {
                continue;  // a card that cannot be read counts nothing
            }
            AddCard(set, from, to, period);
        }
    }
    const int64_t worked =
        period.regular + (basis == kBasisRegularAndOvertime ? period.overtime : 0);
    out.workedMinutes = static_cast<int32_t>(worked);

    struct Category {
        const FixedText<5>* amounts[4];
        const FixedText<5>* units[4];
        bool paid;
        const char* paidCode;
        const char* unpaidCode;
        std::size_t earnedAt, usedAt, paidBalanceAt, unpaidBalanceAt, otherAt;
    };
    const BoundedArray<Category, 0, 2> categories = {{{
        {{&e.SickEarns, &e.SickPer, &e.SickPreset, &e.SickCap},
         {&e.SickEarnsUnit, &e.SickPerUnit, &e.SickPresetUnit, &e.SickCapUnit},
         e.SickPaid == -1,
         "PSL",
         "SL",
         0,
         1,
         2,
         3,
         16},
        {{&e.VacationEarns, &e.VacationPer, &e.VacationPreset, &e.VacationCap},
         {&e.VacationEarnsUnit, &e.VacationPerUnit, &e.VacationPresetUnit, &e.VacationCapUnit},
         e.VacationPaid == -1,
         "PVT",
         "VT",
         4,
         5,
         6,
         7,
         17},
        {{&e.PersonalEarns, &e.PersonalPer, &e.PersonalPreset, &e.PersonalCap},
         {&e.PersonalEarnsUnit, &e.PersonalPerUnit, &e.PersonalPresetUnit, &e.PersonalCapUnit},
         e.PersonalPaid == -1,
         "PPT",
         "PT",
         11,
         12,
         13,
         14,
         15},
    }}};
    const auto names = CategoryNames();
    auto& R = out.result;
    const QChar tab = QLatin1Char('\t');
    for (std::size_t k = 0; k < categories.size(); ++k) {
        const Category& c = categories[k];
        int64_t amount[4];
        for (int i = 0; i < 4; ++i) {
            amount[i] = FormulaCentiminutes(c.amounts[i]->Raw(), c.units[i]->Raw());
        }
        const auto earned = static_cast<int32_t>(RoundedDivision(
            EarnedTenThousandths(worked, amount[0], amount[1], amount[2], amount[3]), 10000));
        const QString own = QString::fromLatin1(c.paid ? c.paidCode : c.unpaidCode);
        const QString other = QString::fromLatin1(c.paid ? c.unpaidCode : c.paidCode);
        const int32_t used = period.leave[own];
        const int32_t otherUsed = period.leave[other];
        const int32_t balance = earned - used;
        R[c.earnedAt] = earned;
        R[c.usedAt] = used;
        R[c.paidBalanceAt] = c.paid ? balance : 0;
        R[c.unpaidBalanceAt] = c.paid ? 0 : balance;
        R[c.otherAt] = otherUsed;
        QStringList cols{names[k]};
        if (c.paid) {
            cols << Figure(earned) << Figure(used) << Figure(balance) << kDashes
                 << Figure(otherUsed) << kDashes;
        } else {
            cols << kDashes << Figure(otherUsed) << kDashes << Figure(earned) << Figure(used)
                 << Figure(balance);
        }
        out.lines << tab + cols.join(tab);
    }
    const int32_t adjustment = e.AccrualLong11;
    const auto compEarned = static_cast<int32_t>(RoundHalfEven(period.comp));
    const int32_t compUsed = period.leave[QStringLiteral("PCT")];
    const int32_t compTotal = compEarned + adjustment;
    R[8] = compEarned;
    R[9] = compUsed;
    R[10] = compTotal - compUsed;
    out.lines << tab + QStringList{QStringLiteral("Comp. Time"),
                                   Figure(compTotal),
                                   Figure(compUsed),
                                   Figure(compTotal - compUsed),
                                   kDashes,
                                   kDashes,
                                   kDashes}
                           .join(tab);
    out.caption = (basis == kBasisRegularAndOvertime
                       ? QStringLiteral("Results Based on Regular + O.T. Hours   ")
                       : QStringLiteral("Results Based on Regular Hours Only   ")) +
                  QStringLiteral("Update :  ") + FormatDate(Today(), DateFmtMedium);
    AccrualResult = R;
    return out;
}

}  // namespace pw
