#include "cards/manager_view.h"
#include "cards/card_back.h"
#include "cards/card_face.h"
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_open.h"
#include "cards/neighbour_cards.h"
#include "core/codes.h"
#include "core/date_text.h"
#include "core/popup_menus.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_opening.h"
#include "core/state_paths.h"
#include "platform/file_lock.h"
#include "platform/file_names.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/install_hook.h"
#include "support/stopped_close.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pw::test {
namespace {

const QDate kMonday{2026, 12, 14};

TEST(ViewPageTest, PageShownByTheManagerView) {
    const EmployeeRecord e = EmployeeBuilder().Build();
    const CardSet one = CardBuilder(e, kMonday).Projects({QStringLiteral("General")}).Build();
    const CardSet three =
        CardBuilder(e, kMonday)
            .Projects({QStringLiteral("General"), QStringLiteral("Shop"), QStringLiteral("Yard")})
            .Build();
    struct Case {
        const char* name;
        const CardSet& card;
        const char* chosen;
        std::optional<int16_t> before;
        int16_t page;
    };
    for (const Case& c : {
             Case{"one page", one, "", std::nullopt, 1},
             Case{"one page after an edit on page 2", one, "", int16_t{2}, 1},
             Case{"several pages", three, "", std::nullopt, kAllProjectsPage},
             Case{"after an edit on page 2", three, "", int16_t{2}, 2},
             Case{"after an edit of all projects", three, "", int16_t{kAllProjectsPage},
                  kAllProjectsPage},
             Case{"a page the card lacks", three, "", int16_t{7}, kAllProjectsPage},
             Case{"chosen project", three, " yard ", std::nullopt, 3},
             Case{"chosen project wins over the page before", three, "SHOP", int16_t{3}, 2},
             Case{"a project no page carries", three, "Office", std::nullopt, kAllProjectsPage},
         }) {
        EXPECT_EQ(ViewPage(c.card, QString::fromLatin1(c.chosen), c.before), c.page) << c.name;
    }
}

// An employee's card folder with a card of three projects and the card of the week before.
class ManagerViewTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        employee_ = EmployeeBuilder().Build();
        folder_ = CardFolderPath(employee_).value();
        ASSERT_TRUE(QDir().mkpath(folder_));
        three_ = Put(kMonday,
                     {QStringLiteral("General"), QStringLiteral("Shop"), QStringLiteral("Yard")},
                     QStringLiteral("Three"));
        one_ = Put(kMonday.addDays(-7), {QStringLiteral("General")}, QStringLiteral("One"));
        hooks_.emplace_back(std::make_unique<InstallHook<std::function<void()>>>(
            Hooks.CardBack.Clear, [this] { events_ << QStringLiteral("clear"); }));
        turn_ = std::make_unique<InstallHook<std::function<void(bool)>>>(
            Hooks.CardBack.TurnOver, [this](bool relayBack) {
                events_ << (relayBack ? QStringLiteral("turn, back laid out again")
                                      : QStringLiteral("turn"));
            });
        message_ = std::make_unique<InstallHook<std::function<int16_t(int16_t)>>>(
            Hooks.ProgramMessage, [this](int16_t preset) {
                events_ << QStringLiteral("message");
                return preset;
            });
        write_ = std::make_unique<InstallHook<std::function<void(const CardBackText&)>>>(
            Hooks.CardBack.Write, [this](const CardBackText& t) {
                events_ << QStringLiteral("back ") + t.header.comment;
            });
        shown_ = std::make_unique<InstallHook<std::function<bool()>>>(Hooks.CardBack.Shown,
                                                                      [this] { return backUp_; });
        header_ =
            std::make_unique<InstallHook<std::function<void(const QString&, const QString&)>>>(
                Hooks.LinkRow.Header, [this](const QString& weekday, const QString& date) {
                    events_ << QStringLiteral("link ") + weekday + QLatin1Char(' ') + date;
                });
    }

    // Writes a card of `projects` from `first`, its comment `marker`; returns its name below
    // the card root as the manager panel lists it.
    QString Put(const QDate& first, const QStringList& projects, const QString& marker) {
        CardBuilder b(employee_, first);
        b.Projects(projects);
        CardSet set = b.Build();
        set[1].Comment = marker;
        EXPECT_TRUE(WriteCard(folder_ + QLatin1Char('/') + b.FileName(), set).ok);
        return CardFolderName(employee_) + QLatin1Char('\\') + b.FileName();
    }

    QString Full(const QString& relative) const {
        QString r = relative;
        return DataPath + QStringLiteral("PwlCards/") +
               r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    }

    EmployeeRecord employee_;
    QString folder_;
    QString three_;
    QString one_;
    QStringList events_;
    bool backUp_ = false;
    std::vector<std::unique_ptr<InstallHook<std::function<void()>>>> hooks_;
    std::unique_ptr<InstallHook<std::function<int16_t(int16_t)>>> message_;
    std::unique_ptr<InstallHook<std::function<void(bool)>>> turn_;
    std::unique_ptr<InstallHook<std::function<void(const CardBackText&)>>> write_;
    std::unique_ptr<InstallHook<std::function<bool()>>> shown_;
    std::unique_ptr<InstallHook<std::function<void(const QString&, const QString&)>>> header_;
};

