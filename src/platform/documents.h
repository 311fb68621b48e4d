// Documents opened with the desktop's own viewer, and the folder of the program's own documents.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace pw {

// Opens the local file `path` with the desktop's handler for its kind (QDesktopServices: no
// command line is ever built from the path). False when the desktop has nothing to open it
// with, or could not start it. Nothing is ever started from the file's own folder.
bool OpenDocument(const QString& path);

// What opens a document: the desktop's handler unless a test installs its own (an empty one goes
// back to the desktop's). It answers whether the document was handed to a viewer. Returns the
// opener it replaces.
using DocumentOpener = std::function<bool(const QUrl& url)>;
DocumentOpener SetDocumentOpener(DocumentOpener opener);

// The folder of the program's own documents (the user guide): the running program's own folder,
// where its executable and its modules lie, never the program folder it works on, which every
// workstation may write.
QString ProgramDocumentFolder();

// Tests: the folder ProgramDocumentFolder answers; nothing goes back to the program's own.
void SetProgramDocumentFolderForTest(std::optional<QString> folder);

}  // namespace pw
