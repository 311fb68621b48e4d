#include "creation/card_generation.h"

#include "cards/card_file.h"
#include "cards/card_folder_share.h"
#include "cards/card_move_record.h"

#include "core/codes.h"
#include "core/date_text.h"
#include "core/program_message.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "creation/card_settings_file.h"
#include "creation/new_card.h"
#include "platform/file_steps.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <memory>
#include <vector>

namespace pw {

namespace {

const QString kCannotCreate = QStringLiteral("Card Cannot Be Created");

QString PersonName(const EmployeeRecord& e) {
    return EmployeeDisplayName(e, NameForm::FirstLast);
}

// The message of an existing card that cannot be read: which card, and why.
QString UnreadableCardText(const EmployeeRecord& e, const QString& card, const QString& why) {
    return QStringLiteral(
               "The existing time card %1 of %2 cannot be read, so a new card can "
               "not be created until that card is repaired or removed.")
               .arg(QFileInfo(card).fileName().chopped(4), PersonName(e)) +
           (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why);
}

// The message of a card folder whose cards cannot be listed: which folder, and why.
QString UnreadableFolderText(const EmployeeRecord& e, const QString& folder, int error) {
    return QStringLiteral(
               "The time card folder %1 of %2 cannot be read, so the cards already in it are "
               "not known and a new card can not be created until the folder can be read.")
               .arg(QDir::toNativeSeparators(folder), PersonName(e)) +
           QStringLiteral("\n\n") + SystemErrorText(error);
}

// The message of an existing card that is open elsewhere.
QString BusyCardText(const EmployeeRecord& e) {
    return QStringLiteral(
               "A card already exists that contains one or more of the same dates\n"
               "as this new card will contain.\n\n") +
           PersonName(e) +
           QStringLiteral(
               " is currently accessing their card and a new card can not be "
               "created until the employee is finished.");
}

enum class Outcome { Written, Skipped, Failed, Stop };

struct EmployeeCard {
    const CardRun& run;
    const EmployeeRecord& employee;
    const CardPeriod& period;
    const ConflictAsker& ask;
    CardDatesCache& seen;
    QString why;   // a failure's reason
    QString note;  // what a card made needs told besides: a removal that may not last
    // The records of earlier transfers of these cards left as they were: the cards changed
    // since. A transfer of them now, planned from the cards as they are, takes their place.
    QStringList standing;

