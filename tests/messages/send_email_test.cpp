/*
 * Sends real mail through the program's sending code to an SMTP server on the loopback network,
 * then checks what the server received: envelopes, message data, commands and whether TLS was on.
 * Some tests call SendMail directly. Others go in through TestMailSettings, the settings window,
 * or TimeToNotify, which mails the lines waiting in the notification queue. A test that needs the
 * server starts it before filling in the settings, because the port is read back from it. The
 * notification tests also share global state (SmtpSetup, LastNotifyTime, the test clock and the
 * stored password), so the order of their steps matters.
 */
#include "messages/send_email.h"

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "cards/card_open.h"
#include "cards/card_save.h"
#include "cards/punch_write.h"
#include "clock/ribbon_actions.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_mainwin.h"
#include "core/state_opening.h"
#include "core/state_paths.h"
#include "mail_server.h"
#include "messages/email_settings_window.h"
#include "messages/mail_settings.h"
#include "messages/notify_queue.h"
#include "messages/notify_schedule.h"
#include "program/heartbeat.h"
#include "store/employee_store.h"
#include "store/small_files.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/install_hook.h"
#include "support/stored_mail_password.h"

#include <QCoreApplication>
#include <QDir>
#include <QTcpServer>
#include <QTest>

namespace pw::test {
namespace {

class SendEmailTest : public PunchwellTest {
protected:
    // The certificate authority is set through a free function and would outlast the test object,
    // so it is cleared here, before the base class takes down the rest.
    void TearDown() override {
        server_.Stop();
        UseMailCertificateAuthority(QString());
        PunchwellTest::TearDown();
    }

    // Starts the server or skips the test, saying why.
    bool Serve(MailServer::Tls tls, const QString& refused = {}, const QString& host = "127.0.0.1",
               int port = 0) {
        QString why;
        // With port 0 no fixed number is asked for; callers use server_.Port() afterwards. A
        // failed start is kept in skipped_ for the macro below to report.
        if (!server_.Start(Data("smtp"), tls, &why, refused, host, port)) {
            skipped_ = why;
            return false;
        }
        // Without this the client refuses the server's certificate, as the last part of
        // FailuresComeBackAsTheirReasonAndNothingIsDelivered shows.
        UseMailCertificateAuthority(server_.CaFile());
        return true;
    }

    // Keeps the server's password on this computer, entered for the server on `port`.
    void KeepPassword(const QString& password, int port) {
        // The password is stored together with the host, port and user it was entered for, and a
        // notification to another server is refused. A test that changes the port must therefore
        // call this again. A failed assertion here leaves only this helper, not the test that
        // called it.
        ASSERT_TRUE(SaveLocalMailPassword(password,
                                          {"127.0.0.1", static_cast<uint16_t>(port), server_.user})
                        .ok);
    }

    MailResult Send(const QString& to, const QString& password, int16_t ssl,
                    const QString& subject = "Punchwell Employee Status") {
        // The second body line begins with a dot, which SMTP gives a special meaning at the start
        // of a line: the sender doubles it and the receiver takes one off.
        return SendMail(to, subject, server_.user, "Line one\r\n.Line two\r\n", "127.0.0.1",
                        static_cast<int16_t>(server_.Port()), server_.user, password, "", ssl);
    }

    // The settings of a notification through the test server, with STARTTLS.
    void NotifySettings() {
        ExeName = "Punchwell";
        // On switches in these settings are written as -1 and off as 0, so tests switch a
        // recipient off by setting its RecipientOn to 0.
        SmtpSetup.NotifyOn = -1;
        SmtpSetup.NotifyInterval = "10 Minutes";
        SmtpSetup.FromHour = "08 ";
        SmtpSetup.FromAmPm = "am";
        SmtpSetup.ToHour = "05 ";
        SmtpSetup.ToAmPm = "pm";
        // The clock below is set to 14 December 2026, a Monday, which is day 2 when the week is
        // counted from Sunday. No other day is switched on here.
        SmtpSetup.NotifyDays[2] = 1;
        SmtpSetup.SendFrom = "Server";
        SmtpSetup.MailServer[1] = "127.0.0.1";
        SmtpSetup.SenderAddress[1] = server_.user;
        // The field is a signed 16-bit number, so a port above 32767 is held as a negative one:
        // 50000 becomes -15536. Casting back to uint16_t gives 50000 again.
        SmtpSetup.MailPort = static_cast<int16_t>(server_.Port());
        // Slots 1 and 3 are filled and slot 2 is left alone, so the recipient list has a gap that
        // sending must pass over.
        SmtpSetup.Recipients[1] = "boss@example.test";
        SmtpSetup.Recipients[3] = "hr@example.test";
        SmtpSetup.RecipientOn[1] = -1;
        SmtpSetup.RecipientOn[3] = -1;
        // The last notification lies 1 hour 48 minutes before the clock time set next, far more
        // than the 10-minute interval and inside the hours of 8 am to 5 pm, so the first
        // TimeToNotify is due at once.
        LastNotifyTime = QDateTime(QDate(2026, 12, 14), QTime(8, 0));
        SetClock(QDateTime(QDate(2026, 12, 14), QTime(9, 48, 40)));
    }

