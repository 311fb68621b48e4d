// The employee window's operations that move data, over a program folder as a small business
// holds it: a rename there and back, past-and-back, delete and restore. Each is compared file by
// file (path, size, bytes, mode) with what it should leave, and again with each step of the disk
// failing in turn and then done again: nothing is lost, doubled or misplaced, every failure is
// told with its reason, and doing it again finishes what the first run began.
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_folder_share.h"
#include "core/clock.h"
#include "core/data_names.h"
#include "core/date_text.h"
#include "core/employee_slot.h"
#include "core/mailbox_name.h"
#include "core/seams.h"
#include "core/smtp_setup_record.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "employees/employee_commands.h"
#include "employees/employee_display.h"
#include "employees/employee_save.h"
#include "maintenance/card_finder.h"
#include "management/employee_restore.h"
#include "platform/file_steps.h"
#include "store/employee_lists.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "store/small_files.h"
#include "support/builders.h"
#include "support/fault_cases.h"
#include "support/fixture.h"
#include "support/realistic_folder.h"
#include "support/told_messages.h"
#include "write/write_engine.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

#include <algorithm>
#include <functional>

namespace pw::test {
namespace {

using Listing = QMap<QString, ListedFile>;

// The system's reasons the faults of the tables give.
const QStringList kReasons = {QStringLiteral("No space left on device"),
                              QStringLiteral("Input/output error")};

class EmployeeRoundTripTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        StartProgramFolder(QStringLiteral("program"));
        ASSERT_TRUE(PutRealisticFolder());
        KeepMessagesIn(told_);  // every message the operations show, as "title: text"
        ASSERT_TRUE(CopyFolder(DataPath, Kept(QStringLiteral("pristine"))));
    }

    QString Kept(const QString& name) const {
        return dir_.filePath(QStringLiteral("kept/") + name);
    }

