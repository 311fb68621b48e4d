#include "dialogs/window_pictures_ui.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>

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

QPixmap DrawWindowPicture(const QString& picture, const QSize& size, PictureLook look) {
    QImage image(PicturePath(picture));
    if (image.isNull() || size.isEmpty()) {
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
    return result;
}

QStringList ShowWindowPictures(const ControlTree& tree, const QString& window) {
    QStringList faults;
    for (const WindowPictureRow& row : TheWindowPictures().rows) {
        if (row.window != window) {
            continue;
        }
        for (int i = row.first; i <= row.last; ++i) {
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
        }
    }
    return faults;
}

}  // namespace pw
