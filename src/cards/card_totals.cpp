// The totals engine: lays the page out day by day, runs the day pass and the break pass over
// the card's days, totals the other-hours entries and writes the captions of the card face.
#include "cards/card_totals.h"

#include "cards/card_totals_internal.h"
#include "cards/punch_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

namespace pw {

namespace totals {

namespace {

// A blank work slot: the slots the layout leaves empty read as this.
const FixedText<12> kBlankSlot("");

// The one character shown between hours and minutes, as a Latin-1 byte.
char HourSeparator(const TotalsSettings& settings) {
    if (settings.hourSeparator.bytes[0] == '\0') {
        return settings.hoursStyle == 1 ? '.' : ':';
    }
    return settings.hourSeparator.bytes[0];
}

// A number shown with at least `width` digits, rounded the way a display format rounds.
QString Digits(double value, int width) {
    return QStringLiteral("%1").arg(static_cast<qlonglong>(std::round(value)), width, 10,
                                    QLatin1Char('0'));
}

// `whole`, the separator and `part` with at least `width` digits, written straight into the
// text when both are plain non-negative numbers (the usual case); any other value takes the
// general formatting.
QString HoursText(const QString& mark, qlonglong whole, const QString& sep, qlonglong part,
                  int width) {
    constexpr qlonglong kPlain = 1000000000000LL;
    const auto latin1 = [](const QString& t) { return t.isEmpty() || t[0].unicode() <= 0xFF; };
    const bool plain = whole >= 0 && whole < kPlain && part >= 0 && part < kPlain &&
                       sep.size() == 1 && latin1(sep) && mark.size() <= 1 && latin1(mark);
    if (!plain) {
        return mark + QString::number(whole) + sep + Digits(static_cast<double>(part), width);
    }
    char buffer[32];
    std::size_t n = 0;
    const auto put = [&](qlonglong value, int minDigits) {
        char digits[16];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0);
        for (int k = count; k < minDigits; ++k) {
            buffer[n++] = '0';
        }
        while (count > 0) {
            buffer[n++] = digits[--count];
        }
    };
    if (!mark.isEmpty()) {
        buffer[n++] = static_cast<char>(mark[0].unicode());
    }
    put(whole, 1);
    buffer[n++] = static_cast<char>(sep[0].unicode());
    put(part, width);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(n));
}

// The whole and part a caption shows: with a fractional daily threshold the remaining
// minutes can be fractional; a part that rounds up to a whole hour is shown as that hour,
// never as ":60" or ".1000".
// static_cast<qlonglong>(std::round(value)) (halves away from zero) without a call for the
// values captions show: the whole part cut toward zero and the exact rest beside it.
qlonglong RoundedAway(double value) {
    if (!(std::fabs(value) < 4503599627370496.0)) {  // 2^52: whole already, or no number
        return static_cast<qlonglong>(std::round(value));
    }
    const auto whole = static_cast<qlonglong>(value);
    const double rest = value - static_cast<double>(whole);  // exact: same sign, same binade
    if (rest >= 0.5) {
        return whole + 1;
    }
    if (rest <= -0.5) {
        return whole - 1;
    }
    return whole;
}

std::pair<qlonglong, qlonglong> CaptionParts(double hours, double minutes, int16_t style) {
    auto whole = static_cast<qlonglong>(hours);
    const qlonglong perHour = style == 1 ? 1000 : 60;
    qlonglong part = style == 1 ? static_cast<qlonglong>(RoundHalfEven(1000.0 * minutes / 60.0))
                                : RoundedAway(minutes);
    if (part >= perHour) {
        whole += part / perHour;
        part %= perHour;
    }
    return {whole, part};
}

QString Caption(const FixedText<1>& mark, double hours, double minutes, const QString& sep,
                int16_t style) {
    const auto [whole, part] = CaptionParts(hours, minutes, style);
    return HoursText(mark.Raw(), whole, sep, part, style == 1 ? 3 : 2);
}

// Captions already written, by what they show: a card face shows the same few over and over,
// and a caption kept is handed out again without being written anew. One set per thread.
class CaptionMemo {
public:
    // HoursText of a mark of one Latin-1 byte (none when `mark` is -1) and separator `sep`. The
    // text stays until the next call.
    const QString& Text(int mark, qlonglong whole, char sep, qlonglong part, int width) {
        const bool keyed = whole >= 0 && whole < (qlonglong{1} << 24) && part >= 0 &&
                           part < (qlonglong{1} << 12) && width >= 0 && width < 4;
        if (!keyed) {
            unkept_ = Write(mark, whole, sep, part, width);
            return unkept_;
        }
        const std::uint64_t key =
            (std::uint64_t{1} << 63) | (static_cast<std::uint64_t>(whole) << 36) |
            (static_cast<std::uint64_t>(part) << 24) | (static_cast<std::uint64_t>(width) << 20) |
            (static_cast<std::uint64_t>(mark + 1) << 8) | static_cast<unsigned char>(sep);
        Entry& e = entries_[static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 55)];
        if (e.key != key) {
            e.key = key;
            e.text = Write(mark, whole, sep, part, width);
        }
        return e.text;
    }

private:
    static QString Write(int mark, qlonglong whole, char sep, qlonglong part, int width) {
        const QString markText = mark < 0 ? QString() : QString(QChar(static_cast<char16_t>(mark)));
        return HoursText(markText, whole, QString(QChar(static_cast<unsigned char>(sep))), part,
                         width);
    }

