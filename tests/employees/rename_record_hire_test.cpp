// The record a rename leaves while it is not finished, over a program folder as a small business
// holds it: it keeps a new employee only from the card folder it names, one that cannot be read
// says where it is and how to get past it, and it does not outlive its employee: a delete or a
// move to the past list settles it, and one left by an employee who is gone stands in nobody's
// way. Each case compares the whole program folder before and after.
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_folder_share.h"
#include "core/data_names.h"
#include "core/mailbox_name.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "employees/employee_display.h"
#include "employees/employee_save.h"
#include "store/employee_lists.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/realistic_folder.h"
#include "support/told_messages.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <functional>

namespace pw::test {
namespace {

using Listing = QMap<QString, ListedFile>;

// The employee files, which every hire, delete and move rewrites.
bool IsEmployeeFile(const QString& path) {
    return path == QLatin1String(kEmployeeFile) || path == QLatin1String("ERecs.dat") ||
           path == QLatin1String(kInactiveFile);
}

QString Lines(const QStringList& lines) {
    return lines.join(QLatin1Char('\n'));
}

class RenameRecordHireTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        StartProgramFolder(QStringLiteral("program"));
        ASSERT_TRUE(PutRealisticFolder());
        KeepMessagesIn(told_);
    }

    QString Told() const { return told_.join(QStringLiteral(" | ")); }

    // A new employee saved by the employee window.
    static StoreOutcome Hire(const QString& first, const QString& last, const QString& number) {
        EmployeeWindowValues w = NewEmployeeValues();
        w.Label1[0] = last;
        w.Label1[1] = first;
        w.Label1[4] = number;
        w.PinNo = QStringLiteral("2468");
        return StoreEmployee(w, true, 0, EmployeeRecord{}, 0);
    }

    static int PositionOf(int slot) {
        const std::vector<ListEntry>& list = EmployeeWindowList();
        const auto it = std::find_if(list.begin(), list.end(),
                                     [slot](const ListEntry& e) { return e.slot == slot; });
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    }

    // The window's Save of the employee in `slot` with the name and number changed.
    static bool Rename(int slot, const QString& first, const QString& last, const QString& number) {
        const EmployeeRecord before = Emp[slot];
        EmployeeWindowValues w = DisplayEmployee(before).values;
        w.Label1[0] = last;
        w.Label1[1] = first;
        w.Label1[4] = number;
        return StoreEmployee(w, false, static_cast<int16_t>(slot), before, PositionOf(slot)).stored;
    }

    // Carl Young 789 is hired and gets two cards, an archived card and a message; then he is
    // renamed Zed Zee 1. Every card and the archived card move, but the mailbox cannot follow
    // (the new mailbox holds another message of the same name), so the rename's record stays
    // and the user is told to save again. Carl's slot.
    int CarlRenamedZedWithTheMailboxLeft() {
        const StoreOutcome carl =
            Hire(QStringLiteral("Carl"), QStringLiteral("Young"), QStringLiteral("789"));
        EXPECT_TRUE(carl.stored) << Told().toStdString();
        const EmployeeRecord e = Emp[carl.slot];
        const QString folder = CardFolderPath(e).value();
        EXPECT_TRUE(QDir().mkpath(folder));
        for (const QDate& first : {QDate(2026, 12, 7), QDate(2026, 12, 14)}) {
            CardBuilder b(e, first);
            b.Punch(1, 0, QStringLiteral("08:00 am"), first);
            EXPECT_TRUE(WriteCard(folder + QLatin1Char('/') + b.FileName(), b.Build()));
        }
        const QString archive = Data(QStringLiteral("Card Archive/CarlYoung789"));
        EXPECT_TRUE(QDir().mkpath(archive));
        const CardBuilder old(e, QDate(2026, 11, 2));
        EXPECT_TRUE(WriteCard(archive + QLatin1Char('/') + old.FileName(), old.Build()));
        const QString message = QStringLiteral("/12-14-26083000 am0 New.txt");
        WriteBytes(Data(QStringLiteral("Messages/Young , Carl")) + message, "Carl's message");
        WriteBytes(Data(QStringLiteral("Messages/Zee , Zed")) + message, "Another message");
        told_.clear();
        EXPECT_TRUE(
            Rename(carl.slot, QStringLiteral("Zed"), QStringLiteral("Zee"), QStringLiteral("1")));
        EXPECT_TRUE(Told().contains(QStringLiteral("Save the employee again")))
            << Told().toStdString();
        EXPECT_TRUE(QFileInfo::exists(Data(QStringLiteral("ZedZee1.rnm"))));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
        told_.clear();
        return carl.slot;
    }

