#include "cards/rack_cards.h"

#include "cards/card_files.h"
#include "cards/card_room.h"
#include "cards/punch_state.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/data_names.h"
#include "core/date_text.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "platform/folder_names.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pw {

namespace {

constexpr int kRackDays = 6;                // days either side of today whose cards are looked for
constexpr qsizetype kMaxCardNames = 20000;  // card names whose dates are remembered
constexpr qsizetype kMaxCards = 20;      // cards remembered from one refill to the next: two racks'
constexpr qsizetype kMaxFolders = 4096;  // card folders whose current names are remembered

// The dates a card name carries, read once per name and date format: a folder holds a year of
// cards and the rack looks at it every few seconds.
struct NameDates {
    QDate first;
    QDate last;
    bool valid = false;  // a card name whose two dates could be read
};

NameDates ReadNameDates(const QString& name, const QString& dateFormat) {
    NameDates out;
    if (!name.endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive)) {
        return out;
    }
    out.first = ParseDate(name.left(11).trimmed(), dateFormat);
    const qsizetype dash = name.indexOf(QLatin1Char('-'), 10);
    if (dash > 13) {
        return out;
    }
    out.last = dash < 0 ? out.first
                        : ParseDate(name.mid(dash + 1).trimmed().left(11).trimmed(), dateFormat);
    out.valid = out.first.isValid() && out.last.isValid();
    return out;
}

// Hashes a name's bytes, found without a copy of them.
struct NameBytesHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
        return std::hash<std::string_view>{}(name);
    }
};

// The same, for a name as the folder listing gives it: a name already seen costs one look-up
// without being decoded.
const NameDates& DatesOfEntry(const char* entry, const QString& dateFormat) {
    // A cache: the dates depend on the name and the format alone.
    static QString format;
    static std::unordered_map<std::string, NameDates, NameBytesHash, std::equal_to<>> known;
    if (format != dateFormat || std::cmp_greater_equal(known.size(), kMaxCardNames)) {
        known.clear();
        format = dateFormat;
    }
    const std::string_view name(entry);
    auto it = known.find(name);
    if (it == known.end()) {
        const QByteArray bytes =
            QByteArray::fromRawData(entry, static_cast<qsizetype>(name.size()));
        it = known.emplace(std::string(name), ReadNameDates(QFile::decodeName(bytes), dateFormat))
                 .first;
    }
    return it->second;
}

// Which of the thirteen days around `today` a card name holds first (0 the earliest); -1 when
// none. Its dates are read from the name, so a name written under another date order (an
// older card of a day-first computer) holds the same days.
int DayHeld(const NameDates& dates, const QDate& today) {
    for (const QDate& date : {dates.first, dates.last}) {
        const qint64 day = today.daysTo(date) + kRackDays;
        if (day >= 0 && day <= 2 * kRackDays) {
            return static_cast<int>(day);
        }
    }
    return -1;
}

// A card name whose dates contain today, with the day it holds first.
struct RackCandidate {
    QString name;
    int day = -1;
};

// The candidates in the order the rack tries them: by the day each holds first, then in the
// order given (the folder's).
QStringList InTryOrder(std::vector<RackCandidate>& found) {
    std::stable_sort(found.begin(), found.end(),
                     [](const RackCandidate& a, const RackCandidate& b) { return a.day < b.day; });
    QStringList out;
    for (const RackCandidate& f : found) {
        if (!out.contains(f.name)) {
            out << f.name;
        }
    }
    return out;
}

// What today's punch state of a card is worked out from besides the card: the day, and the
// date formats and separator its dates are read with.
struct PunchStateInputs {
    QDate today;
    std::array<QString, 9> formats;
    friend bool operator==(const PunchStateInputs&, const PunchStateInputs&) = default;
};

PunchStateInputs CurrentPunchStateInputs() {
    return {Today(),
            {DateFmtLong, DateFmtShort, DateFmtMedium, DateFmtMedium2, DateFmtCompact, DateFmtFull,
             DateFmtDash, DateFmtMonthDay, DateSeparator()}};
}

// What the rack read before: the current card names of each card folder, and what it read of
// each card (with the stamp the card had): no more than the rack uses.
struct RackMemory {
    struct Scan {
        FileStamp stamp;
        QDate today;
        QString format;
        QStringList current;
    };
    QHash<QString, Scan> scans;
    struct Card {
        FileStamp stamp;
        bool ok = false;
        bool closed = false;  // page 1's closed mark
        // today's punch state of a whole, open card, as worked out under `stateFor`
        int16_t state = 0;
        PunchStateInputs stateFor;
    };
    QHash<QString, Card> cards;
    // The whole card a refill examined last, so that the next refill, answered from `cards`,
    // leaves RackCard holding it all the same.
    struct Whole {
        QString path;
        FileStamp stamp;
        std::unique_ptr<CardSet> set;
    };
    Whole last;
};

RackMemory& Memory() {
    // A cache: each answer is kept only while the stamp it was read under holds.
    static RackMemory memory;
    return memory;
}

}  // namespace

