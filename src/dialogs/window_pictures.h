// The table that gives each picture control of the windows its picture: the window, the
// control's name with the elements it covers, the picture's name in the program's pictures
// and how it is drawn. The table itself is the text resources/window_pictures.txt, which the
// build also reads to copy the pictures it names into the program's resources.
#pragma once

#include <QString>

#include <vector>

namespace pw {

enum class PictureLook {
    Face,  // on the painted button face
    Bare,  // alone
    Grey,  // greyed, on the face: a button that cannot be used now
};

struct WindowPictureRow {
    QString window;   // the window's object name, as "Form1"
    QString control;  // the control's name, as "iconbutton"
    int first = -1;   // its first element; -1 for a single control
    int last = -1;    // its last element
    QString picture;  // the picture's name, as "document-new"
    PictureLook look = PictureLook::Face;
};

struct WindowPictureTable {
    std::vector<WindowPictureRow> rows;
    QString error;  // the first line that could not be read, empty when every line was
};

// Reads the table's text: one row a line, fields split by blanks, "#" starting a comment line.
WindowPictureTable ParseWindowPictures(const QString& text);

// The resource path of a picture of the table: ":/pictures/<name>.png".
QString PicturePath(const QString& picture);

}  // namespace pw
