#include "printing/card_export.h"

#include "core/date_text.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pw {

namespace {

constexpr std::string_view kCsvSeparator = " , , , , , , , ";
constexpr std::string_view kRule = "-----------------------------------------";  // 41

// Whole hours and their minute (or hundredths) part of an hour caption, split at the first
// hours separator; a caption without one gives "0" and "00".
// The captions are a few characters: they are looked through here, without a call.
std::pair<QStringView, QStringView> SplitHours(QStringView caption, QChar separator) {
    for (qsizetype at = 0; at < caption.size(); ++at) {
        if (caption[at] == separator) {
            return {caption.left(at), caption.mid(at + 1)};
        }
    }
    return {u"0", u"00"};
}

// `text` without the blanks at either end, as QStringView::trimmed gives it. Most texts here are
// short and start and end with their text: they are looked at here, without a call.
[[gnu::always_inline]] inline QStringView Trim(QStringView text) {
    const QChar* begin = text.data();
    const QChar* end = begin + text.size();
    while (begin < end && begin->isSpace()) {
        ++begin;
    }
    while (end > begin && end[-1].isSpace()) {
        --end;
    }
    return QStringView(begin, end);
}

bool IsNumber(const QString& text) {
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

// A spreadsheet reads a field that begins with a quote as quoted text and may then take what
// the quotes hold as a formula: the quote counts as a formula's start too.
bool StartsAFormula(QChar c) {
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'"';
}

// Whether the first character of `parts`, read as one text, that is not blank starts a formula.
bool LeadsAFormula(std::initializer_list<QStringView> parts) {
    for (const QStringView part : parts) {
        for (const QChar c : part) {
            if (!c.isSpace()) {
                return StartsAFormula(c);
            }
        }
    }
    return false;
}

// True for a figure of the program's own: a "+" or "-" sign, then digits with their hours
// separators or decimal point ("+8:00", the hours of a day carried over; "-0:15"). A spreadsheet
// reads it as the hours or the number it is, never as a formula.
bool IsSignedFigure(QStringView text) {
    text = Trim(text);
    if (text.size() < 2 || (text.front() != u'+' && text.front() != u'-')) {
        return false;
    }
    bool digit = false;
    for (const QChar c : text.mid(1)) {
        if (c >= u'0' && c <= u'9') {
            digit = true;
        } else if (c != u':' && c != u'.') {
            return false;
        }
    }
    return digit;
}

}  // namespace

namespace {

constexpr std::array<char, 256> kFieldByte = [] {
    std::array<char, 256> bytes{};
    for (std::size_t c = 0; c < bytes.size(); ++c) {
        bytes[c] = c == ',' || c == '\r' || c == '\n' ? ' ' : static_cast<char>(c);
    }
    return bytes;
}();

void FieldBytesOneByOne(char* __restrict out, const char16_t* __restrict text, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i];
        out[i] = u > 0xff ? '?' : kFieldByte[u];
    }
}

#if defined(__SSE2__)
// The bytes of the characters `v` (8 or, `four`, 4 of them at `text`) when none is a comma, a
// line break or beyond Latin-1: their low halves. Else one by one.
inline void FieldBlock(char* out, const char16_t* text, __m128i v, bool four) {
    const __m128i odd =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16(',')),
                                  _mm_cmpeq_epi16(v, _mm_set1_epi16('\r'))),
                     _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16('\n')), _mm_srli_epi16(v, 8)));
    const int plain = _mm_movemask_epi8(_mm_cmpeq_epi16(odd, _mm_setzero_si128()));
    if ((four ? plain & 0xff : plain) != (four ? 0xff : 0xffff)) {
        FieldBytesOneByOne(out, text, four ? 4 : 8);
        return;
    }
    const __m128i bytes = _mm_packus_epi16(v, v);
    if (four) {
        const int word = _mm_cvtsi128_si32(bytes);
        std::memcpy(out, &word, 4);
    } else {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), bytes);
    }
}
#endif

