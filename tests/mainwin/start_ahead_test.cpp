#include "mainwin/start_ahead_ui.h"

#include "dialogs/widget_kit_ui.h"
#include "dialogs/window_pictures_ui.h"
#include "support/fixture.h"

#include <QSet>

namespace pw::test {
namespace {

ControlSpec Control(const char* name, int index, ControlKind kind, int width, int height) {
    ControlSpec spec;
    spec.name = QString::fromLatin1(name);
    spec.index = index;
    spec.kind = kind;
    spec.width = width;
    spec.height = height;
    return spec;
}

// What is drawn ahead is what the window's controls ask for: each file once, each face size
// once, the table's pictures in their controls' sizes; nothing for controls absent, for a
// title band, a control with a caption or a colour, or for another window. Drawn on a worker
// thread it is the same, pixel for pixel, as drawn for the control, and the kept drawing is
// the one the control then gets.
TEST_F(PunchwellTest, PicturesDrawnAheadAreThoseTheControlsGetAndTheSame) {
    ControlTable controls = {
        Control("iconbutton", 3, ControlKind::Image, 600, 600),
        Control("SSRibbon3", 3, ControlKind::Image, 450, 450),
        Control("SSRibbon3", 11, ControlKind::Image, 450, 450),
        Control("MailBox", 4, ControlKind::Image, 300, 300),
        Control("Slider", -1, ControlKind::Image, 600, 600),
        Control("Image7", 2, ControlKind::Image, 3000, 420),   // a title band
        Control("Image99", 1, ControlKind::Image, 705, 705),   // a face without a picture
        Control("Image99", 2, ControlKind::Image, 900, 900),   // its caption lies on it
        Control("Image99", 3, ControlKind::Image, 1200, 900),  // a colour of its own
        Control("Label1", -1, ControlKind::Label, 1500, 300),
    };
    controls[7].caption = QStringLiteral("OK");
    controls[8].backColor = 0x808080;

    const PicturesAhead plan = PlanPicturesAhead(QStringLiteral("Form1"), controls);
    EXPECT_EQ(QSet<QString>(plan.files.keyBegin(), plan.files.keyEnd()),
              QSet<QString>(
                  {"preferences-system", "document-print", "mail-read", "format-justify-fill"}));
    QList<QSize> faces;
    for (const auto& face : plan.faces) {
        faces << face.first;
    }
    const QSize big = TwipsRect(0, 0, 600, 600).size();
    const QSize ribbon = TwipsRect(0, 0, 450, 450).size();
    const QSize mail = TwipsRect(0, 0, 300, 300).size();
    EXPECT_EQ(faces, QList<QSize>({big, ribbon, mail, TwipsRect(0, 0, 705, 705).size()}));
    ASSERT_EQ(plan.pictures.size(), 5u);
    EXPECT_TRUE(PlanPicturesAhead(QStringLiteral("NoSuchWindow"), controls).pictures.empty());

    const PicturesAhead drawn = DrawPicturesAhead(plan);
    for (const PicturesAhead::Picture& p : drawn.pictures) {
        SCOPED_TRACE(p.picture.toStdString());
        ASSERT_FALSE(p.drawn.isNull());
        EXPECT_EQ(p.drawn, DrawWindowPicture(p.picture, p.size, p.look).toImage());
    }
    for (const auto& [size, face] : drawn.faces) {
        EXPECT_EQ(face, ButtonFacePixmap(size).toImage());
    }
}

}  // namespace
}  // namespace pw::test