    struct Entry {
        std::uint64_t key = 0;  // 0: none kept
        QString text;
    };
    std::array<Entry, 512> entries_{};
    QString unkept_;  // the last caption too large for a key
};

// Each thread's memo, found by a call: the address of a thread's variable comes from the
// thread-local storage model, which the compiler may work out again at each use inside a loop
// (saving and restoring the registers about it each time); the result of a call it keeps in a
// register instead.
[[gnu::noinline]] CaptionMemo& Captions() {
    // A cache of the captions' facts, keyed by what they are made of; not program state.
    thread_local CaptionMemo memo;
    return memo;
}

const QString& FastCaption(CaptionMemo& memo, const FixedText<1>& mark, double hours,
                           double minutes, char sep, int16_t style) {
    const auto [whole, part] = CaptionParts(hours, minutes, style);
    return memo.Text(static_cast<unsigned char>(mark.bytes[0]), whole, sep, part,
                     style == 1 ? 3 : 2);
}

// Puts `text` into `target` unless that very text lies there already: a caption handed out by
// the memo again is then neither copied nor given back, which each costs an atomic count.
void PutCaption(QString& target, const QString& text) {
    if (target.constData() != text.constData() || target.size() != text.size()) {
        target = text;
    }
}

// The other-hours codes, in the order of OtherHoursTotal.
constexpr std::string_view kOtherHoursCodes[] = {"PHT", "PBT", "VT", "PVT", "SL",
                                                 "PSL", "PCT", "PT", "PPT"};

Currency& OtherHoursTotal(CardTotalsFigures& r, int kind) {
    Currency* const totals[] = {&r.TotPHT, &r.TotPBT, &r.TotVT, &r.TotPVT, &r.TotSL,
                                &r.TotPSL, &r.TotPCT, &r.TotPT, &r.TotPPT};
    return *totals[kind];
}

// What an other-hours entry ("PSL 08:30", "VT 04.50") says, read from its bytes alone: the
// total it counts to (its place among the codes; -1 for "CT", unknown codes and entries
// without a separator) and its minutes.
struct OtherHoursEntry {
    int kind = -1;
    Currency minutes;
};

OtherHoursEntry ReadOtherHours(std::string_view raw) {
    const std::string_view text = TrimBlanks(raw);
    std::size_t sep = text.find('.');
    const bool hundredths = sep != std::string_view::npos;
    if (!hundredths) {
        sep = text.find(':');
    }
    if (sep == std::string_view::npos) {
        return {};
    }
    double minutes = LeadingNumberOf(text.substr(text.size() > 2 ? text.size() - 2 : 0));
    if (hundredths) {
        minutes = RoundHalfEven(minutes * 60.0 / 100.0);
    }
    const std::size_t hoursAt = sep > 2 ? sep - 2 : 0;
    const double hours = LeadingNumberOf(text.substr(hoursAt, sep - hoursAt));
    const std::string_view code = TrimSpaces(text.substr(0, hoursAt));
    OtherHoursEntry entry;
    for (int k = 0; k < static_cast<int>(std::size(kOtherHoursCodes)); ++k) {
        if (code == kOtherHoursCodes[k]) {
            entry.kind = k;
            entry.minutes = Currency::FromDouble(60.0 * hours + minutes);
            break;
        }
    }
    return entry;
}

// Other-hours entries already read, by their bytes, as PunchFactsMemo keeps punch texts.
class OtherHoursMemo {
public:
    const OtherHoursEntry& Of(const FixedText<12>& text) {
        const FieldKey key = KeyOf(text);
        const std::uint64_t mixed =
            (key.head ^ (std::uint64_t{key.tail} << 17)) * 0x9E3779B97F4A7C15ULL;
        Slot& e = slots_[static_cast<std::size_t>(mixed >> 58)];
        if (!e.used || !(e.key == key)) {
            e.key = key;
            e.used = true;
            e.entry = ReadOtherHours(text.View());
        }
        return e.entry;
    }

private:
    struct Slot {
        FieldKey key;
        bool used = false;
        OtherHoursEntry entry;
    };
    std::array<Slot, 64> slots_{};  // the top six bits of the mixed key
};

