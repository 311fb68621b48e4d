#include "messages/notify_schedule.h"

#include "cards/card_save.h"
#include "core/clock.h"
#include "core/state_dialogs.h"
#include "core/state_mainwin.h"
#include "core/state_paths.h"
#include "messages/mail_settings.h"
#include "messages/notify_queue.h"
#include "platform/file_steps.h"
#include "program/heartbeat.h"
#include "support/fault_cases.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>

namespace pw::test {
namespace {

struct SentMail {
    QString to, subject, from, body, server, user, password;
    int16_t port = 0, ssl = 0;
};

class NotifyScheduleTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        Configure();
    }

    // The settings and this computer as every test starts from them.
    void Configure() {
        ExeName = "Punchwell";
        ComputerName = "FRONTDESK";
        SmtpSetup.NotifyOn = -1;
        SmtpSetup.NotifyInterval = "60 Minutes";
        SmtpSetup.FromHour = "08 ";
        SmtpSetup.FromAmPm = "am";
        SmtpSetup.ToHour = "05 ";
        SmtpSetup.ToAmPm = "pm";
        for (int d = 2; d <= 6; ++d) {
            SmtpSetup.NotifyDays[d] = 1;  // Monday to Friday
        }
        SmtpSetup.SendFrom = "Server";
        SmtpSetup.MailServer[1] = "127.0.0.1";
        SmtpSetup.SenderAddress[1] = "clock@example.test";
        SmtpSetup.MailPort = 25;
        SmtpSetup.Recipients[1] = "boss@example.test";
        SmtpSetup.RecipientOn[1] = -1;
        ASSERT_TRUE(SaveLocalMailPassword("pw", {"127.0.0.1", 25, "clock@example.test"}).ok);
        jobs_.send = [this](const QString& to, const QString& subject, const QString& from,
                            const QString& body, const QString& server, int16_t port,
                            const QString& user, const QString& password, int16_t ssl) {
            sent_.push_back({to, subject, from, body, server, user, password, port, ssl});
            return MailResult{answer_, true};
        };
        jobs_.report = [this](const NotifyOutcome& o) { outcomes_.push_back(o); };
    }

    bool CallAt(const QDateTime& t) {
        SetClock(t);
        return TimeToNotify(jobs_);
    }

    NotifyJobs jobs_;
    std::vector<SentMail> sent_;
    std::vector<NotifyOutcome> outcomes_;
    QString answer_ = "ok";
};

QDateTime Mon(int h, int m, int s = 0) {
    return QDateTime(QDate(2026, 12, 14), QTime(h, m, s));
}

TEST(NotifyRulesTest, IntervalTextsGiveMinutesAndAnUnknownOneSixty) {
    const std::pair<const char*, int> cases[] = {
        {"10 Minutes", 10}, {"20 minutes", 20}, {"60 Minutes", 60}, {"02 Hours", 120},
        {"08 HOURS", 480},  {"", 60},           {"weekly", 60},     {"00 Minutes", 60}};
    for (const auto& [text, minutes] : cases) {
        EXPECT_EQ(NotifyIntervalMinutes(QString::fromLatin1(text)), minutes) << text;
    }
}

TEST(NotifyRulesTest, DailyWindowIsOpenStrictlyBetweenItsHoursAndTwelveAmEndsTheDay) {
    struct Case {
        const char *from, *fromAmPm, *to, *toAmPm;
        QTime at;
        bool open;
    };
    const Case cases[] = {
        {"08", "am", "05", "pm", QTime(8, 0), false},
        {"08", "am", "05", "pm", QTime(8, 1), true},
        {"08", "am", "05", "pm", QTime(16, 59), true},
        {"08", "am", "05", "pm", QTime(17, 0), false},
        {"08", "am", "05", "am", QTime(9, 0), false},   // end before start: never
        {"08", "am", "12", "am", QTime(23, 59), true},  // midnight end: to the end of the day
        {"08", "am", "12", "am", QTime(7, 0), false},
        {"12", "am", "12", "pm", QTime(0, 1), true},  // start at midnight
        {"12", "am", "12", "pm", QTime(12, 0), false},
        {"", "", "05", "pm", QTime(9, 0), false},  // no start hour stored
    };
    for (const Case& c : cases) {
        SmtpSetupRecord s;
        s.FromHour = c.from;
        s.FromAmPm = c.fromAmPm;
        s.ToHour = c.to;
        s.ToAmPm = c.toAmPm;
        EXPECT_EQ(InSendingWindow(s, c.at), c.open)
            << c.from << c.fromAmPm << "-" << c.to << c.toAmPm << " "
            << qPrintable(c.at.toString());
    }
}

