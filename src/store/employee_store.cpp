#include "store/employee_store.h"

#include "core/data_names.h"
#include "core/employee_slot.h"
#include "core/record_codec.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/state_totals.h"
#include "core/system_message.h"
#include "platform/file_lock.h"
#include "platform/file_steps.h"
#include "store/employee_lists.h"
#include "store/employee_shift.h"
#include "store/small_files.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pw {

namespace {

constexpr int kRecord = EmployeeRecord::kRecordSize;
constexpr qint64 kWholeTable = static_cast<qint64>(kMaxEmployees) * kRecord;
// The most the employee file is read to: its records and a margin for what a longer file keeps
// past them. A larger file is refused as too large, not read into memory.
constexpr qint64 kLargestEmployeeFile =
    static_cast<qint64>(kMaxEmployees + 1) * kRecord + (64 << 10);

// Why the employee file could not be used.
enum class Problem { None, Missing, CannotOpen, Damaged, Busy };

// The employee file's records as stored, decoded one at a time where they are needed.
struct FileImage {
    QByteArray bytes;  // records 1 to count, back to back
    int count = 0;
    std::optional<FileSeen> seen;  // the file as read; nullopt when there was none
    Problem problem = Problem::None;
    QString detail;

    // Whether slot n holds an active employee; a slot past the end of a shorter file is free.
    bool IsActive(int n) const {
        return n >= 1 && n <= count &&
               ReadPackedInteger<int16_t>(At(n) + kActiveAt) == kActiveEmployee;
    }
    // False when no slot holds an active employee and some slot's active flag is neither
    // "active" nor "free": what the file holds is not employee records.
    bool HoldsEmployeeRecords() const {
        bool foreign = false;
        for (int n = 1; n <= count; ++n) {
            const auto active = ReadPackedInteger<int16_t>(At(n) + kActiveAt);
            if (active == kActiveEmployee) {
                return true;
            }
            foreign = foreign || active != 0;
        }
        return !foreign;
    }
    // Slot n as the program keeps it in memory (plain text).
    void DecodePlain(int n, EmployeeRecord& out) const {
        if (n > count) {
            out = EmployeeRecord{};
            return;
        }
        DecodeEmployeeRecord(At(n), out);
        ShiftEmployeeRecord(out, true);
    }

private:
    static constexpr int16_t kActiveEmployee = -1;
    static inline const int kActiveAt = PackedOffsetOf(&EmployeeRecord::Active);
    const char* At(int n) const {
        return bytes.constData() + static_cast<qsizetype>(n - 1) * kRecord;
    }
};

QString FileName() {
    return EmpFile.isEmpty() ? QString::fromLatin1(kEmployeeFile) : EmpFile;
}

// Why an employee file of `size` bytes is not read: not whole records, or fewer than the
// whole table.
std::optional<QString> SizeProblem(qint64 size, const QString& name) {
    if (size % kRecord != 0) {
        return QStringLiteral("The employee file %1 does not hold whole records.").arg(name);
    }
    if (size < kWholeTable) {
        return QStringLiteral("The employee file %1 holds fewer than %2 records.")
            .arg(name)
            .arg(kMaxEmployees);
    }
    return std::nullopt;
}

QString ForeignRecordsText(const QString& name) {
    return QStringLiteral("The employee file %1 does not hold employee records.").arg(name);
}

// Reads records 1 to 200 in their stored form. `forSave`: a missing or shorter file is a
// file of free slots that the save will grow to 200 records.
FileImage ReadFile(bool forSave) {
    FileImage image;
    const QString path = EmployeeFilePath();
    QString why;
    bool missing = false;
    // The exact name first; the folder is searched for another spelling only without it.
    FileSeen seen;
    std::optional<QByteArray> all =
        ReadJournaledFile(path, &why, &missing, &seen, kLargestEmployeeFile);
    if (!all && missing) {
        if (const FoundFile existing = LookUpFile(path); existing.Found()) {
            all = ReadJournaledFile(existing.path, &why, &missing, &seen, kLargestEmployeeFile);
        } else if (existing.Failed()) {
            missing = false;
            why = LookUpReason(path, existing.error);
        }
    }
    if (all) {
        image.seen = seen;
    }
    if (!all && missing) {
        image.problem = forSave ? Problem::None : Problem::Missing;
        image.detail = QStringLiteral("The employee file %1 was not found.").arg(FileName());
        return image;
    }
    if (!all) {
        image.problem = Problem::CannotOpen;
        image.detail = why;
        return image;
    }
    // A save grows a shorter file of whole records to the whole table, and writes over the
    // whole table of a longer one.
    const bool saveTakesIt = forSave && (all->size() % kRecord == 0 || all->size() >= kWholeTable);
    if (const auto problem = SizeProblem(all->size(), FileName()); problem && !saveTakesIt) {
        image.problem = Problem::Damaged;
        image.detail = *problem;
        return image;
    }
    image.bytes = std::move(*all);
    image.count = static_cast<int>(std::min<qint64>(image.bytes.size(), kWholeTable) / kRecord);
    if (!image.HoldsEmployeeRecords()) {
        image.problem = Problem::Damaged;
        image.detail = ForeignRecordsText(FileName());
        image.bytes.clear();
        image.count = 0;
    }
    return image;
}

// The daily copies of the employee file in the program folder, newest first.
QStringList DailyEmployeeCopies() {
    QDir folder(DataPath.isEmpty() ? QStringLiteral(".") : DataPath);
    QStringList names =
        folder.entryList({QLatin1Char('*') + QLatin1String(kDailyCopyEnd)}, QDir::Files);
    std::sort(names.begin(), names.end(), std::greater<>());
    return names;
}

QString WritePermissionText() {
    return QStringLiteral("Permission to write data to the host/server computer has been denied.") +
           QStringLiteral("\n\n") +
           QStringLiteral(
               "The Share Permissions for this folder on the host/server does not "
               "allow you to change/alter files.     ") +
           QStringLiteral("\n\n") +
           QStringLiteral(
               "Access to time cards is denied until the program folder's Share "
               "Permissions have been set to allow users to change/alter files.    ") +
           QStringLiteral("\n\n") + QStringLiteral("Please contact management.");
}

// Shows a load failure, once while the same failure lasts.
void ReportLoadFailure(Problem problem, const QString& detail) {
    QString title;
    QString text;
    if (problem == Problem::CannotOpen) {
        title = QStringLiteral(" Write Permission Denied");
        // The system's reason first: the notice's words name only the likeliest cause.
        text = detail.isEmpty() ? WritePermissionText()
                                : detail + QStringLiteral("\n\n") + WritePermissionText();
    } else if (problem == Problem::Busy) {
        title = QStringLiteral("Employees Not Loaded");
        text = detail + QStringLiteral("\n\n") +
               QStringLiteral(
                   "The employees already shown are kept; the employee file is read "
                   "again shortly.");
    } else {
        title = QStringLiteral("Employees Not Loaded");
        text = detail + QStringLiteral("\n\n") +
               QStringLiteral(
                   "The employees already shown are kept. Please restore the "
                   "employee file from a backup or contact management.");
        if (const QStringList copies = DailyEmployeeCopies(); !copies.isEmpty()) {
            text += QStringLiteral(
                        "\n\nDaily copies of the employee file in the program "
                        "folder, newest first:\n") +
                    copies.mid(0, 7).join(QLatin1Char('\n'));
        }
    }
    if (EmpLists.lastReported == title + text) {
        return;
    }
    EmpLists.lastReported = title + text;
    ShowSystemMessage(
        text, title, MessageButtons::Ok,
        problem == Problem::CannotOpen ? MessageIcon::Information : MessageIcon::Warning);
}

void ReportSaveFailure(const QString& detail, bool partial = false) {
    ShowSystemMessage(detail + QStringLiteral("\n\n") +
                          (partial ? QStringLiteral("The employee file may have been changed in "
                                                    "part. Please check this employee and "
                                                    "contact management.")
                                   : QStringLiteral("Nothing was changed. Please try again or "
                                                    "contact management.")),
                      QStringLiteral("Employee Not Saved"));
}

bool HasActiveEmployee() {
    for (int n = 1; n <= kMaxEmployees; ++n) {
        if (Emp[n].Active == -1) {
            return true;
        }
    }
    return false;
}

// The first kSlotIndexSize bytes of the slot index at exactly `path` (fewer when it is
// shorter) in one open, read and close: the bytes wanted are known, so its length needs no
// query. nullopt when it cannot be read; `why` then holds the system's reason and `missing`
// whether there is no such file.
std::optional<QByteArray> ReadIndexHeadAt(const QString& path, QString* why, bool* missing) {
    const auto fail = [why, missing](int err) -> std::optional<QByteArray> {
        *why = SystemErrorText(err);
        *missing = err == ENOENT;
        return std::nullopt;
    };
    const int fd = OpenRegular(QFile::encodeName(path), O_RDONLY);
    if (fd < 0) {
        return fail(errno);
    }
    QByteArray bytes(kSlotIndexSize, Qt::Uninitialized);
    std::size_t got = 0;
    const int err = ReadUpTo(fd, bytes.data(), static_cast<std::size_t>(bytes.size()), got);
    ::close(fd);
    if (err != 0) {
        return fail(err);
    }
    bytes.truncate(static_cast<qsizetype>(got));
    return bytes;
}

// ReadIndexHeadAt of the slot index under its exact name, or under another spelling only
// without it.
std::optional<QByteArray> ReadIndexHead(QString* why = nullptr, bool* missing = nullptr) {
    QString reason;
    bool none = false;
    std::optional<QByteArray> read = ReadIndexHeadAt(SlotIndexPath(), &reason, &none);
    if (!read && none) {
        if (const FoundFile index = LookUpFile(SlotIndexPath()); index.Found()) {
            read = ReadIndexHeadAt(index.path, &reason, &none);
        } else if (index.Failed()) {
            none = false;
            reason = LookUpReason(SlotIndexPath(), index.error);
        }
    }
    if (why != nullptr) {
        *why = reason;
    }
    if (missing != nullptr) {
        *missing = !read && none;
    }
    return read;
}

// Writes EmpInUse as ERecs.dat, unless the file already says the same.
IoStatus WriteIndex() {
    QByteArray bytes(kSlotIndexSize, '\0');
    for (int n = 0; n <= kMaxEmployees; ++n) {
        const auto v = static_cast<uint16_t>(EmpInUse[n]);
        bytes[2 * n] = static_cast<char>(v & 0xFF);
        bytes[2 * n + 1] = static_cast<char>(v >> 8);
    }
    if (const auto same = ReadIndexHead(); same && *same == bytes) {
        return IoStatus::Ok();
    }
    ClearAttr(SlotIndexPath());
    return ReplaceFileContent(SlotIndexPath(), bytes);
}

// True when ERecs.dat marks other slots than those the employee file has active.
bool IndexDisagrees(const FileImage& image, const decltype(EmployeeState::EmpInUse)& inUse) {
    for (int n = 1; n <= kMaxEmployees; ++n) {
        if (image.IsActive(n) != (inUse[n] == 1)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<QString> EmployeeFileProblem(const QByteArray& bytes, const QString& name) {
    if (auto problem = SizeProblem(bytes.size(), name)) {
        return problem;
    }
    FileImage image;
    image.bytes = bytes;
    image.count = kMaxEmployees;
    if (!image.HoldsEmployeeRecords()) {
        return ForeignRecordsText(name);
    }
    return std::nullopt;
}

QString EmployeeFilePath() {
    // The usual name is joined to the folder as it is, without a text made of it first.
    return EmpFile.isEmpty() ? DataPath + QLatin1String(kEmployeeFile) : DataPath + EmpFile;
}

QString EmployeeLockPath() {
    return RecordLockPath(EmployeeFilePath());
}

IoStatus EmployeeLockRefusal(const RecordFileLock& lock) {
    return lock.busy() ? IoStatus::Fail(QLatin1String(kEmployeeFileBusy)) : lock.status();
}

QString SlotIndexPath() {
    return DataPath + QLatin1String(kSlotIndexFile);
}

namespace {

// The stamp of the employee file as a status query or a read saw it: its last change to the
// nanosecond, its length and its file number (a replacement under the same name has another).
QString StampOf(const std::optional<FileSeen>& seen) {
    if (!seen) {
        return {};
    }
    return QString::number(seen->modifiedNs) + QLatin1Char(' ') + QString::number(seen->size) +
           QLatin1Char(' ') + QString::number(seen->inode);
}

}  // namespace

QString EmployeeFileStamp() {
    // One status query of the exact name; the folder is searched for another spelling only
    // without it.
    const QString path = EmployeeFilePath();
    std::optional<FileSeen> seen = SeeFile(path);
    if (!seen) {
        if (const FoundFile existing = LookUpFile(path); existing.Found()) {
            seen = SeeFile(existing.path);
        }
    }
    return StampOf(seen);
}

void ReadEmployees(int16_t& mode) {
    if (EmpReadHold == 1) {
        return;
    }
    // The index and the employee file are read beside no writer: no record is read half
    // written, and the index read belongs to the file read.
    const RecordFileLock lock(EmployeeFilePath(), RecordFileLock::Use::Read);
    if (!lock.held()) {
        ReportLoadFailure(Problem::Busy, EmployeeLockRefusal(lock).message);
        return;
    }
    auto inUse = EmpInUse;
    if (mode == kLoadIndexed) {
        int sum = 0;
        QString why;
        bool missing = false;
        const std::optional<QByteArray> read = ReadIndexHead(&why, &missing);
        if (!read && !missing) {
            ReportLoadFailure(Problem::CannotOpen, why);
            return;
        }
        if (read) {
            const QByteArray& bytes = *read;
            if (bytes.size() == kSlotIndexSize) {
                for (int n = 0; n <= kMaxEmployees; ++n) {
                    const auto lo = static_cast<uint8_t>(bytes[2 * n]);
                    const auto hi = static_cast<uint8_t>(bytes[2 * n + 1]);
                    inUse[n] = static_cast<int16_t>(lo | (hi << 8));
                }
                for (int n = 1; n <= kMaxEmployees; ++n) {
                    sum += inUse[n] == 1 ? 1 : 0;
                }
            }
        }
        if (sum == 0) {
            mode = kLoadAll;  // a missing, short or empty index: read every slot
        }
    }

    FileImage image = ReadFile(false);
    if (image.problem == Problem::Missing && !HasActiveEmployee()) {
        image.problem = Problem::None;  // a new program folder: no employees yet
    }
    if (image.problem != Problem::None) {
        ReportLoadFailure(image.problem, image.detail);
        return;
    }
    EmpLists.lastReported.clear();
    if (mode == kLoadIndexed && IndexDisagrees(image, inUse)) {
        // An index left behind by a save that failed half-way: the employee file holds.
        mode = kLoadAll;
    }

    // Nothing below can fail: the table is filled in place.
    for (int n = 1; n <= kMaxEmployees; ++n) {
        if (mode == kLoadIndexed && inUse[n] != 1) {
            Emp[n].Active = 0;
            continue;
        }
        image.DecodePlain(n, Emp[n]);
        if (mode == kLoadAll) {
            inUse[n] = Emp[n].Active == -1 ? 1 : 0;
        }
    }
    // The file's bytes are given back now, before the lists are made: giving back so large a
    // block sweeps the allocator's lists of small free blocks, which the old lists' texts are
    // about to fill for the new ones.
    image.bytes = QByteArray();
    // The stamp of the bytes just read, not of a file looked at again.
    EmpFileStamp = StampOf(image.seen);
    if (mode != kLoadKeepIndex) {
        EmpInUse = inUse;
    }
    if (mode == kLoadAll) {
        if (IoStatus s = WriteIndex(); !s) {
            ReportLoadFailure(Problem::CannotOpen, s.message);
            return;
        }
    }
    FillEmpLists();
}

void NewLoadEmployees() {
    const RecordFileLock lock(EmployeeFilePath(), RecordFileLock::Use::Read);
    if (!lock.held()) {
        ReportLoadFailure(Problem::Busy, EmployeeLockRefusal(lock).message);
        ShowEmployeeWindowList(EmployeeWindowEntries(), 0);
        return;
    }
    FileImage image = ReadFile(false);
    if (image.problem == Problem::Missing && !HasActiveEmployee()) {
        image.problem = Problem::None;
    }
    if (image.problem != Problem::None) {
        ReportLoadFailure(image.problem, image.detail);
    } else {
        EmpLists.lastReported.clear();
        for (int n = 1; n <= kMaxEmployees; ++n) {
            if (EmpInUse[n] == 1) {
                image.DecodePlain(n, Emp[n]);
            } else {
                Emp[n].Active = 0;
            }
        }
    }
    ShowEmployeeWindowList(EmployeeWindowEntries(), 0);
}

std::optional<EmployeeRecord> ReadEmployeeSlot(int slot, IoStatus* status) {
    if (!ValidSlot(slot)) {
        if (status != nullptr) {
            *status = IoStatus::Fail(QStringLiteral("There is no employee slot %1.").arg(slot));
        }
        return std::nullopt;
    }
    const RecordFileLock lock(EmployeeFilePath(), RecordFileLock::Use::Read);
    if (!lock.held()) {
        if (status != nullptr) {
            *status = EmployeeLockRefusal(lock);
        }
        return std::nullopt;
    }
    RecordFile file(EmployeeFilePath(), kRecord);
    auto stored = file.ReadRecord<EmployeeRecord>(slot, status);
    if (!stored) {
        return std::nullopt;
    }
    return PlainEmployee(*stored);
}

IoStatus WriteEmployeeSlot(int slot, const EmployeeRecord& plain) {
    if (!ValidSlot(slot)) {
        return IoStatus::Fail(QStringLiteral("There is no employee slot %1.").arg(slot));
    }
    ClearAttr(EmployeeFilePath());
    RecordFile file(EmployeeFilePath(), kRecord);
    return file.WriteRecord(slot, StoredEmployee(plain));
}

namespace {

// The record of `slot` of the employee file that this thread last wrote through
// UpdateEmployeeSlot: the file, the bytes written, those bytes decoded, and the record a read of
// them gives back. The next update of that slot takes the plain record from here, without
// undoing the shift again, when the bytes it reads under the file's lock are these very bytes:
// another computer's change of the record shows in its bytes. A write that fails keeps nothing.
struct SavedEmployee {
    QString file;
    int slot = 0;
    QByteArray bytes;
    EmployeeRecord stored{};
    EmployeeRecord plain{};
};

SavedEmployee& LastSavedEmployee() {
    // A cache of the last record saved, checked against its bytes; not program state.
    thread_local SavedEmployee saved;
    return saved;
}

// The employee file's path for UpdateEmployeeSlot, kept with the folder and the file name it
// was joined from: the next update under the same two (every punch) takes it again instead of
// joining them anew.
const QString& UpdatedEmployeeFilePath() {
    struct Kept {
        QString dataPath;
        QString empFile;
        QString path;
    };
    // A cache: the path depends on the values kept beside it.
    thread_local Kept kept;
    if (kept.path.isNull() || kept.dataPath != DataPath || kept.empFile != EmpFile) {
        kept = Kept{DataPath, EmpFile, EmployeeFilePath()};
    }
    return kept.path;
}

}  // namespace

QByteArray LastUpdatedEmployeeBytes() {
    return LastSavedEmployee().bytes;
}

IoStatus UpdateEmployeeSlot(int slot, const std::function<bool(EmployeeRecord&)>& change,
                            EmployeeRecord* written, BytesBefore* before) {
    if (!ValidSlot(slot)) {
        return IoStatus::Fail(QStringLiteral("There is no employee slot %1.").arg(slot));
    }
    // Only this slot's record is read and decoded, in the same open as its write and under the
    // file's lock; a slot past the end of a shorter file is free, and the write grows the file
    // to the whole table. A file its owner may not write is made writable first.
    const QString& path = UpdatedEmployeeFilePath();
    SavedEmployee& saved = LastSavedEmployee();
    SavedEmployee next;
    EmployeeRecord record{};
    // What the change of the bytes works with, reached through one reference: the change then
    // fits in the function object itself, with no allocation of its own.
    struct Work {
        int slot;
        const QString& path;
        const std::function<bool(EmployeeRecord&)>& change;
        SavedEmployee& saved;
        SavedEmployee& next;
        EmployeeRecord& record;
    } work{slot, path, change, saved, next, record};
    const IoStatus s = UpdateBytesAt(
        path, static_cast<qint64>(slot - 1) * kRecord, kRecord,
        [&work](QByteArray& bytes, qint64 length) {
            if (length > 0 && length < kWholeTable && length % kRecord != 0) {
                return IoStatus::Fail(
                    QStringLiteral("The employee file %1 does not hold whole records.")
                        .arg(FileName()));
            }
            const SavedEmployee& last = work.saved;
            EmployeeRecord stored{};
            if (last.slot == work.slot && last.file == work.path && last.bytes == bytes) {
                stored = last.stored;  // what this thread wrote last, as it wrote it
                work.record = last.plain;
            } else {
                DecodeRecord(bytes, stored);
                work.record = PlainEmployee(stored);
            }
            const EmployeeRecord read = work.record;
            if (!work.change(work.record)) {
                return IoStatus::Fail(QString());
            }
            // Only the texts that changed are shifted again.
            SavedEmployee& next = work.next;
            next.stored = StoredEmployeeSince(work.record, read, stored, &next.plain);
            bytes.resize(kRecord);
            EncodeRecordInto(next.stored, bytes.data());
            next.file = work.path;
            next.slot = work.slot;
            next.bytes = bytes;
            return IoStatus::Ok();
        },
        static_cast<qint64>(kMaxEmployees) * kRecord, before, true);
    saved = s ? std::move(next) : SavedEmployee{};
    if (!s && s.busy) {
        IoStatus busy = IoStatus::Fail(QLatin1String(kEmployeeFileBusy));
        busy.busy = true;
        return busy;
    }
    if (!s && !s.partial) {
        return s;
    }
    if (written != nullptr) {
        *written = record;
    }
    return s;
}

bool SlotIndexMarks(const std::vector<int>& marked) {
    const auto head = ReadIndexHead();
    if (!head || head->size() < kSlotIndexSize) {
        return false;
    }
    return std::all_of(marked.begin(), marked.end(), [&head](int slot) {
        return slot >= 1 && slot <= kMaxEmployees && (*head)[2 * slot] == 1 &&
               (*head)[2 * slot + 1] == 0;
    });
}

IoStatus RebuildSlotIndex() {
    const RecordFileLock lock(EmployeeFilePath(), RecordFileLock::Use::Read);
    if (!lock.held()) {
        return EmployeeLockRefusal(lock);
    }
    FileImage image = ReadFile(true);
    if (image.problem != Problem::None) {
        return IoStatus::Fail(image.detail);
    }
    EmpInUse[0] = 0;
    for (int n = 1; n <= kMaxEmployees; ++n) {
        EmpInUse[n] = image.IsActive(n) ? 1 : 0;
    }
    return WriteIndex();
}

namespace {

// The whole employee file read beside no writer, for a look that writes nothing; nullopt, with
// the reason in `status`, when the lock or the read fails.
std::optional<FileImage> ReadWholeFileToLook(IoStatus* status) {
    const RecordFileLock lock(EmployeeFilePath(), RecordFileLock::Use::Read);
    if (!lock.held()) {
        if (status != nullptr) {
            *status = EmployeeLockRefusal(lock);
        }
        return std::nullopt;
    }
    FileImage image = ReadFile(true);
    if (image.problem != Problem::None) {
        if (status != nullptr) {
            *status = IoStatus::Fail(image.detail);
        }
        return std::nullopt;
    }
    if (status != nullptr) {
        *status = IoStatus::Ok();
    }
    return image;
}

}  // namespace

std::optional<int> FindEmployeeSlot(const std::function<bool(const EmployeeRecord&)>& matches,
                                    EmployeeRecord* found, IoStatus* status, int except) {
    const std::optional<FileImage> image = ReadWholeFileToLook(status);
    if (!image) {
        return std::nullopt;
    }
    EmployeeRecord e{};
    for (int n = 1; n <= kMaxEmployees; ++n) {
        if (n == except || !image->IsActive(n)) {
            continue;
        }
        image->DecodePlain(n, e);
        if (matches(e)) {
            if (found != nullptr) {
                *found = e;
            }
            return n;
        }
    }
    return 0;
}

std::optional<std::vector<std::pair<int, EmployeeRecord>>> ActiveEmployeesNow(IoStatus* status) {
    const std::optional<FileImage> image = ReadWholeFileToLook(status);
    if (!image) {
        return std::nullopt;
    }
    std::vector<std::pair<int, EmployeeRecord>> active;
    for (int n = 1; n <= kMaxEmployees; ++n) {
        if (image->IsActive(n)) {
            active.emplace_back(n, EmployeeRecord{});
            image->DecodePlain(n, active.back().second);
        }
    }
    return active;
}

std::optional<EmployeeSlot> FirstFreeSlot(IoStatus* status) {
    const std::optional<FileImage> image = ReadWholeFileToLook(status);
    if (!image) {
        return std::nullopt;
    }
    for (int n = 1; n <= kMaxEmployees; ++n) {
        if (!image->IsActive(n)) {
            return EmployeeSlot::Of(n);
        }
    }
    return std::nullopt;
}

namespace {

// The file work of a save: changes the one slot the mode is about. Returns false (the user
// told) when nothing was written.
bool SaveSlot(int16_t mode, int16_t& slot, const EmployeeEdit& edit) {
    const bool writesSlot = mode == kSaveExisting || mode == kSaveNew || mode == kSaveDelete ||
                            mode == kSaveUnlisted || mode == kSaveListed;
    if (!writesSlot) {
        if (IoStatus s = RebuildSlotIndex(); !s) {
            ReportSaveFailure(s.message);
            return false;
        }
        return true;
    }
    if ((mode == kSaveExisting || mode == kSaveNew) && !edit) {
        return false;
    }
    // The free slot is chosen and taken under one hold of the lock.
    const RecordFileLock lock(EmployeeFilePath(), RecordFileLock::Use::Change);
    if (!lock.held()) {
        ReportSaveFailure(EmployeeLockRefusal(lock).message);
        return false;
    }
    int target = slot;
    if (mode == kSaveNew) {
        IoStatus s;
        const auto free = FirstFreeSlot(&s);
        if (!s) {
            ReportSaveFailure(s.message);
            return false;
        }
        if (!free) {
            ShowSystemMessage(
                QStringLiteral("A maximum of 200 employees has already been entered.") +
                    QStringLiteral("\n\n") + QStringLiteral("No new employees can be entered."),
                QStringLiteral("200 Employee Limit"));
            return false;
        }
        target = free->Number();
    }
    if (!ValidSlot(target)) {
        return false;
    }

    QString refusal;
    EmployeeRecord saved;
    BytesBefore before;
    const EmployeeRecord& known = Emp[target];
    const IoStatus written = UpdateEmployeeSlot(
        target,
        [&](EmployeeRecord& e) {
            // Another computer may have deleted this employee and given the slot to someone
            // new: a change meant for the one shown here must not land on the other.
            if (mode != kSaveNew && e.Active == -1 && known.Active == -1 &&
                e.EmployeeNumber.Trimmed() != known.EmployeeNumber.Trimmed()) {
                refusal = QStringLiteral(
                    "This employee's place was given to another employee on another "
                    "computer.");
                return false;
            }
            switch (mode) {
                case kSaveExisting:
                    if (e.Active != -1) {
                        refusal = QStringLiteral(
                            "This employee was removed on another computer and cannot be "
                            "saved.");
                        return false;
                    }
                    break;
                case kSaveNew:
                    e = EmployeeRecord{};
                    break;
                case kSaveDelete:
                    e.Active = 0;
                    e.Pin = "";
                    e.ListFlag = " ";
                    return true;
                case kSaveUnlisted:
                    e.ListFlag = "N";
                    return true;
                default:
                    e.ListFlag = " ";
                    return true;
            }
            if (auto why = edit(e, mode == kSaveNew)) {
                refusal = *why;
                return false;
            }
            return true;
        },
        &saved, &before);
    if (!written && !written.partial) {
        ReportSaveFailure(refusal.isEmpty() ? written.message : refusal);
        return false;
    }
    const auto inUseBefore = EmpInUse;
    if (IoStatus s = RebuildSlotIndex(); !s) {
        // The record and the index must agree: the record goes back, and only if that fails
        // too does the save stand, with an index that every load rebuilds.
        if (PutBack(before)) {
            EmpInUse = inUseBefore;
            ReportSaveFailure(s.message, s.partial);
            return false;
        }
        ShowSystemMessage(
            s.message + QStringLiteral("\n\n") +
                QStringLiteral("The employee was saved, but the list of employees in use "
                               "could not be updated; it is rebuilt from the employee file the "
                               "next time the employees are loaded."),
            QStringLiteral("Employee Saved"));
    }
    if (written.partial) {
        // In place, so the save goes on; but the user hears that it may not last.
        ShowSystemMessage(written.message + QStringLiteral("\n\n") +
                              QStringLiteral("The employee was saved. Please check this employee "
                                             "after a power failure and tell management."),
                          QStringLiteral("Employee Saved"));
    }
    Emp[target] = saved;
    slot = static_cast<int16_t>(target);
    if (mode == kSaveExisting || mode == kSaveNew) {
        // The adjustment is now part of the stored balance and total: a second save of the
        // same window does not add it again.
        AccrualResult[10] += CompAdjust;
        CompAdjust = 0;
    }
    return true;
}

void RefreshAfterSave(int selected) {
    RefillListsAfterSave(selected);
    RackRefresh = kRackRefreshNeeded;
}

}  // namespace

bool SaveEmployees(int16_t mode, int16_t& slot, const EmployeeEdit& edit, int windowPosition) {
    if (!SaveSlot(mode, slot, edit)) {
        return false;
    }
    if (DialogCode == kCalculatingAccrued) {
        return true;
    }
    int selected = 0;
    if (mode == kSaveNew) {
        selected = ListPositionOfSlot(EmployeeWindowEntries(), slot);
    } else if (mode == kSaveExisting) {
        selected = windowPosition;
    }
    RefreshAfterSave(selected);
    return true;
}

bool DeleteName(int listIndex, int selected) {
    const std::vector<ListEntry>& list = EmployeeWindowList();
    if (listIndex < 0 || listIndex >= static_cast<int>(list.size())) {
        return false;
    }
    int position = selected < 0 ? listIndex : selected;
    int16_t slot = static_cast<int16_t>(list[listIndex].slot);
    const EmployeeRecord leaving = Emp[slot];
    if (!SaveSlot(kSaveDelete, slot, nullptr)) {
        return false;
    }
    // The employee's e-mail notification choice is kept apart, to come back with the employee;
    // the freed slot must not pass it on to the next employee given it. A setup that cannot be
    // read fails both steps alike: told once.
    const LeavingChoice leavingChoice = KeepNotifyChoice(slot, leaving);
    const IoStatus& kept = leavingChoice.status;
    const IoStatus cleared = ClearNotifyChoice(slot);
    const auto tell = [](const QString& what, const QString& why, const QString& wayOut) {
        ShowSystemMessage(QStringLiteral("The employee was removed, but the e-mail notification "
                                         "choice of the employee %1:")
                                  .arg(what) +
                              QStringLiteral("\n\n") + why + QStringLiteral("\n\n") + wayOut,
                          QStringLiteral("E-mail Notification"));
    };
    const QString clearIt = QStringLiteral(
        "Open the E-mail Notification settings and apply them to clear it before a new employee "
        "is entered.");
    const QString markAgain = QStringLiteral(
        "Should the employee come back, open the E-mail Notification settings and mark the "
        "employee again.");
    if (!kept && !cleared) {
        tell(QStringLiteral("could be neither kept nor cleared"),
             kept.message == cleared.message
                 ? kept.message
                 : kept.message + QStringLiteral("\n\n") + cleared.message,
             clearIt + QLatin1Char(' ') + markAgain);
    } else if (!kept && leavingChoice.reported) {
        tell(QStringLiteral("could not be kept"), kept.message, markAgain);
    } else if (!kept) {
        tell(QStringLiteral("kept from an earlier time could not be dropped"), kept.message,
             QStringLiteral("Should the employee come back, open the E-mail Notification "
                            "settings and check that the employee is not marked."));
    } else if (!cleared) {
        tell(QStringLiteral("could not be cleared"), cleared.message, clearIt);
    }
    std::vector<ListEntry> entries = EmployeeWindowEntries();
    if (position > static_cast<int>(entries.size()) - 1) {
        --position;
    }
    if (DialogCode != kCalculatingAccrued) {
        RefreshAfterSave(position);
    }
    return true;
}

}  // namespace pw
