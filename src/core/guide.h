// The user's guide: the PDF installed beside the program, opened with the desktop's own viewer.
#pragma once

#include "core/data_names.h"

#include <QString>

namespace pw {

// The guide's path: in the running program's own folder (ProgramDocumentFolder), where the build
// puts it beside the executable and its modules. The program folder the program works on is
// never looked at: a document there may have been written by any workstation.
QString GuidePath();

// Opens the guide in the desktop's default PDF viewer. A guide that is not there, or a desktop
// that cannot show it, is told in the system message box with the path looked at: a help
// picture that silently did nothing would leave the user guessing. Nothing is ever started
// from the program folder.
void OpenGuide();

}  // namespace pw