TEST(NotifyRulesTest, SendingComputerFollowsTheProgramNameAndTheChosenSender) {
    struct Case {
        const char *exe, *sendFrom, *computer;
        bool sends;
    };
    const Case cases[] = {
        {"Punchwell", "Server", "HOST", true},
        {"Punchwell", "server", "HOST", false},
        {"Punchwell", "FRONTDESK", "HOST", false},
        {"Punchwell Version 9", " Server ", "HOST", true},
        {kLongProductName, "FRONTDESK", "HOST", true},
        {"PwlPWS", "frontdesk", "FrontDesk", true},
        {"PwlPWS", "Server", "FRONTDESK", false},
        {"PwlPWS", "", "", false},
        {"punchwell", "Server", "HOST", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSendingComputer(c.exe, c.sendFrom, c.computer), c.sends)
            << c.exe << " / " << c.sendFrom;
    }
}

TEST(NotifyRulesTest, MailedLinesLoseTheSecondsAndTheMarker) {
    const std::pair<const char*, const char*> cases[] = {
        {"Lovelace Ada   12/14 9:48:27 AM~  IN   Main", "Lovelace Ada   12/14 9:48AM  IN   Main"},
        {"Lovelace Ada   12/14 13:05:09~  OUT   ", "Lovelace Ada   12/14 13:05  OUT"},
        {"Lovelace Ada   12/14 1:05:09 p.m.~  ON BREAK   ",
         "Lovelace Ada   12/14 1:05PM  ON BREAK"},
        {"Lovelace , Ada  1 12/14 5:15pm OUT Auto-Clock Out",
         "Lovelace , Ada  1 12/14 5:15pm OUT Auto-Clock Out"},
    };
    for (const auto& [line, mailed] : cases) {
        EXPECT_EQ(MailedLine(QString::fromLatin1(line)), QString::fromLatin1(mailed));
    }
    EXPECT_EQ(NotificationBody({}, Mon(9, 5)),
              "No NEW activity since last notification.\r\nTime of this notification : "
              "09:05AM   Dec 14");
    EXPECT_EQ(NotificationBody({"a 1:00:00 PM~  IN", " ", "b"}, Mon(9, 5)),
              "a 1:00PM  IN\r\nb\r\n");
}

TEST_F(NotifyScheduleTest, ScheduleTable) {
    // The first call on a ticked day only records the time.
    EXPECT_FALSE(CallAt(Mon(9, 0)));
    EXPECT_EQ(LastNotifyTime, Mon(9, 0));
    EXPECT_FALSE(CallAt(Mon(9, 59, 59)));  // 59 minutes
    EXPECT_TRUE(CallAt(Mon(10, 0, 30)));
    EXPECT_EQ(LastNotifyTime, Mon(10, 0));
    ASSERT_EQ(sent_.size(), 1u);

    // An unticked weekday does nothing and keeps the last time.
    EXPECT_FALSE(CallAt(QDateTime(QDate(2026, 12, 13), QTime(12, 0))));  // Sunday
    EXPECT_EQ(LastNotifyTime, Mon(10, 0));

    // Due outside the window: the time moves on, nothing is sent.
    LastNotifyTime = Mon(16, 30);
    EXPECT_FALSE(CallAt(Mon(17, 30)));
    EXPECT_EQ(LastNotifyTime, Mon(17, 30));

    // Across midnight.
    SmtpSetup.ToHour = "12 ";
    SmtpSetup.ToAmPm = "am";
    SmtpSetup.FromHour = "12 ";
    SmtpSetup.FromAmPm = "am";
    LastNotifyTime = Mon(23, 50);
    EXPECT_TRUE(CallAt(QDateTime(QDate(2026, 12, 15), QTime(0, 55))));

    // A workstation not chosen as the sender records the time only.
    ExeName = "PwlPWS";
    LastNotifyTime = Mon(8, 0);
    EXPECT_FALSE(CallAt(Mon(10, 0)));
    SmtpSetup.SendFrom = "frontdesk";
    LastNotifyTime = Mon(8, 0);
    EXPECT_TRUE(CallAt(Mon(10, 0)));
    EXPECT_EQ(sent_.size(), 3u);
}

