#include "printing/card_export.h"

#include "core/date_text.h"

#include <utility>

namespace pw {

namespace {

const QString kBlankLine = QStringLiteral(" ");
const QString kCsvSeparator = QStringLiteral(" , , , , , , , ");

QString Pad(const QString& text, int width) {
    return text.leftJustified(width, u' ');
}
QString Right(const QString& text, int width) {
    return text.rightJustified(width, u' ');
}
QString Spaces(int n) {
    return QString(n, u' ');
}

QString DayName(const CardSheet& sheet, int d) {
    const QDate date = sheet.dayDates[d - 1];
    return date.isValid() ? WeekdayName(date.dayOfWeek(), true) : QString();
}

// Whole hours and their minute (or hundredths) part of an hour caption, split at the first
// hours separator; a caption without one gives "0" and "00".
std::pair<QString, QString> SplitHours(const QString& caption, QChar separator) {
    const qsizetype at = caption.indexOf(separator);
    if (at < 0) {
        return {QStringLiteral("0"), QStringLiteral("00")};
    }
    return {caption.left(at), caption.mid(at + 1)};
}

bool IsNumber(const QString& text) {
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

class Writer {
public:
    Writer(const CardSheet& sheet, ExportFormat format)
        : s_(sheet), csv_(format == ExportFormat::Csv) {}

    QStringList Lines() {
        Header();
        Grid();
        if (!s_.morePages) {
            Summary();
        }
        return std::move(lines_);
    }

private:
    void Add(const QString& line) { lines_.push_back(line); }
    void Csv(const QStringList& fields) {
        QStringList safe;
        safe.reserve(fields.size());
        for (const QString& f : fields) {
            safe.push_back(CsvText(f));
        }
        Add(safe.join(u','));
    }

    void Header() {
        const QString range = s_.face.firstDate + QStringLiteral(" to ") + s_.face.lastDate;
        QString line;
        if (csv_) {
            QString d = range;
            line = d.replace(u',', u' ') + QStringLiteral(", ");
            for (int c = 1; c <= 7; ++c) {
                line += QLatin1Char(',') + Spaces(8) + DayName(s_, c);
            }
        } else {
            line = Pad(range, 45);
            for (int c = 1; c <= 7; ++c) {
                line += Spaces(10) + DayName(s_, c);
            }
        }
        Add(line);
    }

    QString Cell(const QString& text) const { return text.trimmed().left(20); }

    QString GridCell(int row, int k) const {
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

    QString LeftText(int row) const {
        const CardHeader& h = s_.back.header;
        switch (row) {
            case 1: {
                QString t = h.name + QStringLiteral("  -  ") + h.number;
                const qsizetype comma = t.indexOf(u',');
                if (comma >= 0) {
                    t[comma] = u' ';
                }
                return t;
            }
            case 2:
                return s_.ProjectTitle();
            case 3:
                return s_.back.idCaption + QStringLiteral(" : ") + s_.IdNumber();
            case 4: {
                const QString status = s_.FilingStatus();
                return status.isEmpty() ? QStringLiteral("No Filing Status") : status;
            }
            case 5:
                return QStringLiteral("Exemptions : ") + h.exemptions;
            case 6: {
                const QString legend = s_.face.shiftAdjustLegend;
                if (legend.trimmed().isEmpty()) {
                    return kBlankLine;
                }
                const qsizetype eq = legend.indexOf(u'=');
                return QStringLiteral("ARS =") + (eq < 0 ? legend : legend.mid(eq + 1));
            }
            case 14:
                return s_.hoursStyle == 1 ? QStringLiteral("Partial Hours As Fractions")
                                          : QStringLiteral("Partial Hours As Minutes");
            default:
                return kBlankLine;
        }
    }

    static QString RowLabel(int row) {
        if (row == 13) {
            return QStringLiteral("Reg. Hrs.");
        }
        if (row == 14) {
            return QStringLiteral("O.T. Hrs.");
        }
        return row % 2 == 1 ? QStringLiteral(" IN") : QStringLiteral("OUT");
    }

    void Grid() {
        for (int r = 1; r <= 14; ++r) {
            if (r == 13) {
                Add(csv_ ? kCsvSeparator : Spaces(2));
            }
            const QString left = LeftText(r);
            if (csv_) {
                QStringList f{left, RowLabel(r)};
                for (int k = 0; k < 7; ++k) {
                    f << GridCell(r, k);
                }
                Csv(f);
            } else {
                QString line = Pad(left, r <= 12 ? 38 : 32) + RowLabel(r) + Spaces(4);
                for (int k = 0; k < 7; ++k) {
                    line += Right(GridCell(r, k), 12);
                }
                Add(line);
            }
        }
    }

    void OtherHoursLine(bool second) {
        if (csv_) {
            QStringList f{QString(), QString()};
            for (int k = 0; k < 7; ++k) {
                f << GridCell(second ? 16 : 15, k);
            }
            Csv(f);
        } else {
            QString line = Spaces(49);
            for (int k = 0; k < 7; ++k) {
                line += Right(GridCell(second ? 16 : 15, k), 13);
            }
            Add(line);
        }
    }

    // caption, hours, minutes and optional rate and amount, in both forms
    void Figures(const QString& caption, const QString& hours, const QString& rest,
                 const QStringList& money) {
        if (csv_) {
            Csv(QStringList{caption, hours, rest} + money);
            return;
        }
        QString line = Pad(caption, 34) + Right(hours, 7) + Right(rest, 7);
        for (const QString& m : money) {
            line += Right(m, 15);
        }
        Add(line);
    }

    void Summary() {
        const QChar sep = s_.hourSeparator;
        Add(csv_ ? kCsvSeparator : kBlankLine);
        if (csv_) {
            QString line = QStringLiteral(",Other Compensation");
            for (int c = 1; c <= 7; ++c) {
                line += QLatin1Char(',') + Spaces(8) + DayName(s_, c);
            }
            Add(line);
        } else {
            QString line = Spaces(23) + QStringLiteral("Other Compensation") + Spaces(2);
            for (int c = 1; c <= 7; ++c) {
                line += Spaces(10) + DayName(s_, c);
            }
            Add(line);
        }
        OtherHoursLine(false);
        OtherHoursLine(true);
        Add(kBlankLine);
        const bool decimal = s_.hoursStyle == 1;
        if (csv_) {
            Add(decimal ? QStringLiteral(",Hours,Hundredths,Payrate,Earnings")
                        : QStringLiteral(",Hours,Mins,Payrate,Earnings"));
        } else {
            Add(Spaces(36) + (decimal
                                  ? QStringLiteral("Hours  Hund.        Payrate        Earnings")
                                  : QStringLiteral("Hours   Mins        Payrate        Earnings")));
        }
        for (const PayRow& row : kBackPayRows) {
            const auto [h, m] = SplitHours(s_.Hours(row.value).trimmed(), sep);
            Figures(BackRowCaption(row.caption), h, m,
                    {s_.Rate(row.value).trimmed(), s_.Amount(row.value).trimmed()});
        }
        Add(kBlankLine);
        {
            const auto [th, tm] = SplitHours(s_.Hours(40), sep);
            const QString ta = s_.Amount(40).trimmed();
            if (csv_) {
                Csv({QStringLiteral("Total Hrs. / Earnings"), th, tm, QString(), ta});
            } else {
                Add(Pad(QStringLiteral("Total Hrs. / Earnings"), 34) + Right(th, 7) + Right(tm, 7) +
                    Spaces(15) + Right(ta, 15));
            }
        }
        Add(kBlankLine);
        const BoundedArray<QString, 0, 2> unpaid{QStringLiteral("Sick Leave"),
                                                 QStringLiteral("Vacation"),
                                                 QStringLiteral("Personal Time")};
        for (int k = 0; k < 3; ++k) {
            const auto [h, m] = SplitHours(s_.Hours(30 + k).trimmed(), sep);
            Figures(unpaid[k], h, m, {});
        }
        Add(kBlankLine);
        for (const int i : {33, 34}) {
            const auto [h, m] = SplitHours(s_.Hours(i).trimmed(), sep);
            const QString rate = s_.Rate(i).trimmed();
            Figures(QStringLiteral("Comp. ") + BackRowCaption(i), h, m,
                    {rate.isEmpty() ? QString() : rate + QStringLiteral(" Per Hr."),
                     s_.Amount(i).trimmed()});
        }
        Add(kBlankLine);
        Add(kBlankLine);
        {
            const QString miles = s_.Hours(0);
            const QString rate = s_.Rate(0).trimmed();
            const QString amount = s_.Amount(1).trimmed();
            if (csv_) {
                Csv({BackRowCaption(2), QString(), miles, rate, amount});
            } else {
                Add(BackRowCaption(2) + Spaces(7) + Right(miles, 10) +
                    Right(rate + QStringLiteral(" Per Mile"), 15) + Right(amount, 15));
            }
        }
        {
            const QString tips = s_.Amount(0).trimmed();
            if (csv_) {
                Csv({QStringLiteral("Reported Tips : "), QString(), QString(), QString(), tips});
            } else {
                Add(Pad(QStringLiteral("Reported Tips : "), 34) + Spaces(29) + Right(tips, 15));
            }
        }
        Add(kBlankLine);
        Add(QString(41, u'-'));
        Add(csv_ ? CsvText(s_.back.header.comment) : s_.back.header.comment);
    }

    const CardSheet& s_;
    const bool csv_;
    QStringList lines_;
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
    if (!lead.isEmpty() && QStringLiteral("=+-@").contains(lead.front()) && !IsNumber(lead)) {
        t.prepend(u'\'');
    }
    return t;
}

QStringList ExportLines(const CardSheet& sheet, ExportFormat format) {
    return Writer(sheet, format).Lines();
}

QByteArray ExportFileBytes(const std::vector<CardSheet>& sheets, ExportFormat format) {
    QByteArray bytes;
    for (const CardSheet& sheet : sheets) {
        for (const QString& line : ExportLines(sheet, format)) {
            bytes += line.toLatin1();
            bytes += "\r\n";
        }
    }
    return bytes;
}

}  // namespace pw
