#include "dialogs/widget_kit_ui.h"

#include "core/program_font.h"
#include "core/state_dialogs.h"
#include "dialogs/press_button.h"
#include "dialogs/screen_fit_ui.h"
#include "platform/sounds.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QScrollBar>
#include <QTextDocument>
#include <QWindow>

#include <algorithm>
#include <array>

namespace pw {

QRect TwipsRect(int left, int top, int width, int height) {
    const double scale = ScreenScale();
    if (scale == 1.0) {
        return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
    }
    // At another factor the design's pixel edges are scaled, as a window redrawn at that factor
    // places them: controls that touch at the design size still touch.
    return ScaleRect(
        QRectF(TwipsAt(left, 1.0), TwipsAt(top, 1.0), TwipsAt(width, 1.0), TwipsAt(height, 1.0)),
        scale);
}

QFont ProgramFont(double points, bool bold) {
    QFont font(QString::fromLatin1(kProgramFontFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(ScalePoints(points, ScreenScale()));
    font.setBold(bold);
    return font;
}

namespace {

// Gives `widget` the palette `p`, a copy of its own with some colours set. A colour set to what
// the widget shows already leaves the copy sharing the widget's palette: then nothing changes,
// and the toolkit's resolving of the palette against the parent's is skipped (a rack refilled
// every few seconds sets the same colours again).
void SetChangedPalette(QWidget* widget, const QPalette& p) {
    if (p.isCopyOf(widget->palette()) && widget->testAttribute(Qt::WA_SetPalette)) {
        return;
    }
    widget->setPalette(p);
}

}  // namespace

void SetTextColor(QWidget* widget, const QColor& color) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    p.setColor(QPalette::Disabled, QPalette::WindowText, color);
    SetChangedPalette(widget, p);
}

void SetBackground(QWidget* widget, const QColor& color) {
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Disabled, QPalette::Window, color);
    SetChangedPalette(widget, p);
    widget->setAutoFillBackground(true);
}

QCursor ProgramCursor() {
    // A pointing hand, drawn once: a white glove with a dark outline.
    static const QPixmap picture = [] {
        QPixmap pm(32, 32);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath hand;
        hand.addRoundedRect(QRectF(9, 2, 5, 16), 2.5, 2.5);   // pointing finger
        hand.addRoundedRect(QRectF(13, 9, 5, 10), 2.5, 2.5);  // middle finger
        hand.addRoundedRect(QRectF(17, 10, 5, 9), 2.5, 2.5);  // ring finger
        hand.addRoundedRect(QRectF(21, 11, 4, 8), 2, 2);      // little finger
        hand.addRoundedRect(QRectF(9, 14, 16, 14), 4, 4);     // palm
        hand.addRoundedRect(QRectF(4, 13, 7, 4), 2, 2);       // thumb
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(Qt::white);
        p.drawPath(hand.simplified());
        return pm;
    }();
    return QCursor(picture, 11, 2);
}

namespace {

class PressFilter : public QObject {
public:
    PressFilter(QWidget* target, Qt::MouseButton button, std::function<void()> action)
        : QObject(target), button_(button), action_(std::move(action)) {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == button_) {
            action_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Qt::MouseButton button_;
    std::function<void()> action_;
};

// Runs its action on Enter (Return) pressed on a list that has a current row, and takes the
// key, so that the list's activation and the window's default button get no turn of their own.
class RowEnterFilter : public QObject {
public:
    RowEnterFilter(QListWidget* list, std::function<void()> action)
        : QObject(list), list_(list), action_(std::move(action)) {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && list_->currentItem() != nullptr) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                action_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QListWidget* list_;
    std::function<void()> action_;
};

// Drags the window of the widget it watches while the mouse is pressed on it: the window
// system moves it where it can, elsewhere the window follows the mouse.
class DragFilter : public QObject {
public:
    explicit DragFilter(QWidget* handle) : QObject(handle), handle_(handle) {
        handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick: {
                QWidget* win = handle_->window();
                if (win->windowHandle() == nullptr || !win->windowHandle()->startSystemMove()) {
                    dragging_ = true;
                    grabOffset_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint() -
                                  win->frameGeometry().topLeft();
                }
                event->accept();
                return true;
            }
            case QEvent::MouseMove:
                if (dragging_) {
                    handle_->window()->move(
                        static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - grabOffset_);
                }
                event->accept();
                return true;
            case QEvent::MouseButtonRelease:
                dragging_ = false;
                event->accept();
                return true;
            default:
                return QObject::eventFilter(watched, event);
        }
    }

private:
    QWidget* handle_;
    bool dragging_ = false;
    QPoint grabOffset_;
};

}  // namespace

void DragsWindow(QWidget* handle) {
    new DragFilter(handle);  // owned by the handle
}

void OnRightPress(QWidget* target, std::function<void()> action) {
    new PressFilter(target, Qt::RightButton, std::move(action));  // owned by the target
}

void OnLeftPress(QWidget* target, std::function<void()> action) {
    new PressFilter(target, Qt::LeftButton, std::move(action));  // owned by the target
}

void OnRowChosen(QListWidget* list, std::function<void()> action) {
    QObject::connect(list, &QListWidget::itemClicked, list, [action] { action(); });
    new RowEnterFilter(list, std::move(action));  // owned by the list
}

void Beep() {
    SystemBeep();
}

void PlaceOver(QWidget* window, const QWidget* over) {
    QRect place(QPoint(), window->size());
    place.moveCenter(over->window()->frameGeometry().center());
    window->move(place.topLeft());
}

QPoint UnderControl(const QWidget* control) {
    return control->mapToGlobal(QPoint(0, control->height()));
}

// --- BorderlessDialog ---------------------------------------------------------------------

BorderlessDialog::BorderlessDialog(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    SetBackground(this, Qt::white);
    if (ScreenScale() != 1.0) {
        // Opened while the main window fills the screen: its texts grow with the window.
        QFont grown = font();
        grown.setPointSizeF(ScalePoints(grown.pointSizeF(), ScreenScale()));
        setFont(grown);
    }
    // Fitted to its screen when shown, its captions with it.
    FitScreenWhenShown(this);
}

void BorderlessDialog::SetSizeTwips(int width, int height) {
    widthTwips_ = width;
    heightTwips_ = height;
    setFixedSize(Twips(width), Twips(height));
    SetDesignTwips(this, QSize(width, height));
}

void BorderlessDialog::SetHeightTwips(int height) {
    SetSizeTwips(widthTwips_, height);
}

void BorderlessDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// --- CaptionLabel -------------------------------------------------------------------------

CaptionLabel::CaptionLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);  // captions show stored names: text, never markup
    DragsWindow(this);
}