    MailServer server_;
    QString skipped_;
};

// This has to be a macro: GTEST_SKIP returns from the function it is written in, so inside Serve
// it would leave only Serve and the test would run on without a server.
#define SERVE_OR_SKIP(...)                      \
    if (!Serve(__VA_ARGS__)) {                  \
        GTEST_SKIP() << skipped_.toStdString(); \
    }

TEST_F(SendEmailTest, StartTlsWithLogOnDeliversToEveryRecipient) {
    SERVE_OR_SKIP(MailServer::Tls::StartTls);
    // The trailing comma leaves an empty last entry, which must not turn into a recipient. SSL is
    // off, yet the session must still be encrypted because a user name and password are sent.
    const MailResult r = Send("boss@example.test, hr@example.test,", server_.password, 0);
    ASSERT_EQ(r.text, "ok");
    EXPECT_TRUE(r.encrypted);
    const auto mails = server_.Delivered();
    // Two recipients share one message: a single delivery with both addresses in its envelope, not
    // one delivery each.
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].from, "clock@example.test");
    EXPECT_EQ(mails[0].to, QStringList({"boss@example.test", "hr@example.test"}));
    EXPECT_TRUE(mails[0].tls);
    EXPECT_TRUE(mails[0].data.contains("Subject: Punchwell Employee Status\r\n"));
    EXPECT_TRUE(mails[0].data.contains("Line one\r\n"));
    EXPECT_TRUE(mails[0].data.contains("Line two\r\n"));
}

TEST(MailTlsRuleTest, SslMeansImplicitTlsOn465AndStartTlsElsewhereAndALogOnIsNeverPlain) {
    // Implicit TLS needs both port 465 and a nonzero ssl, where 1 counts the same as -1. Port 465
    // with ssl 0 and a log-on gives StartTlsRequired. Only the last row, with neither ssl nor a
    // log-on, lets the mail go on without encryption.
    const struct {
        uint16_t port;
        int16_t ssl;
        bool logOn;
        MailTls tls;
    } cases[] = {
        {465, -1, true, MailTls::Implicit},          {465, 1, false, MailTls::Implicit},
        {587, -1, true, MailTls::StartTlsRequired},  {2525, -1, false, MailTls::StartTlsRequired},
        {25, 0, true, MailTls::StartTlsRequired},    {465, 0, true, MailTls::StartTlsRequired},
        {587, 0, false, MailTls::StartTlsIfOffered},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MailTlsFor(c.port, c.ssl, c.logOn), c.tls)
            << c.port << " ssl " << c.ssl << " log-on " << c.logOn;
    }
}

TEST_F(SendEmailTest, SslOnAnotherPortThan465SpeaksStartTls) {
    SERVE_OR_SKIP(MailServer::Tls::StartTls);
    // On port 465 the same ssl value would choose implicit TLS, and the command order checked
    // below would not apply.
    ASSERT_NE(server_.Port(), 465);
    const MailResult r = Send("boss@example.test", server_.password, -1);
    ASSERT_EQ(r.text, "ok");
    EXPECT_TRUE(r.encrypted);
    ASSERT_EQ(server_.Delivered().size(), 1u);
    EXPECT_TRUE(server_.Delivered()[0].tls);
    // The second EHLO is needed because SMTP starts afresh once TLS is up, and AUTH must come
    // after it. Only the first four commands are compared.
    EXPECT_EQ(server_.Commands().mid(0, 4), QStringList({"EHLO", "STARTTLS", "EHLO", "AUTH"}));
}

