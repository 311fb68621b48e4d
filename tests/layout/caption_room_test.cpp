// Captions show whole and clear: the room check finds a caption cut off by its container or run
// up to the window's edge and one covered by or pressed against a control of another container,
// and lets be lines set one under the other, a caption beside a tick box's empty rest and one
// under a box where its panel cuts the box off;
// the long self-edit choice of the employee database, the alarms' "Allow Users to Silence Alarm"
// and the accrual results line keep their room at the design size and on screens of 1920x1080
// and 1024x768.
#include "core/control_table.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/screen_scale.h"
#include "mainwin/main_window_layout.h"
#include "support/fixture.h"
#include "support/layout_check.h"
#include "support/window_gallery.h"

#include <QApplication>

namespace pw::test {
namespace {

using enum ControlKind;

class CaptionRoomTest : public PunchwellTest {};

TEST_F(CaptionRoomTest, FindsACaptionCutOffCoveredOrPressedAgainstAnotherControl) {
    QWidget window;
    window.setObjectName(QStringLiteral("Form99"));
    window.resize(600, 560);
    ControlTree tree(&window);
    tree.Build({
        // Runs past the right edge of the panel it lies in; its own label is wide enough.
        Control(Panel, "Panel1", -1, "Form99", 0, 0, 2250, 1500),
        Control(Label, "Label1", 0, "Panel1", 1500, 0, 3000, 255).Caption("Hourly Pay Rate"),
        // Set right, up to the window's right edge.
        Control(Label, "Label1", 1, "Form99", 6000, 1800, 3000, 255).Caption("Per Mile").Right(),
        // In a panel of its own, under a button of another panel.
        Control(Panel, "Panel2", -1, "Form99", 300, 3000, 3000, 600),
        Control(Label, "Label2", -1, "Panel2", 0, 0, 3000, 255).Caption("Allow Users to Silence"),
        Control(Panel, "Panel3", -1, "Form99", 1200, 3000, 1500, 600),
        Control(Button, "Command1", -1, "Panel3", 0, 0, 900, 375).Caption("Apply"),
        // A caption whose letters a face covers from below.
        Control(Label, "Label3", -1, "Form99", 300, 4500, 3000, 255).Caption("Updated : Never"),
        Control(Image, "Image1", -1, "Form99", 300, 4665, 600, 600).Back(0x808080),
        // A caption run up against the next one on its line.
        Control(Label, "Label6", 0, "Form99", 3000, 5400, 1500, 255).Caption("Send From ?").Right(),
        Control(Label, "Label6", 1, "Form99", 4485, 5400, 1500, 255).Caption("( Server )"),
        // Two lines set one under the other, and a tick box whose rectangle runs up to the
        // caption beside it while its own caption ends well before: none of them cramped.
        Control(Label, "Label7", 0, "Form99", 300, 5700, 3000, 225).Caption("A maximum of ten"),
        Control(Label, "Label7", 1, "Form99", 300, 5925, 3000, 225).Caption("list on each card"),
        Control(Check, "Check1", -1, "Form99", 300, 6300, 3000, 285).Caption("Fractions"),
        Control(Label, "Label8", -1, "Form99", 3300, 6315, 1500, 255).Caption("4.25 hrs."),
        // A caption under a box that its panel cuts short above the caption.
        Control(Panel, "Panel4", -1, "Form99", 4500, 6900, 1500, 300),
        Control(Text, "Text1", -1, "Panel4", 0, 0, 1500, 450),
        Control(Label, "Label9", -1, "Form99", 4500, 7245, 1500, 255).Caption("( 4 to 12 )"),
        // Clear of everything, and one wholly beyond the window's edge: out of sight.
        Control(Label, "Label4", -1, "Form99", 4500, 4500, 1500, 255).Caption("Results"),
        Control(Label, "Label5", -1, "Form99", 9300, 0, 1500, 255).Caption("Hidden"),
    });
    window.show();
    QStringList faults = CaptionRoomFaults(&window);
    faults.sort();
    EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(),
              "\"Hourly Pay Rate\" of Label1_0 is cut off by the edge of Panel1\n"
              "\"Per Mile\" of Label1_1 is cut off by the edge of Form99\n"
              "the caption of Command1 touches Label2 in Form99\n"
              "the caption of Command1 touches Panel2 in Form99\n"
              "the caption of Label2 touches Command1 in Form99\n"
              "the caption of Label2 touches Panel3 in Form99\n"
              "the caption of Label3 touches Image1 in Form99\n"
              "the caption of Label6_0 touches Label6_1 in Form99\n"
              "the caption of Label6_1 touches Label6_0 in Form99");
}

// The captions named keep clear of the window's edges and of every other control.
struct Window {
    const char* name;
    QStringList captions;
};

TEST_F(CaptionRoomTest, TheEmployeeDatabaseAndAlarmCaptionsKeepTheirRoom) {
    const Window windows[] = {
        {"employees-edit", {"Label24_0", "Label24_1", "Label24_2"}},
        {"employees-accrued", {"Label14_5", "Label24_2"}},
        {"manage-alarms", {"Label7_2"}},
    };
    for (const QSize& screen : {QSize(), QSize(1920, 1080), QSize(1024, 768)}) {
        for (const Window& w : windows) {
            PrepareGallery();
            if (!screen.isEmpty()) {
                SetScreenScale(
                    FitScale(QSize(TwipsAt(kForm1Width, 1.0), TwipsAt(kForm1Height, 1.0)), screen));
            }
            std::unique_ptr<QWidget> window = OpenGalleryWindow(QString::fromLatin1(w.name));
            ASSERT_NE(window, nullptr) << w.name;
            window->show();
            QApplication::processEvents();
            QStringList named;
            for (const QString& fault : CaptionRoomFaults(window.get())) {
                for (const QString& caption : w.captions) {
                    if (fault.contains(QStringLiteral(" ") + caption + QStringLiteral(" "))) {
                        named << fault;
                    }
                }
            }
            EXPECT_TRUE(named.isEmpty())
                << w.name << " at " << screen.width() << "x" << screen.height() << ":\n"
                << named.join(QLatin1Char('\n')).toStdString();
            for (const QString& caption : w.captions) {
                const QWidget* control = window->findChild<QWidget*>(caption);
                ASSERT_NE(control, nullptr) << caption.toStdString();
                EXPECT_TRUE(control->isVisibleTo(window.get())) << caption.toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace pw::test