// --- ClickLabel ---------------------------------------------------------------------------

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {
    // Every label of a control table shows its text as text: a stored name or message that
    // looks like markup is shown as typed, never drawn as markup.
    setTextFormat(Qt::PlainText);
}

bool ClickLabel::HandlesPresses() const {
    return isSignalConnected(QMetaMethod::fromSignal(&ClickLabel::pressed)) ||
           isSignalConnected(QMetaMethod::fromSignal(&ClickLabel::released)) ||
           isSignalConnected(QMetaMethod::fromSignal(&ClickLabel::clicked)) ||
           isSignalConnected(QMetaMethod::fromSignal(&ClickLabel::doubleClicked));
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    if (!HandlesPresses()) {
        event->ignore();  // the control beneath takes it, with what follows it
        return;
    }
    if (event->button() != Qt::LeftButton) {
        return;
    }
    down_ = true;
    emit pressed();
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const bool wasDown = down_;
    down_ = false;
    emit released();
    // The press look has moved the label by a pixel meanwhile; the release still counts
    // when it falls on the label as it now lies.
    if (wasDown && rect().adjusted(-2, -2, 2, 2).contains(event->position().toPoint())) {
        emit clicked();
    }
    event->accept();
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!HandlesPresses()) {
        event->ignore();
        return;
    }
    emit doubleClicked();
    event->accept();
}

void PressesAsCaption(ClickLabel* mark, ClickLabel* caption) {
    if (mark == nullptr || caption == nullptr) {
        return;
    }
    const auto forward = [mark, caption](void (ClickLabel::*signal)()) {
        QObject::connect(mark, signal, caption, [caption, signal] {
            if (caption->isEnabled()) {
                (caption->*signal)();
            }
        });
    };
    forward(&ClickLabel::pressed);
    forward(&ClickLabel::released);
    forward(&ClickLabel::clicked);
    forward(&ClickLabel::doubleClicked);
    if (caption->testAttribute(Qt::WA_SetCursor)) {
        mark->setCursor(caption->cursor());
    }
}