TEST_F(NotifyScheduleTest, ADayOfHeartbeatTicksSendsOnceAnHourInsideTheWindow) {
    HeartbeatJobs beat;
    beat.TimeToNotify = [this] { TimeToNotify(jobs_); };
    SetClock(Mon(0, 0));
    HeartbeatCount = 0;
    for (int tick = 0; tick < 24 * 3600 / 7; ++tick) {
        HeartbeatTick(beat);
        AdvanceClock(7);
    }
    // 9 am to 4 pm: the 8 am and 5 pm calls lie on the window's edges.
    ASSERT_EQ(sent_.size(), 8u);
    EXPECT_EQ(outcomes_.front().caption, "Email Notification Sent  -  Dec 14  09:00 AM");
    EXPECT_EQ(outcomes_.back().caption, "Email Notification Sent  -  Dec 14  04:00 PM");
    for (const SentMail& m : sent_) {
        EXPECT_TRUE(m.body.startsWith("No NEW activity since last notification."));
        EXPECT_EQ(m.to, "boss@example.test,");
        EXPECT_EQ(m.subject, kNotifySubject);
        EXPECT_EQ(m.user, "clock@example.test");
        EXPECT_EQ(m.password, "pw");
    }
}

TEST_F(NotifyScheduleTest, ADayOfPunchesMailsEachLineOnceInTheNextDueMail) {
    HeartbeatJobs beat;
    beat.TimeToNotify = [this] { TimeToNotify(jobs_); };
    // Before the sending hours, in them, and after them.
    const std::pair<QTime, QString> punches[] = {
        {QTime(7, 40), "Lovelace Ada   12/14 7:40:00 AM~  IN"},
        {QTime(12, 15), "Hopper Grace   12/14 12:15:00 PM~  OUT"},
        {QTime(17, 30), "Turing Alan   12/14 5:30:00 PM~  OUT"},
    };
    SetClock(Mon(0, 0));
    HeartbeatCount = 0;
    std::size_t punched = 0;
    for (int tick = 0; tick < 24 * 3600 / 7; ++tick) {
        while (punched < std::size(punches) && Now().time() >= punches[punched].first) {
            ASSERT_TRUE(AppendNotifyLine(punches[punched++].second).ok);
        }
        HeartbeatTick(beat);
        AdvanceClock(7);
    }
    // The mails of 9 am to 4 pm: Ada's line goes at 9, Grace's at 1 pm, each once; the
    // others say there was nothing new. Alan's line waits for the next day's hours.
    ASSERT_EQ(sent_.size(), 8u);
    for (std::size_t i = 0; i < sent_.size(); ++i) {
        SCOPED_TRACE(i);
        const QString& body = sent_[i].body;
        EXPECT_EQ(body.count("Lovelace Ada   12/14 7:40AM  IN"), i == 0 ? 1 : 0)
            << body.toStdString();
        EXPECT_EQ(body.count("Hopper Grace   12/14 12:15PM  OUT"), i == 4 ? 1 : 0)
            << body.toStdString();
        EXPECT_EQ(body.startsWith("No NEW activity since last notification."), i != 0 && i != 4);
        EXPECT_FALSE(body.contains("Turing"));
    }
    EXPECT_EQ(ReadNotifyQueue(NotifyQueuePath()),
              QStringList{"Turing Alan   12/14 5:30:00 PM~  OUT"});
    EXPECT_FALSE(QFile::exists(NotifySendingPath()));
}

