/*
 * Fills a data folder with employees, weekly cards, messages and a mail setup, mostly through the
 * program's own writers, and separately lists folders and compares the listings.
 * PutRealisticFolder() writes the employee files and cards first and then loads the employee
 * table, because the messages take their mailboxes from the loaded Emp. A step that fails returns
 * false, which stops the steps after it. The listing half shares no state with the building half.
 */
#include "support/realistic_folder.h"

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "core/card_page.h"
#include "core/date_text.h"
#include "core/employee_slot.h"
#include "core/mailbox_name.h"
#include "core/record_codec.h"
#include "core/smtp_setup_record.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "maintenance/card_status.h"
#include "messages/message_files.h"
#include "store/employee_lists.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "store/small_files.h"
#include "support/builders.h"
#include "write/record_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace pw::test {

namespace {

// A Monday. WeekCard() counts rows 0 to 4 from it as Monday to Friday, and its fixed weekday index
// for the Tuesday note depends on that.
const QDate kFirstWeek(2026, 11, 16);

// One employee to write. The projects become the card's pages and must number at least two,
// because WeekCard() takes a remainder by their number less one and fills page 2.
struct Person {
    int slot;  // 0 for the past employee
    const char* first;
    const char* middle;
    const char* last;
    const char* number;
    const char* pin;
    QStringList projects;
};

// Order matters twice: the row index is the seed that varies a person's cards, and the past
// employee must stay last, as RealisticPastEmployee() takes the last row.
QList<Person> People() {
    using R = RealisticSlots;
    return {
        {R::kAda, "Ada", "B", "Lovelace", "1001", "4321", {"General", "Shop", "Delivery"}},
        {R::kAlan, "Alan", "", "Turing", "1002", "1357", {"General", "Delivery"}},
        {R::kAnn, "Ann", "", "Lee", "1003", "2468", {"General", "Shop"}},
        {R::kGrace, "Grace", "M", "Hopper", "1004", "9753", {"General", "Shop", "Delivery"}},
        {R::kMaria, "Maria", "", "Garcia", "1005", "1111", {"General", "Delivery"}},
        {R::kMario, "Mario", "", "Garcia", "1006", "2222", {"General", "Shop"}},
        {0, "Bob", "", "Builder", "2002", "8642", {"General", "Shop"}},
    };
}

// Both the employee files and the card folders start from this record, so a person's folder
// matches what was stored for them.
EmployeeRecord RecordOf(const Person& p) {
    EmployeeRecord e = EmployeeBuilder()
                           .Name(QString::fromLatin1(p.first), QString::fromLatin1(p.middle),
                                 QString::fromLatin1(p.last))
                           .Number(QString::fromLatin1(p.number))
                           .Pin(QString::fromLatin1(p.pin))
                           .Build();
    if (p.slot == RealisticSlots::kAlan) {
        e.MiddleInitial.Clear();  // never filled in: its byte stays NUL
    }
    // Slot 0 has no place in the employee table; this record goes to the past employee file,
    // marked inactive.
    if (p.slot == 0) {
        e.Active = 0;
    }
    return e;
}

// One week's card: on each weekday the first page from 8 to 12 and, on the other pages in
// turn, 12:30 to 4:30; other hours on Monday and Friday; miles, tips and a note on some days.
CardSet WeekCard(const EmployeeRecord& e, const QStringList& projects, const QDate& first,
                 int seed) {
    CardBuilder b(e, first);
    b.Projects(projects);
    for (int row = 0; row < 5; ++row) {
        const QDate day = first.addDays(row);
        b.Punch(1, PunchSlot(0, row, 0), QStringLiteral("08:00 am"), day);
        b.Punch(1, PunchSlot(0, row, 1), QStringLiteral("12:00 pm"), day);
        // Page 1 has the mornings, so the afternoons take turns over the pages from 2 up. With
        // three projects and seed 1 the rows get pages 3, 2, 3, 2, 3; with two projects the page
        // is 2 each day.
        const int page = 2 + (row + seed) % (static_cast<int>(projects.size()) - 1);
        b.Punch(page, PunchSlot(0, row, 2), QStringLiteral("12:30 pm"), day);
        // The seed shifts the closing minute so that cards differ: the last person's last week has
        // seed 6 + 4 = 10 and ends at 04:40 pm. A seed of 30 or more would give no valid minute.
        b.Punch(page, PunchSlot(0, row, 3),
                QStringLiteral("04:%1 pm").arg(30 + seed, 2, 10, QLatin1Char('0')), day);
    }
    // Each day has two other-hours slots: Monday's first, Friday's second.
    b.OtherHours(CardPage::kFirstOtherHoursSlot, QStringLiteral("VT 02:00"), first);
    b.OtherHours(CardPage::kFirstOtherHoursSlot + 2 * 4 + 1, QStringLiteral("PSL 01:30"),
                 first.addDays(4));
    CardSet set = b.Build();
    const auto tag = [&](int row) { return FormatDate(first.addDays(row), DateFmtMedium).left(6); };
    // Miles are padded to three digits: seed 0 gives 012 and seed 10 gives 022.
    set[1].Miles[1] = QString::number(12 + seed).rightJustified(3, QLatin1Char('0'));
    set[1].MilesTag[1] = tag(1);
    set[2].Miles[3] = QStringLiteral("035");
    set[2].MilesTag[3] = tag(3);
    set[1].Tips[3] = QStringLiteral("%1.50").arg(10 + seed);
    set[1].TipsTag[3] = tag(2);
    set[2].Tips[5] = QStringLiteral("5.25");
    set[2].TipsTag[5] = tag(4);
    // Notes are kept by weekday, Sunday 1: Tuesday is 3.
    set[1].DayNote1[3] = QStringLiteral("left early for the dentist");
    set[1].DayNote2[3] = QStringLiteral("approved");
    return set;
}

// Lays the table out as zero bytes for all slots, then writes each current employee into their own
// slot, so slots without a person stay blank. The past employee file is written afterwards.
bool WriteEmployeeFile(const QList<Person>& people) {
    QFile table(EmployeeFilePath());
    if (!table.open(QIODevice::WriteOnly) ||
        table.write(QByteArray(kMaxEmployees * EmployeeRecord::kRecordSize, '\0')) < 0) {
        ADD_FAILURE() << "employee file: " << table.errorString().toStdString();
        return false;
    }
    // Closing flushes the zeros to the file. Left buffered, they could land after the slot writes
    // below and wipe those records.
    table.close();
    for (const Person& p : people) {
        if (p.slot == 0) {
            continue;
        }
        const IoStatus written = WriteEmployeeSlot(p.slot, RecordOf(p));
        if (!written.ok) {
            ADD_FAILURE() << "employee " << p.last << ": " << written.message.toStdString();
            return false;
        }
    }
    // The past employee's record comes first and the end-of-file record directly after it.
    QFile past(InactiveFilePath());
    if (!past.open(QIODevice::WriteOnly) ||
        past.write(EncodeRecord(RealisticPastEmployee()) + EncodeRecord(EndOfFileRecord())) < 0) {
        ADD_FAILURE() << "past employee file: " << past.errorString().toStdString();
        return false;
    }
    return true;
}

// Writes one card per week into the folder derived from the person's record, for the past employee
// as well. The seed grows by one each week, so a person's cards differ from week to week.
bool WriteCards(const Person& p, int seed) {
    const EmployeeRecord e = RecordOf(p);
    const std::optional<QString> folder = CardFolderPath(e);
    if (!folder || !QDir().mkpath(*folder)) {
        ADD_FAILURE() << "no card folder for " << p.last;
        return false;
    }
    const QList<QDate> weeks = RealisticWeeks();
    // A card's file name is made from its first and last day, Monday to Sunday: the first week
    // runs from Nov 16 to Nov 22.
    for (int w = 0; w < weeks.size(); ++w) {
        const QString path =
            *folder + QLatin1Char('/') + CardFileName(weeks[w], weeks[w].addDays(6));
        const IoStatus written = WriteCard(path, WeekCard(e, p.projects, weeks[w], seed + w));
        if (!written.ok) {
            ADD_FAILURE() << path.toStdString() << ": " << written.message.toStdString();
            return false;
        }
        // The two oldest weeks are closed and the other three stay open. Eight days after a week's
        // Monday is the Tuesday of the next week, so the card of Nov 16 is closed on Nov 24 at
        // 17:05. The card must already be on disk, as closing works on the file.
        if (w < 2) {
            const QDateTime closedAt(weeks[w].addDays(8), QTime(17, 5, 0));
            const CardChangeResult closed = CloseCardFile(path, closedAt);
            if (closed.change != CardChange::Done) {
                ADD_FAILURE() << "closing " << path.toStdString();
                return false;
            }
        }
    }
    return true;
}

// Needs Emp to be loaded, since the mailbox names are made from its records. Ann's message stays
// new and Grace's becomes read, so both states occur in the folder.
bool WriteMessages() {
    const auto mailbox = [](int slot) { return EmployeeMailbox(Emp[slot]); };
    const QDateTime sent(QDate(2026, 12, 11), QTime(16, 20, 0));
    SendReport r =
        SendMessageFiles(QStringLiteral("Management"),
                         {{mailbox(RealisticSlots::kAnn), 0}, {mailbox(RealisticSlots::kGrace), 1}},
                         QStringLiteral("Inventory on Saturday, 8 am."), sent);
    if (r.sent != 2) {
        ADD_FAILURE() << "messages: " << r.failures.join(QLatin1Char('|')).toStdString();
        return false;
    }
    // Grace read hers.
    const QString graceBox = MailboxFolder(mailbox(RealisticSlots::kGrace));
    // A message's state is the ending of its file name, so reading it is a rename. The names are
    // joined straight to the folder, which relies on MailboxFolder() ending in a separator.
    const QStringList unread = QDir(graceBox).entryList({QStringLiteral("* New.txt")}, QDir::Files);
    for (const QString& name : unread) {
        QString read = name;
        read.replace(QStringLiteral(" New.txt"), QStringLiteral(" Read.txt"));
        if (!QFile::rename(graceBox + name, graceBox + read)) {
            ADD_FAILURE() << "marking a message read";
            return false;
        }
    }
    return true;
}

// Writes the setup as record 1 and then loads it, so the program's state comes from the file just
// written. Success is that of the load.
bool WriteMailSetup() {
    SmtpSetupRecord setup{};
    setup.MailServer[1] = "mail.example";
    setup.MailPort = 587;
    setup.NotifyOn = 1;
    // The list is indexed by employee slot, the same numbering as Emp.
    setup.NotifyEmployees[RealisticSlots::kAnn] = SmtpSetupRecord::kNotifyEmployee;
    setup.NotifyEmployees[RealisticSlots::kGrace] = SmtpSetupRecord::kNotifyEmployee;
    if (!RecordFile(DataPath + QStringLiteral("PwlSMTPSetup.inf"), SmtpSetupRecord::kRecordSize)
             .WriteRecord(1, setup)) {
        ADD_FAILURE() << "mail setup";
        return false;
    }
    return LoadSMTPSetup().ok;
}

}  // namespace

