/*
 * Turns the steps a file operation takes into tables of faults, runs operations under them, and
 * judges the files they leave. A test first runs its operation without a fault through CountSteps
 * or StepsInOrder, and the builders turn that result into cases whose step numbers start at 1.
 * After a faulted or killed run, the snapshot functions read the folder into maps from relative
 * name to bytes, and FilesNotNew compares such maps. Faults are set and cleared through calls that
 * take no handle, so CountSteps and StepsInOrder clear them on both sides of the run. Broken
 * expectations are reported as test failures here, and most functions still return a value
 * afterwards.
 */
#include "support/fault_cases.h"

#include "write/write_engine.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace pw::test {

namespace {

// The order here is the order of the generated cases. A kind left out would get no faults and
// would keep a count of 0 in CountSteps.
constexpr FileStep kSteps[] = {FileStep::Write,     FileStep::Sync,   FileStep::Close,
                               FileStep::Rename,    FileStep::Remove, FileStep::MakeDir,
                               FileStep::RemoveDir, FileStep::Open};

}  // namespace

// Two writes and one sync give 18 faults: each write has three kinds, once and persistent, plus
// one refused sync flag (7 each), and the sync has two kinds, once and persistent (4).
std::vector<FileFault> FaultsOverSteps(const std::array<int, kFileStepKinds>& stepsTaken) {
    std::vector<FileFault> faults;
    for (FileStep step : kSteps) {
        std::vector<FileFaultKind> kinds = {FileFaultKind::NoSpace, FileFaultKind::IoError};
        if (step == FileStep::Write) {
            kinds.push_back(FileFaultKind::ShortWrite);
        }
        // Steps are numbered from 1, so a kind that was counted 0 times adds nothing.
        for (int n = 1; n <= stepsTaken[static_cast<std::size_t>(step)]; ++n) {
            for (FileFaultKind kind : kinds) {
                for (bool persistent : {false, true}) {
                    faults.push_back({step, n, kind, persistent});
                }
            }
            if (step == FileStep::Write) {
                // Once: after one refusal every later write is made in two steps.
                faults.push_back({step, n, FileFaultKind::SyncRefused, false});
            }
        }
    }
    return faults;
}

// A failed ASSERT in `body` returns from `body` alone, so the second round and the reset after the
// loop still run.
void OnBothSyncedWritePaths(const std::function<void()>& body) {
    for (const bool withWrite : {true, false}) {
        SCOPED_TRACE(withWrite ? "a synced write in one step" : "a synced write in two steps");
        SyncWithWriteForTest(withWrite);
        body();
    }
    SyncWithWriteForTest(true);
}

// Both faults of a pair share `persistent`. With one `first` step, one `second` step and `beyond`
// 2, n is 1 and m runs from 1 to 3, each in two forms: six pairs. Without a counted `first` step
// there are no pairs, whatever `beyond` is.
std::vector<std::vector<FileFault>> PairedFaultsOverSteps(
    const std::array<int, kFileStepKinds>& stepsTaken, FileStep first, FileStep second,
    int beyond) {
    std::vector<std::vector<FileFault>> pairs;
    const int firsts = stepsTaken[static_cast<std::size_t>(first)];
    const int seconds = stepsTaken[static_cast<std::size_t>(second)] + beyond;
    for (int n = 1; n <= firsts; ++n) {
        for (int m = 1; m <= seconds; ++m) {
            for (bool persistent : {false, true}) {
                pairs.push_back({{first, n, FileFaultKind::IoError, persistent},
                                 {second, m, FileFaultKind::IoError, persistent}});
            }
        }
    }
    return pairs;
}

// The counts are copied out before the closing clear, and kinds that `op` never used stay 0.
std::array<int, kFileStepKinds> CountSteps(const std::function<void()>& op) {
    ClearFileFault();
    op();
    std::array<int, kFileStepKinds> counts{};
    for (FileStep step : kSteps) {
        counts[static_cast<std::size_t>(step)] = FileStepsDone(step);
    }
    ClearFileFault();
    return counts;
}

std::vector<FileStep> StepsInOrder(const std::function<void()>& op) {
    ClearFileFault();
    TraceFileStepsForTest();
    op();
    std::vector<FileStep> order = FileStepsInOrder();
    ClearFileFault();
    return order;
}

// The number returned counts syncs from the start of the operation, not from the removal. For
// write, sync, remove, sync and removal 1, the first sync is passed over with no removal seen yet,
// and the second is returned as sync 2.
FileFault SyncAfterRemoval(const std::vector<FileStep>& steps, int removal) {
    int syncs = 0;
    int removals = 0;
    for (const FileStep step : steps) {
        if (step == FileStep::Remove) {
            ++removals;
        } else if (step == FileStep::Sync) {
            ++syncs;
            if (removals >= removal) {
                return {FileStep::Sync, syncs, FileFaultKind::IoError, false};
            }
        }
    }
    // ADD_FAILURE does not leave the function, so a value must still follow; its step number 0
    // matches no step, as they count from 1.
    ADD_FAILURE() << "no sync after removal " << removal;
    return {FileStep::Sync, 0, FileFaultKind::IoError, false};
}