TEST_F(ManagerViewTest, ACardOfSeveralProjectsShowsAllOfThemWithItsNeighbours) {
    backUp_ = true;
    ASSERT_TRUE(ShowCardFront(TheOpenCard, three_).ok);
    EXPECT_EQ(TheOpenCard.CardPath, Full(three_));
    EXPECT_EQ(TheOpenCard.CurCard[1].Comment.Trimmed(), QStringLiteral("Three"));
    EXPECT_EQ(TheOpenCard.PageIndex, kAllProjectsPage);
    EXPECT_EQ(PrevCardPath, Full(one_));
    // The back is reset before anything of the new card is written, and laid out again for
    // it while it is up.
    EXPECT_EQ(
        events_,
        (QStringList{QStringLiteral("clear"),
                     QStringLiteral("link SUN ") + FormatDate(kMonday.addDays(-1), DateFmtMedium),
                     QStringLiteral("back three"), QStringLiteral("turn, back laid out again")}));
    const QString item = QStringLiteral("mitem_job");
    for (int k = 0; k <= 11; ++k) {
        EXPECT_EQ(MenuItem(item, k).Visible, k <= 2 || k >= 10) << k;
    }
    EXPECT_EQ(MenuItem(item, 2).Caption, QStringLiteral("Yard"));
    EXPECT_EQ(MenuItem(item, 11).Caption, QStringLiteral("Total All Projects"));

    // The same card shown again after an edit keeps the page shown before.
    TheOpenCard.PageIndex = 2;
    ASSERT_TRUE(ShowCardFront(TheOpenCard, three_, true).ok);
    EXPECT_EQ(TheOpenCard.PageIndex, 2);
    EXPECT_EQ(DialogCode, 0);  // the request is used up
    EXPECT_EQ(events_.last(), QStringLiteral("turn, back laid out again"));  // back relaid

    // A one-page card after it: its page, and the menu of one project.
    backUp_ = false;
    events_.clear();
    ASSERT_TRUE(ShowCardFront(TheOpenCard, one_).ok);
    EXPECT_EQ(TheOpenCard.PageIndex, 1);
    for (int k = 0; k <= 11; ++k) {
        EXPECT_EQ(MenuItem(item, k).Visible, k == 0) << k;
    }
    EXPECT_FALSE(events_.contains(QStringLiteral("turn, back laid out again")));
}