FolderRead ScanCardFolder(const QString& folder, const QDate& today, const QString& dateFormat) {
    FolderRead out;
    const QByteArray path = QFile::encodeName(folder);
    auto& scans = Memory().scans;
    // The folder itself is looked at, never what a link in its place points to; it is listed
    // only as a folder of the program folder (OpenFolderBelow), so a kept answer is a folder's,
    // and anything else in its place is named by the open's error.
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 && errno == ENOENT) {
        scans.remove(folder);
        out.error = ENOENT;
        return out;
    }
    const bool isFolder = S_ISDIR(st.st_mode);
    const FileStamp stamp = isFolder ? StampOf(st) : FileStamp{};
    if (isFolder) {
        const auto known = scans.constFind(folder);
        if (known != scans.constEnd() && known->stamp == stamp && known->today == today &&
            known->format == dateFormat) {
            out.names = known->current;
            return out;
        }
    }
    scans.remove(folder);
    const int64_t listedAt = NowNs();
    const int fd = OpenFolderBelow(DataPath, folder);
    if (fd < 0) {
        out.error = errno;
        return out;
    }
    FolderEntryReader entries(fd);
    // The stamp of the folder actually opened: a folder swapped since the look above is not
    // remembered under the old one's stamp.
    struct stat opened {};
    const bool same = isFolder && ::fstat(fd, &opened) == 0 && StampOf(opened) == stamp;
    std::vector<RackCandidate> found;
    bool records = false;  // the folder's folder of records is among its entries
    while (const dirent64* entry = entries.Next()) {
        if (!IsEntryOf(fd, entry->d_name, entry->d_type, FolderEntries::Files)) {
            records = records || std::string_view(entry->d_name) == kCardMoveFolder;
            continue;
        }
        const NameDates& dates = DatesOfEntry(entry->d_name, dateFormat);
        if (!dates.valid || dates.first > today || dates.last < today) {
            continue;
        }
        const int day = DayHeld(dates, today);
        if (day >= 0) {
            found.push_back({QFile::decodeName(entry->d_name), day});
        }
    }
    out.error = entries.Error();  // a listing that fails half way is no listing
    if (out.error != 0) {
        return out;
    }
    if (records) {
        // A move of times that stopped half way: its new half is not shown beside the card
        // that still holds its times.
        QSet<QString> halves;
        for (const QString& half : LookAtCardFolder(folder).List().halves) {
            halves.insert(half.mid(half.lastIndexOf(QLatin1Char('/')) + 1));
        }
        std::erase_if(found, [&](const RackCandidate& c) { return halves.contains(c.name); });
    }
    // The folder's name order first, as a listing gives the names.
    std::sort(found.begin(), found.end(),
              [](const RackCandidate& a, const RackCandidate& b) { return a.name < b.name; });
    out.names = InTryOrder(found);
    if (same && SettledBefore(stamp, listedAt)) {
        if (scans.size() >= kMaxFolders) {
            scans.clear();
        }
        scans.insert(folder, RackMemory::Scan{stamp, today, dateFormat, out.names});
    }
    return out;
}

std::optional<CardLook> ReadRackCard(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return std::nullopt;
    }
    // A short file may be a card another computer is writing right now: never delete it.
    if (st.st_size < kRackMinCardBytes) {
        return std::nullopt;
    }
    const FileStamp stamp = StampOf(st);
    auto& cards = Memory().cards;
    const auto known = cards.constFind(path);
    if (known != cards.constEnd() && known->stamp == stamp) {
        const bool stateUsed = known->ok && !known->closed;
        if (!stateUsed) {
            return CardLook{known->ok, known->closed, 0, false, stamp};
        }
        if (known->stateFor == CurrentPunchStateInputs()) {
            PageSaved = -1;  // as working the state out does
            return CardLook{true, false, known->state, false, stamp};
        }
    }
    const int64_t readAt = NowNs();
    CardLook look{ReadCard(path, RackCard).ok, false, 0, true, stamp};
    look.closed = RackCard[1].Closed != 0;
    PunchStateInputs inputs;
    if (look.ok && !look.closed) {
        inputs = CurrentPunchStateInputs();
        look.state = GetPunchState(RackCard);
    }
    if (SettledBefore(stamp, readAt)) {
        if (cards.size() >= kMaxCards) {
            cards.clear();
        }
        cards[path] = RackMemory::Card{stamp, look.ok, look.closed, look.state, std::move(inputs)};
    } else {
        cards.remove(path);
    }
    return look;
}

void HoldLastExamined(const std::optional<Examined>& examined) {
    if (!examined) {
        return;
    }
    RackMemory::Whole& last = Memory().last;
    if (!examined->look.inRackCard) {
        if (last.set && last.path == examined->path && last.stamp == examined->look.stamp) {
            RackCard = *last.set;
            return;
        }
        ReadCard(examined->path, RackCard);
    }
    if (!Memory().cards.contains(examined->path)) {
        last = {};  // not settled: not remembered
        return;
    }
    if (!last.set) {
        last.set = std::make_unique<CardSet>();
    }
    *last.set = RackCard;
    last.path = examined->path;
    last.stamp = examined->look.stamp;
}

}  // namespace pw