// The thread's OtherHoursMemo, found by a call as Captions finds its memo.
[[gnu::noinline]] OtherHoursMemo& OtherHoursEntries() {
    // A cache, keyed by what its entries are made of; not program state.
    thread_local OtherHoursMemo memo;
    return memo;
}

// Adds the card's other-hours entries to the totals of `into`: every entry of every project
// page, once, on the page it was typed into (the time editor saves an entry into the page it
// shows). An entry counts when its date reads as one (`dayOf` gives kNone for a date that
// does not) and `counts` takes that day.
template <class DayOfKey, class Counts>
void AddOtherHoursOf(const CardSet& card, DayOfKey dayOf, Counts counts, CardTotalsFigures& into) {
    OtherHoursMemo& entries = OtherHoursEntries();
    const int pages = std::clamp<int>(card[1].PageCount, 1, CardPage::kMaxPages);
    for (int p = 1; p <= pages; ++p) {
        const CardPage& page = card[static_cast<std::size_t>(p)];
        for (int slot = CardPage::kFirstOtherHoursSlot; slot <= CardPage::kLastOtherHoursSlot;
             ++slot) {
            const FieldKey dateKey = KeyOf(page.PunchDate[slot]);
            if (IsEmptyKey(dateKey)) {
                continue;  // no date
            }
            const qint64 date = dayOf(dateKey);
            if (date == kNone || !counts(date)) {
                continue;
            }
            const OtherHoursEntry& entry = entries.Of(page.PunchText[slot]);
            if (entry.kind >= 0) {
                OtherHoursTotal(into, entry.kind) += entry.minutes;
            }
        }
    }
}

// Equal once both are in capitals: Latin-1 letters compared as QString::toUpper compares them
// (the two small letters whose capitals lie outside Latin-1 equal only themselves).
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    const auto upper = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        const bool small = (u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7);
        return small ? static_cast<unsigned char>(u - 0x20) : u;
    };
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (upper(a[k]) != upper(b[k])) {
            return false;
        }
    }
    return true;
}

}  // namespace

QString DayCaption(const FixedText<1>& mark, double hours, double minutes, const QString& sep,
                   int16_t style) {
    if (sep.size() == 1 && sep[0].unicode() <= 0xFF) {
        return FastCaption(Captions(), mark, hours, minutes, static_cast<char>(sep[0].unicode()),
                           style);
    }
    return Caption(mark, hours, minutes, sep, style);
}

Engine::Engine(const CardSet& card, const TotalsSettings& settings, TotalsResult& result,
               bool weekOnce)
    : card_(card), head_(card[1]), settings_(settings), r_(result), weekOnceAllowed_(weekOnce) {
    if (settings.page >= 1 && settings.page <= CardPage::kMaxPages) {
        page_ = &card[settings.page];
    }
}

namespace {

// What a punch text says, read from its bytes alone (the same text always says the same), as
// the work slot it makes in a slot with a date.
WorkSlot ReadPunchSlot(std::string_view raw) {
    WorkSlot s{kNone, false, false, false, false, false};
    s.breakLetter =
        std::any_of(raw.begin(), raw.end(), [](char c) { return c == 'b' || c == 'B'; });
    const PunchMarkers bound = ReadPunchMarkerBytes(raw);
    s.carriedMark = bound.carried;
    s.carriedBreak = bound.carried && bound.breakPunch;
    std::string_view time = TrimBlanks(raw);
    s.pairCarried = StripPunchMarkers(time).carried;
    if (const std::optional<int> minute = MinuteOfDay(time)) {
        s.minute = qint64{*minute};
    }
    return s;
}

// The thread's PunchFactsMemo, found by a call as Captions finds its memo.
[[gnu::noinline]] PunchFactsMemo& TextFacts() {
    // A cache, keyed by what its facts are made of; not program state.
    thread_local PunchFactsMemo memo;
    return memo;
}

}  // namespace

void PunchFactsMemo::Read(Entry& e, FieldKey key) {
    e.key = key;
    e.used = true;
    e.slot = ReadPunchSlot(FieldOf(key).View());
}

qint64 Engine::FindDay(FieldKey key) {
    for (std::size_t k = 0; k < knownDates_; ++k) {
        if (dateKeys_[k] == key) {
            lastDate_ = k;
            return dateDays_[k];
        }
    }
    const QDate read = dates_.ReadField(FieldOf(key));
    const qint64 day = read.isValid() ? read.toJulianDay() : kNone;
    if (knownDates_ < kKeptDates) {
        dateKeys_[knownDates_] = key;
        dateDays_[knownDates_] = day;
        lastDate_ = knownDates_++;
    }
    return day;
}

