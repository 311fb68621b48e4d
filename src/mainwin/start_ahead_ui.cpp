#include "mainwin/start_ahead_ui.h"

#include "dialogs/widget_kit_ui.h"
#include "dialogs/window_pictures_ui.h"

#include <QFontInfo>
#include <QHash>

#include <dlfcn.h>

#include <algorithm>
#include <clocale>
#include <mutex>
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

// Where the toolkit takes its font set from the system's font configuration library (in the
// process with the toolkit), its default configuration is read as the toolkit's own first call
// would read it; that call then finds it read. Elsewhere nothing.
void ReadFontConfig() {
    using Init = int (*)();
    if (auto init = reinterpret_cast<Init>(::dlsym(RTLD_DEFAULT, "FcInit"))) {
        (void)init();
    }
}

// The worker begun before the application: it waits for the word that the application exists
// (false when none was made: the process ends) before it reads the font set.
struct FontSetBegunAhead {
    std::mutex mutex;
    bool begun = false;
    std::future<void> read;
    std::promise<bool> applicationMade;
    bool told = false;

    ~FontSetBegunAhead() {
        if (begun && !told) {
            applicationMade.set_value(false);
        }
    }
};

FontSetBegunAhead& BegunAhead() {
    static FontSetBegunAhead ahead;  // the process's one worker, not program state
    return ahead;
}

}  // namespace

void BeginFontSetAhead() {
    FontSetBegunAhead& ahead = BegunAhead();
    const std::lock_guard<std::mutex> lock(ahead.mutex);
    if (std::exchange(ahead.begun, true)) {
        return;
    }
    // The application sets the C library's locale from the environment when it is made (the
    // configuration's numbers are read in it): set first, it stays the same while the worker
    // reads.
    std::setlocale(LC_ALL, "");
    ahead.read =
        std::async(std::launch::async, [made = ahead.applicationMade.get_future()]() mutable {
            ReadFontConfig();
            if (made.get()) {
                ReadFontSet();
            }
        });
}

namespace {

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
    QHash<QString, size_t> fileOf;
    for (const WindowPictureRow& row : TheWindowPictures().rows) {
        if (row.window != window) {
            continue;
        }
        for (int i = row.first; i <= row.last; ++i) {
            const auto size = sizes.constFind(ControlObjectName(row.control, i));
            if (size == sizes.constEnd() || size->isEmpty()) {
                continue;
            }
            auto file = fileOf.constFind(row.picture);
            if (file == fileOf.constEnd()) {
                file = fileOf.insert(row.picture, plan.files.size());
                plan.files.push_back({row.picture, QImage(), {}});
            }
            std::vector<PicturesAhead::Picture>& pictures = plan.files[*file].pictures;
            if (std::none_of(pictures.begin(), pictures.end(), [&](const auto& p) {
                    return p.size == *size && p.look == row.look;
                })) {
                pictures.push_back({*size, row.look, QImage()});
            }
        }
    }
    return plan;
}

void PicturesAhead::DrawPart(size_t part) {
    if (part >= files.size()) {
        auto& [size, face] = faces.at(part - files.size());
        face = ButtonFaceImage(size);
        return;
    }
    File& file = files[part];
    file.read = ReadPictureFile(file.name);
    // The pictures of one size on a face lie on one face drawn for that size.
    std::vector<std::pair<QSize, QImage>> drawnFaces;
    for (Picture& p : file.pictures) {
        QImage face;
        if (p.look != PictureLook::Bare) {
            auto drawn = std::find_if(drawnFaces.begin(), drawnFaces.end(),
                                      [&p](const auto& f) { return f.first == p.size; });
            if (drawn == drawnFaces.end()) {
                drawn = drawnFaces.insert(drawnFaces.end(), {p.size, ButtonFaceImage(p.size)});
            }
            face = drawn->second;
        }
        p.drawn = DrawPictureImage(file.read, p.size, p.look, face);
    }
}

FontSetAhead::FontSetAhead() {
    static std::atomic<bool> begun{false};
    if (begun.exchange(true)) {
        return;
    }
    FontSetBegunAhead& ahead = BegunAhead();
    const std::lock_guard<std::mutex> lock(ahead.mutex);
    if (ahead.begun && !ahead.told) {
        ahead.told = true;
        ahead.applicationMade.set_value(true);
        read_ = std::move(ahead.read);
        return;
    }
    read_ = std::async(std::launch::async, ReadFontSet);
}

FontSetAhead::~FontSetAhead() {
    Await();
}

void FontSetAhead::Await() {
    if (read_.valid()) {
        read_.get();
    }
}

void StartAhead::PictureWork::DrawWhileLeft() {
    for (size_t part = next++; part < pictures.Parts(); part = next++) {
        pictures.DrawPart(part);
    }
}

StartAhead::StartAhead(const QString& window, const ControlTable& controls) {
    work_ = std::make_shared<PictureWork>();
    work_->pictures = PlanPicturesAhead(window, controls);
    worker_ = std::async(std::launch::async, [work = work_] { work->DrawWhileLeft(); });
}

StartAhead::~StartAhead() {
    if (worker_.valid()) {
        worker_.wait();
    }
}

void StartAhead::KeepPictures() {
    if (!worker_.valid()) {
        return;
    }
    // What the worker has not begun is drawn here; then only its part in hand is waited for.
    work_->DrawWhileLeft();
    worker_.get();
    const PicturesAhead& drawn = work_->pictures;
    for (const PicturesAhead::File& file : drawn.files) {
        KeepPictureFile(file.name, file.read);
        for (const PicturesAhead::Picture& p : file.pictures) {
            KeepDrawnPicture(file.name, p.size, p.look, p.drawn);
        }
    }
    for (const auto& [size, face] : drawn.faces) {
        KeepButtonFace(size, FaceStyle::Plain, face);
    }
    work_.reset();
}

}  // namespace pw