    // Copies every file and folder below `from` (but the settings folder) into `to`, which is
    // emptied first, with their modes.
    static bool CopyFolder(const QString& from, const QString& to) {
        QDir(to).removeRecursively();
        if (!QDir().mkpath(to)) {
            return false;
        }
        const QDir root(from);
        QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        QList<QPair<QString, mode_t>> modes;
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = root.relativeFilePath(path);
            if (name == QLatin1String(".settings") ||
                name.startsWith(QLatin1String(".settings/"))) {
                continue;
            }
            struct stat st {};
            if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
                return false;
            }
            const QString target = to + QLatin1Char('/') + name;
            if (S_ISDIR(st.st_mode) ? !QDir().mkpath(target) : !QFile::copy(path, target)) {
                return false;
            }
            modes << qMakePair(target, st.st_mode & 07777);
        }
        // Folders last, deepest first, so that a folder without write rights is filled first.
        std::reverse(modes.begin(), modes.end());
        for (const auto& [path, mode] : modes) {
            if (::chmod(QFile::encodeName(path).constData(), mode) != 0) {
                return false;
            }
        }
        return true;
    }

    // The program folder as the kept copy `name` holds it, read again as the program reads it
    // at start; nothing told yet.
    void StartFrom(const QString& name) {
        ClearFileFault();
        ReleaseAllLocks();
        const QDir data(DataPath);
        for (const QString& entry :
             data.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (entry == QLatin1String(".settings")) {
                continue;
            }
            const QString path = data.filePath(entry);
            ASSERT_TRUE(QFileInfo(path).isDir() && !QFileInfo(path).isSymLink()
                            ? QDir(path).removeRecursively()
                            : QFile::remove(path))
                << entry.toStdString();
        }
        ASSERT_TRUE(CopyFolder(Kept(name), DataPath));
        ReadAgain();
    }

    // The program folder read again as the program reads it at start (as another computer
    // sees it); nothing told yet.
    void ReadAgain() {
        int16_t mode = kLoadAll;
        ReadEmployees(mode);
        NewLoadEmployees();
        FillEmpLists();
        ASSERT_TRUE(LoadSMTPSetup());
        LoadInactive();
        told_.clear();
    }

    static int PositionOf(int slot) {
        const std::vector<ListEntry>& list = EmployeeWindowList();
        const auto it = std::find_if(list.begin(), list.end(),
                                     [slot](const ListEntry& e) { return e.slot == slot; });
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    }

    // The window's values of the employee in `slot` with the name changed.
    static EmployeeWindowValues WithName(int slot, const QString& first, const QString& last) {
        EmployeeWindowValues w = DisplayEmployee(Emp[slot]).values;
        w.Label1[0] = last;
        w.Label1[1] = first;
        return w;
    }

    // The window's Save of the employee in `slot` whose editing began with `before`, which the
    // window keeps as a copy: the save changes the employee in their slot.
    static bool Save(const EmployeeWindowValues& w, int slot, const EmployeeRecord before) {
        return StoreEmployee(w, false, static_cast<int16_t>(slot), before, PositionOf(slot)).stored;
    }

    QString Told() const { return told_.join(QStringLiteral(" | ")); }

    bool ToldAReason() const {
        return std::any_of(kReasons.begin(), kReasons.end(),
                           [this](const QString& r) { return Told().contains(r); });
    }

    // One operation of the window, as a table fails it step by step.
    struct Leg {
        QString start;              // the kept copy of the folder it starts from
        std::function<bool()> run;  // true when it went through
        // The user doing it again, as told (`clean`: it went through without a word).
        std::function<void(bool clean)> again;
        // What must hold after a run that failed (nothing misplaced), on the listing it left.
        std::function<void(const Listing& after)> holds;
        // Also with every open failing from each one on (they are many: where it shows most).
        bool opens = false;
    };

    // Runs `leg` with each write failing in turn with a full disk (once and from then on), and
    // each sync, rename and removal with an I/O error (once: one fault a step keeps the table
    // short), and with `opens` every open failing from each one on; each run is then done
    // again. `before` is the listing the leg starts from, `expected` the one a run without a
    // fault leaves.
    void FailEachStep(const Leg& leg, const Listing& before, const Listing& expected) {
        StartFrom(leg.start);
        const auto steps = CountSteps([&] { leg.run(); });
        std::vector<FileFault> faults;
        for (const FileFault& f : FaultsOverSteps(steps)) {
            const bool write = f.step == FileStep::Write && f.kind == FileFaultKind::NoSpace;
            const bool other = (f.step == FileStep::Sync || f.step == FileStep::Rename ||
                                f.step == FileStep::Remove || f.step == FileStep::RemoveDir) &&
                               f.kind == FileFaultKind::IoError && !f.persistent;
            const bool open = leg.opens && f.step == FileStep::Open &&
                              f.kind == FileFaultKind::IoError && f.persistent;
            if (write || other || open) {
                faults.push_back(f);
            }
        }
        ASSERT_FALSE(faults.empty());
        for (const FileFault& fault : faults) {
            SCOPED_TRACE(Describe(fault));
            StartFrom(leg.start);
            InjectFileFault(fault);
            const bool done = leg.run();
            const int hit = FileFaultsHit();
            ClearFileFault();
            const Listing after = ModesAsIn(expected, ListFolder(DataPath));
            EachFileOldOrNew(ModesAsIn(after, before), after, expected);
            const QStringList differences = ListingDifferences(expected, after);
            if (hit == 0) {
                EXPECT_TRUE(done);
                EXPECT_EQ(Lines(differences).toStdString(), "");
            } else if (!differences.isEmpty()) {
                EXPECT_TRUE(ToldAReason()) << Told().toStdString() << "\n"
                                           << Lines(differences).toStdString();
            }
            if (leg.holds) {
                leg.holds(after);
            }
            const bool clean = done && told_.isEmpty();
            // A notification choice that could not follow is told with the way out: the user
            // marks the employee again in the E-mail Notification settings.
            const bool choiceLeftToTheUser =
                Told().contains(QStringLiteral("E-mail Notification")) && ToldAReason();
            told_.clear();
            leg.again(clean);
            // What the program leaves to the next load of the employees (a slot index that
            // could not be written) is done by that load, as at the start.
            int16_t mode = kLoadAll;
            ReadEmployees(mode);
            EXPECT_EQ(Lines(ListingDifferences(expected, ModesAsIn(expected, ListFolder(DataPath)),
                                               [&](const QString& path) {
                                                   return choiceLeftToTheUser &&
                                                          IsNotificationFile(path);
                                               }))
                          .toStdString(),
                      "")
                << "done again; told: " << Told().toStdString();
            EXPECT_FALSE(ToldAReason()) << Told().toStdString();
        }
    }

    static bool IsNotificationFile(const QString& path) {
        return path == QLatin1String(kSmtpSetupFile) || path == QLatin1String(kNotifyKeptFile);
    }

    // `listing` with the mode of each file as `model` has it where the two differ only as a
    // file made anew and the same file rewritten do: a rewrite keeps the mode but what it gives
    // others (the write engine's rule). Whether a failed run made a file or rewrote it changes
    // nobody's data.
    static Listing ModesAsIn(const Listing& model, Listing listing) {
        const auto rewritten = [](mode_t m) { return static_cast<mode_t>((m & 0660) | S_IWUSR); };
        for (auto it = listing.begin(); it != listing.end(); ++it) {
            const auto found = model.find(it.key());
            if (found != model.end() && !it->folder &&
                (rewritten(it->mode) == found->mode || rewritten(found->mode) == it->mode)) {
                it->mode = found->mode;
            }
        }
        return listing;
    }

    // Whether `path` is a card's lock file (the card's name ending "bak").
    static bool IsCardLock(const QString& path) {
        return path.startsWith(QStringLiteral("PwlCards/")) &&
               path.endsWith(QStringLiteral(".bak"), Qt::CaseInsensitive);
    }

    // Each file and folder is as it was before or as a run without a fault leaves it, whole, and
    // nothing is lost.
    static void EachFileOldOrNew(const Listing& before, const Listing& after,
                                 const Listing& expected) {
        QStringList paths = before.keys() + after.keys() + expected.keys();
        paths.removeDuplicates();
        for (const QString& path : paths) {
            if (IsCardLock(path) || path == QLatin1String(kEmployeeBackupPending) ||
                path.endsWith(QLatin1String(kRenameRecordExtension))) {
                // A card's lock left is taken away when the card is next locked; the employee
                // file a restore replaced waits under its pending name for the restore again,
                // and the record of a rename not finished for the save that finishes it.
                continue;
            }
            const auto same = [&](const Listing& other) {
                return after.contains(path) == other.contains(path) &&
                       after.value(path) == other.value(path);
            };
            EXPECT_TRUE(same(before) || same(expected))
                << path.toStdString() << " is neither as it was nor as it should be"
                << (after.contains(path) ? "" : " (missing)");
        }
        // A file gone from its place (a message whose mailbox moved) is found whole in another,
        // unless a run without a fault leaves it nowhere either (a card renamed in its copy).
        const auto holds = [](const Listing& listing, const QByteArray& bytes) {
            return std::any_of(listing.begin(), listing.end(),
                               [&](const ListedFile& f) { return !f.folder && f.bytes == bytes; });
        };
        for (auto it = before.begin(); it != before.end(); ++it) {
            if (!it->folder && !after.contains(it.key()) && !IsCardLock(it.key())) {
                EXPECT_TRUE(holds(after, it->bytes) || !holds(expected, it->bytes))
                    << it.key().toStdString() << " is lost";
            }
        }
    }

    static QString Lines(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

    // `listing` with every path below `from` moved below `to`.
    static Listing Moved(const Listing& listing, const QString& from, const QString& to) {
        Listing moved;
        for (auto it = listing.begin(); it != listing.end(); ++it) {
            moved.insert(it.key().startsWith(from) ? to + it.key().mid(from.size()) : it.key(),
                         *it);
        }
        return moved;
    }

    // The differences between two listings, a line each, sorted.
    static std::string Differences(const Listing& expected, const Listing& actual) {
        QStringList lines = ListingDifferences(expected, actual);
        lines.sort();
        return Lines(lines).toStdString();
    }

    // The named changes, a line each, sorted.
    static std::string Named(QStringList lines) {
        lines.sort();
        return Lines(lines).toStdString();
    }

    // Cards of one employee as the manager's card search should find them: `cards` below the
    // card root; `toldIn`, when not empty, the folder a message named for them, where they are
    // instead of the employee's own.
    struct CardsOf {
        EmployeeRecord employee;
        QStringList cards;
        QString toldIn = {};
    };

    // The cards of `listing` in the card folder `folder`, below the card root.
    static QStringList CardsIn(const Listing& listing, const QString& folder) {
        const QString prefix = QStringLiteral("PwlCards/") + folder + QLatin1Char('/');
        QStringList cards;
        for (auto it = listing.begin(); it != listing.end(); ++it) {
            if (it.key().startsWith(prefix) &&
                it.key().endsWith(QLatin1String(kCardExtension), Qt::CaseInsensitive)) {
                cards << it.key().mid(QStringLiteral("PwlCards/").size());
            }
        }
        return cards;
    }

    // The manager panel's card search over every date finds each employee's cards under that
    // employee (or in the folder a message named for them), each card carrying its employee's
    // SSN, and the name too in the employee's own folder; it finds no card that is nobody's of
    // `all`. Each card folder a message names as where cards are exists and holds cards of
    // `all`.
    void CardsFoundUnderTheirOwn(const std::vector<CardsOf>& all) const {
        QStringList everyCard;
        for (const CardsOf& o : all) {
            everyCard << o.cards;
        }
        for (const CardsOf& o : all) {
            const QString display = EmployeeDisplayName(o.employee).trimmed();
            SCOPED_TRACE(display.toStdString());
            const QString folder = o.toldIn.isEmpty() ? CardFolderName(o.employee) : o.toldIn;
            if (!o.toldIn.isEmpty()) {
                EXPECT_TRUE(Told().contains(o.toldIn)) << Told().toStdString();
            }
            FinderRequest request;
            request.employees.push_back({folder, ResultDisplayName(o.employee), 1, false});
            request.start = QDate(1990, 1, 1);
            request.end = QDate(2099, 12, 31);
            const FinderResult found = FindCards(request);
            EXPECT_TRUE(found.damaged.isEmpty()) << found.damaged.join('|').toStdString();
            QStringList paths;
            for (const FoundCard& c : found.cards) {
                paths << c.relPath;
                EXPECT_TRUE(everyCard.contains(c.relPath))
                    << c.relPath.toStdString() << " is found but is nobody's";
            }
            for (const QString& card : o.cards) {
                EXPECT_TRUE(paths.contains(card)) << card.toStdString() << " is not found";
                CardSet set{};
                ASSERT_TRUE(ReadCard(Data(QStringLiteral("PwlCards/") + card), set))
                    << card.toStdString();
                EXPECT_EQ(set[1].Ssn.Trimmed(), o.employee.Ssn.Trimmed()) << card.toStdString();
                if (o.toldIn.isEmpty()) {
                    EXPECT_EQ(set[1].EmployeeName.Trimmed(), display) << card.toStdString();
                }
            }
        }
        static const QRegularExpression kNamed(
            QStringLiteral("(?:cards are in|stay in) ([^ ,.:]+)"));
        for (auto m = kNamed.globalMatch(Told()); m.hasNext();) {
            const QString named = m.next().captured(1);
            EXPECT_TRUE(QFileInfo(Data(QStringLiteral("PwlCards/") + named)).isDir())
                << named.toStdString() << " is named but missing; told: " << Told().toStdString();
            EXPECT_TRUE(std::any_of(everyCard.begin(), everyCard.end(),
                                    [&named](const QString& card) {
                                        return card.startsWith(named + QLatin1Char('/'));
                                    }))
                << named.toStdString() << " is named but holds none of the cards";
        }
    }

    QStringList told_;
};

