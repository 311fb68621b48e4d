#include "store/small_files.h"

#include "core/clean_text.h"
#include "core/employee_slot.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "platform/file_lock.h"
#include "platform/file_steps.h"
#include "store/employee_store.h"
#include "write/write_engine.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

namespace pw {

namespace {

void TouchMainForm() {
    if (Hooks.TouchMainForm) {
        Hooks.TouchMainForm();
    }
}

// Entries alike: bytes alike are entries alike (an entry holds only whole numbers and texts),
// so the field by field comparison runs only for entries whose bytes differ, filler included.
// Most saves find all 200 entries as they were stored.
bool SameEntry(const AutoOutEntry& a, const AutoOutEntry& b) {
    static_assert(std::is_trivially_copyable_v<AutoOutEntry>);
    return std::memcmp(&a, &b, sizeof(AutoOutEntry)) == 0 || a == b;
}

AutoOutStored& Stored() {
    AutoOutStored& stored = AutoOutLastStored;
    if (stored.folder != DataPath) {
        stored.folder = DataPath;
        stored.entries.fill(AutoOutEntry{});
        stored.marksHold = false;
    }
    return stored;
}

}  // namespace

void ClearAttr(const QString& path) {
    // The exact spelling answers with one look; another spelling is looked for only without it.
    QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0) {
        // A file that could not be looked up is left as it is: its writer refuses it.
        const FoundFile existing = LookUpFile(path);
        if (!existing.Found()) {
            return;
        }
        native = QFile::encodeName(existing.path);
        if (::lstat(native.constData(), &info) != 0) {
            return;
        }
    }
    // A file that its owner may already write needs nothing, and most files are such. A link is
    // no file of ours to change.
    if (!S_ISREG(info.st_mode) || (info.st_mode & S_IWUSR) != 0) {
        return;
    }
    // Changed through the regular file opened, never through a name a link may stand at since.
    // Fails quietly for a file of another owner: its owner decides. It gets the bits a whole-file
    // write would give it: read and write only, never a bit to run it nor a set-id bit.
    const int fd = OpenRegular(native, O_RDONLY, 0, &info);
    if (fd >= 0) {
        ::fchmod(fd, NewFileMode(info.st_mode));
        ::close(fd);
    }
}

IoStatus SaveAutoOut() {
    AutoOutStored& stored = Stored();
    // Only the entries marked since the last save can differ from what was stored, and most
    // saves find none marked; until the marks are known to hold, every entry is compared.
    const AutoOutEntries& entries = AutoOut;
    std::vector<int> changed;
    const auto compare = [&](int n) {
        if (n >= 1 && n <= kMaxEmployees && !SameEntry(entries[n], stored.entries[n])) {
            changed.push_back(n);
        }
    };
    if (!stored.marksHold) {
        for (int n = 1; n <= kMaxEmployees; ++n) {
            compare(n);
        }
    } else if (entries.AnyMarked()) {
        entries.ForEachMarked(compare);
    }
    if (changed.empty()) {
        AutoOut.ClearMarks();
        stored.marksHold = true;
        return IoStatus::Ok();
    }
    // (Its name is made only now: most saves have written nothing.)
    const QString path = DataPath + QLatin1String(kAutoOutFile);
    // All the changed entries in one write, or none: the records from the first to the last
    // changed one, read under the lock in the same open as the write (writers of AC.dat take
    // turns, "AC.lck": no other computer's entry is written back older, and an undo never meets
    // another computer's write), with the changed ones replaced; entries past the end are
    // empty. A file its owner may not write is made writable first.
    constexpr qint64 kSize = AutoOutEntry::kRecordSize;
    const qint64 offset = (changed.front() - 1) * kSize;
    const qint64 span = (changed.back() - changed.front() + 1) * kSize;
    const IoStatus written = UpdateBytesAt(
        path, offset, span,
        [&changed, &current = entries](QByteArray& region, qint64) {
            for (int n : changed) {
                EncodeRecordInto(current[n], region.data() + (n - changed.front()) * kSize);
            }
            return IoStatus::Ok();
        },
        0, nullptr, true);
    if (!written) {
        return written.busy ? IoStatus::Fail(QStringLiteral(
                                  "The automatic clock-out list is in use on another computer."))
                            : written;
    }
    for (int n : changed) {
        stored.entries[n] = entries[n];
    }
    AutoOut.ClearMarks();
    stored.marksHold = true;
    return IoStatus::Ok();
}

