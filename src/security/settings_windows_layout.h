// The designs of the security and data settings window (Form20), the program defaults window
// (Form16) and the share dialog (Form2): one control table each, in build order.
#pragma once

#include "core/control_table.h"

namespace pw {

inline const QString kForm20Name = QStringLiteral("Form20");
inline const QString kForm16Name = QStringLiteral("Form16");
inline const QString kForm2Name = QStringLiteral("Form2");

inline constexpr int kForm20Width = 7320;
inline constexpr int kForm20Height = 7005;
inline constexpr int kForm20ListTop = 450;  // where the load lays the workstation list panel
inline constexpr int kForm16Width = 6255;
inline constexpr int kForm16Height = 5055;
inline constexpr int kForm2Width = 6120;
inline constexpr int kForm2Height = 3270;

// The colours of the option answers: available and unavailable.
inline constexpr uint32_t kAnswerColor = 0x6B6058;
inline constexpr uint32_t kAnswerGrey = 0xC0C0C0;
// The outline about the master password box, white on a near-white window.
inline constexpr uint32_t kPasswordBoxEdge = 0x7A8699;

ControlTable Form20Controls();
ControlTable Form16Controls();
ControlTable Form2Controls();

}  // namespace pw
