// Finding the neighbouring cards of the shown card by the dates in the file names.
#include "cards/neighbour_cards.h"

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/punch_bytes.h"
#include "cards/punch_text.h"
#include "core/date_text.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_opening.h"
#include "core/state_paths.h"
#include "platform/folder_names.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace pw {

namespace {

constexpr int kEarlierCards = 6;
constexpr int kDaysPerPass = 7;

struct Candidate {
    QString path;
    CardFileDates dates;
};

QDate ReadNameDate(const QString& text) {
    return ReadDateText(text.trimmed());
}

// The card files of the folder with their dates, in name order. A folder that is there but
// cannot be listed gives no cards and its words in `unlisted`: it is no folder without cards.
std::vector<Candidate> CardFilesIn(const QString& folder, QString& unlisted) {
    std::vector<Candidate> cards;
    const QDir dir(folder);
    const FolderRead read = ReadFolder(DataPath, folder, FolderEntries::Files);
    if (read.Unreadable()) {
        unlisted = FolderErrorText(folder, read.error);
        return cards;
    }
    for (const QString& name : read.names) {
        if (const auto dates = CardFileNameDates(name)) {
            cards.push_back({dir.filePath(name), *dates});
        }
    }
    return cards;
}

QDate LastDayOf(const CardPage& head) {
    for (std::size_t d = 10; d >= 1; --d) {
        const QDate date = ReadNameDate(head.DayDate[d].Trimmed());
        if (date.isValid()) {
            return date;
        }
    }
    return {};
}

}  // namespace

std::optional<CardFileDates> CardFileNameDatesOfText(const QString& fileName) {
    if (!fileName.endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    QString base = fileName.chopped(4);
    const qsizetype closed = base.indexOf(QLatin1String("Closed"));
    if (closed >= 0) {
        base = base.left(closed);
    }
    const qsizetype dash = base.indexOf(QLatin1String(" - "));
    if (dash < 0) {
        return std::nullopt;
    }
    CardFileDates dates{ReadNameDate(base.left(dash)), ReadNameDate(base.mid(dash + 3))};
    if (!dates.first.isValid() || !dates.last.isValid()) {
        return std::nullopt;
    }
    return dates;
}

std::optional<CardFileDates> CardFileNameDates(const QString& fileName) {
    return CardFileNameDates(fileName, DateBytesReader());
}

std::optional<CardFileDates> CardFileNameDates(const QString& fileName,
                                               const DateBytesReader& reader) {
    // A folder lists a card's name for every card it holds: the name is read as the Latin-1
    // bytes it is, one character a byte, without a text made of it or of its parts.
    constexpr std::size_t kExtension = sizeof kCardExtension - 1;
    constexpr qsizetype kMaxBytes = 128;
    const qsizetype size = fileName.size();
    if (size < static_cast<qsizetype>(kExtension)) {
        return std::nullopt;
    }
    if (size > kMaxBytes) {
        return CardFileNameDatesOfText(fileName);
    }
    std::array<char, kMaxBytes> bytes;
    const QChar* text = fileName.constData();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (c > 0xFF) {
            return CardFileNameDatesOfText(fileName);
        }
        bytes[static_cast<std::size_t>(i)] = static_cast<char>(c);
    }
    const std::string_view name(bytes.data(), static_cast<std::size_t>(size));
    if (!EndsWithIgnoringCase(name, kCardExtension)) {  // the extension in any letter case
        return std::nullopt;
    }
    std::string_view base = name.substr(0, name.size() - kExtension);
    if (const std::size_t closed = base.find("Closed"); closed != std::string_view::npos) {
        base = base.substr(0, closed);
    }
    const std::size_t dash = base.find(" - ");
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    // The reader drops the white space at either end that the text's trimming drops.
    CardFileDates dates{reader.Read(base.substr(0, dash)), reader.Read(base.substr(dash + 3))};
    if (!dates.first.isValid() || !dates.last.isValid()) {
        return std::nullopt;
    }
    return dates;
}

bool LastDayLeavesShiftOpen(const CardPage& page, int lastDay) {
    const int day = std::clamp(lastDay, 0, 6);
    // The day's twelve slots in the order the day fills them: IN slots even, OUT slots odd.
    for (int n = 11; n >= 0; --n) {
        const FixedText<12>& text = page.PunchText[PunchSlot(n / 4, day, n % 4)];
        // A slot never filled holds NULs, one cleared blanks.
        if (text.View().find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos) {
            continue;
        }
        return n % 2 == 0 || ReadPunchMarkerBytes(text.View()).breakPunch;
    }
    return false;
}

bool CardLeavesShiftOpen(const CardSet& set) {
    const int lastDay = std::clamp<int>(set[1].LastDayIndex, 0, 6);
    const int pages = std::clamp<int>(set[1].PageCount, 1, CardPage::kMaxPages);
    for (int p = 1; p <= pages; ++p) {
        if (LastDayLeavesShiftOpen(set[static_cast<std::size_t>(p)], lastDay)) {
            return true;
        }
    }
    return false;
}

std::optional<QString> ShiftLeftOutText(const CardSet& card, const QStringList& skipped,
                                        const QString& nextPath) {
    const QDate last = LastDayOf(card[1]);
    if (!nextPath.isEmpty() || !last.isValid() || !CardLeavesShiftOpen(card)) {
        return std::nullopt;
    }
    for (const QString& name : skipped) {
        const std::optional<CardFileDates> dates = CardFileNameDatesOfText(name);
        if (dates && dates->first == last.addDays(1)) {
            return QStringLiteral(
                       "The time card %1 cannot be read and was passed over. This card "
                       "ends on %2 with a shift still running, whose end only that "
                       "card holds, so the hours shown leave that shift out. Make "
                       "that card readable and show this card again.")
                .arg(name, FormatDate(last, DateFmtMedium));
        }
    }
    return std::nullopt;
}

