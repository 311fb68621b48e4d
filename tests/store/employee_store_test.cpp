#include "store/employee_store.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/state_totals.h"
#include "platform/file_lock.h"
#include "platform/file_steps.h"
#include "store/employee_lists.h"
#include "store/employee_shift.h"
#include "store/store_messages.h"
#include "support/builders.h"
#include "support/fault_cases.h"
#include "support/fixture.h"
#include "write/write_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QtEndian>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <random>

namespace pw::test {
namespace {

EmployeeRecord Person(const QString& last, const QString& number) {
    return EmployeeBuilder().Name("Pat", "", last).Number(number).Build();
}

class EmployeeStoreTest : public PunchwellTest {
protected:
    // An employee file of 200 records holding `people` at their slots, in stored form.
    void WriteTable(const std::map<int, EmployeeRecord>& people, int records = 200) {
        QByteArray bytes(records * 692, '\0');
        for (const auto& [slot, e] : people) {
            bytes.replace((slot - 1) * 692, 692, EncodeRecord(StoredEmployee(e)));
        }
        WriteBytes(Data("PwlEmployeeV6.dat"), bytes);
    }

    EmployeeRecord StoredAt(int slot) {
        EmployeeRecord e{};
        DecodeRecord(ReadBytes(Data("PwlEmployeeV6.dat")).mid((slot - 1) * 692, 692), e);
        return e;
    }

    std::vector<int> IndexFile() {
        const QByteArray bytes = ReadBytes(Data("ERecs.dat"));
        EXPECT_EQ(bytes.size(), 402);
        std::vector<int> marked;
        for (int n = 0; n <= 200 && 2 * n + 1 < bytes.size(); ++n) {
            if (qFromLittleEndian<qint16>(bytes.constData() + 2 * n) == 1) {
                marked.push_back(n);
            }
        }
        return marked;
    }

    // The window's values kept alive for the call they are passed to.
    EmployeeEdit Window(const QString& last, const QString& number) {
        window_ = WindowValuesFor(last, number);
        return WindowEdit(window_);
    }
    EmployeeWindowValues window_;
};

TEST_F(EmployeeStoreTest, SavedTableLoadsBackEqualWithShiftedActiveSlotsAndIndex) {
    int16_t slot = 0;
    for (const char* name : {"Cole", "Abbot", "Baker"}) {
        ASSERT_TRUE(SaveEmployees(kSaveNew, slot, Window(name, name)));
    }
    EXPECT_EQ(slot, 3);
    slot = 2;
    ASSERT_TRUE(SaveEmployees(kSaveDelete, slot));
    const auto saved = Emp;

    for (int n = 1; n <= 200; ++n) {
        Emp[static_cast<std::size_t>(n)] = EmployeeRecord{};
    }
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    EXPECT_EQ(Emp, saved);
    EXPECT_EQ(IndexFile(), (std::vector<int>{1, 3}));

    // On disk: active slots shifted, the deleted slot plain with its PIN blanked.
    EXPECT_NE(StoredAt(1).LastName.Trimmed(), QStringLiteral("Cole"));
    EXPECT_EQ(PlainEmployee(StoredAt(1)).LastName.Trimmed(), QStringLiteral("Cole"));
    const EmployeeRecord deleted = StoredAt(2);
    EXPECT_EQ(deleted.Active, 0);
    EXPECT_EQ(deleted.LastName.Trimmed(), QStringLiteral("Abbot"));
    EXPECT_TRUE(deleted.Pin.IsBlank());
    EXPECT_EQ(ReadBytes(Data("PwlEmployeeV6.dat")).size(), 200 * 692);
}

TEST_F(EmployeeStoreTest, NewEmployeeTakesFirstFreeSlotOfTheFile) {
    std::map<int, EmployeeRecord> people;
    for (int n = 1; n <= 10; ++n) {
        if (n != 3 && n != 7) {
            people[n] = Person(QStringLiteral("P%1").arg(n), QString::number(n));
        }
    }
    WriteTable(people);
    int16_t slot = 99;
    ASSERT_TRUE(SaveEmployees(kSaveNew, slot, Window("New", "77")));
    EXPECT_EQ(slot, 3);
    EXPECT_EQ(PlainEmployee(StoredAt(3)).EmployeeNumber.Trimmed(), QStringLiteral("77"));
    EXPECT_EQ(IndexFile().size(), 9u);
}

TEST_F(EmployeeStoreTest, TwoHundredEmployeesAreTheLimit) {
    std::map<int, EmployeeRecord> people;
    for (int n = 1; n <= 200; ++n) {
        people[n] = Person(QStringLiteral("P%1").arg(n), QString::number(n));
    }
    WriteTable(people);
    const QByteArray before = ReadBytes(Data("PwlEmployeeV6.dat"));
    MessageRecorder messages;
    int16_t slot = 12;
    EXPECT_FALSE(SaveEmployees(kSaveNew, slot, Window("New", "777")));
    EXPECT_EQ(slot, 12);
    EXPECT_EQ(messages.titles, QStringList{QStringLiteral("200 Employee Limit")});
    EXPECT_EQ(ReadBytes(Data("PwlEmployeeV6.dat")), before);
}

TEST_F(EmployeeStoreTest, BadFilesAreReportedOnceAndChangeNothing) {
    struct Case {
        const char* what;
        QString title;
    };
    const Case cases[] = {
        {"short file", QStringLiteral("Employees Not Loaded")},
        {"partial record", QStringLiteral("Employees Not Loaded")},
        {"missing file", QStringLiteral("Employees Not Loaded")},
        {"garbage records", QStringLiteral("Employees Not Loaded")},
        {"unreadable file", QStringLiteral(" Write Permission Denied")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(Data("")).removeRecursively();
        QDir().mkpath(Data(""));
        const std::string what = c.what;
        if (what == "short file") {
            WriteTable({{1, Person("Late", "5")}}, 10);
        } else if (what == "partial record") {
            WriteBytes(Data("PwlEmployeeV6.dat"), QByteArray(200 * 692 + 5, '\0'));
        } else if (what == "garbage records") {
            WriteBytes(Data("PwlEmployeeV6.dat"), QByteArray(200 * 692, 'Z'));
        } else if (what == "unreadable file") {
            QDir().mkpath(Data("PwlEmployeeV6.dat"));
        }
        Emp[4] = Person("Kept", "4");
        EmpInUse[4] = 1;
        EmpFileStamp = QStringLiteral("old");
        const auto table = Emp;
        MessageRecorder messages;
        for (int16_t mode : {kLoadAll, kLoadIndexed, kLoadKeepIndex}) {
            int16_t m = mode;
            ReadEmployees(m);
        }
        NewLoadEmployees();
        EXPECT_EQ(Emp, table);
        EXPECT_EQ(EmpInUse[4], 1);
        EXPECT_EQ(EmpFileStamp, QStringLiteral("old"));
        EXPECT_FALSE(QFileInfo::exists(Data("ERecs.dat")));
        EXPECT_EQ(messages.titles, QStringList{c.title});
    }
}

// A file of the right size whose records are not employee records is no empty table: the load
// says so and names the daily copies to restore from, and no new employee is written into it.
TEST_F(EmployeeStoreTest, AFileOfForeignRecordsIsReportedWithTheDailyCopies) {
    const QByteArray garbage(200 * 692, 'Z');
    WriteBytes(Data("PwlEmployeeV6.dat"), garbage);
    WriteBytes(Data("2026-12-10    THURSDAY  EDB.dat"), "thursday");
    WriteBytes(Data("2026-12-11    FRIDAY  EDB.dat"), "friday");
    MessageRecorder messages;
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    ASSERT_EQ(messages.titles, QStringList{QStringLiteral("Employees Not Loaded")});
    const QString text = messages.texts.join(QString());
    EXPECT_TRUE(text.contains(QStringLiteral("does not hold employee records")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("2026-12-11    FRIDAY  EDB.dat\n2026-12-10    THURSDAY  EDB.dat")))
        << text.toStdString();
    int16_t slot = 0;
    EXPECT_FALSE(SaveEmployees(kSaveNew, slot, Window("New", "77")));
    EXPECT_EQ(ReadBytes(Data("PwlEmployeeV6.dat")), garbage);
}

TEST_F(EmployeeStoreTest, IndexedLoadFallsBackToFullLoadWithoutAnIndex) {
    WriteTable({{2, Person("Two", "2")}, {5, Person("Five", "5")}});
    int16_t mode = kLoadIndexed;
    ReadEmployees(mode);
    EXPECT_EQ(mode, kLoadAll);
    EXPECT_EQ(IndexFile(), (std::vector<int>{2, 5}));
    EXPECT_EQ(Emp[5].LastName.Trimmed(), QStringLiteral("Five"));
    EXPECT_EQ(EmpFileStamp, EmployeeFileStamp());
    EXPECT_EQ(DialogCode, 0);
}

// The stamp a load keeps is the one the heartbeat's look at the file gives until the file
// changes: a file put back from a copy that kept the old time and size is a change too, and
// a file found under another spelling is stamped as the one found.
TEST_F(EmployeeStoreTest, TheStampOfALoadIsTheFilesUntilTheFileChanges) {
    const auto load = [] {
        int16_t mode = kLoadAll;
        ReadEmployees(mode);
    };
    WriteTable({{1, Person("One", "1")}});
    load();
    EXPECT_FALSE(EmpFileStamp.isEmpty());
    EXPECT_EQ(EmployeeFileStamp(), EmpFileStamp);

    // A copy with the same bytes and the same time put in its place.
    const QString path = Data("PwlEmployeeV6.dat");
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    WriteBytes(Data("copy.dat"), ReadBytes(path));
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(Data("copy.dat")).constData(), times, 0), 0);
    ASSERT_EQ(::rename(QFile::encodeName(Data("copy.dat")).constData(),
                       QFile::encodeName(path).constData()),
              0);
    EXPECT_NE(EmployeeFileStamp(), EmpFileStamp);
    load();
    EXPECT_EQ(EmployeeFileStamp(), EmpFileStamp);

