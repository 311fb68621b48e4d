// The marker and switch files the program reads at start or on a press: each found there, not
// there, and not to be looked up, through the code that reads it. One that could not be looked
// up takes the side its table entry gives (nothing granted, no step skipped) and is told where
// the entry says.
#include "core/switch_files.h"

#include "core/codes.h"
#include "core/computer_setup.h"
#include "core/data_names.h"
#include "core/popup_menus.h"
#include "core/record_codec.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_heartbeat.h"
#include "core/state_mainwin.h"
#include "core/state_paths.h"
#include "platform/single_instance.h"
#include "program/heartbeat.h"
#include "program/menu_switches.h"
#include "program/startup.h"
#include "security/config_files.h"
#include "store/employee_store.h"
#include "store/store_messages.h"
#include "support/fault_cases.h"
#include "support/fixture.h"
#include "workplace/rack_organizer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace pw {
namespace {

// Whether the program took the switch as on, and what it said about it: in messages and in the
// log.
struct Seen {
    bool on = false;
    QStringList said;
    QStringList logged;
};

// A main window that records the switches the start-up set in it.
class SwitchView : public StartupView {
public:
    int dotsPerInch = 96;
    QString labelFont = QString::fromLatin1(kProgramFontFamilyUpper);
    bool consoleBlocked = false;
    QString LabelFontName() const override { return labelFont; }
    int LogicalDotsPerInch() const override { return dotsPerInch; }
    void SetConsoleBlockChecked(bool checked) override { consoleBlocked = checked; }
};

QStringList* logTarget = nullptr;

void KeepLog(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (logTarget != nullptr) {
        *logTarget << text;
    }
}

enum class State { NotThere, There, Unlookable };

const char* StateName(State state) {
    switch (state) {
        case State::NotThere:
            return "not there";
        case State::There:
            return "there";
        case State::Unlookable:
            return "not to be looked up";
    }
    return "";
}

class SwitchFilesTest : public test::PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        SetSingleInstanceFolderForTest(dir_.path() + QStringLiteral("/.run"));
        qputenv("COMPUTERNAME", "DESK-7");
        exe_ = dir_.path() + QStringLiteral("/bin/Punchwell");
        WriteBytes(exe_, QByteArray("ELF") + QByteArray(64, '\0'));
    }
    void TearDown() override {
        qInstallMessageHandler(nullptr);
        logTarget = nullptr;
        SetSingleInstanceFolderForTest(QString());
        qunsetenv("COMPUTERNAME");
        PunchwellTest::TearDown();
    }

    // A fresh configured host folder, with this computer's folder, for each run: the files of
    // the first one made, written again.
    void FreshFolder(const QString& name) {
        if (configured_.isEmpty()) {
            StartProgramFolder(QStringLiteral("configured"));
            ConfigRecord rec;
            rec.MgmtAllowed = -1;
            ASSERT_TRUE(SaveHostConfig(rec));
            for (int n = 1; n <= kMaxEmployees; ++n) {
                ASSERT_TRUE(WriteEmployeeSlot(n, EmployeeRecord{}));
            }
            configured_ = test::SnapshotFiles(DataPath);
            ASSERT_FALSE(configured_.isEmpty());
        }
        StartProgramFolder(name);
        for (auto it = configured_.cbegin(); it != configured_.cend(); ++it) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(Data(it.key())).absolutePath()));
            WriteBytes(Data(it.key()), it.value());
        }
        PersonalPath = DataPath + QStringLiteral("8LWP/DESK-7");
        ASSERT_TRUE(QDir().mkpath(PersonalPath));
    }

    // The switch file in `state`: a file or a folder as its entry says, nothing, or a link to
    // itself in its place (its look-up cannot be made).
    void Plant(SwitchFile which, State state) {
        const QString path = SwitchFilePath(which);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        if (state == State::There) {
            if (SwitchFileOf(which).folder) {
                ASSERT_TRUE(QDir().mkpath(path));
            } else {
                WriteBytes(path, QByteArray());
            }
        } else if (state == State::Unlookable) {
            ASSERT_EQ(::symlink(QFile::encodeName(QFileInfo(path).fileName()).constData(),
                                QFile::encodeName(path).constData()),
                      0);
        }
    }

    // Runs the host's start-up and returns what it said in messages.
    QStringList RunStart(SwitchView& view) {
        QStringList said;
        Hooks.SystemMessage = [&said](const QString& text, const QString& title, MessageButtons,
                                      MessageIcon) {
            said << title + QStringLiteral(": ") + text;
            return 0;
        };
        Hooks.ProgramMessage = [&said](int16_t preset) {
            said << MsgLines[2] + QStringLiteral(": ") + MsgLines[1];
            return preset;
        };
        instance_.reset();
        const StartupResult result = RunStartup(view, QStringLiteral("Punchwell"), exe_, instance_);
        EXPECT_TRUE(result.run) << result.reason.toStdString();
        instance_.reset();
        Hooks.SystemMessage = {};
        Hooks.ProgramMessage = {};
        return said;
    }

    // How each switch's reader is run, and what tells that it took the switch as on.
    std::map<SwitchFile, std::function<Seen(bool before)>> Readers() {
        using S = SwitchFile;
        const auto started = [this](const std::function<bool(const SwitchView&)>& on) {
            return [this, on](bool) {
                SwitchView view;
                Seen seen;
                seen.said = RunStart(view);
                seen.on = on(view);
                return seen;
            };
        };
        const auto saidNothingTitled = [](const char* title) {
            return [title](const Seen& seen) {
                for (const QString& s : seen.said) {
                    if (s.startsWith(QLatin1String(title))) {
                        return false;
                    }
                }
                return true;
            };
        };
        std::map<SwitchFile, std::function<Seen(bool)>> readers;
        readers[S::QuickView] = started([](const SwitchView&) { return QuickView == -1; });
        readers[S::EmployeeMessaging] = started([](const SwitchView&) { return EmpMsgOn == 1; });
        readers[S::ConsoleAccess] = started([](const SwitchView& v) { return !v.consoleBlocked; });
        for (const auto& [which, index] :
             {std::pair{S::AlertOff0, 0}, std::pair{S::AlertOff1, 1}, std::pair{S::AlertOff4, 4}}) {
            readers[which] = [this, index](bool) {
                QList<int16_t> off;
                Hooks.AlertOff = [&off](int16_t i) { off << i; };
                SwitchView view;
                Seen seen;
                seen.said = RunStart(view);
                Hooks.AlertOff = {};
                seen.on = off.contains(static_cast<int16_t>(index));
                return seen;
            };
        }
        // The questions at start: the marker keeps them back.
        readers[S::FontQuestionOff] = [this, saidNothingTitled](bool) {
            SwitchView view;
            view.labelFont = QStringLiteral("SOME OTHER FONT");
            Seen seen;
            seen.said = RunStart(view);
            seen.on = saidNothingTitled(" Font Missing")(seen);
            return seen;
        };
        readers[S::ScaleQuestionOff] = [this](bool) {
            SwitchView view;
            view.dotsPerInch = 144;
            Seen seen;
            seen.said = RunStart(view);
            seen.on = true;
            for (const QString& s : seen.said) {
                seen.on = seen.on && !s.contains(QStringLiteral("greater than 100%"));
            }
            return seen;
        };
        // A workstation's clock: taken over at its start and at every tick.
        readers[S::NoStationClockSync] = [](bool) {
            Seen seen;
            const bool atStart = ReadStationStart().timeSyncCode == QLatin1String(kCodeOff);
            ExeName = QString::fromLatin1(kWorkstationExecutable);
            Config.TimeSyncOn = -1;
            TimeSyncCode = kCodeOn;
            const bool atTick = !ClockSyncDue(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
            EXPECT_EQ(atStart, atTick);
            seen.on = atStart;
            return seen;
        };
        readers[S::Clock24] = [](bool before) {
            ExeName = QString::fromLatin1(kWorkstationExecutable);
            HeartbeatJobs jobs;
            FirstTickMark = 0;
            ClockStyle = before ? 1 : 0;
            HeartbeatTick(jobs);
            Seen seen;
            seen.on = ClockStyle == 1;
            return seen;
        };
        // The organizer's lock: read when it opens, changed on a press.
        readers[S::RacksLocked] = [](bool) {
            Seen seen;
            seen.on = RacksLocked();
            Hooks.SystemMessage = [&seen](const QString& text, const QString& title, MessageButtons,
                                          MessageIcon) {
                seen.said << title + QStringLiteral(": ") + text;
                return 0;
            };
            Hooks.PasswordPrompt = [](int16_t request) { return request; };
            const bool changed = ChangeRackLock(!seen.on);
            Hooks.SystemMessage = {};
            Hooks.PasswordPrompt = {};
            // A change that did not happen was told.
            EXPECT_EQ(changed, seen.said.isEmpty()) << seen.said.join(' ').toStdString();
            EXPECT_EQ(RacksLocked(), changed ? !seen.on : seen.on);
            return seen;
        };
        // This computer's older files: copied into its folder unless the marker says they were.
        readers[S::OlderFilesCopied] = [this](bool) {
            WriteBytes(Data(QString::fromLatin1(kPersonalRacksFile)), "older");
            SetPersonalFolder();
            Seen seen;
            seen.on = !QFileInfo::exists(PersonalPath + QLatin1String(kPersonalRacksFile));
            return seen;
        };
        return readers;
    }

    QString exe_;
    std::unique_ptr<SingleInstance> instance_;
    QMap<QString, QByteArray> configured_;
};

