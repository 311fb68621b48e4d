#include "store/employee_store.h"

#include "core/bounded_array.h"
#include "core/record_file.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/state_totals.h"
#include "core/system_message.h"
#include "platform/file_lock.h"
#include "store/employee_shift.h"
#include "store/small_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace pw {

namespace {

constexpr int kRecord = EmployeeRecord::kRecordSize;
constexpr qint64 kWholeTable = static_cast<qint64>(kMaxEmployees) * kRecord;

EmployeeLists& Lists() {
    return EmpLists;
}

// Why the employee file could not be used.
enum class Problem { None, Missing, CannotOpen, Damaged };

struct FileImage {
    BoundedArray<EmployeeRecord, 0, kMaxEmployees> stored{};
    Problem problem = Problem::None;
    QString detail;
};

QString FileName() {
    return EmpFile.isEmpty() ? QString::fromLatin1(kEmployeeFile) : EmpFile;
}

// Reads records 1 to 200 in their stored form. `forSave`: a missing or shorter file is a
// file of free slots that the save will grow to 200 records.
FileImage ReadFile(bool forSave) {
    FileImage image;
    const QString existing = FindExistingFile(EmployeeFilePath());
    if (existing.isEmpty()) {
        image.problem = forSave ? Problem::None : Problem::Missing;
        image.detail = QStringLiteral("The employee file %1 was not found.").arg(FileName());
        return image;
    }
    QFile file(existing);
    if (!file.open(QIODevice::ReadOnly)) {
        image.problem = Problem::CannotOpen;
        image.detail = file.errorString();
        return image;
    }
    const qint64 size = file.size();
    const bool wholeRecords = size % kRecord == 0;
    const bool complete = size >= kWholeTable;
    if ((!forSave && (!wholeRecords || !complete)) || (forSave && !complete && !wholeRecords)) {
        image.problem = Problem::Damaged;
        image.detail = wholeRecords
                           ? QStringLiteral("The employee file %1 holds fewer than %2 records.")
                                 .arg(FileName())
                                 .arg(kMaxEmployees)
                           : QStringLiteral("The employee file %1 does not hold whole records.")
                                 .arg(FileName());
        return image;
    }
    const QByteArray all = file.read(std::min(size, kWholeTable));
    if (all.size() != std::min(size, kWholeTable)) {
        image.problem = Problem::CannotOpen;
        image.detail = file.errorString();
        return image;
    }
    const int count = static_cast<int>(all.size() / kRecord);
    for (int n = 1; n <= count; ++n) {
        DecodeRecord(all.mid(static_cast<qsizetype>(n - 1) * kRecord, kRecord), image.stored[n]);
    }
    return image;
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
        text = WritePermissionText();
    } else {
        title = QStringLiteral("Employees Not Loaded");
        text = detail + QStringLiteral("\n\n") +
               QStringLiteral(
                   "The employees already shown are kept. Please restore the "
                   "employee file from a backup or contact management.");
    }
    if (Lists().lastReported == title + text) {
        return;
    }
    Lists().lastReported = title + text;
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

std::vector<ListEntry> WindowEntries() {
    std::vector<ListEntry> entries;
    for (int n = 1; n <= kMaxEmployees; ++n) {
        const EmployeeRecord& e = Emp[n];
        if (e.Active == -1) {
            entries.push_back({WindowListText(e), n});
        }
    }
    SortEntries(entries);
    return entries;
}

std::vector<ListEntry> MainEntries(bool honourListFlag) {
    std::vector<ListEntry> entries;
    for (int n = 1; n <= kMaxEmployees; ++n) {
        const EmployeeRecord& e = Emp[n];
        if (e.Active == -1 && !(honourListFlag && e.ListFlag.View() == "N")) {
            entries.push_back({MainListText(e), n});
        }
    }
    SortEntries(entries);
    return entries;
}

void ShowWindowList(std::vector<ListEntry> entries, int selected) {
    EmployeeLists& lists = Lists();
    lists.window = std::move(entries);
    if (lists.window.empty()) {
        selected = -1;
    } else {
        selected = std::clamp(selected, 0, static_cast<int>(lists.window.size()) - 1);
    }
    lists.windowSelected = selected;
    if (Hooks.EmployeeLists.windowList) {
        Hooks.EmployeeLists.windowList(lists.window, selected);
    }
}

int PositionOfSlot(const std::vector<ListEntry>& entries, int slot) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].slot == slot) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// Writes EmpInUse as ERecs.dat, unless the file already says the same.
IoStatus WriteIndex() {
    QByteArray bytes(kSlotIndexSize, '\0');
    for (int n = 0; n <= kMaxEmployees; ++n) {
        const auto v = static_cast<uint16_t>(EmpInUse[n]);
        bytes[2 * n] = static_cast<char>(v & 0xFF);
        bytes[2 * n + 1] = static_cast<char>(v >> 8);
    }
    if (const auto same = RecordFile(SlotIndexPath(), kSlotIndexSize).Read(1);
        same && *same == bytes) {
        return IoStatus::Ok();
    }
    ClearAttr(SlotIndexPath());
    return ReplaceFileContent(SlotIndexPath(), bytes);
}