void Engine::LinkNextCard() {
    if (settings_.nextCard == nullptr) {
        return;
    }
    const CardSet& next = *settings_.nextCard;
    const std::string_view project =
        page_ != nullptr ? TrimBlanks(page_->ProjectName.View()) : std::string_view();
    int16_t found = 0;
    for (int p = 1; p <= CardPage::kMaxPages; ++p) {
        if (SameIgnoringCase(TrimBlanks(next[p].ProjectName.View()), project)) {
            found = static_cast<int16_t>(p);
            break;
        }
    }
    r_.LinkPageFound = found;
    linked_ = found > 0;
}

void Engine::LayOut() {
    // Day d's twelve punches go to work slots 12d to 12d+11, in the order the day fills them;
    // the linked page's first day follows from slot 84.
    LinkNextCard();
    const CardPage* next = linked_ ? &(*settings_.nextCard)[*r_.LinkPageFound] : nullptr;
    nextPage_ = next;
    // This is the engine's busiest loop. Each day's slots are walked twice: first for what
    // their texts say, then for the dates of the slots with a time, so that neither walk keeps
    // more at hand than the processor's registers hold.
    PunchFactsMemo& texts = TextFacts();
    LastDate last;
    WorkSlot* row = slots_.data();
    for (int d = 0; d < kWorkSlots / 12; ++d, row += 12) {
        const CardPage* from = d <= 6 ? page_ : d == 7 ? next : nullptr;
        if (from == nullptr) {
            std::fill_n(row, 12, WorkSlot{kNone, false, false, false, false, true});
            rowCarried_[static_cast<std::size_t>(d)] = false;
            rowCarriedBreak_[static_cast<std::size_t>(d)] = false;
            continue;
        }
        // The day's fields lie in three runs of four, one in each block.
        const int first = PunchSlot(0, d <= 6 ? d : 0, 0);
        WorkSlot* s = row;
        for (int block = 0; block < 3; ++block) {
            const FixedText<12>* date = &from->PunchDate[first + PunchSlot(block, 0, 0)];
            const FixedText<12>* text = &from->PunchText[first + PunchSlot(block, 0, 0)];
            for (int pos = 0; pos < 4; ++pos, ++s) {
                ReadSlotText(*s, date[pos], text[pos], texts);
            }
        }
        bool carried = false;
        bool carriedBreak = false;
        for (int n = 0; n < 12; ++n) {
            carried = carried | row[n].carriedMark;
            carriedBreak = carriedBreak | row[n].carriedBreak;
        }
        rowCarried_[static_cast<std::size_t>(d)] = carried;
        rowCarriedBreak_[static_cast<std::size_t>(d)] = carriedBreak;
        s = row;
        for (int block = 0; block < 3; ++block) {
            const FixedText<12>* date = &from->PunchDate[first + PunchSlot(block, 0, 0)];
            for (int pos = 0; pos < 4; ++pos, ++s) {
                if (s->minute != kNone) {
                    ReadSlotDate(*s, date[pos], last);
                }
            }
        }
    }
}

const CardPage* Engine::LinkedPageOf(const CardPage& page) const {
    if (settings_.nextCard == nullptr) {
        return nullptr;
    }
    const CardSet& next = *settings_.nextCard;
    const std::string_view project = TrimBlanks(page.ProjectName.View());
    for (int p = 1; p <= CardPage::kMaxPages; ++p) {
        if (SameIgnoringCase(TrimBlanks(next[p].ProjectName.View()), project)) {
            return &next[p];
        }
    }
    return nullptr;
}

void Engine::ReadRow(const CardPage& from, int day, WorkSlot* row) {
    PunchFactsMemo& texts = TextFacts();
    LastDate last;
    for (int n = 0; n < 12; ++n) {
        const auto slot = static_cast<std::size_t>(PunchSlot(n / 4, day, n % 4));
        ReadSlotText(row[n], from.PunchDate[slot], from.PunchText[slot], texts);
        if (row[n].minute != kNone) {
            ReadSlotDate(row[n], from.PunchDate[slot], last);
        }
    }
}