    // Only another spelling of the name on disk.
    ASSERT_TRUE(QFile::rename(path, Data("pwlemployeev6.DAT")));
    EXPECT_NE(EmployeeFileStamp(), QString());
    load();
    EXPECT_EQ(Emp[1].LastName.Trimmed(), QStringLiteral("One"));
    EXPECT_EQ(EmployeeFileStamp(), EmpFileStamp);

    // No file: no stamp.
    ASSERT_TRUE(QFile::remove(Data("pwlemployeev6.DAT")));
    EXPECT_EQ(EmployeeFileStamp(), QString());
}

TEST_F(EmployeeStoreTest, IndexedLoadTrustsAnIndexOnlyWhileItAgreesWithTheEmployeeFile) {
    struct Case {
        const char* name;
        std::vector<int> marked;  // slots ERecs.dat marks
        int16_t modeAfter;
        int size = 402;  // of ERecs.dat
    };
    const std::vector<Case> cases = {
        {"index that agrees", {2, 5}, kLoadIndexed},
        {"index marking a freed slot", {2, 3, 5}, kLoadAll},
        {"index missing an employee (a save failed half-way)", {2}, kLoadAll},
        {"index with bytes past its slots", {2, 5}, kLoadIndexed, 900},
        {"index cut short", {2, 5}, kLoadAll, 401},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmployeeRecord freed = Person("Gone", "3");
        freed.Active = 0;
        WriteTable({{2, Person("Two", "2")}, {3, freed}, {5, Person("Five", "5")}});
        QByteArray index =
            QByteArray(std::min(c.size, 402), '\0') + QByteArray(std::max(0, c.size - 402), '\x01');
        for (int slot : c.marked) {
            index[2 * slot] = 1;
        }
        WriteBytes(Data("ERecs.dat"), index);
        Emp[5].LastName = "Stale";
        int16_t mode = kLoadIndexed;
        ReadEmployees(mode);
        EXPECT_EQ(mode, c.modeAfter);
        EXPECT_EQ(Emp[2].Active, -1);
        EXPECT_EQ(Emp[3].Active, 0);
        EXPECT_EQ(Emp[5].LastName.Trimmed(), QStringLiteral("Five"));
        ASSERT_EQ(MainEmployeeList().size(), 2u);
        if (c.size == 402 || c.modeAfter == kLoadAll) {
            EXPECT_EQ(IndexFile(), (std::vector<int>{2, 5}));
        }
    }
}

// A slot index that cannot be read is a folder that cannot be used: the indexed load says so
// and keeps the table.
TEST_F(EmployeeStoreTest, AnUnreadableIndexIsReportedAndChangesNothing) {
    WriteTable({{2, Person("Two", "2")}});
    QDir().mkpath(Data("ERecs.dat"));
    Emp[4] = Person("Kept", "4");
    const auto table = Emp;
    MessageRecorder messages;
    int16_t mode = kLoadIndexed;
    ReadEmployees(mode);
    EXPECT_EQ(Emp, table);
    EXPECT_EQ(messages.titles, QStringList{QStringLiteral(" Write Permission Denied")});
}

TEST_F(EmployeeStoreTest, MainListsLeaveOutUnlistedAndMergeDepartmentsIgnoringCase) {
    EmployeeRecord a = Person("Zed", "1");
    a.Department = "sales";
    EmployeeRecord b = Person("Amy", "2");
    b.Department = "Sales";
    EmployeeRecord hidden = Person("Hid", "3");
    hidden.ListFlag = "N";
    hidden.Department = "Secret";
    EmployeeRecord c = Person("Bo", "4");
    c.Department = "";
    WriteTable({{1, a}, {2, b}, {3, hidden}, {4, c}});
    std::vector<ListEntry> shown;
    QStringList departments;
    Hooks.EmployeeLists.mainLists = [&](const std::vector<ListEntry>& l1, const QStringList& l7) {
        shown = l1;
        departments = l7;
    };
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], (ListEntry{QStringLiteral("Amy , Pat    2"), 2}));
    EXPECT_EQ(shown[2].slot, 1);
    EXPECT_EQ(departments, QStringList{QStringLiteral("sales").leftJustified(16)});
}