TEST_F(SwitchFilesTest, EachSwitchThatCannotBeLookedUpTakesItsSideAndIsTold) {
    const auto readers = Readers();
    int run = 0;
    for (const SwitchFileEntry& entry : SwitchFiles()) {
        SCOPED_TRACE(entry.name);
        ASSERT_EQ(readers.count(entry.which), 1u) << "no reader runs this switch";
        const auto& read = readers.at(entry.which);
        // AsBefore keeps what was before the look: both ways are tried.
        const std::vector<bool> befores = entry.unknown == SwitchUnknown::AsBefore
                                              ? std::vector<bool>{false, true}
                                              : std::vector<bool>{false};
        for (const bool before : befores) {
            for (const State state : {State::NotThere, State::There, State::Unlookable}) {
                SCOPED_TRACE(StateName(state));
                SCOPED_TRACE(before ? "on before" : "off before");
                FreshFolder(QStringLiteral("run-%1").arg(++run));
                Plant(entry.which, state);
                QStringList logged;
                logTarget = &logged;
                qInstallMessageHandler(KeepLog);
                Seen seen = read(before);
                qInstallMessageHandler(nullptr);
                logTarget = nullptr;
                seen.logged = logged;

                const QString path = SwitchFilePath(entry.which);
                const auto names = [&path](const QStringList& texts) {
                    return std::count_if(texts.begin(), texts.end(),
                                         [&path](const QString& t) { return t.contains(path); });
                };
                if (state != State::Unlookable) {
                    EXPECT_EQ(seen.on, state == State::There);
                    EXPECT_EQ(names(seen.said), 0) << seen.said.join(' ').toStdString();
                    EXPECT_EQ(names(seen.logged), 0) << seen.logged.join(' ').toStdString();
                    continue;
                }
                const bool side = entry.unknown == SwitchUnknown::There ||
                                  (entry.unknown == SwitchUnknown::AsBefore && before);
                EXPECT_EQ(seen.on, side);
                switch (entry.told) {
                    case SwitchTold::StartMessage: {
                        // Once, in the start's one message about such switches.
                        EXPECT_EQ(names(seen.said), 1) << seen.said.join(" | ").toStdString();
                        const auto told =
                            std::find_if(seen.said.begin(), seen.said.end(), [](const QString& s) {
                                return s.startsWith("Settings Not Looked Up: ");
                            });
                        ASSERT_NE(told, seen.said.end());
                        EXPECT_TRUE(told->contains(path)) << told->toStdString();
                        EXPECT_TRUE(told->contains(QLatin1String(entry.what)))
                            << told->toStdString();
                        break;
                    }
                    case SwitchTold::PressMessage:
                        EXPECT_EQ(names(seen.said), 1) << seen.said.join(" | ").toStdString();
                        break;
                    case SwitchTold::Log:
                        EXPECT_GE(names(seen.logged), 1) << seen.logged.join(" | ").toStdString();
                        EXPECT_EQ(names(seen.said), 0) << seen.said.join(" | ").toStdString();
                        break;
                }
            }
        }
    }
}

