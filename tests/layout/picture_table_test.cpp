// Every row of the picture table reaches a control: a window opened from the gallery has each
// picture control the table names for it. A misspelled or renamed control would otherwise be
// left without its picture and no one would be told.
#include "dialogs/control_tree_ui.h"
#include "dialogs/window_pictures_ui.h"
#include "mainwin/main_window_layout.h"
#include "support/fixture.h"
#include "support/window_gallery.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace pw::test {
namespace {

// Picture controls of the table that a window opened in some of its states does not have: in
// the gallery windows matching `gallery`, the control matching `control` (patterns).
struct AbsentPicture {
    const char* gallery;
    const char* control;
    const char* reason;
};

// clang-format off
const AbsentPicture kAbsentPictures[] = {
    {"clock-options", "Image2_[02]|Image3", "Form11 in its clock question mode: the e-mail settings' hour lists and port values are not built"},
};
// clang-format on

bool FullMatch(const char* pattern, const QString& text) {
    return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern)))
        .match(text)
        .hasMatch();
}

// The main window shown without a card has not built the manager panel and the card's areas:
// they come at their first use (the gallery's card and manager states show them).
bool CardAreaControl(const QString& gallery, const QString& control) {
    if (gallery != QLatin1String("main") && gallery != QLatin1String("main-rack")) {
        return false;
    }
    static const QSet<QString> names = [] {
        QSet<QString> all;
        ControlTable later = ManagerPanelControls();
        Append(later, CardAreaControls());
        for (const ControlSpec& spec : later) {
            all.insert(ControlObjectName(spec));
        }
        return all;
    }();
    return names.contains(control);
}

bool AbsentOnPurpose(const QString& gallery, const QString& control) {
    if (CardAreaControl(gallery, control)) {
        return true;
    }
    for (const AbsentPicture& absent : kAbsentPictures) {
        if (FullMatch(absent.gallery, gallery) && FullMatch(absent.control, control)) {
            return true;
        }
    }
    return false;
}

// The table's names for `window` that match no picture control in it.
QStringList UnmatchedNames(const QWidget* window, const QString& gallery) {
    QStringList unmatched;
    for (const WindowPictureRow& row : TheWindowPictures().rows) {
        if (row.window != window->objectName()) {
            continue;
        }
        for (int i = row.first; i <= row.last; ++i) {
            const QString name = ControlObjectName(row.control, i);
            if (window->findChild<QLabel*>(name) == nullptr && !AbsentOnPurpose(gallery, name)) {
                unmatched << name;
            }
        }
    }
    return unmatched;
}

TEST(PictureTable, ANameMatchingNoControlIsFound) {
    QWidget window;
    window.setObjectName(QStringLiteral("Form1"));
    auto* present = new QLabel(&window);
    present->setObjectName(QStringLiteral("iconbutton_0"));
    const QStringList unmatched = UnmatchedNames(&window, QStringLiteral("test"));
    EXPECT_FALSE(unmatched.contains(QStringLiteral("iconbutton_0")));
    EXPECT_TRUE(unmatched.contains(QStringLiteral("iconbutton_1")));
    EXPECT_TRUE(unmatched.contains(QStringLiteral("Image4")));
}

// The management pictures of the icon bar open their functions: each picture has ink of its own,
// not only the see-through wash that reads as a control that cannot be used.
TEST(PictureTable, TheManagementPicturesAreDrawnInFullInk) {
    const WindowPictureTable& table = TheWindowPictures();
    for (const char* control : {"Image13_2", "Image7_0", "Image29", "Image3_2"}) {
        SCOPED_TRACE(control);
        const auto row = std::find_if(table.rows.begin(), table.rows.end(), [&](const auto& r) {
            if (r.window != QLatin1String("Form1")) {
                return false;
            }
            for (int i = r.first; i <= r.last; ++i) {
                if (ControlObjectName(r.control, i) == QLatin1String(control)) {
                    return true;
                }
            }
            return false;
        });
        ASSERT_NE(row, table.rows.end());
        EXPECT_NE(row->look, PictureLook::Grey);
        const QImage picture(PicturePath(row->picture));
        ASSERT_FALSE(picture.isNull()) << row->picture.toStdString();
        int inked = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                inked += qAlpha(picture.pixel(x, y)) >= 200 ? 1 : 0;
            }
        }
        EXPECT_GE(inked, picture.width() * picture.height() / 20) << row->picture.toStdString();
    }
}

// The pictures of buttons that were drawn white and pale grey look like buttons that can be
// used: a good part of each is in colour or dark ink, not white and pale grey only (the look of
// a disabled control), whatever the theme's file is named.
TEST(PictureTable, ThePicturesOfUsableButtonsLookUsable) {
    const WindowPictureTable& table = TheWindowPictures();
    const struct {
        const char* name;
        const char* control;
        int element;
    } buttons[] = {
        {"the message center", "Image13", 2},
        {"Card Quick View", "Image5", 0},
    };
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.name);
        const auto row = std::find_if(table.rows.begin(), table.rows.end(), [&](const auto& r) {
            return r.window == QLatin1String("Form1") &&
                   r.control == QLatin1String(button.control) && r.first <= button.element &&
                   r.last >= button.element;
        });
        ASSERT_NE(row, table.rows.end());
        EXPECT_EQ(row->look, PictureLook::Face);
        const QImage picture(PicturePath(row->picture));
        ASSERT_FALSE(picture.isNull()) << row->picture.toStdString();
        int inked = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                const bool coloured = c.hsvSaturation() >= 90 || c.value() <= 120;
                inked += c.alpha() >= 200 && coloured ? 1 : 0;
            }
        }
        EXPECT_GE(inked, picture.width() * picture.height() / 10) << row->picture.toStdString();
    }
}

class GalleryPictureTableTest : public PunchwellTest,
                                public ::testing::WithParamInterface<QString> {};

TEST_P(GalleryPictureTableTest, EveryNameOfTheWindowMatchesAControl) {
    PrepareGallery();
    std::unique_ptr<QWidget> window = OpenGalleryWindow(GetParam());
    ASSERT_NE(window, nullptr);
    window->show();
    QApplication::processEvents();
    const QStringList unmatched = UnmatchedNames(window.get(), GetParam());
    EXPECT_TRUE(unmatched.isEmpty()) << window->objectName().toStdString() << ": "
                                     << unmatched.join(QStringLiteral(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, GalleryPictureTableTest,
                         ::testing::ValuesIn(GalleryWindows()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             QString name = info.param;
                             return name.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });

}  // namespace
}  // namespace pw::test