// Port 465 is bound on an address of the loopback network of this test's own (127.0.0.1:465
// may be taken by another program, or another run of this test); binding it needs root, or
// the test skips and says so.
TEST_F(SendEmailTest, ImplicitTlsOnPort465SendsTheSettingsTestMessage) {
    // The process number picks the address, so that two runs at once rarely collide. Process 12345
    // gives 12345 / 254 = 48 and a remainder of 153, hence 127.46.48.154. The last part stays
    // within 1 to 254.
    const qint64 pid = QCoreApplication::applicationPid();
    const QString host = QString("127.46.%1.%2").arg(pid / 254 % 256).arg(pid % 254 + 1);
    SERVE_OR_SKIP(MailServer::Tls::Implicit, {}, host, 465);
    NotifyJobs real;
    const TestMailReport report = TestMailSettings(
        {"boss@example.test", server_.user, host, "465", server_.password, true}, real);
    EXPECT_TRUE(report.ok) << report.text.toStdString();
    EXPECT_EQ(report.title, "Settings Work");
    // The whole text is compared, including the run of 23 spaces before the full stop and the 5
    // after it, so a change in padding fails here.
    EXPECT_EQ(report.text,
              "Notification Sent Successfully" + QString(23, ' ') + "." + QString(5, ' '));
    const auto mails = server_.Delivered();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].to, QStringList({"boss@example.test"}));
    EXPECT_TRUE(mails[0].tls);
    EXPECT_TRUE(mails[0].data.contains("This is a test message"));
    // With implicit TLS the session is encrypted before the first command, so there is nothing
    // left to upgrade.
    EXPECT_FALSE(server_.Commands().contains("STARTTLS"));
}

// A server that offers no STARTTLS but takes a log-on in plain text: whatever the SSL
// setting, the user name and password are never sent to it.
TEST_F(SendEmailTest, APlainTextServerNeverHearsTheLogOn) {
    SERVE_OR_SKIP(MailServer::Tls::None);
    // Off port 465 both values lead to StartTlsRequired here: 0 because there is a log-on, -1
    // because SSL is asked for.
    for (const int16_t ssl : {int16_t{0}, int16_t{-1}}) {
        SCOPED_TRACE(ssl);
        const TestMailReport report =
            TestMailSettings({"boss@example.test", server_.user, "127.0.0.1",
                              QString::number(server_.Port()), server_.password, ssl != 0},
                             NotifyJobs{});
        EXPECT_FALSE(report.ok);
        EXPECT_EQ(report.title, "Settings Do Not Work");
        EXPECT_TRUE(report.text.contains(
            QString("The mail server on port %1 did not offer an encrypted connection "
                    "(STARTTLS): the message was not sent.")
                .arg(server_.Port())))
            << report.text.toStdString();
    }
    // Without this check the next one would prove little, since a client that had not connected at
    // all would send no AUTH either.
    EXPECT_FALSE(server_.Commands().isEmpty()) << "the server was asked";
    EXPECT_FALSE(server_.Commands().contains("AUTH")) << server_.Commands().join(' ').toStdString();
    EXPECT_TRUE(server_.Delivered().empty());
}

// A relay that takes mail without a log-on: with no user name (the sender address is blank),
// no password goes anywhere, and the mail may go in plain text; the test says so.
TEST_F(SendEmailTest, ARelayWithoutLogOnTakesPlainTextAndTheTestWarns) {
    SERVE_OR_SKIP(MailServer::Tls::Relay);
    // A password is filled in although the user name is blank, to show that the password alone
    // does not cause a log-on.
    const TestMailReport report =
        TestMailSettings({"boss@example.test", "", "127.0.0.1", QString::number(server_.Port()),
                          "unused-password", false},
                         NotifyJobs{});
    EXPECT_TRUE(report.ok) << report.text.toStdString();
    EXPECT_TRUE(report.text.contains("did not encrypt this session"));
    EXPECT_TRUE(report.text.contains("no user name or password was sent"));
    // The same relay is used through SendMail directly, now with a sender address but an empty
    // user name. The sender must still reach the envelope without being taken as a log-on name.
    const MailResult r = SendMail("hr@example.test", "s", "clock@example.test", "b", "127.0.0.1",
                                  static_cast<int16_t>(server_.Port()), "", "", "", 0);
    EXPECT_EQ(r.text, "ok");
    EXPECT_FALSE(r.encrypted);
    const auto mails = server_.Delivered();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_FALSE(mails[0].tls);
    EXPECT_EQ(mails[1].from, "clock@example.test");
    EXPECT_FALSE(server_.Commands().contains("AUTH"));
    EXPECT_FALSE(mails[0].data.contains("unused-password"));
}

