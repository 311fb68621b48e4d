#include "maintenance/transport.h"

#include "cards/card_file.h"
#include "core/employee_slot.h"
#include "core/file_write.h"
#include "core/record_codec.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "maintenance/backup.h"
#include "platform/file_names.h"
#include "store/employee_store.h"
#include "store/safe_names.h"

#include <QDir>
#include <QFileInfo>

namespace pw {

namespace {

const QString kSetSuffix = QStringLiteral(" TSP");

QString Key(const EmployeeRecord& e) {
    return (e.LastName.Trimmed() + QLatin1Char('|') + e.FirstName.Trimmed() + QLatin1Char('|') +
            e.MiddleInitial.Trimmed() + QLatin1Char('|') + e.Pin.Trimmed())
        .toUpper();
}

QStringList CardsIn(const QString& folder) {
    QStringList out;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (name.endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive)) {
            out << name;
        }
    }
    return out;
}

}  // namespace

QString TransportRootOf(const QString& device) {
    QString d = device;
    while (d.size() > 1 && d.endsWith(QLatin1Char('/'))) {
        d.chop(1);
    }
    return d + QLatin1Char('/') + QLatin1String(kTransportRoot);
}

QStringList ListTransportSets(const QString& device) {
    QStringList sets;
    for (const QString& name :
         QDir(TransportRootOf(device))
             .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        if (name.endsWith(QStringLiteral("TSP"))) {
            sets << name;
        }
    }
    return sets;
}

bool TransportNameKeyAccepted(QChar c) {
    return ExportNameKeyPasses(c);
}

TransportOutcome TransportOut(const QString& device, const QString& setName,
                              const std::vector<TransportCard>& cards) {
    TransportOutcome out;
    if (const auto problem = NameProblemOf(setName)) {
        out.error = *problem;
        return out;
    }
    const QString root = TransportRootOf(device);
    const auto set = PathInFolder(root, setName + kSetSuffix);
    if (!set || !QDir().mkpath(*set)) {
        out.error = QStringLiteral("The folder %1 cannot be made.").arg(root);
        return out;
    }
    out.setFolder = *set;
    for (const TransportCard& c : cards) {
        QString rel = c.relPath;
        rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const qsizetype cut = rel.indexOf(QLatin1Char('/'));
        const QString folder = cut > 0 ? rel.left(cut) : QString();
        const QString file = cut > 0 ? rel.mid(cut + 1) : QString();
        if (folder.isEmpty() || NameProblemOf(folder) || NameProblemOf(file)) {
            out.failed << rel + QStringLiteral(" (not a card of the card folders)");
            continue;
        }
        if (!ValidSlot(c.slot)) {
            out.failed << rel + QStringLiteral(" (an in-active employee's card)");
            continue;
        }
        const QString to = *set + QLatin1Char('/') + folder;
        if (!QDir().mkpath(to)) {
            out.failed << rel + QStringLiteral(" (its folder cannot be made)");
            continue;
        }
        const IoStatus record =
            ReplaceFileContent(to + QLatin1Char('/') + QLatin1String(kTransportEmployeeFile),
                               EncodeRecord(Emp[c.slot]));
        const QString source =
            FindExistingFile(DataPath + QLatin1String(kCardRoot) + QLatin1Char('/') + folder +
                             QLatin1Char('/') + file);
        if (!record) {
            out.failed << rel + QStringLiteral(" (") + record.message + QLatin1Char(')');
            continue;
        }
        if (source.isEmpty()) {
            out.failed << rel + QStringLiteral(" (the card is no longer there)");
            continue;
        }
        const IoStatus copied = CopyFileContent(source, to + QLatin1Char('/') + file);
        if (!copied || QFileInfo(to + QLatin1Char('/') + file).size() != QFileInfo(source).size()) {
            out.failed << rel + QStringLiteral(" (") +
                              (copied ? QStringLiteral("size differs") : copied.message) +
                              QLatin1Char(')');
            continue;
        }
        ++out.copied;
    }
    return out;
}

QStringList TransportPlan::ToAdd() const {
    QStringList names;
    for (const IncomingFolder& f : folders) {
        if (f.employee && f.matchedSlot == 0) {
            names << EmployeeDisplayName(*f.employee).trimmed();
        }
    }
    return names;
}

