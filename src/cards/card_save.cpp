#include "cards/card_save.h"

#include "cards/card_file.h"
#include "cards/punch_state.h"
#include "cards/punch_text.h"
#include "core/codes.h"
#include "core/employee_record.h"
#include "core/employee_slot.h"
#include "core/main_face.h"
#include "core/notice_record.h"
#include "core/program_message.h"
#include "core/record_codec.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "platform/file_lock.h"
#include "platform/file_names.h"
#include "platform/file_steps.h"
#include "store/employee_store.h"
#include "store/small_files.h"
#include "store/status_notes.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace pw {

namespace {

// Whether the mail setup as last read reports the employee of `slot`.
bool ReportedInSetup(int slot) {
    return ValidSlot(slot) && SmtpSetup.NotifyEmployees[slot] == SmtpSetupRecord::kNotifyEmployee;
}

// Whether the punches of the employee of `slot` are mailed; nothing, with the reason in
// `status`, when the mail setup cannot be read: a line is then never dropped on a guess.
std::optional<bool> IsReported(int slot, IoStatus* status) {
    if (IoStatus loaded = LoadSMTPSetup(); !loaded) {
        *status = loaded;
        return std::nullopt;
    }
    return ReportedInSetup(slot);
}

void ClearStatusTexts() {
    for (int i : {11, 12, 8, 7, 6}) {
        NoticeText[i].clear();
    }
}

IoStatus FirstFailure(const IoStatus& a, const IoStatus& b) {
    return a ? b : a;
}

// The program's message box with the two lines of a save's outcome.
void ShowSaveMessage(const QString& text, const QString& title) {
    ShowProgramMessage(text, title, kMsgNotice);
}

}  // namespace

IoStatus SaveOpenCard(OpenCard& card) {
    if (card.CardLockNo == 0 || !IsLockHeld(card.CardLockNo)) {
        return IoStatus::Fail(QStringLiteral("The time card is not open on this computer."));
    }
    const IoStatus written = WriteOpenCard(card);
    if (!written) {
        card.SeenPath.clear();  // what is on disk now is looked at again by the next save
        return written;
    }
    DeleteLockFileAndRelease(card.CardLockNo);
    card.CardLockNo = 0;
    card.SeenPath.clear();
    return written;
}

IoStatus SaveEditCard(OpenCard& card) {
    const int16_t slot = card.CardSlot;
    const IoStatus saved = SaveOpenCard(card);
    if (!saved) {
        ShowSaveMessage(QStringLiteral("Your time card could not be saved.") +
                            QStringLiteral("\n\n") + saved.message + QStringLiteral("\n\n") +
                            (saved.partial ? QStringLiteral("Please contact management.")
                                           : QStringLiteral("Please try again or contact "
                                                            "management.")),
                        QStringLiteral("Time Card Not Saved"));
        return saved;
    }
    // The card is saved; what fails from here on is told as well, not swallowed.
    QStringList failures;
    IoStatus result;
    for (const IoStatus& part :
         {SaveEmpStatus(kStatusAfterSave, slot), SaveAutoOut(), QueueNotifyLines(slot)}) {
        if (!part) {
            failures << part.message;
        }
        result = FirstFailure(result, part);
    }
    const int16_t state = GetPunchState(card.CurCard);
    if (MainFace* view = ActiveMainFace()) {
        view->ShowRackPunchState(card.CardIndex, state);
    }
    if (!failures.isEmpty()) {
        ShowSaveMessage(QStringLiteral("Your time card was saved, but not everything that goes "
                                       "with it:") +
                            QStringLiteral("\n\n") + failures.join(QStringLiteral("\n")) +
                            QStringLiteral("\n\n") +
                            QStringLiteral("Waiting e-mail notifications are sent with the "
                                           "next save. Please tell management."),
                        QStringLiteral("Time Card Saved"));
    }
    return result;
}