struct RenameCase {
    const char* name;
    int slot;
    const char* first;  // the new name, then the old one
    const char* last;
    const char* oldFirst;
    const char* oldLast;
    const char* oldFolder;  // below the card root
    const char* newFolder;
    const char* oldMailbox;  // below the messages folder; empty: none
    const char* newMailbox;
};

const RenameCase kRenames[] = {
    {"Ann Lee, with an unread message", RealisticSlots::kAnn, "Anne", "Leigh", "Ann", "Lee",
     "AnnLee1003", "AnneLeigh1003", "Lee , Ann", "Leigh , Anne"},
    {"Alan Turing, whose initial was never filled in", RealisticSlots::kAlan, "Al", "Turing",
     "Alan", "Turing", "AlanTuring1002", "AlTuring1002", "", ""},
};

// A rename moves the card folder, with the new name on every card and nothing else changed on
// it, and the mailbox with what it holds; back to the old name, the folder is as a save that
// changes nothing leaves it (the window writes the record in its own form): every card, message
// and mode as it was.
TEST_F(EmployeeRoundTripTest, ARenameThereAndBackLeavesWhatASaveLeaves) {
    for (const RenameCase& c : kRenames) {
        SCOPED_TRACE(c.name);
        StartFrom(QStringLiteral("pristine"));
        const Listing before = ListFolder(DataPath);
        ASSERT_TRUE(Save(DisplayEmployee(Emp[c.slot]).values, c.slot, Emp[c.slot]));
        const Listing saved = ListFolder(DataPath);
        // The record in the window's form.
        EXPECT_EQ(Differences(before, saved),
                  Named({
                      QStringLiteral("changed bytes: PwlEmployeeV6.dat (138400 bytes, was "
                                     "138400)"),
                  }));

        StartFrom(QStringLiteral("pristine"));
        const QString oldFolder = QStringLiteral("PwlCards/") + QLatin1String(c.oldFolder);
        const QString newFolder = QStringLiteral("PwlCards/") + QLatin1String(c.newFolder);
        const QStringList cards = QDir(Data(oldFolder)).entryList(QDir::Files);
        ASSERT_EQ(cards.size(), 5);
        ASSERT_TRUE(Save(WithName(c.slot, QLatin1String(c.first), QLatin1String(c.last)), c.slot,
                         Emp[c.slot]))
            << Told().toStdString();
        EXPECT_TRUE(told_.isEmpty()) << Told().toStdString();
        const Listing there = ListFolder(DataPath);
        Listing moved = Moved(before, oldFolder + QLatin1Char('/'), newFolder + QLatin1Char('/'));
        if (*c.oldMailbox != '\0') {
            moved = Moved(moved, QStringLiteral("Messages/") + QLatin1String(c.oldMailbox) + '/',
                          QStringLiteral("Messages/") + QLatin1String(c.newMailbox) + '/');
        }
        QStringList named = {QStringLiteral("missing: ") + oldFolder + '/',
                             QStringLiteral("added: ") + newFolder + '/'};
        named << QStringLiteral("changed bytes: PwlEmployeeV6.dat (138400 bytes, was 138400)");
        if (*c.oldMailbox != '\0') {
            named << QStringLiteral("missing: Messages/") + QLatin1String(c.oldMailbox) + '/'
                  << QStringLiteral("added: Messages/") + QLatin1String(c.newMailbox) + '/';
        }
        for (const QString& card : cards) {
            const QString path = newFolder + QLatin1Char('/') + card;
            named << QStringLiteral("changed bytes: %1 (%2 bytes, was %2)")
                         .arg(path)
                         .arg(there.value(path).size);
            // Only the name on the card changed.
            CardSet old{};
            CardSet renamed{};
            ASSERT_TRUE(ReadCard(Kept(QStringLiteral("pristine/")) + oldFolder + '/' + card, old));
            ASSERT_TRUE(ReadCard(Data(path), renamed));
            EXPECT_EQ(renamed[1].EmployeeName.Trimmed(),
                      QStringLiteral("%1 , %2").arg(QLatin1String(c.last), QLatin1String(c.first)));
            renamed[1].EmployeeName = old[1].EmployeeName;
            for (int p = 1; p <= 10; ++p) {
                EXPECT_TRUE(renamed[p] == old[p]) << card.toStdString() << " page " << p;
            }
        }
        // The folders themselves are listed once each under their new names.
        moved.remove(newFolder + '/');
        moved.remove(QStringLiteral("Messages/") + QLatin1String(c.newMailbox) + '/');
        moved.insert(oldFolder + '/', before.value(oldFolder + '/'));
        if (*c.oldMailbox != '\0') {
            moved.insert(
                QStringLiteral("Messages/") + QLatin1String(c.oldMailbox) + '/',
                before.value(QStringLiteral("Messages/") + QLatin1String(c.oldMailbox) + '/'));
        }
        EXPECT_EQ(Differences(moved, there), Named(named));

        ASSERT_TRUE(Save(WithName(c.slot, QLatin1String(c.oldFirst), QLatin1String(c.oldLast)),
                         c.slot, Emp[c.slot]))
            << Told().toStdString();
        EXPECT_TRUE(told_.isEmpty()) << Told().toStdString();
        EXPECT_EQ(Differences(saved, ListFolder(DataPath)), "");
    }
}

