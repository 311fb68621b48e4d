#include "platform/file_names.h"

#include "platform/file_steps.h"
#include "platform/folder_names.h"

#include <QDir>
#include <QFile>

namespace pw {

namespace {

// Whether `path` is there: 0, ENOENT, or why it cannot be looked up (kFolderIsLink: below the
// program folder a link stands in the place of a folder of it, which is not followed). The
// folder holding it, made by a test to fail its opens, fails the look-up the same way.
int LookUp(const QString& path) {
    if (const int injected = FolderFaultOf(path)) {
        return injected;
    }
    return LookUpPath(QFile::encodeName(path));
}

FoundFile Answer(QString path, int error) {
    // A file in the place of a folder of the path: nothing of that name can be below it.
    return {error == 0 ? std::move(path) : QString(), error == ENOTDIR ? ENOENT : error};
}

}  // namespace

FoundFile LookUpFile(const QString& path) {
    if (path.isEmpty()) {
        return Answer({}, ENOENT);
    }
    const int found = LookUp(path);
    if (found == 0) {
        return Answer(path, 0);
    }
    if (found != ENOENT) {
        return Answer({}, found);
    }
    // Walk down from the deepest folder that exists, matching each missing part ignoring case.
    const QString clean = QDir::cleanPath(path);
    QStringList parts = clean.split(QLatin1Char('/'));
    QString current;
    int i = 0;
    if (clean.startsWith(QLatin1Char('/'))) {
        current = QStringLiteral("/");
        i = 1;
    }
    for (; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const QString exact = current.isEmpty() ? part
                              : current.endsWith(QLatin1Char('/'))
                                  ? current + part
                                  : current + QLatin1Char('/') + part;
        const int there = LookUp(exact);
        if (there == 0) {
            current = exact;
            continue;
        }
        if (there != ENOENT) {
            return Answer({}, there);
        }
        // A folder unchanged since this thread last listed it is answered from memory: the
        // timers look for the same missing files (an alert file, a bulletin) every few seconds.
        // A few hundred folders are kept, enough for every employee's card folder.
        // A cache: a listing is answered only while the folder's stamp holds; not program state.
        thread_local FolderNamesCache listings(512);
        const FolderRead entries = listings.Read(
            QString(), current.isEmpty() ? QStringLiteral(".") : current, FolderEntries::All);
        if (!entries.Listed()) {
            return Answer({}, entries.error);
        }
        QString match;
        for (const QString& entry : entries.names) {
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                match = entry;
                break;
            }
        }
        if (match.isEmpty()) {
            return Answer({}, ENOENT);
        }
        current = current.isEmpty()                    ? match
                  : current.endsWith(QLatin1Char('/')) ? current + match
                                                       : current + QLatin1Char('/') + match;
    }
    return Answer(current, 0);
}

FoundFile PathForWriting(const QString& path) {
    FoundFile found = LookUpFile(path);
    if (found.Missing()) {
        found.path = path;
    }
    return found;
}

QString LookUpErrorText(const QString& path, int error) {
    return QStringLiteral("%1 cannot be looked up: %2.")
        .arg(QDir::toNativeSeparators(path), LookUpReason(path, error));
}

QString LookUpReason(const QString& path, int error) {
    return SystemErrorTextFor(error, path);
}

QString CleanedPath(const QString& path) {
    if (!IsPlainAbsolutePath(path)) {
        return QDir::cleanPath(path);
    }
    // A folder's path given with its separator at the end, as the program folder's is.
    return path.size() > 1 && path.back() == QLatin1Char('/') ? path.chopped(1) : path;
}

}  // namespace pw