namespace {

// `field` = `text`, byte for byte what the assignment from a QString stores (each character
// past Latin-1 a '?', cut at the field's width, blanks after), without the Latin-1 copy of the
// whole text that assignment makes first.
template <std::size_t N>
void AssignLatin1(FixedText<N>& field, const QString& text) {
    const auto n = std::min(static_cast<std::size_t>(text.size()), N);
    const QChar* const chars = text.constData();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = chars[i].unicode();
        field.bytes[i] = c > 0xFF ? '?' : static_cast<char>(c);
    }
    std::fill(field.bytes.begin() + static_cast<std::ptrdiff_t>(n), field.bytes.end(), ' ');
}

}  // namespace

IoStatus SaveEmpStatus(int16_t mode, int16_t slot) {
    const int n = slot;
    IoStatus result;
    const QString word = NoticeText[6].trimmed();
    if (ValidSlot(n) && !word.isEmpty()) {
        const QString time = NoticeText[11].trimmed();
        const QString stamp = NoticeText[12].trimmed();
        const QString text = NoticeText[7].trimmed();
        auto apply = [&](EmployeeRecord& e) {
            AssignLatin1(e.StatusWord, word);
            AssignLatin1(e.StatusTime, time);
            AssignLatin1(e.StatusStamp, stamp);
            AssignLatin1(e.StatusText, text);
        };
        apply(Emp[n]);
        const EmployeeRecord& marked = Emp[n];
        // Only the status fields of the record as the file has it now: another computer's
        // changes to the rest of this employee are kept. They take the texts just stored in
        // the table, byte for byte what the same assignments store.
        result = UpdateEmployeeSlot(n, [&marked](EmployeeRecord& e) {
            if (e.Active != -1) {
                return false;  // removed on another computer meanwhile: nothing to mark
            }
            e.StatusWord = marked.StatusWord;
            e.StatusTime = marked.StatusTime;
            e.StatusStamp = marked.StatusStamp;
            e.StatusText = marked.StatusText;
            return true;
        });
        if (!result && result.message.isEmpty()) {
            result = IoStatus::Ok();
        }
        // The note typed on the open card is kept with the status it was written for.
        if (result && mode == kStatusAfterSave && !NoticeText[8].isEmpty()) {
            result = KeepStatusNote(n, Emp[n], NoticeText[8]);
        }
    }
    ClearStatusTexts();
    return result;
}

QString AutoOutNotifyLine(int slot, const QString& date, const QString& time) {
    const EmployeeRecord& e = Emp[slot];
    const QDate day = ReadDateText(date);
    const QTime at = ReadTimeOfDay(time.trimmed());
    const QString line = EmployeeDisplayName(e) + QLatin1Char(' ') + e.EmployeeNumber.Trimmed() +
                         QLatin1Char(' ') + day.toString(QStringLiteral("MM/dd")) +
                         QLatin1Char(' ') +
                         QStringLiteral("%1:%2%3")
                             .arg(at.hour() % 12 == 0 ? 12 : at.hour() % 12)
                             .arg(at.minute(), 2, 10, QLatin1Char('0'))
                             .arg(at.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm")) +
                         QStringLiteral(" OUT Auto-Clock Out");
    return line;
}

namespace {

// A line never filled holds only NULs, as every line does after a save: one comparison tells.
bool NeverFilled(const FixedText<200>& line) {
    static const FixedText<200> kNone{};
    return line.bytes == kNone.bytes;
}

// Whether lines 1 to 12 were all never filled, as after most saves: one comparison of the
// twelve, which lie one after the other.
bool NoneFilled() {
    using Line = FixedText<200>;
    static_assert(sizeof(Line) == 200 && sizeof(NotifyLines) == 13 * sizeof(Line));
    static const std::array<char, 12 * sizeof(Line)> kNone{};
    return std::memcmp(static_cast<const void*>(&NotifyLines[1]), kNone.data(), kNone.size()) == 0;
}

}  // namespace

IoStatus QueueNotifyLines(int slot) {
    if (NotifyBacklog.isEmpty() && NotifyMoreLines.isEmpty() && NoneFilled()) {
        return IoStatus::Ok();  // nothing waits and nothing needs emptying
    }
    // Lines of earlier saves that were not queued go first, in their order, each with its own
    // employee.
    QList<KeptNotifyLine> lines = NotifyBacklog;
    NotifyBacklog.clear();
    // never-filled lines hold NULs; one look at each line tells both whether it waits and
    // whether it needs emptying
    for (int k = 1; k <= 12; ++k) {
        FixedText<200>& line = NotifyLines[k];
        if (NeverFilled(line)) {
            continue;
        }
        if (!IsEmptyField(line)) {
            lines.push_back({slot, line.Trimmed()});
        }
        line = FixedText<200>{};
    }
    for (const QString& more : std::as_const(NotifyMoreLines)) {
        lines.push_back({slot, more});
    }
    NotifyMoreLines.clear();
    if (lines.isEmpty()) {
        return IoStatus::Ok();
    }
    // The mail setup is read only when there is a line to send: most punches have none. It is
    // read now for every line: a line goes only when the setup, as read now, reports its own
    // employee. When it cannot be read every line waits for the next save rather than go
    // unsent, or go without knowing whether its employee is reported.
    if (IoStatus setup = LoadSMTPSetup(); !setup) {
        NotifyBacklog = lines;
        return setup;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!ReportedInSetup(lines[i].slot)) {
            continue;
        }
        if (IoStatus s = AppendNotifyLine(lines[i].line); !s) {
            // A line in place that may not last is not queued a second time.
            NotifyBacklog = lines.mid(s.partial ? i + 1 : i);
            return s;
        }
    }
    return IoStatus::Ok();
}

