// The workplace panel's modes and the bulletin: the stored record, its round trip through the
// editor, and when the main window shows it.
#include "workplace/bulletin_editor.h"
#include "core/bulletin.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/main_face.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/state_mainwin.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "messages/mail_checks.h"
#include "support/fixture.h"
#include "support/install_hook.h"
#include "workplace/workplace_modes.h"

#include <QFile>

namespace pw::test {
namespace {

// Takes a bulletin through its whole life against files in the fixture's data folder, with the
// time either passed in or set on the test clock. PostedBulletin builds a record from a text, a
// duration choice, a suspend flag and a time; WriteBulletin and ReadStoredBulletin carry it to
// disk and back, and DraftOfBulletin turns it into what the editor shows. StoreBulletin takes the
// same text, choice and flag in one call and reaches the main window through Hooks.Face. The panel
// lookup needs no files, so its test does without the fixture.
class BulletinEditorTest : public PunchwellTest {};

TEST(WorkplaceModes, EachCodeOpensItsPanel) {
    struct Row {
        int16_t code;
        const char* caption;
        const char* panel;
        int left, top, width, height;
        bool timer;
    };
    const Row rows[] = {
        {kPanelBulletin, "Bulletin Board", "BulletinPanel", 0, 0, 8745, 3780, true},
        {kPanelOrganizer, "Organize Racks", "Panel6", 0, 525, 7425 + 90, 6090 + 390, false},
        {kPanelStatusMessage, "Status Message", "Panel2", 0, 450, 5535, 3690, true},
        {kPanelStatusBoard, "Employee Status", "Panel1", 90, 585, 10060, 6840, true},
        {kPanelArchive, "Archive Time Cards", "Archivepanel", 0, 525, kArchivePanelWidth + 90,
         kArchivePanelHeight + 370, false},
        {kPanelRetrieveArchive, "Retrieve Archived Time Cards", "RestoreArchivePanel", 0, 525,
         kRetrievePanelWidth + 90, kRetrievePanelHeight + 600, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        const std::optional<WorkplaceMode> m = FindWorkplaceMode(r.code);
        // Asserted, not expected: the lines below dereference the result, and a missing mode ends
        // the test here.
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->caption, QString::fromLatin1(r.caption));
        EXPECT_EQ(m->panel, QString::fromLatin1(r.panel));
        EXPECT_EQ(QList<int>({m->panelLeft, m->panelTop, m->width, m->height}),
                  QList<int>({r.left, r.top, r.width, r.height}));
        EXPECT_EQ(m->startTimer, r.timer);
    }
    // A code without a row gives no value; it must not fall back to some default panel.
    for (int16_t unknown : {int16_t(0), int16_t(-990), int16_t(951)}) {
        EXPECT_FALSE(FindWorkplaceMode(unknown).has_value()) << unknown;
    }
}

TEST_F(BulletinEditorTest, EveryDurationRoundTripsThroughTheFile) {
    const QDateTime at(QDate(2026, 12, 14), QTime(15, 4, 5));
    // 179 + 1 = 180 characters, the longest text kept whole. The "~" is the last printable ASCII
    // character, so the shift is also tried at the top edge of that range.
    const QString full = QString(179, QLatin1Char('x')) + QLatin1Char('~');
    for (int choice = 0; choice < static_cast<int>(kBulletinHours.size()); ++choice) {
        for (bool suspend : {false, true}) {
            // Both loop values in one number: choice 3 suspended reads 31, not suspended 30.
            SCOPED_TRACE(choice * 10 + suspend);
            const NoticeRecord posted = PostedBulletin(full, choice, suspend, at);
            ASSERT_TRUE(WriteBulletin(posted).ok);
            const QByteArray bytes = ReadBytes(Data(QString::fromLatin1(kBulletinFile)));
            ASSERT_EQ(bytes.size(), NoticeRecord::kRecordSize);
            // The time stamp takes 19 characters and is padded with 6 blanks to its 25-byte field.
            EXPECT_EQ(bytes.left(25), QByteArray("2026-12-14 15:04:05      "));
            // Stored shifted: the text itself is nowhere in the file.
            EXPECT_FALSE(bytes.contains("xxxx"));
            const std::optional<NoticeRecord> back = ReadStoredBulletin();
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(*back, posted);
            EXPECT_EQ(back->ShowHours, kBulletinHours[choice]);
            // The draft holds the index of the choice, not its hours. The first true means that an
            // indicator is on.
            EXPECT_EQ(DraftOfBulletin(back), (BulletinDraft{full, choice, true, suspend}));
        }
    }
}

TEST_F(BulletinEditorTest, WhatTheEditorOpensWith) {
    const QDateTime at = DefaultNow();
    EXPECT_EQ(DraftOfBulletin(ReadStoredBulletin()), BulletinDraft{});  // no file
    NoticeRecord r = PostedBulletin(QStringLiteral("Picnic friday   "), 1, false, at);
    EXPECT_EQ(UnshiftBulletinText(r.Body), QStringLiteral("Picnic friday"));  // blanks dropped
    // 181 characters are cut to what the box holds.
    EXPECT_EQ(UnshiftBulletinText(PostedBulletin(QString(181, 'a'), 1, false, at).Body).size(),
              kBulletinMaxText);
    // Zero hours counts as no bulletin: the draft is the empty default although Body still holds
    // the text.
    r.ShowHours = 0;
    EXPECT_EQ(DraftOfBulletin(r), BulletinDraft{});
    r.ShowHours = 7;  // no option has it: "8 Hrs." stays chosen, with no indicator on
    EXPECT_EQ(DraftOfBulletin(r), (BulletinDraft{QStringLiteral("Picnic friday"),
                                                 kBulletinDesignChoice, false, false}));
    // Empty text with "Start": stored empty.
    EXPECT_EQ(DraftOfBulletin(PostedBulletin(QString(), 0, false, at)).text, QString());
}

TEST_F(BulletinEditorTest, InForceForItsHoursOverTheClock) {
    // The 30 seconds show that minute boundaries are counted, not elapsed time. From 9:00:30 to
    // 10:00:59 the clock passes 60 boundaries and the one-hour bulletin still shows; one second
    // later, at 10:01:00, it passes the 61st and the bulletin is over.
    const QDateTime posted(QDate(2026, 12, 14), QTime(9, 0, 30));
    const NoticeRecord oneHour = PostedBulletin(QStringLiteral("Fire drill"), 0, false, posted);
    struct Case {
        const char* what;
        NoticeRecord record;
        QDateTime now;
        bool shown;
    };
    // Checked at the posting moment itself, when no time has run, so only the flag can hide it.
    NoticeRecord suspended = oneHour;
    suspended.Suspended = -1;
    NoticeRecord unreadable = oneHour;
    unreadable.PostedAt = "not a time";
    NoticeRecord otherOrder = oneHour;  // written by a computer set to day-first dates
    // The same moment as posted. At 9:30 it is 30 minutes old, well inside its hour, so it shows
    // only if the stamp is understood.
    otherOrder.PostedAt = "14-12-26 9:00:30 AM";
    const Case cases[] = {
        {"60 minute boundaries passed", oneHour, QDateTime(posted.date(), QTime(10, 0, 59)), true},
        {"61 passed", oneHour, QDateTime(posted.date(), QTime(10, 1, 0)), false},
        {"suspended", suspended, posted, false},
        {"an unreadable stamp is expired", unreadable, posted, false},
        {"another date order still reads", otherOrder, QDateTime(posted.date(), QTime(9, 30)),
         true},
        {"until suspended, a year on", PostedBulletin(QStringLiteral("x"), 4, false, posted),
         posted.addDays(365), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BulletinInForce(c.record, c.now), c.shown);
    }
}

// "Start" writes the file, then the main window's line is read again from it; the check runs
// on the clock the test sets.
TEST_F(BulletinEditorTest, StartAndSuspendReachTheBulletinLine) {
    QString caption = QStringLiteral("No Bulletins");
    bool running = false;
    MailSigns signs;
    signs.bulletinCaption = [&caption] { return caption; };
    signs.setBulletinCaption = [&caption](const QString& t) { caption = t; };
    // Stopping also resets the caption, so the checks below can tell a stopped line from one that
    // still holds old text.
    signs.scroll = [&](bool run) {
        running = run;
        if (!run) {
            caption = QStringLiteral("No Bulletins");
        }
    };
    struct LineFace : MainFace {
        explicit LineFace(const MailSigns& s) : signs(s) {}
        // The pw:: is needed: inside the class the plain name finds this member, which hides the
        // free function that takes the signs.
        void CheckBulletins() override { pw::CheckBulletins(signs); }
        const MailSigns& signs;
    } face(signs);
    InstallHook installed(Hooks.Face, &face);
    BulletinFileStamp = QStringLiteral("stale");
    ASSERT_TRUE(StoreBulletin(QStringLiteral("Payday moved to Thursday"), 0, false).ok);
    EXPECT_TRUE(running);
    EXPECT_EQ(caption, QStringLiteral("Payday moved to Thursday ........."));
    // 61 whole minutes pass 61 minute boundaries whatever second the start has, one more than the
    // hour allows.
    SetClock(DefaultNow().addSecs(61 * 60));
    // Called directly, since nothing is stored here: the passing of time alone must stop the line.
    CheckBulletins(signs);
    EXPECT_FALSE(running);
    ASSERT_TRUE(StoreBulletin(QStringLiteral("Payday moved to Thursday"), 0, true).ok);
    EXPECT_FALSE(running);
    EXPECT_EQ(caption, QStringLiteral("No Bulletins"));
    // "Start" again: the same text for its full hour from the new posting time.
    ASSERT_TRUE(StoreBulletin(DraftOfBulletin(ReadStoredBulletin()).text, 0, false).ok);
    EXPECT_TRUE(running);
}

// A bulletin with a letter the file cannot keep is refused by name before anything is written:
// the bulletin stored before stays as it was, never with a "?".
TEST_F(BulletinEditorTest, ABulletinTheFileCannotKeepLeavesTheStoredOne) {
    QStringList shown;
    Hooks.SystemMessage = [&shown](const QString& text, const QString&, MessageButtons,
                                   MessageIcon) {
        shown << text;
        return 0;
    };
    // These accented letters, U+00E9 and U+00DF, fit in one byte each; U+0141 in the next text is
    // above 255 and does not.
    ASSERT_TRUE(StoreBulletin(QStringLiteral("Caf\u00e9 closed, Stra\u00dfe open"), 0, false).ok);
    const IoStatus refused = StoreBulletin(QStringLiteral("See \u0141ucja at the desk"), 0, false);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, QStringLiteral("The bulletin board cannot store the character "
                                              "\"\u0141\" (U+0141), so the text holding it was "
                                              "not entered."));
    // Comparing the whole list also proves that the successful store before it showed no message
    // and that the refusal showed just one.
    EXPECT_EQ(shown, QStringList({refused.message + QStringLiteral("\n\nThe bulletin was not "
                                                                   "changed.")}));
    EXPECT_EQ(DraftOfBulletin(ReadStoredBulletin()).text,
              QStringLiteral("Caf\u00e9 closed, Stra\u00dfe open"));
}

}  // namespace
}  // namespace pw::test
