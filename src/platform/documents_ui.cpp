#include "platform/documents.h"

#include <QDesktopServices>
#include <QFileInfo>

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

void OpenDocument(const QString& path) {
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (Opener()) {
        Opener()(url);
    } else {
        QDesktopServices::openUrl(url);
    }
}

}  // namespace pw