// True when ERecs.dat marks other slots than those the employee file has active.
bool IndexDisagrees(const FileImage& image, const decltype(EmployeeState::EmpInUse)& inUse) {
    for (int n = 1; n <= kMaxEmployees; ++n) {
        if ((image.stored[n].Active == -1) != (inUse[n] == 1)) {
            return true;
        }
    }
    return false;
}

}  // namespace

QString EmployeeFilePath() {
    return DataPath + FileName();
}

QString EmployeeLockPath() {
    return DataPath + QStringLiteral("PwlEmployeeV6.lck");
}

QString SlotIndexPath() {
    return DataPath + QLatin1String(kSlotIndexFile);
}

QString EmployeeFileStamp() {
    const QString existing = FindExistingFile(EmployeeFilePath());
    if (existing.isEmpty()) {
        return {};
    }
    const QFileInfo info(existing);
    return info.lastModified().toString(Qt::ISODateWithMs) + QLatin1Char(' ') +
           QString::number(info.size());
}

QString MainListText(const EmployeeRecord& e) {
    return e.LastName.RightTrimmed() + QStringLiteral(" , ") + e.FirstName.RightTrimmed() +
           QLatin1Char(' ') + e.MiddleInitial.RightTrimmed() + QStringLiteral("   ") +
           e.EmployeeNumber.RightTrimmed();
}

QString WindowListText(const EmployeeRecord& e) {
    return QStringLiteral("       ") + e.LastName.RightTrimmed() + QStringLiteral(" , ") +
           e.FirstName.RightTrimmed() + QLatin1Char(' ') + e.MiddleInitial.RightTrimmed() +
           QStringLiteral(" - ") + e.EmployeeNumber.RightTrimmed();
}

void SortEntries(std::vector<ListEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const ListEntry& a, const ListEntry& b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
}

const std::vector<ListEntry>& MainEmployeeList() {
    return Lists().main;
}

const QStringList& DepartmentList() {
    return Lists().departments;
}

const std::vector<ListEntry>& EmployeeWindowList() {
    return Lists().window;
}

int EmployeeWindowSelection() {
    return Lists().windowSelected;
}

void FillEmpLists() {
    EmployeeLists& lists = Lists();
    lists.main = MainEntries(true);
    lists.departments.clear();
    for (int n = 1; n <= kMaxEmployees; ++n) {
        const EmployeeRecord& e = Emp[n];
        if (e.Active != -1 || e.ListFlag.View() == "N" || e.Department.IsBlank()) {
            continue;
        }
        const QString department = e.Department.Raw();
        if (!lists.departments.contains(department, Qt::CaseInsensitive)) {
            lists.departments << department;
        }
    }
    lists.departments.sort(Qt::CaseInsensitive);
    if (Hooks.EmployeeLists.mainLists) {
        Hooks.EmployeeLists.mainLists(lists.main, lists.departments);
    }
}

