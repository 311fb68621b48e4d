// Every save of the program against a failing disk: each write, sync, close and rename of the
// operation fails in turn (full disk, I/O error, short write; once and from then on; a write's
// sync flag refused), with a synced write made in the one system call that carries its sync
// and in two steps. Whatever fails, each file is the old one or the new one, whole, and what
// the operation returns and shows is what happened.
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_folder_share.h"
#include "cards/card_move_record.h"
#include "cards/card_save.h"
#include "cards/card_shift.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/data_names.h"
#include "core/notice_record.h"
#include "core/record_codec.h"
#include "core/settings_write.h"
#include "core/smtp_setup_record.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_heartbeat.h"
#include "core/state_mainwin.h"
#include "core/state_paths.h"
#include "creation/card_generation.h"
#include "creation/card_settings_file.h"
#include "creation/new_card.h"
#include "dialogs/alert_store.h"
#include "employees/employee_commands.h"
#include "employees/employee_display.h"
#include "employees/employee_save.h"
#include "maintenance/backup.h"
#include "maintenance/card_status.h"
#include "maintenance/filing_update.h"
#include "maintenance/transport.h"
#include "management/alarm_settings.h"
#include "management/alerts_viewer.h"
#include "management/employee_restore.h"
#include "management/project_list.h"
#include "messages/alert_switches.h"
#include "messages/mail_settings.h"
#include "messages/message_files.h"
#include "messages/notify_queue.h"
#include "platform/settings_store.h"
#include "program/heartbeat.h"
#include "program/station_files.h"
#include "security/config_files.h"
#include "security/folder_share.h"
#include "security/master_password.h"
#include "security/program_defaults.h"
#include "security/security_settings.h"
#include "store/employee_lists.h"
#include "store/employee_shift.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "store/small_files.h"
#include "store/store_messages.h"
#include "support/builders.h"
#include "support/fault_cases.h"
#include "support/fixture.h"
#include "support/install_hook.h"
#include "support/stored_mail_password.h"
#include "workplace/bulletin_editor.h"
#include "workplace/rack_organizer.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pw::test {
namespace {

constexpr int kSlot = 7;

MailLogOn OldMailLogOn() {
    return {QStringLiteral("mail.example.test"), 587, QStringLiteral("clock@example.test")};
}
MailLogOn NewMailLogOn() {
    return {QStringLiteral("smtp.example.test"), 465, QStringLiteral("clock@example.test")};
}
const char kQueued[] = "Lovelace , Ada B 1001   12/14 8:00:00 AM~  IN   General";

// What an operation did: its answer, what it showed, and how the files came out.
struct Outcome {
    bool ok = false;
    QStringList titles;
    QStringList texts;
    QStringList notNew;    // files that are not the new ones (they are the old ones)
    QStringList setAside;  // files the operation may leave beside the others, and did
    bool stepFailed = false;

    bool Shown(const QString& title) const { return titles.contains(title); }
    // Told that a change is in place but may be undone (whole) by a power failure.
    bool MayNotLast() const {
        return texts.join(QString()).contains(QStringLiteral("may not survive a power failure"));
    }
    bool Untouched(const QString& file) const { return notNew.contains(file); }
    QString Describe() const {
        return QStringLiteral("ok=%1 shown=[%2] old=[%3]")
            .arg(ok)
            .arg(titles.join(QStringLiteral(", ")), notNew.join(QStringLiteral(", ")));
    }
};

class SaveFaultsTest : public PunchwellTest {
protected:
    struct Operation {
        const char* name;
        std::function<void()> prepare;  // files and state before the operation
        std::function<bool()> run;
        // What must hold of the outcome beyond the rules every operation keeps.
        std::function<void(const Outcome&)> truth{};
        // Files a failed run may leave beside the old and new ones, set aside (never read as
        // data) for a later run to clear; one left is a failure that must have been told.
        std::function<QStringList()> setAside{};
        // Where a failed run may leave data under another name for a later run to take first:
        // the files (relative name -> bytes) as that run will take them.
        std::function<void(QMap<QString, QByteArray>&)> takenLater{};
        // Also a disk that fails from each step on: that step and every later one of every
        // kind.
        bool diskFailing = false;
        // Where a failed run may leave the record of a move for a later run to finish: each
        // such record the run left, judged against what it told and the files as they came out,
        // and taken out of `after` when it may stand.
        std::function<void(const Outcome&, QMap<QString, QByteArray>&)> leftToFinish{};
    };

    QString EmployeeFileName() const { return QString::fromLatin1(kEmployeeFile); }
    QString CardName() const { return QDir(DataPath).relativeFilePath(card_); }

    // A program folder in use: one employee in slot 7 who is reported by e-mail, the whole
    // table and its index, the employee's card, the clock-out entries, a queue, the alerts,
    // the leave names, one past employee. Written plainly: only the operation meets faults.
    void PrepareFolder() {
        employee_ = EmployeeBuilder().Build();
        employee_.StatusText = "General";
        QByteArray table(kMaxEmployees * EmployeeRecord::kRecordSize, '\0');
        table.replace((kSlot - 1) * EmployeeRecord::kRecordSize, EmployeeRecord::kRecordSize,
                      EncodeRecord(StoredEmployee(employee_)));
        WriteBytes(Data(EmployeeFileName()), table);
        QByteArray index(kSlotIndexSize, '\0');
        index[2 * kSlot] = 1;
        WriteBytes(Data(QString::fromLatin1(kSlotIndexFile)), index);
        int16_t mode = kLoadIndexed;
        ReadEmployees(mode);

        SmtpSetupRecord smtp{};
        smtp.NotifyEmployees[kSlot] = SmtpSetupRecord::kNotifyEmployee;
        WriteBytes(Data(QString::fromLatin1(kSmtpSetupFile)), EncodeRecord(smtp));

        CardBuilder b(employee_, QDate(2026, 12, 14));
        b.Punch(1, 0, QStringLiteral("07:00 am "), QDate(2026, 12, 14));
        card_ = CardFolderPath(employee_).value() + QLatin1Char('/') + b.FileName();
        CardSet stored = b.Build();
        ShiftCardSet(stored, kCardShiftStore);
        QByteArray cardBytes;
        for (int p = 1; p <= stored[1].PageCount; ++p) {
            cardBytes += EncodeRecord(stored[static_cast<std::size_t>(p)]);
        }
        WriteBytes(card_, cardBytes);

        AutoOutEntry entry{};
        entry.InCode = 907001214;
        entry.Slot = 0;
        entry.CardPath = card_;
        QByteArray autoOut(3 * AutoOutEntry::kRecordSize, '\0');
        autoOut += EncodeRecord(entry);
        WriteBytes(Data(QString::fromLatin1(kAutoOutFile)), autoOut);
        LoadAutoOut();

        NoticeRecord queued{};
        queued.Body = "earlier line";
        WriteBytes(Data(QString::fromLatin1(kNotifyQueueFile)), EncodeRecord(queued));

        AlertRecord alert{};
        alert.Sender = "Management";
        alert.AlertText = "Dec 13 2026   09:00 am   Lock the back door";
        WriteBytes(AlertFilePath(), EncodeRecord(alert));

        AccrualLabels labels{};
        labels.CategoryName[1] = "Sick";
        WriteBytes(Data(QString::fromLatin1(kLabelsFile)), EncodeRecord(labels));
        LoadLabels();

        EmployeeRecord past = EmployeeBuilder().Name("Bo", "", "Gone").Number("77").Build();
        past.Active = 0;
        WriteBytes(InactiveFilePath(), EncodeRecord(past) + EncodeRecord(EndOfFileRecord()));
    }

    // The open card of the employee, punched in, with a line waiting for the queue.
    void OpenAndPunch() {
        TheOpenCard.CardPath = card_;
        TheOpenCard.CardSlot = kSlot;
        TheOpenCard.CardIndex = 1;
        DialogCode = 0;
        LoadEditCard(TheOpenCard);
        ASSERT_EQ(DialogCode, 0);
        TheOpenCard.CurCard[1].PunchText[1] = "08:00 am ";
        TheOpenCard.CurCard[1].PunchDate[1] = "Dec 14 2026";
        NoticeText[6] = "IN";
        NoticeText[7] = "Kitchen";
        NoticeText[11] = "08:00 am ";
        NoticeText[12] = "Dec 14 2026";
        NotifyLines[1] = kQueued;
        AutoOut[kSlot].InCode = 908001214;
        AutoOut[kSlot].Slot = 1;
        AutoOut[kSlot].CardPath = card_;
    }

    // How many times the queue holds `line`.
    int QueuedTimes(const QString& line) {
        RecordFile queue(Data(QString::fromLatin1(kNotifyQueueFile)), NoticeRecord::kRecordSize);
        int times = 0;
        const int records =
            static_cast<int>(queue.Length().value_or(0) / NoticeRecord::kRecordSize);
        for (int n = 1; n <= records; ++n) {
            if (queue.ReadRecord<NoticeRecord>(n)->Body.Trimmed() == line) {
                ++times;
            }
        }
        return times;
    }

    // Creates the employee's card of 17 to 23 December, answering its clash with `answer`;
    // true when the card was written and nothing failed.
    bool TransferRun(ConflictAnswer answer) {
        CardRun run;
        run.settings = DefaultCardSettings(CardCreateSettings{});
        run.periods.start = QDate(2026, 12, 17);
        run.employeeSlots = {kSlot};
        run.projectEntries = {QLatin1String(kGeneralPurpose)};
        run.markedProjects = {0};
        // The run as the window makes it, less its closing message when all went well with
        // nothing to tell.
        const CardRunResult result =
            RunCardCreation(run, [answer](const ConflictQuestion&) { return answer; });
        if (!result.failed.isEmpty() || !result.notes.isEmpty()) {
            const ClosingMessage closing = CardRunClosing(result, false);
            ShowProgramMessage(closing.body, closing.title, kMsgNoticeTall);
        }
        return result.written == 1 && result.failed.isEmpty();
    }