    Outcome Make() {
        const std::optional<QString> cardFolder = CardFolderPath(employee);
        if (!cardFolder) {
            why = NoCardFolderText(employee);
            return Outcome::Failed;
        }
        const QString& folder = *cardFolder;
        const QString name = CardFileName(period.first, period.last);
        const QString path = folder + QLatin1Char('/') + name;
        QStringList dayTexts;
        for (const QDate& day : PeriodDays(period)) {
            dayTexts.push_back(FormatDate(day, DateFmtMedium));
        }

        // A move of these days' cards that stopped half way is finished first. One whose cards
        // are no longer as its record says is left to this run's own transfer, which takes each
        // card as it is now; one that cannot be read stands in the way, told.
        const CardFolderDoor door = SettleCardFolder(folder, period.first, period.last);
        const CardMovesOutcome& pending = door.outcome;
        // What keeps the door from looking is said in its own words, which name what cannot be
        // read: neither the card folder nor a card of it needs to be.
        if (pending.folderError != 0) {
            ShowProgramMessage(door.why, kCannotCreate, kMsgNoticeTall);
            why = door.why;
            return Outcome::Failed;
        }
        if (!door.Settled() || !pending.unreadable.isEmpty()) {
            ShowProgramMessage(pending.told.join(QStringLiteral("\n\n")), CardMovesTitle(),
                               kMsgNoticeTall);
            why = pending.told.join(QLatin1Char(' '));
            return Outcome::Failed;
        }
        // A rename of the folder that stopped half way carries its cards as its record says:
        // none of them is transferred or deleted under it.
        if (const std::optional<QString> renaming = StoppedRenameOf(folder)) {
            ShowProgramMessage(*renaming, kCannotCreate, kMsgNoticeTall);
            why = *renaming;
            return Outcome::Failed;
        }
        standing = pending.standing;
        const CardRoom& room = door.room;
        const ConflictScan scan = ScanCardConflicts(room, dayTexts, name, &seen);
        // Cards the scan could not see may hold these dates: nothing is written over them.
        if (scan.folderError != 0) {
            ShowProgramMessage(UnreadableFolderText(employee, folder, scan.folderError),
                               kCannotCreate, kMsgNoticeTall);
            why = QStringLiteral("the card folder %1 cannot be read: %2")
                      .arg(QDir::toNativeSeparators(folder), SystemErrorText(scan.folderError));
            return Outcome::Failed;
        }
        // The employee's first card: the folder is made (and lasts) before the card goes in.
        if (scan.folderMissing) {
            if (const IoStatus made = MakeFolderPath(folder); !made) {
                why = made.message;
                return Outcome::Failed;
            }
        }
        if (!scan.unreadable.isEmpty()) {
            ShowProgramMessage(UnreadableCardText(employee, scan.unreadable, scan.unreadableWhy),
                               kCannotCreate, kMsgNoticeTall);
            why = QStringLiteral("the card %1 cannot be read")
                      .arg(QFileInfo(scan.unreadable).fileName());
            return Outcome::Failed;
        }
        if (!scan.closed.isEmpty()) {
            why = QStringLiteral("the closed card %1 covers these dates")
                      .arg(QFileInfo(scan.closed.front()).fileName());
            return Outcome::Failed;
        }

        const QStringList pages =
            CardPageNames(run.projectEntries, run.markedProjects, employee.Department.Trimmed());
        auto card = std::make_unique<CardSet>(BuildNewCard(employee, run.settings, pages, period));
        if (scan.conflicts.isEmpty()) {
            // The scan has just read the folder's names: there is no card of this name in any
            // letter case, and one made since is not replaced.
            return Written(room.Create(path, *card));
        }

        // The existing cards stay untouched while they are open anywhere.
        CardLocks locks;
        QString busy;
        QString lockWhy;
        if (!locks.TakeAll(room, scan.conflicts, &busy, &lockWhy)) {
            if (!lockWhy.isEmpty()) {
                why = lockWhy;  // not open anywhere: its lock could not be taken
                return Outcome::Failed;
            }
            ShowProgramMessage(BusyCardText(employee), kCannotCreate, kMsgNoticeTall);
            why = QStringLiteral("the card %1 is open").arg(QFileInfo(busy).fileName());
            return Outcome::Failed;
        }
        ConflictAnswer answer = ConflictAnswer::Skip;
        if (!run.forEmployee && ask) {
            answer =
                ask({name, CardEmployeeText(employee), static_cast<int>(scan.conflicts.size())});
        }
        switch (answer) {
            case ConflictAnswer::Stop:
                return Outcome::Stop;
            case ConflictAnswer::Delete: {
                const IoStatus deleted = DeleteCards(room, scan.conflicts);
                if (!deleted.Done()) {
                    why = deleted.message;
                    return Outcome::Failed;
                }
                // Deleted, though the deletion may not survive a power failure: the new card
                // goes in all the same, and the deletion is told.
                const Outcome made = Written(WriteNewCard(room, path, *card));
                if (made == Outcome::Written && !deleted) {
                    note = deleted.message;
                }
                return made;
            }
            case ConflictAnswer::Transfer: {
                const TransferPlan plan = PlanTransfer(room, *card, scan.conflicts);
                if (!plan.refusal.isEmpty()) {
                    ShowProgramMessage(plan.refusal + QStringLiteral("\n\nThe existing card is "
                                                                     "left as it was."),
                                       kCannotCreate, kMsgNoticeTall);
                }
                if (!plan.refusal.isEmpty()) {
                    return Written(CommitTransfer(room, path, plan));
                }
                return Transferred(room, path, plan);
            }
            case ConflictAnswer::Skip:
            default:
                return Outcome::Skipped;
        }
    }

