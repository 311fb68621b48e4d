#include "mainwin/start_ahead_ui.h"

#include "core/state_cards.h"
#include "core/state_employees.h"
#include "dialogs/screen_scale.h"
#include "dialogs/widget_kit_ui.h"
#include "dialogs/window_pictures_ui.h"
#include "mainwin/main_window_layout.h"

#include <QFontInfo>
#include <QHash>
#include <QThread>

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <mutex>
#include <utility>

namespace pw {

namespace {

// Reading the system's font set (its configuration files, the cache of every font installed)
// and finding the program's font in it is the largest part of the first text drawn. The set is
// shared by every thread and read once a process, so it is read here while the window is
// built; the window's own fonts then only load their faces.
QString ReadFontSet() {
    return QFontInfo(ProgramFont(8.25)).family();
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

// What a worker begun before the application waits for: the word, given once, that the
// application exists (true), or that none was made and the process ends (false, given when
// its holder ends without the word told). Guarded by its holder's mutex; declared after the
// holder's workers, so that the word is given before they are waited for.
struct ApplicationWord {
    bool begun = false;
    bool told = false;
    std::promise<bool> made;

    ~ApplicationWord() {
        if (begun && !told) {
            made.set_value(false);
        }
    }
    // Tells the workers that the application exists: true when this call told them.
    bool Tell() {
        if (!begun || std::exchange(told, true)) {
            return false;
        }
        made.set_value(true);
        return true;
    }
};

// The worker begun before the application: it reads the font set once told that the
// application exists.
struct FontSetBegunAhead {
    std::mutex mutex;
    std::future<void> read;
    // The family the program's font resolves to, as the worker found it (empty when no
    // application was made).
    std::shared_future<QString> family;
    ApplicationWord word;
};

FontSetBegunAhead& BegunAhead() {
    static FontSetBegunAhead ahead;  // the process's one worker, not program state
    return ahead;
}

}  // namespace

void BeginFontSetAhead() {
    FontSetBegunAhead& ahead = BegunAhead();
    const std::lock_guard<std::mutex> lock(ahead.mutex);
    if (std::exchange(ahead.word.begun, true)) {
        return;
    }
    // The application sets the C library's locale from the environment when it is made (the
    // configuration's numbers are read in it): set first, it stays the same while the worker
    // reads.
    std::setlocale(LC_ALL, "");
    std::promise<QString> family;
    ahead.family = family.get_future().share();
    ahead.read = std::async(std::launch::async, [made = ahead.word.made.get_future(),
                                                 family = std::move(family)]() mutable {
        ReadFontConfig();
        family.set_value(made.get() ? ReadFontSet() : QString());
    });
}

QString ProgramFontFamily() {
    std::shared_future<QString> family;
    {
        FontSetBegunAhead& ahead = BegunAhead();
        const std::lock_guard<std::mutex> lock(ahead.mutex);
        if (ahead.word.told) {
            family = ahead.family;
        }
    }
    // Asked before the worker has read the font set, this waits for it: reading the font
    // configuration here too would read it twice over, side by side.
    return family.valid() ? family.get() : ReadFontSet();
}

namespace {

// Makes the pages that hold `bytes` bytes from `first` present and writable, their contents as
// they are. Where the system cannot, they come in at their first write, as without this.
void BringIn(const void* first, std::size_t bytes) {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(first) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(first) + bytes;
    (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

// The program's state starts in pages it has not touched yet, and the first write of such a
// page stops the writing thread for a page fault, which costs much more than the write. The
// start writes some of it whole on the main thread: the employee table (the start's load of
// the employee file), the automatic clock-out queue and its stored copy (the first heartbeat
// tick reads AC.dat into both), and the punch texts of each page of the open card (cleared).
// Those pages are brought in here, on a worker, before the main thread writes them.
void BringInStartState() {
    BringIn(&Emp, sizeof(Emp));
    BringIn(&AutoOut, sizeof(AutoOut));
    BringIn(&AutoOutLastStored.entries, sizeof(AutoOutLastStored.entries));
    const CardSet& pages = TheOpenCard.CurCard;
    for (int p = 1; p <= 10; ++p) {
        BringIn(&pages[p].PunchDate, sizeof(pages[p].PunchDate));
        BringIn(&pages[p].PunchText, sizeof(pages[p].PunchText));
    }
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
    plan.facesDrawn = std::make_unique<std::atomic<bool>[]>(plan.faces.size());
    return plan;
}

void PicturesAhead::DrawPart(size_t part) {
    if (part >= files.size()) {
        const size_t index = part - files.size();
        auto& [size, face] = faces.at(index);
        face = ButtonFaceImage(size);
        if (facesDrawn) {
            facesDrawn[index].store(true, std::memory_order_release);
        }
        return;
    }
    File& file = files[part];
    file.read = ReadPictureFile(file.name);
    // The pictures of one size on a face lie on one face drawn for that size: one of the faces
    // when it is drawn already, else one drawn here.
    const auto faceDrawn = [this](const QSize& size) -> const QImage* {
        for (size_t i = 0; facesDrawn && i < faces.size(); ++i) {
            if (faces[i].first == size && facesDrawn[i].load(std::memory_order_acquire)) {
                return &faces[i].second;
            }
        }
        return nullptr;
    };
    std::vector<std::pair<QSize, QImage>> drawnFaces;
    for (Picture& p : file.pictures) {
        QImage face;
        if (p.look != PictureLook::Bare) {
            auto drawn = std::find_if(drawnFaces.begin(), drawnFaces.end(),
                                      [&p](const auto& f) { return f.first == p.size; });
            if (drawn == drawnFaces.end()) {
                const QImage* ready = faceDrawn(p.size);
                drawn = drawnFaces.insert(drawnFaces.end(),
                                          {p.size, ready ? *ready : ButtonFaceImage(p.size)});
            }
            face = drawn->second;
        }
        p.drawn = DrawPictureImage(file.read, p.size, p.look, face);
    }
}

// The pictures planned for a window, with the inputs of the plan (to tell whether a window
// made later asks for the same), which parts are taken, and the workers drawing them (they are
// waited for before this ends). One
// worker takes the parts from the first, the other from the last (the faces first), so that
// the first file read and the first face drawn, each slower than the rest, are not done one
// after the other; the window thread takes what is left from the first.
struct PicturesAheadWork {
    QString window;
    ControlTable controls;
    double scale = 1.0;
    PicturesAhead pictures;
    std::unique_ptr<std::atomic<bool>[]> taken;
    // The worker from the first part and the one from the last.
    std::future<void> fromFirst;
    std::future<void> fromLast;

    void Plan(const QString& forWindow, ControlTable from) {
        window = forWindow;
        controls = std::move(from);
        scale = ScreenScale();
        pictures = PlanPicturesAhead(window, controls);
        taken = std::make_unique<std::atomic<bool>[]>(pictures.Parts());
    }
    void DrawWhileLeft(bool fromLast) {
        const size_t parts = pictures.Parts();
        for (size_t i = 0; i < parts; ++i) {
            const size_t part = fromLast ? parts - 1 - i : i;
            if (!taken[part].exchange(true)) {
                pictures.DrawPart(part);
            }
        }
    }
    // Leaves the parts not begun undrawn.
    void TakeAll() {
        for (size_t part = 0; part < pictures.Parts(); ++part) {
            taken[part] = true;
        }
    }
    void AwaitWorkers() {
        for (std::future<void>* worker : {&fromFirst, &fromLast}) {
            if (worker->valid()) {
                worker->get();
            }
        }
    }
    void BeginFromLast(std::shared_future<bool> made) {
        fromLast = std::async(std::launch::async, [this, made] {
            if (made.get()) {
                DrawWhileLeft(true);
            }
        });
    }
    // The plan reads of each control its name, element, kind, place, colour and caption.
    bool PlannedFrom(const QString& forWindow, const ControlTable& from) const {
        return window == forWindow && scale == ScreenScale() &&
               std::equal(controls.begin(), controls.end(), from.begin(), from.end(),
                          [](const ControlSpec& a, const ControlSpec& b) {
                              return a.name == b.name && a.index == b.index && a.kind == b.kind &&
                                     a.left == b.left && a.top == b.top && a.width == b.width &&
                                     a.height == b.height && a.backColor == b.backColor &&
                                     a.caption == b.caption;
                          });
    }
};

namespace {

// The main window's pictures begun before the application: planned at once, drawn once the
// application exists (true; false when none was made: the process ends).
struct PicturesBegunAhead {
    std::mutex mutex;
    bool taken = false;
    std::shared_ptr<PicturesAheadWork> work;
    std::shared_future<void> planned;
    ApplicationWord word;  // lets the workers draw
};

PicturesBegunAhead& PicturesAheadBegun() {
    static PicturesBegunAhead ahead;  // the process's one plan, not program state
    return ahead;
}

}  // namespace

void BeginPicturesAhead() {
    PicturesBegunAhead& ahead = PicturesAheadBegun();
    const std::lock_guard<std::mutex> lock(ahead.mutex);
    if (std::exchange(ahead.word.begun, true)) {
        return;
    }
    // The toolkit takes the first thread that asks for its thread data (a worker's first object
    // would) for the thread its application must be made on: asked here first, it is this one.
    (void)QThread::currentThread();
    ahead.work = std::make_shared<PicturesAheadWork>();
    std::promise<void> planned;
    ahead.planned = planned.get_future().share();
    const std::shared_future<bool> made = ahead.word.made.get_future().share();
    // The first worker begins the second once the plan is made (a thread begun costs the
    // thread that begins it).
    ahead.work->fromFirst =
        std::async(std::launch::async,
                   [work = ahead.work.get(), made, planned = std::move(planned)]() mutable {
                       work->Plan(kForm1Name, Form1StartControls());
                       work->BeginFromLast(made);
                       planned.set_value();
                       // While the application is made.
                       BringInStartState();
                       if (made.get()) {
                           work->DrawWhileLeft(false);
                       }
                   });
}

FontSetAhead::FontSetAhead() {
    // The process's once-only start, not program state.
    static std::atomic<bool> begun{false};
    if (begun.exchange(true)) {
        return;
    }
    {
        PicturesBegunAhead& pictures = PicturesAheadBegun();
        const std::lock_guard<std::mutex> lock(pictures.mutex);
        pictures.word.Tell();
        toldPictures_ = pictures.word.begun;
    }
    FontSetBegunAhead& ahead = BegunAhead();
    const std::lock_guard<std::mutex> lock(ahead.mutex);
    if (ahead.word.Tell()) {
        read_ = std::move(ahead.read);
        return;
    }
    read_ = std::async(std::launch::async, [] { (void)ReadFontSet(); });
}

FontSetAhead::~FontSetAhead() {
    Await();
    if (toldPictures_) {
        // The pictures no window took are not drawn further; those in hand are waited for.
        PicturesBegunAhead& pictures = PicturesAheadBegun();
        const std::lock_guard<std::mutex> lock(pictures.mutex);
        if (!std::exchange(pictures.taken, true)) {
            pictures.planned.wait();
            pictures.work->TakeAll();
            pictures.work->AwaitWorkers();
            pictures.work.reset();
        }
    }
}

void FontSetAhead::Await() {
    if (read_.valid()) {
        read_.get();
    }
}

StartAhead::StartAhead(const QString& window, const ControlTable& controls) {
    {
        PicturesBegunAhead& ahead = PicturesAheadBegun();
        const std::lock_guard<std::mutex> lock(ahead.mutex);
        if (ahead.word.begun && !ahead.taken) {
            ahead.planned.wait();
            if (ahead.work->PlannedFrom(window, controls)) {
                // A window is being made: the application exists.
                ahead.word.Tell();
                ahead.taken = true;
                work_ = std::move(ahead.work);
                return;
            }
        }
    }
    work_ = std::make_shared<PicturesAheadWork>();
    work_->Plan(window, controls);
    std::promise<bool> made;
    made.set_value(true);
    work_->BeginFromLast(made.get_future().share());
    work_->fromFirst =
        std::async(std::launch::async, [work = work_.get()] { work->DrawWhileLeft(false); });
}

StartAhead::~StartAhead() {
    if (work_) {
        work_->AwaitWorkers();
    }
}

void StartAhead::KeepPictures() {
    if (!work_) {
        return;
    }
    // What the workers have not begun is drawn here; then only their parts in hand are waited
    // for.
    work_->DrawWhileLeft(false);
    work_->AwaitWorkers();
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