TEST_F(NotifyScheduleTest, QueueIsDeletedOnlyAfterTheMailWentOut) {
    ASSERT_TRUE(AppendNotifyLine("Lovelace Ada   12/14 9:48:27 AM~  IN   ").ok);
    ASSERT_TRUE(AppendNotifyLine("Hopper Grace   12/14 9:50:01 AM~  IN   ").ok);
    LastNotifyTime = Mon(8, 0);

    // Failure: a line punched while the mail was on its way stays behind the failed ones.
    answer_ = "Login denied";
    jobs_.send = [this, inner = jobs_.send](auto&&... a) {
        EXPECT_TRUE(AppendNotifyLine("Turing Alan   12/14 10:00:00 AM~  OUT   ").ok);
        return inner(a...);
    };
    EXPECT_TRUE(CallAt(Mon(10, 0)));
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_FALSE(outcomes_[0].sent);
    EXPECT_EQ(outcomes_[0].caption, "Email Notification FAILED  -  Dec 14  10:00 AM");
    EXPECT_EQ(outcomes_[0].reason, "Login denied");
    EXPECT_EQ(
        ReadNotifyQueue(NotifyQueuePath()),
        QStringList({"Lovelace Ada   12/14 9:48:27 AM~  IN", "Hopper Grace   12/14 9:50:01 AM~  IN",
                     "Turing Alan   12/14 10:00:00 AM~  OUT"}));
    EXPECT_FALSE(QFile::exists(NotifySendingPath()));

    // The next due call mails all three, then the queue is gone.
    answer_ = "ok";
    jobs_.send = [this](const QString& to, const QString& subject, const QString& from,
                        const QString& body, const QString& server, int16_t port,
                        const QString& user, const QString& password, int16_t ssl) {
        sent_.push_back({to, subject, from, body, server, user, password, port, ssl});
        return MailResult{answer_, true};
    };
    EXPECT_TRUE(CallAt(Mon(11, 0)));
    ASSERT_EQ(sent_.size(), 2u);
    EXPECT_EQ(sent_[1].body,
              "Lovelace Ada   12/14 9:48AM  IN\r\nHopper Grace   12/14 9:50AM  IN\r\n"
              "Turing Alan   12/14 10:00AM  OUT\r\n");
    EXPECT_TRUE(outcomes_.back().sent);
    EXPECT_FALSE(QFile::exists(NotifyQueuePath()));
    EXPECT_FALSE(QFile::exists(NotifySendingPath()));
}

TEST_F(NotifyScheduleTest, LinesLeftByAnInterruptedSendingGoFirst) {
    // A sending that stopped half way (the program ended) left its lines under its own name.
    ASSERT_TRUE(AppendNotifyLine("first line~  IN").ok);
    ASSERT_TRUE(ClaimNotifyQueue().status.ok);
    ASSERT_TRUE(AppendNotifyLine("second line~  OUT").ok);
    const ClaimedQueue again = ClaimNotifyQueue();
    ASSERT_TRUE(again.status.ok);
    EXPECT_EQ(again.lines, QStringList({"first line~  IN", "second line~  OUT"}));
    ASSERT_TRUE(FinishNotifyQueue(again, false).ok);
    EXPECT_EQ(ReadNotifyQueue(NotifyQueuePath()),
              QStringList({"first line~  IN", "second line~  OUT"}));
}

// The sending file of lines already taken care of (mailed, or put back in the queue) that the
// disk will not let go: set aside under the done name, or, when it cannot even be renamed,
// remembered by this program. Either way the next tick mails each line exactly once.
TEST_F(NotifyScheduleTest, LinesTakenCareOfAreNotMailedAgainWhenTheirFileCannotGo) {
    // The claim makes the sending file (rename 1) and removes the queue (remove 1); a sent
    // mail's finish removes the sending file (remove 2), renaming it aside when that fails
    // (rename 2). A failed mail's finish renames the sending file back to the queue's name
    // (rename 2), and writes the lines back in place when that fails.
    const FileFault remove2{FileStep::Remove, 2, FileFaultKind::IoError, true};
    const FileFault rename2{FileStep::Rename, 2, FileFaultKind::IoError, true};
    const struct {
        const char* name;
        const char* answer;
        std::vector<FileFault> faults;
        bool setAside;  // the done file is left for the next tick to clear
    } cases[] = {
        {"mailed, not removable", "ok", {remove2}, true},
        {"mailed, neither removable nor renamable", "ok", {remove2, rename2}, false},
        {"put back, not renamable", "Login denied", {rename2}, false},
    };
    const QString ada = "Lovelace Ada   12/14 9:48:27 AM~  IN";
    const QString grace = "Hopper Grace   12/14 10:30:00 AM~  OUT";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgramFolder(QString::fromLatin1(c.name));
        Configure();
        sent_.clear();
        outcomes_.clear();
        ASSERT_TRUE(AppendNotifyLine(ada).ok);
        LastNotifyTime = Mon(9, 0);
        answer_ = QString::fromLatin1(c.answer);
        InjectFileFaults(c.faults);
        EXPECT_TRUE(CallAt(Mon(10, 0)));
        ClearFileFault();
        ASSERT_EQ(outcomes_.size(), 1u);
        if (answer_ == "ok") {
            EXPECT_TRUE(outcomes_[0].sent);
            EXPECT_TRUE(outcomes_[0].reason.contains("Could not remove")) << "told";
        } else {
            EXPECT_EQ(ReadNotifyQueue(NotifyQueuePath()), QStringList{ada});
            EXPECT_FALSE(QFile::exists(NotifySendingPath()));
        }
        EXPECT_EQ(QFile::exists(NotifyDonePath()), c.setAside);

        // Grace punches; the next due tick mails what was not mailed yet, once.
        ASSERT_TRUE(AppendNotifyLine(grace).ok);
        answer_ = "ok";
        EXPECT_TRUE(CallAt(Mon(11, 0)));
        ASSERT_EQ(sent_.size(), 2u);
        const QString body = sent_[1].body;
        EXPECT_EQ(body.count("Lovelace Ada"), c.answer == QString("ok") ? 0 : 1)
            << body.toStdString();
        EXPECT_EQ(body.count("Hopper Grace"), 1) << body.toStdString();
        EXPECT_TRUE(outcomes_.back().reason.isEmpty()) << outcomes_.back().reason.toStdString();
        for (const QString& left : {NotifyQueuePath(), NotifySendingPath(), NotifyDonePath()}) {
            EXPECT_FALSE(QFile::exists(left)) << left.toStdString();
        }
    }
}