// The rename, there and back, with each step failing in turn: the employee's cards are always
// in the folder of the name the record holds, whatever could not follow is told with its
// reason, and saving again finishes it.
TEST_F(EmployeeRoundTripTest, ARenameWithAStepFailingIsToldAndFinishedBySavingAgain) {
    for (const RenameCase& c : kRenames) {
        SCOPED_TRACE(c.name);
        StartFrom(QStringLiteral("pristine"));
        const Listing before = ListFolder(DataPath);
        const auto there = [&c] {
            return Save(WithName(c.slot, QLatin1String(c.first), QLatin1String(c.last)), c.slot,
                        Emp[c.slot]);
        };
        const auto back = [&c] {
            return Save(WithName(c.slot, QLatin1String(c.oldFirst), QLatin1String(c.oldLast)),
                        c.slot, Emp[c.slot]);
        };
        ASSERT_TRUE(there());
        const Listing renamed = ListFolder(DataPath);
        ASSERT_TRUE(CopyFolder(DataPath, Kept(QStringLiteral("renamed"))));
        ASSERT_TRUE(back());
        const Listing returned = ListFolder(DataPath);
        const auto cardsInTheRecordsFolder = [&](const Listing& after) {
            const EmployeeRecord stored = ReadEmployeeSlot(c.slot).value_or(EmployeeRecord{});
            const bool renamedNow = stored.FirstName.Trimmed() == QLatin1String(c.first) &&
                                    stored.LastName.Trimmed() == QLatin1String(c.last);
            const QString folder = QStringLiteral("PwlCards/") +
                                   QLatin1String(renamedNow ? c.newFolder : c.oldFolder) + '/';
            const Listing& cards = renamedNow ? renamed : before;
            for (auto it = cards.begin(); it != cards.end(); ++it) {
                if (it.key().startsWith(folder)) {
                    EXPECT_EQ(after.value(it.key()), *it) << it.key().toStdString();
                }
            }
        };
        FailEachStep(
            {QStringLiteral("pristine"), there, [&](bool) { there(); }, cardsInTheRecordsFolder},
            before, renamed);
        FailEachStep(
            {QStringLiteral("renamed"), back, [&](bool) { back(); }, cardsInTheRecordsFolder},
            renamed, returned);
    }
}

