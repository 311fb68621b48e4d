#include "dialogs/screen_fit_ui.h"

#include "dialogs/screen_scale.h"
#include "dialogs/window_fit.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace pw {

namespace {

// What a control was at factor 1 and what it was last drawn as: a control moved or given a new
// font or picture since then starts again from what it shows.
constexpr const char* kDesignRect = "pwDesignRect";
constexpr const char* kDrawnRect = "pwDrawnRect";
constexpr const char* kDesignPoints = "pwDesignPoints";
constexpr const char* kDrawnPoints = "pwDrawnPoints";
constexpr const char* kDesignPicture = "pwDesignPicture";
constexpr const char* kDrawnPicture = "pwDrawnPicture";

QRectF DesignRect(const QWidget* w, double from) {
    const QVariant drawn = w->property(kDrawnRect);
    if (drawn.isValid() && drawn.toRect() == w->geometry()) {
        return w->property(kDesignRect).toRectF();
    }
    const QRect r = w->geometry();
    return QRectF(r.x() / from, r.y() / from, r.width() / from, r.height() / from);
}

double DesignPoints(const QWidget* w, double from) {
    const QVariant drawn = w->property(kDrawnPoints);
    if (drawn.isValid() && drawn.toDouble() == w->font().pointSizeF()) {
        return w->property(kDesignPoints).toDouble();
    }
    return w->font().pointSizeF() / from;
}

struct Redraw {
    QWidget* control;
    QRectF design;
    double points;  // 0 for a font given in pixels
};

QPixmap Resized(const QPixmap& picture, double factor) {
    if (factor == 1.0) {
        return picture;
    }
    const QSize size = (QSizeF(picture.size()) * factor).toSize();
    return picture.scaled(size.expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio,
                          Qt::SmoothTransformation);
}

// A picture shown at its own size grows with its label; one stretched over the label follows
// the label by itself.
void RescalePicture(QLabel* label, double from, double to) {
    const QPixmap shown = label->pixmap();
    if (label->hasScaledContents() || shown.isNull()) {
        return;
    }
    QPixmap design;
    if (label->property(kDrawnPicture).toLongLong() == shown.cacheKey()) {
        design = label->property(kDesignPicture).value<QPixmap>();
    } else {
        design = Resized(shown, 1.0 / from);
        label->setProperty(kDesignPicture, design);
    }
    label->setPixmap(Resized(design, to));
    label->setProperty(kDrawnPicture, label->pixmap().cacheKey());
}

// The controls inside `parent`, each before those it holds; the inner parts of lists, drop-downs
// and entry boxes follow their control by themselves and are left to it.
void Collect(QWidget* parent, double from, std::vector<Redraw>& plan) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w == nullptr || w->isWindow() || w->objectName().startsWith(QLatin1String("qt_"))) {
            continue;
        }
        const double points = w->font().pointSizeF() > 0 ? DesignPoints(w, from) : 0;
        plan.push_back({w, DesignRect(w, from), points});
        if (qobject_cast<QAbstractScrollArea*>(w) == nullptr &&
            qobject_cast<QComboBox*>(w) == nullptr &&
            qobject_cast<QAbstractSpinBox*>(w) == nullptr &&
            qobject_cast<QLineEdit*>(w) == nullptr) {
            Collect(w, from, plan);
        }
    }
}

// The room a label's one-line caption needs in `font` beyond what the label holds; none for a
// picture, a wrapped or formatted text.
bool CaptionOverflows(const QLabel* label, const QFont& font) {
    QString text = label->text();
    while (!text.isEmpty() && text.back().isSpace()) {
        text.chop(1);
    }
    const bool formatted = label->textFormat() == Qt::RichText ||
                           (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (text.isEmpty() || !label->pixmap().isNull() || label->wordWrap() || formatted) {
        return false;
    }
    const QFontMetrics fm(font);
    const QStringList lines = text.split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, fm.horizontalAdvance(line));
    }
    const int high =
        fm.ascent() + fm.descent() + static_cast<int>(lines.size() - 1) * fm.lineSpacing();
    const int margin = label->margin();
    const QRect inside = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    // One pixel of the descent under the lowest letters may go.
    return widest > inside.width() || high > inside.height() + 1;
}