// Five Mondays of 2026, seven days apart: Nov 16, 23 and 30, Dec 7 and 14.
QList<QDate> RealisticWeeks() {
    QList<QDate> weeks;
    for (int w = 0; w < 5; ++w) {
        weeks << kFirstWeek.addDays(7 * w);
    }
    return weeks;
}

EmployeeRecord RealisticPastEmployee() {
    return RecordOf(People().back());
}

bool PutRealisticFolder() {
    const QList<Person> people = People();
    if (!WriteEmployeeFile(people)) {
        return false;
    }
    for (int i = 0; i < people.size(); ++i) {
        if (!WriteCards(people[i], i)) {
            return false;
        }
    }
    // The start's load, which also writes the slot index the window's list is made from.
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    NewLoadEmployees();
    FillEmpLists();
    // Comparing the employee number is enough to show that each person landed in the intended
    // slot. The past employee is skipped, having no slot in the table.
    for (const Person& p : people) {
        if (p.slot != 0 && Emp[p.slot].EmployeeNumber.Trimmed() != QLatin1String(p.number)) {
            ADD_FAILURE() << "employee " << p.last << " not read back in slot " << p.slot;
            return false;
        }
    }
    return WriteMessages() && WriteMailSetup();
}

// Maps each path relative to the folder to its mode, size and content. Being a QMap, the listing
// is sorted by name, so differences come out in a steady order.
QMap<QString, ListedFile> ListFolder(const QString& folder) {
    QMap<QString, ListedFile> listed;
    const QDir root(folder);
    // Hidden brings in dot files, and System brings in links whose target is gone. Links to
    // folders are listed but not walked into.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString name = root.relativeFilePath(path);
        // Skips the .settings folder with all below it, and names ending in .lck in either case,
        // so they never count as differences.
        if (name == QLatin1String(".settings") || name.startsWith(QLatin1String(".settings/")) ||
            name.endsWith(QLatin1String(".lck"), Qt::CaseInsensitive)) {
            continue;
        }
        struct stat st {};
        // lstat() describes a link itself; stat() would follow it and list the target's type and
        // mode instead.
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
            ADD_FAILURE() << "cannot look up " << name.toStdString();
            continue;
        }
        ListedFile entry;
        // Keeps the permission, set-id and sticky bits and drops the file type, which is recorded
        // separately.
        entry.mode = st.st_mode & 07777;
        if (S_ISDIR(st.st_mode)) {
            entry.folder = true;
            // With the slash, a file replaced by a folder of the same name shows as one missing
            // and one added entry.
            name += QLatin1Char('/');
        } else if (S_ISLNK(st.st_mode)) {
            // A link's content is its target path, so a link pointed elsewhere counts as changed
            // bytes.
            entry.bytes = QFile::encodeName(QFile::symLinkTarget(path));
            entry.size = entry.bytes.size();
        } else {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
            entry.bytes = f.readAll();
            entry.size = st.st_size;
        }
        listed.insert(name, entry);
    }
    return listed;
}

