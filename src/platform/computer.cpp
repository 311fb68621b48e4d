/*
 * Answers two questions about the machine: its name, reduced to a plain character set, and where
 * its root and library folders are. A test can replace the folder answer, which QuerySystemFolders
 * looks at first.
 */
#include "platform/computer.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace pw {

// Replaces one for one, so the length stays: "Büro 1" becomes "B_ro_1".
QString SafeComputerName(const QString& raw) {
    QString safe;
    safe.reserve(raw.size());
    for (const QChar c : raw) {
        const char16_t u = c.unicode();
        const bool keep = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                          (u >= u'0' && u <= u'9') || u == u'-' || u == u'_';
        safe += keep ? c : QLatin1Char('_');
    }
    return safe;
}

// The environment variable wins over the host name; the result is empty when both are blank.
QString ThisComputerName() {
    QString name = qEnvironmentVariable("COMPUTERNAME").trimmed();
    if (name.isEmpty()) {
        name = QSysInfo::machineHostName().trimmed();
    }
    return SafeComputerName(name);
}

namespace {
// The outer optional says whether a test answer is set, the inner one may itself be "no folders
// found".
std::optional<std::optional<SystemFolders>>& FoldersForTest() {
    // A test's answer in place of the system's, below the shared state; not program state.
    static std::optional<std::optional<SystemFolders>> answer;
    return answer;
}
}  // namespace

void SetSystemFoldersForTest(std::optional<std::optional<SystemFolders>> answer) {
    FoldersForTest() = std::move(answer);
}

std::optional<SystemFolders> QuerySystemFolders() {
    if (FoldersForTest()) {
        return *FoldersForTest();
    }
    for (const char* lib : {"/usr/lib", "/lib"}) {
        if (QFileInfo(QLatin1String(lib)).isDir()) {
            return SystemFolders{QDir::rootPath(), QLatin1String(lib)};
        }
    }
    return std::nullopt;
}

}  // namespace pw
