/*
 * Finds the installed guide and hands it to the desktop, or tells the user why that failed.
 * OpenGuide takes the path from GuidePath, passes it through LookUpFile, and shows one of two
 * warnings: when no such file is found, or when OpenDocument reports failure.
 */
#include "core/guide.h"

#include "core/system_message.h"
#include "platform/documents.h"
#include "platform/file_names.h"

#include <QDir>
#include <QFileInfo>

namespace pw {

namespace {

const QString kParagraph = QStringLiteral("\n\n");

}  // namespace

QString GuidePath() {
    // An unknown folder must give an empty path: QDir built from an empty string means the current
    // directory, so the guide would be sought there.
    const QString folder = ProgramDocumentFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QLatin1String(kGuideFile));
}

void OpenGuide() {
    const QString expected = GuidePath();
    const QString guide = expected.isEmpty() ? QString() : LookUpFile(expected).path;
    // The isFile test also turns away a folder that bears the guide's name. With no expected path,
    // the message shows the bare file name.
    if (guide.isEmpty() || !QFileInfo(guide).isFile()) {
        ShowSystemMessage(
            QStringLiteral("The Program Guide could not be found.") + kParagraph +
                QStringLiteral("It is installed beside the program, as :") + kParagraph +
                QDir::toNativeSeparators(expected.isEmpty() ? QLatin1String(kGuideFile)
                                                            : expected) +
                kParagraph +
                QStringLiteral("Please install Punchwell again or contact management to report "
                               "this problem."),
            QStringLiteral(" Program Guide Not Found"), MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    if (!OpenDocument(guide)) {
        ShowSystemMessage(
            QStringLiteral("The Program Guide could not be opened: no program to show PDF "
                           "documents could be started on this computer.") +
                kParagraph +
                QStringLiteral("Install a PDF viewer, or open the guide with one yourself :") +
                kParagraph + QDir::toNativeSeparators(guide),
            QStringLiteral(" Program Guide Not Opened"), MessageButtons::Ok, MessageIcon::Warning);
    }
}

}  // namespace pw
