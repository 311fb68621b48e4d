#include "maintenance/restore_keep.h"

#include "cards/card_file.h"
#include "core/card_page.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/employee_record.h"
#include "core/record_codec.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "maintenance/backup_set.h"
#include "maintenance/card_finder.h"
#include "platform/file_lock.h"
#include "platform/file_names.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "store/employee_shift.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "store/safe_names.h"
#include "write/write_engine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <map>

namespace pw::backups {

namespace {

// A folder of the backup root for the files a restore replaces, under a name no set has yet, so
// that a restore run again (the same second included) never writes over what an earlier run
// kept. Nothing when none can be made, with `why` saying why.
std::optional<QString> NewSavedSet(const QString& device, const QString& base, QString* why) {
    const QString root = BackupRootOf(device);
    for (int k = 1; k < 1000; ++k) {
        const QString name = k == 1 ? base : base + QStringLiteral(" %1").arg(k);
        const QString path = root + QLatin1Char('/') + name;
        if (QFileInfo::exists(path)) {
            continue;
        }
        // Made here, or taken meanwhile by another restore: then the next name.
        if (StepMakeDir(QFile::encodeName(path)) == 0) {
            KeepWithin(path, kSetFolderRights);
            if (const int err = SyncFolder(root); err != 0) {
                *why = SystemErrorText(err);
                // Empty and never named to anyone: it goes again.
                StepRemoveDir(QFile::encodeName(path));
                return std::nullopt;
            }
            return name;
        }
        if (errno != EEXIST) {
            *why = SystemErrorText(errno);
            return std::nullopt;
        }
    }
    *why = QStringLiteral("every name for it is taken");
    return std::nullopt;
}

// A file a restore replaces: what it holds now, and its path in the set that keeps it.
struct Replaced {
    bool card = false;
    QString inSet;
    QByteArray bytes;
};

// The bytes of every file of the set `folder` of the backup root, by its path in the set (a card
// as its folder, "/" and its name), its record apart; nothing when any part of it cannot be
// read.
std::optional<std::map<QString, QByteArray>> FilesOfSet(const QString& root,
                                                        const QString& folder) {
    std::map<QString, QByteArray> files;
    const auto take = [&](const QString& below) {
        const QString path = below.isEmpty() ? folder : folder + QLatin1Char('/') + below;
        const FolderRead read = ReadFolder(root, path, FolderEntries::Files);
        if (!read.Listed()) {
            return false;
        }
        for (const QString& name : read.names) {
            if (below.isEmpty() && name == QLatin1String(kSetRecordFile)) {
                continue;  // what the set says of itself, not a file it keeps
            }
            const QString inSet = below.isEmpty() ? name : below + QLatin1Char('/') + name;
            auto bytes = ReadDeviceFile(folder + QLatin1Char('/') + inSet, kMaxDeviceFile, nullptr);
            if (!bytes) {
                return false;
            }
            files[inSet] = std::move(*bytes);
        }
        return true;
    };
    const FolderRead folders = ReadFolder(root, folder, FolderEntries::Folders);
    if (!folders.Listed() || !take(QString())) {
        return std::nullopt;
    }
    for (const QString& name : folders.names) {
        if (!take(name)) {
            return std::nullopt;
        }
    }
    return files;
}

// The "before restore" set an earlier run of this restore left, which the files are kept in
// rather than in a second one: a set that holds each of them as it is now (the earlier run kept
// them and then failed to put some of the set's files in place), or one that holds nothing but
// some of them as they are now (it failed while it kept them, and what it had kept could not be
// taken away), at least one. A restore run again that replaces nothing now and only adds cards
// (`added`, as its record names them: what the earlier run could not put in place) keeps no
// file: the earlier run's set is the one whose record names each of those cards, as this run
// writes it. Nothing when there is none.
std::optional<QString> EarlierKeep(const QString& device, const std::vector<Replaced>& files,
                                   const std::map<QString, QByteArray>& added) {
    const QString root = BackupRootOf(device);
    std::map<QString, QByteArray> wanted;
    for (const Replaced& r : files) {
        wanted[r.inSet] = r.bytes;
    }
    // A backup root that cannot be listed offers no earlier set: the files go into a new one
    // (or, when that cannot be made either, nothing is restored), and no copy is lost.
    const QStringList sets = ListBackupSets(device).names.filter(QStringLiteral(" before restore"));
    for (auto set = sets.rbegin(); set != sets.rend(); ++set) {
        const QString path = root + QLatin1Char('/') + *set;
        const auto held = FilesOfSet(root, path);
        if (!held) {
            continue;
        }
        // A set whose record is there but cannot be read says nothing sure of what it holds or
        // of the cards its restore added: it is left as it is, and the files go into a new set.
        const RecordRead record = ReadSetRecord(path);
        if (!record.problem.isEmpty()) {
            continue;
        }
        if (wanted.empty()) {
            const bool namesThese =
                record.record && !added.empty() &&
                std::all_of(added.begin(), added.end(), [&record](const auto& a) {
                    const auto found = record.record->addedCards.find(a.first);
                    return found != record.record->addedCards.end() && found->second == a.second;
                });
            if (namesThese) {
                return *set;
            }
            continue;
        }
        const bool holdsAll = std::all_of(wanted.begin(), wanted.end(), [&held](const auto& w) {
            const auto found = held->find(w.first);
            return found != held->end() && found->second == w.second;
        });
        // A set that holds nothing of them (its record alone, left by a run that stopped
        // before it kept a file) is not this restore's.
        const bool holdsOnlyThese =
            !held->empty() && std::all_of(held->begin(), held->end(), [&wanted](const auto& h) {
                const auto found = wanted.find(h.first);
                return found != wanted.end() && found->second == h.second;
            });
        if (holdsAll || holdsOnlyThese) {
            return *set;
        }
    }
    return std::nullopt;
}

}  // namespace

bool KeepFilesReplaced(const QString& device, const QDateTime& now, std::vector<Copy>& go,
                       RestoreOutcome& out) {
    const auto refuse = [&out](const QString& where, const QString& why) {
        out.error = QStringLiteral(
                        "The files the restore would replace could not be kept "
                        "in  %1 (%2). Nothing was restored.")
                        .arg(where, why);
        return false;
    };
    std::vector<Replaced> replacing;
    // The cards the restore adds where there were none, and the card folders it makes for them:
    // the set names them, so that restored in its turn it takes them away again.
    SetRecord record;
    for (Copy& c : go) {
        // A file that cannot be looked up or read may be there: it could not be kept.
        const FoundFile found = LookUpFile(c.target);
        if (found.Missing()) {
            c.inPlace = c.absent;
            const QFileInfo card(c.target);
            const QString folder = card.dir().dirName();
            const QString added = folder + QLatin1Char('/') + card.fileName();
            if (c.card && !c.absent && IsAddedCardPath(added)) {
                record.addedCards[added] = CardDigest(c.bytes);
                // A folder that could not be looked up may be there: it is not named as made.
                if (LookUpFile(card.path()).Missing() && !record.addedFolders.contains(folder)) {
                    record.addedFolders << folder;
                }
            }
            continue;
        }
        QString why;
        std::optional<QByteArray> bytes;
        if (found.Failed()) {
            why = LookUpReason(c.target, found.error);
        } else if (c.card) {
            // A card as it lies, a damaged one too, through its folder's room.
            bytes = c.room.ReadFileBytes(found.path, &why);
        } else {
            bytes = ReadDeviceFile(found.path, kMaxDeviceFile, &why);
        }
        if (!bytes) {
            return refuse(BackupRootOf(device), c.name + QStringLiteral(" cannot be read: ") + why);
        }
        if (!c.absent && *bytes == c.bytes) {
            c.inPlace = true;
            continue;
        }
        const QString name = QFileInfo(found.path).fileName();
        replacing.push_back(
            {c.card,
             c.card ? QFileInfo(found.path).dir().dirName() + QLatin1Char('/') + name : name,
             std::move(*bytes)});
    }
    // A restore that replaces nothing but adds cards keeps no file, but its set names the cards
    // it adds, so that they can be taken away again.
    if (replacing.empty() && record.addedCards.empty()) {
        return true;
    }
    record.addedFolders.sort();
    // When the employee files change, the set keeps both as they are now, the one the restore
    // leaves as it is too, and says which of them is not there: restored, it puts back exactly
    // the two files of before, or no file where there was none.
    record.whole = true;
    if (std::any_of(replacing.begin(), replacing.end(),
                    [](const Replaced& r) { return !r.card; })) {
        for (const EmployeeFileNow& file : EmployeeFilesNow()) {
            const QString name = QLatin1String(file.name);
            Held& held = file.name == kEmployeeFile ? record.employees : record.past;
            if (file.found.Missing()) {
                held = Held::None;
                continue;
            }
            held = Held::Whole;
            const QString spelled = QFileInfo(file.found.path).fileName();
            if (std::any_of(replacing.begin(), replacing.end(), [&spelled](const Replaced& r) {
                    return !r.card && r.inSet == spelled;
                })) {
                continue;
            }
            QString why;
            std::optional<QByteArray> bytes;
            if (file.found.Failed()) {
                why = LookUpReason(DataPath + name, file.found.error);
            } else {
                bytes = ReadDeviceFile(file.found.path, kMaxDeviceFile, &why);
            }
            if (!bytes) {
                return refuse(BackupRootOf(device),
                              name + QStringLiteral(" cannot be read: ") + why);
            }
            replacing.push_back({false, spelled, std::move(*bytes)});
        }
    }
    QString why;
    const QString base = BackupSetName(now) + QStringLiteral(" before restore");
    const std::optional<QString> earlier = EarlierKeep(device, replacing, record.addedCards);
    const auto saved = earlier ? earlier : NewSavedSet(device, base, &why);
    const QString keep = BackupRootOf(device) + QLatin1Char('/') + saved.value_or(base);
    bool kept = saved.has_value();
    QStringList madeFiles;    // what this run wrote into the set, so that a failure takes it away
    QStringList madeFolders;  // and the folders it made there, deepest first
    // The set's record, unless an earlier run of this restore left it saying all this: until
    // every file is kept it says the set is not whole, and each employee file not copied yet.
    // What an earlier run kept of the employee files (put in place since, they are not replaced
    // now) stays said, and so do the cards it added.
    const QString recordPath = keep + QLatin1Char('/') + QLatin1String(kSetRecordFile);
    bool writeRecord = true;
    // The record the earlier set had, as its bytes: a failure puts it back.
    std::optional<QByteArray> earlierRecord;
    if (earlier) {
        const std::optional<SetRecord> was = ReadSetRecord(keep).record;
        if (!LookUpFile(recordPath).Missing()) {
            earlierRecord = ReadDeviceFile(recordPath, kMaxSetRecord, nullptr);
        }
        if (was) {
            if (record.employees == Held::Unnamed && record.past == Held::Unnamed) {
                record.employees = was->employees;
                record.past = was->past;
            }
            for (const auto& [card, digest] : was->addedCards) {
                record.addedCards.emplace(card, digest);
            }
            for (const QString& folder : was->addedFolders) {
                if (!record.addedFolders.contains(folder)) {
                    record.addedFolders << folder;
                }
            }
            record.addedFolders.sort();
        }
        // An employee file an earlier run did not get into the set is not there still.
        record.whole = record.employees != Held::NotCopied && record.past != Held::NotCopied;
        writeRecord = was != record;
    }
    if (kept && writeRecord) {
        SetRecord underWay = record;
        underWay.whole = false;
        for (Held* held : {&underWay.employees, &underWay.past}) {
            *held = *held == Held::Whole ? Held::NotCopied : *held;
        }
        if (!earlierRecord) {
            madeFiles << recordPath;
        }
        if (const auto notWritten = WriteSetRecord(keep, underWay)) {
            why = *notWritten;
            kept = false;
        }
    }
    for (const Replaced& r : replacing) {
        if (!kept) {
            break;
        }
        const QString inSet = keep + QLatin1Char('/') + r.inSet;
        if (earlier) {
            // What the earlier run kept is there as it is now (EarlierKeep compared it).
            const FoundFile there = LookUpFile(inSet);
            if (there.Found()) {
                continue;
            }
            if (there.Failed()) {
                why = LookUpReason(inSet, there.error);
                kept = false;
                break;
            }
        }
        if (r.card) {
            const QString folder = QFileInfo(inSet).path();
            if (!madeFolders.contains(folder) && !QFileInfo(folder).isDir()) {
                // Taken away on a failure, also when it was made and only its sync failed.
                madeFolders.prepend(folder);
                if (const IoStatus made = MakeFolderPath(folder); !made) {
                    why = made.message;
                    kept = false;
                    break;
                }
                KeepWithin(folder, kSetFolderRights);
            }
        }
        madeFiles << inSet;
        // The bytes compared above, so that what is kept is what the restore replaces.
        if (const IoStatus written = ReplaceFileContent(inSet, r.bytes); !written) {
            why = written.message;
            kept = false;
        } else {
            KeepWithin(inSet, kSetFileRights);
        }
    }
    if (kept && writeRecord) {
        if (const auto notWritten = WriteSetRecord(keep, record)) {
            why = *notWritten;
            kept = false;
        }
    }
    if (!kept) {
        refuse(keep, why);
        if (saved) {
            // A set that does not hold every file it should is no set: what this run put there
            // goes again, so that the next try makes one whole set and no second one.
            if (!earlier) {
                madeFolders << keep;
            }
            QStringList left;
            for (const QString& file : madeFiles) {
                if (const IoStatus removed = RemoveFile(file);
                    !removed && !LookUpFile(file).Missing()) {
                    left << removed.message;
                }
            }
            for (const QString& folder : madeFolders) {
                const int err = StepRemoveDir(QFile::encodeName(folder)) != 0 ? errno : 0;
                if (err != 0 && err != ENOENT) {
                    left << QStringLiteral("Could not remove the folder %1 (%2).")
                                .arg(QDir::toNativeSeparators(folder), SystemErrorText(err));
                }
            }
            // The earlier set gets its own record back: it says what the set held before this
            // run. Where that cannot be written, the record of this run stays, which says the
            // set is not whole.
            if (earlierRecord && writeRecord) {
                if (const IoStatus back = ReplaceFileContent(recordPath, *earlierRecord); !back) {
                    left << QStringLiteral(
                                "Its record could not be put back as it was (%1): it "
                                "says the set is not whole.")
                                .arg(back.message);
                }
            }
            if (!left.isEmpty()) {
                out.error += QStringLiteral(
                                 " What was kept so far stays in that folder, which "
                                 "does not hold every file: ") +
                             left.join(QLatin1Char(' '));
            }
        }
        return false;
    }
    out.savedSet = *saved;
    return true;
}

}  // namespace pw::backups
