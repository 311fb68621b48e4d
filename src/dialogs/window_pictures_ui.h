// The windows' pictures drawn: each picture control named in the picture table
// (window_pictures.h) gets its picture, in the control's size.
#pragma once

#include "dialogs/control_tree_ui.h"
#include "dialogs/window_pictures.h"

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QStringList>

#include <functional>

namespace pw {

// The picture table of the program's resources, read once.
const WindowPictureTable& TheWindowPictures();

// The picture file `picture` read from the resources as the PNG it is; a null image when they
// lack it. Safe on any thread: a window can have its files read before it is built.
QImage ReadPictureFile(const QString& picture);
// `image`, read by ReadPictureFile, kept as the file `picture`: DrawWindowPicture does not read
// that file again until the next window's pictures have been shown (ShowWindowPictures lets
// the files go at the end of its pass). A file already kept keeps its first image.
void KeepPictureFile(const QString& picture, QImage image);

// The picture file `file` drawn `size` large in `look`, as DrawWindowPicture draws it; safe on
// any thread. A null image for an empty size or file. `face`, when given, is the button face
// of that size (ButtonFaceImage), drawn once for the pictures that lie on it.
QImage DrawPictureImage(const QImage& file, const QSize& size, PictureLook look,
                        const QImage& face = QImage());
// `drawn`, drawn by DrawPictureImage for `picture`, `size` and `look` (on another thread), kept
// as that drawing: DrawWindowPicture does not draw it again.
void KeepDrawnPicture(const QString& picture, const QSize& size, PictureLook look,
                      const QImage& drawn);

// `picture` drawn `size` large in its look; a null picture when the resources lack it.
QPixmap DrawWindowPicture(const QString& picture, const QSize& size, PictureLook look);

// Gives each control of `tree` that the table names for `window` its picture. Returns what
// could not be done ("iconbutton_3: no such control", "Image4: no picture edit-find"), empty
// when every row of the window was shown.
QStringList ShowWindowPictures(const ControlTree& tree, const QString& window);
// The same for the rows whose control `takes` accepts (name and element); the others are left
// as they are: a window that builds some of its controls later gives those their pictures then.
QStringList ShowWindowPictures(const ControlTree& tree, const QString& window,
                               const std::function<bool(const QString& name, int index)>& takes);

}  // namespace pw
