#include "platform/file_names.h"

#include "platform/file_steps.h"
#include "platform/folder_names.h"

#include <QDir>
#include <QFile>

namespace pw {

namespace {

// Whether `path` is there: 0, ENOENT, or why it cannot be looked up (kFolderIsLink: below the
// program folder a link stands in the place of a folder of it, which is not followed).
int LookUp(const QString& path) {
    return LookUpPath(QFile::encodeName(path));
}

}  // namespace

QString FindExistingFile(const QString& path) {
    if (path.isEmpty()) {
        return {};
    }
    // Below the program folder no part is looked for through a link in the place of a folder:
    // such a path is not there.
    const int found = LookUp(path);
    if (found == 0) {
        return path;
    }
    if (found == kFolderIsLink) {
        return {};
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
        if (there == kFolderIsLink) {
            return {};
        }
        // A folder unchanged since this thread last listed it is answered from memory: the
        // timers look for the same missing files (an alert file, a bulletin) every few seconds.
        // A few hundred folders are kept, enough for every employee's card folder.
        // A cache: a listing is answered only while the folder's stamp holds; not program state.
        thread_local FolderNamesCache listings(512);
        const std::optional<QStringList> entries =
            listings.Names(current.isEmpty() ? QStringLiteral(".") : current, FolderEntries::All);
        if (!entries) {
            return {};
        }
        QString match;
        for (const QString& entry : *entries) {
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                match = entry;
                break;
            }
        }
        if (match.isEmpty()) {
            return {};
        }
        current = current.isEmpty()                    ? match
                  : current.endsWith(QLatin1Char('/')) ? current + match
                                                       : current + QLatin1Char('/') + match;
    }
    return current;
}

QString PathForWriting(const QString& path) {
    const QString existing = FindExistingFile(path);
    return existing.isEmpty() ? path : existing;
}

bool FileExists(const QString& path) {
    return !FindExistingFile(path).isEmpty();
}

QString CleanedPath(const QString& path) {
    const bool plain = path.startsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('/')) &&
                       !path.contains(QLatin1String("//")) && !path.contains(QLatin1String("/.")) &&
                       !path.contains(QLatin1Char('\\'));
    return plain ? path : QDir::cleanPath(path);
}

}  // namespace pw