namespace {

// A punch of one page in a day row: the page's place in the list of pages and the punch's
// place in the row, 0 to 11.
struct MadePunch {
    std::size_t page = 0;
    int n = 0;
};

// The punches of one page in a day row that stay together when the row's punches of all pages
// are put in the order they were made: a pair (an IN and the punch that closes it), the OUT
// the row begins with (it closes a shift of the row before), or a last IN.
struct Stretch {
    std::vector<MadePunch> punches;
    qint64 moment = kNone;  // the moment of its first punch
};

// The order in which one row's punches of all pages were made: each page's in the row's order,
// and the pages' stretches interleaved so that each punch can be placed (PlaceInTime) at or
// after the one made before it, the stretches that begin earliest on the clock tried first. A
// search that finds no such order within its bound takes the stretches as they begin on the
// clock.
class RowOrder {
public:
    RowOrder(const std::vector<std::vector<Stretch>>& stretches,
             const std::vector<std::array<WorkSlot, 12>>& rows, qint64 before)
        : stretches_(stretches), rows_(rows), before_(before), next_(stretches.size(), 0) {}

    std::vector<MadePunch> Find() {
        if (!Extend(before_)) {
            std::fill(next_.begin(), next_.end(), 0);
            order_.clear();
            while (const Stretch* s = Earliest()) {
                order_.insert(order_.end(), s->punches.begin(), s->punches.end());
            }
        }
        return order_;
    }

private:
    // The next stretches of the pages, those that begin earliest on the clock first (by page
    // among equals).
    std::vector<std::size_t> Candidates() const {
        std::vector<std::size_t> pages;
        for (std::size_t k = 0; k < stretches_.size(); ++k) {
            if (next_[k] < stretches_[k].size()) {
                pages.push_back(k);
            }
        }
        std::stable_sort(pages.begin(), pages.end(), [this](std::size_t a, std::size_t b) {
            return stretches_[a][next_[a]].moment < stretches_[b][next_[b]].moment;
        });
        return pages;
    }
    // The earliest next stretch, taken; null when none is left.
    const Stretch* Earliest() {
        const std::vector<std::size_t> pages = Candidates();
        if (pages.empty()) {
            return nullptr;
        }
        return &stretches_[pages.front()][next_[pages.front()]++];
    }
    // Orders the stretches still left after those in order_, the last placed at `last`.
    bool Extend(qint64 last) {
        const std::vector<std::size_t> pages = Candidates();
        if (pages.empty()) {
            return true;
        }
        for (const std::size_t k : pages) {
            if (--budget_ < 0) {
                return false;
            }
            const Stretch& s = stretches_[k][next_[k]];
            std::array<WorkSlot, 2> punches{};
            std::array<qint64, 2> instants{};
            int count = 0;
            for (const MadePunch& p : s.punches) {
                punches[static_cast<std::size_t>(count++)] =
                    rows_[p.page][static_cast<std::size_t>(p.n)];
            }
            PlaceInTime(punches.data(), count, instants.data(), last);
            qint64 reached = last;
            bool inOrder = true;
            for (int i = 0; i < count; ++i) {
                const auto at = static_cast<std::size_t>(i);
                if (punches[at].minute == kNone) {
                    continue;
                }
                inOrder = inOrder && (reached == kNone || instants[at] >= reached);
                reached = instants[at];
            }
            if (!inOrder) {
                continue;
            }
            order_.insert(order_.end(), s.punches.begin(), s.punches.end());
            ++next_[k];
            if (Extend(reached)) {
                return true;
            }
            --next_[k];
            order_.resize(order_.size() - s.punches.size());
            if (budget_ < 0) {
                return false;
            }
        }
        return false;
    }

    const std::vector<std::vector<Stretch>>& stretches_;
    const std::vector<std::array<WorkSlot, 12>>& rows_;
    const qint64 before_;
    std::vector<std::size_t> next_;  // each page's next stretch
    std::vector<MadePunch> order_;
    int budget_ = 512;  // stretches tried at most
};

}  // namespace