// --- Pictures -----------------------------------------------------------------------------

namespace {

// A window has dozens of faces of a few sizes: each size and style is drawn once and shared (a
// pixmap is a shared value), in the application's own pixmap cache, under this key.
QString ButtonFaceKey(const QSize& drawn, FaceStyle style) {
    // "pw-face-<width>x<height>-<style>", put together in one pass.
    return QLatin1String("pw-face-") + QString::number(drawn.width()) + QLatin1Char('x') +
           QString::number(drawn.height()) + QLatin1Char('-') +
           QString::number(static_cast<int>(style));
}

QSize FaceSize(const QSize& size) {
    return size.isEmpty() ? QSize(1, 1) : size;
}

}  // namespace

// The toolkit fills a shape of more than about a hundred spans on threads of a pool of its own,
// which it makes at the first such fill and keeps for half a minute after its last. A face is
// drawn in bands of rows small enough to be filled on the drawing thread: each row of a shape
// comes out of its own coverage, so the bands give the pixels of one fill, byte for byte.
constexpr int kFaceBandRows = 16;

void PaintButtonFace(QPainter& p, const QSize& size, FaceStyle style) {
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -1.5, -1.5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    switch (style) {
        case FaceStyle::Plain:
            g.setColorAt(0, QColor(252, 252, 252));
            g.setColorAt(1, QColor(214, 218, 224));
            break;
        case FaceStyle::Key:
            g.setColorAt(0, QColor(246, 248, 252));
            g.setColorAt(1, QColor(196, 206, 222));
            break;
        case FaceStyle::Close:
            g.setColorAt(0, QColor(255, 246, 246));
            g.setColorAt(1, QColor(226, 204, 204));
            break;
    }
    // A soft shadow to the lower right, then the face with a thin border.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(r.translated(1, 1), 6, 6);
    p.setBrush(g);
    p.setPen(QPen(QColor(150, 156, 166), 1));
    p.drawRoundedRect(r, 6, 6);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.drawLine(QPointF(r.left() + 5, r.top() + 1.5), QPointF(r.right() - 5, r.top() + 1.5));
}

QImage ButtonFaceImage(const QSize& size, FaceStyle style) {
    QImage face(FaceSize(size), QImage::Format_ARGB32_Premultiplied);
    face.fill(Qt::transparent);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    for (int top = 0; top < face.height(); top += kFaceBandRows) {
        p.setClipRect(QRect(0, top, face.width(), kFaceBandRows));
        PaintButtonFace(p, face.size(), style);
    }
    p.end();
    return face;
}

void KeepButtonFace(const QSize& size, FaceStyle style, const QImage& face) {
    const QString key = ButtonFaceKey(FaceSize(size), style);
    QPixmap cached;
    if (face.size() == FaceSize(size) && !QPixmapCache::find(key, &cached)) {
        QPixmapCache::insert(key, QPixmap::fromImage(face));
    }
}

QPixmap ButtonFacePixmap(const QSize& size, FaceStyle style) {
    const QString key = ButtonFaceKey(FaceSize(size), style);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) {
        return cached;
    }
    const QPixmap pm = QPixmap::fromImage(ButtonFaceImage(size, style));
    QPixmapCache::insert(key, pm);
    return pm;
}

namespace {

constexpr std::array<const char*, 4> kFillNames = {"table", "band", "caption", "drawn"};

// The marks' texts, made once and shared by every control marked.
const QString& FillMark(PictureFill fill) {
    static const std::array<QString, 4> marks = {
        QString::fromLatin1(kFillNames[0]), QString::fromLatin1(kFillNames[1]),
        QString::fromLatin1(kFillNames[2]), QString::fromLatin1(kFillNames[3])};
    return marks.at(static_cast<size_t>(fill));
}

}  // namespace

void MarkPictureShown(QWidget* control, PictureFill fill) {
    control->setProperty(kPictureShownProperty, FillMark(fill));
}

std::optional<PictureFill> PictureShown(const QWidget* control) {
    const QString mark = control->property(kPictureShownProperty).toString();
    for (size_t i = 0; i < kFillNames.size(); ++i) {
        if (mark == QLatin1String(kFillNames.at(i))) {
            return static_cast<PictureFill>(i);
        }
    }
    return std::nullopt;
}