    QStringList told_;
};

// A record of a rename into CarlYoung789 that cannot be read keeps only a new employee of that
// card folder out, and the refusal names the record and the way past it; a new employee of
// another name is saved, and nothing else changes.
TEST_F(RenameRecordHireTest, AnUnreadableRecordKeepsOutOnlyTheFolderItIsNamedAfter) {
    const QString record = Data(QStringLiteral("CarlYoung789.rnm"));
    const QString elsewhere = dir_.filePath(QStringLiteral("record elsewhere"));
    WriteBytes(elsewhere,
               "Punchwell rename record\nOld card folder: AnnLee1003\n"
               "New card folder: CarlYoung789\n");
    struct Case {
        const char* what;
        std::function<void()> put;
        const char* number;  // of the employee of another name hired beside it
    };
    const Case cases[] = {
        {"damaged", [&] { WriteBytes(record, "Punchwell rename record\nOld card fol"); }, "51"},
        {"empty", [&] { WriteBytes(record, QByteArray()); }, "52"},
        {"a link", [&] { ASSERT_TRUE(QFile::link(elsewhere, record)); }, "53"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(record);
        c.put();
        told_.clear();
        const Listing before = ListFolder(DataPath);
        EXPECT_FALSE(
            Hire(QStringLiteral("Carl"), QStringLiteral("Young"), QStringLiteral("789")).stored);
        const QString path = QDir::toNativeSeparators(record);
        EXPECT_TRUE(Told().contains(QStringLiteral("When no rename into CarlYoung789 is under "
                                                   "way, remove the file ") +
                                    path))
            << Told().toStdString();
        EXPECT_EQ(Lines(ListingDifferences(before, ListFolder(DataPath))).toStdString(), "");

        told_.clear();
        const StoreOutcome dana =
            Hire(QStringLiteral("Dana"), QStringLiteral("Fox"), QString::fromLatin1(c.number));
        EXPECT_TRUE(dana.stored) << Told().toStdString();
        EXPECT_TRUE(told_.isEmpty()) << Told().toStdString();
        EXPECT_EQ(
            Lines(ListingDifferences(before, ListFolder(DataPath), IsEmployeeFile)).toStdString(),
            "");
    }
}

// Carl Young 789, renamed Zed Zee 1 with his mailbox left behind, leaves the current employees:
// the rename is finished as far as it goes and then ended, what stays is told, and a new Carl
// Young 789 is then hired. Nothing but the employee files and the record changes.
TEST_F(RenameRecordHireTest, AnEmployeeLeavingEndsTheirRenameAndANewCarlIsHired) {
    struct Case {
        const char* what;
        std::function<bool(int position)> leave;
    };
    const Case cases[] = {
        {"deleted", [](int position) { return DeleteEmployee(position); }},
        {"moved to the past list",
         [](int position) { return MoveEmployeeToPast(position).has_value(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartProgramFolder(QStringLiteral("program"));
        ASSERT_TRUE(PutRealisticFolder());
        const int zed = CarlRenamedZedWithTheMailboxLeft();
        const Listing renamed = ListFolder(DataPath);

        ASSERT_TRUE(c.leave(PositionOf(zed))) << Told().toStdString();
        EXPECT_TRUE(Told().contains(QStringLiteral("Young , Carl")) &&
                    Told().contains(QStringLiteral("Its record was removed")))
            << Told().toStdString();
        const Listing left = ListFolder(DataPath);
        EXPECT_EQ(Lines(ListingDifferences(renamed, left, IsEmployeeFile)).toStdString(),
                  "missing: ZedZee1.rnm");

        told_.clear();
        EXPECT_TRUE(
            Hire(QStringLiteral("Carl"), QStringLiteral("Young"), QStringLiteral("789")).stored)
            << Told().toStdString();
        EXPECT_TRUE(told_.isEmpty()) << Told().toStdString();
        EXPECT_EQ(
            Lines(ListingDifferences(left, ListFolder(DataPath), IsEmployeeFile)).toStdString(),
            "");
    }
}

// A record whose old folder holds nothing it names any more does not keep a new Carl Young 789
// out, while Zed stays with his mailbox left behind; the record then keeps only what is left to
// do, so that saving Zed again takes nothing of the new Carl's.
TEST_F(RenameRecordHireTest, ARecordWhoseCardsAreAcrossLetsTheHireThrough) {
    const int zed = CarlRenamedZedWithTheMailboxLeft();
    const QString carlFolder = Data(QStringLiteral("PwlCards/CarlYoung789"));
    Listing before = ListFolder(DataPath);
    const StoreOutcome carl =
        Hire(QStringLiteral("Carl"), QStringLiteral("Young"), QStringLiteral("789"));
    ASSERT_TRUE(carl.stored) << Told().toStdString();
    EXPECT_TRUE(told_.isEmpty()) << Told().toStdString();
    EXPECT_EQ(Lines(ListingDifferences(before, ListFolder(DataPath),
                                       [](const QString& path) {
                                           return IsEmployeeFile(path) ||
                                                  path == QLatin1String("ZedZee1.rnm");
                                       }))
                  .toStdString(),
              "");

    // The new Carl's card of a week the rename named; then Zed is saved again.
    const CardBuilder week(Emp[carl.slot], QDate(2026, 12, 14));
    const QString card = carlFolder + QLatin1Char('/') + week.FileName();
    ASSERT_TRUE(QDir().mkpath(carlFolder));
    ASSERT_TRUE(WriteCard(card, week.Build()));
    const QByteArray newCarlsCard = ReadBytes(card);
    before = ListFolder(DataPath);
    told_.clear();
    ASSERT_TRUE(Rename(zed, QStringLiteral("Zed"), QStringLiteral("Zee"), QStringLiteral("1")));
    EXPECT_EQ(ReadBytes(card), newCarlsCard);
    // The mailbox the record names is the new Carl's now: it stays, named, and the record goes.
    EXPECT_TRUE(Told().contains(QStringLiteral("Young , Carl"))) << Told().toStdString();
    EXPECT_EQ(Lines(ListingDifferences(before, ListFolder(DataPath), IsEmployeeFile)).toStdString(),
              "missing: ZedZee1.rnm");
}

// A record left by an employee who is gone (deleted where the delete did not settle the
// rename) does not keep a new Carl Young 789 out: it is removed, told, and nothing moves.
TEST_F(RenameRecordHireTest, ARecordOfAnEmployeeWhoIsGoneLetsTheHireThrough) {
    const int zed = CarlRenamedZedWithTheMailboxLeft();
    ASSERT_TRUE(DeleteName(PositionOf(zed)));
    ASSERT_TRUE(QFileInfo::exists(Data(QStringLiteral("ZedZee1.rnm"))));
    told_.clear();
    const Listing before = ListFolder(DataPath);
    EXPECT_TRUE(Hire(QStringLiteral("Carl"), QStringLiteral("Young"), QStringLiteral("789")).stored)
        << Told().toStdString();
    EXPECT_TRUE(Told().contains(QStringLiteral("Zee , Zed 1 is neither a current nor a past "
                                               "employee")) &&
                Told().contains(QStringLiteral("The mailbox Young , Carl stays.")))
        << Told().toStdString();
    EXPECT_EQ(Lines(ListingDifferences(before, ListFolder(DataPath), IsEmployeeFile)).toStdString(),
              "missing: ZedZee1.rnm");
}

}  // namespace
}  // namespace pw::test
