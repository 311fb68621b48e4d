// The pieces every window of the program is built from: twips, the borderless dialog, the
// caption line that drags it, picture-and-label buttons with the press look, the painted
// pictures (button faces, header bands, yes/no marks), the hidden focus button and the
// program's pointer.
#pragma once

#include "dialogs/screen_scale.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QPainter;
class QScrollBar;

namespace pw {

// Positions and sizes of the windows are designed in twips, 15 to a pixel at the design size;
// while the main window fills the screen they grow by its factor (dialogs/screen_scale.h).
inline int Twips(int twips) {
    return TwipsAt(twips, ScreenScale());
}
// Pixels on the screen back to design twips.
inline int PixelsToTwips(int pixels) {
    return PixelsToTwipsAt(pixels, ScreenScale());
}
QRect TwipsRect(int left, int top, int width, int height);

// The windows' typeface at a point size (kProgramFontFamily of core/program_font.h).
QFont ProgramFont(double points, bool bold = false);

// A colour given as its red, green and blue parts.
inline QColor Rgb(int r, int g, int b) {
    return QColor(r, g, b);
}

// Sets a label's text colour (and, with `background`, fills it).
void SetTextColor(QWidget* widget, const QColor& color);
void SetBackground(QWidget* widget, const QColor& color);

// The program's own pointer (a hand), given to the controls drawn as links and buttons.
QCursor ProgramCursor();

// The system's short warning sound.
void Beep();

// Runs `action` when the right mouse button is pressed on `target` (and swallows that press);
// the left button's events go on as usual.
void OnRightPress(QWidget* target, std::function<void()> action);
// Runs `action` when the left mouse button is pressed on `target`, or on a child that leaves the
// press to it (and swallows that press).
void OnLeftPress(QWidget* target, std::function<void()> action);

// Places `window`, not yet shown, centred over the window of `over`, so that it opens there
// whatever place the window system would give it (some leave a dialog in the screen's corner).
void PlaceOver(QWidget* window, const QWidget* over);

// Runs `action` once each time a row of `list` is chosen: clicked, or current when Enter
// (Return) is pressed on the list, which then takes the key. The second press of a double
// click and the activation the list reports besides run nothing more.
void OnRowChosen(QListWidget* list, std::function<void()> action);

// Pressing the mouse on `handle` drags its window, as on a caption line.
void DragsWindow(QWidget* handle);

// Where a menu that `control` pops opens, on the screen: right under it, at its left edge, so
// that it opens over its own window wherever the pointer happens to be.
QPoint UnderControl(const QWidget* control);

// A borderless modal window: no title bar, laid out in twips, Escape does not close it (the
// windows close only by their own buttons). Width and height are set in twips.
class BorderlessDialog : public QDialog {
    Q_OBJECT
public:
    explicit BorderlessDialog(QWidget* parent = nullptr);
    void SetSizeTwips(int width, int height);
    void SetHeightTwips(int height);
    int HeightTwips() const { return heightTwips_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int widthTwips_ = 0;
    int heightTwips_ = 0;
};

// A caption line: pressing the mouse on it drags its window.
class CaptionLabel : public QLabel {
    Q_OBJECT
public:
    explicit CaptionLabel(QWidget* parent = nullptr);
};

// A label that acts on the mouse as the program's buttons do: press, release, a click when the
// release falls on it, and a double click reported on its own (never as a second click).
// A label that nothing listens to (a name or number lying on a card, a number on a rack button)
// takes no presses: they go on, unchanged, to the control it lies on.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);