TEST_F(ManagerViewTest, ClosedAndLockedCardsAreShownWithoutTakingTheLock) {
    // Closed by management under its closed name; and the three-project card open elsewhere.
    const QString closedPath = ClosedCardPath(Full(one_), QDateTime(kMonday, QTime(9, 0)));
    ASSERT_TRUE(QFile::rename(Full(one_), closedPath));
    CardSet closed{};
    ASSERT_TRUE(ReadCard(closedPath, closed).ok);
    closed[1].Closed = -1;
    ASSERT_TRUE(WriteCard(closedPath, closed).ok);
    const LockHandle held = LockCard(LookUpFile(Full(three_)).path);
    ASSERT_NE(held, 0);
    for (const QString& relative : {three_, CardFolderName(employee_) + QLatin1Char('/') +
                                                QFileInfo(closedPath).fileName()}) {
        events_.clear();
        const IoStatus shown = ShowCardFront(TheOpenCard, relative);
        EXPECT_TRUE(shown.ok) << qPrintable(relative) << qPrintable(shown.message);
        EXPECT_FALSE(events_.contains(QStringLiteral("message"))) << qPrintable(relative);
    }
    EXPECT_EQ(TheOpenCard.CurCard[1].Comment.Trimmed(), QStringLiteral("One"));
    // the employee's lock is still the only one: nobody else can take it
    EXPECT_EQ(LockCard(LookUpFile(Full(three_)).path), 0);
    ReleaseLock(held);
}

TEST_F(ManagerViewTest, AFailedReadChangesNothing) {
    ASSERT_TRUE(ShowCardFront(TheOpenCard, three_).ok);
    const CardSet before = TheOpenCard.CurCard;
    const QString pathBefore = TheOpenCard.CardPath;
    const QString shortName = Put(kMonday.addDays(7), {QStringLiteral("General")}, QString());
    QFile file(Full(shortName));
    ASSERT_TRUE(file.resize(1000));
    file.close();
    for (const QString& relative :
         {shortName,
          CardFolderName(employee_) + QStringLiteral("\\Jan 01 2020 - Jan 07 2020.Crd")}) {
        events_.clear();
        TheOpenCard.PageIndex = 3;
        const IoStatus shown = ShowCardFront(TheOpenCard, relative, true);
        EXPECT_EQ(DialogCode, 0);
        EXPECT_FALSE(shown.ok) << qPrintable(relative);
        EXPECT_FALSE(shown.message.isEmpty()) << qPrintable(relative);
        EXPECT_TRUE(events_.isEmpty()) << qPrintable(events_.join(QLatin1Char(',')));
        EXPECT_EQ(TheOpenCard.CurCard, before);
        EXPECT_EQ(TheOpenCard.CardPath, pathBefore);
        EXPECT_EQ(TheOpenCard.PageIndex, 3);
    }
    // the short card is kept, and no missing card was made by reading it
    EXPECT_TRUE(QFileInfo::exists(Full(shortName)));
    EXPECT_FALSE(QFileInfo::exists(folder_ + QStringLiteral("/Jan 01 2020 - Jan 07 2020.Crd")));
}

