// What the main window's first frame needs that needs no window, begun on worker threads when
// the window is made and taken where the window first uses it: the system's font set (read
// once a process) and the pictures of the window's first controls (their files read, their
// button faces and pictures drawn, in the sizes the controls are made).
#pragma once

#include "dialogs/control_tree_ui.h"
#include "dialogs/window_pictures.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <future>
#include <memory>
#include <vector>

namespace pw {

// The pictures a window's controls start with, as they can be drawn before the controls are
// made: the files they are drawn from, each with the table's pictures drawn from it in their
// controls' sizes, and the plain faces of the picture controls without a colour or caption of
// their own.
struct PicturesAhead {
    struct Picture {
        QSize size;
        PictureLook look = PictureLook::Face;
        QImage drawn;
    };
    struct File {
        QString name;
        QImage read;
        std::vector<Picture> pictures;
    };
    std::vector<File> files;
    std::vector<std::pair<QSize, QImage>> faces;
    // Which of the faces are drawn (each set once its face is): a file's pictures then lie on
    // the face of their size drawn already rather than on one drawn again.
    std::unique_ptr<std::atomic<bool>[]> facesDrawn;

    // The work in parts that can be done apart, on any thread: a file with its pictures, or a
    // face.
    size_t Parts() const { return files.size() + faces.size(); }
    void DrawPart(size_t part);
};

// What the window `window` built from `controls` starts with, not drawn yet: each file, face
// size and picture once. The title bands (Image7 2 and up) are drawn otherwise and left out.
PicturesAhead PlanPicturesAhead(const QString& window, const ControlTable& controls);

// Begins the font set's read (FontSetAhead) before the application is made: its worker reads
// at once what needs no application, the system's font configuration (its configuration files
// and the cache of the fonts installed, the larger part of the read), and goes on with the
// rest when the first FontSetAhead says the application exists. Once a process; made before
// the application, or not at all.
void BeginFontSetAhead();

// The family the program's font (ProgramFont) resolves to in the system's font set. Once the
// application exists, the font set's worker begun ahead finds it and this waits for that;
// otherwise it is found here.
QString ProgramFontFamily();

// Begins the main window's pictures (StartAhead) before the application is made: a worker plans
// them at once, from the controls the window starts with, and begins a second; both draw them
// as soon as the first FontSetAhead says the application exists (a picture is drawn with the
// application's fonts at hand). The main window's StartAhead takes the work over when it is made
// from the same controls; what no window takes is waited for when that FontSetAhead ends. While
// the application is made, the first worker also brings in the pages of the program's state that
// the start writes whole (so that the main thread does not stop at their first writes). Once a
// process; made before the application, or not at all.
void BeginPicturesAhead();

// The system's font set read on a worker thread, begun as soon as the application exists (the
// first in a process begins it, or lets the worker begun ahead go on; later ones have nothing
// to do) and waited for when this ends. The first also lets the pictures begun ahead be drawn,
// and waits when it ends for those no window took.
class FontSetAhead {
public:
    FontSetAhead();
    ~FontSetAhead();
    FontSetAhead(const FontSetAhead&) = delete;
    FontSetAhead& operator=(const FontSetAhead&) = delete;

    // Waits until the font set is read (the first font asked for then costs little).
    void Await();

private:
    std::future<void> read_;
    bool toldPictures_ = false;
};

// The pictures planned for a window and which of their parts are taken, shared by the threads
// that draw them.
struct PicturesAheadWork;

class StartAhead {
public:
    // Begins the reads for the window `window` built from `controls`, or takes over the pictures
    // begun ahead (BeginPicturesAhead) when they were planned for the same.
    StartAhead(const QString& window, const ControlTable& controls);
    // Waits for what was begun and never taken: no worker outlives the window.
    ~StartAhead();
    StartAhead(const StartAhead&) = delete;
    StartAhead& operator=(const StartAhead&) = delete;

    // Hands the pictures drawn ahead to the window's picture caches (KeepPictureFile,
    // KeepButtonFace, KeepDrawnPicture), where the window's controls find them. The parts the
    // workers have not begun yet are drawn here rather than waited for. Once.
    void KeepPictures();
    // Waits until the font set is read, when this began reading it.
    void AwaitFonts() { fonts_.Await(); }

private:
    FontSetAhead fonts_;
    std::shared_ptr<PicturesAheadWork> work_;
};

}  // namespace pw