    // The transfer of `plan` into the new card at `path`, under its record: written before
    // the first step, removed once the cards stand whole either way. A transfer that stops
    // with the old cards beside the new ones leaves it for the next opening of one of them, or
    // the next start, to finish.
    Outcome Transferred(const CardRoom& room, const QString& path, const TransferPlan& plan) {
        QString recordWhy;
        const std::optional<CardMoveRecord> record =
            TransferRecord(room, employee, path, plan, &recordWhy);
        if (!record) {
            return Refuse(recordWhy);
        }
        for (const QString& earlier : standing) {
            EndCardMove(earlier);
        }
        // The record of a transfer that left the cards as they were, where it cannot be
        // removed now, is told: the next finish of it finds nothing done and removes it. One
        // removed whose removal may not survive a power failure is told as such.
        const auto untouchedRecordStays = [](IoStatus failed, const IoStatus& ended) {
            if (ended.Done()) {
                failed.message += QLatin1Char(' ') + ended.message;
                return failed;
            }
            failed.message += QStringLiteral(
                                  " The cards are as they were, but the record of the transfer "
                                  "could not be removed (") +
                              ended.message +
                              QStringLiteral(
                                  "): the next opening of one of these cards, or the next start "
                                  "of the program, removes it and leaves the cards as they are.");
            return failed;
        };
        QString recordPath;
        if (const IoStatus begun = BeginCardMove(*record, &recordPath); !begun) {
            if (!begun.busy) {
                // Nothing was done: no record of it stays.
                if (const IoStatus ended = EndCardMove(recordPath); !ended) {
                    return Written(untouchedRecordStays(begun, ended));
                }
            }
            return Written(begun);
        }
        IoStatus done = CommitTransfer(room, path, plan);
        if (done || !done.partial) {
            // Done, or taken back whole: the cards stand as a whole transfer or none left them.
            IoStatus ended = EndCardMove(recordPath);
            if (ended.unsynced && done) {
                note =
                    ended.message + QStringLiteral(
                                        " The card is created with its times transferred; should "
                                        "the record of the transfer be back after a power "
                                        "failure, the next opening of one of these cards, or the "
                                        "next start of the program, removes it.");
            } else if (!ended && done) {
                ended.partial = true;
                ended.message += QStringLiteral(
                    " The card is created with its times transferred, but the record of the "
                    "transfer stays: the next opening of one of these cards, or the next start "
                    "of the program, finishes the transfer as well.");
                return Written(ended);
            } else if (!ended) {
                return Written(untouchedRecordStays(done, ended));
            }
        } else {
            done.message += QStringLiteral(
                " The next opening of one of these cards, or the next start of the program, "
                "finishes the transfer as well.");
        }
        return Written(done);
    }

    Outcome Refuse(const QString& reason) {
        why = reason;
        return Outcome::Failed;
    }

    Outcome Written(const IoStatus& status) {
        if (status) {
            return Outcome::Written;
        }
        why = status.message;
        return Outcome::Failed;
    }
};

}  // namespace

QString CardEmployeeText(const EmployeeRecord& e) {
    return PersonName(e) + QLatin1Char(' ') + e.EmployeeNumber.Trimmed();
}

namespace {

// For each slot of `chosen`, another active employee whose card folder is the same (0: none).
// Such a folder holds the cards of two employees: a card of one would be taken for a clash with
// the other's, and deleting or moving it would lose the other's punches.
std::vector<int> SharedCardFolders(const std::vector<int>& chosen) {
    QHash<QString, std::vector<int>> byFolder;
    for (int n = 1; n <= kMaxEmployees; ++n) {
        const EmployeeRecord& e = Emp[static_cast<std::size_t>(n)];
        if (e.Active == -1 && !CardFolderProblem(e)) {
            byFolder[CardFolderName(e).toCaseFolded()].push_back(n);
        }
    }
    std::vector<int> other(chosen.size(), 0);
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        if (chosen[i] < 1 || chosen[i] > kMaxEmployees) {
            continue;
        }
        const EmployeeRecord& e = Emp[static_cast<std::size_t>(chosen[i])];
        const auto sharing = byFolder.constFind(CardFolderName(e).toCaseFolded());
        if (sharing == byFolder.constEnd()) {
            continue;
        }
        for (int n : *sharing) {
            if (n != chosen[i]) {
                other[i] = n;
                break;
            }
        }
    }
    return other;
}

}  // namespace

