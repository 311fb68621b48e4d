/*
 * Resolves the guide to an existing file and hands its absolute path, as a file URL, to the
 * installed opener, or to the desktop when none is installed.
 */
#include "platform/guide.h"

#include "core/record_file.h"
#include "core/state_paths.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace pw {

namespace {
DocumentOpener& Opener() {
    static DocumentOpener opener;
    return opener;
}
}  // namespace

DocumentOpener SetDocumentOpener(DocumentOpener opener) {
    DocumentOpener old = std::move(Opener());
    Opener() = std::move(opener);
    return old;
}

void OpenGuide() {
    const QString guide = FindExistingFile(DataPath + QLatin1String(kGuideFile));
    // A folder of that name counts as missing too, and no opener runs.
    if (guide.isEmpty() || !QFileInfo(guide).isFile()) {
        return;
    }
    const QUrl url = QUrl::fromLocalFile(QFileInfo(guide).absoluteFilePath());
    if (Opener()) {
        Opener()(url);
    } else {
        QDesktopServices::openUrl(url);
    }
}

}  // namespace pw