// A computer that switched its card quick view and an alert off keeps them off when the marker
// of its copied older files cannot be looked up: nothing of the program folder's older files is
// copied into its folder, the program folder keeps them as they were, and the log says why.
TEST_F(SwitchFilesTest, OlderFilesWhoseMarkerCannotBeLookedUpAreNotCopiedAgain) {
    FreshFolder(QStringLiteral("older"));
    const QStringList older = {QString::fromLatin1(kQuickViewMarker),
                               QString::fromLatin1(kAlertSwitchFile).arg(1),
                               QString::fromLatin1(kPersonalRacksFile)};
    for (const QString& name : older) {
        WriteBytes(Data(name), "older " + name.toLatin1());
    }
    const QMap<QString, QByteArray> before = test::SnapshotFiles(DataPath);
    Plant(SwitchFile::OlderFilesCopied, State::Unlookable);
    const QString marker = SwitchFilePath(SwitchFile::OlderFilesCopied);

    QStringList logged;
    logTarget = &logged;
    qInstallMessageHandler(KeepLog);
    SetPersonalFolder();
    qInstallMessageHandler(nullptr);
    logTarget = nullptr;

    for (const QString& name : older) {
        EXPECT_FALSE(QFileInfo::exists(PersonalPath + name)) << name.toStdString();
    }
    EXPECT_FALSE(LookUpSwitch(SwitchFile::QuickView).there);
    EXPECT_EQ(test::SnapshotFiles(DataPath), before);
    EXPECT_TRUE(QFileInfo(marker).isSymLink());
    const QString told = logged.join(QStringLiteral(" | "));
    EXPECT_TRUE(told.contains(marker) && told.contains(QStringLiteral("Nothing is copied")))
        << told.toStdString();
}

