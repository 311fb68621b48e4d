#include "platform/documents.h"

#include "platform/module_loader.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace pw {

namespace {
DocumentOpener& Opener() {
    // Installed by a test in place of the desktop's, below the shared state; not program state.
    static DocumentOpener opener;
    return opener;
}

std::optional<QString>& FolderForTest() {
    // A folder a test points this at, below the shared state; not program state.
    static std::optional<QString> folder;
    return folder;
}
}  // namespace

DocumentOpener SetDocumentOpener(DocumentOpener opener) {
    DocumentOpener old = std::move(Opener());
    Opener() = std::move(opener);
    return old;
}

bool OpenDocument(const QString& path) {
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (Opener()) {
        return Opener()(url);
    }
    return QDesktopServices::openUrl(url);
}

QString ProgramDocumentFolder() {
    return FolderForTest() ? *FolderForTest() : ModuleFolder();
}

void SetProgramDocumentFolderForTest(std::optional<QString> folder) {
    FolderForTest() = std::move(folder);
}

}  // namespace pw
