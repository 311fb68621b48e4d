// The settings switches of the popup menus: the stored form after turning each on and off, and
// the gate in front of it.
#include "program/menu_switches.h"
#include "cards/carry_over.h"
#include "core/clock.h"
#include "core/codes.h"
#include "core/main_face.h"
#include "core/popup_menus.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/settings_write.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/station_settings_record.h"
#include "platform/settings_store.h"
#include "program/menu_actions.h"
#include "program/station_files.h"
#include "store/store_messages.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

namespace pw::test {
namespace {

class MenuSwitchesTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        Hooks.Menus.Act = ActMenuItem;
    }
    // The password prompt grants when `grant`, and records each request.
    void Prompt(bool grant) {
        Hooks.PasswordPrompt = [this, grant](int16_t request) {
            asked_ << request;
            return grant ? request : kPromptCancelled;
        };
    }
    bool Checked(const char* name, int index = -1) {
        return MenuItem(QString::fromLatin1(name), index).Checked;
    }
    bool Enabled(const char* name, int index = -1) {
        return MenuItem(QString::fromLatin1(name), index).Enabled;
    }
    StationSettingsRecord StationFile(const char* file) {
        const auto rec =
            RecordFile(Data(QString::fromLatin1(file)), 160).ReadRecord<StationSettingsRecord>(1);
        EXPECT_TRUE(rec.has_value()) << file;
        return rec.value_or(StationSettingsRecord{});
    }
    QList<int16_t> asked_;
};

TEST_F(MenuSwitchesTest, SoundIsKeptInTheRegistryAsTrueOrFalse) {
    SoundOn = -1;
    ASSERT_TRUE(Checked("mitem_sound"));  // the window's load follows SoundOn
    mitem_sound_Click();
    EXPECT_EQ(SoundOn, 0);
    EXPECT_FALSE(Checked("mitem_sound"));
    EXPECT_EQ(GetSetting("Setup", "Sound"), "False");
    mitem_sound_Click();
    EXPECT_EQ(SoundOn, -1);
    EXPECT_EQ(GetSetting("Setup", "Sound"), "True");
}

TEST_F(MenuSwitchesTest, MessagingIsTheMarkerFileAndAFailedMarkerIsReported) {
    MessageRecorder messages;
    mitem_empmsg_Click();
    EXPECT_EQ(EmpMsgOn, 1);
    EXPECT_TRUE(Checked("mitem_empmsg"));
    EXPECT_TRUE(QFile::exists(Data("EME.RSC")));
    // An existing marker keeps its content.
    WriteBytes(Data("EME.RSC"), "kept");
    EXPECT_TRUE(EnableEmpMsg(1));
    EXPECT_EQ(ReadBytes(Data("EME.RSC")), QByteArray("kept"));
    mitem_empmsg_Click();
    EXPECT_EQ(EmpMsgOn, 0);
    EXPECT_FALSE(Checked("mitem_empmsg"));
    EXPECT_FALSE(QFile::exists(Data("EME.RSC")));
    EXPECT_TRUE(messages.titles.isEmpty());

    // A marker that cannot be made leaves messaging off, and the user is told.
    ASSERT_TRUE(QDir().mkpath(Data("EME.RSC/blocked")));
    mitem_empmsg_Click();
    EXPECT_EQ(EmpMsgOn, 0);
    EXPECT_FALSE(Checked("mitem_empmsg"));
    EXPECT_EQ(messages.titles, QStringList({"Messaging Not Enabled"}));
}

TEST_F(MenuSwitchesTest, CardPrintingCodesReachTheRegistryAndTheStationFile) {
    // Each step: the item chosen, then the code in memory, the registry and NEPAFile.rsc, and
    // both marks.
    const struct {
        const char* item;
        const char* code;
        bool enabled;
        bool back;
    } steps[] = {
        {"mitem_empPrtnomoney", "0005", true, true},   // from off: on, with the back
        {"mitem_empPrtnomoney", "0000", true, false},  // again: still on, without the back
        {"mitem_empPrtnomoney", "0005", true, true},
        {"mitem_empPrtaccess", "1000", false, true},  // off, the back's mark left as it was
        {"mitem_empPrtaccess", "0005", true, true},   // on again, with the back
        {"mitem_empPrtnomoney", "0000", true, false},
        {"mitem_empPrtaccess", "1000", false, false},
        {"mitem_empPrtaccess", "0000", true, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.item);
        ASSERT_TRUE(ChooseMenuItem(QString::fromLatin1(step.item)).has_value());
        EXPECT_EQ(CardPrintCode.Raw(), step.code);
        EXPECT_EQ(GetSetting("Setup", "NEPA"), step.code);
        EXPECT_EQ(StationFile("NEPAFile.rsc").Setting2.RightTrimmed(), step.code);
        EXPECT_EQ(Checked("mitem_empPrtaccess"), step.enabled);
        EXPECT_EQ(Checked("mitem_empPrtnomoney"), step.back);
    }
}