IoStatus LoadAutoOut() {
    RecordFile file(DataPath + QLatin1String(kAutoOutFile), AutoOutEntry::kRecordSize);
    AutoOutStored& stored = Stored();
    // Read beside no writer, so that no entry is read half-written.
    const RecordFileLock lock(file.Path(), RecordFileLock::Use::Read);
    if (!lock.held()) {
        return lock.status();
    }
    const FoundFile existing = LookUpFile(file.Path());
    if (existing.Failed()) {
        return IoStatus::Fail(
            QStringLiteral("Could not read %1 (%2).")
                .arg(QLatin1String(kAutoOutFile), LookUpReason(file.Path(), existing.error)));
    }
    QByteArray all;
    if (existing.Found()) {
        QString why;
        bool missing = false;
        const std::optional<QByteArray> bytes = ReadJournaledFile(existing.path, &why, &missing);
        if (!bytes && !missing) {
            return IoStatus::Fail(
                QStringLiteral("Could not read %1 (%2).").arg(QLatin1String(kAutoOutFile), why));
        }
        all = bytes.value_or(QByteArray())
                  .left(static_cast<qint64>(kMaxEmployees) * AutoOutEntry::kRecordSize);
    }
    for (int n = 1; n <= kMaxEmployees; ++n) {
        AutoOutEntry entry{};
        const qsizetype offset = static_cast<qsizetype>(n - 1) * AutoOutEntry::kRecordSize;
        if (offset + AutoOutEntry::kRecordSize <= all.size()) {
            DecodeRecord(all.mid(offset, AutoOutEntry::kRecordSize), entry);
        }
        AutoOut[n] = entry;
        stored.entries[n] = entry;
    }
    AutoOut.ClearMarks();
    stored.marksHold = true;
    return IoStatus::Ok();
}

IoStatus SaveLabels() {
    const QString path = DataPath + QLatin1String(kLabelsFile);
    ClearAttr(path);
    RecordFile file(path, AccrualLabels::kRecordSize);
    IoStatus s = file.WriteRecord(1, LeaveLabels);
    TouchMainForm();
    return s;
}

IoStatus LoadLabels() {
    IoStatus result;
    RecordFile file(DataPath + QLatin1String(kLabelsFile), AccrualLabels::kRecordSize);
    if (!LookUpFile(file.Path()).Missing()) {
        IoStatus s;
        if (auto labels = file.ReadRecord<AccrualLabels>(1, &s)) {
            LeaveLabels = *labels;
        } else {
            result = s;
        }
    }
    static const char* const kDefaults[] = {nullptr, "Sick", "Vacation", "Personal"};
    for (int k = 1; k <= 3; ++k) {
        FixedText<80>& name = LeaveLabels.CategoryName[k];
        // Up to the first zero byte, without blanks at either end.
        std::string_view v = name.View();
        v = v.substr(0, v.find('\0'));
        if (v.find_first_not_of(' ') == std::string_view::npos) {
            name = kDefaults[k];
        }
    }
    TouchMainForm();
    return result;
}

IoStatus LoadSaveTasks(int16_t load) {
    const QString path = DataPath + QLatin1String(kTasksFile);
    RecordFile file(path, ProjectList::kRecordSize);
    if (load == 0) {
        ClearAttr(path);
        return file.WriteRecord(1, Projects);
    }
    if (LookUpFile(path).Missing()) {
        ProjectList empty{};
        for (auto& name : empty.ProjectName) {
            name = "";
        }
        Projects = empty;
        return IoStatus::Ok();
    }
    IoStatus s;
    if (auto list = file.ReadRecord<ProjectList>(1, &s)) {
        Projects = *list;
        return IoStatus::Ok();
    }
    return s;
}

namespace {

// A whole number as the alarm file holds it: blanks around it are ignored.
std::optional<int16_t> AlarmNumber(const QString& line) {
    bool ok = false;
    const int value = line.trimmed().toInt(&ok);
    if (!ok || value < INT16_MIN || value > INT16_MAX) {
        return std::nullopt;
    }
    return static_cast<int16_t>(value);
}

}  // namespace

bool IsAlarmTime(const QString& time) {
    if (time.size() != 8 || time[2] != QLatin1Char(':') || time[5] != QLatin1Char(' ')) {
        return false;
    }
    const QString half = time.mid(6);
    if (half != QLatin1String("am") && half != QLatin1String("pm")) {
        return false;
    }
    auto twoDigits = [&time](int at, int low, int high) {
        if (!time[at].isDigit() || !time[at + 1].isDigit() || time[at].unicode() > 127 ||
            time[at + 1].unicode() > 127) {
            return false;
        }
        const int value = (time[at].unicode() - '0') * 10 + (time[at + 1].unicode() - '0');
        return value >= low && value <= high;
    };
    return twoDigits(0, 1, 12) && twoDigits(3, 0, 59);
}

