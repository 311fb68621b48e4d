/*
 * Finds a module's shared library, checks who could have written it, opens it and asks its entry
 * point for a service object. LoadModuleInterface looks in a table of earlier successes and calls
 * Load on a miss; Load tries a library already in the process, then the file in ModuleFolder.
 * CodeFileRefusal has to pass before that file is opened, because dlopen already runs the
 * library's initialisers. One mutex guards the table and the whole load.
 */
#include "platform/module_loader.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <mutex>

namespace pw {

namespace {

using ModuleEntry = void* (*)(int interfaceVersion, const char* programVersion);

struct Loaded {
    std::mutex mutex;
    QHash<QByteArray, void*> interfaces;  // by module name; only successful loads
};

Loaded& Modules() {
    static Loaded loaded;  // the process's loaded modules, not program state
    return loaded;
}

// dlerror reports the latest failure and clears it, so this has to be called straight after the
// failed dlsym or dlopen, and once only.
QString LastLoadError() {
    const char* error = ::dlerror();
    return error != nullptr ? QString::fromLocal8Bit(error) : QStringLiteral("unknown error");
}

// The module's service from an open module, or nullptr with the reason.
void* ServiceOf(void* handle, const QByteArray& name, int interfaceVersion, const QString& file,
                QString* why) {
    // For "mail" this gives pw_mail_module, the symbol PW_MODULE_ENTRY exports.
    const QByteArray symbol = "pw_" + name + "_module";
    auto entry = reinterpret_cast<ModuleEntry>(::dlsym(handle, symbol.constData()));
    if (entry == nullptr) {
        *why = QStringLiteral("%1 is not a Punchwell module (%2)").arg(file, LastLoadError());
        return nullptr;
    }
    // The module itself compares both versions with those it was built with; nullptr is its only
    // sign of a mismatch.
    void* service = entry(interfaceVersion, PW_VERSION_TEXT);
    if (service == nullptr) {
        *why = QStringLiteral("%1 belongs to another version of Punchwell than %2")
                   .arg(file, PW_VERSION_TEXT);
    }
    return service;
}

void* Load(const QByteArray& name, int interfaceVersion, QString* why) {
    const QString fileName = ModuleFileName(QString::fromLatin1(name));
    // A program linked with the module (the tests are) has it in the process already.
    if (void* handle = ::dlopen(QFile::encodeName(fileName).constData(), RTLD_NOW | RTLD_NOLOAD)) {
        // This answer is final: a mismatch here does not go on to the copy in the folder.
        return ServiceOf(handle, name, interfaceVersion, fileName, why);
    }
    const QString folder = ModuleFolder();
    const QString path = folder.isEmpty() ? fileName : QDir(folder).filePath(fileName);
    struct stat info {};
    // Without a folder, path is the bare file name, which dlopen would look for on the system's
    // library path, so the load stops here. lstat also finds a broken link, which is then refused
    // below rather than called missing.
    if (folder.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        *why = QStringLiteral("%1 is missing; it belongs beside the program (looked for %2)")
                   .arg(fileName, path);
        return nullptr;
    }
    if (QString refused = CodeFileRefusal(path); !refused.isEmpty()) {
        *why = refused;
        return nullptr;
    }
    // Kept open for the life of the process: its objects may outlive any caller.
    void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        *why = QStringLiteral("%1 cannot be loaded: %2").arg(path, LastLoadError());
        return nullptr;
    }
    return ServiceOf(handle, name, interfaceVersion, path, why);
}

}  // namespace

QString ModuleFileName(const QString& name) {
    return QStringLiteral("libpunchwell_%1.so").arg(name);
}

void* LoadModuleInterface(const char* name, int interfaceVersion, QString* why) {
    Loaded& modules = Modules();
    // Held during the load, so two threads asking at once load a module once. The mutex is not
    // recursive: a module's entry point must not call back into this function.
    const std::lock_guard<std::mutex> lock(modules.mutex);
    const QByteArray key(name);
    // A hit leaves the caller's why untouched. Failures are not stored, so the next call tries
    // again.
    if (void* service = modules.interfaces.value(key)) {
        return service;
    }
    QString reason;
    void* service = Load(key, interfaceVersion, &reason);
    if (service != nullptr) {
        modules.interfaces.insert(key, service);
    }
    if (why) {
        *why = reason;
    }
    return service;
}

QString ModuleFolder() {
    // The running program's file, also before (or without) an application object.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    // An empty folder tells Load that the program's place is unknown.
    return program.isEmpty() ? QString() : QFileInfo(program).absolutePath();
}

QString CodeFileRefusal(const QString& path) {
    // Mode 0755 passes and 0775 fails on the group's write bit; the owner has to be the effective
    // user or root.
    const auto ours = [](const struct stat& info) {
        return (info.st_uid == ::geteuid() || info.st_uid == 0) &&
               (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    };
    const auto refuse = [&path](const QString& reason) {
        return QStringLiteral("%1 is refused: %2").arg(path, reason);
    };
    struct stat file {};
    // lstat looks at a link itself, not its target, so a link to a good library still fails the
    // regular file test.
    if (::lstat(QFile::encodeName(path).constData(), &file) != 0) {
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (!S_ISREG(file.st_mode)) {
        return refuse(QStringLiteral("not a regular file"));
    }
    if (!ours(file)) {
        return refuse(QStringLiteral(
            "the file may have been written by another user (it must belong to this user or to "
            "root and be writable by nobody else)"));
    }
    const QString folder = QFileInfo(path).absolutePath();
    struct stat dir {};
    // stat follows links here: a folder reached through a link is judged by the owner and mode of
    // the real one.
    if (::stat(QFile::encodeName(folder).constData(), &dir) != 0 || !S_ISDIR(dir.st_mode)) {
        return refuse(QStringLiteral("its folder cannot be looked at"));
    }
    if (!ours(dir)) {
        return refuse(QStringLiteral("its folder %1 may be changed by another user (it must belong "
                                     "to this user or to root "
                                     "and be writable by nobody else)")
                          .arg(folder));
    }
    return {};
}

}  // namespace pw