    // True when something listens to the label's press, release, click or double click.
    bool HandlesPresses() const;

signals:
    void pressed();
    void released();
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool down_ = false;
};

// A drawn option circle or tick box and its caption choose the same: a press on `mark` (its
// press, release, click and double click) is a press on `caption` while the caption takes
// presses, and the mark shows the caption's pointer.
void PressesAsCaption(ClickLabel* mark, ClickLabel* caption);

// The band alone, 420 twips high: a drawing with no name, made before the window's controls so
// that they lie on it.
QLabel* MakeHeaderBand(QWidget* window, int widthTwips);
// A caption line made from a control table: pressing the mouse on it drags its window, and it
// shows the program's pointer.
void AsCaptionLine(QWidget* caption);

// The keys that would move the caret away from the end of an entry field (Home, End, the
// arrows) or delete in front of it; the fields that keep the caret at the end drop them.
bool IsCaretMoveKey(int key);

// A vertical scroll bar made a counter: its largest value is drawn at the top, and its upper
// arrow and the track above the slider count up, the lower ones down; the wheel turned up
// counts up.
void CountUpwards(QScrollBar* spinner);

// The looks of the painted button faces.
enum class FaceStyle { Plain, Key, Close };

// The close button of a window that offers its undo menu in place of closing: the close face
// with its "X" and the small arrow of a menu beside it.
QPixmap UndoMenuFacePixmap(const QSize& size);

// A button face picture of the given size in pixels.
QPixmap ButtonFacePixmap(const QSize& size, FaceStyle style = FaceStyle::Plain);
// The same face as an image, drawn anew; safe on any thread.
QImage ButtonFaceImage(const QSize& size, FaceStyle style = FaceStyle::Plain);
// The face of `size` and `style` painted in one pass, with `painter`'s render hints and clip:
// what ButtonFaceImage draws band by band.
void PaintButtonFace(QPainter& painter, const QSize& size, FaceStyle style);
// `face`, drawn by ButtonFaceImage for `size` and `style` (on another thread), kept as that
// face: ButtonFacePixmap does not draw it again.
void KeepButtonFace(const QSize& size, FaceStyle style, const QImage& face);
// What fills a picture control (a control a table makes as a picture), as the control's mark
// `kPictureShownProperty` names it: its picture from the picture table, a band of the colour
// its row gives it, a plain face with a caption lying on it, or a picture the program draws (a
// tick box, a mark). A plain face alone tells nothing of what the control does: it is no fill.
enum class PictureFill { Table, Band, Caption, Drawn };
inline constexpr const char* kPictureShownProperty = "PictureShown";
// Marks `control` as filled by `fill` (the mark's text: "table", "band", "caption", "drawn").
void MarkPictureShown(QWidget* control, PictureFill fill);
// The fill `control` is marked with; none when it is not marked.
std::optional<PictureFill> PictureShown(const QWidget* control);
// `label` shows `picture`, a picture the program draws, and is marked so.
void ShowDrawnPicture(QLabel* label, const QPixmap& picture);

// The band behind a window's title line; the warning band is the red one.
QPixmap HeaderBandPixmap(const QSize& size, bool warning = false);
// The yes and no marks (a green tick, a red cross).
QPixmap YesNoPixmap(bool yes, int side);
// The small envelope that marks an employee with new mail.
QPixmap MailMarkPixmap(int side);

// A picture-and-label button: the face (`iconbutton`(n)) with its caption (`IconLabel`(n))
// lying over it. Pressing shows the press look, releasing undoes it, a double click sets the
// double-click guard so that the release after it moves nothing. A press on the face is a
// press on the caption: what listens to the caption hears both.
struct IconButton {
    QLabel* face = nullptr;
    ClickLabel* caption = nullptr;

    void SetVisible(bool visible) const;
    void SetEnabled(bool enabled) const;
    void MoveUp(int twips) const;
};

// The same button of a face and a caption already made (built from a control table): the
// painted face of the face's size under the caption, the caption centred at its top over a
// see-through background, with the program's pointer and the press look.
IconButton AsIconButton(QLabel* face, ClickLabel* caption, FaceStyle style = FaceStyle::Plain);

// A tool tip that shows `text` as it stands: a tip is shown as rich text when it looks like
// markup, so a text that does (stored text a card's file may hold) is escaped, its spaces and
// line breaks kept. Any other text is its own tip.
QString PlainTextTip(const QString& text);

// The object name of element `index` of a control array: "Label6_1".
QString ControlName(const QString& array, int index);

// The shared two-state pictures the menu window holds for every window: element 0 the
// unselected or unticked look, 1 the other.
QPixmap RoundsPicture(int element);  // option buttons
QPixmap Box2Picture(int element);    // tick boxes of the e-mail and management windows
QPixmap BoxPicture(int element);     // tick boxes of the database, security and editor

}  // namespace pw