CardRunResult RunCardCreation(const CardRun& run, const ConflictAsker& ask) {
    CardRunResult result;
    const PayPeriodCut cut = CutPayPeriods(run.periods);
    if (!cut.refusal.isEmpty()) {
        result.refusal = cut.refusal;
        return result;
    }
    CardDatesCache seen;
    const std::vector<int> sharedWith = SharedCardFolders(run.employeeSlots);
    for (const CardPeriod& period : cut.cards) {
        for (std::size_t i = 0; i < run.employeeSlots.size(); ++i) {
            const int slot = run.employeeSlots[i];
            if (slot < 1 || slot > kMaxEmployees) {
                continue;
            }
            const EmployeeRecord& employee = Emp[static_cast<std::size_t>(slot)];
            EmployeeCard card{run, employee, period, ask, seen, {}, {}, {}};
            // No card of an employee goes into a folder another employee has: nothing there is
            // looked at, deleted or written.
            const Outcome made =
                sharedWith[i] != 0
                    ? card.Refuse(
                          SharedCardFolderText(employee,
                                               Emp[static_cast<std::size_t>(sharedWith[i])]) +
                          QStringLiteral(" Correct the name or number of one of them in the "
                                         "employee database."))
                    : card.Make();
            switch (made) {
                case Outcome::Written:
                    ++result.written;
                    if (!card.note.isEmpty()) {
                        result.notes.push_back(CardEmployeeText(employee) + QStringLiteral(": ") +
                                               CardFileName(period.first, period.last).chopped(4) +
                                               QStringLiteral(" - ") + card.note);
                    }
                    break;
                case Outcome::Skipped:
                    ++result.skipped;
                    break;
                case Outcome::Failed:
                    result.failed.push_back(CardEmployeeText(employee) + QStringLiteral(": ") +
                                            CardFileName(period.first, period.last).chopped(4) +
                                            QStringLiteral(" - ") + card.why);
                    break;
                case Outcome::Stop:
                    result.stopped = true;
                    return result;
            }
        }
    }
    return result;
}

namespace {

// The closing message of a run without its notes.
ClosingMessage CardRunOutcome(const CardRunResult& result, bool forEmployee) {
    if (result.failed.isEmpty()) {
        if (result.written == 0) {
            // The employee who asked for a card is told why none came.
            if (forEmployee) {
                return {QStringLiteral(" 1 Day Card"),
                        result.skipped > 0
                            ? QStringLiteral("A time card for today already exists.")
                            : QStringLiteral("No time card could be created for today.")};
            }
            return {};
        }
        if (forEmployee) {
            return {QStringLiteral("A 1 Day Time Card Created"),
                    QStringLiteral("A Time Card for Today Has Been Created For You.")};
        }
        return {QStringLiteral("Time Cards Created"),
                QStringLiteral("New Time Cards Have Been Created.")};
    }
    QString body =
        (result.written > 0 ? QStringLiteral("%1 new time card(s) have been created, but these "
                                             "could not be created:")
                                  .arg(result.written)
                            : QStringLiteral("These time cards could not be created:")) +
        QStringLiteral("\n\n") + result.failed.join(QLatin1Char('\n'));
    return {QStringLiteral("Time Cards Not Created"), body};
}

}  // namespace

ClosingMessage CardRunClosing(const CardRunResult& result, bool forEmployee) {
    if (!result.refusal.isEmpty()) {
        return {QStringLiteral("Time Cards Not Created"), result.refusal};
    }
    ClosingMessage closing = CardRunOutcome(result, forEmployee);
    if (!result.notes.isEmpty()) {
        closing.body += QStringLiteral("\n\n") + result.notes.join(QLatin1Char('\n'));
    }
    return closing;
}

CardRunResult CreateCards2(const CardRun& run, const ConflictAsker& ask,
                           const std::function<void()>& runEnded) {
    const CardRunResult result = RunCardCreation(run, ask);
    if (runEnded) {
        runEnded();
    }
    // The manager who closed the conflicts dialog gets no closing message, but the cards
    // written before it still reach the rack, and what they removed that may not last is told.
    ClosingMessage closing;
    if (!result.stopped) {
        closing = CardRunClosing(result, run.forEmployee);
    } else if (!result.notes.isEmpty()) {
        closing = {QStringLiteral("Time Cards Created"), result.notes.join(QLatin1Char('\n'))};
    }
    if (!closing.body.isEmpty()) {
        ShowProgramMessage(closing.body, closing.title, kMsgNoticeTall);
    }
    if (result.written > 0) {
        // word: the documented sign that cards were made, left for whoever opened the run
        DialogCode = kRackRefreshNeeded;
        RackRefresh = kRackRefreshNeeded;
    }
    return result;
}

CardRunResult CreateOneDayCard(int slot, const QDate& today) {
    CardRun run;
    run.settings = LoadCardSettings(CardSettingsPath(), CardCreateSettings{}).settings;
    run.settings.PayPeriodType = kOneDay;
    run.settings.CarryOver = 1;
    run.periods.type = kOneDay;
    run.periods.start = today;
    run.periods.count = 1;
    run.employeeSlots = {slot};
    run.projectEntries = {QLatin1String(kGeneralPurpose), QLatin1String(kAssignedDepartment)};
    run.markedProjects = {kGeneralPurposeEntry};
    run.forEmployee = true;
    return CreateCards2(run, {});
}

}  // namespace pw