namespace {

void ReadAlarmItems() {
    const FoundFile existing = LookUpFile(DataPath + QLatin1String(kAlarmsFile));
    if (!existing.Found()) {
        return;  // none, or not to be read: as a file that cannot be read
    }
    const std::optional<QByteArray> bytes = ReadWholeFile(existing.path);
    if (!bytes) {
        return;
    }
    QList<QByteArray> pieces = bytes->split('\n');
    if (pieces.last().isEmpty()) {
        pieces.removeLast();  // the end of the last line, or an empty file
    }
    QStringList lines;
    for (QByteArray& line : pieces) {
        while (line.endsWith('\r')) {
            line.chop(1);
        }
        lines << QString::fromLatin1(line);
    }
    qsizetype next = 0;
    auto text = [&](QString& target) {
        if (next >= lines.size()) {
            return false;
        }
        target = lines[next++];
        return true;
    };
    auto number = [&](int16_t& target) {
        if (next >= lines.size()) {
            return false;
        }
        const auto value = AlarmNumber(lines[next]);
        if (!value) {
            return false;
        }
        ++next;
        target = *value;
        return true;
    };
    for (std::size_t n = 1; n <= 10; ++n) {
        if (!text(AlarmSound[n]) || !text(AlarmTime[n]) || !number(AlarmOn[n]) ||
            !text(AlarmText[n])) {
            return;
        }
    }
    if (!number(AlarmRepeat)) {
        return;
    }
    for (std::size_t d = 1; d <= 7; ++d) {
        if (!number(AlarmDays[d])) {
            return;
        }
    }
    number(AlarmSilenceAllowed);
}

}  // namespace

void LoadAlarms() {
    ReadAlarmItems();
    // A time that can never match the clock would leave its alarm on and silent.
    for (std::size_t n = 1; n <= 10; ++n) {
        if (!IsAlarmTime(AlarmTime[n])) {
            AlarmTime[n] = QStringLiteral("07:00 am");
            AlarmOn[n] = 0;
        }
    }
}

IoStatus LoadSMTPSetup() {
    SmtpSetup.MailServer[1] = "";
    SmtpSetup.SenderAddress[1] = "";
    SmtpSetup.MailPassword[1] = "";
    RecordFile file(DataPath + QLatin1String(kSmtpSetupFile), SmtpSetupRecord::kRecordSize);
    if (LookUpFile(file.Path()).Missing()) {
        return IoStatus::Ok();
    }
    IoStatus s;
    if (auto setup = file.ReadRecord<SmtpSetupRecord>(1, &s)) {
        SmtpSetup = *setup;
        return IoStatus::Ok();
    }
    return s;
}

namespace {

// The mail setup's record replaced in the file at `path`, written whole; whatever follows the
// record in the file stays, and the old file stays on any failure.
IoStatus WriteSetupRecord(const QString& path, const SmtpSetupRecord& setup) {
    QString why;
    std::optional<QByteArray> read = ReadWholeFile(path, &why);
    if (!read) {
        return IoStatus::Fail(why);
    }
    QByteArray bytes = std::move(*read);
    bytes.replace(0, SmtpSetupRecord::kRecordSize, EncodeRecord(setup));
    ClearAttr(path);
    return ReplaceFileContent(path, bytes);
}

}  // namespace

IoStatus ClearNotifyChoice(int slot) {
    if (!ValidSlot(slot)) {
        return IoStatus::Ok();
    }
    const QString path = DataPath + QLatin1String(kSmtpSetupFile);
    RecordFile file(path, SmtpSetupRecord::kRecordSize);
    if (LookUpFile(path).Missing()) {
        SmtpSetup.NotifyEmployees[slot] = 0;
        return IoStatus::Ok();
    }
    IoStatus s;
    auto setup = file.ReadRecord<SmtpSetupRecord>(1, &s);
    if (!setup) {
        return s;
    }
    if (setup->NotifyEmployees[slot] != 0) {
        setup->NotifyEmployees[slot] = 0;
        if (IoStatus written = WriteSetupRecord(path, *setup); !written) {
            return written;
        }
    }
    SmtpSetup.NotifyEmployees[slot] = 0;
    return IoStatus::Ok();
}