// A field's characters are written a block of them at a time: the blocks of a run that is not
// a multiple of one overlap, each character written to the same byte twice.
inline void FieldBytes(char* __restrict out, const char16_t* __restrict text, qsizetype n) {
#if defined(__SSE2__)
    const auto eight = [&](qsizetype at) {
        FieldBlock(out + at, text + at,
                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at)), false);
    };
    const auto four = [&](qsizetype at) {
        FieldBlock(out + at, text + at,
                   _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text + at)), true);
    };
    if (n >= 8) {
        qsizetype i = 0;
        for (; i + 8 <= n; i += 8) {
            eight(i);
        }
        if (i < n) {
            eight(n - 8);
        }
        return;
    }
    if (n >= 4) {
        four(0);
        four(n - 4);
        return;
    }
#endif
    FieldBytesOneByOne(out, text, n);
}

}  // namespace

void FieldByteRun(char* out, const char16_t* text, qsizetype n) {
    FieldBytes(out, text, n);
}

namespace {

// Writes the lines of one exported page straight into the file's bytes: one byte a character
// ("?" for one Latin-1 lacks), every line ended by CR LF. No line or field is built as a text
// of its own first.
class Writer {
public:
    Writer(const CardSheet& sheet, ExportFormat format, QByteArray& out)
        : s_(sheet),
          csv_(format == ExportFormat::Csv),
          out_(out),
          used_(out.size()),
          bytes_(out.data()),
          room_(out.size()) {}

    void Write() {
        Header();
        Grid();
        if (!s_.morePages) {
            Summary();
        }
        out_.truncate(used_);
    }

private:
    // --- the bytes
    // Room for `n` more bytes at the end of the file; where they go. The bytes are grown ahead
    // to their whole room (at least 4 KiB more), so that most pieces only move the end; Write
    // cuts them back to what was written.
    char* Grow(qsizetype n) {
        const qsizetype at = used_;
        if (at + n > room_) [[unlikely]] {
            MakeRoom(at + n);
        }
        used_ = at + n;
        return bytes_ + at;
    }
    [[gnu::noinline]] void MakeRoom(qsizetype size) {
        out_.resize(std::max<qsizetype>(out_.capacity(), size + 4096));
        bytes_ = out_.data();
        room_ = out_.size();
    }
    static char Latin1(char16_t u) { return u > 0xff ? '?' : static_cast<char>(u); }
    void Text(QStringView text) {
        char* p = Grow(text.size());
        for (const QChar c : text) {
            *p++ = Latin1(c.unicode());
        }
    }
    void Text(std::string_view text) {
        const auto n = static_cast<qsizetype>(text.size());
        if (n > 0) {
            std::memcpy(Grow(n), text.data(), text.size());
        }
    }
    void Spaces(qsizetype n) {
        if (n > 0) {
            std::memset(Grow(n), ' ', static_cast<std::size_t>(n));
        }
    }
    void Pad(QStringView text, qsizetype width) {
        Text(text);
        Spaces(width - text.size());
    }
    void Right(QStringView text, qsizetype width) {
        Spaces(width - text.size());
        Text(text);
    }
    void Comma() { *Grow(1) = ','; }
    void End() { std::memcpy(Grow(2), "\r\n", 2); }
    void Line(std::string_view text) {
        Text(text);
        End();
    }

    // One comma-separated field, made safe as CsvText makes it.
    void Field(QStringView text) {
        if (LeadsAFormula({text})) {
            Text(CsvText(text.toString()));
            return;
        }
        FieldBytes(Grow(text.size()), text.utf16(), text.size());
    }
    // One field of the program's own figures (a punch, a day's hours, other hours): a signed
    // figure is written as it stands, anything else as Field writes it.
    void Figure(QStringView text) {
        // Most figures are empty or start with what neither signs a figure nor starts a formula
        // (a digit; the NULs of a slot never written): written as they are.
        if (text.isEmpty() || (!text.front().isSpace() && !StartsAFormula(text.front()))) {
            FieldBytes(Grow(text.size()), text.utf16(), text.size());
            return;
        }
        if (IsSignedFigure(text)) {
            FieldBytes(Grow(text.size()), text.utf16(), text.size());
            return;
        }
        Field(text);
    }
    void Fields(std::initializer_list<QStringView> fields) {
        bool first = true;
        for (const QStringView f : fields) {
            if (!first) {
                Comma();
            }
            first = false;
            Field(f);
        }
    }