// No password stored on the sending computer and none typed: the mail goes without a log-on,
// neither the user name nor a password sent (a relay takes it). A server that wants a log-on
// refuses; the line waits and the refusal says that no password was sent and where it goes.
// The queue taken for mailing, or the sending file after the mail went out, is removed, but the
// sync of the folder after it fails: the mail goes out, the removal is told as done in its own
// words, and the next due mail sends nothing twice.
TEST_F(NotifyScheduleTest, ARemovalThatMayNotSurviveAPowerFailureIsToldAsDone) {
    const QString ada = "Lovelace Ada   12/14 9:48:27 AM~  IN";
    const auto start = [&](const QString& name) {
        StartProgramFolder(name);
        Configure();
        sent_.clear();
        outcomes_.clear();
        ASSERT_TRUE(AppendNotifyLine(ada).ok);
        LastNotifyTime = Mon(9, 0);
        answer_ = "ok";
    };
    const struct {
        const char* name;
        int removal;
        QString (*removed)();
    } cases[] = {
        {"the queue", 1, &NotifyQueuePath},
        {"the sending file", 2, &NotifySendingPath},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(QStringLiteral("count ") + QString::fromLatin1(c.name));
        const FileFault sync =
            SyncAfterRemoval(StepsInOrder([this] { CallAt(Mon(10, 0)); }), c.removal);
        start(QString::fromLatin1(c.name));
        InjectFileFault(sync);
        EXPECT_TRUE(CallAt(Mon(10, 0)));
        ClearFileFault();
        ASSERT_EQ(outcomes_.size(), 1u);
        EXPECT_TRUE(outcomes_[0].sent);
        const QString reason = outcomes_[0].reason;
        EXPECT_TRUE(reason.startsWith(QDir::toNativeSeparators(c.removed()) +
                                      QStringLiteral(" was removed, but the removal may not "
                                                     "survive a power failure (Input/output "
                                                     "error).")))
            << reason.toStdString();
        EXPECT_FALSE(reason.contains(QStringLiteral("Could not"))) << reason.toStdString();
        for (const QString& left : {NotifyQueuePath(), NotifySendingPath(), NotifyDonePath()}) {
            EXPECT_FALSE(QFile::exists(left)) << left.toStdString();
        }

        EXPECT_TRUE(CallAt(Mon(11, 0)));
        ASSERT_EQ(sent_.size(), 2u);
        EXPECT_EQ(sent_[0].body.count("Lovelace Ada"), 1);
        EXPECT_FALSE(sent_[1].body.contains("Lovelace Ada")) << sent_[1].body.toStdString();
        EXPECT_TRUE(outcomes_.back().reason.isEmpty()) << outcomes_.back().reason.toStdString();
    }
}