// The console block's press looks its folder up as the start does, both ways: a folder under
// another spelling is the one it removes, and one that cannot be looked up is neither made nor
// removed, the press holding for this run and the user told why.
// The start's one message about the switches it could not look up is the program's own box,
// titled as the user reads it, every reason in its text.
TEST_F(SwitchFilesTest, TheStartTellsOfUnlookableSwitchesInTheProgramsOwnBox) {
    FreshFolder(QStringLiteral("told"));
    Plant(SwitchFile::QuickView, State::Unlookable);
    Plant(SwitchFile::EmployeeMessaging, State::Unlookable);
    test::MessageRecorder messages;
    SwitchView view;
    instance_.reset();
    const StartupResult result = RunStartup(view, QStringLiteral("Punchwell"), exe_, instance_);
    instance_.reset();
    EXPECT_TRUE(result.run) << result.reason.toStdString();
    const qsizetype told = messages.titles.indexOf(QStringLiteral("Settings Not Looked Up"));
    ASSERT_GE(told, 0) << messages.titles.join(" | ").toStdString();
    // Only the program's box records a preset: the system box's messages are not among them.
    ASSERT_EQ(messages.presets.size(), messages.titles.size())
        << messages.titles.join(" | ").toStdString();
    EXPECT_EQ(messages.presets[told], kMsgNoticeTall);
    for (const SwitchFile which : {SwitchFile::QuickView, SwitchFile::EmployeeMessaging}) {
        EXPECT_TRUE(messages.texts[told].contains(SwitchFilePath(which)))
            << messages.texts[told].toStdString();
    }
}