// The main list that a load hands over holds the listed employees' texts in the order of a
// case-insensitive comparison of the texts, equal texts in slot order: names alike in their first
// characters, in letter case only, in accents, one the start of another, and numbers never filled
// in (NULs) among them.
TEST_F(EmployeeStoreTest, MainListIsInTheCaseInsensitiveOrderOfItsTextsTiesBySlot) {
    struct Named {
        const char* last;
        const char* first;
        std::string_view number;
    };
    using namespace std::string_view_literals;
    const Named people[] = {
        {"Smith", "Ann", "7"},      {"SMITH", "ann", "7"},
        {"smith", "ANN", "7"},      {"Smith", "Anna", "7"},
        {"Smith", "Ann", "70"},     {"Smith", "Ann", "\0\0\0\0\0\0\0\0\0\0"sv},
        {"Smith", "Ann", ""},       {"Smithers", "Bo", "1"},
        {"Smit", "Zed", "1"},       {"\xc9mile", "Zo\xeb", "2"},
        {"\xe9mile", "zoe", "2"},   {"Emile", "Zoe", "2"},
        {"Stra\xdf\x65", "X", "3"},  // \x65: the e after the sharp s
        {"STRASSE", "X", "3"},      {"\xb5", "Mu", "4"},
        {"_Under", "A", "5"},       {"[Brace", "A", "5"},
        {"Hidden", "A", "6"},
    };
    std::map<int, EmployeeRecord> table;
    int slot = 200;  // the later names in the earlier slots, so that slot order is not name order
    for (const Named& p : people) {
        EmployeeRecord e = EmployeeBuilder().Name("Pat", "", "Doe").Build();
        e.LastName.AssignBytes(p.last);
        e.FirstName.AssignBytes(p.first);
        e.EmployeeNumber.AssignBytes(p.number);
        if (std::string_view(p.last) == "Hidden") {
            e.ListFlag = "N";
        }
        table[slot] = e;
        slot -= 11;
    }
    table[3] = table[200];  // the same text twice
    WriteTable(table);
    std::vector<ListEntry> shown;
    Hooks.EmployeeLists.mainLists = [&](const std::vector<ListEntry>& l1, const QStringList&) {
        shown = l1;
    };
    int16_t mode = kLoadAll;
    ReadEmployees(mode);

    std::vector<ListEntry> expected;
    for (const auto& [n, e] : table) {
        if (e.ListFlag.View() != "N") {
            expected.push_back({MainListText(e), n});
        }
    }
    std::stable_sort(expected.begin(), expected.end(), [](const ListEntry& a, const ListEntry& b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(MainEmployeeList(), expected);
    ASSERT_EQ(shown.size(), std::size(people));
    EXPECT_EQ(shown.front().text.left(6), QStringLiteral("[Brace"));
}

// The main list's texts are texts of their own: each ends where it ends, and a change of one, or
// the list made anew or dropped, leaves every other as it was.
TEST_F(EmployeeStoreTest, MainListTextsStayAsMadeWhateverBecomesOfTheOthers) {
    WriteTable({{1, Person("Cole", "1")}, {2, Person("Abel", "2")}, {3, Person("Bell", "3")}});
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    const QStringList made = {QStringLiteral("Abel , Pat    2"), QStringLiteral("Bell , Pat    3"),
                              QStringLiteral("Cole , Pat    1")};
    std::vector<ListEntry> kept = MainEmployeeList();
    ASSERT_EQ(kept.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(kept[i].text, made[i]);
        EXPECT_EQ(kept[i].text.utf16()[kept[i].text.size()], 0);  // ends as a text of its own
    }
    kept[1].text.append(QStringLiteral(" and more"));
    kept[0].text[0] = QLatin1Char('X');
    EXPECT_EQ(kept[2].text, made[2]);
    EXPECT_EQ(MainEmployeeList()[0].text, made[0]);
    EXPECT_EQ(MainEmployeeList()[1].text, made[1]);

    // The list made anew from another table; of the old texts only the last is still held, and
    // changed where it is.
    WriteTable({{4, Person("Dunn", "4")}});
    ReadEmployees(mode);
    ASSERT_EQ(MainEmployeeList().size(), 1u);
    EXPECT_EQ(MainEmployeeList()[0].text, QStringLiteral("Dunn , Pat    4"));
    QString last = std::move(kept[2].text);
    kept.clear();
    EXPECT_EQ(last, made[2]);
    last.append(QStringLiteral("0"));
    last.prepend(QLatin1Char('<'));
    EXPECT_EQ(last, QStringLiteral("<Cole , Pat    10"));
    EXPECT_EQ(MainEmployeeList()[0].text, QStringLiteral("Dunn , Pat    4"));
}

// A main list entry is the shown name, three blanks and the employee number without its trailing
// blanks, whatever the name fields hold at their ends or inside.
TEST(EmployeeListTextTest, MainListTextIsTheShownNameAndTheNumber) {
    struct Case {
        const char* what;
        std::string_view last;
        std::string_view first;
        std::string_view number;
        const char* expected;
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        {"padded", "Lovelace", "Ada", "1001", "Lovelace , Ada B   1001"},
        {"blanks and NULs at the ends", " \tLovelace\0 "sv, "\0Ada\n"sv, "1001",
         "Lovelace , Ada B   1001"},
        {"a number's leading blanks stay", "Lovelace", "Ada", "  7", "Lovelace , Ada B     7"},
        {"no number", "Lovelace", "Ada", "", "Lovelace , Ada B   "},
        {"every byte used", "ABCDEFGHIJKLMNOPQRSTUVWX", "abcdefghijklmnopqrstuvwx", "0123456789",
         "ABCDEFGHIJKLMNOPQRSTUVWX , abcdefghijklmnopqrstuvwx B   0123456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmployeeRecord e = EmployeeBuilder().Name("Ada", "B", "Lovelace").Build();
        e.LastName.AssignBytes(c.last);
        e.FirstName.AssignBytes(c.first);
        e.EmployeeNumber.AssignBytes(c.number);
        EXPECT_EQ(MainListText(e), QString::fromLatin1(c.expected));
    }
}

// The lists are sorted as a case-insensitive comparison of the texts orders them, letters
// beyond plain English (accents, the sharp s, the micro sign, texts beyond the first 256
// characters) included, and equal texts keep their slot order.
TEST(EmployeeListSortTest, OrderIsTheCaseInsensitiveOrderOfTheTexts) {
    const QStringList names = {
        QStringLiteral("smith , ann"),
        QStringLiteral("Smith , Ann"),
        QStringLiteral("SMITH , ANN"),
        QStringLiteral("Smith"),
        QStringLiteral("Smith , Ann B"),
        QStringLiteral("\u00c9mile , Z"),
        QStringLiteral("\u00e9mile , a"),
        QStringLiteral("Emile , a"),
        QStringLiteral("Zo\u00eb"),
        QStringLiteral("zoe"),
        QStringLiteral("Stra\u00dfe"),
        QStringLiteral("STRASSE"),
        QStringLiteral("\u00b5 , micro"),
        QStringLiteral("\u039c , mu"),
        QStringLiteral("\u03bc , mu"),
        QStringLiteral("\u00ff , y"),
        QStringLiteral("\u0178 , Y"),
        QStringLiteral("\u0141ukasz"),
        QStringLiteral("lukasz"),
        QStringLiteral(""),
        QStringLiteral("[ , bracket"),
        QStringLiteral("_ , under"),
        QStringLiteral("a"),
        QStringLiteral("A"),
        QString(QChar(0)) + QStringLiteral("nul"),
    };
    // The whole list, and the list of its texts within the first 256 characters (the names a
    // list nearly always holds), each twice over so that equal texts meet.
    QStringList latin;
    for (const QString& name : names) {
        if (std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() <= 0xFF; })) {
            latin << name;
        }
    }
    for (const QStringList& list : {names, latin, names + names, latin + latin}) {
        std::vector<ListEntry> entries;
        for (int i = 0; i < list.size(); ++i) {
            entries.push_back({list[i], i + 1});
        }
        std::vector<ListEntry> expected = entries;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const ListEntry& a, const ListEntry& b) {
                             return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
                         });
        SortEntries(entries);
        EXPECT_EQ(entries, expected);
    }
}