namespace {

// The parts of an employee's key among the kept choices: number, names and social security
// number, as the employee window shows them (a field never filled in is empty); a tab or a line
// break, which would split the key, counts as a blank.
QList<QByteArray> KeyParts(const EmployeeRecord& e) {
    QList<QByteArray> parts;
    for (const QString& field : {e.EmployeeNumber.Raw(), e.LastName.Raw(), e.FirstName.Raw(),
                                 e.MiddleInitial.Raw(), e.Ssn.Raw()}) {
        QString part = CleanText(field);
        for (const QChar split : {QLatin1Char('\t'), QLatin1Char('\n'), QLatin1Char('\r')}) {
            part.replace(split, QLatin1Char(' '));
        }
        parts << part.toLatin1();
    }
    return parts;
}

QByteArray NotifyKey(const EmployeeRecord& e) {
    return KeyParts(e).join('\t');
}

// Whether the kept line `line` is the choice of `e`. A line kept before the social security
// number was part of the key holds four parts and is taken for the employee of that number and
// those names; it is only ever applied to an employee who comes back.
bool KeptFor(const QByteArray& line, const EmployeeRecord& e) {
    const QList<QByteArray> parts = KeyParts(e);
    QList<QByteArray> kept = line.split('\t');
    if (kept.size() == parts.size() - 1) {
        for (QByteArray& part : kept) {
            part = CleanText(QString::fromLatin1(part)).toLatin1();
        }
        return kept == parts.mid(0, parts.size() - 1);
    }
    return kept == parts;
}

QString KeptPath() {
    return DataPath + QLatin1String(kNotifyKeptFile);
}

// The kept choices, one key a line; none when the file is not there.
std::optional<QList<QByteArray>> ReadKept(IoStatus& status) {
    const QString path = KeptPath();
    const FoundFile found = LookUpFile(path);
    if (found.Failed()) {
        status = IoStatus::Fail(LookUpErrorText(path, found.error));
        return std::nullopt;
    }
    if (found.Missing()) {
        return QList<QByteArray>{};
    }
    QString why;
    const std::optional<QByteArray> bytes = ReadWholeFile(found.path, &why);
    if (!bytes) {
        status = IoStatus::Fail(why);
        return std::nullopt;
    }
    QList<QByteArray> keys = bytes->split('\n');
    keys.removeAll(QByteArray());
    return keys;
}

IoStatus WriteKept(const QList<QByteArray>& keys) {
    QByteArray bytes;
    for (const QByteArray& key : keys) {
        bytes += key + '\n';
    }
    const FoundFile found = PathForWriting(KeptPath());
    if (found.Failed()) {
        return IoStatus::Fail(LookUpErrorText(KeptPath(), found.error));
    }
    return ReplaceFileContent(found.path, bytes);
}

// The mail setup as its file holds it, and where that file is. No setup file is no failure:
// `setup` stays empty and `status` ok; a file that cannot be looked up or read fails `status`.
struct SetupRead {
    std::optional<SmtpSetupRecord> setup;
    QString path;
    IoStatus status;
};
SetupRead ReadSetupIfThere() {
    SetupRead out;
    const QString path = DataPath + QLatin1String(kSmtpSetupFile);
    const FoundFile found = LookUpFile(path);
    if (found.Failed()) {
        out.status = IoStatus::Fail(LookUpErrorText(path, found.error));
        return out;
    }
    if (found.Missing()) {
        return out;
    }
    out.path = found.path;
    out.setup = RecordFile(found.path, SmtpSetupRecord::kRecordSize)
                    .ReadRecord<SmtpSetupRecord>(1, &out.status);
    return out;
}

}  // namespace

LeavingChoice KeepNotifyChoice(int slot, const EmployeeRecord& leaving) {
    LeavingChoice out;
    if (!ValidSlot(slot)) {
        return out;
    }
    const SetupRead read = ReadSetupIfThere();
    if (!read.status) {
        out.status = read.status;
        return out;
    }
    if (!read.setup) {
        return out;
    }
    out.reported = read.setup->NotifyEmployees[slot] == SmtpSetupRecord::kNotifyEmployee;
    IoStatus s;
    auto keys = ReadKept(s);
    if (!keys) {
        out.status = s;
        return out;
    }
    // The choice of this stint replaces whatever an earlier stint of the same employee left.
    const QByteArray key = NotifyKey(leaving);
    bool keptAlready = false;
    QList<QByteArray> now = *keys;
    now.removeIf([&](const QByteArray& k) {
        if (!KeptFor(k, leaving)) {
            return false;
        }
        if (out.reported && !keptAlready && k == key) {
            keptAlready = true;
            return false;
        }
        return true;
    });
    if (out.reported && !keptAlready) {
        now.append(key);
    }
    if (now != *keys) {
        out.status = WriteKept(now);
    }
    return out;
}

