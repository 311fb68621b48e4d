#include "support/fuzz_input.h"

#include "core/clock.h"
#include "core/date_text.h"
#include "core/seams.h"
#include "core/shared_state.h"
#include "platform/file_lock.h"
#include "platform/settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <tuple>
#include <type_traits>

namespace pw::fuzz {

namespace {

// Made once and never destroyed: the run ends with exit(), after which Qt's own statics may
// already be gone. The folder goes at exit, before them (RemoveFolder).
struct Process {
    QCoreApplication* app = nullptr;
    QTemporaryDir* dir = nullptr;
    QString data;
};

Process& Here() {
    static Process* process = new Process;
    return *process;
}

void RemoveFolder() {
    Here().dir->remove();
}

// Qt's own warnings about the damaged files an input holds are expected: only a fatal message
// ends the run.
void DropMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::abort();
    }
}

// The shared state as ResetSharedState leaves it, kept once. Copying it back for each input
// gives the same state as the reset, which builds every record anew and would take most of an
// input's time.
auto& Pristine() {
    static auto copies = [] {
        ResetSharedState();
        return std::apply(
            [](auto&... state) {
                return std::make_tuple(
                    std::make_unique<std::remove_cvref_t<decltype(state)>>(state)...);
            },
            AllSharedState());
    }();
    return copies;
}

void ResetState() {
    std::apply(
        [](auto&... state) {
            std::apply([&](const auto&... fresh) { ((state = *fresh), ...); }, Pristine());
        },
        AllSharedState());
}

[[noreturn]] void Stop(const char* what, const QString& path) {
    std::fprintf(stderr, "fuzz: %s %s\n", what, qPrintable(path));
    std::abort();
}

}  // namespace

QByteArray Seed(const char* name) {
    QFile f(QStringLiteral(PW_FUZZ_SEED_DIR "/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly)) {
        Stop("cannot read the seed", f.fileName());
    }
    return f.readAll();
}

QDateTime FuzzNow() {
    return QDateTime(QDate(2026, 12, 14), QTime(9, 0));
}

void StartInput() {
    Process& p = Here();
    if (p.app == nullptr) {
        static int argc = 1;
        static char name[] = "punchwell-fuzz";
        static char* argv[] = {name, nullptr};
        p.app = new QCoreApplication(argc, argv);
        qInstallMessageHandler(DropMessages);
        p.dir = new QTemporaryDir;
        if (!p.dir->isValid()) {
            Stop("cannot make a temporary folder in", QDir::tempPath());
        }
        std::atexit(RemoveFolder);
        p.data = p.dir->filePath(QStringLiteral("data"));
        const QString settings = p.dir->filePath(QStringLiteral("settings"));
        QDir().mkpath(settings);
        UseSettingsFolder(settings);
    }
    ReleaseAllLocks();
    ResetState();
    ResetSeams();
    Hooks.SystemMessage = [](const QString&, const QString&, MessageButtons buttons, MessageIcon) {
        return buttons == MessageButtons::YesNoDefaultNo ? kAnswerNo
               : buttons == MessageButtons::YesNo        ? kAnswerYes
                                                         : kAnswerOk;
    };
    Hooks.ProgramMessage = [](int16_t preset) { return preset; };
    QDir(p.data).removeRecursively();
    if (!QDir().mkpath(p.data)) {
        Stop("cannot make the program folder", p.data);
    }
    // What start-up sets before anything else runs.
    DataPath = p.data + QLatin1Char('/');
    PersonalPath = DataPath + QStringLiteral("8LWP/station");
    NL = "\n";
    NL2 = "\n\n";
    DateOrder = QStringLiteral("1");
    SetDateSeparator(QStringLiteral("/"));
    SetDateFormats();
    SetClock(FuzzNow());
}

QByteArray Bytes(const uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QString Data(const QString& name) {
    return DataPath + name;
}

QString PutFile(const QString& name, const QByteArray& bytes) {
    const QString path = Data(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        Stop("cannot write", path);
    }
    return path;
}

}  // namespace pw::fuzz