void Engine::PlaceOverPages() {
    // The card's pages, and the computed page when it lies beyond them.
    std::vector<const CardPage*> pages;
    const int count = std::clamp<int>(head_.PageCount, 1, CardPage::kMaxPages);
    for (int p = 1; p <= count; ++p) {
        pages.push_back(&card_[static_cast<std::size_t>(p)]);
    }
    if (std::find(pages.begin(), pages.end(), page_) == pages.end()) {
        pages.push_back(page_);
    }
    if (pages.size() < 2 || page_ == nullptr) {
        return;
    }
    const auto own =
        static_cast<std::size_t>(std::find(pages.begin(), pages.end(), page_) - pages.begin());
    std::vector<std::array<WorkSlot, 12>> rows(pages.size());
    qint64 previous = kNone;
    for (int d = 0; d < kWorkSlots / 12; ++d) {
        std::vector<std::vector<Stretch>> stretches(pages.size());
        for (std::size_t k = 0; k < pages.size(); ++k) {
            std::array<WorkSlot, 12>& row = rows[k];
            const CardPage* from = d <= 6 ? pages[k] : LinkedPageOf(*pages[k]);
            if (k == own) {
                std::copy_n(&slots_[12 * d], 12, row.begin());
            } else if (from == nullptr) {
                row.fill(WorkSlot{kNone, false, false, false, false, true});
            } else {
                ReadRow(*from, d <= 6 ? d : 0, row.data());
            }
            std::vector<int> dated;
            for (int n = 0; n < 12; ++n) {
                if (!row[static_cast<std::size_t>(n)].dateEmpty) {
                    dated.push_back(n);
                }
            }
            std::size_t i = 0;
            while (i < dated.size()) {
                const std::size_t length = i == 0 && dated[0] % 2 == 1 ? 1 : 2;
                Stretch s;
                for (std::size_t j = i; j < std::min(i + length, dated.size()); ++j) {
                    s.punches.push_back(MadePunch{k, dated[j]});
                }
                s.moment = row[static_cast<std::size_t>(dated[i])].minute;
                stretches[k].push_back(std::move(s));
                i += length;
            }
        }
        const std::vector<MadePunch> order = RowOrder(stretches, rows, previous).Find();
        std::vector<WorkSlot> made;
        for (const MadePunch& p : order) {
            made.push_back(rows[p.page][static_cast<std::size_t>(p.n)]);
        }
        std::vector<qint64> instants(made.size(), kNone);
        PlaceInTime(made.data(), static_cast<int>(made.size()), instants.data(), previous);
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (made[i].minute == kNone) {
                continue;
            }
            previous = instants[i];
            if (order[i].page == own) {
                instants_[static_cast<std::size_t>(12 * d + order[i].n)] = instants[i];
            }
        }
    }
}

const FixedText<12>& Engine::SlotDate(int slot) const {
    const int d = slot / 12;
    const int n = slot % 12;
    const CardPage* from = d <= 6 ? page_ : d == 7 ? nextPage_ : nullptr;
    if (from == nullptr) {
        return kBlankSlot;
    }
    return from->PunchDate[PunchSlot(n / 4, d <= 6 ? d : 0, n % 4)];
}

