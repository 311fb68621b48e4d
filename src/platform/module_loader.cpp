#include "platform/module_loader.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <dlfcn.h>

#include <mutex>

namespace pw {

namespace {

// Every module the program is built with.
constexpr const char* kModuleNames[] = {"sound", "print", "mail"};

using ModuleEntry = void* (*)(int interfaceVersion, const char* programVersion);

struct Loaded {
    std::mutex mutex;
    QHash<QByteArray, void*> interfaces;  // by module name; only successful loads
    std::mutex folderMutex;
    QString folder;  // SetModuleFolder's
};

Loaded& Modules() {
    static Loaded loaded;  // the process's loaded modules, not program state
    return loaded;
}

QString LastLoadError() {
    const char* error = ::dlerror();
    return error != nullptr ? QString::fromLocal8Bit(error) : QStringLiteral("unknown error");
}

// The module's service from an open module, or nullptr with the reason.
void* ServiceOf(void* handle, const QByteArray& name, int interfaceVersion, const QString& file,
                QString* why) {
    const QByteArray symbol = "pw_" + name + "_module";
    auto entry = reinterpret_cast<ModuleEntry>(::dlsym(handle, symbol.constData()));
    if (entry == nullptr) {
        *why = QStringLiteral("%1 is not a Punchwell module (%2)").arg(file, LastLoadError());
        return nullptr;
    }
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
        return ServiceOf(handle, name, interfaceVersion, fileName, why);
    }
    QStringList tried;
    for (const QString& folder : ModuleFolders()) {
        const QString path = QDir(folder).filePath(fileName);
        if (!QFileInfo(path).isFile()) {
            tried << path;
            continue;
        }
        // Kept open for the life of the process: its objects may outlive any caller.
        void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            *why = QStringLiteral("%1 cannot be loaded: %2").arg(path, LastLoadError());
            return nullptr;
        }
        return ServiceOf(handle, name, interfaceVersion, path, why);
    }
    *why = QStringLiteral("%1 is missing; it belongs beside the program (looked for %2)")
               .arg(fileName, tried.join(QStringLiteral(", ")));
    return nullptr;
}

}  // namespace

QString ModuleFileName(const QString& name) {
    return QStringLiteral("libpunchwell_%1.so").arg(name);
}

void* LoadModuleInterface(const char* name, int interfaceVersion, QString* why) {
    Loaded& modules = Modules();
    const std::lock_guard<std::mutex> lock(modules.mutex);
    const QByteArray key(name);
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

QStringList ModuleFolders() {
    QStringList folders;
    {
        Loaded& modules = Modules();
        const std::lock_guard<std::mutex> lock(modules.folderMutex);
        if (!modules.folder.isEmpty()) {
            folders << modules.folder;
        }
    }
    // The running program's file, also before (or without) an application object.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    if (!program.isEmpty()) {
        folders << QFileInfo(program).absolutePath();
    }
    return folders;
}

void SetModuleFolder(const QString& folder) {
    Loaded& modules = Modules();
    const std::lock_guard<std::mutex> lock(modules.folderMutex);
    modules.folder = folder;
}

QStringList ModuleFilesBeside(const QString& executable) {
    const QDir folder = QFileInfo(executable).absoluteDir();
    QStringList files;
    for (const char* name : kModuleNames) {
        const QString path = folder.filePath(ModuleFileName(QString::fromLatin1(name)));
        if (QFileInfo(path).isFile()) {
            files << path;
        }
    }
    return files;
}

}  // namespace pw