TEST_F(MenuSwitchesTest, PinChangeCodeReachesBothStationFilesAndAFailedWriteIsReported) {
    MessageRecorder messages;
    PinChangeCode = "0000";
    mitem_pinchange_Click();
    EXPECT_TRUE(Checked("mitem_pinchange"));
    EXPECT_EQ(PinChangeCode.Raw(), "1000");
    EXPECT_EQ(GetSetting("Setup", "PinChange"), "1000");
    EXPECT_EQ(StationFile("NEPAFile.rsc").Setting3.RightTrimmed(), "1000");
    mitem_pinchange_Click();
    EXPECT_EQ(GetSetting("Setup", "PinChange"), "0000");
    // The next sync-code file carries the same buffer's third field.
    ASSERT_TRUE(DateFile());
    EXPECT_EQ(StationFile("NTSFile.rsc").Setting3.RightTrimmed(), "0000");
    EXPECT_TRUE(messages.titles.isEmpty());

    FailNthWriteForTest(1);
    mitem_pinchange_Click();
    EXPECT_EQ(messages.titles, QStringList({"Setting Not Saved"}));
}

TEST_F(MenuSwitchesTest, ConsoleBlockNeedsThePasswordToGoOffAndYesKeepsItOff) {
    const QString marker = Data("PwlCOMACCESS");
    // Cancelled prompt: nothing changes.
    Prompt(false);
    {
        MessageRecorder messages(0, kAnswerYes);
        mitem_disabledos_Click();
        EXPECT_TRUE(messages.titles.isEmpty());
    }
    EXPECT_EQ(asked_, QList<int16_t>({kAskCommandAccess}));
    EXPECT_TRUE(Checked("mitem_disabledos"));
    EXPECT_FALSE(QFileInfo::exists(marker));
    EXPECT_EQ(DialogCode, 0);

    // Granted, No: off for this run only.
    Prompt(true);
    {
        MessageRecorder messages(0, kAnswerNo);
        mitem_disabledos_Click();
        EXPECT_EQ(messages.titles, QStringList({"Deactivate Command/Terminal Access"}));
    }
    EXPECT_FALSE(Checked("mitem_disabledos"));
    EXPECT_FALSE(QFileInfo::exists(marker));

    // Turning it on needs no password and removes the folder.
    asked_.clear();
    mitem_disabledos_Click();
    EXPECT_TRUE(Checked("mitem_disabledos"));
    EXPECT_TRUE(asked_.isEmpty());

    // Granted, Yes: the folder keeps it off at the next start.
    {
        MessageRecorder messages(0, kAnswerYes);
        mitem_disabledos_Click();
    }
    EXPECT_FALSE(Checked("mitem_disabledos"));
    EXPECT_TRUE(QFileInfo(marker).isDir());
    mitem_disabledos_Click();
    EXPECT_TRUE(Checked("mitem_disabledos"));
    EXPECT_FALSE(QFileInfo::exists(marker));
}

class QuickViewFace : public MainFace {
public:
    void HideCardFace() override { ++hidden; }
    int hidden = 0;
};

TEST_F(MenuSwitchesTest, QuickViewNeedsThePasswordAndIsTheComputersMarkerFile) {
    PersonalPath = Data("8LWP/HOST");
    const QString marker = PersonalPath + "Inf.txt";
    ASSERT_TRUE(QDir().mkpath(Data("8LWP")));
    QuickViewFace face;
    Hooks.Face = &face;

    Prompt(false);
    mitem_quickview_Click(0);
    EXPECT_EQ(asked_, QList<int16_t>({kAskQuickView}));
    EXPECT_EQ(QuickView, 0);
    EXPECT_TRUE(Enabled("mitem_quickview", 0));
    EXPECT_FALSE(Enabled("mitem_quickview", 2));
    EXPECT_FALSE(QFile::exists(marker));

    Prompt(true);
    mitem_quickview_Click(0);
    EXPECT_EQ(QuickView, -1);
    EXPECT_FALSE(Enabled("mitem_quickview", 0));
    EXPECT_TRUE(Enabled("mitem_quickview", 2));
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_EQ(DialogCode, 0);

    mitem_quickview_Click(2);
    EXPECT_EQ(QuickView, 0);
    EXPECT_EQ(face.hidden, 1);
    EXPECT_TRUE(Enabled("mitem_quickview", 0));
    EXPECT_FALSE(Enabled("mitem_quickview", 2));
    EXPECT_FALSE(QFile::exists(marker));

    MessageRecorder messages;
    mitem_quickview_Click(4);
    EXPECT_EQ(face.hidden, 1);  // only the switching off puts the card face away
    EXPECT_EQ(messages.titles, QStringList({"Card Quick View"}));
    EXPECT_EQ(messages.presets, QList<int16_t>({kMsgNoticeTall}));
    EXPECT_TRUE(messages.texts.value(0).startsWith(
        "When Quick View is enabled you can RIGHT CLICK on any card in the rack"));
    EXPECT_EQ(MsgCode, 0);
}