// A close of the card after it that a crash stopped half way leaves it under both its names:
// the view finishes the close before it shows either, so that its times are never shown on
// two cards; the name the close removed is not shown, and the words say where its times are.
TEST_F(ManagerViewTest, AStoppedCardMoveIsFinishedBeforeTheCardIsShown) {
    ASSERT_TRUE(ShowCardFront(TheOpenCard, three_).ok);
    const CardSet before = TheOpenCard.CurCard;
    CardBuilder next(employee_, kMonday.addDays(7));
    next.Punch(1, 0, QStringLiteral("08:00 am "), kMonday.addDays(7));
    const StoppedClose stopped = WriteStoppedClose(folder_, next);
    ASSERT_FALSE(stopped.record.isEmpty());
    const QString folderName = CardFolderName(employee_) + QLatin1Char('\\');

    events_.clear();
    const IoStatus shown = ShowCardFront(TheOpenCard, folderName + next.FileName());
    EXPECT_FALSE(shown.ok);
    EXPECT_TRUE(shown.message.startsWith(QStringLiteral("The times of the time card ")))
        << qPrintable(shown.message);
    EXPECT_TRUE(shown.message.contains(QFileInfo(stopped.closed).fileName().chopped(4)))
        << qPrintable(shown.message);
    EXPECT_FALSE(QFile::exists(stopped.open));
    EXPECT_TRUE(QFile::exists(stopped.closed));
    EXPECT_FALSE(QFile::exists(stopped.record));
    EXPECT_TRUE(TheOpenCard.CurCard == before);  // the card shown before stays

    // The card under its closed name, where the times are, is shown.
    const IoStatus closed =
        ShowCardFront(TheOpenCard, folderName + QFileInfo(stopped.closed).fileName());
    ASSERT_TRUE(closed.ok) << qPrintable(closed.message);
    EXPECT_EQ(TheOpenCard.CardPath, stopped.closed);
    EXPECT_EQ(TheOpenCard.CurCard[1].PunchText[0].Trimmed(), QStringLiteral("08:00 am"));
}

// A card whose last day's shift runs on into a card after it that cannot be read is shown, and
// the view says that the hours shown leave that shift out; a shift that ends on the card, or a
// card after it that is read, needs no words.
TEST_F(ManagerViewTest, AShiftRunningIntoAnUnreadableCardAfterItIsToldWhenTheCardIsShown) {
    const QDate sunday = kMonday.addDays(6);
    const QString after =
        folder_ + QLatin1Char('/') + CardFileName(sunday.addDays(1), sunday.addDays(7));
    struct Case {
        const char* name;
        std::vector<const char*> sunday;  // Sunday's punches, in order
        bool brokenAfter;
        bool told;
    };
    const Case cases[] = {
        {"an IN with no OUT", {"10:00 pm "}, true, true},
        {"out to a break", {"01:00 pm ", "b11:30 pm "}, true, true},
        {"the last day ends out", {"08:00 am ", "12:00 pm "}, true, false},
        {"the card after is read", {"10:00 pm "}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardBuilder b(employee_, kMonday);
        int slot = 0;
        for (const char* text : c.sunday) {
            b.Punch(1, PunchSlot(slot / 4, 6, slot % 4), QString::fromLatin1(text), sunday);
            ++slot;
        }
        ASSERT_TRUE(WriteCard(folder_ + QLatin1Char('/') + b.FileName(), b.Build()).ok);
        QFile::remove(after);
        if (c.brokenAfter) {
            QFile broken(after);  // not a whole number of pages
            ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
            ASSERT_EQ(broken.write(QByteArray(6000, 'x')), 6000);
        } else {
            CardBuilder next(employee_, sunday.addDays(1));
            next.Punch(1, 1, QStringLiteral("06:00 am "), sunday.addDays(1));
            ASSERT_TRUE(WriteCard(after, next.Build()).ok);
        }
        QString notice = QStringLiteral("left from before");
        const IoStatus shown =
            ShowCardFront(TheOpenCard, CardFolderName(employee_) + QLatin1Char('/') + b.FileName(),
                          false, &notice);
        ASSERT_TRUE(shown.ok) << qPrintable(shown.message);
        EXPECT_EQ(TheOpenCard.CardPath, folder_ + QLatin1Char('/') + b.FileName());
        if (c.told) {
            EXPECT_TRUE(notice.contains(QFileInfo(after).fileName())) << qPrintable(notice);
            EXPECT_TRUE(notice.contains(QStringLiteral("Dec 20 2026 with a shift still running")))
                << qPrintable(notice);
        } else {
            EXPECT_TRUE(notice.isEmpty()) << qPrintable(notice);
        }
    }
}

}  // namespace
}  // namespace pw::test
