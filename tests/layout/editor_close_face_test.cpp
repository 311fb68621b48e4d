// The card editor's close button keeps showing what it is once an entry has been inserted: its
// caption gives way to the undo menu's picture, which still shows the "X" and a menu's arrow,
// and never to an empty face.
#include "clock/time_editor.h"
#include "dialogs/widget_kit_ui.h"
#include "mainwin/main_window.h"
#include "support/fixture.h"
#include "support/layout_check.h"
#include "support/window_gallery.h"

#include <QApplication>
#include <QImage>
#include <QTest>

namespace pw::test {
namespace {

class EditorCloseFaceTest : public PunchwellTest {};

TEST_F(EditorCloseFaceTest, TheCloseButtonShowsItselfAfterAnInsert) {
    PrepareGallery();
    std::unique_ptr<QWidget> window = OpenGalleryWindow(QStringLiteral("main-open-editor"));
    auto* main = dynamic_cast<Form1*>(window.get());
    ASSERT_NE(main, nullptr);
    main->show();
    QApplication::processEvents();
    TimeEditorView& editor = main->Editor();
    const auto faultsOfClose = [&] {
        QStringList faults;
        for (const QString& fault : LayoutFaults(main)) {
            if (fault.contains(QLatin1String("ibutton34_18")) ||
                fault.contains(QLatin1String("Label39_18"))) {
                faults << fault;
            }
        }
        return faults.join(QLatin1Char('\n')).toStdString();
    };
    ASSERT_EQ(editor.Label39[kCmdClose]->text(), QStringLiteral("X"));
    EXPECT_EQ(faultsOfClose(), "");

    // The gallery typed "04"; the time is finished on the keypad and inserted, each key pressed
    // where it lies.
    for (const int key : {3, 0, kKeyPM, kKeyInsert}) {
        QTest::mouseClick(editor.Label34[key], Qt::LeftButton);
        QApplication::processEvents();
    }
    ASSERT_TRUE(editor.Engine.CloseMenuLook) << "the insert was not taken";
    EXPECT_EQ(faultsOfClose(), "");
    // With its caption gone, the face itself must show what the button is: no bare face of
    // any look.
    const QLabel* face = editor.ibutton34[kCmdClose];
    ASSERT_TRUE(editor.Label39[kCmdClose]->text().isEmpty());
    const QImage shown = face->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    for (const FaceStyle bare : {FaceStyle::Plain, FaceStyle::Close}) {
        EXPECT_FALSE(
            shown ==
            ButtonFacePixmap(face->size(), bare).toImage().convertToFormat(QImage::Format_ARGB32))
            << "a bare face of look " << static_cast<int>(bare);
    }
}

}  // namespace
}  // namespace pw::test