NotifyQueueFile::NotifyQueueFile(const QString& path) {
    const FoundFile found = LookUpFile(path);
    if (found.Failed()) {
        why_ = LookUpReason(path, found.error);
        return;
    }
    existing_ = found.path;
    if (existing_.isEmpty()) {
        return;
    }
    struct stat info {};
    fd_ = OpenRegular(QFile::encodeName(existing_), O_RDONLY, 0, &info);
    if (fd_ < 0) {
        if (errno == ENOENT) {
            existing_.clear();  // gone since it was looked up: nothing is queued
        } else {
            why_ = SystemErrorText(errno);
        }
        return;
    }
    size_ = info.st_size - info.st_size % NoticeRecord::kRecordSize;
}

NotifyQueueFile::~NotifyQueueFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::optional<QByteArray> NotifyQueueFile::Read(qint64 at, qint64 limit) {
    const qint64 wanted = std::min(limit - limit % NoticeRecord::kRecordSize, size_ - at);
    QByteArray bytes;
    if (!readable()) {
        return std::nullopt;
    }
    if (fd_ < 0 || wanted <= 0) {
        return bytes;
    }
    if (const int err = ReadAllAt(fd_, at, wanted, bytes)) {
        why_ = SystemErrorText(err);
        return std::nullopt;
    }
    // Shorter than a moment ago: that is the file.
    bytes.truncate(bytes.size() - bytes.size() % NoticeRecord::kRecordSize);
    return bytes;
}

qint64 NotifyQueueFile::NextData(qint64 at) const {
    const off_t data = ::lseek(fd_, static_cast<off_t>(at), SEEK_DATA);
    if (data < 0) {
        // ENXIO: only a hole from here to the end; otherwise the file system cannot tell.
        return errno == ENXIO ? size_ : at;
    }
    return std::max<qint64>(at, data - data % NoticeRecord::kRecordSize);
}

std::optional<qint64> NotifyQueueFile::FirstLine(qint64 at) {
    static const QByteArray kBlank(NoticeRecord::kRecordSize, '\0');
    if (!readable()) {
        return std::nullopt;
    }
    while (at < size_) {
        at = NextData(at);
        const std::optional<QByteArray> part = Read(at, kNotifyReadBytes);
        if (!part) {
            return std::nullopt;
        }
        if (part->isEmpty()) {
            break;
        }
        for (qsizetype i = 0; i < part->size(); i += NoticeRecord::kRecordSize) {
            const QByteArrayView record(part->constData() + i, NoticeRecord::kRecordSize);
            NoticeRecord r;
            if (record != kBlank && DecodeRecord(record.toByteArray(), r) &&
                !r.Body.Trimmed().remove(QChar(0)).trimmed().isEmpty()) {
                return at + i;
            }
        }
        at += part->size();
    }
    return size_;
}