    // The text `parts` make together, written as Field writes it (comma-separated), or padded
    // to `width` after it (`right` false) or before it (plain text): each part straight where
    // it goes. A field that starts a formula is made whole first, for CsvText.
    void Joined(std::initializer_list<QStringView> parts, qsizetype width = 0, bool right = false) {
        if (csv_) {
            if (LeadsAFormula(parts)) {
                QString whole;
                for (const QStringView p : parts) {
                    whole += p;
                }
                Field(whole);
                return;
            }
            for (const QStringView p : parts) {
                FieldBytes(Grow(p.size()), p.utf16(), p.size());
            }
            return;
        }
        qsizetype n = 0;
        for (const QStringView part : parts) {
            n += part.size();
        }
        if (right) {
            Spaces(width - n);
        }
        for (const QStringView part : parts) {
            Text(part);
        }
        if (!right) {
            Spaces(width - n);
        }
    }

    // --- the page
    std::string_view DayName(int d) const {
        const QDate date = s_.dayDates[d - 1];
        return date.isValid() ? WeekdayAbbreviation(date.dayOfWeek()) : std::string_view();
    }

    void DayNames(int spaces) {
        for (int c = 1; c <= 7; ++c) {
            if (csv_) {
                Comma();
            }
            Spaces(spaces);
            Text(DayName(c));
        }
    }

    void Header() {
        const auto range = {QStringView(s_.face.firstDate), QStringView(u" to "),
                            QStringView(s_.face.lastDate)};
        if (csv_) {
            const qsizetype at = used_;
            for (const QStringView part : range) {
                Text(part);
            }
            std::replace(bytes_ + at, bytes_ + used_, ',', ' ');
            Text(std::string_view(", "));
            DayNames(8);
        } else {
            Joined(range, 45);
            DayNames(10);
        }
        End();
    }

    // A cell's text without the blanks at either end, at most 20 characters.
    static QStringView Cell(const QString& text) { return Trim(text).left(20); }

    QStringView GridCell(int row, int k) const {
        if (row <= 12) {
            const int b = (row - 1) / 4;
            const int j = (row - 1) % 4;
            return Cell(s_.face.grid[28 * b + 4 * k + j]);
        }
        if (row == 13) {
            return Cell(s_.face.regHours[k]);
        }
        if (row == 14) {
            return Cell(s_.face.otHours[k]);
        }
        return Cell(s_.face.otherHours[row == 15 ? 2 * k : 2 * k + 1]);
    }