class CaptionFitter : public QObject {
public:
    explicit CaptionFitter(QWidget* window) : QObject(window) {
        setObjectName(QString::fromLatin1(kFitterName));
        window->installEventFilter(this);
    }
    static constexpr const char* kFitterName = "pwCaptionFitter";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) {
            FitCaptions(static_cast<QWidget*>(watched));
        }
        return false;
    }
};

class ScreenFitter : public QObject {
public:
    explicit ScreenFitter(QWidget* window)
        : QObject(window),
          window_(window),
          drawnScale_(ScreenScale()),
          designPoints_(window->font().pointSizeF() / drawnScale_) {
        setObjectName(QString::fromLatin1(kFitterName));
        window->installEventFilter(this);
    }
    ~ScreenFitter() override { GiveBackScale(); }
    ScreenFitter(const ScreenFitter&) = delete;
    ScreenFitter& operator=(const ScreenFitter&) = delete;

    static constexpr const char* kFitterName = "pwScreenFitter";

    static ScreenFitter* Of(const QWidget* window) {
        return window->findChild<ScreenFitter*>(QString::fromLatin1(kFitterName),
                                                Qt::FindDirectChildrenOnly);
    }

    double DrawnScale() const { return drawnScale_; }

    void SetDesign(const QSize& twips) {
        design_ = twips;
        if (window_->isVisible()) {
            Fit();
            KeepOnScreen();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && !event->spontaneous()) {
            if (event->type() == QEvent::Show) {
                Fit();
                // Where the window system places the window (centred over its owner) it keeps
                // it on the screen by itself; a place the program chose is kept on it here.
                if (window_->testAttribute(Qt::WA_Moved)) {
                    KeepOnScreen();
                }
            } else if (event->type() == QEvent::Hide) {
                GiveBackScale();
            }
        }
        return false;
    }

private:
    QSize DesignTwips() const {
        if (!design_.isEmpty()) {
            return design_;
        }
        return QSize(PixelsToTwipsAt(window_->width(), drawnScale_),
                     PixelsToTwipsAt(window_->height(), drawnScale_));
    }

    // Redraws the window at the factor that fits its screen.
    void Fit() {
        const QScreen* screen = window_->screen();
        if (screen == nullptr) {
            FitCaptions(window_);
            return;
        }
        const double wanted = holdsScale_ ? outerScale_ : ScreenScale();
        const QSize design = DesignTwips();
        const double scale =
            FitWindow(design, screen->availableGeometry(), wanted, window_->pos()).scale;
        if (scale != drawnScale_) {
            RescaleControls(window_, drawnScale_, scale);
            if (designPoints_ > 0) {
                QFont own = window_->font();
                own.setPointSizeF(ScalePoints(designPoints_, scale));
                window_->setFont(own);
            }
            drawnScale_ = scale;
            window_->setFixedSize(TwipsAt(design.width(), scale), TwipsAt(design.height(), scale));
        }
        if (scale != wanted) {
            if (!holdsScale_) {
                holdsScale_ = true;
                outerScale_ = wanted;
            }
            SetScreenScale(scale);
        } else {
            GiveBackScale();
        }
        FitCaptions(window_);
    }

    void KeepOnScreen() {
        const QScreen* screen = window_->screen();
        if (screen == nullptr) {
            return;
        }
        const QPoint origin =
            FitWindow(DesignTwips(), screen->availableGeometry(), drawnScale_, window_->pos())
                .origin;
        if (origin != window_->pos()) {
            const bool placed = window_->testAttribute(Qt::WA_Moved);
            window_->move(origin);
            window_->setAttribute(Qt::WA_Moved, placed);
        }
    }

