#include "clock/rack.h"

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_open.h"
#include "cards/punch_state.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/data_names.h"
#include "core/date_text.h"
#include "core/employee_record.h"
#include "core/employee_slot.h"
#include "core/mailbox_name.h"
#include "core/program_message.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "platform/computer.h"
#include "platform/file_names.h"
#include "platform/folder_names.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <optional>
#include <ranges>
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
constexpr qsizetype kMaxCards = 2 * kRackSlots;  // cards remembered from one refill to the next
constexpr qsizetype kMaxFolders = 4096;          // card folders whose current names are remembered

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
struct Candidate {
    QString name;
    int day = -1;
};

// The candidates in the order the rack tries them: by the day each holds first, then in the
// order given (the folder's).
QStringList InTryOrder(std::vector<Candidate>& found) {
    std::stable_sort(found.begin(), found.end(),
                     [](const Candidate& a, const Candidate& b) { return a.day < b.day; });
    QStringList out;
    for (const Candidate& f : found) {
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

// What the rack read before: folder listings, the current card names of each card folder,
// and what it read of each card (with the stamp the card had): no more than the rack uses.
struct RackMemory {
    FolderNamesCache folders;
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
    std::vector<Candidate> found;
    while (const dirent64* entry = entries.Next()) {
        if (!IsEntryOf(fd, entry->d_name, entry->d_type, FolderEntries::Files)) {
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
    // The folder's name order first, as a listing gives the names.
    std::sort(found.begin(), found.end(),
              [](const Candidate& a, const Candidate& b) { return a.name < b.name; });
    out.names = InTryOrder(found);
    if (same && SettledBefore(stamp, listedAt)) {
        if (scans.size() >= kMaxFolders) {
            scans.clear();
        }
        scans.insert(folder, RackMemory::Scan{stamp, today, dateFormat, out.names});
    }
    return out;
}

namespace {

// The current card names of a card folder found ignoring letter case when it is not there as
// spelled; `found` gets the folder's path as it exists. A folder that cannot be read is not
// looked for under another spelling: it is there, and it is named.
FolderRead CurrentNamesIn(const QString& folder, const QDate& today, QString* found) {
    *found = folder;
    FolderRead names = ScanCardFolder(folder, today, DateFmtMedium);
    if (!names.Missing()) {
        return names;
    }
    const FoundFile existing = LookUpFile(folder);
    if (existing.Failed()) {
        names.error = existing.error;  // it may be there under another spelling: named
        return names;
    }
    if (existing.Missing() || existing.path == folder) {
        return names;
    }
    *found = existing.path;
    return ScanCardFolder(existing.path, today, DateFmtMedium);
}

// The entry of `names` (a listing in name order) that is `name`, else the first that matches
// it ignoring letter case; empty when none.
QString EntryIgnoringCase(const QStringList& names, const QString& name) {
    if (names.contains(name)) {
        return name;
    }
    for (const QString& entry : names) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            return entry;
        }
    }
    return {};
}

// The messages folder as it exists, and its entries; looked for once per refill.
struct Mailboxes {
    QString folder;
    QStringList names;
};

Mailboxes FindMailboxes() {
    const QString wanted = DataPath + QLatin1String(kMessagesFolder);
    Mailboxes out;
    if (std::optional<QStringList> names = Memory().folders.Names(wanted, FolderEntries::All)) {
        return {wanted, *names};
    }
    // Another spelling of the folder, from the data folder's own listing when it is there.
    QString folder = DataPath;
    while (folder.endsWith(QLatin1Char('/')) && folder.size() > 1) {
        folder.chop(1);
    }
    if (std::optional<QStringList> data = Memory().folders.Names(folder, FolderEntries::All)) {
        const QString entry = EntryIgnoringCase(*data, QLatin1String(kMessagesFolder));
        out.folder = entry.isEmpty() ? QString() : folder + QLatin1Char('/') + entry;
    } else {
        out.folder = LookUpFile(wanted).path;
    }
    if (!out.folder.isEmpty()) {
        out.names = Memory().folders.Names(out.folder, FolderEntries::All).value_or(QStringList());
    }
    return out;
}

bool HasNewMail(const Mailboxes& boxes, const EmployeeRecord& e) {
    if (boxes.folder.isEmpty()) {
        return false;
    }
    const QString box = EntryIgnoringCase(boxes.names, EmployeeMailboxFolderName(e));
    if (box.isEmpty()) {
        return false;
    }
    const std::optional<QStringList> files =
        Memory().folders.Names(boxes.folder + QLatin1Char('/') + box, FolderEntries::Files);
    if (!files) {
        return false;
    }
    for (const QString& f : *files) {
        if (f.endsWith(QLatin1String(kNewMessageEnding), Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

// What the rack reads of a card: whether it was read whole, its closed mark, and for a whole,
// open card today's punch state; `inRackCard` when RackCard holds it (read now, not answered
// from memory).
struct CardLook {
    bool ok = false;
    bool closed = false;
    int16_t state = 0;
    bool inRackCard = false;
    FileStamp stamp;
};

// Reads the card at `path` when its size allows; none for a card too short or missing. A card
// read before and not changed since (same file, size and stamps, its last change settled when
// read) is answered from memory while the punch state's inputs stay the same; any other is
// read into RackCard.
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

// The card a refill examined last, as ReadRackCard saw it.
struct Examined {
    QString path;
    CardLook look;
};

// Leaves RackCard holding the last card examined: from the copy kept of it when the refill
// answered it from memory (read again when the copy is of another card), and keeps a copy of
// the card it holds when the card is remembered.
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

// The employee's current, open card: its path and today's punch state; or why the employee's
// card folder cannot be read.
struct CurrentCardFound {
    QString path;  // empty when none
    int16_t state = kRackEmpty;
    QString unreadable;
};

// The current, open card of the employee. `examined` gets the last card looked at.
CurrentCardFound CurrentCard(const EmployeeRecord& e, const QDate& today,
                             std::optional<Examined>& examined) {
    const std::optional<QString> cards = CardFolderPath(e);
    if (!cards) {
        return {};  // no card folder: no card
    }
    QString folder;
    const FolderRead names = CurrentNamesIn(*cards, today, &folder);
    if (names.Unreadable()) {
        return {QString(), kRackEmpty, FolderErrorText(folder, names.error)};
    }
    for (const QString& name : names.names) {
        const QString path = folder + QLatin1Char('/') + name;
        const std::optional<CardLook> look = ReadRackCard(path);
        if (!look) {
            continue;
        }
        examined = Examined{path, *look};
        // A card that cannot be read is rejected, never judged on the card read before it.
        if (!look->ok || look->closed) {
            continue;
        }
        return {path, look->state, QString()};
    }
    return {};
}

}  // namespace

QString RackCaption(const EmployeeRecord& e) {
    return QStringLiteral("  ") + EmployeeDisplayName(e);
}

bool ShownAtThisStation(const QString& cardStation, int16_t mgmtAllowed,
                        const QString& computerName) {
    if (!cardStation.startsWith(QLatin1Char('~')) || mgmtAllowed == -1) {
        return true;
    }
    const QString station = cardStation.trimmed().toUpper().mid(1);
    return station == computerName.toUpper() || station == QStringLiteral("ANY WORKSTATION");
}

std::vector<ListEntry> RackCandidates(const RackRequest& request) {
    std::vector<ListEntry> out;
    if (request.personal.isEmpty()) {
        for (const ListEntry& e :
             request.employees | std::views::drop(std::max(request.start, 0))) {
            out.push_back(e);
        }
        return out;
    }
    for (const QString& raw : request.personal) {
        const QString entry = raw.trimmed();
        const qsizetype tab = entry.indexOf(QLatin1Char('\t'));
        if (tab < 0) {
            continue;  // an entry without a rack number belongs to no rack
        }
        bool ok = false;
        const int number = entry.mid(tab + 1).trimmed().toInt(&ok);
        const QString name = entry.left(tab).trimmed();
        if (!ok || number != request.rackNumber || name.isEmpty()) {
            continue;
        }
        // The whole entry, ignoring case: a removed employee 12 never brings up employee 123.
        for (const ListEntry& e : request.employees) {
            if (e.text.trimmed().compare(name, Qt::CaseInsensitive) == 0) {
                out.push_back(e);
                break;
            }
        }
    }
    return out;
}

RackSlots FillRack(const RackRequest& request) {
    RackSlots rack{};
    const QDate today = Today();
    const QString computer = ThisComputerName();
    const Mailboxes boxes = FindMailboxes();
    std::optional<Examined> examined;
    int next = 0;
    for (const ListEntry& candidate : RackCandidates(request)) {
        if (next >= kRackSlots) {
            break;
        }
        if (!ValidSlot(candidate.slot)) {
            continue;
        }
        const EmployeeRecord& e = Emp[candidate.slot];
        if (e.ListFlag.Trimmed() == QStringLiteral("N") ||
            !ShownAtThisStation(e.CardStation.Trimmed(), Config.MgmtAllowed, computer)) {
            continue;
        }
        CurrentCardFound card = CurrentCard(e, today, examined);
        // No card passes the employee over; a folder that cannot be read does not: he would
        // take himself for one who has no card.
        if (card.path.isEmpty() && card.unreadable.isEmpty()) {
            continue;
        }
        RackSlot& s = rack[next++];
        s.empSlot = static_cast<int16_t>(candidate.slot);
        s.name = RackCaption(e);
        s.number = e.EmployeeNumber.Trimmed();
        s.path = std::move(card.path);
        s.newMail = HasNewMail(boxes, e);
        s.state = card.state;
        s.unreadable = std::move(card.unreadable);
    }
    HoldLastExamined(examined);
    for (int i = 0; i < kRackSlots; ++i) {
        RackPath[i] = rack[i].path;
        RackUnreadable[i] = rack[i].unreadable;
    }
    return rack;
}

bool TellUnreadableRackCard(int index) {
    if (index < 0 || index >= kRackSlots) {
        return false;
    }
    if (!RackUnreadable[index].isEmpty()) {
        TellCardCannotBeOpened(RackUnreadable[index]);
        return true;
    }
    // What changed since the refill: the card is looked at again before anyone types a PIN.
    if (RackPath[index].isEmpty()) {
        return false;
    }
    const std::optional<QString> problem = CardOpeningProblem(RackPath[index]);
    if (!problem) {
        return false;
    }
    TellCardCannotBeOpened(*problem);
    return true;
}

}  // namespace pw
