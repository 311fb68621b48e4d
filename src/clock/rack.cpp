#include "clock/rack.h"

#include "cards/card_file.h"
#include "cards/punch_state.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/employee_slot.h"
#include "core/mailbox_name.h"
#include "core/state_cards.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "platform/computer.h"
#include "platform/file_names.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <ranges>

namespace pw {

namespace {

constexpr int kRackDays = 6;  // days either side of today whose cards are looked for

// The files of a folder found ignoring letter case, in the folder's name order; none when the
// folder is missing.
QStringList FolderFiles(const QString& folder) {
    const QString existing = FindExistingFile(folder);
    if (existing.isEmpty()) {
        return {};
    }
    return QDir(existing).entryList(QDir::Files, QDir::Name);
}

bool HasNewMail(const EmployeeRecord& e) {
    const QStringList files =
        FolderFiles(DataPath + QStringLiteral("Messages/") + EmployeeMailboxFolderName(e));
    for (const QString& f : files) {
        if (f.endsWith(QStringLiteral("New.txt"), Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

// The current, open card of the employee: its path, with RackCard holding it; empty when none.
QString CurrentCard(const EmployeeRecord& e, const QDate& today) {
    const QString folder = FindExistingFile(CardFolderPath(e));
    if (folder.isEmpty()) {
        return {};
    }
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& name : CurrentCardNames(files, today, DateFmtMedium)) {
        const QString path = folder + QLatin1Char('/') + name;
        // A short file may be a card another computer is writing right now: never delete it.
        if (QFileInfo(path).size() < kRackMinCardBytes) {
            continue;
        }
        // A card that cannot be read is rejected, never judged on the card read before it.
        if (!ReadCard(path, RackCard).ok || RackCard[1].Closed != 0) {
            continue;
        }
        return path;
    }
    return {};
}

}  // namespace

QString RackCaption(const EmployeeRecord& e) {
    return QStringLiteral("  ") + e.LastName.Trimmed() + QStringLiteral(" , ") +
           e.FirstName.Trimmed() + QLatin1Char(' ') + e.MiddleInitial.Trimmed();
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
        for (const ListEntry& e : request.employees) {
            if (e.text.contains(name, Qt::CaseInsensitive)) {
                out.push_back(e);
                break;
            }
        }
    }
    return out;
}

QStringList CurrentCardNames(const QStringList& names, const QDate& today,
                             const QString& dateFormat) {
    QStringList out;
    // Card names only, folded once: the thirteen days are looked for in each of them, and a
    // folder holds a year of cards.
    QStringList cards;
    QStringList folded;
    for (const QString& name : names) {
        if (name.endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive)) {
            cards << name;
            folded << name.toCaseFolded();
        }
    }
    for (int d = -kRackDays; d <= kRackDays; ++d) {
        const QString date = FormatDate(today.addDays(d), dateFormat).toCaseFolded();
        for (qsizetype i = 0; i < cards.size(); ++i) {
            if (!folded[i].contains(date)) {
                continue;
            }
            const QString& name = cards[i];
            const QDate first = ParseDate(name.left(11).trimmed(), dateFormat);
            const qsizetype dash = name.indexOf(QLatin1Char('-'), 10);
            if (dash > 13) {
                continue;
            }
            const QDate last =
                dash < 0 ? first
                         : ParseDate(name.mid(dash + 1).trimmed().left(11).trimmed(), dateFormat);
            if (!first.isValid() || !last.isValid() || first > today || last < today) {
                continue;
            }
            if (!out.contains(name)) {
                out << name;
            }
        }
    }
    return out;
}

RackSlots FillRack(const RackRequest& request) {
    RackSlots rack{};
    const QDate today = Today();
    const QString computer = ThisComputerName();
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
        const QString path = CurrentCard(e, today);
        if (path.isEmpty()) {
            continue;
        }
        RackSlot& s = rack[next++];
        s.empSlot = static_cast<int16_t>(candidate.slot);
        s.name = RackCaption(e);
        s.number = e.EmployeeNumber.Trimmed();
        s.path = path;
        s.newMail = HasNewMail(e);
        s.state = GetPunchState(RackCard);
    }
    for (int i = 0; i < kRackSlots; ++i) {
        RackPath[i] = rack[i].path;
    }
    return rack;
}

}  // namespace pw