    // The text left of a grid row, as Joined writes it (padded to `width` in plain text).
    void LeftText(int row, qsizetype width) {
        const CardHeader& h = s_.back.header;
        switch (row) {
            case 1: {
                // The name and number, the first comma of them a blank.
                const QStringView name = h.name;
                const QStringView number = h.number;
                const qsizetype inName = name.indexOf(u',');
                const qsizetype inNumber = inName < 0 ? number.indexOf(u',') : -1;
                if (inName >= 0) {
                    Joined({name.left(inName), u" ", name.mid(inName + 1), u"  -  ", number},
                           width);
                } else if (inNumber >= 0) {
                    Joined({name, u"  -  ", number.left(inNumber), u" ", number.mid(inNumber + 1)},
                           width);
                } else {
                    Joined({name, u"  -  ", number}, width);
                }
                return;
            }
            case 2:
                // The project title without its blanks at either end, as ProjectTitle gives it.
                Joined({Trim(s_.face.projectTitle)}, width);
                return;
            case 3:
                Joined({s_.back.idCaption, u" : ", s_.back.header.ssn}, width);
                return;
            case 4: {
                const QString status = s_.FilingStatus();
                Joined({status.isEmpty() ? QStringView(u"No Filing Status") : QStringView(status)},
                       width);
                return;
            }
            case 5:
                Joined({u"Exemptions : ", h.exemptions}, width);
                return;
            case 6: {
                const QString& legend = s_.face.shiftAdjustLegend;
                if (Trim(legend).isEmpty()) {
                    Joined({u" "}, width);
                    return;
                }
                const qsizetype eq = legend.indexOf(u'=');
                Joined({u"ARS =", eq < 0 ? QStringView(legend) : QStringView(legend).mid(eq + 1)},
                       width);
                return;
            }
            case 14:
                Joined({s_.hoursStyle == 1 ? QStringView(u"Partial Hours As Fractions")
                                           : QStringView(u"Partial Hours As Minutes")},
                       width);
                return;
            default:
                Joined({u" "}, width);
                return;
        }
    }

    static QStringView RowLabel(int row) {
        if (row == 13) {
            return u"Reg. Hrs.";
        }
        if (row == 14) {
            return u"O.T. Hrs.";
        }
        return row % 2 == 1 ? QStringView(u" IN") : QStringView(u"OUT");
    }

    void Grid() {
        for (int r = 1; r <= 14; ++r) {
            if (r == 13) {
                Line(csv_ ? kCsvSeparator : std::string_view("  "));
            }
            if (csv_) {
                LeftText(r, 0);
                Comma();
                Field(RowLabel(r));
                for (int k = 0; k < 7; ++k) {
                    Comma();
                    Figure(GridCell(r, k));
                }
            } else {
                LeftText(r, r <= 12 ? 38 : 32);
                Text(RowLabel(r));
                Spaces(4);
                for (int k = 0; k < 7; ++k) {
                    Right(GridCell(r, k), 12);
                }
            }
            End();
        }
    }

    void OtherHoursLine(bool second) {
        const int row = second ? 16 : 15;
        if (csv_) {
            Comma();
            for (int k = 0; k < 7; ++k) {
                Comma();
                Figure(GridCell(row, k));
            }
        } else {
            Spaces(49);
            for (int k = 0; k < 7; ++k) {
                Right(GridCell(row, k), 13);
            }
        }
        End();
    }

    // caption, hours, minutes and the rate and amount (`money` false: none), in both forms
    void Figures(QStringView caption, QStringView hours, QStringView rest, bool money = false,
                 QStringView rate = {}, QStringView amount = {}) {
        if (csv_) {
            Fields({caption, hours, rest});
            if (money) {
                Comma();
                Fields({rate, amount});
            }
        } else {
            Pad(caption, 34);
            Right(hours, 7);
            Right(rest, 7);
            if (money) {
                Right(rate, 15);
                Right(amount, 15);
            }
        }
        End();
    }

