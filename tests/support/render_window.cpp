// Renders one of the program's windows, opened in a chosen state, to a PNG file so that its look
// can be checked by eye:  render_window <window>[@<width>x<height>] <file.png>
// The windows are those of the gallery (support/window_gallery.h), by the names listed there.
// With a screen size the window is drawn on a screen of that size: the main window maximised on
// it (main-rack@1920x1080), a dialog as it opens from the main window maximised there
// (msgbox-ok@1024x768) or, with ":restored", from the main window at its design size
// (sheets@800x600:restored).
#include "app/window_wiring_ui.h"
#include "core/state_paths.h"
#include "dialogs/screen_scale.h"
#include "mainwin/main_window_layout.h"
#include "support/window_gallery.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace {

struct Request {
    QString window;
    QSize screen;           // empty: the platform's own screen, the window at its design size
    bool restored = false;  // the main window not maximised: dialogs at their design size
};

Request ParseRequest(const QString& text) {
    static const QRegularExpression sized(QStringLiteral("^(.+)@(\\d+)x(\\d+)(:restored)?$"));
    const QRegularExpressionMatch m = sized.match(text);
    if (!m.hasMatch()) {
        return {text, QSize()};
    }
    return {m.captured(1), QSize(m.captured(2).toInt(), m.captured(3).toInt()),
            !m.captured(4).isEmpty()};
}

// The offscreen platform given one screen of the asked size.
bool UseScreen(const QSize& screen, const QTemporaryDir& dir) {
    const QString path = dir.path() + QStringLiteral("/screen.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(QStringLiteral("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, "
                              "\"width\": %1, \"height\": %2, \"logicalDpiX\": 96, "
                              "\"logicalDpiY\": 96}]}")
                   .arg(screen.width())
                   .arg(screen.height())
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTextStream err(stderr);
    if (argc != 3) {
        err << "usage: render_window <window>[@<width>x<height>] <file.png>\n";
        return 2;
    }
    const Request request = ParseRequest(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir screenDir;
    if (!request.screen.isEmpty() && !UseScreen(request.screen, screenDir)) {
        err << "cannot describe the screen\n";
        return 1;
    }
    QApplication app(argc, argv);
    pw::WireMainWindowSeams();
    pw::test::PrepareGallery();
    // The files a window reads or writes go to a folder of the drawing's own, not to the folder
    // the drawing was started from.
    QTemporaryDir dataDir;
    const QString out = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    QDir::setCurrent(dataDir.path());
    if (pw::DataPath.isEmpty()) {
        pw::DataPath = dataDir.path() + QLatin1Char('/');
    }
    const bool main = request.window.startsWith(QLatin1String("main"));
    if (!request.screen.isEmpty() && !main && !request.restored) {
        // As opened from the main window maximised on that screen.
        pw::SetScreenScale(pw::FitScale(
            QSize(pw::TwipsAt(pw::kForm1Width, 1.0), pw::TwipsAt(pw::kForm1Height, 1.0)),
            request.screen));
    }
    std::unique_ptr<QWidget> window = pw::test::OpenGalleryWindow(request.window);
    if (!window) {
        err << "unknown window: " << argv[1] << "\n";
        return 2;
    }
    const bool maximised = !request.screen.isEmpty() && main && !request.restored;
    if (maximised) {
        window->setWindowState(Qt::WindowMaximized);
    }
    window->show();
    QApplication::processEvents();
    if (maximised && window->size() != request.screen) {
        err << "the window fills " << window->width() << "x" << window->height() << ", not the "
            << "screen asked for\n";
    }
    if (!window->grab().save(out, "PNG")) {
        err << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
