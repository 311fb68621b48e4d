#include "mainwin/start_ahead_ui.h"

#include "dialogs/widget_kit_ui.h"
#include "dialogs/window_pictures_ui.h"

#include <QFontInfo>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <utility>

namespace pw {

namespace {

// Reading the system's font set (its configuration files, the cache of every font installed)
// and finding the program's font in it is the largest part of the first text drawn. The set is
// shared by every thread and read once a process, so it is read here while the window is
// built; the window's own fonts then only load their faces.
void ReadFontSet() {
    (void)QFontInfo(ProgramFont(8.25)).family();
}

bool IsTitleBand(const ControlSpec& spec) {
    return spec.name == QLatin1String("Image7") && spec.index >= 2;
}

}  // namespace

PicturesAhead PlanPicturesAhead(const QString& window, const ControlTable& controls) {
    PicturesAhead plan;
    QHash<QString, QSize> sizes;
    sizes.reserve(static_cast<qsizetype>(controls.size()));
    for (const ControlSpec& spec : controls) {
        const QSize size = TwipsRect(spec.left, spec.top, spec.width, spec.height).size();
        sizes.insert(ControlObjectName(spec), size);
        // As the window paints its picture controls: a plain face under each one that has no
        // colour or caption of its own.
        if (spec.kind == ControlKind::Image && spec.backColor == kNoColor &&
            spec.caption.isEmpty() && !IsTitleBand(spec) && !size.isEmpty() &&
            std::none_of(plan.faces.begin(), plan.faces.end(),
                         [&size](const auto& face) { return face.first == size; })) {
            plan.faces.emplace_back(size, QImage());
        }
    }
    QSet<QString> drawings;
    for (const WindowPictureRow& row : TheWindowPictures().rows) {
        if (row.window != window) {
            continue;
        }
        for (int i = row.first; i <= row.last; ++i) {
            const auto size = sizes.constFind(ControlObjectName(row.control, i));
            if (size == sizes.constEnd() || size->isEmpty()) {
                continue;
            }
            plan.files.insert(row.picture, QImage());
            const QString key = QStringLiteral("%1 %2x%3 %4")
                                    .arg(row.picture)
                                    .arg(size->width())
                                    .arg(size->height())
                                    .arg(static_cast<int>(row.look));
            if (!drawings.contains(key)) {
                drawings.insert(key);
                plan.pictures.push_back({row.picture, *size, row.look, QImage()});
            }
        }
    }
    return plan;
}

PicturesAhead DrawPicturesAhead(PicturesAhead plan) {
    for (auto file = plan.files.begin(); file != plan.files.end(); ++file) {
        file.value() = ReadPictureFile(file.key());
    }
    for (auto& [size, face] : plan.faces) {
        face = ButtonFaceImage(size);
    }
    for (PicturesAhead::Picture& p : plan.pictures) {
        p.drawn = DrawPictureImage(plan.files.value(p.picture), p.size, p.look);
    }
    return plan;
}

StartAhead::StartAhead(const QString& window, const ControlTable& controls) {
    static std::atomic<bool> fontSetBegun{false};
    if (!fontSetBegun.exchange(true)) {
        fonts_ = std::async(std::launch::async, ReadFontSet);
    }
    pictures_ =
        std::async(std::launch::async, DrawPicturesAhead, PlanPicturesAhead(window, controls));
}

StartAhead::~StartAhead() {
    AwaitFonts();
    if (pictures_.valid()) {
        pictures_.wait();
    }
}

void StartAhead::KeepPictures() {
    if (!pictures_.valid()) {
        return;
    }
    const PicturesAhead drawn = pictures_.get();
    for (auto file = drawn.files.begin(); file != drawn.files.end(); ++file) {
        KeepPictureFile(file.key(), file.value());
    }
    for (const auto& [size, face] : drawn.faces) {
        KeepButtonFace(size, FaceStyle::Plain, face);
    }
    for (const PicturesAhead::Picture& p : drawn.pictures) {
        KeepDrawnPicture(p.picture, p.size, p.look, p.drawn);
    }
}

void StartAhead::AwaitFonts() {
    if (fonts_.valid()) {
        fonts_.get();
    }
}

}  // namespace pw
