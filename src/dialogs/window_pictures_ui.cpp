#include "dialogs/window_pictures_ui.h"

#include "dialogs/widget_kit_ui.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QScopeGuard>

#include <algorithm>
#include <utility>

namespace pw {

const WindowPictureTable& TheWindowPictures() {
    static const WindowPictureTable table = [] {
        QFile file(QStringLiteral(":/pictures/window_pictures.txt"));
        if (!file.open(QIODevice::ReadOnly)) {
            return WindowPictureTable{{},
                                      QStringLiteral("the picture table is not in the resources")};
        }
        return ParseWindowPictures(QString::fromUtf8(file.readAll()));
    }();
    return table;
}

namespace {

// The picture files at hand, by name (the window thread's own): those read while one window's
// pictures are shown (ShowWindowPictures), each read once for all the sizes and looks it is drawn
// in there, and those read ahead on another thread (KeepPictureFile). They are let go when a
// window's pass ends, so that the decoded files do not stay in memory beside the pictures drawn
// from them.
QHash<QString, QImage>& PictureFiles() {
    // A cache, let go at the end of each pass; not program state.
    static QHash<QString, QImage> files;
    return files;
}

// How many windows' passes are under way (a pass may show another window's pictures).
// Counts the passes now running, kept by their own guards; not program state.
int PassesUnderWay = 0;

}  // namespace

QImage ReadPictureFile(const QString& picture) {
    // Read as the PNG it is: a reader left to find the format asks every image plugin
    // installed, loading each of them for it.
    QImageReader reader(PicturePath(picture), "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

void KeepPictureFile(const QString& picture, QImage image) {
    QHash<QString, QImage>& files = PictureFiles();
    if (!files.contains(picture)) {
        files.insert(picture, std::move(image));
    }
}

namespace {

// Many controls show the same picture in the same size and look: drawn once, then shared in
// the application's pixmap cache under this key.
QString DrawnPictureKey(const QString& picture, const QSize& size, PictureLook look) {
    return QStringLiteral("pw-picture-%1-%2x%3-%4")
        .arg(picture)
        .arg(size.width())
        .arg(size.height())
        .arg(static_cast<int>(look));
}

// `file` drawn on `result` (a see-through image or a face of the size the picture is drawn).
QImage DrawPictureOn(QImage result, const QImage& file, const QSize& size, PictureLook look) {
    // On a face the picture keeps a margin, so that the face's edge shows round it.
    const int room = std::min(size.width(), size.height());
    const int side = look == PictureLook::Bare ? room : std::max(1, room * 7 / 10);
    QImage scaled = file.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32);
    if (look == PictureLook::Grey) {
        for (int y = 0; y < scaled.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(scaled.scanLine(y));
            for (int x = 0; x < scaled.width(); ++x) {
                const int grey = 128 + qGray(line[x]) / 2;
                line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
            }
        }
    }
    QPainter p(&result);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    p.end();
    return result;
}

QImage SeeThrough(const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

QImage DrawPictureImage(const QImage& file, const QSize& size, PictureLook look,
                        const QImage& face) {
    if (size.isEmpty() || file.isNull()) {
        return {};
    }
    if (look == PictureLook::Bare) {
        return DrawPictureOn(SeeThrough(size), file, size, look);
    }
    return DrawPictureOn(face.size() == size ? face : ButtonFaceImage(size), file, size, look);
}

void KeepDrawnPicture(const QString& picture, const QSize& size, PictureLook look,
                      const QImage& drawn) {
    const QString key = DrawnPictureKey(picture, size, look);
    QPixmap cached;
    if (!drawn.isNull() && drawn.size() == size && !QPixmapCache::find(key, &cached)) {
        QPixmapCache::insert(key, QPixmap::fromImage(drawn));
    }
}

QPixmap DrawWindowPicture(const QString& picture, const QSize& size, PictureLook look) {
    if (size.isEmpty()) {
        return {};
    }
    const QString key = DrawnPictureKey(picture, size, look);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) {
        return cached;
    }
    // Within a pass the picture file itself is read once, whatever sizes and looks it is drawn in.
    QHash<QString, QImage>& files = PictureFiles();
    const auto known = files.constFind(picture);
    const bool read = known == files.constEnd();
    const QImage file = read ? ReadPictureFile(picture) : *known;
    if (read && PassesUnderWay > 0) {
        files.insert(picture, file);
    }
    if (file.isNull()) {
        return {};
    }
    // The face as drawn once for this size (ButtonFacePixmap), the picture drawn on a copy.
    const QPixmap result = QPixmap::fromImage(DrawPictureOn(
        look == PictureLook::Bare ? SeeThrough(size) : ButtonFacePixmap(size).toImage(), file, size,
        look));
    QPixmapCache::insert(key, result);
    return result;
}

QStringList ShowWindowPictures(const ControlTree& tree, const QString& window) {
    return ShowWindowPictures(tree, window, {});
}

QStringList ShowWindowPictures(const ControlTree& tree, const QString& window,
                               const std::function<bool(const QString& name, int index)>& takes) {
    ++PassesUnderWay;
    const auto done = qScopeGuard([] {
        if (--PassesUnderWay == 0) {
            PictureFiles().clear();
        }
    });
    QStringList faults;
    for (const WindowPictureRow& row : TheWindowPictures().rows) {
        if (row.window != window) {
            continue;
        }
        for (int i = row.first; i <= row.last; ++i) {
            if (takes && !takes(row.control, i)) {
                continue;
            }
            auto* label = tree.Get<QLabel>(row.control, i);
            if (label == nullptr) {
                faults << ControlObjectName(row.control, i) + QStringLiteral(": no such control");
                continue;
            }
            const QPixmap pm = DrawWindowPicture(row.picture, label->size(), row.look);
            if (pm.isNull()) {
                faults << ControlObjectName(row.control, i) + QStringLiteral(": no picture ") +
                              row.picture;
                continue;
            }
            label->setPixmap(pm);
            MarkPictureShown(label, PictureFill::Table);
        }
    }
    return faults;
}

}  // namespace pw