void Engine::Pass(bool breaks) {
    // The day pass opens pairs on IN slots and closes them on OUT slots; the break pass opens
    // breaks on OUT slots and closes them on the slots after: its bounds lie one slot over.
    const int o = breaks ? 1 : 0;
    const auto moveBounds = [&](int firstIn, int lastIn, int firstOut, int lastOut) {
        // The next day's carried punches move the bounds onto them; the last one found wins.
        // The bounds lie in one row of work slots, which the layout marked when any of its
        // slots is carried: a row without one is not walked.
        const auto rowOf = static_cast<std::size_t>(firstIn / 12);
        if (!(breaks ? rowCarriedBreak_ : rowCarried_)[rowOf]) {
            return false;
        }
        bool found = false;
        const auto carried = [&](int s) {
            const WorkSlot& slot = slots_[s];
            return breaks ? slot.carriedBreak : slot.carriedMark;
        };
        bool openerCarried = false;
        for (int s = firstIn; s <= lastIn; s += 2) {
            if (carried(s)) {
                r_.LastInSlot = static_cast<int16_t>(s);
                openerCarried = true;
            }
        }
        for (int s = firstOut; s <= lastOut; s += 2) {
            if (carried(s)) {
                r_.LastOutSlot = static_cast<int16_t>(s);
                found = true;
            }
        }
        // A pair opened by a carried punch belongs to the day before, whether or not the punch
        // that closes it was carried too. The next day starts past the opener, so the bounds
        // reach the slot after it: the pair counts on the day before rather than on neither.
        if (openerCarried && r_.LastOutSlot < r_.LastInSlot + 1) {
            r_.LastOutSlot = static_cast<int16_t>(r_.LastInSlot + 1);
        }
        return found || openerCarried;
    };
    // The row of twelve work slots after the row from `row`: the next of the card's days, or
    // after the last day the first day of the linked page of the next card; -1 when none.
    const int lastDay = r_.lastDay;
    const auto rowAfter = [&](int row) {
        if (row < 12 * lastDay) {
            return row + 12;
        }
        return row == 12 * lastDay && linked_ ? kNextCardSlot : -1;
    };
    // The OUT the row from `row` begins with: its first dated slot when that is an OUT slot;
    // -1 when the row begins with an IN or holds no punch.
    const auto leadingOut = [&](int row) {
        if (row < 0) {
            return -1;
        }
        for (int s = row; s < row + 12; ++s) {
            if (!slots_[s].dateEmpty) {
                return s % 2 == 1 ? s : -1;
            }
        }
        return -1;
    };
    // Whether the OUT in slot `closer` and the punch before it (the IN it would close) lie
    // less than a day apart, in this order: a shift across midnight, not an IN and an OUT that
    // each lost their other half on days that follow one another.
    const auto withinADay = [&](int closer) {
        int opener = closer - 1;
        while (opener >= 0 && slots_[opener].dateEmpty) {
            --opener;
        }
        if (opener < 0 || slots_[opener].minute == kNone || slots_[closer].minute == kNone) {
            return false;
        }
        const qint64 elapsed = instants_[closer] - instants_[opener];
        return elapsed >= 0 && elapsed < 1440;
    };
    // A shift across midnight is counted once, on one day, whatever was answered at its ends:
    // an OUT that begins the next row, carried or not, closes the shift the day leaves open
    // (an IN that begins a row opens a shift of that row's own). And the shift whose IN was
    // carried into the next row, with nothing after it there, closes on the OUT the row after
    // that begins with. Only a pair left open reaches the moved bound: the pairing closes a
    // pair on the next dated slot and opens no pair past the day's last IN slot. True when
    // the bound moved. The day pass only: a break's bounds are its marks.
    const auto reachOpenShift = [&](int nextRow) {
        if (breaks) {
            return false;
        }
        int closer = leadingOut(nextRow);
        if (r_.LastInSlot >= nextRow) {
            bool after = false;
            for (int s = r_.LastInSlot + 1; s < nextRow + 12; ++s) {
                after = after || !slots_[s].dateEmpty;
            }
            if (!after) {
                closer = std::max(closer, leadingOut(rowAfter(nextRow)));
            }
        }
        if (closer > r_.LastOutSlot && withinADay(closer)) {
            r_.LastOutSlot = static_cast<int16_t>(closer);
            return true;
        }
        return false;
    };
    const auto runDay = [&](int k, int start) {
        if (breaks) {
            // The bounds keep the day's last OUT slot (12k + 11) out of the break starts; yet
            // a break opened there is the day's as much as one opened two slots earlier, and
            // ends in the next day's slots when a carried break end moved the closing bound
            // there. The break pass opens on every OUT slot of the day, as the day pass opens
            // on every IN slot.
            const int lastStart = std::max<int>(r_.LastInSlot, 12 * k + 11);
            CalcWeekTotals(k, start, lastStart, r_.LastOutSlot, 12 * k + 10);
        } else {
            CalcDayTotals(k, start, r_.LastInSlot, r_.LastOutSlot, 12 * k + 11,
                          static_cast<int16_t>(k));
        }
    };
    r_.LastInSlot = 0;
    for (int k = 0; k < lastDay; ++k) {
        const int start = k == 0 ? o : std::max(r_.LastInSlot + 2, 12 * k + o);
        r_.LastInSlot = static_cast<int16_t>(12 * k + 10 - o);
        r_.LastOutSlot = static_cast<int16_t>(12 * k + 11 - o);
        moveBounds(12 * k + 12 + o, 12 * k + 22 - o, 12 * k + 13 - o, 12 * k + 23 - o);
        reachOpenShift(12 * k + 12);
        runDay(k, start);
    }
    const int k = lastDay;
    const int start = r_.LastInSlot < 1 ? o : std::max(r_.LastInSlot + 2, 12 * k + o);
    r_.LastInSlot = static_cast<int16_t>(12 * k + 10 - o);
    r_.LastOutSlot = static_cast<int16_t>(12 * k + 11 - o);
    if (!linked_) {
        runDay(k, start);
        return;
    }
    if (moveBounds(kNextCardSlot + o, kNextCardSlot + 10 - o, kNextCardSlot + 1 - o,
                   kNextCardSlot + 11 - o)) {
        r_.DayCarryMark[k] = "+";
    }
    const bool reached = reachOpenShift(kNextCardSlot);
    const int examined = lastOut_;
    runDay(k, start);
    if (reached && lastOut_ != examined && lastOut_ >= kNextCardSlot) {
        r_.DayCarryMark[k] = "+";  // the day's shift closed in the next card
    }
}

// The card's other-hours entries, whichever page is computed; the time sheet counts those
// dated inside its range.
void Engine::TotalOtherHours() {
    AddOtherHoursOf(
        card_, [this](const FieldKey& key) { return DayOf(key); },
        [this](qint64 day) { return !settings_.sheet || range_.Contains(day); }, r_);
}