// The settings window's Test against a relay that takes mail without a log-on: the sender's
// address filled in, no password typed and none stored here. The mail goes from that address
// without a log-on, in plain text, and the window says it worked and warns.
TEST_F(SendEmailTest, TheSettingsTestReachesARelayWithoutAPassword) {
    // The window's port box takes four digits: a free port below 10000.
    int port = 0;
    // Candidates run from 2600 to 9599. Process 12345 tries 7945 first, then 7982, and so on in
    // steps of 37. As 37 and 7000 share no factor, the 200 tries are all different ports.
    for (int tried = 0; tried < 200 && port == 0; ++tried) {
        const int candidate =
            2600 + static_cast<int>((QCoreApplication::applicationPid() + tried * 37) % 7000);
        // The probe is destroyed at the end of each pass, which frees the port again so that the
        // mail server can bind it.
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, static_cast<quint16>(candidate))) {
            port = candidate;
        }
    }
    ASSERT_NE(port, 0) << "no free port below 10000";
    SERVE_OR_SKIP(MailServer::Tls::Relay, {}, "127.0.0.1", port);
    // A password already stored here would make this a different case from the one meant: the box
    // is left blank and there must be nothing to fall back on.
    ASSERT_TRUE(StoredMailPassword().isEmpty());
    QStringList titles;
    QStringList texts;
    // Message boxes are recorded and answered at once, so the click below does not wait for a
    // person.
    InstallHook<decltype(Hooks.SystemMessage)> box(
        Hooks.SystemMessage,
        [&](const QString& text, const QString& title, MessageButtons, MessageIcon) {
            titles << title;
            texts << text;
            return kAnswerOk;
        });
    EmailSettingsWindow w;
    w.show();
    w.Text1[0]->setText("boss@example.test");
    w.Text3[0]->setText("127.0.0.1");
    w.Text3[1]->setText("clock@example.test");
    w.Text3[2]->clear();
    w.Text3[3]->setText(QString::number(server_.Port()));
    w.Box_Click(0);
    // Qt gives no clicks to a disabled widget, so without this check a disabled button would show
    // up only as a missing message.
    ASSERT_TRUE(w.Buttons[5].caption->isEnabled());
    QTest::mouseClick(w.Buttons[5].caption, Qt::LeftButton);
    // Comparing the whole list also proves that exactly one message box appeared.
    ASSERT_EQ(titles, QStringList{"Settings Work"}) << texts.join('|').toStdString();
    EXPECT_TRUE(texts[0].contains("no user name or password was sent"));
    const auto mails = server_.Delivered();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].from, "clock@example.test");
    EXPECT_EQ(mails[0].to, QStringList({"boss@example.test"}));
    EXPECT_FALSE(mails[0].tls);
    EXPECT_FALSE(server_.Commands().contains("AUTH"));
}

TEST_F(SendEmailTest, FailuresComeBackAsTheirReasonAndNothingIsDelivered) {
    SERVE_OR_SKIP(MailServer::Tls::StartTls, "nobody@example.test");
    struct Case {
        const char* what;
        QString to;
        QString password;
        QString subject;
        const char* reason;  // a part of the failure text
    };
    // Each case spoils one thing in an otherwise good sending, so the expected reason can come
    // from that thing alone. The line break in the subject would otherwise add a Bcc header to the
    // message.
    const Case cases[] = {
        {"wrong password", "boss@example.test", "wrong", "s", "Login denied"},
        {"refused recipient", "nobody@example.test", server_.password, "s", "RCPT failed"},
        {"line break in the subject", "boss@example.test", server_.password,
         "Status\r\nBcc: x@example.test", "line break"},
        {"control character in a recipient", "boss@example.test\x01", server_.password, "s",
         "control character"},
    };
    for (const Case& c : cases) {
        const MailResult r = Send(c.to, c.password, 0, c.subject);
        EXPECT_NE(r.text, "ok") << c.what;
        EXPECT_TRUE(r.text.contains(QString::fromLatin1(c.reason)))
            << c.what << ": " << r.text.toStdString();
    }
    EXPECT_TRUE(server_.Delivered().empty());

    // A server certificate of an authority that the computer does not trust is refused.
    UseMailCertificateAuthority(QString());
    // The password and recipient are now the good ones, which leaves the certificate as the only
    // cause of failure.
    const MailResult untrusted = Send("boss@example.test", server_.password, 0);
    EXPECT_NE(untrusted.text, "ok");
    EXPECT_TRUE(server_.Delivered().empty());
}