    // The records of card moves a failed transfer left in `after`: each may stand only where the
    // run failed and said that the next opening or start finishes the transfer, and where it is
    // a whole record of this employee's transfer in this folder whose every claim is true of the
    // cards as they came out (a card it writes holds what it is written with, or what it held
    // before; a card it removes is gone, or holds what the record says). Such a record is taken
    // out of `after`; any other stays there, to be found neither old nor new.
    void TransferRecordsLeft(const Outcome& o, QMap<QString, QByteArray>& after) const {
        const QString told = o.texts.join(QLatin1Char('\n'));
        const QStringList names = after.keys();
        for (const QString& name : names) {
            if (!name.endsWith(QLatin1String(kCardMoveRecordExtension))) {
                continue;
            }
            SCOPED_TRACE(name.toStdString());
            const QString next = QStringLiteral(
                "the next opening of one of these cards, or the next start of the program, ");
            // Told left unfinished, or left with the cards as they were.
            const bool unfinished =
                told.contains(next + QStringLiteral("finishes the transfer"), Qt::CaseInsensitive);
            const bool asTheyWere =
                told.contains(next + QStringLiteral("removes it and leaves the cards as they are"));
            const bool toldSo = !o.ok && (unfinished || asTheyWere);
            EXPECT_TRUE(toldSo) << "a record left, untold: " << told.toStdString();
            const std::optional<CardMoveRecord> record = DecodeCardMoveRecord(after.value(name));
            ASSERT_TRUE(record) << "a record the program cannot read";
            const QString folder = QFileInfo(card_).path();
            EXPECT_EQ(record->operation, QStringLiteral("transfer"));
            EXPECT_EQ(record->employeeNumber, employee_.EmployeeNumber.Trimmed());
            EXPECT_EQ(record->folder, QFileInfo(folder).fileName());
            EXPECT_EQ(CardMoveRecordPath(*record), Data(name)) << "not where the record says";
            // What the card of `file` in the folder holds now: its digest, or empty when gone.
            const auto held = [&](const QString& file) {
                const QString relative = QDir(DataPath).relativeFilePath(folder + '/' + file);
                if (!after.contains(relative)) {
                    return QString();
                }
                auto pages = std::make_unique<CardSet>();
                EXPECT_TRUE(ReadCard(Data(relative), *pages)) << relative.toStdString();
                return CardPagesDigest(*pages);
            };
            bool claimsHold = !record->written.empty() && !record->removed.empty();
            QStringList writtenNames;
            QStringList removedNames;
            for (const CardMoveRecord::Written& w : record->written) {
                const QString now = held(w.name);
                EXPECT_TRUE(now == w.digest || now == w.before)
                    << w.name.toStdString() << " is neither as written nor as it was";
                EXPECT_TRUE(unfinished || now == w.before)
                    << w.name.toStdString() << " written, but told as it was";
                claimsHold = claimsHold && (now == w.digest || now == w.before);
                writtenNames << w.name;
            }
            for (const CardMoveRecord::Removed& r : record->removed) {
                const QString now = held(r.name);
                EXPECT_TRUE(now.isEmpty() || now == r.digest)
                    << r.name.toStdString() << " holds what the record does not say";
                EXPECT_TRUE(unfinished || now == r.digest)
                    << r.name.toStdString() << " removed, but told as it was";
                claimsHold = claimsHold && (now.isEmpty() || now == r.digest);
                removedNames << r.name;
            }
            EXPECT_TRUE(removedNames.contains(QFileInfo(card_).fileName()))
                << "the transfer's record does not name the card it moves from";
            for (const CardMoveRecord::Day& d : record->days) {
                EXPECT_TRUE(removedNames.contains(d.from)) << d.from.toStdString();
                EXPECT_TRUE(d.to.isEmpty() || writtenNames.contains(d.to)) << d.to.toStdString();
                claimsHold = claimsHold && removedNames.contains(d.from) &&
                             (d.to.isEmpty() || writtenNames.contains(d.to));
            }
            if (toldSo && claimsHold && removedNames.contains(QFileInfo(card_).fileName())) {
                after.remove(name);
            }
        }
    }

    // The records a failed close or re-open left in `after` (`change_` its result): each may
    // stand only where the report of the change says what becomes of it (the next start or
    // opening removes it, or doing the same again finishes the change), and where it is a
    // whole record of this change of this employee's card in this folder whose every claim is
    // true of the cards as they came out. Such a record is taken out of `after`.
    void ChangeRecordsLeft(const Outcome& o, QMap<QString, QByteArray>& after,
                           CardAction action) const {
        const QString told = CardChangeReport(change_, action, QStringLiteral("Ada")).second;
        const QStringList names = after.keys();
        for (const QString& name : names) {
            if (!name.endsWith(QLatin1String(kCardMoveRecordExtension))) {
                continue;
            }
            SCOPED_TRACE(name.toStdString() + ": " + told.toStdString());
            const bool toldSo =
                !o.ok &&
                (told.contains(QStringLiteral("the next start of the program, or the next "
                                              "opening of the card, removes it")) ||
                 told.contains(QStringLiteral("doing the same again finishes the change")) ||
                 told.contains(QStringLiteral("Doing the same again finishes the change")));
            EXPECT_TRUE(toldSo) << "a record left, untold";
            const std::optional<CardMoveRecord> record = DecodeCardMoveRecord(after.value(name));
            ASSERT_TRUE(record) << "a record the program cannot read";
            const QString folder = QFileInfo(card_).path();
            EXPECT_EQ(record->operation, action == CardAction::Close ? QStringLiteral("close")
                                                                     : QStringLiteral("re-open"));
            EXPECT_EQ(record->employeeNumber, employee_.EmployeeNumber.Trimmed());
            EXPECT_EQ(record->folder, QFileInfo(folder).fileName());
            EXPECT_EQ(CardMoveRecordPath(*record), Data(name)) << "not where the record says";
            const auto held = [&](const QString& file) {
                const QString relative = QDir(DataPath).relativeFilePath(folder + '/' + file);
                if (!after.contains(relative)) {
                    return QString();
                }
                auto pages = std::make_unique<CardSet>();
                EXPECT_TRUE(ReadCard(Data(relative), *pages)) << relative.toStdString();
                return CardPagesDigest(*pages);
            };
            bool claimsHold = record->written.size() == 1 && record->removed.size() == 1;
            EXPECT_TRUE(claimsHold) << "a change of one card writes one and removes one";
            for (const CardMoveRecord::Written& w : record->written) {
                const QString now = held(w.name);
                EXPECT_TRUE(now == w.digest || now == w.before)
                    << w.name.toStdString() << " is neither as written nor as it was";
                claimsHold = claimsHold && (now == w.digest || now == w.before);
            }
            for (const CardMoveRecord::Removed& r : record->removed) {
                const QString now = held(r.name);
                EXPECT_TRUE(now.isEmpty() || now == r.digest)
                    << r.name.toStdString() << " holds what the record does not say";
                claimsHold = claimsHold && (now.isEmpty() || now == r.digest);
            }
            if (toldSo && claimsHold) {
                after.remove(name);
            }
        }
    }

    // Creates the first card of the newcomer in slot `kNewcomerSlot`, of 21 to 27 December,
    // whose card folder is not there yet; true when it was written and nothing failed.
    bool FirstCardRun() {
        CardRun run;
        run.settings = DefaultCardSettings(CardCreateSettings{});
        run.periods.start = QDate(2026, 12, 21);
        run.employeeSlots = {kNewcomerSlot};
        run.projectEntries = {QLatin1String(kGeneralPurpose)};
        run.markedProjects = {0};
        const CardRunResult result = RunCardCreation(run, {});
        if (!result.failed.isEmpty()) {
            const ClosingMessage closing = CardRunClosing(result, false);
            ShowProgramMessage(closing.body, closing.title, kMsgNoticeTall);
        }
        return result.written == 1 && result.failed.isEmpty();
    }
    static constexpr int kNewcomerSlot = 8;
    QString NewcomersCard() const {
        return Data(QStringLiteral("PwlCards/") + CardFolderName(Newcomer()) +
                    QStringLiteral("/Dec 21 2026 - Dec 27 2026.Crd"));
    }

    // How many times `line` waits to be mailed: in the queue and under this computer's
    // sending name (less a sending file this program knows to be mailed already).
    static int Waiting(const QString& line) {
        const bool done =
            !Beat.NotifyLinesDone.isEmpty() && BytesOf(NotifySendingPath()) == Beat.NotifyLinesDone;
        return static_cast<int>(ReadNotifyQueue(NotifyQueuePath()).count(line) +
                                (done ? 0 : ReadNotifyQueue(NotifySendingPath()).count(line)));
    }
    static QByteArray BytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QStringList DoneFile() { return {QDir(DataPath).relativeFilePath(NotifyDonePath())}; }
    // Whether this program remembers the lines of its sending file as mailed.
    static bool SendingFileDone() {
        return !Beat.NotifyLinesDone.isEmpty() &&
               BytesOf(NotifySendingPath()) == Beat.NotifyLinesDone;
    }
    // The done file, and the sending file whose lines this program remembers as mailed.
    static QStringList SetAsideQueueFiles() {
        QStringList aside = DoneFile();
        if (SendingFileDone()) {
            aside << QDir(DataPath).relativeFilePath(NotifySendingPath());
        }
        return aside;
    }
    // The lines that could not go back into the queue wait under this computer's sending name,
    // and the next claim takes them first: the queue as that claim reads it.
    static void QueueAsClaimed(QMap<QString, QByteArray>& files) {
        const QString sending = QDir(DataPath).relativeFilePath(NotifySendingPath());
        if (files.contains(sending) && !SendingFileDone()) {
            const QString queue = QDir(DataPath).relativeFilePath(NotifyQueuePath());
            files[queue] = files.take(sending) + files.value(queue);
        }
    }