TEST_F(SwitchFilesTest, TheConsolePressLooksItsFolderUpAsTheStartDoes) {
    const struct {
        const char* what;
        bool blockedBefore;  // the press turns the block off (with the password, kept off)
        State state;
        bool spelledOtherwise;
        bool told;
    } cases[] = {
        {"block on, the folder there", false, State::There, false, false},
        {"block on, the folder there spelled otherwise", false, State::There, true, false},
        {"block on, the folder not to be looked up", false, State::Unlookable, false, true},
        {"block off, no folder", true, State::NotThere, false, false},
        {"block off, the folder not to be looked up", true, State::Unlookable, false, true},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartProgramFolder(QStringLiteral("press-%1").arg(++run));
        const QString path = SwitchFilePath(SwitchFile::ConsoleAccess);
        const QString otherSpelling =
            QFileInfo(path).path() + QLatin1Char('/') + QFileInfo(path).fileName().toLower();
        ASSERT_NE(otherSpelling, path);
        if (c.spelledOtherwise) {
            ASSERT_TRUE(QDir().mkpath(otherSpelling));
        } else {
            Plant(SwitchFile::ConsoleAccess, c.state);
        }
        MenuItem(QStringLiteral("mitem_disabledos")).Checked = c.blockedBefore;
        Hooks.PasswordPrompt = [](int16_t request) { return request; };
        test::MessageRecorder messages(0, kAnswerYes);
        mitem_disabledos_Click();
        Hooks.PasswordPrompt = {};

        EXPECT_EQ(MenuItem(QStringLiteral("mitem_disabledos")).Checked, !c.blockedBefore);
        QStringList told;
        for (qsizetype i = 0; i < messages.titles.size(); ++i) {
            if (messages.titles[i] == QLatin1String("Command/Terminal Access")) {
                told << messages.texts[i];
            }
        }
        if (!c.told) {
            EXPECT_TRUE(told.isEmpty()) << told.join(' ').toStdString();
            // The block kept as pressed: the folder there only where it is off.
            EXPECT_EQ(LookUpSwitch(SwitchFile::ConsoleAccess).there, c.blockedBefore);
            EXPECT_FALSE(QFileInfo::exists(otherSpelling));
            continue;
        }
        EXPECT_EQ(told.size(), 1) << messages.titles.join(" | ").toStdString();
        EXPECT_TRUE(told.join(' ').contains(QDir::toNativeSeparators(path) +
                                            QStringLiteral(" cannot be looked up: ")))
            << told.join(" | ").toStdString();
        // Left as it was: still the link in its place, no folder made or removed.
        EXPECT_TRUE(QFileInfo(path).isSymLink());
        EXPECT_FALSE(LookUpSwitch(SwitchFile::ConsoleAccess).Known());
    }
}

// The table names each switch once, at the place where its readers and writers have it.
TEST_F(SwitchFilesTest, EachSwitchOnceUnderTheNameItsWritersUse) {
    PersonalPath = DataPath + QStringLiteral("8LWP/DESK-7");
    const std::map<SwitchFile, QString> written = {
        {SwitchFile::QuickView, PersonalPath + QLatin1String(kQuickViewMarker)},
        {SwitchFile::EmployeeMessaging, DataPath + QLatin1String(kMessagingMarker)},
        {SwitchFile::ConsoleAccess, DataPath + QLatin1String(kConsoleMarker)},
        {SwitchFile::FontQuestionOff, PersonalPath + QLatin1String(kFontCheckMarker)},
        {SwitchFile::ScaleQuestionOff, DataPath + QLatin1String(kNoDisplayScaleCheckMarker)},
        {SwitchFile::AlertOff0, PersonalPath + QString::fromLatin1(kAlertSwitchFile).arg(0)},
        {SwitchFile::AlertOff1, PersonalPath + QString::fromLatin1(kAlertSwitchFile).arg(1)},
        {SwitchFile::AlertOff4, PersonalPath + QString::fromLatin1(kAlertSwitchFile).arg(4)},
        {SwitchFile::NoStationClockSync, DataPath + QLatin1String(kNoStationSyncMarker)},
        {SwitchFile::Clock24, DataPath + QLatin1String(kClock24File)},
        {SwitchFile::RacksLocked, PersonalPath + QLatin1String(kRackLockMarker)},
        {SwitchFile::OlderFilesCopied,
         PersonalPath + QLatin1Char('/') + QLatin1String(kPersonalFolderMarker)},
    };
    ASSERT_EQ(SwitchFiles().size(), written.size());
    for (const SwitchFileEntry& entry : SwitchFiles()) {
        SCOPED_TRACE(entry.name);
        ASSERT_EQ(written.count(entry.which), 1u);
        EXPECT_EQ(SwitchFilePath(entry.which), written.at(entry.which));
        EXPECT_EQ(&SwitchFileOf(entry.which), &entry);
    }
}

}  // namespace
}  // namespace pw