// Departments are listed once each, spelled as the first listed employee spells them, merged
// and ordered as a case-insensitive comparison of the texts does it; unlisted employees,
// blank departments and free slots add none.
TEST_F(EmployeeStoreTest, DepartmentsAreMergedAndOrderedAsACaseInsensitiveComparison) {
    const char* const spellings[] = {"sales",
                                     "Sales",
                                     "SALES",
                                     "\xc9tude",
                                     "\xe9tude",
                                     "Etude",
                                     "\xb5"
                                     "Chips",
                                     "\xb5"
                                     "chips",
                                     "Stra\xdf"
                                     "e",
                                     "STRASSE",
                                     "zoo",
                                     "Zo\xeb",
                                     "ZO\xcb",
                                     "\xff",
                                     "_under",
                                     "[brace",
                                     "a",
                                     "A",
                                     "",
                                     "Secret",
                                     "Free"};
    std::map<int, EmployeeRecord> people;
    int slot = 1;
    for (const char* spelling : spellings) {
        EmployeeRecord e = Person(QStringLiteral("P%1").arg(slot), QString::number(slot));
        e.Department = QString::fromLatin1(spelling);
        if (QLatin1String(spelling) == QLatin1String("Secret")) {
            e.ListFlag = "N";
        } else if (QLatin1String(spelling) == QLatin1String("Free")) {
            e.Active = 0;
        }
        people[slot] = e;
        slot += 3;
    }
    WriteTable(people);
    int16_t mode = kLoadAll;
    ReadEmployees(mode);

    // The same list as the text library makes it.
    QStringList expected;
    for (const auto& [n, e] : people) {
        const QString department = e.Department.Raw();
        if (e.Active == -1 && e.ListFlag.View() != "N" && !e.Department.IsBlank() &&
            !expected.contains(department, Qt::CaseInsensitive)) {
            expected << department;
        }
    }
    expected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(DepartmentList(), expected);
    EXPECT_EQ(DepartmentList().size(), 12);
    EXPECT_EQ(DepartmentList().first(), QStringLiteral("[brace").leftJustified(16));
}

TEST_F(EmployeeStoreTest, SaveWritesOnlyItsSlotAndNeverResurrectsADeletedOne) {
    WriteTable({{1, Person("One", "1")}, {2, Person("Two", "2")}});
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    // Another computer records a status for slot 2 and deletes slot 1 meanwhile.
    ASSERT_TRUE(UpdateEmployeeSlot(2, [](EmployeeRecord& e) {
        e.StatusWord = "IN";
        return true;
    }));
    ASSERT_TRUE(UpdateEmployeeSlot(1, [](EmployeeRecord& e) {
        e.Active = 0;
        return true;
    }));
    MessageRecorder messages;
    int16_t slot = 1;
    EXPECT_FALSE(SaveEmployees(kSaveExisting, slot, Window("One", "1")));
    EXPECT_EQ(messages.titles, QStringList{QStringLiteral("Employee Not Saved")});
    EXPECT_EQ(StoredAt(1).Active, 0);

    slot = 0;
    ASSERT_TRUE(SaveEmployees(kSaveListed, slot = 2));
    EXPECT_EQ(PlainEmployee(StoredAt(2)).StatusWord.Trimmed(), QStringLiteral("IN"));
    EXPECT_EQ(IndexFile(), std::vector<int>{2});
}