QStringList LoadPrevCard(const OpenCard& card) {
    QStringList skipped;
    PrevCardPath.clear();
    NextCardPath.clear();
    PrevCard = CardSet{};
    NextCard = CardSet{};
    for (int k = 1; k <= kEarlierCards; ++k) {
        EarlierCardPaths[k].clear();
        EarlierCards[k] = CardSet{};
    }
    const QString& cardPath = card.CardPath;
    const QString folder = QFileInfo(cardPath).path();
    if (cardPath.isEmpty() || !cardPath.contains(QLatin1Char('/'))) {
        return skipped;
    }
    QString unlisted;
    const std::vector<Candidate> cards = CardFilesIn(folder, unlisted);
    if (!unlisted.isEmpty()) {
        qWarning("%s The cards beside the shown one could not be looked for.",
                 qUtf8Printable(unlisted));
    }
    const QString self = QFileInfo(cardPath).fileName();

    // Reads a candidate; an unreadable one is reported and passed over, never deleted.
    const auto readable = [&](const Candidate& c, CardSet& into) {
        if (QFileInfo(c.path).fileName().compare(self, Qt::CaseInsensitive) == 0) {
            return false;
        }
        const QString name = QFileInfo(c.path).fileName();
        if (skipped.contains(name)) {
            return false;
        }
        CardSet set{};
        if (!ReadCard(c.path, set).ok) {
            skipped << name;
            return false;
        }
        into = set;
        return true;
    };

    // Earlier cards: nearest date first, in passes of seven days; a card is hit by its end or
    // its start date. Empty passes bridge a gap while the miss limit allows.
    QDate anchor = ReadNameDate(card.CurCard[1].DayDate[1].Trimmed());
    const int missLimit = kDaysPerPass * static_cast<int>(cards.size());
    int misses = 0;
    QDate firstCandidate;
    QDate linkDate;
    for (int k = 1; k <= kEarlierCards && anchor.isValid() && misses <= missLimit;) {
        bool found = false;
        for (int d = 1; d <= kDaysPerPass && !found; ++d) {
            const QDate candidate = anchor.addDays(-d);
            if (k == 1) {
                linkDate = candidate;
                LinkDateText = FormatDate(candidate, DateFmtMedium);
            }
            for (const Candidate& c : cards) {
                if ((c.dates.last == candidate || c.dates.first == candidate) &&
                    readable(c, EarlierCards[k])) {
                    EarlierCardPaths[k] = c.path;
                    PrevCardPath = c.path;
                    if (k == 1) {
                        PrevCard = EarlierCards[k];
                    }
                    anchor = c.dates.first;
                    found = true;
                    break;
                }
            }
            firstCandidate = candidate;
        }
        if (found) {
            ++k;
            continue;
        }
        ++misses;
        anchor = firstCandidate;
        if (k == kEarlierCards) {
            break;
        }
    }

    // The next card begins on the day after the shown card's last day; no gap is bridged.
    const QDate last = LastDayOf(card.CurCard[1]);
    if (last.isValid()) {
        const QDate next = last.addDays(1);
        for (const Candidate& c : cards) {
            if (c.dates.first == next && readable(c, NextCard)) {
                NextCardPath = c.path;
                break;
            }
        }
    }
    for (const QString& name : skipped) {
        qWarning("The time card %s cannot be read and was passed over.", qUtf8Printable(name));
    }
    if (!unlisted.isEmpty()) {
        skipped << unlisted;
    }
    if (linkDate.isValid() && Hooks.LinkRow.Header) {
        Hooks.LinkRow.Header(WeekdayName(linkDate.dayOfWeek(), true).toUpper(), LinkDateText);
    }
    ShowLinkTimes(1);
    return skipped;
}

std::optional<LinkRow> LinkTimes(int mode) {
    const bool previous = mode == 1;
    if ((previous && PrevCardPath.isEmpty()) || (!previous && NextCardPath.isEmpty())) {
        return std::nullopt;
    }
    const CardSet& set = previous ? PrevCard : NextCard;
    const int day = previous ? std::clamp<int>(set[1].LastDayIndex, 0, 6) : 0;
    // The page of the shown project on that card; the next card's first page until one is found.
    const int page = previous            ? std::clamp<int>(LinkPage, 0, CardPage::kMaxPages)
                     : LinkPageFound > 0 ? std::clamp<int>(LinkPageFound, 1, CardPage::kMaxPages)
                                         : 1;
    LinkRow row;
    for (int b = 0; b <= 2; ++b) {
        for (int j = 0; j <= 3; ++j) {
            const int s = 28 * b + 4 * day + j;
            const int i = 4 * b + j;
            row.captions[i] = set[page].PunchText[s].Trimmed() + QLatin1Char(' ');
            row.tips[i] = set[page].PunchDate[s].Trimmed();
        }
    }
    return row;
}

}  // namespace pw

namespace pw {

void ShowLinkTimes(int mode) {
    if (const auto row = LinkTimes(mode); row && Hooks.LinkRow.Row) {
        Hooks.LinkRow.Row(*row);
    }
}

}  // namespace pw