    // A message from management in the employee's mailbox, with its sender's copy; its path.
    QString DeliveredMessage() const {
        const QString box = EmployeeMailbox(employee_);
        const SendReport sent = SendMessageFiles(QString::fromLatin1(kManagementMailbox),
                                                 {{box, 0}}, QStringLiteral("Lock up at nine"),
                                                 QDateTime(QDate(2026, 12, 13), QTime(8, 0)));
        EXPECT_EQ(sent.sent, 1);
        const QStringList names = QDir(MailboxFolder(box)).entryList(QDir::Files);
        return names.isEmpty() ? QString() : MailboxFolder(box) + names.first();
    }

    std::vector<Operation> Operations();

    void RunAllFaults(const Operation& op);

    EmployeeRecord employee_;
    CardChangeResult change_;  // the result of the last close or re-open
    QString card_;
    QString message_;
    QStringList kept_;
    bool mailed_ = false;
    QString told_;  // what a failure that the operation does not show says
    EmployeeWindowValues window_;
    BackupOutcome backup_;
    QByteArray stored_;  // a file's content before the operation, for the truth to compare
    QMap<QString, QByteArray> employeesBefore_;  // the two employee files before a restore

    // Each "before restore" set of the device says of its files only what is so (`replaced`:
    // the files as the restore found them, by their names in the set).
    void ExpectKeptSetsSayWhatIsSo(const QMap<QString, QByteArray>& replaced) const {
        for (const QString& entry : ListBackupSets(Device()).names) {
            if (entry.contains(QStringLiteral("before restore"))) {
                EXPECT_EQ(
                    SetRecordUntruths(BackupRootOf(Device()) + QLatin1Char('/') + entry, replaced)
                        .join('|')
                        .toStdString(),
                    "")
                    << entry.toStdString();
            }
        }
    }
    AlertTable alertsShown_{};
    QString Device() const { return dir_.path() + QStringLiteral("/device"); }

