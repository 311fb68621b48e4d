// The card face model: day rows, other hours, period, all-projects overtime, pay lines, tips
// and miles, computed from a card set alone.
#include "cards/card_face.h"

#include "cards/card_open.h"
#include "cards/card_totals.h"
#include "cards/comp_time.h"
#include "cards/neighbour_cards.h"
#include "cards/punch_text.h"
#include "core/bounded_array.h"
#include "core/clean_text.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/main_face.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_opening.h"
#include "core/state_paths.h"
#include "core/state_totals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace pw {

namespace {

// MgrPanel.Left (twips) beyond which the manager's card panel is out of the way.
constexpr int kManagerPanelAwayFrom = 500;

double Value(const QString& text) {
    return LeadingNumber(text);
}

// The number a field of the card starts with, read from its bytes.
template <std::size_t N>
double FieldValue(const FixedText<N>& field) {
    return LeadingNumberOfBytes(field.View());
}

// A whole number of minutes or hundredths, nearest, a half to the even neighbour.
double Whole(double value) {
    return RoundHalfEven(value);
}

// A whole number with at least `width` digits, zeros in front.
QString ZeroPadded(qint64 value, int width) {
    constexpr int kDigits = 8;
    // Most rows show no miles and most parts of an hour are whole: their zeros share one text
    // for each width.
    if (value == 0 && width >= 1 && width <= 4) {
        static const std::array<QString, 4> kZeros{QStringLiteral("0"), QStringLiteral("00"),
                                                   QStringLiteral("000"), QStringLiteral("0000")};
        return kZeros[static_cast<std::size_t>(width - 1)];
    }
    if (value >= 0 && value < 100000000 && width <= kDigits) {
        // The common case, without the library's formatting.
        std::array<char16_t, kDigits> digits{};
        int at = kDigits;
        do {
            digits[static_cast<std::size_t>(--at)] = static_cast<char16_t>(u'0' + value % 10);
            value /= 10;
        } while (value > 0);
        while (kDigits - at < width) {
            digits[static_cast<std::size_t>(--at)] = u'0';
        }
        return QString(reinterpret_cast<const QChar*>(digits.data() + at), kDigits - at);
    }
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString Two(double value) {
    return ZeroPadded(static_cast<qint64>(value), 2);
}

// A field's text without its leading and trailing blanks, and one blank after it: a grid
// caption, made in one piece.
template <std::size_t N>
QString CaptionWithBlank(const FixedText<N>& field) {
    std::string_view v = field.View();
    const auto first = v.find_first_not_of(' ');
    // Most slots of a card are empty, blank or never written (NUL bytes): their captions share
    // one text each.
    if (first == std::string_view::npos) {
        static const QString kBlank = QStringLiteral(" ");
        return kBlank;
    }
    if (v[first] == '\0' && v.find_first_not_of('\0') == std::string_view::npos) {
        static const QString kNeverWritten = QString(static_cast<qsizetype>(N), QChar()) + u' ';
        return kNeverWritten;
    }
    v = v.substr(first, v.find_last_not_of(' ') - first + 1);
    QString caption(static_cast<qsizetype>(v.size()) + 1, Qt::Uninitialized);
    QChar* out = caption.data();
    for (const char c : v) {
        *out++ = QLatin1Char(c);
    }
    *out = u' ';
    return caption;
}

// An amount with two decimals and no leading zero below one (".50").
QString Amount(double value) {
    if (value == 0) {
        return QStringLiteral(".00");  // minus zero too, as TwoDecimals writes it
    }
    QString text = TwoDecimals(value);
    if (text.startsWith(QLatin1String("0."))) {
        text.remove(0, 1);
    } else if (text.startsWith(QLatin1String("-0."))) {
        text.remove(1, 1);
    }
    return text;
}

QString Amount0(double value) {
    return TwoDecimals(value);
}

// A plain number as the face shows a sum: no trailing zeros ("12.5", "0").
QString Plain(double value) {
    return QString::number(value, 'g', 15);
}

// Minutes as hours and a minute part in the face's style.
struct HourParts {
    double hours = 0;
    double part = 0;  // minutes, or hundredths in style 1
};

HourParts Split(double minutes, int16_t style) {
    HourParts p;
    p.hours = std::floor(minutes / 60.0);
    p.part = minutes - 60.0 * p.hours;
    if (style == 1) {
        p.part = Whole(p.part * 100.0 / 60.0);
    }
    return p;
}

QString HourPartsText(const HourParts& p, QChar sep) {
    const auto hours = static_cast<qint64>(p.hours);
    const auto part = static_cast<qint64>(p.part);
    if (hours < 0 || hours >= 100000000 || part < 0 || part >= 100) {
        return QString::number(hours) + sep + Two(p.part);
    }
    // Most lines of a card's pay statement hold no time: with the usual separators they share
    // one text.
    if (hours == 0 && part == 0 && (sep == u':' || sep == u'.')) {
        static const QString kNoTime = QStringLiteral("0:00");
        static const QString kNoHundredths = QStringLiteral("0.00");
        return sep == u':' ? kNoTime : kNoHundredths;
    }
    // The common case made in one piece: up to eight digits of hours, the separator and two
    // digits of the part.
    std::array<char16_t, 11> text{};
    std::size_t at = 8;
    qint64 rest = hours;
    do {
        text[--at] = static_cast<char16_t>(u'0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    text[8] = sep.unicode();
    text[9] = static_cast<char16_t>(u'0' + part / 10);
    text[10] = static_cast<char16_t>(u'0' + part % 10);
    return QString(reinterpret_cast<const QChar*>(text.data() + at),
                   static_cast<qsizetype>(text.size() - at));
}

// The weekday of a date with Sunday 1, Saturday 7.
int SundayWeekday(const QDate& date) {
    return date.dayOfWeek() % 7 + 1;
}

QString OtherHoursCaption(const QString& stored, int16_t style, QChar sep) {
    const QString t = stored.trimmed();
    if (t.isEmpty()) {
        return {};  // an empty row, as most are: the separator alone is no caption
    }
    const qsizetype c = t.indexOf(QLatin1Char(':')) + 1;
    const qsizetype p = t.indexOf(QLatin1Char('.')) + 1;
    QString tail = t.right(2);
    if (style != 0 && c > 0) {
        tail = Two(Whole(Value(tail) * 100.0 / 60.0));
    } else if (style == 0 && p > 0) {
        tail = Two(Whole(Value(tail) / 100.0 * 60.0));
    }
    QString head;
    if (c > 0) {
        head = t.left(c - 1);
    }
    if (p > 0) {
        head = t.left(p - 1);
    }
    const QString caption = head + sep + tail;
    return caption.size() < 4 ? QString() : caption;
}

// Builds the model in the order the face is refreshed.
class FaceBuilder {
public:
    // `out` a face as it is made (CardFaceModel{}), where the face is kept.
    FaceBuilder(const CardSet& card, const CardFaceInputs& in, CardFaceModel& out)
        : card_(card),
          head_(card[1]),
          in_(in),
          allProjects_(in.page == kAllProjectsPage),
          m_(out) {}

    void Build() {
        m_.allProjects = allProjects_;
        m_.partialHoursNote = in_.hoursStyle == 1
                                  ? QStringLiteral("Partial Hours Shown In Fractions")
                                  : QStringLiteral("Partial Hours Shown In Minutes");
        m_.totalHours[2] = QStringLiteral("0") + in_.hourSeparator + QStringLiteral("00");
        m_.projectTitle = in_.projectNames[std::clamp(in_.page, 1, 12) - 1];
        TipsAndMiles();
        OtherHours();
        Period();
        DayRows();
        Pages();
        PayLines();
        ShiftAdjustment();
        // A card without today's weekday has no row to mark: the marker would stay where an
        // earlier card left it.
        m_.todayMarkerVisible = !allProjects_ && m_.todayRow.has_value() &&
                                in_.managerPanelLeft > kManagerPanelAwayFrom;
        m_.refreshLinkRow = in_.actionPanelEnabled;
        m_.previousDayShown = !in_.backShown;
    }

private:
    int PageCount() const { return std::clamp<int>(head_.PageCount, 1, CardPage::kMaxPages); }

    void TipsAndMiles() {
        double tipsTotal = 0;
        double milesTotal = 0;
        for (int k = 1; k <= 7; ++k) {
            const int day = k - 1;
            if (allProjects_) {
                double sum = 0;
                for (int p = 1; p <= PageCount(); ++p) {
                    sum += TipValue(card_[p].Tips[k]);
                }
                m_.tips[day] = Plain(sum);
                tipsTotal += sum;
            } else {
                const CardPage& page = card_[in_.page];
                // Most days of a card hold no tips: their texts share one.
                static const QString kNoTips = QStringLiteral("0.00");
                m_.tips[day] = IsNoTips(page.Tips[k].View()) ? kNoTips : page.Tips[k].Trimmed();
                m_.tipTags[day] = page.TipsTag[k].Trimmed();
                tipsTotal += TipValue(page.Tips[k]);
            }
        }
        m_.tipsTotal = Amount0(tipsTotal);
        for (std::size_t r = 0; r < 7; ++r) {
            if (allProjects_) {
                double sum = 0;
                for (int p = 1; p <= PageCount(); ++p) {
                    sum += FieldValue(card_[p].Miles[r]);
                }
                m_.miles[r] = Plain(sum);
                milesTotal += sum;
            } else {
                const CardPage& page = card_[in_.page];
                const double miles = FieldValue(page.Miles[r]);
                milesTotal += miles;
                m_.miles[r] = ZeroPadded(static_cast<qint64>(miles), 3);
                m_.milesTags[r] = page.MilesTag[r].Trimmed();
                mileageSum_ += miles;
            }
        }
        // A rate never written is NUL bytes: shown as no rate, not as the bytes.
        const QString rateText = CleanText(head_.MileageRate.Raw());
        const double rate = Value(rateText);
        m_.milesLine = Plain(milesTotal) + QStringLiteral(" @ ") + rateText +
                       QStringLiteral(" = ") + Amount(rate * milesTotal);
        milesTotal_ = milesTotal;
        // The back's miles line mirrors the face's.
        m_.pay.amount[10] = m_.milesLine;
        m_.mileageTotal = ZeroPadded(static_cast<qint64>(mileageSum_), 4);
    }

    // True for a tip field of "0.00" between blanks: the text Trimmed gives is "0.00".
    static bool IsNoTips(std::string_view field) {
        const auto first = field.find_first_not_of(' ');
        return first != std::string_view::npos &&
               field.substr(first, field.find_last_not_of(' ') - first + 1) == "0.00";
    }

    // A tip's amount: its marks ("*") read as blanks.
    template <std::size_t N>
    static double TipValue(const FixedText<N>& field) {
        std::array<char, N> bytes = field.bytes;
        std::replace(bytes.begin(), bytes.end(), '*', ' ');
        return LeadingNumberOfBytes(TrimSpaces(std::string_view(bytes.data(), N)));
    }

    // The column lists the entries the totals pay: those of every page, each once, in the two
    // rows of its day, the same in every view. Page 1's entries keep their own rows; an entry of
    // a later page is listed when it carries a date (an undated one is not paid), in its own row
    // while that is free, else in its day's other row. A day holds two rows: entries past them
    // are paid but have no row left.
    void OtherHours() {
        constexpr int kRows = CardPage::kLastOtherHoursSlot - CardPage::kFirstOtherHoursSlot + 1;
        const auto caption = [this](const CardPage& page, int row) {
            const auto& field = page.PunchText[CardPage::kFirstOtherHoursSlot + row];
            // Without a ":" or a "." a row's caption is at most the separator and two
            // characters, which shows nothing: most rows, empty or never written, end here.
            if (field.View().find_first_of(":.") == std::string_view::npos) {
                return QString();
            }
            return OtherHoursCaption(field.Trimmed(), in_.hoursStyle, in_.hourSeparator);
        };
        for (int i = 0; i < kRows; ++i) {
            m_.otherHours[i] = caption(head_, i);
        }
        const DateBytesReader dates;
        for (int p = 2; p <= PageCount(); ++p) {
            const CardPage& page = card_[p];
            for (int i = 0; i < kRows; ++i) {
                const int slot = CardPage::kFirstOtherHoursSlot + i;
                if (!dates.ReadField(page.PunchDate[slot]).isValid()) {
                    continue;
                }
                QString shown = caption(page, i);
                if (shown.isEmpty()) {
                    continue;
                }
                // The day's two rows are i and its partner (96 + 2r and 97 + 2r).
                for (const int row : {i, i ^ 1}) {
                    if (m_.otherHours[row].isEmpty()) {
                        m_.otherHours[row] = std::move(shown);
                        break;
                    }
                }
            }
        }
    }

    void Period() {
        const DateBytesReader dates;
        QDate first;
        for (std::size_t d = 1; d <= 10 && !first.isValid(); ++d) {
            first = dates.Read(head_.DayDate[d].View());
        }
        QDate last;
        for (std::size_t d = 10; d >= 2 && !last.isValid(); --d) {
            last = dates.Read(head_.DayDate[d].View());
        }
        if (!last.isValid()) {
            last = first;
        }
        m_.firstDate = first.isValid() ? FormatDate(first, in_.dateFmtMedium2) : QString();
        m_.lastDate = last.isValid() ? FormatDate(last, in_.dateFmtMedium2) : QString();
        m_.firstWeekday = first.isValid() ? SundayWeekday(first) : 1;
    }

    void DayRows() {
        const int todayWeekday = in_.today.isValid() ? SundayWeekday(in_.today) : 0;
        const int last = std::clamp<int>(head_.LastDayIndex, 0, 6);
        int w = m_.firstWeekday;
        const DateBytesReader dates;
        for (int r = 0; r <= last; ++r) {
            FaceDayRow& row = m_.rows[r];
            const QString stored = head_.DayDate[r + 1].Trimmed();
            const QDate date = dates.Read(head_.DayDate[r + 1].View());
            row.weekday = w;
            row.date = date.isValid() ? FormatDate(date, in_.dateFmtMonthDay) : stored;
            row.dateTag = stored;
            row.hasNote = !head_.DayNote1[w].IsBlank() || !head_.DayNote2[w].IsBlank();
            if (w == todayWeekday) {
                m_.todayRow = r;
            }
            w = w % 7 + 1;
        }
        m_.rowCount = last + 1;
    }

    void Pages() {
        BoundedArray<int16_t, 0, 6> flags{};
        flags.fill(static_cast<int16_t>(
            std::clamp<int32_t>(head_.ShiftAdjustMinutes, INT16_MIN, INT16_MAX)));
        const int firstPage = allProjects_ ? 1 : in_.page;
        const int lastPage = allProjects_ ? PageCount() : in_.page;
        double regSum = 0;
        double otSum = 0;
        double pra1Sum = 0;
        for (int p = firstPage; p <= lastPage; ++p) {
            TotalsSettings s;
            s.page = p;
            s.nextCard = in_.nextCard;
            s.dayFlags = flags;
            s.allProjects = allProjects_;
            s.hoursStyle = in_.hoursStyle;
            s.hourSeparator = QString(in_.hourSeparator);
            const TotalsResult r = CalcCardTotals(card_, s);
            flags = r.dayFlagsLeft;
            last_ = r;
            if (!allProjects_) {
                for (std::size_t i = 0; i < 84; ++i) {
                    m_.grid[i] = CaptionWithBlank(card_[p].PunchText[i]);
                    if (in_.gridTips) {
                        m_.gridTip[i] = card_[p].PunchDate[i].Trimmed();
                    }
                }
                continue;
            }
            regSum += r.RegMinutes;
            otSum += r.OTMinutes;
            pra1Sum += r.Pra1Minutes;
            for (std::size_t d = 0; d < 7; ++d) {
                m_.allDayReg[1][d] += r.DayReg[1][d];
                m_.allDayReg[2][d] += r.DayReg[2][d];
                m_.allDayOT[1][d] += r.DayOT[1][d];
                m_.allDayOT[2][d] += r.DayOT[2][d];
                for (auto* t : {&m_.allDayReg, &m_.allDayOT}) {
                    const double c = std::floor((*t)[2][d] / 60.0);
                    (*t)[1][d] += c;
                    (*t)[2][d] -= 60.0 * c;
                }
            }
        }
        m_.dayFlagsLeft = flags;
        m_.shiftAdjustMark = last_.DaySAMark;
        m_.dailyOTLimit = last_.DailyOTLimit;
        m_.weeklyOTLimit = last_.WeeklyOTLimit;
        m_.totalHours[2] =
            last_.OtherHoursCaption.isEmpty() ? m_.totalHours[2] : last_.OtherHoursCaption;
        if (!allProjects_) {
            m_.regMinutes = last_.RegMinutes;
            m_.otMinutes = last_.OTMinutes;
            pra1_ = last_.Pra1Minutes;
            for (std::size_t d = 0; d < 7; ++d) {
                m_.regHours[d] = last_.RegHoursCaption[d];
                m_.otHours[d] = last_.OTHoursCaption[d];
                dayReg_[d] = 60.0 * last_.DayReg[1][d] + last_.DayReg[2][d];
                dayOT_[d] = 60.0 * last_.DayOT[1][d] + last_.DayOT[2][d];
            }
            return;
        }
        pra1_ = ToInt32(pra1Sum);
        m_.regMinutes = ToInt32(regSum);
        m_.otMinutes = ToInt32(otSum);
        AllProjectsOvertime();
    }

    static void StoreMinutes(BoundedArray<BoundedArray<double, 0, 6>, 0, 2>& t, std::size_t d,
                             double minutes) {
        t[1][d] = std::floor(minutes / 60.0);
        t[2][d] = minutes - 60.0 * t[1][d];
    }

    // The thresholds of a single page applied again to the sums of all pages, so that time on
    // several projects of one day or week counts together. The limits are the engine's own
    // reading of the card's rule, so a one-page card shows here what its page shows; a daily
    // limit above 24 hours can only be reached over the week.
    void AllProjectsOvertime() {
        auto& reg = m_.allDayReg;
        auto& ot = m_.allDayOT;
        const double daily = m_.dailyOTLimit;
        const int32_t weekly = m_.weeklyOTLimit;
        for (std::size_t d = 0; d < 7; ++d) {
            const double total = 60.0 * reg[1][d] + reg[2][d] + 60.0 * ot[1][d] + ot[2][d];
            if (daily <= 24 && total > 60.0 * daily) {
                StoreMinutes(reg, d, 60.0 * daily);
                StoreMinutes(ot, d, total - 60.0 * daily);
            }
        }
        const double regTotal = [&] {
            double s = 0;
            for (std::size_t d = 0; d < 7; ++d) {
                s += 60.0 * reg[1][d] + reg[2][d];
            }
            return s;
        }();
        const bool weeklyApplies =
            (weekly > 0 && regTotal > 60.0 * weekly) || (daily >= 40 && regTotal > 60.0 * daily);
        if (weeklyApplies) {
            const double limit = weekly > 0 ? 60.0 * weekly : 60.0 * daily;
            double through = 0;
            double before = 0;
            for (std::size_t d = 0; d < 7; ++d) {
                // From the day that reaches the limit on, the day's overtime is split again
                // with its regular time, as the engine splits a page: where a daily threshold
                // of 40 hours or more stands for the week's, that overtime is what each page's
                // own week walk moved, and it stays paid.
                double minutes = 60.0 * reg[1][d] + reg[2][d];
                if (through + minutes >= limit) {
                    minutes += 60.0 * ot[1][d] + ot[2][d];
                }
                through += minutes;
                if (through > limit) {
                    const double room = std::max(limit - before, 0.0);
                    StoreMinutes(reg, d, room);
                    StoreMinutes(ot, d, minutes - room);
                }
                before += minutes;
            }
        }
        double regMinutes = 0;
        double otMinutes = 0;
        for (std::size_t d = 0; d < 7; ++d) {
            dayReg_[d] = 60.0 * reg[1][d] + reg[2][d];
            dayOT_[d] = 60.0 * ot[1][d] + ot[2][d];
            regMinutes += dayReg_[d];
            otMinutes += dayOT_[d];
            const QString sep(in_.hourSeparator);
            m_.regHours[d] =
                DayHoursCaption(last_.DayCarryMark[d], reg[1][d], reg[2][d], sep, in_.hoursStyle);
            m_.otHours[d] =
                DayHoursCaption(last_.DayCarryMark[d], ot[1][d], ot[2][d], sep, in_.hoursStyle);
        }
        m_.regMinutes = ToInt32(regMinutes);
        m_.otMinutes = ToInt32(otMinutes);
    }

    // One line of the pay statement: its hours and amount captions; the totals add the figures
    // as shown.
    struct Line {
        QString hours;
        QString amount;
        double part = 0;
        double hoursWhole = 0;
        double pay = 0;
    };

    Line PayLine(double minutes, double rate) const {
        const HourParts p = Split(minutes, in_.hoursStyle);
        Line line;
        const double pay = in_.hoursStyle == 1 ? p.hours * rate + p.part * rate / 100.0
                                               : p.hours * rate + p.part * rate / 60.0;
        line.hours = HourPartsText(p, in_.hourSeparator);
        line.part = p.part;
        line.hoursWhole = p.hours;
        if (pay == 0 && !std::signbit(pay)) {
            // Most lines of a card pay nothing: one shared text, which reads back as nothing.
            static const QString kNothing = Amount(0);
            line.amount = kNothing;
            line.pay = 0;
            return line;
        }
        line.amount = Amount(pay);
        line.pay = Value(line.amount);
        return line;
    }

    void Add(const Line& line, bool hours = true) {
        if (hours) {
            h_ += line.hoursWhole;
            m2_ += line.part;
        }
        p_ += line.pay;
    }

    // The rate of a pay line. Most lines share the card's pay rate: a text equal to the one read
    // last gives the number read last.
    double Rate(int index) {
        const QString& text = in_.rates[index];
        if (!rateRead_ || text != lastRateText_) {
            lastRateText_ = text;
            lastRate_ = Value(text);
            rateRead_ = true;
        }
        return lastRate_;
    }

    void Put(int index, const Line& line, int amountIndex = -1) {
        m_.pay.hoursEarned[index] = line.hours;
        m_.pay.amount[amountIndex < 0 ? index : amountIndex] = line.amount;
    }

    // Minutes of each day beyond the overtime B day threshold.
    double OvertimeBMinutes() const {
        if (!(FieldValue(head_.OtRateB) > 0)) {
            return 0;
        }
        const auto dayPart = [](const QString& rule) -> std::optional<double> {
            const qsizetype slash = rule.indexOf(QLatin1Char('/'));
            if (slash < 0) {
                return std::nullopt;
            }
            return Value(rule.left(slash).trimmed());
        };
        double a = dayPart(head_.OtAfterA.Trimmed()).value_or(8);
        if (a < 1) {
            a = 8;
        }
        double b = dayPart(head_.OtAfterB.Trimmed()).value_or(8);
        if (b <= a) {
            return 0;
        }
        double sum = 0;
        for (std::size_t d = 0; d < 7; ++d) {
            const double t = dayReg_[d] + dayOT_[d];
            if (t > 60.0 * b) {
                sum += t - 60.0 * b;
            }
        }
        return sum;
    }

    void PayLines() {
        const int16_t style = in_.hoursStyle;
        const QChar sep = in_.hourSeparator;
        const CompRule compRule = CompRule::OfCard(head_);
        const bool comp = compRule.banked;

        m_.cardTotals[1] = static_cast<float>(m_.regMinutes);
        const Line regular = PayLine(m_.regMinutes, Rate(20));
        Put(20, regular);
        Add(regular);
        if (style == 1) {
            double sum = 0;
            for (const QString& c : m_.regHours) {
                sum += Value(c);
            }
            m_.totalHours[0] = Amount0(sum);
        } else {
            m_.totalHours[0] = regular.hours;
        }

        const Line pra = PayLine(pra1_, Rate(1));
        m_.pay.hoursEarned[1] = pra.hours;
        m_.pay.amount[2] = pra.amount;
        Add(pra, false);

        const double b = std::min<double>(OvertimeBMinutes(), std::max(m_.otMinutes, 0));
        const double a = m_.otMinutes - b;
        m_.cardTotals[3] = static_cast<float>(m_.otMinutes);
        const Line overtimeA = PayLine(a, Rate(21));
        const Line overtimeB = PayLine(b, Rate(22));
        // The compensation time earned from overtime A and B; while overtime is paid as wages
        // none is earned, and the lines read the card back's zero amount.
        m_.pay.amount[33] = QStringLiteral("0.00");
        m_.pay.amount[34] = QStringLiteral("0.00");
        if (comp) {
            // Overtime earned as compensation time is banked, not paid: the hours show on the
            // compensation line, the amounts stay at nothing.
            const CompEarned earned = compRule.Earned(a, b);
            m_.cardTotals[7] = static_cast<float>(earned.fromA);
            m_.cardTotals[8] = static_cast<float>(earned.fromB);
            m_.pay.hoursEarned[33] = PayLine(m_.otMinutes, 0).hours;
            m_.pay.amount[33] = HourPartsText(Split(Whole(earned.Total()), style), sep);
            m_.pay.amount[21] = Amount(0);
            m_.pay.hoursEarned[22] = overtimeB.hours;
            m_.pay.amount[22] = Amount(0);
        } else {
            Put(21, overtimeA);
            Add(overtimeA);
            Put(22, overtimeB);
            Add(overtimeB);
        }
        if (style == 1) {
            double sum = 0;
            for (const QString& c : m_.otHours) {
                sum += Value(c);
            }
            m_.totalHours[1] = Amount0(sum);
        } else {
            m_.totalHours[1] = HourPartsText(Split(m_.otMinutes, 0), sep);
        }

        // The paid banks: sick, vacation, personal, compensation, holiday; then birthday.
        const BoundedArray<Currency, 0, 5> banks{last_.TotPSL, last_.TotPVT, last_.TotPPT,
                                                 last_.TotPCT, last_.TotPHT, last_.TotPBT};
        constexpr BoundedArray<int, 0, 5> slot{1, 2, 3, 4, 5, 7};
        for (std::size_t k = 0; k < banks.size(); ++k) {
            m_.bankMinutes[slot[k]] = ToInt32(banks[k].ToDouble());
        }
        for (int k = 25; k <= 29; ++k) {
            const Line line = PayLine(m_.bankMinutes[k - 24], Rate(k));
            Put(k, line);
            Add(line);
        }
        const Line birthday = PayLine(m_.bankMinutes[7], Rate(8));
        Put(8, birthday);
        Add(birthday);

        // Mileage line; its amount joins only the grand total.
        m_.pay.hoursEarned[0] = Two(mileageSum_);
        m_.pay.mileageRate = CleanText(head_.MileageRate.Raw());
        m_.pay.amount[1] = Amount0(mileageSum_ * FieldValue(head_.MileageRate));
        m_.pay.cardMiles = Two(milesTotal_);
        m_.pay.cardMileageAmount = Amount0(milesTotal_ * FieldValue(head_.MileageRate));
        m_.pay.amount[0] = m_.tipsTotal;

        m_.pay.amount[40] = Amount(p_);
        m_.pay.amount[9] = Amount0(Value(m_.pay.amount[1]) + Value(m_.pay.amount[40]));
        const double unit = style == 1 ? 100.0 : 60.0;
        const double carry = std::floor(m2_ / unit);
        m_.pay.hoursEarned[40] =
            QString::number(static_cast<qint64>(h_ + carry)) + sep + Two(m2_ - carry * unit);

        const BoundedArray<Currency, 0, 2> unpaid{last_.TotSL, last_.TotVT, last_.TotPT};
        for (std::size_t k = 0; k < 3; ++k) {
            m_.pay.hoursEarned[30 + k] = HourPartsText(Split(unpaid[k].ToDouble(), style), sep);
        }
    }

    void ShiftAdjustment() {
        const int32_t minutes = head_.ShiftAdjustMinutes;
        if (minutes < 1) {
            m_.shiftAdjustLegend = QStringLiteral("     ");
            return;
        }
        const QString sign = head_.ShiftAdjustAdd == 9 ? QStringLiteral("+") : QStringLiteral("-");
        m_.shiftAdjustLegend = QStringLiteral("Shift Adjustment =  ") + sign + QLatin1Char(' ') +
                               QString::number(minutes) + QStringLiteral(" Mins.");
        m_.shiftAdjustLegendVisible = true;
        m_.shiftAdjustNoteVisible = false;
        for (std::size_t r = 0; r < 7; ++r) {
            if (m_.shiftAdjustMark[r] == 77) {
                m_.shiftAdjustDay[r] =
                    QStringLiteral("SA ") + sign + QLatin1Char(' ') + QString::number(minutes);
                m_.shiftAdjustNoteVisible = true;
            }
        }
    }

    const CardSet& card_;
    const CardPage& head_;
    const CardFaceInputs& in_;
    const bool allProjects_;
    CardFaceModel& m_;
    TotalsResult last_;
    double mileageSum_ = 0;
    double milesTotal_ = 0;  // the miles of every page the face counts
    int32_t pra1_ = 0;
    BoundedArray<double, 0, 6> dayReg_{};
    BoundedArray<double, 0, 6> dayOT_{};
    double h_ = 0;
    double m2_ = 0;
    double p_ = 0;
    QString lastRateText_;
    double lastRate_ = 0;
    bool rateRead_ = false;
};

}  // namespace

FaceCardControls CardControlsAbout(bool cardShown, bool backShown) {
    return {.turnOver = cardShown, .legend = cardShown && !backShown, .projectSelector = cardShown};
}

CardFaceModel ComputeCardFace(const CardSet& card, const CardFaceInputs& in) {
    CardFaceModel face;
    FaceBuilder(card, in, face).Build();
    return face;
}

void ComputeCardFaceInPlace(const CardSet& card, const CardFaceInputs& in, CardFaceModel& face) {
    FaceBuilder(card, in, face).Build();
}

CardFaceInputs CurrentFaceInputs(const OpenCard& card) {
    CardFaceInputs in;
    in.page = card.PageIndex;
    in.hoursStyle = HoursStyle;
    const QString sep = HrSep.Trimmed();
    in.hourSeparator = sep.isEmpty() ? (HoursStyle == 1 ? u'.' : u':') : sep.front();
    in.today = Today();
    in.dateFmtMedium2 = DateFmtMedium2;
    in.dateFmtMonthDay = DateFmtMonthDay;
    in.nextCard = NextCardPath.isEmpty() ? nullptr : &NextCard;
    in.projectNames = ProjectMenu(card.CurCard);
    in.projectNames[11] = QStringLiteral("Total All Projects");
    in.rates = BackRates(card.CurCard[1]);
    if (const MainFace* window = ActiveMainFace()) {
        in.managerPanelLeft = window->ManagerPanelLeft();
        in.actionPanelEnabled = window->ActionPanelEnabled();
    }
    in.backShown = Hooks.CardBack.Shown && Hooks.CardBack.Shown();
    return in;
}

void DisplayCardTimes(const OpenCard& card) {
    CardFaceModel face = ComputeCardFace(card.CurCard, CurrentFaceInputs(card));
    if (QuickViewOpening == -1 || QuickViewShown == -1) {
        // Anyone at the rack may look at a card this way: hours yes, pay no.
        face.pay.amount.fill(QString());
        face.pay.mileageRate.clear();
    }
    PageSaved = card.PageIndex;
    RegMinutes = face.regMinutes;
    OTMinutes = face.otMinutes;
    DailyOTLimit = face.dailyOTLimit;
    WeeklyOTLimit = face.weeklyOTLimit;
    for (int d = 0; d <= 6; ++d) {
        DayFlags[d] = face.dayFlagsLeft[d];
        DaySAMark[d] = face.shiftAdjustMark[d];
        for (int e = 1; e <= 2; ++e) {
            AllDayReg[e][d] = face.allDayReg[e][d];
            AllDayOT[e][d] = face.allDayOT[e][d];
        }
    }
    for (int k = 1; k <= 10; ++k) {
        CardTotals[k] = face.cardTotals[k];
        BankMinutes[k] = face.bankMinutes[k];
    }
    CardFirstWeekday = static_cast<int16_t>(face.firstWeekday);
    if (face.todayRow) {
        SlotGroup = static_cast<int16_t>(*face.todayRow);
    }
    if (face.refreshLinkRow) {
        ShowLinkTimes(1);
    }
    if (Hooks.ShowCardFace) {
        Hooks.ShowCardFace(face);
    }
}

}  // namespace pw
