#include "platform/program_files.h"

#include "platform/module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

#include <sys/vfs.h>

namespace pw {

namespace {

bool& CopyFailure() {
    static bool fail = false;
    return fail;
}

}  // namespace

QString OwnExecutablePath() {
    return QCoreApplication::applicationFilePath();
}

QString OwnExecutableName() {
    return QFileInfo(OwnExecutablePath()).completeBaseName();
}

QString ExecutableFileName(const QString& windowsName) {
#ifdef Q_OS_WIN
    return windowsName;
#else
    if (windowsName.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        return windowsName.left(windowsName.size() - 4);
    }
    return windowsName;
#endif
}

namespace {

// Copies one file over another through a temporary file and a rename.
bool CopyOneFile(const QString& from, const QString& to, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) {
            *error = why;
        }
        return false;
    };
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        return fail(source.errorString());
    }
    QSaveFile copy(to);
    if (!copy.open(QIODevice::WriteOnly)) {
        return fail(copy.errorString());
    }
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError) {
            copy.cancelWriting();
            return fail(source.errorString());
        }
        if (CopyFailure()) {
            CopyFailure() = false;
            copy.write(chunk.left(chunk.size() / 2));
            copy.cancelWriting();
            return fail(QStringLiteral("write failed"));
        }
        if (copy.write(chunk) != chunk.size()) {
            copy.cancelWriting();
            return fail(copy.errorString());
        }
    }
    copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                        QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                        QFileDevice::ExeOther);
    if (!copy.commit()) {
        return fail(copy.errorString());
    }
    return true;
}

}  // namespace

bool CopyExecutable(const QString& from, const QString& to, QString* error) {
    // The program's modules go with it, ahead of it: a copy never starts without the modules
    // it loads from its own folder.
    const QDir target = QFileInfo(to).absoluteDir();
    for (const QString& module : ModuleFilesBeside(from)) {
        const QString copy = target.filePath(QFileInfo(module).fileName());
        if (QFileInfo(copy).canonicalFilePath() == QFileInfo(module).canonicalFilePath()) {
            continue;  // the same file: the copy goes into the program's own folder
        }
        if (!CopyOneFile(module, copy, error)) {
            return false;
        }
    }
    return CopyOneFile(from, to, error);
}

bool StartProgram(const QString& program, const QString& workingFolder) {
    if (!QFileInfo(program).isAbsolute() || !QFileInfo(program).isExecutable()) {
        return false;
    }
    return QProcess::startDetached(program, {}, workingFolder);
}

bool IsNetworkFolder(const QString& path) {
    struct statfs info {};
    if (statfs(QFile::encodeName(path).constData(), &info) != 0) {
        return false;
    }
    // The magic numbers of the network file systems (linux/magic.h).
    switch (static_cast<unsigned long>(info.f_type)) {
        case 0x6969UL:      // NFS
        case 0xFF534D42UL:  // CIFS
        case 0xFE534D42UL:  // SMB2
        case 0x517BUL:      // SMB
        case 0x564c:        // NCP
        case 0x73757245UL:  // CODA
        case 0x6B414653UL:  // AFS
            return true;
        default:
            return false;
    }
}

void FailNextCopyForTest(bool fail) {
    CopyFailure() = fail;
}

}  // namespace pw