    // The restores' set: a backup of all data made at 8:00, on an empty device, and the card
    // changed since (`stored_`: the card as the restore finds it).
    static QDateTime BackedUpAt() { return QDateTime(QDate(2026, 12, 20), QTime(8, 0)); }
    void BackUpAllThenChangeCard() {
        QDir(Device()).removeRecursively();
        QDir().mkpath(Device());
        ASSERT_TRUE(MakeBackup(Device(), DataChoice::All, BackedUpAt()).Complete());
        QByteArray changed = ReadBytes(card_);
        changed[10] = 'Q';
        WriteBytes(card_, changed);
        stored_ = changed;
    }
    // Restores `choice` from that set at 9:00.
    RestoreOutcome RestoreBackedUpSet(DataChoice choice) const {
        return RestoreSet(Device(), BackupSetName(BackedUpAt()), choice,
                          QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
    }
    // Run again, in the same second, the disk well: restored, and the sets that keep what it
    // replaced still say only what is so.
    void RestoreAgainWhole(DataChoice choice, const QMap<QString, QByteArray>& replaced) const {
        const RestoreOutcome r = RestoreBackedUpSet(choice);
        EXPECT_TRUE(r.error.isEmpty() && r.notRestored.isEmpty())
            << (r.error + r.notRestored.join('|')).toStdString();
        ExpectKeptSetsSayWhatIsSo(replaced);
    }

    // What each of the mailbox's received messages is listed as, and whether new mail shows.
    struct Mailbox {
        std::size_t listed = 0;
        bool newMail = false;
    };
    Mailbox EmployeeMailboxNow() const {
        const QString box = MailboxFolder(EmployeeMailbox(employee_));
        return {ReadMailbox(box).received.size(), HasNewMail(box)};
    }

    // A transport set of two folders: a newcomer's with a card, and the employee's with a
    // card of the week after theirs.
    static constexpr char kTransportSet[] = "Week 51 TSP";
    EmployeeRecord Newcomer() const {
        EmployeeRecord e = EmployeeBuilder().Name("Nell", "", "Newcomer").Number("3003").Build();
        e.Active = -1;
        return e;
    }
    QMap<QString, QByteArray> WriteTransportSet() {
        QMap<QString, QByteArray> cards;
        const QString set = TransportRootOf(Device()) + QLatin1Char('/') + kTransportSet;
        QDir(Device()).removeRecursively();
        for (const EmployeeRecord& e : {Newcomer(), employee_}) {
            CardBuilder b(e, QDate(2026, 12, 21));
            b.Punch(1, 0, QStringLiteral("06:00 am "), QDate(2026, 12, 21));
            CardSet stored = b.Build();
            ShiftCardSet(stored, kCardShiftStore);
            QByteArray bytes;
            for (int p = 1; p <= stored[1].PageCount; ++p) {
                bytes += EncodeRecord(stored[static_cast<std::size_t>(p)]);
            }
            const QString folder = set + QLatin1Char('/') + CardFolderName(e);
            WriteBytes(folder + QLatin1Char('/') + QLatin1String(kTransportEmployeeFile),
                       EncodeRecord(e));
            WriteBytes(folder + QLatin1Char('/') + b.FileName(), bytes);
            cards.insert(
                QStringLiteral("PwlCards/") + CardFolderName(e) + QLatin1Char('/') + b.FileName(),
                bytes);
        }
        return cards;
    }
    QMap<QString, QByteArray> transported_;
};

std::vector<SaveFaultsTest::Operation> SaveFaultsTest::Operations() {
    const QString employeeFile = EmployeeFileName();
    const QString index = QString::fromLatin1(kSlotIndexFile);
    const QString queue = QString::fromLatin1(kNotifyQueueFile);
    return {
        {"card save", [this] { OpenAndPunch(); }, [] { return SaveEditCard(TheOpenCard).ok; },
         [this](const Outcome& o) {
             if (o.Untouched(CardName())) {
                 // Not saved: the employee is told, the card stays open, nothing else moves.
                 EXPECT_TRUE(o.Shown(QStringLiteral("Time Card Not Saved")));
                 EXPECT_NE(TheOpenCard.CardLockNo, 0);
                 // The card is written first: its employee record, clock-out entry and queue
                 // are all still the old ones.
                 EXPECT_EQ(o.notNew.size(), 4);
             } else {
                 EXPECT_FALSE(o.Shown(QStringLiteral("Time Card Not Saved")));
                 EXPECT_EQ(TheOpenCard.CardLockNo, 0);
                 EXPECT_EQ(o.Shown(QStringLiteral("Time Card Saved")),
                           !o.notNew.isEmpty() || o.MayNotLast());
             }
             // The next save (the disk is fine again: a second try of a card still open, or
             // the next punch's save) queues the waiting line exactly once.
             if (TheOpenCard.CardLockNo == 0) {
                 OpenAndPunch();
                 NotifyLines[1] = FixedText<200>{};
             }
             ASSERT_TRUE(SaveEditCard(TheOpenCard));
             EXPECT_EQ(QueuedTimes(QString::fromLatin1(kQueued)), 1);
             EXPECT_EQ(ReadEmployeeSlot(kSlot)->StatusWord.Trimmed(), QStringLiteral("IN"));
         }},
        {"employee save",
         [this] {
             NewLoadEmployees();
             window_ = WindowValuesFor(QStringLiteral("Renamed"), QStringLiteral("1001"));
         },
         [this] {
             int16_t slot = kSlot;
             return SaveEmployees(kSaveExisting, slot, WindowEdit(window_), 0);
         },
         [employeeFile](const Outcome& o) {
             EXPECT_EQ(o.ok || o.MayNotLast(), !o.Untouched(employeeFile));
             EXPECT_EQ(o.ok, !o.Shown(QStringLiteral("Employee Not Saved")));
         }},
        {"new employee",
         [this] {
             NewLoadEmployees();
             window_ = WindowValuesFor(QStringLiteral("Newman"), QStringLiteral("2002"));
         },
         [this] {
             int16_t slot = 0;
             return SaveEmployees(kSaveNew, slot, WindowEdit(window_));
         },
         [employeeFile, index](const Outcome& o) {
             if (!o.ok && o.MayNotLast()) {
                 // In place, and not said to be unchanged.
                 EXPECT_TRUE(o.Shown(QStringLiteral("Employee Not Saved")));
                 EXPECT_TRUE(
                     o.texts.join(QString()).contains(QStringLiteral("may have been changed")));
             } else if (!o.ok) {
                 // "Nothing was changed" holds.
                 EXPECT_TRUE(o.Shown(QStringLiteral("Employee Not Saved")));
                 EXPECT_TRUE(o.Untouched(employeeFile));
                 EXPECT_TRUE(o.Untouched(index));
             } else if (o.Untouched(index)) {
                 // Saved without its index: said so, and the next load puts the index right.
                 EXPECT_TRUE(o.Shown(QStringLiteral("Employee Saved")));
                 int16_t mode = kLoadIndexed;
                 ReadEmployees(mode);
                 EXPECT_EQ(mode, kLoadAll);
                 EXPECT_EQ(MainEmployeeList().size(), 2u);
             } else {
                 EXPECT_TRUE(o.notNew.isEmpty());
             }
         }},
        {"move to the past list", [] { NewLoadEmployees(); },
         [] { return MoveToPast(0).has_value(); },
         [employeeFile](const Outcome& o) {
             const bool copyLeft = o.texts.join(QString()).contains(QStringLiteral("copy"));
             if (!o.ok && !copyLeft) {
                 EXPECT_TRUE(o.Untouched(employeeFile));
                 EXPECT_TRUE(o.Untouched(QString::fromLatin1(kInactiveFile)));
             }
         }},
        {"move back from the past list", [] { NewLoadEmployees(); },
         [] { return MoveBack(1, ComeBackCardFolderTaken).has_value(); },
         [employeeFile](const Outcome& o) {
             const bool copyLeft = o.texts.join(QString()).contains(QStringLiteral("copy"));
             if (!o.ok && !copyLeft) {
                 EXPECT_TRUE(o.Untouched(employeeFile));
                 EXPECT_TRUE(o.Untouched(QString::fromLatin1(kInactiveFile)));
             }
         }},
        {"queue append", [] {}, [] { return AppendNotifyLine(QStringLiteral("one more")).ok; }},
        {"bulletin", [] {},
         [] { return StoreBulletin(QStringLiteral("Payday moved"), 1, false).ok; }},
        {"personalized racks",
         [] {
             PersonalPath = DataPath + QStringLiteral("8LWP/HOST");
             QDir().mkpath(DataPath + QStringLiteral("8LWP"));
         },
         [] {
             OrganizerState racks;
             racks.personal = {QStringLiteral("Lovelace , Ada B   1001\t2")};
             racks.personalDefault = true;
             return ApplyOrganizer(racks).ok;
         }},
        {"automatic clock-out entries",
         [] {
             AutoOut[kSlot].InCode = 908001214;
             AutoOut[2].InCode = 909001214;
         },
         [] { return SaveAutoOut().ok; }},
        {"alert", [] {},
         [] { return SendAlert(QStringLiteral("Pat"), QStringLiteral("Out sick")).ok; }},
        {"leave names", [] { LeaveLabels.CategoryName[2] = "Holiday"; },
         [] { return SaveLabels().ok; }},
        {"copy of the employee files", [] {},
         [] { return CopyEmployeeDatabase(QDate(2026, 12, 14)).ok; }},
        {"leave category rename", [] {},
         [] {
             QString caption;
             return RenameCategory(1, QStringLiteral("Holiday"), &caption).ok;
         },
         [](const Outcome& o) {
             // A name that was not stored is not kept in memory either.
             EXPECT_EQ(LeaveLabels.CategoryName[2].Trimmed() == QStringLiteral("Holiday"), o.ok);
         }},
        {"employee rename with the cards",
         [this] {
             NewLoadEmployees();
             window_ = DisplayEmployee(Emp[kSlot]).values;
             window_.Label1[1] = QStringLiteral("Augusta");
         },
         [this] { return StoreEmployee(window_, false, kSlot, Emp[kSlot], 0).stored; },
         [this, employeeFile](const Outcome& o) {
             // All or nothing: the record, the folder's name and the cards' names go together.
             const QString renamed = DataPath + QStringLiteral("PwlCards/AugustaBLovelace1001");
             const QString old = CardFolderPath(employee_).value();
             const QString record = DataPath + QStringLiteral("AugustaBLovelace1001") +
                                    QLatin1String(kRenameRecordExtension);
             if (o.ok) {
                 EXPECT_TRUE(QFileInfo(renamed).isDir());
                 // The old folder and the rename's record are gone, or the user heard that not
                 // everything could follow.
                 EXPECT_TRUE((!QFileInfo(old).isDir() && !QFileInfo::exists(record)) ||
                             o.Shown(QStringLiteral("Card Folder")));
                 return;
             }
             EXPECT_TRUE(o.Untouched(employeeFile));
             EXPECT_TRUE(o.Untouched(CardName()));
             EXPECT_TRUE(QFileInfo(old).isDir());
             // A copy the failed try could not take away again is said, and cleared by the next.
             if (QFileInfo(renamed).isDir()) {
                 EXPECT_TRUE(o.texts.join(QString()).contains(QStringLiteral("next try clears")));
             }
             // The disk well again, the same save goes through.
             EXPECT_TRUE(StoreEmployee(window_, false, kSlot, Emp[kSlot], 0).stored);
             EXPECT_TRUE(QFileInfo(renamed).isDir());
             EXPECT_FALSE(QFileInfo(old).isDir());
             CardSet card{};
             ASSERT_TRUE(ReadCard(renamed + QLatin1Char('/') + QFileInfo(card_).fileName(), card));
             EXPECT_EQ(card[1].EmployeeName.Trimmed(), QStringLiteral("Lovelace , Augusta B"));
             EXPECT_FALSE(QFileInfo::exists(record));
         },
         {},
         // The record of a rename that did not go through to its end is taken by the next save
         // of the employee, which finishes what it names.
         [](QMap<QString, QByteArray>& after) {
             after.remove(QStringLiteral("AugustaBLovelace1001") +
                          QLatin1String(kRenameRecordExtension));
         }},
        {"copy of a file", [] { QDir().mkpath(DataPath + QStringLiteral("Backup")); },
         [employeeFile] {
             return CopyFileContent(DataPath + employeeFile,
                                    DataPath + QStringLiteral("Backup/") + employeeFile)
                 .ok;
         }},
        {"daily copies of the employee files",
         [this] { WriteBytes(Data(QString::fromLatin1(kInactiveFile)), "past"); },
         [] { return MakeDailyCopies(Today()).ok; }},
        {"shared settings files",
         [] {
             ExeName = "Punchwell";
             TimeSyncCode = "0000";
             CardPrintCode = "0005";
         },
         [] { return DateFile(); }},
        {"configuration copies",
         [] {
             ConfigRecord old;
             old.MgmtAllowed = 0;
             ASSERT_TRUE(SaveHostConfig(old).ok);
         },
         [] {
             ConfigRecord rec;
             rec.MgmtAllowed = -1;
             return SaveHostConfig(rec).ok;
         }},
        // The employee's card 14-20 December (a punch on the 14th) meets a new card 17-23
        // December; its times of the 17th to the 20th move, 14-16 December stays as a remnant.
        {"transfer into a new card",
         [this] { Emp[kSlot] = employee_; },
         [this] { return TransferRun(ConflictAnswer::Transfer); },
         [this](const Outcome& o) {
             const QString folder = QFileInfo(CardName()).path() + QLatin1Char('/');
             const QString made = Data(folder + "Dec 17 2026 - Dec 23 2026.Crd");
             const QString rest = Data(folder + "Dec 14 2026 - Dec 16 2026.Crd");
             // Told as done but for the removal of its record: the cards stand transferred.
             const bool recordStays = o.texts.join(QString()).contains(
                 QStringLiteral("but the record of the transfer stays"));
             if (recordStays) {
                 EXPECT_FALSE(o.ok);
                 EXPECT_FALSE(QFile::exists(card_));
                 EXPECT_TRUE(QFile::exists(made));
             } else if (o.ok && !o.titles.isEmpty()) {
                 // Made, and the removal of its record that may not last told beside it.
                 EXPECT_TRUE(o.Shown(QStringLiteral("Time Cards Created")));
                 EXPECT_TRUE(o.MayNotLast());
                 EXPECT_TRUE(o.texts.join(QString()).contains(
                     QStringLiteral("The card is created with its times transferred")));
             } else if (!o.ok && !o.MayNotLast()) {
                 // The old card as it was; what was written of the new ones is told to be
                 // finished by the next try.
                 EXPECT_TRUE(o.Untouched(CardName()));
                 EXPECT_TRUE(o.Shown(QStringLiteral("Time Cards Not Created")));
                 EXPECT_EQ(
                     QFile::exists(made) || QFile::exists(rest),
                     o.texts.join(QString()).contains(QStringLiteral("finishes the transfer")));
             }
             if (!o.ok) {
                 // The disk well again, the same card goes through.
                 EXPECT_TRUE(TransferRun(ConflictAnswer::Transfer));
             }
             EXPECT_FALSE(QFile::exists(card_));
             EXPECT_TRUE(QFile::exists(made));
             CardSet kept{};
             ASSERT_TRUE(ReadCard(rest, kept));
             EXPECT_EQ(kept[1].PunchText[0].Trimmed(), QStringLiteral("07:00 am"));
             // The clock-out entry of the 14th follows its day.
             const auto entry =
                 RecordFile(Data(QString::fromLatin1(kAutoOutFile)), AutoOutEntry::kRecordSize)
                     .ReadRecord<AutoOutEntry>(4);
             ASSERT_TRUE(entry);
             EXPECT_EQ(entry->CardPath.Trimmed(), rest);
         },
         {},
         {},
         false,
         [this](const Outcome& o, QMap<QString, QByteArray>& after) {
             TransferRecordsLeft(o, after);
         }},
        // A newcomer's first card: the card folder made, then the card written as a new file.
        {"a newcomer's first card", [this] { Emp[kNewcomerSlot] = Newcomer(); },
         [this] { return FirstCardRun(); },
         [this](const Outcome& o) {
             if (!o.ok) {
                 EXPECT_TRUE(o.Shown(QStringLiteral("Time Cards Not Created")));
                 EXPECT_FALSE(QFile::exists(NewcomersCard()) && !o.MayNotLast());
                 EXPECT_TRUE(FirstCardRun()) << "the disk well again";
             }
             CardSet made{};
             ASSERT_TRUE(ReadCard(NewcomersCard(), made));
             EXPECT_EQ(made[1].DayDate[1].Trimmed(), QStringLiteral("Dec 21 2026"));
         }},
        {"delete before a new card", [this] { Emp[kSlot] = employee_; },
         [this] { return TransferRun(ConflictAnswer::Delete); },
         [this](const Outcome& o) {
             if (!o.ok) {
                 EXPECT_TRUE(o.Shown(QStringLiteral("Time Cards Not Created")));
                 EXPECT_TRUE(TransferRun(ConflictAnswer::Delete)) << "the disk well again";
             } else if (!o.titles.isEmpty()) {
                 // Made, and a deletion that may not last told beside it.
                 EXPECT_TRUE(o.Shown(QStringLiteral("Time Cards Created")));
                 EXPECT_TRUE(o.MayNotLast());
             }
             EXPECT_FALSE(QFile::exists(card_)) << "the delete the manager chose";
         }},
        {"e-mail settings", [] {},
         [] {
             SmtpSetupRecord setup = SmtpSetup;
             setup.MailServer[1] = "mail.example.test";
             setup.NotifyEmployees[kSlot] = 0;
             return SaveSmtpSetupFile(setup).ok;
         }},
        // Entered again for another server: whatever fails, neither password is ever given
        // for a server it was not entered for, and when the one stored before is not sent any
        // more the user hears it.
        {"this computer's mail password",
         [] { ASSERT_TRUE(SaveLocalMailPassword(QStringLiteral("old secret"), OldMailLogOn())); },
         [this] {
             const IoStatus saved =
                 SaveLocalMailPassword(QStringLiteral("new secret"), NewMailLogOn());
             told_ = saved.message;
             return saved.ok;
         },
         [this](const Outcome& o) {
             const QString forNew = LocalMailPasswordFor(NewMailLogOn()).password;
             const QString forOld = LocalMailPasswordFor(OldMailLogOn()).password;
             // In place with its record, but said that it may not last.
             const bool newMayNotLast = !o.ok && !forNew.isEmpty();
             if (newMayNotLast) {
                 EXPECT_TRUE(told_.contains(QStringLiteral("may not survive a power failure")))
                     << told_.toStdString();
             }
             EXPECT_EQ(StoredMailPassword(), o.ok || newMayNotLast ? QStringLiteral("new secret")
                                                                   : QStringLiteral("old secret"));
             EXPECT_EQ(forNew, o.ok || newMayNotLast ? QStringLiteral("new secret") : QString());
             EXPECT_TRUE(forOld.isEmpty() || (!o.ok && forOld == QStringLiteral("old secret")));
             if (!o.ok && !newMayNotLast && forOld.isEmpty()) {
                 EXPECT_TRUE(told_.contains(QStringLiteral("not sent until it is entered again")))
                     << told_.toStdString();
             }
         },
         {},
         {},
         true},
        // Cleared: gone when it says so; otherwise it says whether it is still stored.
        {"this computer's mail password cleared",
         [] { ASSERT_TRUE(SaveLocalMailPassword(QStringLiteral("old secret"), OldMailLogOn())); },
         [this] {
             const IoStatus cleared = ClearLocalMailPassword();
             told_ = cleared.message;
             return cleared.ok;
         },
         [this](const Outcome& o) {
             if (o.ok) {
                 EXPECT_TRUE(StoredMailPassword().isEmpty());
             } else if (told_.contains(QStringLiteral("may still be stored"))) {
                 // Whether it is still there could not be looked up: said why, and either way
                 // it is sent nowhere.
                 EXPECT_TRUE(told_.contains(QStringLiteral("cannot be looked up")))
                     << told_.toStdString();
                 EXPECT_TRUE(LocalMailPasswordFor(OldMailLogOn()).password.isEmpty());
             } else if (StoredMailPassword().isEmpty()) {
                 EXPECT_TRUE(told_.contains(QStringLiteral("may not survive a power failure")))
                     << told_.toStdString();
             } else {
                 EXPECT_EQ(StoredMailPassword(), QStringLiteral("old secret"));
                 EXPECT_TRUE(told_.contains(QStringLiteral("is still stored")))
                     << told_.toStdString();
             }
             EXPECT_TRUE(LocalMailPasswordFor(OldMailLogOn()).password.isEmpty() || !o.ok);
         }},
        // The sender takes the queue, mails it and deletes it: no line lost, none mailed
        // twice. A sending file that cannot be deleted after the mail went out is set aside
        // under a name that is never mailed.
        {"notification queue mailed",
         [this] { mailed_ = false; },
         [this] {
             // A claim whose removal of the queue may not last still mails (and says so).
             const ClaimedQueue claimed = ClaimNotifyQueue();
             told_ = claimed.status.message;
             if (!claimed.status && !claimed.status.partial) {
                 return false;
             }
             EXPECT_EQ(claimed.lines, QStringList{QStringLiteral("earlier line")});
             mailed_ = true;
             const IoStatus finished = FinishNotifyQueue(claimed, true);
             told_ += QLatin1Char(' ') + finished.message;
             return finished.ok && claimed.status.ok;
         },
         [this](const Outcome&) {
             EXPECT_EQ(Waiting(QStringLiteral("earlier line")), mailed_ ? 0 : 1) << "none lost";
             // What is said is what the files show.
             if (told_.contains(QStringLiteral("The punch lines stay in the list."))) {
                 EXPECT_EQ(ReadNotifyQueue(NotifyQueuePath()).count(QStringLiteral("earlier line")),
                           1)
                     << told_.toStdString();
             }
             // The next tick, the disk well again, mails what did not go, once, and clears
             // what was set aside.
             const ClaimedQueue next = ClaimNotifyQueue();
             ASSERT_TRUE(next.status.ok);
             EXPECT_EQ(next.lines.count(QStringLiteral("earlier line")), mailed_ ? 0 : 1);
             EXPECT_FALSE(QFile::exists(NotifyDonePath()));
             ASSERT_TRUE(FinishNotifyQueue(next, true).ok);
             EXPECT_EQ(Waiting(QStringLiteral("earlier line")), 0);
         },
         [] { return SetAsideQueueFiles(); },
         {},
         true},
        {"notification queue put back after a failed mail", [] {},
         [this] {
             const ClaimedQueue claimed = ClaimNotifyQueue();
             told_ = claimed.status.message;
             if (!claimed.status && !claimed.status.partial) {
                 return false;
             }
             const IoStatus finished = FinishNotifyQueue(claimed, false);
             told_ += QLatin1Char(' ') + finished.message;
             return finished.ok && claimed.status.ok;
         },
         [this](const Outcome&) {
             EXPECT_EQ(Waiting(QStringLiteral("earlier line")), 1);
             // What is said is what the files show.
             for (const char* inQueue :
                  {"The punch lines stay in the list.", "The punch lines are back in the list."}) {
                 if (told_.contains(QLatin1String(inQueue))) {
                     EXPECT_EQ(
                         ReadNotifyQueue(NotifyQueuePath()).count(QStringLiteral("earlier line")),
                         1)
                         << told_.toStdString();
                 }
             }
             const ClaimedQueue next = ClaimNotifyQueue();
             ASSERT_TRUE(next.status.ok);
             EXPECT_EQ(next.lines, QStringList{QStringLiteral("earlier line")});
         },
         [] { return SetAsideQueueFiles(); }, QueueAsClaimed, true},
        {"message sent", [] {},
         [this] {
             const SendReport sent = SendMessageFiles(
                 QString::fromLatin1(kManagementMailbox), {{EmployeeMailbox(employee_), 0}},
                 QStringLiteral("Lock up at nine"), QDateTime(QDate(2026, 12, 13), QTime(8, 0)));
             // A claim left behind is cleared by the next message, not by this one.
             return sent.sent == 1 && sent.failures.isEmpty() &&
                    QDir(MailboxFolder(EmployeeMailbox(employee_)))
                        .entryList({QStringLiteral("*.claim")}, QDir::Files)
                        .isEmpty();
         },
         [this](const Outcome& o) {
             // Delivered or not: never a message the mailbox cannot read.
             const Mailbox box = EmployeeMailboxNow();
             EXPECT_LE(box.listed, 1u);
             EXPECT_EQ(box.newMail, box.listed == 1);
             if (o.ok) {
                 EXPECT_EQ(box.listed, 1u);
                 return;
             }
             // Sent again, the disk well: one more message, readable and new.
             const SendReport again = SendMessageFiles(
                 QString::fromLatin1(kManagementMailbox), {{EmployeeMailbox(employee_), 0}},
                 QStringLiteral("Lock up at nine"), QDateTime(QDate(2026, 12, 13), QTime(8, 0)));
             EXPECT_EQ(again.sent, 1);
             EXPECT_TRUE(again.failures.isEmpty()) << again.failures.join('|').toStdString();
             EXPECT_EQ(EmployeeMailboxNow().listed, box.listed + 1);
             EXPECT_TRUE(EmployeeMailboxNow().newMail);
             if (box.listed == 1) {
                 EXPECT_TRUE(QDir(MailboxFolder(EmployeeMailbox(employee_)))
                                 .entryList({QStringLiteral("*.claim")}, QDir::Files)
                                 .isEmpty());
             }
         },
         // The stamp's claim, when it could not be removed: never taken for a message.
         [this] {
             return QStringList{
                 QDir(DataPath).relativeFilePath(MailboxFolder(EmployeeMailbox(employee_))) +
                 QLatin1Char('/') + MessageStamp(QDateTime(QDate(2026, 12, 13), QTime(8, 0)), 0) +
                 QStringLiteral(" New.claim")};
         }},
        {"message opened", [this] { message_ = DeliveredMessage(); },
         [this] {
             const auto opened = OpenReceivedMessage(message_, QDate(2026, 12, 14));
             return opened && opened->stored.ok;
         },
         [this](const Outcome& o) {
             // Listed once, new or read, whole.
             const MailboxContent box = ReadMailbox(MailboxFolder(EmployeeMailbox(employee_)));
             ASSERT_EQ(box.received.size(), 1u);
             if (o.ok) {
                 EXPECT_TRUE(box.received[0].viewed);
                 return;
             }
             // Opened again, the disk well: read, listed once, no new mail, one file.
             const auto again = OpenReceivedMessage(box.received[0].path, QDate(2026, 12, 15));
             ASSERT_TRUE(again);
             EXPECT_TRUE(again->stored.ok) << again->stored.message.toStdString();
             const MailboxContent after = ReadMailbox(MailboxFolder(EmployeeMailbox(employee_)));
             ASSERT_EQ(after.received.size(), 1u);
             EXPECT_TRUE(after.received[0].viewed);
             EXPECT_FALSE(EmployeeMailboxNow().newMail);
             EXPECT_EQ(
                 QDir(MailboxFolder(EmployeeMailbox(employee_))).entryList(QDir::Files).size(), 1);
         }},
        {"messages deleted", [this] { message_ = DeliveredMessage(); },
         [this] {
             QStringList unsynced;
             kept_ = DeleteMessageFiles({message_}, &unsynced);
             return kept_.isEmpty() && unsynced.isEmpty();
         },
         [this](const Outcome&) {
             // Still there exactly when it is reported as not deleted.
             EXPECT_EQ(QFile::exists(message_), !kept_.isEmpty());
         }},
        {"alert switch turned off", [] {},
         [] { return ToggleAlertSwitch(0, QStringLiteral("0")) == QStringLiteral("1"); },
         [](const Outcome& o) {
             EXPECT_EQ(QFile::exists(AlertMarkerPath(0)), o.ok);
             EXPECT_EQ(o.ok, !o.Shown(QStringLiteral(" Alert Not Changed")));
         }},
        {"alert switch turned on",
         [] { ASSERT_EQ(ToggleAlertSwitch(1, QStringLiteral("0")), QStringLiteral("1")); },
         [] { return ToggleAlertSwitch(1, QStringLiteral("1")) == QStringLiteral("0"); },
         [](const Outcome& o) {
             // Off (the marker there) exactly when the switch says it stayed off.
             EXPECT_EQ(QFile::exists(AlertMarkerPath(1)), !o.ok);
             EXPECT_EQ(o.ok, !o.Shown(QStringLiteral(" Alert Not Changed")));
         }},
        // The removed employee's slot stops reporting by e-mail, or the user hears it did not.
        {"employee removed", [] { NewLoadEmployees(); }, [] { return DeleteName(0); },
         [](const Outcome& o) {
             const QString smtp = QString::fromLatin1(kSmtpSetupFile);
             if (!o.ok) {
                 EXPECT_TRUE(o.Untouched(smtp));
             } else if (o.Untouched(smtp)) {
                 EXPECT_TRUE(o.Shown(QStringLiteral("E-mail Notification")));
             } else {
                 EXPECT_EQ(SmtpSetup.NotifyEmployees[kSlot], 0);
             }
         }},
        {"workstation configuration",
         [] {
             ConfigRecord old;
             old.MgmtAllowed = 0;
             ASSERT_TRUE(SaveStationConfig(QStringLiteral("FRONTDESK"), old).ok);
         },
         [] {
             ConfigRecord rec;
             rec.MgmtAllowed = -1;
             return SaveStationConfig(QStringLiteral("FRONTDESK"), rec).ok;
         }},
        {"card closed by management",
         [] {},
         [this] {
             change_ = CloseCardFile(card_, QDateTime(QDate(2026, 12, 20), QTime(8, 0)));
             return change_.change == CardChange::Done;
         },
         [this](const Outcome& o) {
             // Not closed: the card keeps its name and its flag (unless all of it went
             // through and only the sync of the folder failed: then the card is closed; or
             // only its record was left: then the card is closed too).
             if (change_.change == CardChange::RecordLeft) {
                 EXPECT_FALSE(QFile::exists(card_));
                 EXPECT_TRUE(QFileInfo(change_.path).fileName().contains(QStringLiteral("Closed")));
                 EXPECT_TRUE(QFile::exists(change_.path));
             } else if (!o.ok && !o.notNew.isEmpty()) {
                 EXPECT_TRUE(o.Untouched(CardName()));
                 CardSet stored{};
                 ASSERT_TRUE(ReadCardStored(card_, stored));
                 EXPECT_EQ(stored[1].Closed, 0);
             }
             // Closed again, the disk well (an hour later): one card, closed.
             CloseCardFile(card_, QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
             const QStringList cards = QDir(CardFolderPath(employee_).value())
                                           .entryList({QStringLiteral("*.Crd")}, QDir::Files);
             ASSERT_EQ(cards.size(), 1) << cards.join(", ").toStdString();
             EXPECT_TRUE(cards[0].contains(QStringLiteral("Closed")));
         },
         {},
         {},
         false,
         [this](const Outcome& o, QMap<QString, QByteArray>& after) {
             ChangeRecordsLeft(o, after, CardAction::Close);
         }},
        {"card re-opened by management",
         [this] {
             ASSERT_EQ(CloseCardFile(card_, QDateTime(QDate(2026, 12, 20), QTime(8, 0))).change,
                       CardChange::Done);
         },
         [this] {
             change_ =
                 ReopenCardFile(ClosedCardPath(card_, QDateTime(QDate(2026, 12, 20), QTime(8, 0))));
             return change_.change == CardChange::Done;
         },
         [this](const Outcome& o) {
             const QString closed =
                 ClosedCardPath(card_, QDateTime(QDate(2026, 12, 20), QTime(8, 0)));
             if (!o.ok && !QFile::exists(card_)) {
                 EXPECT_TRUE(QFile::exists(closed)) << "still closed, under its closed name";
             }
             // Re-opened again, the disk well: one card, open, under its own name.
             ReopenCardFile(closed);
             const QStringList cards = QDir(CardFolderPath(employee_).value())
                                           .entryList({QStringLiteral("*.Crd")}, QDir::Files);
             EXPECT_EQ(cards, QStringList{QFileInfo(card_).fileName()});
             CardSet stored{};
             ASSERT_TRUE(ReadCardStored(card_, stored));
             EXPECT_EQ(stored[1].Closed, 0);
         },
         {},
         {},
         false,
         [this](const Outcome& o, QMap<QString, QByteArray>& after) {
             ChangeRecordsLeft(o, after, CardAction::Reopen);
         }},
        {"filing data update", [this] { employee_.PayRate = QStringLiteral("99.00"); },
         [this] { return UpdateFilingData(card_, employee_, nullptr).change == CardChange::Done; },
         [this](const Outcome& o) { EXPECT_EQ(o.ok, !o.Untouched(CardName())); }},
        {"backup", [this] { QDir(Device()).removeRecursively(), QDir().mkpath(Device()); },
         [this] {
             backup_ =
                 MakeBackup(Device(), DataChoice::All, QDateTime(QDate(2026, 12, 20), QTime(8, 0)));
             return backup_.Complete();
         },
         [this](const Outcome& o) {
             // Reported complete only when every file of the set is its source, whole; its
             // record says the set is whole only when it holds every one.
             auto set = SnapshotFiles(backup_.root + QLatin1Char('/') + backup_.setName);
             const QByteArray record = set.take(QString::fromLatin1(kSetRecordFile));
             const QMap<QString, QByteArray> sources = {
                 {EmployeeFileName(), ReadBytes(Data(EmployeeFileName()))},
                 {QFileInfo(InactiveFilePath()).fileName(), ReadBytes(InactiveFilePath())},
                 {CardName().mid(9), ReadBytes(card_)}};
             EXPECT_TRUE(!o.ok || (set == sources && record.contains("whole: yes")))
                 << record.toStdString();
             EXPECT_TRUE(!record.contains("whole: yes") || set == sources) << record.toStdString();
             EXPECT_EQ(SetRecordUntruths(backup_.root + QLatin1Char('/') + backup_.setName, sources)
                           .join('|')
                           .toStdString(),
                       "");
             // Every file whole but the backup not complete: its record could not be written,
             // and the report names it.
             if (!o.ok && set == sources) {
                 EXPECT_TRUE(backup_.failed.join('|').contains(QLatin1String(kSetRecordFile)))
                     << backup_.failed.join('|').toStdString();
             }
             EXPECT_EQ(o.ok, BackupReport(backup_, DataChoice::All).title ==
                                 QStringLiteral("Data Backup was Successful"));
         }},
        {"restore", [this] { ASSERT_NO_FATAL_FAILURE(BackUpAllThenChangeCard()); },
         [this] {
             const RestoreOutcome r = RestoreBackedUpSet(DataChoice::Cards);
             return r.error.isEmpty() && r.notRestored.isEmpty();
         },
         [this](const Outcome& o) {
             EXPECT_EQ(o.ok, !o.Untouched(CardName()));
             const QString set = BackupSetName(BackedUpAt());
             // What each set that keeps the replaced files says of them is so, where it stopped
             // and after the run again.
             const QMap<QString, QByteArray> replaced = {{CardName().mid(9), stored_}};
             ExpectKeptSetsSayWhatIsSo(replaced);
             if (!o.ok) {
                 RestoreAgainWhole(DataChoice::Cards, replaced);
             }
             EXPECT_EQ(ReadBytes(card_), ReadBytes(BackupRootOf(Device()) + QLatin1Char('/') + set +
                                                   QLatin1Char('/') + CardName().mid(9)));
             // The card the restores replaced is kept whole in a set of its own.
             bool kept = false;
             for (const QString& entry : ListBackupSets(Device()).names) {
                 const QString copy = BackupRootOf(Device()) + QLatin1Char('/') + entry +
                                      QLatin1Char('/') + CardName().mid(9);
                 kept = kept || (entry.contains(QStringLiteral("before restore")) &&
                                 QFile::exists(copy) && ReadBytes(copy) == stored_);
             }
             EXPECT_TRUE(kept);
         }},
        // The same restore of all data, over the card and the employee file changed since: the
        // sets that keep what it replaces say an employee file is held only once it is in them
        // as it was, wherever the disk fails.
        {"restore of all data",
         [this] {
             ASSERT_NO_FATAL_FAILURE(BackUpAllThenChangeCard());
             EmployeeRecord raised = employee_;
             raised.PayRate = QStringLiteral("31.50");
             ASSERT_TRUE(WriteEmployeeSlot(kSlot, raised));
             employeesBefore_ = {
                 {EmployeeFileName(), ReadBytes(Data(EmployeeFileName()))},
                 {QFileInfo(InactiveFilePath()).fileName(), ReadBytes(InactiveFilePath())}};
         },
         [this] {
             const RestoreOutcome r = RestoreBackedUpSet(DataChoice::All);
             return r.error.isEmpty() && r.notRestored.isEmpty();
         },
         [this](const Outcome& o) {
             QMap<QString, QByteArray> replaced = employeesBefore_;
             replaced.insert(CardName().mid(9), stored_);
             ExpectKeptSetsSayWhatIsSo(replaced);
             const QString set = BackupSetName(BackedUpAt());
             if (!o.ok) {
                 RestoreAgainWhole(DataChoice::All, replaced);
             }
             const QString inSet =
                 BackupRootOf(Device()) + QLatin1Char('/') + set + QLatin1Char('/');
             EXPECT_EQ(ReadBytes(card_), ReadBytes(inSet + CardName().mid(9)));
             EXPECT_EQ(ReadBytes(Data(EmployeeFileName())), ReadBytes(inSet + EmployeeFileName()));
         },
         {},
         {},
         true},
        // The cards of a set and its newcomer taken in: each card whole in its folder and the
        // newcomer in one slot, or what is not there yet is told and comes with a run again.
        {"transport in", [this] { transported_ = WriteTransportSet(); },
         [this] {
             return TransportIn(PlanTransportIn(Device(), QString::fromLatin1(kTransportSet)))
                 .Complete();
         },
         [this](const Outcome& o) {
             if (!o.ok) {
                 const TransportOutcome again =
                     TransportIn(PlanTransportIn(Device(), QString::fromLatin1(kTransportSet)));
                 EXPECT_TRUE(again.Complete()) << again.failed.join('|').toStdString();
             }
             for (auto it = transported_.begin(); it != transported_.end(); ++it) {
                 EXPECT_EQ(ReadBytes(Data(it.key())), it.value()) << it.key().toStdString();
             }
             int newcomers = 0;
             for (int s = 1; s <= kMaxEmployees; ++s) {
                 const auto e = ReadEmployeeSlot(s);
                 newcomers +=
                     e && e->Active == -1 && e->LastName.Trimmed() == Newcomer().LastName.Trimmed()
                         ? 1
                         : 0;
             }
             EXPECT_EQ(newcomers, 1);
         }},
        {"transport out", [this] { QDir(Device()).removeRecursively(); },
         [this] {
             return TransportOut(Device(), QStringLiteral("Week 51"), {{CardName().mid(9), kSlot}})
                 .Complete();
         },
         [this](const Outcome& o) {
             if (!o.ok) {
                 EXPECT_TRUE(
                     TransportOut(Device(), QStringLiteral("Week 51"), {{CardName().mid(9), kSlot}})
                         .Complete());
             }
             const QString set = TransportRootOf(Device()) + QStringLiteral("/Week 51 TSP/");
             EXPECT_EQ(ReadBytes(set + CardName().mid(9)), ReadBytes(card_));
             EXPECT_EQ(ReadBytes(set + QFileInfo(card_).dir().dirName() + QLatin1Char('/') +
                                 QLatin1String(kTransportEmployeeFile)),
                       EncodeRecord(Emp[kSlot]));
         }},
        {"security settings of this computer",
         [] {
             // A stored password (hashed once, so that every run writes the same bytes),
             // kept by the empty password box.
             static const MasterPasswordField kStored =
                 MakeMasterPasswordField(QStringLiteral("Owner123"));
             ConfigRecord old;
             old.MgmtAllowed = 0;
             old.TimeSyncOn = 0;
             old.MasterPassword = kStored;
             ASSERT_TRUE(SaveHostConfig(old).ok);
             Config = old;
         },
         [] {
             // The question is answered Yes; the system messages (the failures) are recorded.
             bool recorded = false;
             InstallHook<std::function<int16_t(int16_t)>> answer(
                 Hooks.ProgramMessage, [&recorded](int16_t preset) {
                     recorded = recorded || preset == kMsgNotice;
                     return preset == kMsgQuestion ? kMsgYes : preset;
                 });
             SecuritySettings window(false, 0);
             window.Load();
             window.AnswerClicked(1);  // management functions Yes
             const bool closed = window.Command(kSettingsRecord);
             // Closed after the success notice, and only then.
             EXPECT_EQ(closed, recorded);
             return closed;
         },
         [](const Outcome& o) {
             if (!o.ok) {
                 EXPECT_TRUE(o.Shown(QStringLiteral(" Settings Not Recorded")));
                 EXPECT_EQ(Config.MgmtAllowed, 0);
             } else {
                 EXPECT_EQ(Config.MgmtAllowed, -1);
             }
         }},
        {"program defaults",
         [this] {
             WriteBytes(Data(QString::fromLatin1(kProgSetFile)),
                        ProgSettingsBytes(ProgramDefaults{}));
         },
         [] {
             ProgramDefaults d;
             d.company = QStringLiteral("Acme");
             d.clockStyle = 1;
             d.autoClose = 0;
             return ApplyProgramDefaults(d).ok;
         },
         [](const Outcome& o) {
             EXPECT_EQ(o.ok, !o.Shown(QStringLiteral(" Defaults Not Stored")));
             ProgramDefaults d;
             d.company = QStringLiteral("Acme");
             d.clockStyle = 1;
             d.autoClose = 0;
             // The settings keys all new or all as they were, never some of each.
             int fresh = 0;
             for (const auto& [key, value] : DefaultsKeys(d)) {
                 fresh += GetSetting(QLatin1String(kSetupSection), key) == value ? 1 : 0;
             }
             EXPECT_TRUE(fresh == 0 || fresh == static_cast<int>(DefaultsKeys(d).size())) << fresh;
             if (o.ok) {
                 EXPECT_EQ(fresh, static_cast<int>(DefaultsKeys(d).size()));
                 return;
             }
             // Applied again, the disk well: every store holds them.
             ASSERT_TRUE(ApplyProgramDefaults(d).ok);
             for (const auto& [key, value] : DefaultsKeys(d)) {
                 EXPECT_EQ(GetSetting(QLatin1String(kSetupSection), key), value);
             }
             EXPECT_TRUE(QFile::exists(DataPath + QLatin1String(kClock24File)));
             QFile progSet(DataPath + QLatin1String(kProgSetFile));
             ASSERT_TRUE(progSet.open(QIODevice::ReadOnly));
             EXPECT_EQ(progSet.readAll(), ProgSettingsBytes(d));
         }},
        {"one setting of this computer",
         [] {
             ASSERT_TRUE(SaveSetting(QStringLiteral("Setup"), QStringLiteral("Sound"),
                                     QStringLiteral("True")));
         },
         [] {
             return SaveSetting(QStringLiteral("Setup"), QStringLiteral("Printer"),
                                QStringLiteral("Office"));
         },
         [](const Outcome& o) {
             const QString printer = GetSetting(QStringLiteral("Setup"), QStringLiteral("Printer"));
             EXPECT_EQ(GetSetting(QStringLiteral("Setup"), QStringLiteral("Sound")),
                       QStringLiteral("True"));
             if (o.ok) {
                 EXPECT_EQ(printer, QStringLiteral("Office"));
                 return;
             }
             EXPECT_TRUE(printer.isEmpty() || printer == QStringLiteral("Office"))
                 << printer.toStdString();
             // Saved again, the disk well.
             ASSERT_TRUE(SaveSetting(QStringLiteral("Setup"), QStringLiteral("Printer"),
                                     QStringLiteral("Office")));
             EXPECT_EQ(GetSetting(QStringLiteral("Setup"), QStringLiteral("Printer")),
                       QStringLiteral("Office"));
         }},
        {"alarm settings", [] { ResetAlarmTable(); },
         [] {
             AlarmEditorState s = AlarmEditorFromTable();
             s.rows[0] = {true, QStringLiteral("08:15 am"), QStringLiteral("Open"),
                          QStringLiteral("bell")};
             return ApplyAlarmEditor(s).ok;
         },
         [](const Outcome& o) {
             // The table holds what the file holds: the new alarm only when it was written.
             EXPECT_EQ(AlarmOn[1] == 1, o.ok);
             EXPECT_EQ(o.ok, !o.Untouched(QString::fromLatin1(kAlarmsFile)));
         }},
        {"alert deletion",
         [this] {
             AlertTable table{};
             for (int i = 1; i <= 3; ++i) {
                 table[i].Sender = QStringLiteral("Sender %1").arg(i);
                 table[i].AlertText = QStringLiteral("Clock Me In");
             }
             QByteArray bytes;
             for (int i = 1; i <= kAlertEntries; ++i) {
                 bytes += EncodeRecord(table[i]);
             }
             WriteBytes(AlertFilePath(), bytes);
             // As the viewer read it when it opened.
             ASSERT_TRUE(ReadAlertTable(alertsShown_));
             Alerts = alertsShown_;
         },
         [this] {
             return DeleteAlerts(alertsShown_, {false, true, false}).ok;
         },
         [](const Outcome& o) {
             // The viewer shows the deletion only when the file holds it.
             EXPECT_EQ(CountAlerts(Alerts), o.ok ? 2 : 3);
         }},
        {"project list", [] { ASSERT_TRUE(LoadProjects()); },
         [] { return AddProject(QStringLiteral("Bakery")).status.ok; },
         [](const Outcome& o) {
             EXPECT_EQ(Projects.ProjectUsed[1] == ProjectList::kUsed, o.ok);
             EXPECT_EQ(o.ok, !o.Untouched(QString::fromLatin1(kTasksFile)));
         }},
        {"employee database restore",
         [this] {
             // Yesterday's copy: the table as it is but for a byte of the last, free slot.
             stored_ = ReadBytes(Data(EmployeeFileName()));
             QByteArray copy = stored_;
             copy[copy.size() - 1] = 1;
             WriteBytes(Data(QStringLiteral("2026-12-13    SUNDAY  EDB.dat")), copy);
             // The past employees of that day go back with it.
             WriteBytes(Data(QStringLiteral("2026-12-13    SUNDAY  IADB.dat")),
                        ReadBytes(InactiveFilePath()));
             WriteBytes(Data(QLatin1String(kEmployeeBackupFile)), "an older backup");
         },
         [] {
             return RestoreEmployeeFile(QStringLiteral("2026-12-13    SUNDAY ")).result ==
                    DatabaseRestoreResult::Done;
         },
         [this](const Outcome& o) {
             // The employee file is the copy, or still the one it was: never missing.
             EXPECT_TRUE(QFile::exists(Data(EmployeeFileName())));
             if (o.ok) {
                 EXPECT_FALSE(o.Untouched(EmployeeFileName()));
             } else {
                 // Run again, the disk well: the copy in place, and the .bak the file it
                 // replaced, not the copy a first run may have put in place.
                 const DatabaseRestoreOutcome again =
                     RestoreEmployeeFile(QStringLiteral("2026-12-13    SUNDAY "));
                 EXPECT_EQ(again.result, DatabaseRestoreResult::Done)
                     << again.message.toStdString();
             }
             EXPECT_EQ(ReadBytes(Data(EmployeeFileName())),
                       ReadBytes(Data(QStringLiteral("2026-12-13    SUNDAY  EDB.dat"))));
             EXPECT_EQ(ReadBytes(Data(QLatin1String(kEmployeeBackupFile))), stored_);
             EXPECT_FALSE(QFile::exists(Data(QLatin1String(kEmployeeBackupPending))));
         },
         [] { return QStringList{QString::fromLatin1(kEmployeeBackupPending)}; }},
        {"shared folder's host path",
         [] {
             ConfigRecord old;
             ASSERT_TRUE(SaveHostConfig(old).ok);
             Config = old;
             TheShareTool().run = [](const QString&, const QStringList&) { return ToolRun{0, {}}; };
         },
         [] {
             const ShareOutcome outcome =
                 ShareProgramFolder(QStringLiteral("HOST"), DataPath, QStringLiteral("Pwl Folder"));
             TheShareTool() = ShareTool{};
             if (outcome.result != ShareResult::Created) {
                 EXPECT_EQ(outcome.result, ShareResult::NotRecorded);
                 ReportShareOutcome(outcome);
             }
             return outcome.result == ShareResult::Created;
         }},
    };
}

void SaveFaultsTest::RunAllFaults(const Operation& op) {
    OnBothSyncedWritePaths([&] {
        StartProgramFolder(QStringLiteral("run"));
        PrepareFolder();
        op.prepare();
        const auto steps = CountSteps([&] { ASSERT_TRUE(op.run()); });
        const auto expected = SnapshotAfterRecovery(DataPath);
        std::vector<std::vector<FileFault>> cases;
        for (const FileFault& fault : FaultsOverSteps(steps)) {
            cases.push_back({fault});
        }
        if (op.diskFailing) {
            StartProgramFolder(QStringLiteral("run"));
            PrepareFolder();
            op.prepare();
            const auto failing = DiskFailingOverSteps(StepsInOrder([&] { ASSERT_TRUE(op.run()); }));
            cases.insert(cases.end(), failing.begin(), failing.end());
        }

        for (const std::vector<FileFault>& faults : cases) {
            SCOPED_TRACE(Describe(faults));
            StartProgramFolder(QStringLiteral("run"));
            PrepareFolder();
            op.prepare();
            const auto before = SnapshotAsRead(DataPath);
            Outcome o;
            {
                MessageRecorder shown;
                InjectFileFaults(faults);
                o.ok = op.run();
                o.stepFailed = FileFaultsHit() > 0;
                ClearFileFault();
                o.titles = shown.titles;
                o.texts = shown.texts;
            }
            // Each file as its readers see it, then as the next holder of its lock leaves it.
            auto after = SnapshotAfterRecovery(DataPath);
            if (op.takenLater) {
                op.takenLater(after);
            }
            if (op.leftToFinish) {
                op.leftToFinish(o, after);
            }
            for (const QString& name : op.setAside ? op.setAside() : QStringList()) {
                if (after.remove(name) > 0) {
                    o.setAside << name;
                }
            }
            o.notNew = FilesNotNew(before, after, expected);
            SCOPED_TRACE(o.Describe().toStdString());
            EXPECT_TRUE(o.setAside.isEmpty() || !o.ok) << "a file set aside, but reported done";
            if (!o.stepFailed) {
                // A short write that the writer finished: everything went through.
                EXPECT_TRUE(o.ok);
                EXPECT_TRUE(o.notNew.isEmpty());
                EXPECT_TRUE(o.titles.isEmpty());
            } else if (faults.size() > 1 || faults.front().step != FileStep::Open ||
                       !o.notNew.isEmpty()) {
                // Told, one way or the other. (An open that failed once changes nothing on
                // disk: a writer that opened again, or read the file whose look-up could not
                // be made, and left all of it new has nothing to tell.)
                EXPECT_TRUE(!o.ok || !o.titles.isEmpty());
            }
            if (o.ok && o.titles.isEmpty()) {
                EXPECT_TRUE(o.notNew.isEmpty()) << "reported done, but not all of it is";
            }
            if (op.truth) {
                op.truth(o);
            }
        }
    });
}

// One case for each writer of the table, each named after it, so that the writers' runs spread
// over the test program's processes and one writer can be run alone.
class EveryWriterTest : public SaveFaultsTest, public ::testing::WithParamInterface<std::string> {
public:
    // The writers' names in the table's order, read off a fixture that runs nothing.
    static std::vector<std::string> Names() {
        class Lister : public EveryWriterTest {
        public:
            void TestBody() override {}
            std::vector<std::string> Listed() {
                std::vector<std::string> names;
                for (const Operation& op : Operations()) {
                    names.emplace_back(op.name);
                }
                return names;
            }
        };
        return Lister().Listed();
    }

    // "a newcomer's first card" -> "ANewcomersFirstCard".
    static std::string CaseName(const ::testing::TestParamInfo<std::string>& info) {
        std::string name;
        bool wordStart = true;
        for (const char c : info.param) {
            if (c == ' ' || c == '-') {
                wordStart = true;
            } else if (std::isalnum(static_cast<unsigned char>(c))) {
                name +=
                    wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
                wordStart = false;
            }
        }
        return name;
    }
};

TEST_P(EveryWriterTest, TellsTheTruthWhateverStepFails) {
    for (const Operation& op : Operations()) {
        if (op.name == GetParam()) {
            RunAllFaults(op);
            return;
        }
    }
    FAIL() << "no writer named " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(SaveFaults, EveryWriterTest, ::testing::ValuesIn(EveryWriterTest::Names()),
                         EveryWriterTest::CaseName);

// A small file system of its own, mounted on `folder` in a mount namespace private to this test
// program, unmounted when it goes.
class TinyFileSystem {
public:
    explicit TinyFileSystem(const QString& folder) : folder_(QFile::encodeName(folder)) {
        if (::geteuid() != 0) {
            why_ = "mounting a file system needs root";
        } else if (::unshare(CLONE_NEWNS) != 0) {
            why_ = std::string("no private mount namespace: ") + std::strerror(errno);
        } else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            why_ = std::string("mounts cannot be made private: ") + std::strerror(errno);
        } else if (::mount("tmpfs", folder_.constData(), "tmpfs", 0, "size=1m") != 0) {
            why_ = std::string("tmpfs cannot be mounted: ") + std::strerror(errno);
        } else {
            mounted_ = true;
        }
    }
    ~TinyFileSystem() {
        if (mounted_) {
            ::umount2(folder_.constData(), MNT_DETACH);
        }
    }
    TinyFileSystem(const TinyFileSystem&) = delete;
    TinyFileSystem& operator=(const TinyFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }

    // Fills every byte left with `name`.
    void Fill(const QString& name) const {
        QFile filler(name);
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        for (const int chunk : {4096, 1}) {
            const QByteArray bytes(chunk, 'f');
            while (filler.write(bytes) == chunk) {
            }
        }
    }

private:
    QByteArray folder_;
    bool mounted_ = false;
    std::string why_;
};

TEST_F(SaveFaultsTest, AReallyFullDiskKeepsTheCardAndTheEmployeesAndSaysSo) {
    StartProgramFolder(QStringLiteral("full"));
    const TinyFileSystem disk(DataPath);
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.why();
    }
    StartProgramFolder(QString());  // the shared state again, the folder (now tiny) kept
    DataPath = dir_.path() + QStringLiteral("/full/");
    PrepareFolder();
    OpenAndPunch();
    const auto before = SnapshotFiles(DataPath);
    disk.Fill(Data(QStringLiteral("filler")));

    {
        MessageRecorder shown;
        EXPECT_FALSE(SaveEditCard(TheOpenCard).ok);
        EXPECT_EQ(shown.titles, QStringList{QStringLiteral("Time Card Not Saved")});
    }
    {
        // The new employee's record fits where the file has room, its index does not: the
        // record goes back, and the message that nothing changed is true.
        NewLoadEmployees();
        window_ = WindowValuesFor(QStringLiteral("Newman"), QStringLiteral("2002"));
        MessageRecorder shown;
        int16_t slot = 0;
        EXPECT_FALSE(SaveEmployees(kSaveNew, slot, WindowEdit(window_)));
        EXPECT_EQ(shown.titles, QStringList{QStringLiteral("Employee Not Saved")});
    }
    auto after = SnapshotFiles(DataPath);
    after.remove(QStringLiteral("filler"));
    EXPECT_TRUE(FilesNotNew(before, after, before).isEmpty());
    EXPECT_NE(TheOpenCard.CardLockNo, 0);  // still open: nothing of the punch is lost

    QFile::remove(Data(QStringLiteral("filler")));
    ASSERT_TRUE(SaveEditCard(TheOpenCard));
    CardSet card{};
    ASSERT_TRUE(ReadCard(card_, card));
    EXPECT_EQ(card[1].PunchText[1].Trimmed(), QStringLiteral("08:00 am"));
    EXPECT_EQ(QueuedTimes(QString::fromLatin1(kQueued)), 1);
}

}  // namespace
}  // namespace pw::test
