// The gallery's message boxes show what the program itself shows in the same case: drawn from the
// program's own words, never from a copy that the program has since left behind.
#include "core/codes.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "program/menu_switches.h"
#include "store/store_messages.h"
#include "support/fixture.h"
#include "support/window_gallery.h"

#include <gtest/gtest.h>

namespace pw::test {
namespace {

class GalleryMessageTest : public PunchwellTest {};

// The quick view notice of the gallery is the one the switch shows when its marker cannot be
// made: the same title, preset and body, with the file and the system's reason.
TEST_F(GalleryMessageTest, TheQuickViewNoticeIsTheOneTheSwitchShows) {
    PrepareGallery();
    const std::unique_ptr<QWidget> drawn = OpenGalleryWindow(QStringLiteral("msgbox-quickview"));
    ASSERT_NE(drawn, nullptr);
    const QString galleryText = MsgLines[1];
    const QString galleryTitle = MsgLines[2];
    const int16_t galleryPreset = MsgCode;

    // The switch pressed on the folder the gallery planted.
    MsgCode = 0;
    Hooks.PasswordPrompt = [](int16_t request) { return request; };
    MessageRecorder messages;
    mitem_quickview_Click(0);
    ASSERT_EQ(messages.titles.join(QLatin1Char('|')).toStdString(), galleryTitle.toStdString());
    EXPECT_EQ(messages.texts.value(0).toStdString(), galleryText.toStdString());
    EXPECT_EQ(messages.presets, QList<int16_t>{galleryPreset});
    EXPECT_EQ(QuickView, 0);
}

}  // namespace
}  // namespace pw::test