TEST_F(SendEmailTest, ClosedPortFails) {
    // Nothing listens on this port, so the connection itself fails before any SMTP is spoken.
    const int port = FreeLoopbackPort();
    const MailResult r = SendMail("boss@example.test", "s", "a@example.test", "b", "127.0.0.1",
                                  static_cast<int16_t>(port), "a@example.test", "p", "", 0);
    EXPECT_NE(r.text, "ok");
    EXPECT_FALSE(r.text.isEmpty());
}

TEST_F(SendEmailTest, PunchLinesReachTheServerAndFailuresKeepTheQueue) {
    SERVE_OR_SKIP(MailServer::Tls::StartTls, "hr@example.test");
    NotifySettings();
    ASSERT_TRUE(AppendNotifyLine("Lovelace Ada   12/14 9:48:27 AM~  IN   Main").ok);
    std::vector<NotifyOutcome> outcomes;
    NotifyJobs jobs;
    jobs.report = [&](const NotifyOutcome& o) { outcomes.push_back(o); };

    // The refused recipient fails the sending: the line stays queued.
    KeepPassword(server_.password, server_.Port());
    // True is returned even though the sending fails; whether the mail went out is told only by
    // the outcome handed to report.
    EXPECT_TRUE(TimeToNotify(jobs));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].sent);
    EXPECT_TRUE(outcomes[0].reason.contains("RCPT")) << outcomes[0].reason.toStdString();
    EXPECT_EQ(ReadNotifyQueue(NotifyQueuePath()).size(), 1);

    // A wrong password: the same.
    SmtpSetup.RecipientOn[3] = 0;
    KeepPassword("wrong", server_.Port());
    // 600 seconds is exactly the 10-minute interval, so the next call is due again. The clock goes
    // from 9:48:40 to 9:58:40.
    AdvanceClock(600);
    EXPECT_TRUE(TimeToNotify(jobs));
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_FALSE(outcomes[1].sent);
    EXPECT_EQ(ReadNotifyQueue(NotifyQueuePath()).size(), 1);

    // A closed port: the same.
    const int16_t port = SmtpSetup.MailPort;
    SmtpSetup.MailPort = static_cast<int16_t>(FreeLoopbackPort());
    // The password is stored again for the closed port. Otherwise the sending would be refused
    // because the server had changed, and the closed port would not be tried.
    KeepPassword(server_.password, SmtpSetup.MailPort);
    AdvanceClock(600);
    EXPECT_TRUE(TimeToNotify(jobs));
    EXPECT_FALSE(outcomes.back().sent);
    EXPECT_EQ(ReadNotifyQueue(NotifyQueuePath()).size(), 1);
    // The first attempt named a good recipient as well, but one refused address stops the mail for
    // both.
    EXPECT_TRUE(server_.Delivered().empty());

    // Right settings: delivered, queue gone.
    SmtpSetup.MailPort = port;
    KeepPassword(server_.password, port);
    AdvanceClock(600);
    EXPECT_TRUE(TimeToNotify(jobs));
    EXPECT_TRUE(outcomes.back().sent);
    // Three steps of 600 seconds bring the clock from 9:48:40 to 10:18:40, hence the hour 10 in
    // the caption.
    EXPECT_TRUE(outcomes.back().caption.startsWith("Email Notification Sent  -  Dec 14  10:"));
    EXPECT_TRUE(ReadNotifyQueue(NotifyQueuePath()).isEmpty());
    const auto mails = server_.Delivered();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].from, "clock@example.test");
    EXPECT_EQ(mails[0].to, QStringList({"boss@example.test"}));
    EXPECT_TRUE(mails[0].data.contains("Subject: Punchwell Employee Status"));
    // The queued line is rewritten for the mail: "9:48:27 AM~" loses its seconds, the space and
    // the tilde and becomes "9:48AM".
    EXPECT_TRUE(mails[0].data.contains("Lovelace Ada   12/14 9:48AM  IN   Main\r\n"));
}