// For write, sync, write there are six cases, two for each point. At the last point one write and
// one sync lie before it, so writes and syncs fail from their second on, and every other kind from
// its first.
std::vector<std::vector<FileFault>> DiskFailingOverSteps(const std::vector<FileStep>& steps) {
    std::vector<std::vector<FileFault>> cases;
    std::array<int, kFileStepKinds> before{};
    for (const FileStep point : steps) {
        for (const FileFaultKind kind : {FileFaultKind::NoSpace, FileFaultKind::IoError}) {
            std::vector<FileFault> faults;
            // The first step of each kind from the point on, and every one after it.
            for (const FileStep step : kSteps) {
                faults.push_back({step, before[static_cast<std::size_t>(step)] + 1, kind, true});
            }
            // The step at the point first: the one a description names.
            std::stable_partition(faults.begin(), faults.end(),
                                  [point](const FileFault& f) { return f.step == point; });
            cases.push_back(faults);
        }
        // Counted only after the cases of this point are built; counted earlier, the fault would
        // begin one step past the point.
        ++before[static_cast<std::size_t>(point)];
    }
    return cases;
}

// Two writes, a sync, a rename and three opens give four kills. None is persistent, since the
// process ends at the first.
std::vector<FileFault> KillsOverSteps(const std::array<int, kFileStepKinds>& stepsTaken) {
    std::vector<FileFault> kills;
    for (FileStep step : kSteps) {
        // A kill just before an open leaves the files as the step before it did.
        if (step == FileStep::Open) {
            continue;
        }
        for (int n = 1; n <= stepsTaken[static_cast<std::size_t>(step)]; ++n) {
            kills.push_back({step, n, FileFaultKind::Kill, false});
        }
    }
    return kills;
}

// The fault is set in the child's copy of memory, so the parent's own state stays as it was. Only
// the calling thread exists in the child, so `op` must not wait on another one. Test failures
// recorded there do not reach the parent either.
bool RunKilled(const FileFault& kill, const std::function<void()>& op) {
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return false;
    }
    // The child must never return from here, or it would go on running the rest of the test
    // program. `_exit` also skips exit handlers and the flushing of output buffers copied from the
    // parent.
    if (child == 0) {
        InjectFileFault(kill);
        op();
        ::_exit(0);  // not killed: the operation ended before the step
    }
    int status = 0;
    // A signal can interrupt the wait; it is then taken up again so that the child is not left
    // unreaped.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Only SIGKILL counts: a child that crashed by another signal gives false, like one that ended
    // normally. Should the wait itself fail, `status` is still 0, which also gives false.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The name tables are indexed by enum value, so their order must follow FileStep and
// FileFaultKind. A kill returns before `kKinds` is read, because that table has no entry for it.
std::string Describe(const FileFault& fault) {
    static const char* const kStepNames[] = {"write",  "sync",  "close", "rename",
                                             "remove", "mkdir", "rmdir", "open"};
    static const char* const kKinds[] = {"ENOSPC", "EIO", "short", "sync flag refused"};
    const std::string step =
        std::string(kStepNames[static_cast<int>(fault.step)]) + " " + std::to_string(fault.nth);
    if (fault.kind == FileFaultKind::Kill) {
        return "killed before " + step;
    }
    return step + " " + kKinds[static_cast<int>(fault.kind)] +
           (fault.persistent ? " from then on" : " once");
}

std::string Describe(const std::vector<FileFault>& faults) {
    std::string text;
    for (const FileFault& fault : faults) {
        text += (text.empty() ? "" : ", ") + Describe(fault);
    }
    return text;
}

// Hidden files are included, so leftovers with a leading dot are seen. Empty folders leave no
// trace in the map.
QMap<QString, QByteArray> SnapshotFiles(const QString& folder) {
    QMap<QString, QByteArray> files;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = root.relativeFilePath(path);
        // The settings folder is skipped only directly below `folder`, while lock and .bak files
        // are skipped at any depth and in any letter case.
        if (name.startsWith(QLatin1String(".settings/")) ||
            name.endsWith(QLatin1String(".lck"), Qt::CaseInsensitive) ||
            name.endsWith(QLatin1String(".bak"), Qt::CaseInsensitive)) {
            continue;
        }
        QFile f(path);
        // A file that cannot be opened fails the test but stays in the map with empty bytes.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        files.insert(name, f.readAll());
    }
    return files;
}