    void GiveBackScale() {
        if (!holdsScale_) {
            return;
        }
        holdsScale_ = false;
        // Unless the main window has meanwhile set a factor of its own.
        if (ScreenScale() == drawnScale_) {
            SetScreenScale(outerScale_);
        }
    }

    QWidget* window_;
    QSize design_;
    double drawnScale_;
    double designPoints_;
    bool holdsScale_ = false;  // its factor is the one in force while it is shown
    double outerScale_ = 1.0;  // the factor in force when it was shown
};

}  // namespace

void FitScreenWhenShown(QWidget* window) {
    if (ScreenFitter::Of(window) == nullptr) {
        new ScreenFitter(window);  // owned by the window
        // It fits the captions at each show itself, after redrawing at its factor.
        delete window->findChild<QObject*>(QString::fromLatin1(CaptionFitter::kFitterName),
                                           Qt::FindDirectChildrenOnly);
    }
}

void SetDesignTwips(QWidget* window, const QSize& twips) {
    FitScreenWhenShown(window);
    ScreenFitter::Of(window)->SetDesign(twips);
}

double WindowScale(const QWidget* window) {
    const ScreenFitter* fitter = ScreenFitter::Of(window);
    return fitter != nullptr ? fitter->DrawnScale() : ScreenScale();
}

void FitCaptions(QWidget* root) {
    if (ScreenScale() == 1.0) {
        return;
    }
    constexpr double kStep = 0.25;
    constexpr double kLeast = 0.8;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isWindow() || label->objectName().startsWith(QLatin1String("qt_"))) {
            continue;
        }
        QFont font = label->font();
        const double points = font.pointSizeF();
        if (points <= 0 || !CaptionOverflows(label, font)) {
            continue;
        }
        double fitted = points;
        while (fitted - kStep >= points * kLeast && CaptionOverflows(label, font)) {
            fitted -= kStep;
            font.setPointSizeF(fitted);
        }
        label->setFont(font);
        // A redraw at another factor still starts from the design font.
        if (label->property(kDrawnPoints).isValid()) {
            label->setProperty(kDrawnPoints, fitted);
        }
    }
}

void FitCaptionsWhenShown(QWidget* window) {
    // A window fitted to its screen has its captions fitted with it.
    if (ScreenFitter::Of(window) == nullptr &&
        window->findChild<QObject*>(QString::fromLatin1(CaptionFitter::kFitterName),
                                    Qt::FindDirectChildrenOnly) == nullptr) {
        new CaptionFitter(window);  // owned by the window
    }
}

void PlaceDrawn(QWidget* control, const QRect& drawn) {
    const QVariant was = control->property(kDrawnRect);
    const bool redrawn = was.isValid() && was.toRect() == control->geometry();
    control->setGeometry(drawn);
    if (redrawn) {
        control->setProperty(kDrawnRect, drawn);
    }
}

void RescaleControls(QWidget* root, double from, double to) {
    std::vector<Redraw> plan;
    Collect(root, from, plan);
    // Fonts are given to every control only when all were read: a container's new font would
    // otherwise reach the controls inside it before they were read.
    for (const Redraw& r : plan) {
        const QRect drawn = ScaleRect(r.design, to);
        r.control->setGeometry(drawn);
        r.control->setProperty(kDesignRect, r.design);
        r.control->setProperty(kDrawnRect, drawn);
        if (r.points > 0) {
            QFont font = r.control->font();
            font.setPointSizeF(ScalePoints(r.points, to));
            r.control->setFont(font);
            r.control->setProperty(kDesignPoints, r.points);
            r.control->setProperty(kDrawnPoints, font.pointSizeF());
        }
        if (auto* label = qobject_cast<QLabel*>(r.control)) {
            RescalePicture(label, from, to);
        }
    }
}

}  // namespace pw