// A rename whose last step, the removal of the old card folder emptied of its cards, failed,
// or whose old folder keeps lock files that locks which could not be taken left behind (as
// where every open fails from some point on), is finished by saving the employee again.
TEST_F(EmployeeRoundTripTest, AHalfDoneRenameIsFinishedBySavingAgain) {
    const int ann = RealisticSlots::kAnn;
    const auto rename = [ann] {
        return Save(WithName(ann, QStringLiteral("Anne"), QStringLiteral("Leigh")), ann, Emp[ann]);
    };
    ASSERT_TRUE(rename());
    const Listing renamed = ListFolder(DataPath);
    const QString oldFolder = Data(QStringLiteral("PwlCards/AnnLee1003"));
    struct Case {
        const char* name;
        FileFault fault;
        bool lockFilesLeft;  // a lock file left for each card, and for a card gone
    };
    const Case cases[] = {
        {"the old folder's removal fails",
         {FileStep::RemoveDir, 1, FileFaultKind::IoError, false},
         false},
        {"the old cards' removal fails and their lock files are left",
         {FileStep::Remove, 1, FileFaultKind::IoError, true},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartFrom(QStringLiteral("pristine"));
        InjectFileFault(c.fault);
        const bool stored = rename();
        ClearFileFault();
        ASSERT_TRUE(stored);
        EXPECT_TRUE(Told().contains(QStringLiteral("Input/output error"))) << Told().toStdString();
        EXPECT_TRUE(Told().contains(QStringLiteral("Save the employee again")))
            << Told().toStdString();
        ASSERT_TRUE(QFileInfo(oldFolder).isDir());
        if (c.lockFilesLeft) {
            for (const QString& card : QDir(oldFolder).entryList(QDir::Files)) {
                WriteBytes(oldFolder + QLatin1Char('/') + CardLockPath(card), QByteArray());
            }
            WriteBytes(oldFolder + QStringLiteral("/Jan 04 2027 - Jan 10 2027.bak"), QByteArray());
        }
        told_.clear();
        ASSERT_TRUE(Save(DisplayEmployee(Emp[ann]).values, ann, Emp[ann]));
        EXPECT_TRUE(told_.isEmpty()) << Told().toStdString();
        EXPECT_EQ(Differences(renamed, ListFolder(DataPath)), "");
    }
}

// A rename whose record is removed at its end while the sync of the folder after that removal
// fails is finished all the same: the program folder is as the rename leaves it, and the user is
// told the removal may not last, not to save the employee again.
TEST_F(EmployeeRoundTripTest, ARenameWhoseRecordsRemovalMayNotLastIsFinished) {
    const int ann = RealisticSlots::kAnn;
    const auto rename = [ann] {
        return Save(WithName(ann, QStringLiteral("Anne"), QStringLiteral("Leigh")), ann, Emp[ann]);
    };
    bool stored = false;
    StartFrom(QStringLiteral("pristine"));
    const std::vector<FileStep> steps = StepsInOrder([&] { stored = rename(); });
    ASSERT_TRUE(stored) << Told().toStdString();
    const Listing renamed = ListFolder(DataPath);
    // The record's removal is the rename's last.
    const int removals = static_cast<int>(std::count(steps.begin(), steps.end(), FileStep::Remove));
    StartFrom(QStringLiteral("pristine"));
    told_.clear();
    InjectFileFault(SyncAfterRemoval(steps, removals));
    stored = rename();
    ClearFileFault();
    ASSERT_TRUE(stored);
    EXPECT_EQ(
        Told().toStdString(),
        ("Card Folder: " + QDir::toNativeSeparators(Data(QStringLiteral("AnneLeigh1003.rnm"))) +
         " was removed, but the removal may not survive a power failure (Input/output "
         "error).\n\nThe rename is finished.")
            .toStdString());
    EXPECT_EQ(Differences(renamed, ListFolder(DataPath)), "");
}

// Grace, reported by e-mail and with a message she read, goes to the past list and comes back to
// her slot: her record, cards, mailbox and notification choice are as they were. What stays is
// the file of kept choices, empty. Each step failing in turn leaves her in one list, and doing
// it again brings the same.
TEST_F(EmployeeRoundTripTest, PastAndBackBringsGraceBackAsSheWas) {
    const int grace = RealisticSlots::kGrace;
    const auto pastRecord = [] {
        LoadInactive();
        const auto it = std::find_if(
            PastEntries.begin(), PastEntries.end(),
            [](const ListEntry& e) { return e.text.contains(QStringLiteral("Hopper")); });
        return it == PastEntries.end() ? 0 : it->slot;
    };
    const auto toPast = [grace] {
        const int position = PositionOf(grace);
        return position >= 0 && MoveToPast(position).has_value();
    };
    const auto back = [&pastRecord] {
        const int record = pastRecord();
        return record > 0 && MoveBack(record, ComeBackCardFolderTaken).has_value();
    };
    const auto again = [](const std::function<bool()>& op) {
        return [op](bool clean) {
            if (!clean) {
                op();
            }
        };
    };
    // In one list, never in both or neither; but where the disk would not let a step be taken
    // back either, the user is told of the copy in the other list.
    const auto inOneList = [this](const Listing&) {
        if (Told().contains(QStringLiteral("also hold")) && ToldAReason()) {
            return;
        }
        IoStatus status;
        const auto current = FindEmployeeSlot(
            [](const EmployeeRecord& e) { return e.LastName.Trimmed() == QLatin1String("Hopper"); },
            nullptr, &status);
        const auto past = ReadInactiveRecords(status);
        ASSERT_TRUE(current && past) << status.message.toStdString();
        const auto pastCount =
            std::count_if(past->begin(), past->end(), [](const EmployeeRecord& e) {
                return !IsFreeInactiveRecord(e) && e.LastName.Trimmed() == QLatin1String("Hopper");
            });
        EXPECT_EQ((*current != 0 ? 1 : 0) + pastCount, 1);
    };

    const Listing before = ListFolder(DataPath);
    ASSERT_TRUE(toPast()) << Told().toStdString();
    EXPECT_NE(SmtpSetup.NotifyEmployees[grace], SmtpSetupRecord::kNotifyEmployee);
    const Listing gone = ListFolder(DataPath);
    ASSERT_TRUE(CopyFolder(DataPath, Kept(QStringLiteral("gone"))));
    ASSERT_TRUE(back()) << Told().toStdString();
    EXPECT_TRUE(told_.isEmpty()) << Told().toStdString();
    EXPECT_EQ(Emp[grace].LastName.Trimmed(), QStringLiteral("Hopper"));
    EXPECT_EQ(SmtpSetup.NotifyEmployees[grace], SmtpSetupRecord::kNotifyEmployee);
    const Listing returned = ListFolder(DataPath);
    EXPECT_EQ(returned.value(QStringLiteral("NotifyKept.txt")).bytes, QByteArray());
    // The files rewritten keep their mode but what it gives others.
    EXPECT_EQ(Differences(before, returned),
              Named({QStringLiteral("added: NotifyKept.txt"),
                     QStringLiteral("changed mode: ERecs.dat (0640, was 0644)"),
                     QStringLiteral("changed mode: PwlSMTPSetup.inf (0640, was 0644)")}));

    FailEachStep({QStringLiteral("pristine"), toPast, again(toPast), inOneList}, before, gone);
    FailEachStep({QStringLiteral("gone"), back, again(back), inOneList}, gone, returned);
}

// Ann, reported by e-mail, is deleted and the employee database restored from the day's copy
// that the window's Copy made: she is back in her slot and reported again, and what the restore
// replaced is kept beside. Each step of the deletion and of the restore failing in turn is
// told, and doing it again brings the same.
TEST_F(EmployeeRoundTripTest, DeleteAndRestoreBringsAnnBackAsSheWas) {
    const int ann = RealisticSlots::kAnn;
    ASSERT_TRUE(CopyEmployeeDatabase(Today()));
    const Listing copied = ListFolder(DataPath);
    ASSERT_TRUE(CopyFolder(DataPath, Kept(QStringLiteral("copied"))));
    const auto remove = [ann] {
        const int position = PositionOf(ann);
        return position >= 0 && DeleteName(position);
    };
    const auto restore = [this] {
        const DatabaseRestoreOutcome r = RestoreEmployeeFile(DailyCopyNames().value(0));
        if (!r.message.isEmpty()) {
            told_ << r.message;
        }
        return r.result == DatabaseRestoreResult::Done;
    };
    const auto again = [](const std::function<bool()>& op) {
        return [op](bool clean) {
            if (!clean) {
                op();
            }
        };
    };
    ASSERT_TRUE(remove()) << Told().toStdString();
    EXPECT_TRUE(told_.isEmpty()) << Told().toStdString();
    const Listing deleted = ListFolder(DataPath);
    ASSERT_TRUE(CopyFolder(DataPath, Kept(QStringLiteral("deleted"))));
    ASSERT_TRUE(restore()) << Told().toStdString();
    EXPECT_TRUE(told_.isEmpty()) << Told().toStdString();
    EXPECT_EQ(Emp[ann].LastName.Trimmed(), QStringLiteral("Lee"));
    EXPECT_EQ(SmtpSetup.NotifyEmployees[ann], SmtpSetupRecord::kNotifyEmployee);
    const Listing restored = ListFolder(DataPath);
    EXPECT_EQ(
        Differences(copied, restored),
        Named({QStringLiteral("added: IAEmployee.bak"), QStringLiteral("added: NotifyKept.txt"),
               QStringLiteral("added: PwlEmployeeV6.bak"),
               QStringLiteral("changed mode: ERecs.dat (0640, was 0644)"),
               QStringLiteral("changed mode: IAEmployee.Dat (0640, was 0644)"),
               QStringLiteral("changed mode: PwlEmployeeV6.dat (0640, was 0644)"),
               QStringLiteral("changed mode: PwlSMTPSetup.inf (0640, was 0644)")}));
    EXPECT_EQ(restored.value(QStringLiteral("PwlEmployeeV6.bak")).bytes,
              deleted.value(QStringLiteral("PwlEmployeeV6.dat")).bytes);
    EXPECT_EQ(restored.value(QStringLiteral("IAEmployee.bak")).bytes,
              copied.value(QStringLiteral("IAEmployee.Dat")).bytes);

    FailEachStep({QStringLiteral("copied"), remove, again(remove), nullptr}, copied, deleted);
    FailEachStep({QStringLiteral("deleted"), restore, again(restore), nullptr}, deleted, restored);
}

// Whether `path` of a listing is the employee file, which a save rewrites in the window's form.
bool IsEmployeeFile(const QString& path) {
    return path == QLatin1String(kEmployeeFile);
}

// Whether `path` of a listing is a temporary file of a write that a kill stopped.
bool IsSaveTemp(const QString& path) {
    return IsSaveTempName(QFileInfo(path).fileName());
}

// Mario is deleted, his cards kept in their folder: the punched ones archived, one blank card
// left, just like a blank card of Ann's, and a message in his mailbox. Saving Ann without a
// change moves, removes and relabels nothing of his: the folder is as it was but for Ann's
// record. So again with each step of the save failing in turn, and then saved again.
TEST_F(EmployeeRoundTripTest, ASaveLeavesADeletedEmployeesFolderAlone) {
    const int ann = RealisticSlots::kAnn;
    const int mario = RealisticSlots::kMario;
    const QString marioFolder = CardFolderPath(Emp[mario]).value();
    const QString archive = Data(QStringLiteral("Card Archive/")) + CardFolderName(Emp[mario]);
    ASSERT_TRUE(QDir().mkpath(archive));
    for (const QString& card : QDir(marioFolder).entryList(QDir::Files)) {
        ASSERT_TRUE(QFile::rename(marioFolder + '/' + card, archive + '/' + card));
    }
    const QDate week(2026, 12, 21);
    const CardBuilder marioBlank(Emp[mario], week);
    const CardBuilder annBlank(Emp[ann], week);
    ASSERT_TRUE(WriteCard(marioFolder + '/' + marioBlank.FileName(), marioBlank.Build()));
    ASSERT_TRUE(
        WriteCard(CardFolderPath(Emp[ann]).value() + '/' + annBlank.FileName(), annBlank.Build()));
    const QString mailbox =
        Data(QStringLiteral("Messages/")) + EmployeeMailboxFolderName(Emp[mario]);
    ASSERT_TRUE(QDir().mkpath(mailbox));
    WriteBytes(mailbox + QStringLiteral("/Management 12-14-2026 0900 New.txt"),
               "Please see the office.");
    const EmployeeRecord marioRecord = Emp[mario];
    ASSERT_TRUE(DeleteName(PositionOf(mario))) << Told().toStdString();
    ASSERT_TRUE(CopyFolder(DataPath, Kept(QStringLiteral("mario deleted"))));

    StartFrom(QStringLiteral("mario deleted"));
    const Listing before = ListFolder(DataPath);
    const auto save = [ann] { return Save(DisplayEmployee(Emp[ann]).values, ann, Emp[ann]); };
    ASSERT_TRUE(save()) << Told().toStdString();
    EXPECT_TRUE(told_.isEmpty()) << Told().toStdString();
    const Listing saved = ListFolder(DataPath);
    EXPECT_EQ(Lines(ListingDifferences(before, saved, IsEmployeeFile)).toStdString(), "");
    CardsFoundUnderTheirOwn({{Emp[ann], CardsIn(before, CardFolderName(Emp[ann]))},
                             {marioRecord, CardsIn(before, CardFolderName(marioRecord))}});

    FailEachStep({QStringLiteral("mario deleted"), save,
                  [&save](bool clean) {
                      if (!clean) {
                          save();
                      }
                  },
                  nullptr},
                 before, saved);
}

// Ann's rename to Anne Leigh is stopped at each of its steps on one computer (killed there);
// another computer then saves her as the employee file holds her. That save leaves the stopped
// rename's folder, copies and record alone (but finishes the rename when its record was stored
// with her); the rename saved again on the first computer then leaves the folder as a rename
// that was never stopped.
TEST_F(EmployeeRoundTripTest, ARenameStoppedOnOneComputerIsLeftAloneByAnotherSave) {
    const int ann = RealisticSlots::kAnn;
    const auto rename = [ann] {
        return Save(WithName(ann, QStringLiteral("Anne"), QStringLiteral("Leigh")), ann, Emp[ann]);
    };
    const auto steps = CountSteps([&] { rename(); });
    StartFrom(QStringLiteral("pristine"));
    const QStringList annCards = CardsIn(ListFolder(DataPath), QStringLiteral("AnnLee1003"));
    ASSERT_TRUE(rename());
    const Listing renamed = ListFolder(DataPath);
    const QStringList anneCards = CardsIn(renamed, QStringLiteral("AnneLeigh1003"));
    ASSERT_EQ(anneCards.size(), annCards.size());
    int stoppedBeforeStored = 0;
    for (const FileFault& kill : KillsOverSteps(steps)) {
        SCOPED_TRACE(Describe(kill));
        StartFrom(QStringLiteral("pristine"));
        ASSERT_TRUE(RunKilled(kill, [&] { rename(); }));
        ReleaseAllLocks();
        ReadAgain();
        const Listing stopped = ListFolder(DataPath);
        const bool storedThere = Emp[ann].FirstName.Trimmed() == QLatin1String("Anne");
        ASSERT_TRUE(Save(DisplayEmployee(Emp[ann]).values, ann, Emp[ann])) << Told().toStdString();
        if (!storedThere) {
            ++stoppedBeforeStored;
            EXPECT_EQ(Lines(ListingDifferences(stopped, ListFolder(DataPath), IsEmployeeFile))
                          .toStdString(),
                      "");
            EXPECT_TRUE(told_.isEmpty()) << Told().toStdString();
            CardsFoundUnderTheirOwn({{Emp[ann], annCards}});
            told_.clear();
            ASSERT_TRUE(rename()) << Told().toStdString();
        }
        CardsFoundUnderTheirOwn({{Emp[ann], anneCards}});
        EXPECT_FALSE(ToldAReason()) << Told().toStdString();
        EXPECT_EQ(
            Lines(ListingDifferences(renamed, ModesAsIn(renamed, ListFolder(DataPath)), IsSaveTemp))
                .toStdString(),
            "")
            << Told().toStdString();
    }
    EXPECT_GT(stoppedBeforeStored, 0);
}

// A rename whose first old card could not be taken away leaves it in the old folder (told, and
// recorded). A punch then changes that card through a computer that still shows it. Saving Anne
// again brings the card across as it is now, with her new name, and says nothing; meanwhile a
// new "Ann Lee 1003" is refused that folder with its unfinished card, and is taken once the
// rename is finished.
TEST_F(EmployeeRoundTripTest, ARenameLeftHalfDoneIsFinishedWithTheCardAsItIsThen) {
    const int ann = RealisticSlots::kAnn;
    ASSERT_TRUE(
        Save(WithName(ann, QStringLiteral("Anne"), QStringLiteral("Leigh")), ann, Emp[ann]));
    const Listing renamed = ListFolder(DataPath);
    StartFrom(QStringLiteral("pristine"));
    InjectFileFault({FileStep::Remove, 1, FileFaultKind::IoError, false});
    const bool stored =
        Save(WithName(ann, QStringLiteral("Anne"), QStringLiteral("Leigh")), ann, Emp[ann]);
    ClearFileFault();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(Told().contains(QStringLiteral("Save the employee again"))) << Told().toStdString();
    const QString oldFolder = Data(QStringLiteral("PwlCards/AnnLee1003"));
    const QStringList left = QDir(oldFolder).entryList({QStringLiteral("*.Crd")}, QDir::Files);
    ASSERT_EQ(left.size(), 1);
    const QStringList anneCards = CardsIn(renamed, QStringLiteral("AnneLeigh1003"));
    CardsFoundUnderTheirOwn(
        {{Emp[ann], anneCards},
         {Emp[ann], {QStringLiteral("AnnLee1003/") + left[0]}, QStringLiteral("AnnLee1003")}});
    CardSet card{};
    ASSERT_TRUE(ReadCard(oldFolder + '/' + left[0], card));
    card[1].DayNote1[6] = QStringLiteral("came in to count stock");
    ASSERT_TRUE(WriteCard(oldFolder + '/' + left[0], card));

    // A new employee of the old name is not given the card.
    told_.clear();
    EmployeeWindowValues hire = WindowValuesFor(QStringLiteral("Lee"), QStringLiteral("1003"));
    hire.Label1[1] = QStringLiteral("Ann");
    hire.PinNo = QStringLiteral("7531");
    const Listing beforeHire = ListFolder(DataPath);
    EXPECT_FALSE(StoreEmployee(hire, true, 0, EmployeeRecord{}, -1).stored);
    EXPECT_TRUE(Told().contains(QStringLiteral("not finished"))) << Told().toStdString();
    EXPECT_EQ(Differences(beforeHire, ListFolder(DataPath)), "");

    told_.clear();
    ASSERT_TRUE(Save(DisplayEmployee(Emp[ann]).values, ann, Emp[ann]));
    EXPECT_TRUE(told_.isEmpty()) << Told().toStdString();
    EXPECT_FALSE(QFileInfo::exists(oldFolder));
    CardSet finished{};
    ASSERT_TRUE(ReadCard(Data(QStringLiteral("PwlCards/AnneLeigh1003/")) + left[0], finished));
    EXPECT_EQ(finished[1].DayNote1[6].Trimmed(), QStringLiteral("came in to count stock"));
    EXPECT_EQ(finished[1].EmployeeName.Trimmed(), QStringLiteral("Leigh , Anne"));
    CardsFoundUnderTheirOwn({{Emp[ann], anneCards}});
    // All else as a rename that went through at once, and no record left.
    const QString changed = QStringLiteral("PwlCards/AnneLeigh1003/") + left[0];
    EXPECT_EQ(Lines(ListingDifferences(renamed, ListFolder(DataPath),
                                       [&changed](const QString& path) {
                                           return path == changed || IsEmployeeFile(path);
                                       }))
                  .toStdString(),
              "");

    told_.clear();
    const StoreOutcome hired = StoreEmployee(hire, true, 0, EmployeeRecord{}, -1);
    ASSERT_TRUE(hired.stored) << Told().toStdString();
    CardsFoundUnderTheirOwn({{Emp[ann], anneCards}, {Emp[hired.slot], {}}});
}

struct SharedFolderCase {
    const char* name;
    const char* secondSsn;  // the other Maria's SSN; the first's is 111-11-1111
    bool toldApart;         // the first Maria's cards can be told from the other's
};

const SharedFolderCase kSharedFolders[] = {
    {"SSNs tell the two apart", "222-22-2222", true},
    {"one SSN for both", "111-11-1111", false},
};

// Two Maria Garcias with no number share the card folder MariaGarcia: the first with her five
// cards, the second with one. The second is given the number 2 (told that her card stays); then
// the first is renamed Mariah: only her own cards follow, relabelled; the other Maria's card
// stays where it was, untouched, and is named. Where the cards cannot be told apart none of
// them moves, and each is named. Each step failing in turn, and done again, comes to the same.
TEST_F(EmployeeRoundTripTest, TwoEmployeesOnOneFolderRenamedOneAfterTheOther) {
    for (const SharedFolderCase& c : kSharedFolders) {
        SCOPED_TRACE(c.name);
        StartFrom(QStringLiteral("pristine"));
        const int first = RealisticSlots::kMaria;
        const int second = RealisticSlots::kMario;
        EmployeeRecord one = Emp[first];
        one.EmployeeNumber = "";
        one.Ssn = "111-11-1111";
        EmployeeRecord two = Emp[second];
        two.FirstName = "Maria";
        two.EmployeeNumber = "";
        two.Ssn = c.secondSsn;
        const QString shared = Data(QStringLiteral("PwlCards/MariaGarcia"));
        ASSERT_TRUE(QDir().mkpath(shared));
        const QString firstFolder = CardFolderPath(Emp[first]).value();
        const QStringList firstCards = QDir(firstFolder).entryList(QDir::Files);
        for (const QString& name : firstCards) {
            CardSet set{};
            ASSERT_TRUE(ReadCard(firstFolder + '/' + name, set));
            set[1].EmployeeName = EmployeeDisplayName(one);
            set[1].EmployeeNumber = "";
            set[1].Ssn = one.Ssn.Trimmed();
            ASSERT_TRUE(WriteCard(shared + '/' + name, set));
        }
        ASSERT_TRUE(QDir(firstFolder).removeRecursively());
        ASSERT_TRUE(QDir(CardFolderPath(Emp[second]).value()).removeRecursively());
        const CardBuilder secondCard(two, QDate(2026, 12, 21));
        ASSERT_TRUE(WriteCard(shared + '/' + secondCard.FileName(), secondCard.Build()));
        ASSERT_TRUE(WriteEmployeeSlot(first, one).ok);
        ASSERT_TRUE(WriteEmployeeSlot(second, two).ok);
        ASSERT_TRUE(CopyFolder(DataPath, Kept(QStringLiteral("two marias"))));
        StartFrom(QStringLiteral("two marias"));
        const Listing sharing = ListFolder(DataPath);
        const QByteArray secondBytes =
            sharing.value(QStringLiteral("PwlCards/MariaGarcia/") + secondCard.FileName()).bytes;
        const QStringList sharedCards = CardsIn(sharing, QStringLiteral("MariaGarcia"));
        QStringList firstShared;
        for (const QString& name : firstCards) {
            firstShared << QStringLiteral("MariaGarcia/") + name;
        }
        const QStringList secondShared = {QStringLiteral("MariaGarcia/") + secondCard.FileName()};
        ASSERT_EQ(sharedCards.size(), firstShared.size() + 1);
        CardsFoundUnderTheirOwn({{Emp[first], firstShared}, {Emp[second], secondShared}});

        const auto number = [second] {
            EmployeeWindowValues w = DisplayEmployee(Emp[second]).values;
            w.Label1[4] = QStringLiteral("2");
            return Save(w, second, Emp[second]);
        };
        ASSERT_TRUE(number()) << Told().toStdString();
        EXPECT_TRUE(Told().contains(QStringLiteral("the cards stay in MariaGarcia")))
            << Told().toStdString();
        const Listing numbered = ListFolder(DataPath);
        EXPECT_EQ(Lines(ListingDifferences(sharing, numbered, IsEmployeeFile)).toStdString(), "");
        CardsFoundUnderTheirOwn({{Emp[first], firstShared},
                                 {Emp[second], secondShared, QStringLiteral("MariaGarcia")}});
        ASSERT_TRUE(CopyFolder(DataPath, Kept(QStringLiteral("numbered"))));

        const auto rename = [first] {
            return Save(WithName(first, QStringLiteral("Mariah"), QStringLiteral("Garcia")), first,
                        Emp[first]);
        };
        told_.clear();
        ASSERT_TRUE(rename()) << Told().toStdString();
        const Listing renamed = ListFolder(DataPath);
        // The other Maria's card stays as it was, and is named.
        EXPECT_EQ(
            renamed.value(QStringLiteral("PwlCards/MariaGarcia/") + secondCard.FileName()).bytes,
            secondBytes);
        EXPECT_TRUE(Told().contains(secondCard.FileName())) << Told().toStdString();
        for (const QString& name : firstCards) {
            const QString moved = QStringLiteral("PwlCards/MariahGarcia/") + name;
            const QString stayed = QStringLiteral("PwlCards/MariaGarcia/") + name;
            EXPECT_EQ(renamed.contains(moved), c.toldApart) << name.toStdString();
            EXPECT_EQ(renamed.contains(stayed), !c.toldApart) << name.toStdString();
            if (c.toldApart) {
                CardSet set{};
                ASSERT_TRUE(ReadCard(Data(moved), set));
                EXPECT_EQ(set[1].EmployeeName.Trimmed(), QStringLiteral("Garcia , Mariah"));
            } else {
                EXPECT_EQ(renamed.value(stayed), numbered.value(stayed)) << name.toStdString();
                EXPECT_TRUE(Told().contains(name)) << Told().toStdString();
            }
        }
        QStringList firstMoved;
        for (const QString& name : firstCards) {
            firstMoved << QStringLiteral("MariahGarcia/") + name;
        }
        CardsFoundUnderTheirOwn(
            {c.toldApart ? CardsOf{Emp[first], firstMoved, {}}
                         : CardsOf{Emp[first], firstShared, QStringLiteral("MariaGarcia")},
             {Emp[second], secondShared, QStringLiteral("MariaGarcia")}});
        if (!c.toldApart) {
            continue;
        }
        const auto again = [](const std::function<bool()>& op) {
            return [op](bool clean) {
                if (!clean) {
                    op();
                }
            };
        };
        FailEachStep({QStringLiteral("two marias"), number, again(number), nullptr}, sharing,
                     numbered);
        FailEachStep({QStringLiteral("numbered"), rename, again(rename), nullptr}, numbered,
                     renamed);
    }
}

}  // namespace
}  // namespace pw::test
