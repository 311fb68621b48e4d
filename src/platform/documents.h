// Documents opened with the desktop's own viewer.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace pw {

// Opens the local file `path` with the desktop's handler for its kind. A desktop that cannot
// open it is ignored. Nothing is ever started from the file's own folder.
void OpenDocument(const QString& path);

// What opens a document: the desktop's handler unless a test installs its own (an empty one goes
// back to the desktop's). Returns the opener it replaces.
using DocumentOpener = std::function<void(const QUrl& url)>;
DocumentOpener SetDocumentOpener(DocumentOpener opener);

}  // namespace pw