// A marker switch that cannot be made or removed is told with what stood in the way and the
// system's reason, never as a folder this computer may not write to.
TEST_F(MenuSwitchesTest, AMarkerThatCannotBeMadeOrRemovedIsToldWithItsCause) {
    PersonalPath = Data("8LWP/HOST");
    ASSERT_TRUE(QDir().mkpath(Data("8LWP")));
    const struct {
        const char* what;
        std::function<void()> plant;
        std::function<void()> press;
        const char* title;
        QString file;
        const char* reason;
    } cases[] = {
        {"quick view on, its marker a link to itself",
         [this] {
             ASSERT_EQ(::symlink("HOSTInf.txt", QFile::encodeName(Data("8LWP/HOSTInf.txt"))), 0);
         },
         [] { mitem_quickview_Click(0); }, "Quick View Not Enabled", Data("8LWP/HOSTInf.txt"),
         "Too many levels of symbolic links"},
        {"quick view off, its marker not to be removed",
         [this] {
             WriteBytes(Data("8LWP/HOSTInf.txt"), QByteArray());
             InjectFileFault({FileStep::Remove, 1, FileFaultKind::IoError, true});
         },
         [] { mitem_quickview_Click(2); }, "Quick View", Data("8LWP/HOSTInf.txt"),
         "Input/output error"},
        {"messaging off, its marker not to be removed",
         [this] {
             WriteBytes(Data("EME.RSC"), QByteArray());
             EmpMsgOn = 1;
             MenuItem(QStringLiteral("mitem_empmsg")).Checked = true;
             InjectFileFault({FileStep::Remove, 1, FileFaultKind::IoError, true});
         },
         [] { mitem_empmsg_Click(); }, "Messaging Disabled", Data("EME.RSC"), "Input/output error"},
        {"console block kept off, its folder not to be made",
         [] {
             MenuItem(QStringLiteral("mitem_disabledos")).Checked = true;
             InjectFileFault({FileStep::MakeDir, 1, FileFaultKind::NoSpace, true});
         },
         [] { mitem_disabledos_Click(); }, "Command/Terminal Access", Data("PwlCOMACCESS"),
         "No space left on device"},
        {"console block back on, its folder not to be removed",
         [this] {
             ASSERT_TRUE(QDir().mkpath(Data("PwlCOMACCESS/kept")));
             MenuItem(QStringLiteral("mitem_disabledos")).Checked = false;
         },
         [] { mitem_disabledos_Click(); }, "Command/Terminal Access", Data("PwlCOMACCESS"),
         "Directory not empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(Data("8LWP")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Data("8LWP")));
        c.plant();
        Prompt(true);
        MessageRecorder messages(0, kAnswerYes);
        c.press();
        ClearFileFault();
        QStringList told;
        for (qsizetype i = 0; i < messages.titles.size(); ++i) {
            if (messages.titles[i] == QLatin1String(c.title)) {
                told << messages.texts[i];
            }
        }
        ASSERT_EQ(told.size(), 1) << messages.titles.join(" | ").toStdString();
        EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(c.file))) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(QLatin1String(c.reason))) << told[0].toStdString();
        EXPECT_FALSE(told[0].contains(QStringLiteral("may write to the program folder")))
            << told[0].toStdString();
        QFile::remove(Data("EME.RSC"));
        QDir(Data("PwlCOMACCESS")).removeRecursively();
    }
}

// A marker that cannot be made leaves quick view off, and the program's own message box says so.
TEST_F(MenuSwitchesTest, AQuickViewMarkerThatCannotBeMadeIsToldInTheProgramsMessageBox) {
    PersonalPath = Data("8LWP/HOST");
    const QString marker = PersonalPath + "Inf.txt";
    ASSERT_TRUE(QDir().mkpath(marker + "/blocked"));
    Prompt(true);
    MessageRecorder messages;
    mitem_quickview_Click(0);
    EXPECT_EQ(QuickView, 0);
    EXPECT_TRUE(Enabled("mitem_quickview", 0));
    EXPECT_EQ(messages.titles, QStringList({"Quick View Not Enabled"}));
    EXPECT_EQ(messages.presets, QList<int16_t>({kMsgNotice}));
    EXPECT_TRUE(messages.texts.value(0).contains("Inf.txt"))
        << messages.texts.join(' ').toStdString();
}

