#include "dialogs/window_pictures_ui.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QScopeGuard>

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

// The picture files read while one window's pictures are shown (ShowWindowPictures): each is
// read once for all the sizes and looks it is drawn in there, and let go with the window's
// pass, so that the decoded files do not stay in memory beside the pictures drawn from them.
QHash<QString, QImage>* FilesOfThisPass = nullptr;

QImage ReadPicture(const QString& picture) {
    if (FilesOfThisPass != nullptr) {
        const auto known = FilesOfThisPass->constFind(picture);
        if (known != FilesOfThisPass->constEnd()) {
            return *known;
        }
    }
    // Read as the PNG it is: a reader left to find the format asks every image plugin
    // installed, loading each of them for it.
    QImageReader reader(PicturePath(picture), "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (FilesOfThisPass != nullptr) {
        FilesOfThisPass->insert(picture, image);
    }
    return image;
}

}  // namespace

QPixmap DrawWindowPicture(const QString& picture, const QSize& size, PictureLook look) {
    if (size.isEmpty()) {
        return {};
    }
    // Many controls show the same picture in the same size and look: drawn once, then shared.
    const QString key = QStringLiteral("pw-picture-%1-%2x%3-%4")
                            .arg(picture)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(static_cast<int>(look));
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) {
        return cached;
    }
    const QImage image = ReadPicture(picture);
    if (image.isNull()) {
        return {};
    }
    QPixmap result = look == PictureLook::Bare ? QPixmap(size) : ButtonFacePixmap(size);
    if (look == PictureLook::Bare) {
        result.fill(Qt::transparent);
    }
    // On a face the picture keeps a margin, so that the face's edge shows round it.
    const int room = std::min(size.width(), size.height());
    const int side = look == PictureLook::Bare ? room : std::max(1, room * 7 / 10);
    QImage scaled = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)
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
    QPixmapCache::insert(key, result);
    return result;
}

QStringList ShowWindowPictures(const ControlTree& tree, const QString& window) {
    return ShowWindowPictures(tree, window, {});
}

QStringList ShowWindowPictures(const ControlTree& tree, const QString& window,
                               const std::function<bool(const QString& name, int index)>& takes) {
    QHash<QString, QImage> files;
    QHash<QString, QImage>* const outer = std::exchange(FilesOfThisPass, &files);
    const auto restore = qScopeGuard([outer] { FilesOfThisPass = outer; });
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