TEST_F(NotifyScheduleTest, NoPasswordOnTheSendingComputerSendsWithoutALogOn) {
    ASSERT_TRUE(ClearLocalMailPassword().ok);
    const QString refused = "530 5.7.0 Authentication required";
    for (const QString& answer : {QString("ok"), refused}) {
        SCOPED_TRACE(answer.toStdString());
        answer_ = answer;
        sent_.clear();
        outcomes_.clear();
        QFile::remove(NotifyQueuePath());
        ASSERT_TRUE(AppendNotifyLine("Lovelace Ada   12/14 9:48:27 AM~  IN").ok);
        LastNotifyTime = Mon(8, 0);
        EXPECT_TRUE(CallAt(Mon(10, 0)));
        const TestMailReport test = TestMailSettings(
            {"boss@example.test", "clock@example.test", "127.0.0.1", "25", "", false}, jobs_);
        ASSERT_EQ(sent_.size(), 2u);
        for (const SentMail& mail : sent_) {
            EXPECT_EQ(mail.from, "clock@example.test");
            EXPECT_TRUE(mail.user.isEmpty());
            EXPECT_TRUE(mail.password.isEmpty());
        }
        ASSERT_EQ(outcomes_.size(), 1u);
        const bool ok = answer == "ok";
        EXPECT_EQ(outcomes_[0].sent, ok);
        EXPECT_EQ(test.ok, ok);
        EXPECT_EQ(ReadNotifyQueue(NotifyQueuePath()).size(), ok ? 0 : 1);
        if (!ok) {
            EXPECT_EQ(test.title, "Settings Do Not Work");
            for (const QString& told : {outcomes_[0].reason, test.text}) {
                EXPECT_TRUE(told.contains(refused)) << told.toStdString();
                EXPECT_TRUE(
                    told.contains("No user name or password was sent. The mail password "
                                  "is not stored on this computer"))
                    << told.toStdString();
            }
        }
    }
}

// Another computer rewrote the shared settings: this computer's password goes nowhere but to
// the server, port and user it was entered for, by the scheduler and by the settings' test.
TEST_F(NotifyScheduleTest, ThePasswordIsNotSentWhereTheSharedSettingsNowPoint) {
    const struct {
        const char* what;
        const char* server;
        int16_t port;
        const char* sender;
        bool sent;
    } cases[] = {
        {"as entered", "127.0.0.1", 25, "clock@example.test", true},
        {"another server", "mail.attacker.test", 25, "clock@example.test", false},
        {"another port", "127.0.0.1", 2525, "clock@example.test", false},
        {"another user", "127.0.0.1", 25, "boss@example.test", false},
    };
    int minute = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sent_.clear();
        outcomes_.clear();
        SmtpSetup.MailServer[1] = c.server;
        SmtpSetup.MailPort = c.port;
        SmtpSetup.SenderAddress[1] = c.sender;
        ASSERT_TRUE(AppendNotifyLine("Lovelace Ada   12/14 9:48:27 AM~  IN").ok);
        LastNotifyTime = Mon(8, minute);
        EXPECT_TRUE(CallAt(Mon(10, minute++)));
        ASSERT_EQ(outcomes_.size(), 1u);
        EXPECT_EQ(outcomes_[0].sent, c.sent);
        ASSERT_EQ(sent_.size(), c.sent ? 1u : 0u) << "nothing goes to a server not entered here";
        const TestMailReport test = TestMailSettings(
            {"boss@example.test", c.sender, c.server, QString::number(c.port), "", false}, jobs_);
        EXPECT_EQ(test.ok, c.sent);
        if (c.sent) {
            EXPECT_EQ(sent_[0].password, "pw");
            EXPECT_TRUE(ReadNotifyQueue(NotifyQueuePath()).isEmpty());
            continue;
        }
        EXPECT_TRUE(sent_.empty());
        for (const QString& told : {outcomes_[0].reason, test.text}) {
            EXPECT_TRUE(
                told.contains("The mail server changed since the password was entered "
                              "here: it was entered for 127.0.0.1, port 25, user "
                              "clock@example.test"))
                << told.toStdString();
        }
        EXPECT_EQ(ReadNotifyQueue(NotifyQueuePath()).size(), 1) << "the line waits";
        QFile::remove(NotifyQueuePath());

        // A password typed into the settings window goes where the window says.
        const TestMailReport typed = TestMailSettings(
            {"boss@example.test", c.sender, c.server, QString::number(c.port), "typed", false},
            jobs_);
        EXPECT_TRUE(typed.ok);
        ASSERT_EQ(sent_.size(), 1u);
        EXPECT_EQ(sent_[0].server, c.server);
        EXPECT_EQ(sent_[0].password, "typed");
    }
}

TEST_F(NotifyScheduleTest, NoRecipientTickedFailsAndKeepsTheQueue) {
    SmtpSetup.RecipientOn[1] = 0;
    jobs_.send = {};  // the real sender refuses an empty list before connecting
    ASSERT_TRUE(AppendNotifyLine("Lovelace Ada   12/14 9:48:27 AM~  IN").ok);
    LastNotifyTime = Mon(8, 0);
    EXPECT_TRUE(CallAt(Mon(10, 0)));
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_FALSE(outcomes_[0].sent);
    EXPECT_EQ(ReadNotifyQueue(NotifyQueuePath()).size(), 1);
}

}  // namespace
}  // namespace pw::test