void ReadEmployees(int16_t& mode) {
    if (EmpReadHold == 1) {
        return;
    }
    auto inUse = EmpInUse;
    if (mode == kLoadIndexed) {
        int sum = 0;
        const QString index = FindExistingFile(SlotIndexPath());
        if (!index.isEmpty()) {
            QFile file(index);
            if (!file.open(QIODevice::ReadOnly)) {
                ReportLoadFailure(Problem::CannotOpen, file.errorString());
                return;
            }
            const QByteArray bytes = file.read(kSlotIndexSize);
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

    const QString stamp = EmployeeFileStamp();
    FileImage image = ReadFile(false);
    if (image.problem == Problem::Missing && !HasActiveEmployee()) {
        image.problem = Problem::None;  // a new program folder: no employees yet
    }
    if (image.problem != Problem::None) {
        ReportLoadFailure(image.problem, image.detail);
        return;
    }
    Lists().lastReported.clear();
    if (mode == kLoadIndexed && IndexDisagrees(image, inUse)) {
        // An index left behind by a save that failed half-way: the employee file holds.
        mode = kLoadAll;
    }

    auto table = Emp;
    for (int i = 1; i <= kMaxEmployees; ++i) {
        table[i].Active = 0;
        if (mode == kLoadIndexed && inUse[i] != 1) {
            continue;
        }
        table[i] = PlainEmployee(image.stored[i]);
        if (mode == kLoadAll) {
            inUse[i] = table[i].Active == -1 ? 1 : 0;
        }
    }
    Emp = table;
    EmpFileStamp = stamp;
    DialogCode = 0;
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
    FileImage image = ReadFile(false);
    if (image.problem == Problem::Missing && !HasActiveEmployee()) {
        image.problem = Problem::None;
    }
    if (image.problem != Problem::None) {
        ReportLoadFailure(image.problem, image.detail);
    } else {
        Lists().lastReported.clear();
        auto table = Emp;
        for (int i = 1; i <= kMaxEmployees; ++i) {
            table[i].Active = 0;
            if (EmpInUse[i] == 1) {
                table[i] = PlainEmployee(image.stored[i]);
            }
        }
        Emp = table;
    }
    ShowWindowList(WindowEntries(), 0);
}

std::optional<EmployeeRecord> ReadEmployeeSlot(int slot, IoStatus* status) {
    if (slot < 1 || slot > kMaxEmployees) {
        if (status != nullptr) {
            *status = IoStatus::Fail(QStringLiteral("There is no employee slot %1.").arg(slot));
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
    if (slot < 1 || slot > kMaxEmployees) {
        return IoStatus::Fail(QStringLiteral("There is no employee slot %1.").arg(slot));
    }
    ClearAttr(EmployeeFilePath());
    RecordFile file(EmployeeFilePath(), kRecord);
    return file.WriteRecord(slot, StoredEmployee(plain));
}

IoStatus UpdateEmployeeSlot(int slot, const std::function<bool(EmployeeRecord&)>& change,
                            EmployeeRecord* written, BytesBefore* before) {
    if (slot < 1 || slot > kMaxEmployees) {
        return IoStatus::Fail(QStringLiteral("There is no employee slot %1.").arg(slot));
    }
    const ScopedFileLock lock(EmployeeLockPath());
    if (!lock.held()) {
        return IoStatus::Fail(QLatin1String(kEmployeeFileBusy));
    }
    // Only this slot's record is read and decoded; a slot past the end of a shorter file is
    // free, and the write grows the file to the whole table.
    RecordFile file(EmployeeFilePath(), kRecord);
    const qint64 length = file.Length().value_or(0);
    if (length < kWholeTable && length % kRecord != 0) {
        return IoStatus::Fail(
            QStringLiteral("The employee file %1 does not hold whole records.").arg(FileName()));
    }
    QByteArray bytes(kRecord, '\0');
    if (length >= static_cast<qint64>(slot) * kRecord) {
        IoStatus status;
        auto read = file.Read(slot, &status);
        if (!read) {
            return status;
        }
        bytes = *read;
    }
    EmployeeRecord stored{};
    DecodeRecord(bytes, stored);
    EmployeeRecord record = PlainEmployee(stored);
    if (!change(record)) {
        return IoStatus::Fail(QString());
    }
    ClearAttr(EmployeeFilePath());
    if (IoStatus s = file.WriteRecord(slot, StoredEmployee(record), kMaxEmployees, before); !s) {
        return s;
    }
    if (written != nullptr) {
        *written = record;
    }
    return IoStatus::Ok();
}

IoStatus RebuildSlotIndex() {
    FileImage image = ReadFile(true);
    if (image.problem != Problem::None) {
        return IoStatus::Fail(image.detail);
    }
    EmpInUse[0] = 0;
    for (int n = 1; n <= kMaxEmployees; ++n) {
        EmpInUse[n] = image.stored[n].Active == -1 ? 1 : 0;
    }
    return WriteIndex();
}

std::optional<int> FirstFreeSlot(IoStatus* status) {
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
    for (int n = 1; n <= kMaxEmployees; ++n) {
        if (image.stored[n].Active != -1) {
            return n;
        }
    }
    return std::nullopt;
}

namespace {

// The file work of a save: changes the one slot the mode is about. Returns false (the user
// told) when nothing was written.
bool SaveSlot(int16_t mode, int16_t& slot, const EmployeeWindowValues* window) {
    const bool writesSlot = mode == kSaveExisting || mode == kSaveNew || mode == kSaveDelete ||
                            mode == kSaveUnlisted || mode == kSaveListed;
    if (!writesSlot) {
        if (IoStatus s = RebuildSlotIndex(); !s) {
            ReportSaveFailure(s.message);
            return false;
        }
        return true;
    }
    if ((mode == kSaveExisting || mode == kSaveNew) && window == nullptr) {
        return false;
    }
    // The free slot is chosen and taken under one hold of the lock.
    const ScopedFileLock lock(EmployeeLockPath());
    if (!lock.held()) {
        ReportSaveFailure(QLatin1String(kEmployeeFileBusy));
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
        target = *free;
    }
    if (target < 1 || target > kMaxEmployees) {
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
            if (auto why = CopyWindowToRecord(*window, e, mode == kSaveNew)) {
                refusal = *why;
                return false;
            }
            return true;
        },
        &saved, &before);
    if (!written) {
        ReportSaveFailure(refusal.isEmpty() ? written.message : refusal, written.partial);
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
    ShowWindowList(WindowEntries(), selected);
    EmployeeLists& lists = Lists();
    lists.main = MainEntries(false);
    if (Hooks.EmployeeLists.mainEmployeeList) {
        Hooks.EmployeeLists.mainEmployeeList(lists.main);
    }
    RackRefresh = kRackRefreshNeeded;
}

}  // namespace

void RefillEmployeeWindowList(int slot) {
    std::vector<ListEntry> entries = WindowEntries();
    const int position = PositionOfSlot(entries, slot);
    ShowWindowList(std::move(entries), position);
}

bool SaveEmployees(int16_t mode, int16_t& slot, const EmployeeWindowValues* window,
                   int windowPosition) {
    if (!SaveSlot(mode, slot, window)) {
        return false;
    }
    if (DialogCode == kCalculatingAccrued) {
        return true;
    }
    int selected = 0;
    if (mode == kSaveNew) {
        selected = PositionOfSlot(WindowEntries(), slot);
    } else if (mode == kSaveExisting) {
        selected = windowPosition;
    }
    RefreshAfterSave(selected);
    return true;
}

bool DeleteName(int listIndex, int selected) {
    const std::vector<ListEntry>& list = Lists().window;
    if (listIndex < 0 || listIndex >= static_cast<int>(list.size())) {
        return false;
    }
    int position = selected < 0 ? listIndex : selected;
    int16_t slot = static_cast<int16_t>(list[listIndex].slot);
    if (!SaveSlot(kSaveDelete, slot, nullptr)) {
        return false;
    }
    std::vector<ListEntry> entries = WindowEntries();
    if (position > static_cast<int>(entries.size()) - 1) {
        --position;
    }
    if (DialogCode != kCalculatingAccrued) {
        RefreshAfterSave(position);
    }
    return true;
}

}  // namespace pw
