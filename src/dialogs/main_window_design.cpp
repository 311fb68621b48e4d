/*
 * Makes control table rows for pieces that several areas of the main window repeat, giving a
 * button's picture and caption the same index, parent and rectangle so that they cover each other
 * exactly.
 */
#include "dialogs/main_window_design.h"

namespace pw {

void AddLabelledButton(ControlTable& table, const QString& faceName, const QString& captionName,
                       int index, const QString& parent, const QRect& twips, const QString& caption,
                       double points, bool shown) {
    ControlSpec face = Control(ControlKind::Image, faceName, index, parent, twips.x(), twips.y(),
                               twips.width(), twips.height())
                           .Back(kButtonGrey);
    ControlSpec label = Control(ControlKind::Label, captionName, index, parent, twips.x(),
                                twips.y(), twips.width(), twips.height())
                            .Caption(caption)
                            .Font(points, true)
                            .Fore(kDarkText)
                            .Centre();
    // Both rows are hidden together and before the push, since push_back stores copies that later
    // changes to these locals would not reach.
    if (!shown) {
        face.Hidden();
        label.Hidden();
    }
    table.push_back(face);
    table.push_back(label);
}

void AddCommandButton(ControlTable& table, int index, const QString& parent, const QRect& twips,
                      const QString& caption, double points, bool shown) {
    AddLabelledButton(table, QStringLiteral("ibutton34"), QStringLiteral("Label39"), index, parent,
                      twips, caption, points, shown);
}

ControlSpec AlertSwitch(int index, const QString& parent, int left, int top) {
    // A twip is 1/1440 inch, so 300 by 300 twips is 20 by 20 pixels at 96 dpi.
    return Control(ControlKind::Image, QStringLiteral("Alertoff"), index, parent, left, top, 300,
                   300)
        .Tip(QStringLiteral(" Disable Alert "))
        .WithTag(QStringLiteral("0"));
}

}  // namespace pw
