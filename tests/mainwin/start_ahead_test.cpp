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

    PicturesAhead plan = PlanPicturesAhead(QStringLiteral("Form1"), controls);
    QSet<QString> files;
    size_t pictures = 0;
    for (const PicturesAhead::File& file : plan.files) {
        files.insert(file.name);
        pictures += file.pictures.size();
    }
    EXPECT_EQ(files, QSet<QString>({"preferences-system", "document-print", "mail-read",
                                    "format-justify-fill"}));
    EXPECT_EQ(plan.files.size(), 4u);
    EXPECT_EQ(pictures, 5u);
    QList<QSize> faces;
    for (const auto& face : plan.faces) {
        faces << face.first;
    }
    const QSize big = TwipsRect(0, 0, 600, 600).size();
    const QSize ribbon = TwipsRect(0, 0, 450, 450).size();
    const QSize mail = TwipsRect(0, 0, 300, 300).size();
    EXPECT_EQ(faces, QList<QSize>({big, ribbon, mail, TwipsRect(0, 0, 705, 705).size()}));
    EXPECT_TRUE(PlanPicturesAhead(QStringLiteral("NoSuchWindow"), controls).files.empty());

    for (size_t part = 0; part < plan.Parts(); ++part) {
        plan.DrawPart(part);
    }
    for (const PicturesAhead::File& file : plan.files) {
        EXPECT_FALSE(file.read.isNull()) << file.name.toStdString();
        for (const PicturesAhead::Picture& p : file.pictures) {
            SCOPED_TRACE(file.name.toStdString());
            ASSERT_FALSE(p.drawn.isNull());
            EXPECT_EQ(p.drawn, DrawWindowPicture(file.name, p.size, p.look).toImage());
        }
    }
    for (const auto& [size, face] : plan.faces) {
        EXPECT_EQ(face, ButtonFacePixmap(size).toImage());
    }
}

// A file's pictures lie on the face of their size drawn as a part of its own when that part is
// done first, and on one drawn for the file when it is not: in every order of the parts they
// are the pictures the controls get.
TEST_F(PunchwellTest, PicturesAheadAreTheSameInEveryOrderOfTheParts) {
    const ControlTable controls = {
        Control("iconbutton", 0, ControlKind::Image, 615, 615),
        Control("iconbutton", 1, ControlKind::Image, 615, 615),
        Control("MailBox", 0, ControlKind::Image, 315, 315),
        Control("Image99", 1, ControlKind::Image, 615, 615),  // a face of the pictures' size
        Control("Image99", 2, ControlKind::Image, 315, 315),
    };
    enum class Order { FilesFirst, FacesFirst };
    for (const Order order : {Order::FilesFirst, Order::FacesFirst}) {
        SCOPED_TRACE(order == Order::FilesFirst ? "files first" : "faces first");
        PicturesAhead plan = PlanPicturesAhead(QStringLiteral("Form1"), controls);
        ASSERT_EQ(plan.faces.size(), 2u);
        const size_t parts = plan.Parts();
        for (size_t i = 0; i < parts; ++i) {
            plan.DrawPart(order == Order::FilesFirst ? i : parts - 1 - i);
        }
        for (const PicturesAhead::File& file : plan.files) {
            for (const PicturesAhead::Picture& p : file.pictures) {
                SCOPED_TRACE(file.name.toStdString());
                ASSERT_FALSE(p.drawn.isNull());
                EXPECT_EQ(p.drawn, DrawWindowPicture(file.name, p.size, p.look).toImage());
            }
        }
        for (const auto& [size, face] : plan.faces) {
            EXPECT_EQ(face, ButtonFacePixmap(size).toImage());
        }
    }
}

// However the work fell between the worker and the window thread, every picture is kept under
// its own file, size and look.
TEST_F(PunchwellTest, StartAheadKeepsEveryPictureItDrew) {
    const ControlTable controls = {Control("iconbutton", 0, ControlKind::Image, 615, 615),
                                   Control("iconbutton", 1, ControlKind::Image, 615, 615),
                                   Control("MailBox", 0, ControlKind::Image, 315, 315)};
    StartAhead ahead(QStringLiteral("Form1"), controls);
    ahead.KeepPictures();
    ahead.AwaitFonts();
    PicturesAhead plan = PlanPicturesAhead(QStringLiteral("Form1"), controls);
    ASSERT_EQ(plan.files.size(), 3u);
    for (size_t part = 0; part < plan.Parts(); ++part) {
        plan.DrawPart(part);
    }
    for (const PicturesAhead::File& file : plan.files) {
        const PicturesAhead::Picture& p = file.pictures.at(0);
        const QPixmap kept = DrawWindowPicture(file.name, p.size, p.look);
        EXPECT_EQ(kept.toImage(), p.drawn) << file.name.toStdString();
    }
}

}  // namespace
}  // namespace pw::test