TEST_F(MenuSwitchesTest, CarryOverIsKeptPerEmployeeNumberNotPerLastName) {
    Emp[3] = EmployeeBuilder().Name("Ada", "", "Smith").Number("A/17").Build();
    Emp[4] = EmployeeBuilder().Name("Bob", "", "Smith").Number("B-18").Build();
    TheOpenCard.CardSlot = 3;
    mitem_disableCO_Click(0);
    EXPECT_EQ(TheOpenCard.NoCarryOver, -1);
    EXPECT_TRUE(Checked("mitem_disableCO", 0));
    EXPECT_FALSE(Checked("mitem_disableCO", 2));
    EXPECT_TRUE(CarryOverDisabled(Emp[3]));
    EXPECT_FALSE(CarryOverDisabled(Emp[4]));  // same last name, own setting
    EXPECT_EQ(GetSetting("NoCo", CarryOverKey("A/17")), "True");

    mitem_disableCO_Click(2);
    EXPECT_EQ(TheOpenCard.NoCarryOver, 0);
    EXPECT_FALSE(Checked("mitem_disableCO", 0));
    EXPECT_TRUE(Checked("mitem_disableCO", 2));
    EXPECT_FALSE(CarryOverDisabled(Emp[3]));

    // A value kept under the last name by an earlier version is read once and then kept
    // under the number.
    SaveSetting("NoCo", "Jones", "True");
    const EmployeeRecord jones = EmployeeBuilder().Name("Cy", "", "Jones").Number("C9").Build();
    EXPECT_TRUE(CarryOverDisabled(jones));
    EXPECT_EQ(GetSetting("NoCo", "C9"), "True");
}

TEST_F(MenuSwitchesTest, BirthdayChoiceIsTheFirstTwoBytesOfItsFile) {
    WriteBytes(Data("ABD.TXT"), QByteArray("\x01\x00tail", 6));
    mitem_onBD_Click(3);
    EXPECT_EQ(ReadBytes(Data("ABD.TXT")), QByteArray("\x03\x00tail", 6));
    EXPECT_EQ(ReadBirthdayChoice(), 3);
    for (int i = 0; i <= 3; ++i) {
        EXPECT_EQ(Checked("mitem_onBD", i), i == 3);
    }
    int mailChecks = 0;
    Hooks.Windows.CheckMgrMail = [&mailChecks](bool birthdaysOnly) {
        EXPECT_TRUE(birthdaysOnly);
        ++mailChecks;
    };
    mitem_onBD_Click(0);
    EXPECT_EQ(mailChecks, 1);
    EXPECT_EQ(DialogCode, 0);
    EXPECT_EQ(ReadBirthdayChoice(), 0);

    // A stored value outside the four choices indexes nothing.
    WriteBytes(Data("ABD.TXT"), QByteArray("\x07\x00", 2));
    EXPECT_FALSE(ReadBirthdayChoice().has_value());
}

TEST_F(MenuSwitchesTest, StationFilesCarryTheCodesAndABlankSecurityField) {
    SaveSetting("Setup", "Security", "secret level");
    TimeSyncCode = "1000";
    CardPrintCode = "0005";
    PinChangeCode = "0000";
    SetClock(QDateTime(QDate(2026, 12, 14), QTime(14, 5, 9)));
    const struct {
        int16_t clockStyle;
        const char* time;
    } styles[] = {{0, "2:05:09 PM"}, {1, "14:05:09"}};
    for (const auto& style : styles) {
        ClockStyle = style.clockStyle;
        ASSERT_TRUE(DateFile());
        EXPECT_EQ(StationFile("NTSFile.rsc").Setting2.RightTrimmed(), "1000");
        EXPECT_EQ(StationFile("NEPAFile.rsc").Setting2.RightTrimmed(), "0005");
        EXPECT_EQ(StationFile("DFile.rsc").Setting1.RightTrimmed(), style.time);
        EXPECT_EQ(StationFile("DFile.rsc").Setting3.RightTrimmed(), "1");
        for (const char* file : {"NTSFile.rsc", "NEPAFile.rsc", "DFile.rsc"}) {
            EXPECT_EQ(StationFile(file).Setting4.Raw(), QString(40, QLatin1Char(' '))) << file;
        }
    }
    // When the first file cannot be written, the others keep their content.
    const QByteArray nepa = ReadBytes(Data("NEPAFile.rsc"));
    CardPrintCode = "1000";
    FailNthWriteForTest(1);
    EXPECT_FALSE(DateFile());
    EXPECT_EQ(ReadBytes(Data("NEPAFile.rsc")), nepa);
}

}  // namespace
}  // namespace pw::test
