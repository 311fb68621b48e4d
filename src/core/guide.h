// The user's guide: the PDF in the program folder, opened with the desktop's own viewer.
#pragma once

namespace pw {

// The guide's file name in the program folder.
inline constexpr const char* kGuideFile = "PunchwellGuide.pdf";

// Opens the guide in the desktop's default PDF viewer. A missing guide, or a desktop that
// cannot open it, is ignored: nothing is shown. Nothing is ever started from the program
// folder.
void OpenGuide();

}  // namespace pw