void ShowDrawnPicture(QLabel* label, const QPixmap& picture) {
    label->setPixmap(picture);
    MarkPictureShown(label, PictureFill::Drawn);
}

void CountUpwards(QScrollBar* spinner) {
    // A scroll bar steps toward its bottom as "add"; drawn upside down, the arrows and the track
    // step toward the end they point at only when each step is turned round.
    spinner->setInvertedAppearance(true);
    spinner->setInvertedControls(false);
    QObject::connect(spinner, &QAbstractSlider::actionTriggered, spinner, [spinner](int action) {
        const int value = spinner->value();
        switch (action) {
            case QAbstractSlider::SliderSingleStepAdd:
                spinner->setSliderPosition(value - spinner->singleStep());
                break;
            case QAbstractSlider::SliderSingleStepSub:
                spinner->setSliderPosition(value + spinner->singleStep());
                break;
            case QAbstractSlider::SliderPageStepAdd:
                spinner->setSliderPosition(value - spinner->pageStep());
                break;
            case QAbstractSlider::SliderPageStepSub:
                spinner->setSliderPosition(value + spinner->pageStep());
                break;
            case QAbstractSlider::SliderToMinimum:
                spinner->setSliderPosition(spinner->maximum());
                break;
            case QAbstractSlider::SliderToMaximum:
                spinner->setSliderPosition(spinner->minimum());
                break;
            default:
                break;  // a drag or the wheel moves it as drawn
        }
    });
}

QPixmap UndoMenuFacePixmap(const QSize& size) {
    QPixmap face = ButtonFacePixmap(size, FaceStyle::Close);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(size));
    const qreal side = std::min(r.width(), r.height());
    // The "X" left of the middle, the menu's arrow to its right.
    QFont font = ProgramFont(10, true);
    font.setPixelSize(std::max(6, static_cast<int>(side * 0.5)));
    p.setFont(font);
    p.setPen(QColor(64, 24, 24));
    const QRectF mark(r.left(), r.top(), r.width() * 0.62, r.height() - 1);
    p.drawText(mark, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("X"));
    const qreal w = std::max(4.0, side * 0.28);
    const QPointF at(r.width() * 0.62 + w * 0.4, r.height() / 2 - w * 0.25);
    QPainterPath arrow;
    arrow.moveTo(at);
    arrow.lineTo(at + QPointF(w, 0));
    arrow.lineTo(at + QPointF(w / 2, w / 2));
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(64, 24, 24));
    p.drawPath(arrow);
    p.end();
    return face;
}

bool IsCaretMoveKey(int key) {
    switch (key) {
        case Qt::Key_Delete:
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            return true;
        default:
            return false;
    }
}

QLabel* MakeHeaderBand(QWidget* window, int widthTwips) {
    auto* band = new QLabel(window);
    band->setGeometry(TwipsRect(0, 0, widthTwips, 420));
    band->setPixmap(HeaderBandPixmap(band->size()));
    return band;
}

void AsCaptionLine(QWidget* caption) {
    DragsWindow(caption);
    caption->setCursor(ProgramCursor());
}

