// What the main window's first frame needs that needs no window, begun on worker threads when
// the window is made and taken where the window first uses it: the system's font set (read
// once a process) and the pictures of the window's first controls (their files read, their
// button faces and pictures drawn, in the sizes the controls are made).
#pragma once

#include "dialogs/control_tree_ui.h"
#include "dialogs/window_pictures.h"

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

#include <future>
#include <vector>

namespace pw {

// The pictures a window's controls start with, as they can be drawn before the controls are
// made: the files they are drawn from, the plain faces of the picture controls without a
// colour or caption of their own, and the table's pictures in their controls' sizes.
struct PicturesAhead {
    struct Picture {
        QString picture;
        QSize size;
        PictureLook look = PictureLook::Face;
        QImage drawn;
    };
    QHash<QString, QImage> files;  // by name; null images until read
    std::vector<std::pair<QSize, QImage>> faces;
    std::vector<Picture> pictures;
};

// What the window `window` built from `controls` starts with, not drawn yet: each file, face
// size and picture once. The title bands (Image7 2 and up) are drawn otherwise and left out.
PicturesAhead PlanPicturesAhead(const QString& window, const ControlTable& controls);
// Reads and draws what `plan` names; safe on any thread.
PicturesAhead DrawPicturesAhead(PicturesAhead plan);

class StartAhead {
public:
    // Begins the reads for the window `window` built from `controls`.
    StartAhead(const QString& window, const ControlTable& controls);
    // Waits for what was begun and never taken: no worker outlives the window.
    ~StartAhead();
    StartAhead(const StartAhead&) = delete;
    StartAhead& operator=(const StartAhead&) = delete;

    // Hands the pictures drawn ahead to the window's picture caches (KeepPictureFile,
    // KeepButtonFace, KeepDrawnPicture), where the window's controls find them. Once.
    void KeepPictures();
    // Waits until the font set is read (the first font asked for then costs little).
    void AwaitFonts();

private:
    std::future<void> fonts_;
    std::future<PicturesAhead> pictures_;
};

}  // namespace pw
