#include "maintenance/card_finder.h"

#include "cards/card_file.h"
#include "cards/card_move_record.h"
#include "cards/card_room.h"
#include "core/card_page.h"
#include "core/date_text.h"
#include "core/record_codec.h"
#include "core/state_paths.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "store/safe_names.h"

#include <QDir>

#include <algorithm>

namespace pw {

namespace {

constexpr int kDateWidth = 11;

// What the finder needs of a card file: the names of its pages, from the card as its room
// reads it (a plain file whose pages are whole, their count and last day in range). Nothing
// when the file is not a readable card.
std::optional<QStringList> PageNames(const CardRoom& room, const QString& path) {
    const std::optional<QByteArray> bytes = room.ReadBytes(path, nullptr);
    if (!bytes) {
        return std::nullopt;
    }
    static const int kPageCountAt = PackedOffsetOf(&CardPage::PageCount);
    static const int kProjectAt = PackedOffsetOf(&CardPage::ProjectName);
    const int count = ReadPackedInteger<int16_t>(bytes->constData() + kPageCountAt);
    QStringList names;
    for (int p = 1; p <= count; ++p) {
        const char* page =
            bytes->constData() + static_cast<qsizetype>(p - 1) * CardPage::kRecordSize;
        const QString name =
            QString::fromLatin1(page + kProjectAt, FixedText<20>::kWidth).trimmed();
        names << name;
        if (name.isEmpty()) {
            break;  // the pages after the first unnamed one are not the card's
        }
    }
    return names;
}

}  // namespace

std::optional<std::pair<QDate, QDate>> CardPeriodFromName(const QString& fileName) {
    const QDate start = ParseDate(fileName.left(kDateWidth), DateFmtMedium);
    if (!start.isValid()) {
        return std::nullopt;
    }
    const qsizetype dash = fileName.indexOf(QLatin1Char('-'));
    if (dash < 0) {
        return std::pair{start, start};
    }
    if (dash + 1 > 13) {
        return std::nullopt;
    }
    const QDate end = ParseDate(fileName.mid(dash + 1).trimmed().left(kDateWidth), DateFmtMedium);
    if (!end.isValid()) {
        return std::nullopt;
    }
    return std::pair{start, end};
}

bool SharesDay(const std::pair<QDate, QDate>& period, const QDate& start, const QDate& end) {
    if (!start.isValid() || !end.isValid() || end < start) {
        return false;
    }
    return period.first <= end && period.second >= start && period.first <= period.second;
}

FinderResult FindCards(const FinderRequest& request) {
    FinderResult result;
    const QString root = DataPath + QLatin1String(kCardRoot) + QLatin1Char('/');
    const QString wanted = request.project.trimmed().toUpper();
    for (const FinderEmployee& employee : request.employees) {
        if (NameProblemOf(employee.folder)) {
            continue;  // a name that makes no card folder has none
        }
        // Only looked at: the folder's cards as its room lists them, the new half of a move
        // that stopped half way left out (its times are on the cards it was to replace).
        const CardRoom room = LookAtCardFolder(root + employee.folder);
        // A folder that cannot be read (or a link in its place, never followed) may hold cards
        // of the range: it is named with the reason, never taken for a folder without cards.
        const RoomListing listing = room.List();
        if (listing.Missing()) {
            continue;
        }
        if (!listing.Listed()) {
            result.damaged << employee.folder +
                                  QStringLiteral(" (the card folder cannot be read: ") +
                                  SystemErrorText(listing.error) + QLatin1Char(')');
            continue;
        }
        struct Period {
            QDate first;
            QDate last;
            QString name;
        };
        std::vector<Period> periods;
        for (const RoomCard& card : listing.cards) {
            const QString& name = card.name;
            const auto period = CardPeriodFromName(name);
            if (!period || !SharesDay(*period, request.start, request.end)) {
                continue;
            }
            periods.push_back({period->first, period->second, name.chopped(4)});
            const QString rel = employee.folder + QLatin1Char('/') + name;
            const auto pages = PageNames(room, card.path);
            if (!pages) {
                result.damaged << rel;
                continue;
            }
            if (!wanted.isEmpty()) {
                bool carries = false;
                for (const QString& page : *pages) {
                    carries = carries || (!page.isEmpty() && page.toUpper() == wanted);
                }
                if (!carries) {
                    continue;
                }
            }
            result.cards.push_back(
                {employee.display, name.chopped(4), rel, employee.itemData, employee.inactive});
        }
        // In the order of their first days, a card shares a day with an earlier one when it
        // shares one with the earlier card reaching furthest.
        std::stable_sort(periods.begin(), periods.end(),
                         [](const Period& a, const Period& b) { return a.first < b.first; });
        const Period* furthest = nullptr;
        for (const Period& p : periods) {
            if (furthest != nullptr && p.first <= furthest->last && p.first <= p.last) {
                result.doubled << employee.display + QStringLiteral(": ") + furthest->name +
                                      QStringLiteral(" and ") + p.name;
            }
            if (furthest == nullptr || p.last > furthest->last) {
                furthest = &p;
            }
        }
    }
    return result;
}

ResultRows ResultRowsOf(const std::vector<FoundCard>& cards) {
    ResultRows r;
    for (const FoundCard& c : cards) {
        r.rows << QLatin1Char(' ') + c.display << QLatin1Char(' ') + c.cardName << kResultSeparator;
        r.paths << c.relPath << c.relPath << QString();
        for (int i = 0; i < 3; ++i) {
            r.itemData.push_back(c.itemData);
            r.inactive.push_back(c.inactive);
        }
    }
    return r;
}

int CardFirstRow(int row, int rowCount) {
    if (row < 0 || row >= rowCount) {
        return -1;
    }
    return row - row % 3;
}

QString ResultsCounterText(int rowCount) {
    return QStringLiteral("Results %1").arg((rowCount + 1) / 3);
}

QString ResultDisplayName(const EmployeeRecord& e) {
    return EmployeeDisplayName(e, NameForm::LastFirstTight) + QStringLiteral("  ") +
           e.EmployeeNumber.Trimmed();
}

std::vector<FinderEmployee> FinderEmployees(
    const std::vector<SelectorRow>& rows, int chosen, bool inactive,
    const std::function<std::optional<std::pair<QString, QString>>(int slot)>& activeEmployee) {
    std::vector<FinderEmployee> out;
    if (chosen < 0 || chosen >= static_cast<int>(rows.size())) {
        return out;
    }
    const int from = chosen > 0 ? chosen : 1;
    const int to = chosen > 0 ? chosen : static_cast<int>(rows.size()) - 1;
    for (int i = from; i <= to; ++i) {
        const SelectorRow& row = rows[static_cast<std::size_t>(i)];
        if (inactive) {
            const qsizetype caret = row.text.indexOf(QLatin1Char('^'));
            if (caret < 0) {
                continue;  // not a row of the in-active list
            }
            out.push_back({row.text.mid(caret + 1), row.text.left(caret).trimmed(), 0, true});
        } else if (const auto who = activeEmployee(row.itemData)) {
            out.push_back({who->first, who->second, row.itemData, false});
        }
    }
    return out;
}

}  // namespace pw
