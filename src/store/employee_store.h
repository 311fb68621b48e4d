// The employee table on disk: the employee file (record n = employee slot n), its slot
// index ERecs.dat, the loads that bring the table into memory and the saves of the
// employee database window (the lists made of the table: store/employee_lists.h). Every writer
// changes only the slot it is about, by reading, changing and writing that one record, so no
// computer writes back another's older copy.
#pragma once

#include "core/codes.h"
#include "core/data_names.h"
#include "core/employee_record.h"
#include "core/employee_slot.h"
#include "write/write_engine.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace pw {

inline constexpr int kSlotIndexSize = 402;

// Load modes of ReadEmployees.
inline constexpr int16_t kLoadKeepIndex = 0;  // all records; index neither read nor written
inline constexpr int16_t kLoadAll = 5;        // all records; index rebuilt and written
inline constexpr int16_t kLoadIndexed = 9;    // the slots ERecs.dat marks

// What keeps an employee's texts, as a refusal of a character the employee file cannot keep
// names it (UnkeptCharRefusal).
inline constexpr char kEmployeeRecordKeeper[] = "The employee record";

// Modes of SaveEmployees.
inline constexpr int16_t kSaveExisting = 0;
inline constexpr int16_t kSaveNew = 1;
inline constexpr int16_t kSaveDelete = 5;
inline constexpr int16_t kSaveUnlisted = 66;
inline constexpr int16_t kSaveListed = 67;

QString EmployeeFilePath();  // DataPath & EmpFile ("PwlEmployeeV6.dat" when not set)

// Why the loads would refuse `bytes` as the employee file (nothing: they read it): not whole
// records, fewer than the whole table, or no employee records (no slot active, and some slot's
// active flag neither active nor free). `name` names the file in the reason.
std::optional<QString> EmployeeFileProblem(const QByteArray& bytes, const QString& name);

// The lock file that every writer of the employee files holds while it reads, changes and
// writes, so that two computers never interleave their changes of one record or both take
// the same free slot; loads hold it shared. It is the employee file's own record lock
// ("PwlEmployeeV6.lck"). Tests and benchmarks hold it as another computer does.
QString EmployeeLockPath();
inline constexpr char kEmployeeFileBusy[] =
    "The employee file is being changed on another computer.";

// Why the employee file's lock was not had: kEmployeeFileBusy when another computer kept it,
// else the lock file's own reason (one that cannot be made in a read-only folder, say).
IoStatus EmployeeLockRefusal(const RecordFileLock& lock);
QString SlotIndexPath();

// The employee file's present last change (to the nanosecond), length and file number as text
// ("" when missing), from one status query: the heartbeat reloads the table when it differs
// from EmpFileStamp, which a load takes from the file it read.
QString EmployeeFileStamp();

// Start-up (mode 5), heartbeat (mode 9, which writes 5 into `mode` when it falls back to
// a full load) and restore (mode 0) loads. A load that cannot read both files whole keeps
// the table as it was and says so once.
void ReadEmployees(int16_t& mode);

// The employee window's load: the slots EmpInUse marks, then Combo1 with its first entry.
void NewLoadEmployees();

// What the employee window's save does to the record it saves (`newEmployee` in mode 1): it
// changes the fields the window shows, or returns the reason a value cannot be stored, leaving
// the record unchanged.
using EmployeeEdit = std::function<std::optional<QString>(EmployeeRecord& e, bool newEmployee)>;

// The employee window's save. Modes 0 and 1 apply the window's `edit`; `slot` receives the
// new employee's slot in mode 1. `windowPosition` is Combo1's selection before the save
// (mode 0 selects it again). False, with the user told why, when nothing was saved.
bool SaveEmployees(int16_t mode, int16_t& slot, const EmployeeEdit& edit = {},
                   int windowPosition = -1);

// Deletes the employee at `listIndex` of Combo1; `selected` is Combo1's selection (-1: the
// deleted entry itself).
bool DeleteName(int listIndex, int selected = -1);

// One slot read from the employee file, plain; nullopt when the file or record is missing.
std::optional<EmployeeRecord> ReadEmployeeSlot(int slot, IoStatus* status = nullptr);

// The rule of every single-slot writer: reads the slot's record as the file has it now,
// lets `change` alter the plain record, and writes that one record back in stored form.
// `change` returns false to leave the file alone. The table in memory is not touched. Only
// that one record is read and decoded (not even decoded when its bytes are those that this
// thread's last update of the slot wrote: the plain record kept then is taken). `before`
// (optional) receives what the write replaced, for PutBack when a later part of the same
// change fails.
IoStatus UpdateEmployeeSlot(int slot, const std::function<bool(EmployeeRecord&)>& change,
                            EmployeeRecord* written = nullptr, BytesBefore* before = nullptr);

// The bytes of the record that this thread's last UpdateEmployeeSlot wrote, when its plain form
// is kept for the next update of that slot (empty: none is; a write that failed keeps none).
QByteArray LastUpdatedEmployeeBytes();

// Writes `plain` as the slot's record in stored form, without the lock and journal of a save:
// tests and benchmarks set up the file with it.
IoStatus WriteEmployeeSlot(int slot, const EmployeeRecord& plain);

// Rebuilds EmpInUse from the active flags of the employee file and writes ERecs.dat.
IoStatus RebuildSlotIndex();

// Whether ERecs.dat, as the file holds it now, marks every slot of `marked` in use: false when
// it misses one or cannot be read.
bool SlotIndexMarks(const std::vector<int>& marked);

// The first slot whose active employee, as the employee file holds it now, `matches` takes
// (`found`, optional, receives the record, plain); 0 when none does. The slot `except` (0:
// none) is passed over. Nothing, with `status` saying why, when the file cannot be read.
std::optional<int> FindEmployeeSlot(const std::function<bool(const EmployeeRecord&)>& matches,
                                    EmployeeRecord* found = nullptr, IoStatus* status = nullptr,
                                    int except = 0);

// The first slot the employee file has free (nullopt when every slot is taken).
std::optional<EmployeeSlot> FirstFreeSlot(IoStatus* status = nullptr);

// The active employees of the employee file as it holds it now, plain, each with its slot, in
// slot order. Nothing, with `status` saying why, when the file cannot be read; a missing file
// holds none.
std::optional<std::vector<std::pair<int, EmployeeRecord>>> ActiveEmployeesNow(
    IoStatus* status = nullptr);

}  // namespace pw
