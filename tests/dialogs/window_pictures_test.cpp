#include "dialogs/window_pictures.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"
#include "dialogs/window_pictures_ui.h"
#include "support/fixture.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QWidget>

#include <cstdlib>
#include <thread>

namespace pw::test {
namespace {

TEST(WindowPictures, RowsGiveTheControlTheirElementsAndTheLook) {
    const WindowPictureTable t =
        ParseWindowPictures(QStringLiteral("# a comment\n"
                                           "\n"
                                           "Form1 iconbutton 3 preferences-system face\n"
                                           "Form1  Image4\t-   edit-find  bare\n"
                                           "Form1 SSRibbon3 10-13 document-print grey\n"));
    EXPECT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].control, QStringLiteral("iconbutton"));
    EXPECT_EQ(t.rows[0].first, 3);
    EXPECT_EQ(t.rows[0].last, 3);
    EXPECT_EQ(t.rows[0].look, PictureLook::Face);
    EXPECT_EQ(t.rows[1].first, -1);
    EXPECT_EQ(t.rows[1].picture, QStringLiteral("edit-find"));
    EXPECT_EQ(t.rows[1].look, PictureLook::Bare);
    EXPECT_EQ(t.rows[2].first, 10);
    EXPECT_EQ(t.rows[2].last, 13);
    EXPECT_EQ(t.rows[2].look, PictureLook::Grey);
    EXPECT_EQ(PicturePath(QStringLiteral("edit-find")), QStringLiteral(":/pictures/edit-find.png"));
}

TEST(WindowPictures, AnUnreadableRowIsNamedAndLeftOut) {
    const char* bad[] = {
        "Form1 iconbutton 3 preferences-system",           // no look
        "Form1 iconbutton 3 preferences-system shiny",     // unknown look
        "Form1 iconbutton 5-2 preferences-system face",    // a run backwards
        "Form1 iconbutton x preferences-system face",      // no element
        "Form1 iconbutton 5- preferences-system face",     // a run without its end
        "Form1 iconbutton 1-2-3 preferences-system face",  // two dashes
        "Form1 iconbutton 12345 preferences-system face",  // more than four digits
        "Form1 iconbutton 3 -preferences face",            // a name starting with a dash
        "Form1 iconbutton 3 Preferences face",             // a capital letter
        "Form1 iconbutton 3 ../../etc/passwd face",        // not a picture's name
    };
    for (const char* line : bad) {
        const WindowPictureTable t = ParseWindowPictures(
            QStringLiteral("Form1 Image4 - edit-find face\n") + QString::fromLatin1(line));
        EXPECT_EQ(t.rows.size(), 1u) << line;
        EXPECT_EQ(t.error, QStringLiteral("line 2: ") + QString::fromLatin1(line)) << line;
    }
}

// The build bundles the table and every picture it names into the program's resources.
TEST_F(PunchwellTest, EveryPictureOfTheTableIsInTheResourcesAndDrawn) {
    const WindowPictureTable& table = TheWindowPictures();
    EXPECT_TRUE(table.error.isEmpty()) << table.error.toStdString();
    ASSERT_FALSE(table.rows.empty());
    QSet<QString> windows;
    for (const WindowPictureRow& row : table.rows) {
        windows.insert(row.window);
        const QImage drawn = DrawWindowPicture(row.picture, QSize(40, 40), row.look).toImage();
        ASSERT_FALSE(drawn.isNull()) << row.picture.toStdString();
        EXPECT_EQ(drawn.size(), QSize(40, 40));
        // The picture is there: a good part of the drawing is not the plain face (for a bare
        // picture: not see-through).
        QImage plain = ButtonFacePixmap(QSize(40, 40)).toImage();
        if (row.look == PictureLook::Bare) {
            plain.fill(Qt::transparent);
        }
        plain = plain.convertToFormat(drawn.format());
        int differing = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                differing += drawn.pixel(x, y) != plain.pixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_GT(differing, 40 * 40 / 10) << row.picture.toStdString();
    }
    EXPECT_EQ(windows, QSet<QString>({"Form1", "Form3", "Form4", "Form8", "Form10", "Form11",
                                      "Form13", "Form16", "Form19", "Form20", "Form22", "Form23"}));
    EXPECT_TRUE(
        DrawWindowPicture(QStringLiteral("no-such-picture"), QSize(40, 40), PictureLook::Face)
            .isNull());
}

