// The user's guide: the PDF in the program folder, opened with the desktop's own viewer.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace pw {

// The guide's file name in the program folder.
inline constexpr const char* kGuideFile = "PunchwellGuide.pdf";

// Opens the guide in the desktop's default PDF viewer. A missing guide, or a desktop that
// cannot open it, is ignored: nothing is shown. Nothing is ever started from the program
// folder.
void OpenGuide();

// What opens a document: the desktop's handler unless a test installs its own (an empty one goes
// back to the desktop's). Returns the opener it replaces.
using DocumentOpener = std::function<void(const QUrl& url)>;
DocumentOpener SetDocumentOpener(DocumentOpener opener);

}  // namespace pw