QPixmap HeaderBandPixmap(const QSize& size, bool warning) {
    QPixmap pm(size.isEmpty() ? QSize(1, 1) : size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    if (warning) {
        g.setColorAt(0, QColor(214, 64, 52));
        g.setColorAt(1, QColor(150, 30, 26));
    } else {
        g.setColorAt(0, QColor(250, 250, 250));
        g.setColorAt(1, QColor(226, 229, 234));
    }
    p.fillRect(pm.rect(), g);
    p.setPen(warning ? QColor(110, 20, 18) : QColor(196, 200, 206));
    p.drawLine(0, pm.height() - 1, pm.width(), pm.height() - 1);
    return pm;
}

QPixmap YesNoPixmap(bool yes, int side) {
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = side;
    p.setPen(QPen(yes ? QColor(64, 150, 48) : QColor(190, 44, 40), s / 7.0, Qt::SolidLine,
                  Qt::RoundCap, Qt::RoundJoin));
    if (yes) {
        QPainterPath tick;
        tick.moveTo(s * 0.18, s * 0.55);
        tick.lineTo(s * 0.42, s * 0.78);
        tick.lineTo(s * 0.84, s * 0.24);
        p.drawPath(tick);
    } else {
        p.drawLine(QPointF(s * 0.22, s * 0.22), QPointF(s * 0.78, s * 0.78));
        p.drawLine(QPointF(s * 0.78, s * 0.22), QPointF(s * 0.22, s * 0.78));
    }
    return pm;
}

QPixmap MailMarkPixmap(int side) {
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(1, side * 0.22, side - 2, side * 0.56);
    p.setPen(QPen(QColor(160, 110, 20), 1));
    p.setBrush(QColor(255, 214, 90));
    p.drawRect(body);
    QPainterPath flap;
    flap.moveTo(body.topLeft());
    flap.lineTo(body.center().x(), body.top() + body.height() * 0.55);
    flap.lineTo(body.topRight());
    p.setBrush(Qt::NoBrush);
    p.drawPath(flap);
    return pm;
}

// --- IconButton ---------------------------------------------------------------------------

void IconButton::SetVisible(bool visible) const {
    face->setVisible(visible);
    caption->setVisible(visible);
}

void IconButton::SetEnabled(bool enabled) const {
    face->setEnabled(enabled);
    caption->setEnabled(enabled);
}

void IconButton::MoveUp(int twips) const {
    const int dy = Twips(twips);
    face->move(face->x(), face->y() - dy);
    caption->move(caption->x(), caption->y() - dy);
}

QString PlainTextTip(const QString& text) {
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}

QString ControlName(const QString& array, int index) {
    return array + QLatin1Char('_') + QString::number(index);
}

IconButton AsIconButton(QLabel* face, ClickLabel* caption, FaceStyle style) {
    // A face that already shows its picture from the picture table keeps it; a plain face says
    // what it does by the caption lying on it.
    if (PictureShown(face) != PictureFill::Table) {
        face->setPixmap(ButtonFacePixmap(face->size(), style));
        MarkPictureShown(face, PictureFill::Caption);
    }
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    caption->setAttribute(Qt::WA_TranslucentBackground);
    caption->setCursor(ProgramCursor());
    QObject::connect(caption, &ClickLabel::pressed, caption,
                     [face, caption] { PressButton(face, caption, 1); });
    QObject::connect(caption, &ClickLabel::released, caption,
                     [face, caption] { PressButton(face, caption, -1); });
    QObject::connect(caption, &ClickLabel::doubleClicked, caption,
                     [] { DblClickGuard = kDblClickGuardSet; });
    // The picture acts as its caption does: what listens to the caption hears both.
    if (auto* picture = qobject_cast<ClickLabel*>(face)) {
        picture->setCursor(ProgramCursor());
        QObject::connect(picture, &ClickLabel::pressed, caption, &ClickLabel::pressed);
        QObject::connect(picture, &ClickLabel::released, caption, &ClickLabel::released);
        QObject::connect(picture, &ClickLabel::clicked, caption, &ClickLabel::clicked);
        QObject::connect(picture, &ClickLabel::doubleClicked, caption, &ClickLabel::doubleClicked);
    }
    face->lower();
    return IconButton{face, caption};
}

namespace {

constexpr int kPictureSide = 13;

QPixmap Blank(int width, int height) {
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap TickBox(bool ticked, const QColor& frame) {
    QPixmap pixmap = Blank(kPictureSide, kPictureSide);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(frame, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.5, 0.5, kPictureSide - 1, kPictureSide - 1));
    if (ticked) {
        p.setPen(QPen(Rgb(0, 128, 0), 2));
        p.drawPolyline(QPolygonF({QPointF(3, 6.5), QPointF(5.5, 9.5), QPointF(10, 3.5)}));
    }
    return pixmap;
}

}  // namespace

QPixmap RoundsPicture(int element) {
    QPixmap pixmap = Blank(kPictureSide, kPictureSide);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Rgb(96, 96, 96), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(0.5, 0.5, kPictureSide - 1, kPictureSide - 1));
    if (element == 1) {
        p.setPen(Qt::NoPen);
        p.setBrush(Rgb(0, 0, 160));
        p.drawEllipse(QRectF(3.5, 3.5, kPictureSide - 7, kPictureSide - 7));
    }
    return pixmap;
}

QPixmap Box2Picture(int element) {
    return TickBox(element == 1, Rgb(64, 64, 64));
}

QPixmap BoxPicture(int element) {
    return TickBox(element == 1, Rgb(128, 96, 64));
}

}  // namespace pw
