#include "clock/rack.h"

#include "cards/card_file.h"
#include "cards/card_open.h"
#include "cards/punch_state.h"
#include "cards/rack_cards.h"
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

// The folder listings of the messages folder, kept from one refill to the next.
FolderNamesCache& MailboxListings() {
    // A cache: each answer is kept only while the stamp it was read under holds.
    static FolderNamesCache folders;
    return folders;
}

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
    if (std::optional<QStringList> names = MailboxListings().Names(wanted, FolderEntries::All)) {
        return {wanted, *names};
    }
    // Another spelling of the folder, from the data folder's own listing when it is there.
    QString folder = DataPath;
    while (folder.endsWith(QLatin1Char('/')) && folder.size() > 1) {
        folder.chop(1);
    }
    if (std::optional<QStringList> data = MailboxListings().Names(folder, FolderEntries::All)) {
        const QString entry = EntryIgnoringCase(*data, QLatin1String(kMessagesFolder));
        out.folder = entry.isEmpty() ? QString() : folder + QLatin1Char('/') + entry;
    } else {
        out.folder = LookUpFile(wanted).path;
    }
    if (!out.folder.isEmpty()) {
        out.names = MailboxListings().Names(out.folder, FolderEntries::All).value_or(QStringList());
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
        MailboxListings().Names(boxes.folder + QLatin1Char('/') + box, FolderEntries::Files);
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
