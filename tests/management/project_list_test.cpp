#include "management/project_list.h"

#include "core/popup_menus.h"
#include "core/small_records.h"
#include "core/state_paths.h"
#include "store/small_files.h"
#include "support/builders.h"
#include "support/fixture.h"

namespace pw::test {
namespace {

class ProjectListTest : public PunchwellTest {
protected:
    static QStringList Texts() {
        QStringList texts;
        for (const ProjectEntry& e : ProjectEntries()) {
            texts << e.text;
        }
        return texts;
    }
};

TEST_F(ProjectListTest, NewEditAndDeleteAreWrittenAtOnceInTheFirstFreeElement) {
    ASSERT_TRUE(LoadProjects());
    EXPECT_EQ(AvailableCaption(static_cast<int>(ProjectEntries().size())),
              QStringLiteral("Available  100"));
    EXPECT_EQ(AddProject(QStringLiteral("  warehouse ")).element, 1);
    EXPECT_EQ(AddProject(QStringLiteral("Bakery")).element, 2);
    EXPECT_EQ(AddProject(QStringLiteral("Counter")).element, 3);
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("Bakery"), QStringLiteral("Counter"),
                                    QStringLiteral("warehouse")}));
    ASSERT_TRUE(DeleteProject(2).status);
    EXPECT_EQ(FirstFreeProject(), 2);
    EXPECT_EQ(AddProject(QStringLiteral("Delivery")).element, 2);  // the place just freed
    ASSERT_TRUE(RenameProject(3, QStringLiteral("Front Counter")).status);
    // Two projects may share a name.
    EXPECT_EQ(AddProject(QStringLiteral("Delivery")).element, 4);
    EXPECT_FALSE(AddProject(QStringLiteral("   ")).status);

    const ProjectList written = Projects;
    Projects = ProjectList{};
    ASSERT_TRUE(LoadProjects());
    EXPECT_EQ(Projects, written);
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("Delivery"), QStringLiteral("Delivery"),
                                    QStringLiteral("Front Counter"), QStringLiteral("warehouse")}));
    EXPECT_EQ(AvailableCaption(4), QStringLiteral("Available  96"));
}

TEST_F(ProjectListTest, AFullListTakesNoNewProject) {
    for (int i = 1; i <= ProjectList::kMaxProjects; ++i) {
        Projects.ProjectName[i] = QStringLiteral("P%1").arg(i);
        Projects.ProjectUsed[i] = ProjectList::kUsed;
    }
    EXPECT_EQ(FirstFreeProject(), 0);
    EXPECT_EQ(AvailableCaption(static_cast<int>(ProjectEntries().size())),
              QStringLiteral("Available  0"));
    const ProjectChange full = AddProject(QStringLiteral("More"));
    EXPECT_FALSE(full.status);
    EXPECT_FALSE(QFile::exists(Data(QLatin1String(kTasksFile))));
}

TEST_F(ProjectListTest, ANewProjectTakesAnElementWithNoNameWhateverItsMark) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> named;  // element, name
        std::vector<int> marked;
        int expected;
    };
    const Case cases[] = {
        {"a named element left unmarked is kept", {{1, "Warehouse"}, {3, "Counter"}}, {3}, 2},
        {"an element marked but with no name is free", {{2, "Bakery"}}, {1, 2}, 1},
        {"an element of blanks is free", {{1, "Warehouse"}, {2, "    "}}, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Projects = ProjectList{};
        for (const auto& [element, name] : c.named) {
            Projects.ProjectName[element] = QString::fromLatin1(name);
        }
        for (int element : c.marked) {
            Projects.ProjectUsed[element] = ProjectList::kUsed;
        }
        ASSERT_TRUE(LoadSaveTasks(0));
        const ProjectChange added = AddProject(QStringLiteral("Delivery"));
        ASSERT_TRUE(added.status);
        EXPECT_EQ(added.element, c.expected);
        Projects = ProjectList{};
        ASSERT_TRUE(LoadProjects());
        QStringList expected{QStringLiteral("Delivery")};
        for (const auto& [element, name] : c.named) {
            if (!QString::fromLatin1(name).trimmed().isEmpty()) {
                expected << QString::fromLatin1(name);
            }
        }
        QStringList texts = Texts();
        texts.sort(Qt::CaseInsensitive);
        expected.sort(Qt::CaseInsensitive);
        EXPECT_EQ(texts.join(", ").toStdString(), expected.join(", ").toStdString())
            << "no project is lost";
    }

    // Every element named, none marked: no place is left.
    Projects = ProjectList{};
    for (int i = 1; i <= ProjectList::kMaxProjects; ++i) {
        Projects.ProjectName[i] = QStringLiteral("P%1").arg(i);
    }
    EXPECT_EQ(FirstFreeProject(), 0);
    EXPECT_FALSE(AddProject(QStringLiteral("More")).status);
    EXPECT_EQ(Projects.ProjectName[1].Trimmed(), QStringLiteral("P1"));
}

class CardProjectsTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        const EmployeeRecord ada = EmployeeBuilder().Build();
        card_.CurCard = CardBuilder(ada, QDate(2026, 12, 14))
                            .Projects({QStringLiteral("General")})
                            .Punch(1, 0, QStringLiteral("08:00 am"), QDate(2026, 12, 14))
                            .Build();
        card_.PageIndex = 1;
    }
    OpenCard card_;
};

TEST_F(CardProjectsTest, AddGivesANewEmptyPageUpToTen) {
    card_.CurCard[2].PunchText[0] = "09:00 am";  // left over in the buffer
    ASSERT_EQ(AddCardProject(card_, QStringLiteral(" Bakery ")), CardProjectResult::Changed);
    EXPECT_EQ(card_.CurCard[1].PageCount, 2);
    EXPECT_EQ(card_.CurCard[2].ProjectName.Trimmed(), QStringLiteral("Bakery"));
    EXPECT_TRUE(card_.CurCard[2].PunchText[0].IsBlank());
    EXPECT_EQ(MenuItem(QStringLiteral("mitem_job"), 1).Caption, QStringLiteral("Bakery"));
    EXPECT_EQ(AddCardProject(card_, QString()), CardProjectResult::NoName);

    for (int p = 3; p <= 10; ++p) {
        ASSERT_EQ(AddCardProject(card_, QStringLiteral("P%1").arg(p)), CardProjectResult::Changed);
    }
    const CardSet full = card_.CurCard;
    EXPECT_EQ(AddCardProject(card_, QStringLiteral("Eleven")), CardProjectResult::CardFull);
    EXPECT_EQ(card_.CurCard, full);

    // Replace still works on a full card, on the shown page only.
    card_.PageIndex = 3;
    ASSERT_EQ(ReplaceCardProject(card_, QStringLiteral("Counter")), CardProjectResult::Changed);
    EXPECT_EQ(card_.CurCard[3].ProjectName.Trimmed(), QStringLiteral("Counter"));
    EXPECT_EQ(card_.CurCard[4].ProjectName.Trimmed(), QStringLiteral("P4"));
    EXPECT_EQ(MenuItem(QStringLiteral("mitem_job"), 2).Caption, QStringLiteral("Counter"));
    card_.PageIndex = 12;  // all projects together: no page to rename
    EXPECT_EQ(ReplaceCardProject(card_, QStringLiteral("X")), CardProjectResult::NoPage);
}

TEST_F(CardProjectsTest, FixedEntriesAreGeneralPurposeAndTheDepartment) {
    EXPECT_EQ(FixedProjectEntries(QString(5, QChar(0))),
              QStringList{QStringLiteral("General Purpose")});
    EXPECT_EQ(FixedProjectEntries(QStringLiteral(" Bakery  ")),
              (QStringList{QStringLiteral("General Purpose"), QStringLiteral("Bakery")}));
}

}  // namespace
}  // namespace pw::test
