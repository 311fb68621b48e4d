#include "platform/program_files.h"

#include "platform/file_steps.h"
#include "platform/module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>

namespace pw {

namespace {

bool& CopyFailure() {
    // A failure a test asks for, below the shared state; not program state.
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

QString ExecutableFileName(const QString& suffixedName) {
#ifdef Q_OS_WIN
    return suffixedName;
#else
    if (suffixedName.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        return suffixedName.left(suffixedName.size() - 4);
    }
    return suffixedName;
#endif
}

namespace {

// Writes all of `bytes` to `fd`; 0 or the error.
int WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return errno;
        }
        done += n;
    }
    return 0;
}

// Copies one file over another through a temporary file and a rename. The target lies in a
// folder others write: a link in its place is refused, never followed (the rename would replace
// the link, but the library's own save file writes to what a link points at), and the copy is
// made with its final permissions, its owner's and the group's.
bool CopyOneFile(const QString& from, const QString& to, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) {
            *error = why;
        }
        return false;
    };
    const QFileInfo target(to);
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    const QByteArray name = QFile::encodeName(target.fileName());
    struct stat old {};
    if (::lstat(QFile::encodeName(target.absoluteFilePath()).constData(), &old) == 0 &&
        !S_ISREG(old.st_mode)) {
        return fail(SystemErrorText(kNotRegularFile));
    }
    QFile source(from);  // outside the program folder: the installed program's own file
    if (!source.open(QIODevice::ReadOnly)) {
        return fail(source.errorString());
    }
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        return fail(SystemErrorText(errno));
    }
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = "." + name + ".pwcopy-" +
               QByteArray::number(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFull, 36);
        fd = ::openat(dir, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0750);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        const int err = errno;
        ::close(dir);
        return fail(SystemErrorText(err));
    }
    const auto abandon = [&](const QString& why) {
        ::close(fd);
        ::unlinkat(dir, temp.constData(), 0);
        ::close(dir);
        return fail(why);
    };
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError) {
            return abandon(source.errorString());
        }
        if (CopyFailure()) {
            CopyFailure() = false;
            (void)WriteAll(fd, chunk.left(chunk.size() / 2));
            return abandon(QStringLiteral("write failed"));
        }
        if (const int err = WriteAll(fd, chunk)) {
            return abandon(SystemErrorText(err));
        }
    }
    // Kept from users outside the share's group, as every file the program makes there.
    if (::fchmod(fd, 0750) != 0 || ::fsync(fd) != 0) {
        return abandon(SystemErrorText(errno));
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlinkat(dir, temp.constData(), 0);
        ::close(dir);
        return fail(SystemErrorText(err));
    }
    fd = -1;
    if (::renameat(dir, temp.constData(), dir, name.constData()) != 0) {
        const int err = errno;
        ::unlinkat(dir, temp.constData(), 0);
        ::close(dir);
        return fail(SystemErrorText(err));
    }
    (void)SyncOpenFolder(dir);
    ::close(dir);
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

bool StartProgram(const QString& program, const QString& workingFolder,
                  const QStringList& arguments) {
    if (!QFileInfo(program).isAbsolute() || !QFileInfo(program).isExecutable()) {
        return false;
    }
    return QProcess::startDetached(program, arguments, workingFolder);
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