TEST_F(EmployeeStoreTest, ASlotGivenToSomeoneElseMeanwhileIsLeftAlone) {
    WriteTable({{1, Person("One", "1")}});
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    // Another computer deletes employee 1 and enters a new employee, who takes slot 1.
    const EmployeeRecord newcomer = Person("New", "9");
    ASSERT_TRUE(WriteEmployeeSlot(1, newcomer));
    MessageRecorder messages;
    int16_t slot = 1;
    EXPECT_FALSE(SaveEmployees(kSaveExisting, slot, Window("One", "1")));
    for (int16_t other : {kSaveDelete, kSaveUnlisted}) {
        slot = 1;
        EXPECT_FALSE(SaveEmployees(other, slot));
    }
    EXPECT_EQ(PlainEmployee(StoredAt(1)), newcomer);
    EXPECT_EQ(messages.titles.size(), 3);
}

TEST_F(EmployeeStoreTest, FailedWriteKeepsFileAndTable) {
    WriteTable({{1, Person("One", "1")}});
    int16_t mode = kLoadAll;
    ReadEmployees(mode);
    const QByteArray before = ReadBytes(Data("PwlEmployeeV6.dat"));
    const auto table = Emp;
    MessageRecorder messages;
    FailNthWriteForTest(1);
    int16_t slot = 1;
    EXPECT_FALSE(SaveEmployees(kSaveExisting, slot, Window("Changed", "1")));
    EXPECT_EQ(ReadBytes(Data("PwlEmployeeV6.dat")), before);
    EXPECT_EQ(Emp, table);
    EXPECT_EQ(messages.titles, QStringList{QStringLiteral("Employee Not Saved")});
}

TEST_F(EmployeeStoreTest, CompAdjustmentIsAddedOncePerChange) {
    int16_t slot = 0;
    ASSERT_TRUE(SaveEmployees(kSaveNew, slot, Window("Comp", "1")));
    AccrualResult[10] = 100;
    CompAdjust = 30;
    const EmployeeWindowValues w = WindowValuesFor("Comp", "1");
    ASSERT_TRUE(SaveEmployees(kSaveExisting, slot, WindowEdit(w), 0));
    ASSERT_TRUE(SaveEmployees(kSaveExisting, slot, WindowEdit(w), 0));
    const EmployeeRecord stored = PlainEmployee(StoredAt(slot));
    EXPECT_EQ(stored.AccrualLong11, 30);
    EXPECT_EQ(stored.AccrualSum12, 130);
}

TEST_F(EmployeeStoreTest, DeleteSelectsTheEntryThatMovedUpOrTheNewLast) {
    int16_t slot = 0;
    for (const char* name : {"Able", "Baker", "Charlie"}) {
        ASSERT_TRUE(SaveEmployees(kSaveNew, slot, Window(name, "1")));
    }
    // The selection the employee window is handed with its list.
    int selected = -100;
    Hooks.EmployeeLists.windowList = [&selected](const std::vector<ListEntry>&, int s) {
        selected = s;
    };
    ASSERT_TRUE(DeleteName(2));  // the last entry
    EXPECT_EQ(selected, 1);
    ASSERT_TRUE(DeleteName(0));
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(EmployeeWindowList()[0].text.contains(QStringLiteral("Baker")));
    ASSERT_TRUE(DeleteName(0));
    EXPECT_TRUE(EmployeeWindowList().empty());
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(RackRefresh, -988);
}

TEST_F(EmployeeStoreTest, AccrualRunSavesWithoutTouchingTheLists) {
    int16_t slot = 0;
    ASSERT_TRUE(SaveEmployees(kSaveNew, slot, Window("Able", "1")));
    int calls = 0;
    Hooks.EmployeeLists = {{}, [&](const auto&) { ++calls; }, [&](const auto&, int) { ++calls; }};
    RackRefresh = 0;
    DialogCode = kCalculatingAccrued;
    AccrualResult[0] = 480;
    ASSERT_TRUE(SaveEmployees(kSaveExisting, slot, Window("Able", "1"), 0));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(RackRefresh, 0);
    EXPECT_EQ(PlainEmployee(StoredAt(slot)).AccrualSum1, 480);
}

// Run by the test below as the second computer: one change on the shared folder.
TEST_F(EmployeeStoreTest, SecondComputer) {
    const QString folder = qEnvironmentVariable("PW_SECOND_COMPUTER_FOLDER");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "run by TwoComputersKeepEachOthersChanges";
    }
    DataPath = folder;
    ASSERT_TRUE(UpdateEmployeeSlot(2, [](EmployeeRecord& e) {
        e.StatusWord = "OUT";
        e.StatusTime = "4:05 pm";
        return true;
    }));
    ASSERT_TRUE(UpdateEmployeeSlot(3, [](EmployeeRecord& e) {
        e.Active = 0;
        e.Pin = "";
        return true;
    }));
    ASSERT_TRUE(RebuildSlotIndex());
}