TEST_F(SendEmailTest, EmployeePunchesAndTheNextDueTickMailsTheLine) {
    SERVE_OR_SKIP(MailServer::Tls::StartTls);
    TimeFormatName = "Medium Time";
    Emp[7] = EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Build();
    Emp[7].Pin = QString();
    ASSERT_TRUE(WriteEmployeeSlot(7, Emp[7]));
    CardBuilder card(Emp[7], QDate(2026, 12, 14));
    QDir().mkpath(CardFolderPath(Emp[7]).value());
    const QString path = CardFolderPath(Emp[7]).value() + "/" + card.FileName();
    ASSERT_TRUE(WriteCard(path, card.Build()));
    NotifySettings();
    SmtpSetup.RecipientOn[3] = 0;
    SmtpSetup.NotifyEmployees[7] = SmtpSetupRecord::kNotifyEmployee;
    // The settings go to disk as well as staying in memory, so that reading the file again during
    // the card save brings back the same values.
    ASSERT_TRUE(SaveSmtpSetupFile(SmtpSetup).ok);
    KeepPassword(server_.password, server_.Port());
    // Any question the program asks while the card is opened, punched and saved is answered with
    // yes.
    Hooks.ProgramMessage = [](int16_t) -> int16_t { return kMsgYes; };

    // Ada punches in at 9:48 and saves her card.
    SetClock(QDateTime(QDate(2026, 12, 14), QTime(9, 48, 27)));
    const RackCardRef ada{3, 7, path, "  Lovelace , Ada B"};
    // The index matches the 3 in the card reference above, so both point to the same card file.
    RackPath[3] = path;
    PressRackCard(TheOpenCard, ada, kLeftButton);
    ClickRackCard(TheOpenCard, ada);
    // A nonzero lock number shows that the card really opened; the punch and the save below work
    // on the open card.
    ASSERT_NE(TheOpenCard.CardLockNo, 0);
    int16_t in = kPunchIn;
    SSRibbon3_Click(TheOpenCard, in, RibbonScreen{});
    int16_t save = kRibbonSave;
    SSRibbon3_Click(TheOpenCard, save, RibbonScreen{});
    ASSERT_EQ(ReadNotifyQueue(NotifyQueuePath()).size(), 1);

    // The heartbeat's notification ticks: nothing before the interval, then one mail.
    std::vector<NotifyOutcome> outcomes;
    HeartbeatJobs beat;
    beat.TimeToNotify = [&outcomes] {
        NotifyJobs jobs;
        jobs.report = [&outcomes](const NotifyOutcome& o) { outcomes.push_back(o); };
        TimeToNotify(jobs);
    };
    // This replaces the 8:00 set by NotifySettings, which would make the first check due at once.
    // Now the mail is due at 9:55, ten minutes after 9:45.
    LastNotifyTime = QDateTime(QDate(2026, 12, 14), QTime(9, 45));
    HeartbeatCount = 0;
    // At most 63 ticks of 7 seconds are run. Counted from 9:48:27, the last falls at 9:55:41, just
    // past the due time, and the loop ends as soon as an outcome is reported.
    for (int tick = 0; tick < 21 * 3 && outcomes.empty(); ++tick) {
        HeartbeatTick(beat);
        AdvanceClock(7);
    }
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].sent) << outcomes[0].reason.toStdString();
    EXPECT_GE(Now(), QDateTime(QDate(2026, 12, 14), QTime(9, 55)));
    const auto mails = server_.Delivered();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].to, QStringList({"boss@example.test"}));
    EXPECT_TRUE(mails[0].data.contains("Lovelace , Ada B 1001   12/14 "))
        << mails[0].data.toStdString();
    EXPECT_TRUE(mails[0].data.contains("  IN   General\r\n"));
    // The tilde belongs to the queued form of the line and must not show in the mail.
    EXPECT_FALSE(mails[0].data.contains("~"));
    EXPECT_TRUE(ReadNotifyQueue(NotifyQueuePath()).isEmpty());
}