namespace {

// Whether a whole record of the queue holds `body` as its text; read a part at a time, so that
// a queue of any length is looked through.
std::optional<bool> Queued(const QString& path, const FixedText<255>& body, QString* why) {
    NotifyQueueFile queue(path);
    static const int kBodyAt = PackedOffsetOf(&NoticeRecord::Body);
    const std::string_view wanted(body.bytes.data(), body.bytes.size());
    for (qint64 at = 0; queue.readable() && at < queue.size();) {
        const std::optional<QByteArray> part = queue.Read(at, kNotifyReadBytes);
        if (!part || part->isEmpty()) {
            break;
        }
        for (qsizetype i = 0; i < part->size(); i += NoticeRecord::kRecordSize) {
            if (std::string_view(part->constData() + i + kBodyAt, body.bytes.size()) == wanted) {
                return true;
            }
        }
        at += part->size();
    }
    if (!queue.readable()) {
        *why = queue.why();
        return std::nullopt;
    }
    return false;
}

// AppendNotifyLine; with `once`, nothing is appended when the queue holds the line already.
IoStatus Append(const QString& line, bool once) {
    const QString body = line.trimmed();
    if (body.isEmpty()) {
        return IoStatus::Ok();
    }
    // Every writer of the queue makes sure this folder exists.
    QDir().mkpath(DataPath + QStringLiteral("SNF"));
    RecordFile queue(DataPath + QLatin1String(kNotifyQueueFile), NoticeRecord::kRecordSize);
    const RecordFileLock lock(queue.Path(), RecordFileLock::Use::Change);
    if (!lock.held()) {
        return lock.busy() ? IoStatus::Fail(QStringLiteral(
                                 "The notification list is in use; the line was not queued."))
                           : lock.status();
    }
    NotifyRec.Body = body;
    if (once) {
        // A queue that cannot be looked through is not appended to: the line may be there.
        QString why;
        const std::optional<bool> queued = Queued(queue.Path(), NotifyRec.Body, &why);
        if (!queued) {
            return IoStatus::Fail(
                QStringLiteral("The notification list cannot be read (%1); the line was not "
                               "queued.")
                    .arg(why));
        }
        if (*queued) {
            return IoStatus::Ok();
        }
    }
    // A queue that could not be looked up is not taken for an empty one: its first line would
    // be written over.
    const FoundFile there = LookUpFile(queue.Path());
    if (there.Failed()) {
        return IoStatus::Fail(
            CannotWriteText(queue.Path(), LookUpReason(queue.Path(), there.error)));
    }
    qint64 length = 0;
    if (there.Found()) {
        const std::optional<qint64> stored = queue.Length();
        if (!stored) {
            return IoStatus::Fail(CannotWriteText(
                queue.Path(),
                QStringLiteral("its length cannot be read; the line was not queued")));
        }
        length = *stored;
    }
    // A torn last record (from a crash) is overwritten rather than followed.
    const int next = static_cast<int>(length / NoticeRecord::kRecordSize) + 1;
    return queue.WriteRecord(next, NotifyRec);
}

}  // namespace

IoStatus AppendNotifyLine(const QString& line) {
    return Append(line, false);
}

IoStatus QueueAutoOutLine(int slot, const QString& date, const QString& time) {
    IoStatus setup;
    const std::optional<bool> reported = IsReported(slot, &setup);
    if (!reported) {
        return setup;
    }
    if (!*reported) {
        return IoStatus::Ok();
    }
    return Append(AutoOutNotifyLine(slot, date, time), true);
}

}  // namespace pw
