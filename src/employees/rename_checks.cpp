/*
 * Decides, before a rename moves or copies something, whether that thing belongs to the renamed
 * employee. The constructor reads the other current and past employees once, and the member checks
 * then compare names, numbers, SSNs and folder names against that one list. The checks that need
 * the list call OldEmployee first, which reports a failed read, so the list can be dereferenced
 * after it. A refusal carries its reason and whether the look itself failed; Mailbox files its
 * refusals into the outcome, while the other checks return theirs to the caller.
 */
#include "employees/rename_checks.h"

#include "cards/card_file.h"
#include "cards/card_room.h"
#include "core/data_names.h"
#include "core/mailbox_name.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "employees/rename_files.h"
#include "platform/file_steps.h"
#include "platform/folder_names.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "write/write_engine.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>

namespace pw::renaming {

// Current records are walked before past ones, so a current record equal to `self` is the one
// passed over. An equal record found later counts as another employee.
std::optional<std::vector<EmployeeRecord>> OtherEmployees(const EmployeeRecord& self,
                                                          QString* why) {
    std::vector<EmployeeRecord> others;
    bool selfSeen = false;
    const auto add = [&](const EmployeeRecord& r) {
        if (!selfSeen && EmployeeDisplayName(r) == EmployeeDisplayName(self) &&
            r.EmployeeNumber.Trimmed() == self.EmployeeNumber.Trimmed() &&
            r.Ssn.Trimmed() == self.Ssn.Trimmed()) {
            selfSeen = true;
            return;
        }
        others.push_back(r);
    };
    IoStatus status;
    // The callback returns false for every record, so the search never stops early and serves as a
    // walk over the file. An empty result therefore means a failed read, not that nothing matched.
    const std::optional<int> none = FindEmployeeSlot(
        [&add](const EmployeeRecord& r) {
            add(r);
            return false;
        },
        nullptr, &status);
    if (!none) {
        *why = status.message;
        return std::nullopt;
    }
    const auto past = ReadInactiveRecords(status);
    if (!past) {
        *why = status.message;
        return std::nullopt;
    }
    // Free slots hold no employee and would otherwise enter the list as people with meaningless
    // names.
    for (const EmployeeRecord& r : *past) {
        if (!IsFreeInactiveRecord(r)) {
            add(r);
        }
    }
    return others;
}

// Names compare without regard to case, but `number` is compared as given, so it must arrive
// trimmed. An empty `others` leaves only the label check, and that only with `byLabel`.
std::optional<QString> NotTheEmployees(const CardSet& card, const EmployeeRecord& employee,
                                       const QString& label, const QString& number,
                                       const std::vector<EmployeeRecord>& others, bool byLabel) {
    const QString name = card[1].EmployeeName.Trimmed();
    const QString ssn = card[1].Ssn.Trimmed();
    const bool names = name.compare(label.trimmed(), Qt::CaseInsensitive) == 0 &&
                       card[1].EmployeeNumber.Trimmed() == number;
    std::vector<const EmployeeRecord*> alike;
    for (const EmployeeRecord& o : others) {
        if (EmployeeDisplayName(o).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            alike.push_back(&o);
        }
    }
    // An archived card with a different label still passes here when no other employee bears its
    // name; as soon as one does, it is refused.
    if (!names && (byLabel || !alike.empty())) {
        return QStringLiteral("the card of %1")
            .arg(name.isEmpty() ? QStringLiteral("nobody named") : name);
    }
    if (alike.empty()) {
        return std::nullopt;
    }
    // One namesake without an SSN is enough to fail this. With card and employee both at 111 and
    // namesakes at 222 and blank, the blank one might also be 111, so the card stays undecided.
    const bool toldApart = !ssn.isEmpty() && ssn == employee.Ssn.Trimmed() &&
                           std::all_of(alike.begin(), alike.end(), [&ssn](const EmployeeRecord* o) {
                               return !o->Ssn.Trimmed().isEmpty() && o->Ssn.Trimmed() != ssn;
                           });
    if (toldApart) {
        return std::nullopt;
    }
    // Both remaining outcomes refuse the card; this search only picks the wording, certain when a
    // namesake has the card's SSN and the employee does not.
    const auto theirs = std::find_if(alike.begin(), alike.end(), [&](const EmployeeRecord* o) {
        return !ssn.isEmpty() && o->Ssn.Trimmed() == ssn && ssn != employee.Ssn.Trimmed();
    });
    if (theirs != alike.end()) {
        return QStringLiteral("the card of another %1").arg(name);
    }
    return QStringLiteral(
               "another employee is also named %1, and the card does not tell whose "
               "it is")
        .arg(name);
}

// The record and the employee are kept as references and must outlive this object. The list is
// filled in the body because the call writes to othersWhy_, which is declared after others_ and is
// not yet constructed while others_ is initialised.
RecordChecks::RecordChecks(const RenameRecord& r, const EmployeeRecord& employee, bool ownRecord)
    : r_(r), employee_(employee), ownRecord_(ownRecord) {
    others_ = OtherEmployees(employee, &othersWhy_);
}

std::optional<NotFollowing> RecordChecks::OldFolder(const QString& oldFolder,
                                                    const QString& newFolder) const {
    if (auto r = OldEmployee()) {
        return r;
    }
    for (const EmployeeRecord& o : *others_) {
        if (CardFolderName(o).compare(r_.oldFolder, Qt::CaseInsensitive) == 0) {
            return NotFollowing{QStringLiteral("the card folder of %1").arg(Who(o))};
        }
    }
    // Differently spelled paths can lead to one directory, so device and inode decide instead of
    // the names. If either identity cannot be had, this test refuses nothing.
    FileStamp from;
    FileStamp to;
    if (FolderIdentity(DataPath, oldFolder, &from) == 0 &&
        FolderIdentity(DataPath, newFolder, &to) == 0 && from.device == to.device &&
        from.inode == to.inode) {
        return NotFollowing{QStringLiteral("the same folder as %1").arg(r_.newFolder)};
    }
    return std::nullopt;
}

std::optional<NotFollowing> RecordChecks::Card(const CardSet& card) const {
    if (auto r = OldEmployee()) {
        return r;
    }
    if (card[1].EmployeeName.Trimmed().compare(r_.oldName.trimmed(), Qt::CaseInsensitive) != 0 ||
        card[1].EmployeeNumber.Trimmed() != r_.oldNumber) {
        return NotFollowing{
            QStringLiteral("it is now the card of %1").arg(card[1].EmployeeName.Trimmed())};
    }
    // Label and number already match here, so only a namesake among the others can still cause a
    // refusal, settled by SSN.
    if (auto notOwn = NotTheEmployees(card, employee_, r_.oldName, r_.oldNumber, *others_, true)) {
        return NotFollowing{*notOwn};
    }
    return std::nullopt;
}

// An empty result has two meanings, so the caller must look at `missing` as well: the entry is a
// plain file, or it is gone.
std::optional<NotFollowing> RecordChecks::PlainFile(const QString& folder, const QString& name,
                                                    bool* missing) {
    *missing = false;
    if (CardRoom::IsCardName(name) || IsCardLockName(name) || IsSaveTempName(name)) {
        return NotFollowing{QStringLiteral("a card follows only as a card")};
    }
    if (IsCardMoveRecordName(name)) {
        return NotFollowing{QStringLiteral(
            "the record of a move of time cards, which follows only with its cards")};
    }
    struct stat st {};
    // lstat looks at the entry itself, so a symbolic link fails the regular-file test below
    // instead of being judged by its target.
    if (::lstat(QFile::encodeName(folder + QLatin1Char('/') + name).constData(), &st) != 0) {
        if (errno == ENOENT) {
            *missing = true;
            return std::nullopt;
        }
        return NotFollowing{SystemErrorText(errno), true};
    }
    if (!S_ISREG(st.st_mode)) {
        return NotFollowing{QStringLiteral("not a plain file")};
    }
    return std::nullopt;
}

// An entry that has vanished yields no refusal. Only files with a card's name are opened; other
// plain files are not tested for an owner.
std::optional<NotFollowing> RecordChecks::Archived(const CardRoom& archive,
                                                   const QString& name) const {
    if (auto r = OldEmployee()) {
        return r;
    }
    const QString path = archive.PathOf(name);
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        return errno == ENOENT
                   ? std::nullopt
                   : std::optional<NotFollowing>(NotFollowing{SystemErrorText(errno), true});
    }
    if (!S_ISREG(st.st_mode)) {
        return NotFollowing{QStringLiteral("archived; not a plain file")};
    }
    CardSet card{};
    if (CardRoom::IsCardName(name) && archive.Read(path, card)) {
        if (auto notOwn =
                NotTheEmployees(card, employee_, r_.oldName, r_.oldNumber, *others_, false)) {
            return NotFollowing{QStringLiteral("archived; %1").arg(*notOwn)};
        }
    }
    return std::nullopt;
}

