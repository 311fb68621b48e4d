// The card print and export dialog's controls as designed, in twips inside their containers:
// the title, the print choices (card data, blank cards, cards per page, printer), the project
// choice and the earnings switch beside them, the export panel that covers the print choices in
// the export layout, the transport panel, and the two buttons.
#pragma once

#include "core/control_table.h"

#include <QString>

namespace pw {

inline const QString kForm17Name = QStringLiteral("Form17");
inline constexpr int kForm17Width = 7440;
inline constexpr int kForm17Height = 5400;
// The transport layout: the panel at the top left under the title, the window its size.
inline constexpr int kTransportPanelWidth = 4140;
inline constexpr int kTransportPanelHeight = 4500;
inline constexpr uint32_t kForm17Back = 0xF8F8F8;

ControlTable Form17Controls();

}  // namespace pw