// A share user points the shared settings at another server: the next notification does not
// send this computer's password there (nothing at all is said to it), and says why, until the
// password is entered again for it.
TEST_F(SendEmailTest, APasswordIsNotSentWhereTheSharedSettingsWereRewritten) {
    SERVE_OR_SKIP(MailServer::Tls::StartTls);
    // The other server takes a log-on over STARTTLS too, with a certificate of the same
    // authority: only what the password was entered for keeps it away.
    MailServer other;
    // The second server gets its own folder holding copies of the same certificate files, so a
    // refusal below cannot be blamed on an untrusted certificate.
    const QString folder = Data("other-smtp");
    QDir().mkpath(folder);
    for (const char* file : {"ca.pem", "ca.key", "server.pem", "server.key"}) {
        ASSERT_TRUE(QFile::copy(Data("smtp/") + file, folder + "/" + file));
    }
    QString why;
    if (!other.Start(folder, MailServer::Tls::StartTls, &why)) {
        GTEST_SKIP() << why.toStdString();
    }
    NotifySettings();
    SmtpSetup.RecipientOn[3] = 0;
    ASSERT_TRUE(SaveSmtpSetupFile(SmtpSetup).ok);
    KeepPassword(server_.password, server_.Port());
    std::vector<NotifyOutcome> outcomes;
    NotifyJobs jobs;
    jobs.report = [&](const NotifyOutcome& o) { outcomes.push_back(o); };
    ASSERT_TRUE(AppendNotifyLine("Lovelace Ada   12/14 9:48:27 AM~  IN   Main").ok);
    // This first sending proves that the settings and the stored password work, so the later
    // refusal must come from the rewritten server.
    EXPECT_TRUE(TimeToNotify(jobs));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].sent) << outcomes[0].reason.toStdString();

    // Another computer writes the shared file; this one reads it at its next card save.
    SmtpSetupRecord rewritten = SmtpSetup;
    rewritten.MailServer[1] = "localhost";
    rewritten.MailPort = static_cast<int16_t>(other.Port());
    // The record is encoded and written straight to the file, leaving this computer's memory as it
    // was until LoadMailSettings reads it.
    WriteBytes(Data(QLatin1String(kSmtpSetupFile)), EncodeRecord(rewritten));
    ASSERT_TRUE(LoadMailSettings().ok);
    ASSERT_EQ(static_cast<uint16_t>(SmtpSetup.MailPort), other.Port());
    ASSERT_TRUE(AppendNotifyLine("Hopper Grace   12/14 9:50:01 AM~  IN   Main").ok);
    AdvanceClock(600);
    EXPECT_TRUE(TimeToNotify(jobs));
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_FALSE(outcomes[1].sent);
    EXPECT_TRUE(outcomes[1].caption.startsWith("Email Notification FAILED  -  "));
    EXPECT_TRUE(outcomes[1].reason.startsWith(
        "The mail server changed since the password was entered here"))
        << outcomes[1].reason.toStdString();
    // No command at all, not even a greeting, shows that the refusal comes before anything is said
    // to the server, not after a failed log-on.
    EXPECT_TRUE(other.Commands().isEmpty()) << other.Commands().join(' ').toStdString();
    EXPECT_TRUE(other.Delivered().empty());
    EXPECT_EQ(ReadNotifyQueue(NotifyQueuePath()).size(), 1);
    // The count stays at the one mail from before: the line is not sent to the old server instead.
    EXPECT_EQ(server_.Delivered().size(), 1u);

    // Entered again here for the new server, the password goes there.
    ASSERT_TRUE(
        SaveLocalMailPassword(server_.password,
                              {"localhost", static_cast<uint16_t>(other.Port()), server_.user})
            .ok);
    // The refused line is still in the queue, so nothing is added here; the next due call sends it
    // with the newly stored password.
    AdvanceClock(600);
    EXPECT_TRUE(TimeToNotify(jobs));
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_TRUE(outcomes[2].sent) << outcomes[2].reason.toStdString();
    ASSERT_EQ(other.Delivered().size(), 1u);
    EXPECT_TRUE(other.Delivered()[0].data.contains("Hopper Grace"));
}

}  // namespace
}  // namespace pw::test