// A file read on another thread and kept is the one drawn: the drawing does not read it again,
// and a second image kept for the same file does not replace the first.
TEST_F(PunchwellTest, AKeptPictureFileIsDrawnWithoutBeingReadAgain) {
    const QString name = QStringLiteral("kept-only-in-memory");
    ASSERT_TRUE(ReadPictureFile(name).isNull());  // not in the resources
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QImage blue(8, 8, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    KeepPictureFile(name, red);
    KeepPictureFile(name, blue);
    const QImage drawn = DrawWindowPicture(name, QSize(20, 20), PictureLook::Bare).toImage();
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(QColor(drawn.pixel(10, 10)), QColor(Qt::red));

    // A drawing or a face kept for a size is the one asked for in that size; one of another
    // size than it is kept for is not kept.
    const QSize size(30, 20);
    QImage green(size, QImage::Format_ARGB32_Premultiplied);
    green.fill(Qt::green);
    KeepDrawnPicture(name, QSize(31, 20), PictureLook::Face, red);
    KeepDrawnPicture(name, size, PictureLook::Face, green);
    // (An opaque pixmap holds its image without the alpha channel.)
    const auto argb = [](const QPixmap& pm) {
        return pm.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    EXPECT_EQ(argb(DrawWindowPicture(name, size, PictureLook::Face)), green);
    EXPECT_NE(
        QColor(DrawWindowPicture(name, QSize(31, 20), PictureLook::Face).toImage().pixel(0, 0)),
        QColor(Qt::red));
    const QImage face = green.scaled(QSize(33, 22));
    KeepButtonFace(QSize(33, 21), FaceStyle::Key, face);  // not its size
    EXPECT_NE(ButtonFacePixmap(QSize(33, 21), FaceStyle::Key).toImage().pixel(16, 10),
              face.pixel(16, 10));
    KeepButtonFace(QSize(33, 22), FaceStyle::Key, face);
    EXPECT_EQ(argb(ButtonFacePixmap(QSize(33, 22), FaceStyle::Key)), face);
}

// The files kept or read for a window's pictures are let go when a window's pictures have been
// shown: they do not stay in memory beside the pictures drawn from them.
TEST_F(PunchwellTest, KeptPictureFilesAreLetGoAfterAWindowsPictures) {
    const QString name = QStringLiteral("kept-for-one-pass");
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    KeepPictureFile(name, red);
    EXPECT_FALSE(DrawWindowPicture(name, QSize(24, 24), PictureLook::Bare).isNull());

    QWidget window;
    ControlTree tree(&window);
    EXPECT_TRUE(ShowWindowPictures(tree, QStringLiteral("NoSuchWindow")).isEmpty());
    // Drawn before in that size, it is still shared; in a new size the file is gone.
    EXPECT_FALSE(DrawWindowPicture(name, QSize(24, 24), PictureLook::Bare).isNull());
    EXPECT_TRUE(DrawWindowPicture(name, QSize(25, 25), PictureLook::Bare).isNull());
}

// A face is drawn band by band; the bands give the face painted in one pass, byte for byte, at
// heights on both sides of a band's edge and widths from a sliver to a wide bar.
TEST(ButtonFace, TheBandsGiveTheFacePaintedInOnePass) {
    const QSize sizes[] = {{1, 1},   {2, 40},  {7, 15},   {40, 16},  {40, 17},  {33, 22},
                           {75, 31}, {75, 32}, {120, 33}, {300, 48}, {640, 97}, {800, 400}};
    for (const QSize& size : sizes) {
        for (FaceStyle style : {FaceStyle::Plain, FaceStyle::Key, FaceStyle::Close}) {
            QImage one(size, QImage::Format_ARGB32_Premultiplied);
            one.fill(Qt::transparent);
            QPainter p(&one);
            p.setRenderHint(QPainter::Antialiasing);
            PaintButtonFace(p, size, style);
            p.end();
            const QImage banded = ButtonFaceImage(size, style);
            EXPECT_EQ(banded, one) << size.width() << "x" << size.height();
            if (size.width() > 8 && size.height() > 8) {  // the face, not an empty picture
                EXPECT_GT(qAlpha(banded.pixel(size.width() / 2, size.height() / 2)), 200);
            }
        }
    }
}

// The threads of the toolkit's own drawing pool, in this process.
int PoolThreads() {
    int pooled = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("Thread (pooled)")) {
            ++pooled;
        }
    }
    return pooled;
}

// Faces drawn ahead on a thread of the program's own make no threads of the toolkit's pool, which
// would outlive them by half a minute. A process of its own starts without such threads.
TEST(ButtonFaceDeathTest, DrawingFacesMakesNoDrawingPoolThreads) {
    if (!QDir(QStringLiteral("/proc/self/task")).exists()) {
        GTEST_SKIP() << "no per-thread process table to look into";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::thread ahead([] {
                for (const QSize size : {QSize(75, 25), QSize(300, 48), QSize(800, 400)}) {
                    (void)ButtonFaceImage(size, FaceStyle::Key);
                }
            });
            ahead.join();
            std::_Exit(PoolThreads());
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace pw::test