namespace {

// The lock files that hold something (a journal, whole or not), each as a path whose lock file
// it is.
QStringList JournaledFiles(const QString& folder) {
    // The list is complete before the caller recovers anything, so recovery cannot disturb the
    // folder iteration.
    QStringList files;
    QDirIterator it(folder, QStringList{QStringLiteral("*.lck")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo lock(it.next());
        if (lock.size() > 0) {
            files << lock.filePath();
        }
    }
    return files;
}

}  // namespace

QMap<QString, QByteArray> SnapshotAsRead(const QString& folder) {
    QMap<QString, QByteArray> seen;
    const QMap<QString, QByteArray> raw = SnapshotFiles(folder);
    for (auto it = raw.begin(); it != raw.end(); ++it) {
        // The raw bytes serve only to find the names. A file for which the journal-aware read
        // gives nothing is left out of the map.
        if (const auto bytes = ReadJournaledFile(QDir(folder).filePath(it.key()))) {
            seen.insert(it.key(), *bytes);
        }
    }
    return seen;
}

QMap<QString, QByteArray> SnapshotAfterRecovery(const QString& folder) {
    // Must be taken before the recovery, which changes what lies on disk.
    const QMap<QString, QByteArray> seen = SnapshotAsRead(folder);
    for (const QString& file : JournaledFiles(folder)) {
        const IoStatus recovered = RecoverJournal(file);
        EXPECT_TRUE(recovered.ok) << recovered.message.toStdString();
    }
    const QMap<QString, QByteArray> after = SnapshotFiles(folder);
    for (auto it = after.begin(); it != after.end(); ++it) {
        // `contains` is needed beside the bytes: `value` gives an empty array for a missing name,
        // which would pass for an empty file.
        EXPECT_TRUE(seen.contains(it.key()) && seen.value(it.key()) == it.value())
            << it.key().toStdString() << " is not what readers saw before the recovery";
    }
    // Catches a file that readers saw but that is gone after the recovery, which the loop over
    // `after` cannot meet.
    EXPECT_EQ(after.keys(), seen.keys());
    return after;
}

QStringList FilesNotNew(const QMap<QString, QByteArray>& before,
                        const QMap<QString, QByteArray>& after,
                        const QMap<QString, QByteArray>& expected) {
    QStringList notNew;
    // Names from all three maps are needed, so that files that vanished, appeared or were never
    // made are each checked.
    QStringList names = before.keys() + after.keys() + expected.keys();
    names.removeDuplicates();
    for (const QString& name : names) {
        // Presence is compared as well as bytes, so a missing file is not taken for an empty one.
        // A file the operation does not change is both new and old, and is not listed.
        const bool isNew = after.contains(name) == expected.contains(name) &&
                           after.value(name) == expected.value(name);
        const bool isOld = after.contains(name) == before.contains(name) &&
                           after.value(name) == before.value(name);
        EXPECT_TRUE(isNew || isOld) << name.toStdString() << " is neither the old nor the new file";
        EXPECT_FALSE(IsSaveTempName(name.section(QLatin1Char('/'), -1)))
            << name.toStdString() << " left behind";
        if (!isNew) {
            notNew << name;
        }
    }
    return notNew;
}

QStringList SetRecordUntruths(const QString& set, const QMap<QString, QByteArray>& should) {
    // The explicit QMultiMap selects the other overload; passing `should` on as it is would call
    // this function again without end.
    return SetRecordUntruths(set, QMultiMap<QString, QByteArray>(should));
}

QStringList SetRecordUntruths(const QString& set, const QMultiMap<QString, QByteArray>& should) {
    QStringList untrue;
    QFile record(set + QStringLiteral("/PwlSetContents.txt"));
    if (!record.open(QIODevice::ReadOnly)) {
        return untrue;
    }
    const QMap<QString, QByteArray> held = SnapshotFiles(set);
    // Whether the set holds `name` as it should.
    const auto asItShould = [&](const QString& name, const QByteArray& bytes) {
        // A name that `should` does not mention passes with any bytes; one with several values
        // passes when it matches one of them.
        return !should.contains(name) || should.values(name).contains(bytes);
    };
    const auto holds = [&](const QString& name) {
        return held.contains(name) && asItShould(name, held[name]);
    };
    for (const QByteArray& raw : record.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // The line is split at its first colon: "A.txt: held" gives the key "A.txt" and the value
        // "held". A line without a colon has an empty value and claims nothing.
        const QString key = line.section(QLatin1Char(':'), 0, 0).trimmed();
        const QString value = line.section(QLatin1Char(':'), 1).trimmed();
        if (value == QLatin1String("held") && !holds(key)) {
            untrue << key + QStringLiteral(" said held, but not in the set as it should be");
        } else if (value == QLatin1String("none") && held.contains(key)) {
            untrue << key + QStringLiteral(" said none, but in the set");
        } else if (key == QLatin1String("whole") && value == QLatin1String("yes")) {
            // Only files present in the set are compared, so a file that `should` names but the
            // set lacks is not reported by this claim.
            for (auto it = held.begin(); it != held.end(); ++it) {
                if (!asItShould(it.key(), it.value())) {
                    untrue << QStringLiteral("whole, but ") + it.key() +
                                  QStringLiteral(" is not in the set as it should be");
                }
            }
        }
    }
    return untrue;
}

}  // namespace pw::test