namespace {

// The choices follow the employees who left a slot (`leaving`) and those who came into one
// (`arriving`), each with their slot: a leaver's reported slot is kept for them and cleared; an
// arriver for whom a choice was kept is reported in their slot, and the choice leaves the kept
// ones. The kept choices are written with the leavers first, then the mail setup, then the kept
// choices without the arrivers: a failure on the way loses no choice (one applied and still
// kept is applied again, to the same employee, when they come back).
IoStatus MoveNotifyChoices(const std::vector<std::pair<int, EmployeeRecord>>& leaving,
                           const std::vector<std::pair<int, EmployeeRecord>>& arriving) {
    SetupRead setupRead = ReadSetupIfThere();
    if (!setupRead.status) {
        return setupRead.status;
    }
    if (!setupRead.setup) {
        return IoStatus::Ok();  // nobody is reported: any kept choice waits
    }
    SmtpSetupRecord& setup = *setupRead.setup;
    IoStatus s;
    auto keys = ReadKept(s);
    if (!keys) {
        return s;
    }
    std::vector<std::pair<int, int16_t>> changed;  // slot and its new choice
    bool keptMore = false;
    for (const auto& [slot, employee] : leaving) {
        if (!ValidSlot(slot) || setup.NotifyEmployees[slot] != SmtpSetupRecord::kNotifyEmployee) {
            continue;
        }
        const QByteArray key = NotifyKey(employee);
        if (!keys->contains(key)) {
            keys->append(key);
            keptMore = true;
        }
        setup.NotifyEmployees[slot] = 0;
        changed.emplace_back(slot, int16_t{0});
    }
    QList<QByteArray> remaining = *keys;
    bool broughtBack = false;
    for (const auto& [slot, employee] : arriving) {
        if (!ValidSlot(slot)) {
            continue;
        }
        const auto kept = std::find_if(remaining.begin(), remaining.end(),
                                       [&](const QByteArray& k) { return KeptFor(k, employee); });
        if (kept == remaining.end()) {
            continue;
        }
        remaining.erase(kept);
        broughtBack = true;
        setup.NotifyEmployees[slot] = SmtpSetupRecord::kNotifyEmployee;
        changed.emplace_back(slot, SmtpSetupRecord::kNotifyEmployee);
    }
    if (keptMore) {
        if (IoStatus written = WriteKept(*keys); !written) {
            return written;
        }
    }
    if (!changed.empty()) {
        if (IoStatus written = WriteSetupRecord(setupRead.path, setup); !written) {
            return written;
        }
        for (const auto& [slot, choice] : changed) {
            SmtpSetup.NotifyEmployees[slot] = choice;
        }
    }
    return broughtBack ? WriteKept(remaining) : IoStatus::Ok();
}

// The same employee for the kept choices: the same number, names and social security number.
bool SameKey(const EmployeeRecord& a, const EmployeeRecord& b) {
    return NotifyKey(a) == NotifyKey(b);
}

}  // namespace

IoStatus BringBackNotifyChoice(int slot, const EmployeeRecord& back) {
    return MoveNotifyChoices({}, {{slot, back}});
}

SlotHolders SlotHoldersNow() {
    SlotHolders holders;
    if (auto active = ActiveEmployeesNow(&holders.status)) {
        holders.active = std::move(*active);
    }
    return holders;
}

IoStatus FollowNotifyChoices(const SlotHolders& before) {
    if (!before.status) {
        return before.status;
    }
    const SlotHolders after = SlotHoldersNow();
    if (!after.status) {
        return after.status;
    }
    const auto holderOf = [](const SlotHolders& holders, int slot) -> const EmployeeRecord* {
        for (const auto& [s, e] : holders.active) {
            if (s == slot) {
                return &e;
            }
        }
        return nullptr;
    };
    std::vector<std::pair<int, EmployeeRecord>> leaving;
    for (const auto& [slot, employee] : before.active) {
        const EmployeeRecord* now = holderOf(after, slot);
        if (now == nullptr || !SameKey(*now, employee)) {
            leaving.emplace_back(slot, employee);
        }
    }
    std::vector<std::pair<int, EmployeeRecord>> arriving;
    for (const auto& [slot, employee] : after.active) {
        const EmployeeRecord* then = holderOf(before, slot);
        if (then == nullptr || !SameKey(*then, employee)) {
            arriving.emplace_back(slot, employee);
        }
    }
    if (leaving.empty() && arriving.empty()) {
        return IoStatus::Ok();
    }
    return MoveNotifyChoices(leaving, arriving);
}

}  // namespace pw