MailboxWay RecordChecks::Mailbox(FinishOutcome& out) const {
    if (r_.oldMailbox.isEmpty() || r_.oldMailbox.compare(r_.newMailbox, Qt::CaseInsensitive) == 0) {
        return MailboxWay::None;
    }
    const QString name = QStringLiteral("the mailbox %1").arg(r_.oldMailbox);
    if (auto r = OldEmployee()) {
        out.Add(name, *r);
        return MailboxWay::None;
    }
    // Both folder names are worked out again from the employee names and must match the record
    // exactly, case included, so a record cannot direct the step to an unrelated mailbox.
    if (r_.oldMailbox != MailboxFolderName(r_.oldName) ||
        r_.newMailbox != EmployeeMailboxFolderName(employee_)) {
        out.Add(name, NotFollowing{QStringLiteral("not the mailbox of %1").arg(r_.oldName)});
        return MailboxWay::None;
    }
    const bool shared =
        std::any_of(others_->begin(), others_->end(), [this](const EmployeeRecord& o) {
            return EmployeeMailboxFolderName(o).compare(r_.oldMailbox, Qt::CaseInsensitive) == 0;
        });
    if (!shared) {
        return MailboxWay::Move;
    }
    // Copying leaves the original in place for the other holder, whereas a move would take that
    // employee's messages away.
    if (ownRecord_) {
        return MailboxWay::Copy;
    }
    out.Add(name, NotFollowing{QStringLiteral("another employee has it too")});
    return MailboxWay::None;
}

// Callers run this before touching *others_, since passing it proves the list was read. Only a
// failed read sets couldNotLook; a match on old name and number is a lasting refusal.
std::optional<NotFollowing> RecordChecks::OldEmployee() const {
    if (!others_) {
        return NotFollowing{
            QStringLiteral("the employees cannot be read to tell whose it is: %1").arg(othersWhy_),
            true};
    }
    for (const EmployeeRecord& o : *others_) {
        if (EmployeeDisplayName(o).trimmed().compare(r_.oldName.trimmed(), Qt::CaseInsensitive) ==
                0 &&
            o.EmployeeNumber.Trimmed() == r_.oldNumber) {
            return NotFollowing{
                QStringLiteral("the record gives this employee the name of %1").arg(Who(o))};
        }
    }
    return std::nullopt;
}

QString RecordChecks::Who(const EmployeeRecord& o) {
    const QString name = EmployeeDisplayName(o).trimmed();
    const QString number = o.EmployeeNumber.Trimmed();
    return number.isEmpty() ? name : name + QLatin1Char(' ') + number;
}

}  // namespace pw::renaming