void WriteCaptionsOf(const TotalsResult& r, const TotalsSettings& settings,
                     BoundedArray<QString, 0, 6>& regular, BoundedArray<QString, 0, 6>& overtime,
                     QString& other) {
    CaptionMemo& memo = Captions();
    const char sep = HourSeparator(settings);
    const Currency otherTotal = r.TotPSL + r.TotSL + r.TotPVT + r.TotVT + r.TotPPT + r.TotPT +
                                r.TotPCT + r.TotPHT + r.TotPBT;
    const double otherMinutes = otherTotal.ToDouble();
    const double otherHours = std::floor(otherMinutes / 60.0);
    double otherRest = otherMinutes - 60.0 * otherHours;
    if (settings.hoursStyle == 1) {
        otherRest = RoundHalfEven(100.0 * otherRest / 60.0);
    }
    PutCaption(other, memo.Text(-1, static_cast<qlonglong>(otherHours), sep,
                                static_cast<qlonglong>(std::round(otherRest)), 2));
    for (std::size_t d = 0; d <= 6; ++d) {
        PutCaption(regular[d], FastCaption(memo, r.DayCarryMark[d], r.DayReg[1][d], r.DayReg[2][d],
                                           sep, settings.hoursStyle));
        PutCaption(overtime[d], FastCaption(memo, r.DayCarryMark[d], r.DayOT[1][d], r.DayOT[2][d],
                                            sep, settings.hoursStyle));
    }
}

void Engine::WriteCaptions() {
    if (!settings_.captions) {
        return;  // nobody shows them
    }
    WriteCaptionsOf(r_, settings_, r_.RegHoursCaption, r_.OTHoursCaption, r_.OtherHoursCaption);
}

bool Engine::Run() {
    for (std::size_t d = 0; d <= 6; ++d) {
        r_.DayCarryMark[d] = " ";
        r_.dayFlagsLeft[d] = settings_.dayFlags[d];
    }
    if (settings_.sheet) {
        range_ = SheetRange{settings_.sheetFrom, settings_.sheetThru};
    }
    breakAllowance_ = 5.0 * LeadingNumberOf(head_.PaidBreakMinutes[0].View());
    ReadOvertimeRule();
    // A day's minutes only ever grow in a pass while no paid break takes time off; and the
    // split over the week is exact in whole minutes of a whole threshold.
    weekThreshold_ = WeekThreshold();
    std::int64_t wholeThreshold = 0;
    weekOnce_ = weekOnceAllowed_ && breakAllowance_ >= 0 &&
                (!weekThreshold_ || AsWholeMinutes(*weekThreshold_, wholeThreshold));
    LayOut();
    if (PlaceInTime(slots_.data(), kWorkSlots, instants_.data())) {
        PlaceOverPages();
    }
    r_.lastDay = std::clamp<int>(head_.LastDayIndex, 0, 6);
    Pass(false);
    SplitWeekAfterPass();
    Pass(true);
    SplitWeekAfterPass();
    if (weekOnce_ && weekThreshold_ && !wholeDays_) {
        return false;
    }
    // The regular minutes are final only after the break pass.
    for (int k = 0; k <= r_.lastDay; ++k) {
        AccumWeekday(static_cast<int16_t>(k));
    }
    TotalOtherHours();

    double regular = 0;
    double overtime = 0;
    for (int d = 0; d <= 6; ++d) {
        regular += RegularOf(d);
        overtime += OvertimeOf(d);
    }
    r_.RegMinutes = static_cast<int32_t>(RoundHalfEven(regular));
    r_.OTMinutes = static_cast<int32_t>(RoundHalfEven(overtime));
    if (lastOut_ >= 0) {
        FixedText<12> date;
        date.AssignBytes(TrimBlanks(SlotDate(lastOut_).View()));
        r_.LastOutDate = date;
    }
    WriteCaptions();
    return true;
}

}  // namespace totals

TotalsResult CalcCardTotals(const CardSet& card, const TotalsSettings& settings) {
    TotalsResult result;
    if (!totals::Engine(card, settings, result).Run()) {
        result = TotalsResult{};
        totals::Engine(card, settings, result, false).Run();
    }
    return result;
}

void AddCardOtherHours(const CardSet& card, const QDate& from, const QDate& thru,
                       CardTotalsFigures& into) {
    const DateBytesReader dates;
    const qint64 first = from.isValid() ? from.toJulianDay() : totals::kNone;
    const qint64 last = thru.isValid() ? thru.toJulianDay() : totals::kNone;
    totals::AddOtherHoursOf(
        card,
        [&dates](const totals::FieldKey& key) {
            const QDate date = dates.ReadField(totals::FieldOf(key));
            return date.isValid() ? date.toJulianDay() : totals::kNone;
        },
        [first, last](qint64 day) {
            return first != totals::kNone && last != totals::kNone && day >= first && day <= last;
        },
        into);
}

QString DayHoursCaption(const FixedText<1>& mark, double hours, double minutes,
                        const QString& separator, int16_t hoursStyle) {
    return totals::DayCaption(mark, hours, minutes, separator, hoursStyle);
}

}  // namespace pw