    void Summary() {
        const QChar sep = s_.hourSeparator;
        Line(csv_ ? kCsvSeparator : std::string_view(" "));
        if (csv_) {
            Text(std::string_view(",Other Compensation"));
            DayNames(8);
        } else {
            Spaces(23);
            Text(std::string_view("Other Compensation"));
            Spaces(2);
            DayNames(10);
        }
        End();
        OtherHoursLine(false);
        OtherHoursLine(true);
        Line(" ");
        const bool decimal = s_.hoursStyle == 1;
        if (csv_) {
            Line(decimal ? ",Hours,Hundredths,Payrate,Earnings" : ",Hours,Mins,Payrate,Earnings");
        } else {
            Spaces(36);
            Line(decimal ? "Hours  Hund.        Payrate        Earnings"
                         : "Hours   Mins        Payrate        Earnings");
        }
        for (const PayRow& row : kBackPayRows) {
            const auto [h, m] = SplitHours(Trim(s_.Hours(row.value)), sep);
            Figures(BackRowCaption(row.caption), h, m, true, Trim(s_.Rate(row.value)),
                    Trim(s_.Amount(row.value)));
        }
        Line(" ");
        {
            const auto [th, tm] = SplitHours(s_.Hours(40), sep);
            const QStringView ta = Trim(s_.Amount(40));
            const QStringView caption = u"Total Hrs. / Earnings";
            if (csv_) {
                Fields({caption, th, tm, QStringView(), ta});
            } else {
                Pad(caption, 34);
                Right(th, 7);
                Right(tm, 7);
                Spaces(15);
                Right(ta, 15);
            }
            End();
        }
        Line(" ");
        static constexpr QStringView kUnpaid[] = {u"Sick Leave", u"Vacation", u"Personal Time"};
        for (int k = 0; k < 3; ++k) {
            const auto [h, m] = SplitHours(Trim(s_.Hours(30 + k)), sep);
            Figures(kUnpaid[k], h, m);
        }
        Line(" ");
        for (const int i : {33, 34}) {
            const auto [h, m] = SplitHours(Trim(s_.Hours(i)), sep);
            const QStringView rate = Trim(s_.Rate(i));
            const QString caption = BackRowCaption(i);
            // The rate "per hour", nothing without a rate.
            const auto perHour = [this, rate](qsizetype width) {
                if (rate.isEmpty()) {
                    Joined({}, width, true);
                } else {
                    Joined({rate, u" Per Hr."}, width, true);
                }
            };
            const QStringView amount = Trim(s_.Amount(i));
            if (csv_) {
                Joined({u"Comp. ", caption});
                Comma();
                Fields({h, m});
                Comma();
                perHour(0);
                Comma();
                Field(amount);
            } else {
                Joined({u"Comp. ", caption}, 34);
                Right(h, 7);
                Right(m, 7);
                perHour(15);
                Right(amount, 15);
            }
            End();
        }
        Line(" ");
        Line(" ");
        {
            // The miles of every page of the card, as its printed miles line counts them: the
            // all-projects page's own mileage line is blank.
            const QString& miles = s_.face.pay.cardMiles;
            const QStringView rate = Trim(s_.Rate(0));
            const QStringView amount = Trim(s_.face.pay.cardMileageAmount);
            const QString caption = BackRowCaption(2);
            if (csv_) {
                Fields({caption, QStringView(), miles, rate, amount});
            } else {
                Text(caption);
                Spaces(7);
                Right(miles, 10);
                Spaces(15 - (rate.size() + 9));
                Text(rate);
                Text(std::string_view(" Per Mile"));
                Right(amount, 15);
            }
            End();
        }
        {
            const QStringView tips = Trim(s_.Amount(0));
            if (csv_) {
                Fields({u"Reported Tips : ", QStringView(), QStringView(), QStringView(), tips});
            } else {
                Pad(u"Reported Tips : ", 34);
                Spaces(29);
                Right(tips, 15);
            }
            End();
        }
        Line(" ");
        Line(kRule);
        if (csv_) {
            Field(s_.back.header.comment);
        } else {
            Text(s_.back.header.comment);
        }
        End();
    }

    const CardSheet& s_;
    const bool csv_;
    QByteArray& out_;
    qsizetype used_;  // the bytes of out_ written; those past them are room grown ahead
    char* bytes_;     // out_'s bytes
    qsizetype room_;  // the bytes of out_ that may be written without growing it
};

}  // namespace

QString CsvText(const QString& text) {
    QString t = text;
    for (QChar& c : t) {
        if (c == u',' || c == u'\r' || c == u'\n') {
            c = u' ';
        }
    }
    const QString lead = t.trimmed();
    if (!lead.isEmpty() && StartsAFormula(lead.front()) && !IsNumber(lead)) {
        t.prepend(u'\'');
    }
    return t;
}

void AppendExport(QByteArray& bytes, const CardSheet& sheet, ExportFormat format) {
    Writer(sheet, format, bytes).Write();
}

}  // namespace pw