QStringList ListingDifferences(const QMap<QString, ListedFile>& expected,
                               const QMap<QString, ListedFile>& actual,
                               const std::function<bool(const QString&)>& ignored) {
    // The first pass over the expected entries finds missing and changed ones, the second over the
    // actual entries finds added ones. An empty result means the listings agree apart from ignored
    // names. The filter is tested before use because calling an empty std::function throws.
    QStringList lines;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (ignored && ignored(it.key())) {
            continue;
        }
        const auto found = actual.find(it.key());
        if (found == actual.end()) {
            lines << QStringLiteral("missing: ") + it.key();
            continue;
        }
        // Bytes are compared as well as size, so an edit of equal length is caught and reads like
        // "40 bytes, was 40".
        if (found->folder != it->folder || found->size != it->size || found->bytes != it->bytes) {
            lines << QStringLiteral("changed bytes: %1 (%2 bytes, was %3)")
                         .arg(it.key())
                         .arg(found->size)
                         .arg(it->size);
        }
        // Checked apart from the bytes, so one entry can give two lines. Modes print as four octal
        // digits, such as 0644.
        if (found->mode != it->mode) {
            lines << QStringLiteral("changed mode: %1 (%2, was %3)")
                         .arg(it.key())
                         .arg(found->mode, 4, 8, QLatin1Char('0'))
                         .arg(it->mode, 4, 8, QLatin1Char('0'));
        }
    }
    for (auto it = actual.begin(); it != actual.end(); ++it) {
        if (!expected.contains(it.key()) && !(ignored && ignored(it.key()))) {
            lines << QStringLiteral("added: ") + it.key();
        }
    }
    return lines;
}

QStringList ListingDifferences(const QMap<QString, ListedFile>& expected,
                               const QMap<QString, ListedFile>& actual) {
    return ListingDifferences(expected, actual, {});
}

}  // namespace pw::test