TransportPlan PlanTransportIn(const QString& device, const QString& setEntry) {
    TransportPlan plan;
    const auto set = PathInFolder(TransportRootOf(device), setEntry);
    if (!set || !setEntry.endsWith(QStringLiteral("TSP")) || !QFileInfo(*set).isDir()) {
        plan.error = QStringLiteral("No transport set is selected.");
        return plan;
    }
    plan.setFolder = *set;
    for (const QString& folder :
         QDir(*set).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        IncomingFolder in;
        in.folder = folder;
        in.cards = CardsIn(*set + QLatin1Char('/') + folder);
        const QString recordFile = *set + QLatin1Char('/') + folder + QLatin1Char('/') +
                                   QLatin1String(kTransportEmployeeFile);
        QFile f(recordFile);
        EmployeeRecord e{};
        if (f.open(QIODevice::ReadOnly) && DecodeRecord(f.read(EmployeeRecord::kRecordSize), e)) {
            in.employee = e;
            for (int s = 1; s <= kMaxEmployees && in.matchedSlot == 0; ++s) {
                if (Emp[s].Active == -1 && Key(Emp[s]) == Key(e)) {
                    in.matchedSlot = s;
                }
            }
        }
        plan.folders.push_back(in);
    }
    return plan;
}

EmployeeRecord IncomingEmployee(const EmployeeRecord& incoming) {
    EmployeeRecord e = incoming;
    e.Active = -1;
    e.CardStation = QString();
    for (auto* right :
         {&e.AccessTools, &e.AccessEmployeeInfo, &e.AccessStatus, &e.AccessCardCreation,
          &e.AccessCardManagement, &e.AccessOptions, &e.AccessSecurity, &e.AccessMgmtMail,
          &e.AccessStartup, &e.AccessTermination, &e.AccessAll, &e.AccessProjects}) {
        *right = QStringLiteral("N");
    }
    return e;
}

TransportOutcome TransportIn(const TransportPlan& plan, int* added) {
    TransportOutcome out;
    out.setFolder = plan.setFolder;
    if (!plan.error.isEmpty()) {
        out.error = plan.error;
        return out;
    }
    int addedCount = 0;
    for (const IncomingFolder& in : plan.folders) {
        if (!in.employee) {
            for (const QString& card : in.cards) {
                out.failed << in.folder + QLatin1Char('/') + card +
                                  QStringLiteral(" (the folder holds no employee record)");
            }
            continue;
        }
        int slot = in.matchedSlot;
        // The card folder is made of the record's names: a record whose names would lead out
        // of the card root, or make no folder at all, adds nobody and brings no card.
        if (slot == 0 && NameProblemOf(CardFolderName(*in.employee))) {
            out.failed << in.folder + QStringLiteral(
                                          " (the employee's names cannot make a card folder: not "
                                          "added, no cards taken)");
            continue;
        }
        if (slot == 0) {
            IoStatus status;
            const auto free = FirstFreeSlot(&status);
            if (!free) {
                out.failed << EmployeeDisplayName(*in.employee).trimmed() +
                                  QStringLiteral(
                                      " (the employee table is full: not added, no "
                                      "cards taken)");
                continue;
            }
            const EmployeeRecord record = IncomingEmployee(*in.employee);
            bool taken = false;
            const IoStatus written =
                UpdateEmployeeSlot(free->Number(), [&record, &taken](EmployeeRecord& r) {
                    // Another computer may have filled the slot since it was found free.
                    taken = r.Active == -1;
                    if (!taken) {
                        r = record;
                    }
                    return !taken;
                });
            if (!written || taken) {
                out.failed << EmployeeDisplayName(record).trimmed() + QStringLiteral(" (") +
                                  (taken ? QStringLiteral("its slot was taken meanwhile; try again")
                                         : written.message) +
                                  QLatin1Char(')');
                continue;
            }
            slot = free->Number();
            Emp[slot] = record;
            ++addedCount;
        }
        const std::optional<QString> folder = CardFolderPath(Emp[slot]);
        if (!folder) {
            out.failed << in.folder + QStringLiteral(
                                          " (the employee's names cannot make a card "
                                          "folder: no cards taken)");
            continue;
        }
        const QString& to = *folder;
        if (!QDir().mkpath(to)) {
            out.failed << in.folder + QStringLiteral(" (the card folder cannot be made)");
            continue;
        }
        for (const QString& card : in.cards) {
            const QString source =
                plan.setFolder + QLatin1Char('/') + in.folder + QLatin1Char('/') + card;
            const QString target = to + QLatin1Char('/') + card;
            if (!FindExistingFile(target).isEmpty()) {
                out.failed << in.folder + QLatin1Char('/') + card +
                                  QStringLiteral(" (a card of that name is there already)");
                continue;
            }
            if (NameProblemOf(card)) {
                out.failed << in.folder + QLatin1Char('/') + card + QStringLiteral(" (odd name)");
                continue;
            }
            const IoStatus copied = CopyFileContent(source, target);
            if (!copied || QFileInfo(target).size() != QFileInfo(source).size()) {
                out.failed << in.folder + QLatin1Char('/') + card + QStringLiteral(" (") +
                                  (copied ? QStringLiteral("size differs") : copied.message) +
                                  QLatin1Char(')');
                continue;
            }
            ++out.copied;
        }
    }
    if (addedCount > 0) {
        RebuildSlotIndex();
        FillEmpLists();
    }
    if (added != nullptr) {
        *added = addedCount;
    }
    return out;
}

}  // namespace pw