TEST_F(EmployeeStoreTest, TwoComputersKeepEachOthersChanges) {
    WriteTable({{1, Person("One", "1")}, {2, Person("Two", "2")}, {3, Person("Three", "3")}});
    int16_t mode = kLoadAll;
    ReadEmployees(mode);

    QProcess other;
    QProcessEnvironment env = OneCaseEnvironment();
    env.insert(QStringLiteral("PW_SECOND_COMPUTER_FOLDER"), DataPath);
    other.setProcessEnvironment(env);
    other.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=EmployeeStoreTest.SecondComputer")});
    ASSERT_TRUE(other.waitForFinished(60000));
    const QByteArray otherOutput = other.readAllStandardOutput();
    ASSERT_EQ(other.exitCode(), 0) << otherOutput.toStdString();
    // The other computer's case ran, not none.
    ASSERT_TRUE(otherOutput.contains("[       OK ] EmployeeStoreTest.SecondComputer"))
        << otherOutput.toStdString();

    // This computer still holds its old copies of slots 2 and 3, and adds an employee and
    // edits slot 1.
    int16_t slot = 0;
    ASSERT_TRUE(SaveEmployees(kSaveNew, slot, Window("Four", "4")));
    EXPECT_EQ(slot, 3);  // slot 3 was freed by the other computer
    slot = 1;
    ASSERT_TRUE(SaveEmployees(kSaveExisting, slot, Window("Uno", "1"), 0));

    mode = kLoadAll;
    ReadEmployees(mode);
    EXPECT_EQ(Emp[1].LastName.Trimmed(), QStringLiteral("Uno"));
    EXPECT_EQ(Emp[2].StatusWord.Trimmed(), QStringLiteral("OUT"));
    EXPECT_EQ(Emp[3].LastName.Trimmed(), QStringLiteral("Four"));
    EXPECT_EQ(IndexFile(), (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace pw::test

namespace pw::test {
namespace {

// The store of a record made from the record as read, shifting again only the texts that
// changed, is the whole store shift, for any stored bytes (leading blanks, NULs, any byte) and
// any change: none, the punch status, the PIN (same length, shorter, with leading blanks), a
// name with leading blanks, fields that are not shifted, the employee made inactive or active,
// or everything; and the record it says a read of the result gives back is that read's.
TEST(EmployeeStoreShiftTest, StoringOnlyTheChangedTextsEqualsTheWholeStoreShift) {
    using Change = void (*)(EmployeeRecord&);
    const struct {
        const char* name;
        Change change;
    } changes[] = {
        {"nothing", [](EmployeeRecord&) {}},
        {"punch status",
         [](EmployeeRecord& e) {
             e.StatusWord = "IN";
             e.StatusTime = "9:00 am";
             e.StatusStamp = "Dec 14 2026";
             e.StatusText = "";
         }},
        {"status emptied", [](EmployeeRecord& e) { e.StatusWord = ""; }},
        {"pin, same length",
         [](EmployeeRecord& e) {
             e.Pin.bytes[0] = static_cast<char>(e.Pin.bytes[0] == '1' ? '2' : '1');
         }},
        {"pin, shorter", [](EmployeeRecord& e) { e.Pin = "42"; }},
        {"pin, leading blanks", [](EmployeeRecord& e) { e.Pin = "  731"; }},
        {"name, leading blanks", [](EmployeeRecord& e) { e.LastName = "   Hopper"; }},
        {"last shifted text", [](EmployeeRecord& e) { e.AccrualUpdated = "12/14/26"; }},
        {"not shifted",
         [](EmployeeRecord& e) {
             e.DateStarted = 1121426;
             e.CardStation = "Front";
         }},
        {"made inactive", [](EmployeeRecord& e) { e.Active = 0; }},
        {"made active", [](EmployeeRecord& e) { e.Active = -1; }},
        {"everything",
         [](EmployeeRecord& e) {
             QByteArray bytes = EncodeRecord(e);
             for (qsizetype i = 2; i < bytes.size(); ++i) {
                 bytes[i] = static_cast<char>(bytes[i] + 1);
             }
             const int16_t active = e.Active;
             DecodeRecord(bytes, e);
             e.Active = active;
         }},
    };
    std::mt19937 random(11);
    const char pool[] = {' ', ' ', ' ', '\0', 'a', '7', ':', 'b', '\xF9', '\xFF', '\x01'};
    for (int round = 0; round < 60; ++round) {
        QByteArray bytes(EmployeeRecord::kRecordSize, Qt::Uninitialized);
        for (char& b : bytes) {
            b = round % 2 == 0 ? pool[random() % sizeof pool] : static_cast<char>(random());
        }
        EmployeeRecord stored{};
        ASSERT_TRUE(DecodeRecord(bytes, stored));
        stored.Active = round % 5 == 4 ? 0 : -1;
        const EmployeeRecord read = PlainEmployee(stored);
        for (const auto& c : changes) {
            EmployeeRecord now = read;
            c.change(now);
            const QByteArray expected = EncodeRecord(StoredEmployee(now));
            EmployeeRecord back{};
            const EmployeeRecord actual = StoredEmployeeSince(now, read, stored, &back);
            ASSERT_EQ(EncodeRecord(actual), expected) << "round " << round << ", " << c.name;
            EmployeeRecord again{};
            ASSERT_TRUE(DecodeRecord(expected, again));
            ASSERT_EQ(EncodeRecord(back), EncodeRecord(PlainEmployee(again)))
                << "round " << round << ", " << c.name;
        }
    }
}

// An update of a record that this computer updated last takes the plain record it kept then
// only while the record's bytes are the ones it wrote: whatever another computer did between
// (changed the record whole, wrote other bytes in place, or wrote the same bytes again), the
// update sees the record as the file holds it, and stores it as a whole store shift would.
TEST_F(EmployeeStoreTest, UpdateAfterAnUpdateSeesTheRecordAsTheFileHoldsIt) {
    enum class Between { Nothing, OtherUpdate, InPlace, SameBytesAgain };
    const struct {
        const char* what;
        Between between;
    } cases[] = {
        {"nothing", Between::Nothing},
        {"another computer's update", Between::OtherUpdate},
        {"other bytes written in place", Between::InPlace},
        {"the same bytes written again", Between::SameBytesAgain},
    };
    const QString file = Data("PwlEmployeeV6.dat");
    for (const auto& c : cases) {
        EmployeeRecord ada = Person("Lovelace", "1001");
        ada.Pin = "2468";
        WriteTable({{2, ada}});
        const auto punch = [](const char* word) {
            return [word](EmployeeRecord& e) {
                e.StatusWord = word;
                e.StatusTime = " 9:00 am";  // a leading blank: stored aligned
                return true;
            };
        };
        ASSERT_TRUE(UpdateEmployeeSlot(2, punch("IN"))) << c.what;
        EXPECT_EQ(LastUpdatedEmployeeBytes(), ReadBytes(file).mid(692, 692)) << c.what;

        const QByteArray before = ReadBytes(file);
        if (c.between == Between::OtherUpdate || c.between == Between::InPlace) {
            EmployeeRecord other = *ReadEmployeeSlot(2);
            other.FirstName = "Augusta";
            other.Pin = "13";
            QByteArray changed = before;
            changed.replace(692, 692, EncodeRecord(StoredEmployee(other)));
            if (c.between == Between::OtherUpdate) {
                ASSERT_TRUE(QFile::remove(file));
                WriteBytes(file, changed);
            } else {
                QFile in(file);
                ASSERT_TRUE(in.open(QIODevice::ReadWrite));
                ASSERT_EQ(in.write(changed), changed.size());
            }
        }
        if (c.between == Between::SameBytesAgain) {
            ASSERT_TRUE(QFile::remove(file));
            WriteBytes(file, before);
        }
        const EmployeeRecord onDisk = *ReadEmployeeSlot(2);
        EmployeeRecord seen{};
        ASSERT_TRUE(UpdateEmployeeSlot(2, [&](EmployeeRecord& e) {
            seen = e;
            e.StatusWord = "OUT";
            return true;
        })) << c.what;
        EXPECT_EQ(EncodeRecord(seen), EncodeRecord(onDisk)) << c.what;
        EmployeeRecord expected = onDisk;
        expected.StatusWord = "OUT";
        EXPECT_EQ(ReadBytes(file).mid(692, 692), EncodeRecord(StoredEmployee(expected))) << c.what;
        EXPECT_EQ(ReadEmployeeSlot(2)->StatusTime.Trimmed(), QStringLiteral("9:00 am")) << c.what;
    }
}

// An update that fails keeps nothing of what it meant to write: whichever step of it fails, the
// next update sees the record as the file holds it.
TEST_F(EmployeeStoreTest, FailedUpdateKeepsNothingOfWhatItMeantToWrite) {
    const QString file = Data("PwlEmployeeV6.dat");
    WriteTable({{2, Person("Lovelace", "1001")}});
    const auto mark = [](const char* word) {
        return [word](EmployeeRecord& e) {
            e.StatusWord = word;
            return true;
        };
    };
    OnBothSyncedWritePaths([&] {
        const auto steps = CountSteps([&] { ASSERT_TRUE(UpdateEmployeeSlot(2, mark("IN"))); });
        int failed = 0;
        for (const FileFault& fault : FaultsOverSteps(steps)) {
            SCOPED_TRACE(Describe(fault));
            ASSERT_TRUE(UpdateEmployeeSlot(2, mark("IN")));
            ASSERT_FALSE(LastUpdatedEmployeeBytes().isEmpty());
            InjectFileFault(fault);
            const IoStatus status = UpdateEmployeeSlot(2, mark("OUT"));
            ClearFileFault();
            if (status) {
                EXPECT_EQ(LastUpdatedEmployeeBytes(), ReadBytes(file).mid(692, 692));
            } else {
                ++failed;
                EXPECT_TRUE(LastUpdatedEmployeeBytes().isEmpty());
            }
            const EmployeeRecord onDisk = *ReadEmployeeSlot(2);
            EmployeeRecord seen{};
            ASSERT_TRUE(UpdateEmployeeSlot(2, [&](EmployeeRecord& e) {
                seen = e;
                return true;
            }));
            EXPECT_EQ(EncodeRecord(seen), EncodeRecord(onDisk));
        }
        EXPECT_GT(failed, 0);
    });
}

// Each update writes the employee file that the program folder and the file's name name at that
// moment, however they changed since the update before: the folder set anew, the folder's text
// changed in place, the file's name set, and the first folder again.
TEST_F(EmployeeStoreTest, EachUpdateWritesTheFileThatTheFolderAndNameNameThen) {
    const QString first = DataPath;
    const QString second = Data("second/");
    ASSERT_TRUE(QDir().mkpath(second));
    ASSERT_TRUE(QDir().mkpath(Data("secone/")));
    const struct {
        const char* what;
        void (*move)(const QString& first, const QString& second);
        const char* folder;  // inside the test's program folder, "" for itself
        const char* name;
    } steps[] = {
        {"the first folder", [](const QString&, const QString&) {}, "", "PwlEmployeeV6.dat"},
        {"another folder", [](const QString&, const QString& to) { DataPath = to; }, "second/",
         "PwlEmployeeV6.dat"},
        {"the folder's text changed in place",
         [](const QString&, const QString&) { DataPath.replace(DataPath.size() - 4, 3, "one"); },
         "secone/", "PwlEmployeeV6.dat"},
        {"another file name", [](const QString&, const QString&) { EmpFile = "Staff.dat"; },
         "secone/", "Staff.dat"},
        {"the first folder again",
         [](const QString& to, const QString&) {
             DataPath = to;
             EmpFile.clear();
         },
         "", "PwlEmployeeV6.dat"},
    };
    int n = 0;
    for (const auto& step : steps) {
        step.move(first, second);
        const QString file = first + QLatin1String(step.folder) + QLatin1String(step.name);
        const QString word = QStringLiteral("W%1").arg(++n);
        ASSERT_TRUE(UpdateEmployeeSlot(3, [&word](EmployeeRecord& e) {
            e.Active = -1;
            e.StatusWord = word;
            return true;
        })) << step.what;
        ASSERT_EQ(EmployeeFilePath(), file) << step.what;
        EmployeeRecord stored{};
        ASSERT_TRUE(DecodeRecord(ReadBytes(file).mid(2 * 692, 692), stored)) << step.what;
        EXPECT_EQ(PlainEmployee(stored).StatusWord.Trimmed(), word) << step.what;
    }
}

class EmployeeLockTest : public PunchwellTest {};

// While another computer changes the employee file, a writer here waits briefly and then
// gives up without writing, instead of interleaving its change with the other one.
TEST_F(EmployeeLockTest, WritersWaitForTheEmployeeFileLock) {
    const EmployeeRecord ada = EmployeeBuilder().Build();
    ASSERT_TRUE(WriteEmployeeSlot(1, ada));
    const QByteArray before = ReadBytes(EmployeeFilePath());
    const LockHandle other = LockFileExclusive(EmployeeLockPath());
    ASSERT_NE(other, 0);
    const IoStatus busy = UpdateEmployeeSlot(1, [](EmployeeRecord& e) {
        e.StatusWord = "IN";
        return true;
    });
    EXPECT_FALSE(busy.ok);
    EXPECT_EQ(busy.message, QLatin1String(kEmployeeFileBusy));
    EXPECT_EQ(ReadBytes(EmployeeFilePath()), before);

    ReleaseLock(other);
    EXPECT_TRUE(UpdateEmployeeSlot(1, [](EmployeeRecord& e) {
        e.StatusWord = "IN";
        return true;
    }));
    EXPECT_EQ(ReadEmployeeSlot(1)->StatusWord.Trimmed(), QStringLiteral("IN"));
}

// Makes `folder` read-only for this process while it lives: a read-only bind mount of it in a
// mount namespace of this test program's own (needed as root, whom file modes do not stop),
// or else its file modes.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : folder_(QFile::encodeName(folder)) {
        if (::geteuid() != 0) {
            chmodded_ = ::chmod(folder_.constData(), 0555) == 0;
            return;
        }
        mounted_ =
            ::unshare(CLONE_NEWNS) == 0 &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            ::mount(folder_.constData(), folder_.constData(), nullptr, MS_BIND, nullptr) == 0;
        if (mounted_ && ::mount(nullptr, folder_.constData(), nullptr,
                                MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            ::umount2(folder_.constData(), MNT_DETACH);
            mounted_ = false;
        }
    }
    ~ReadOnlyFolder() {
        if (mounted_) {
            ::umount2(folder_.constData(), MNT_DETACH);
        }
        if (chmodded_) {
            ::chmod(folder_.constData(), 0755);
        }
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool made() const { return mounted_ || chmodded_; }

private:
    QByteArray folder_;
    bool mounted_ = false;
    bool chmodded_ = false;
};

// In a folder this computer may not write, a new employee is refused with the lock file's own
// reason (not as if another computer were changing the file), and the employees still load.
TEST_F(EmployeeLockTest, AReadOnlyFolderGivesTheLockFilesOwnReason) {
    ASSERT_TRUE(UpdateEmployeeSlot(1, [](EmployeeRecord& e) {
        e = EmployeeBuilder().Build();
        return true;
    }));
    ASSERT_TRUE(RebuildSlotIndex());
    QFile::remove(EmployeeLockPath());  // as a folder never written from this computer
    const ReadOnlyFolder readOnly(DataPath);
    if (!readOnly.made()) {
        GTEST_SKIP() << "no read-only folder can be made here";
    }
    MessageRecorder shown;
    int16_t mode = kLoadIndexed;
    ReadEmployees(mode);
    EXPECT_EQ(MainEmployeeList().size(), 1u);
    EXPECT_TRUE(shown.texts.isEmpty()) << shown.texts.join(QString()).toStdString();

    EmployeeWindowValues window = WindowValuesFor(QStringLiteral("Newman"), QStringLiteral("2"));
    int16_t slot = 0;
    EXPECT_FALSE(SaveEmployees(kSaveNew, slot, WindowEdit(window)));
    ASSERT_EQ(shown.titles, QStringList{QStringLiteral("Employee Not Saved")});
    const QString text = shown.texts.join(QString());
    EXPECT_FALSE(text.contains(QLatin1String(kEmployeeFileBusy)));
    EXPECT_TRUE(text.contains(QStringLiteral("PwlEmployeeV6.lck could not be made")));
    EXPECT_TRUE(text.contains(QStringLiteral("Read-only file system")) ||
                text.contains(QStringLiteral("Permission denied")))
        << text.toStdString();
}

// A load beside another computer that rewrites one record over and over never sees that
// record half written: each load holds the file's lock shared, each write holds it alone.
TEST_F(EmployeeLockTest, LoadsBesideAWriterNeverSeeATornRecord) {
    // Slot 6 lies across the first page boundary of the file (bytes 3460 to 4151).
    constexpr int kSlot = 6;
    const auto version = [](char letter) {
        EmployeeRecord e{};
        DecodeRecord(QByteArray(EmployeeRecord::kRecordSize, letter), e);
        e.Active = -1;
        return EncodeRecord(e);
    };
    const QByteArray a = version('A');
    const QByteArray b = version('B');
    // The program folder lies in memory where the machine has a memory folder for the tests
    // (support/temporary_folder.h): a write's syncs then take no time, and the two computers
    // meet each other thousands of times.
    ASSERT_TRUE(UpdateEmployeeSlot(1, [](EmployeeRecord& e) {
        e = EmployeeBuilder().Build();
        return true;
    }));

    QProcess writer;
    writer.start(QStringLiteral(PW_RECORD_WRITER), {DataPath, QString::number(kSlot)});
    ASSERT_TRUE(writer.waitForStarted(30000));
    ASSERT_TRUE(writer.waitForReadyRead(30000));
    ASSERT_EQ(writer.readLine().trimmed(), QByteArray("started"));

    int loads = 0;
    int seenA = 0;
    int seenB = 0;
    QStringList torn;
    const auto check = [&](const EmployeeRecord& e) {
        if (e.Active != -1) {
            return;  // before the first write
        }
        const QByteArray loaded = EncodeRecord(e);
        ++loads;
        seenA += loaded == a ? 1 : 0;
        seenB += loaded == b ? 1 : 0;
        if (loaded != a && loaded != b) {
            torn << QString::fromLatin1(loaded.left(60).toHex());
        }
    };
    MessageRecorder shown;
    QElapsedTimer clock;
    clock.start();
    for (int k = 0; clock.elapsed() < 4000; ++k) {
        // The whole table now and then, the one record in between (as a punch reads it).
        if (k % 50 == 0) {
            int16_t mode = kLoadAll;
            ReadEmployees(mode);
            check(Emp[kSlot]);
        } else if (const auto one = ReadEmployeeSlot(kSlot)) {
            check(*one);
        }
        QThread::usleep(100);
    }
    writer.closeWriteChannel();
    ASSERT_TRUE(writer.waitForFinished(30000));
    const QList<QByteArray> counts = writer.readAllStandardOutput().trimmed().split(' ');
    ASSERT_EQ(counts.size(), 2);
    EXPECT_GT(counts[0].toInt(), 20) << "the writer hardly wrote";
    EXPECT_EQ(counts[1].toInt(), 0) << "the writer's changes failed";

    EXPECT_TRUE(torn.isEmpty()) << torn.size() << " torn of " << loads << ": "
                                << torn.value(0).toStdString();
    EXPECT_GT(loads, 100);
    EXPECT_GT(seenA, 0);
    EXPECT_GT(seenB, 0);
    EXPECT_TRUE(shown.titles.isEmpty()) << shown.texts.join(QString()).toStdString();
}

}  // namespace
}  // namespace pw::test
