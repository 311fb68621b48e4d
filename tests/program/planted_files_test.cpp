// What another user of the shared folder can plant there in place of a file the program reads or
// writes: a link to a file of the program's own user, a FIFO, a sparse file of a terabyte. Each
// is refused with a message that says why, nothing is waited on, and nothing is lost: the file
// the link points at keeps every byte, and none of its bytes reaches the shared folder.
#include "cards/card_file.h"
#include "cards/card_files.h"
#include "core/codes.h"
#include "core/seams.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "creation/card_settings_file.h"
#include "dialogs/alert_store.h"
#include "platform/file_lock.h"
#include "platform/file_steps.h"
#include "program/startup.h"
#include "program/station_files.h"
#include "store/employee_store.h"
#include "store/inactive_employees.h"
#include "store/small_files.h"
#include "support/builders.h"
#include "support/fixture.h"
#include "support/install_hook.h"
#include "write/write_engine.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <functional>
#include <future>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pw {
namespace {

// Bytes no file of the program holds: where they turn up, they were copied from the private file.
const QByteArray kSecret = QByteArray("-----BEGIN PRIVATE KEY-----") + QByteArray(400, 'k');

class PlantedFileTest : public test::PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        StartProgramFolder(QStringLiteral("share"));
        private_ = dir_.path() + QStringLiteral("/private.key");
        WriteBytes(private_, kSecret);
        // Read-only to its owner: a writer that made it writable again would show here too.
        ASSERT_TRUE(QFile::setPermissions(private_, QFileDevice::ReadOwner));
        message_.emplace(Hooks.SystemMessage, [this](const QString& text, const QString& title,
                                                     MessageButtons, MessageIcon) {
            shown_ << title + QStringLiteral(": ") + text;
            return kAnswerOk;
        });
    }
    void TearDown() override {
        message_.reset();
        PunchwellTest::TearDown();
    }

    // A link at `name` in the program folder to the program user's private file.
    void PlantLink(const QString& name) const {
        QDir().mkpath(QFileInfo(Data(name)).absolutePath());
        ASSERT_TRUE(QFile::link(private_, Data(name))) << name.toStdString();
    }
    void PlantFifo(const QString& name) const {
        ASSERT_EQ(::mkfifo(QFile::encodeName(Data(name)).constData(), 0666), 0);
    }
    // A file of a terabyte that takes no room on the disk.
    void PlantGiant(const QString& name) const {
        const int fd = ::open(QFile::encodeName(Data(name)).constData(), O_WRONLY | O_CREAT, 0666);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t{1} << 40), 0);
        ::close(fd);
    }

    // No file of the program folder (links aside) holds the private bytes.
    void ExpectNoSecretInTheShare() const {
        QDirIterator it(DataPath, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            if (info.isSymLink() || !info.isFile() || info.size() > (1 << 20)) {
                continue;
            }
            EXPECT_FALSE(ReadBytes(info.filePath()).contains(kSecret.left(40)))
                << info.filePath().toStdString();
        }
    }

    // Runs `act` and waits a few seconds at most: an action stuck on a FIFO fails the test, and
    // the FIFO at `fifo` is then opened from here to let it go.
    template <class Act>
    auto WithinSeconds(const QString& fifo, Act act) -> decltype(act()) {
        auto running = std::async(std::launch::async, act);
        if (running.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "waited on " << fifo.toStdString();
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK);
            if (fd >= 0) {
                (void)::write(fd, "x", 1);
                ::close(fd);
            }
        }
        return running.get();
    }

    QString private_;
    QStringList shown_;
    std::optional<test::InstallHook<decltype(Hooks.SystemMessage)>> message_;
};

// A link in place of each kind of file the program writes: the write is refused as "not a
// regular file", the linked file keeps every byte, the link stays where it was, and nothing of
// the linked file is copied into the share.
TEST_F(PlantedFileTest, ALinkInPlaceOfAFileTheProgramWritesIsRefusedAndNothingIsLost) {
    struct Case {
        const char* name;
        const char* planted;
        std::function<void()> prepare;
        std::function<IoStatus()> write;
    };
    const auto station = [] {
        IoStatus status;
        DateFile(&status);
        return status;
    };
    const auto punch = [] {
        return WriteEmployeeSlot(1, test::EmployeeBuilder().Name("Ada", "", "Lovelace").Build());
    };
    const Case cases[] = {
        {"a record written in place", "AC.dat", nullptr,
         [] { return RecordFile(DataPath + "AC.dat", 10).Write(2, QByteArray(10, 'w')); }},
        {"the lock of a record file", "AC.lck",
         [this] { WriteBytes(Data(QStringLiteral("AC.dat")), QByteArray(40, 'o')); },
         [] { return RecordFile(DataPath + "AC.dat", 10).Write(2, QByteArray(10, 'w')); }},
        {"the employee file's lock at a punch", "PwlEmployeeV6.lck",
         [this] { WriteBytes(Data(QStringLiteral("PwlEmployeeV6.dat")), {}); }, punch},
        {"the employee file at a punch", "PwlEmployeeV6.dat", nullptr, punch},
        {"a journal written into a lock file", "AC.lck", nullptr,
         [] {
             return WriteJournal(DataPath + "AC.dat", JournalEntry{QStringLiteral("AC.dat"), 0,
                                                                   QByteArray(10, 'o'), 40});
         }},
        {"a journal emptied", "AC.lck", nullptr, [] { return RemoveJournal(DataPath + "AC.dat"); }},
        {"a whole-file rewrite", "Week.Crd", nullptr,
         [] { return ReplaceFileContent(DataPath + "Week.Crd", QByteArray(5156, 'n')); }},
        {"the first records rewritten, the rest kept", "NEPAFile.rsc", nullptr,
         [] {
             return RecordFile(DataPath + "NEPAFile.rsc", 160).RewriteFirst({QByteArray(160, 'n')});
         }},
        {"a copy over a file", "copy.dat",
         [this] { WriteBytes(Data(QStringLiteral("source.dat")), "source"); },
         [] { return CopyFileContent(DataPath + "source.dat", DataPath + "copy.dat"); }},
        {"the date file of the heartbeat", "DFile.rsc", nullptr, station},
        {"the station code file of the heartbeat", "NTSFile.rsc", nullptr, station},
        {"the print code file of the heartbeat", "NEPAFile.rsc", nullptr, station},
    };
    int folder = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartProgramFolder(QStringLiteral("share%1").arg(folder++));
        if (c.prepare) {
            c.prepare();
        }
        PlantLink(QString::fromLatin1(c.planted));
        const IoStatus status = c.write();
        EXPECT_FALSE(status.ok);
        EXPECT_TRUE(status.message.contains(QLatin1String("not a regular file")))
            << status.message.toStdString();
        EXPECT_EQ(ReadBytes(private_), kSecret);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(private_).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0400u);
        EXPECT_TRUE(QFileInfo(Data(QString::fromLatin1(c.planted))).isSymLink());
        ExpectNoSecretInTheShare();
    }
}

// A FIFO or a sparse file of a terabyte in place of each file a reader reads: the reader says
// "not a regular file" or "too large" at once, and neither waits on the FIFO nor takes the
// file into memory.
TEST_F(PlantedFileTest, AFifoOrAGiantFileInPlaceOfAFileTheProgramReadsIsRefusedAtOnce) {
    // Each reader gives the message it reports (empty: it has none to give, it only returns).
    struct Case {
        const char* name;
        const char* planted;
        std::function<QString()> read;
        bool giantToo;  // a reader of the whole file (a reader of one record reads no more)
        const char* told = nullptr;  // what the message says, when not the reason itself
    };
    // The load of the employees tells a file it cannot read with its write-permission notice.
    const char* const notice = " Write Permission Denied";
    const auto whole = [] {
        QString why;
        EXPECT_FALSE(ReadWholeFile(DataPath + "AC.dat", &why));
        return why;
    };
    const Case cases[] = {
        {"a whole file", "AC.dat", whole, true},
        {"one record", "AC.dat",
         [] {
             IoStatus status;
             EXPECT_FALSE(RecordFile(DataPath + "AC.dat", 10).Read(1, &status));
             return status.message;
         },
         false},
        {"the employee file at the start", "PwlEmployeeV6.dat",
         [this] {
             int16_t mode = kLoadAll;
             ReadEmployees(mode);
             return shown_.join(QLatin1Char('\n'));
         },
         true, notice},
        {"the employee file's slot index", "ERecs.dat",
         [this] {
             int16_t mode = kLoadIndexed;
             ReadEmployees(mode);
             return shown_.join(QLatin1Char('\n'));
         },
         false, notice},
        {"a time card", "Week.Crd",
         [] {
             CardSet set{};
             return ReadCard(DataPath + "Week.Crd", set).message;
         },
         true},
        {"the past employees", kInactiveFile,
         [] {
             IoStatus status;
             EXPECT_FALSE(ReadInactiveRecords(status));
             return status.message;
         },
         true},
        {"the alerts", "AlertMessages.txt",
         [] {
             AlertTable table{};
             return ReadAlertTable(table).message;
         },
         false},
        {"the lock of a record file", "AC.lck",
         [] {
             QString why;
             EXPECT_EQ(LockFileExclusive(DataPath + "AC.lck", &why), 0);
             return why;
         },
         false},
        {"the date file of the heartbeat", "DFile.rsc",
         [] {
             IoStatus status;
             DateFile(&status);
             return status.message;
         },
         false},
        {"the station codes at a workstation's start", "NTSFile.rsc",
         [] {
             (void)ReadStationStart();
             return QString();
         },
         true},
        {"the card creation settings", "NCards.TXT",
         [] { return LoadCardSettings(CardSettingsPath(), CardCreateSettings{}).message; }, true},
        {"the card creation settings kept past their record at a save", "NCards.TXT",
         [] { return SaveCardSettings(CardSettingsPath(), CardCreateSettings{}).message; }, true},
        {"the alarms list", "Alarms.txt",
         [] {
             LoadAlarms();
             return QString();
         },
         true},
    };
    int folder = 0;
    for (const Case& c : cases) {
        for (const bool giant : {false, true}) {
            if (giant && !c.giantToo) {
                continue;
            }
            SCOPED_TRACE(std::string(c.name) + (giant ? ", a giant file" : ", a FIFO"));
            StartProgramFolder(QStringLiteral("share%1").arg(folder++));
            shown_.clear();
            const QString planted = Data(QString::fromLatin1(c.planted));
            if (giant) {
                PlantGiant(QString::fromLatin1(c.planted));
            } else {
                PlantFifo(QString::fromLatin1(c.planted));
            }
            const QString said = WithinSeconds(planted, c.read);
            if (!said.isEmpty()) {
                const QLatin1String told(c.told != nullptr ? c.told
                                         : giant           ? "too large"
                                                           : "not a regular file");
                EXPECT_TRUE(said.contains(told)) << said.toStdString();
            }
            struct stat st {};
            ASSERT_EQ(::lstat(QFile::encodeName(planted).constData(), &st), 0);
            EXPECT_EQ(giant ? S_ISREG(st.st_mode) : S_ISFIFO(st.st_mode), true);
        }
    }
}

}  // namespace
}  // namespace pw
