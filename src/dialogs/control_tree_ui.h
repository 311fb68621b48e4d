// Builds a window's controls from its control table (core/control_table.h) and finds them again
// by name and element: panels as frames, labels and pictures as clickable labels, lists, entry
// boxes, option and check boxes, buttons and scroll bars, each at its design place in twips.
#pragma once

#include "core/bounded_array.h"
#include "core/control_table.h"
#include "dialogs/widget_kit_ui.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <utility>

namespace pw {

// The property that holds a control's Tag.
inline constexpr const char* kTagProperty = "Tag";
// The property set on the controls a table makes as pictures (ControlKind::Image).
inline constexpr const char* kPictureControlProperty = "PictureControl";

class ControlTree {
public:
    // `window` is the container of the rows whose parent is the window's own object name.
    explicit ControlTree(QWidget* window);

    // Called with each control as soon as it is made, before the next row is built: for what
    // a row does not hold and what must be there from the control's making on (a list box that
    // takes typing makes its entry field then, next to it in the focus order).
    using MadeControl = std::function<void(const ControlSpec& spec, QWidget* control)>;

    // Builds every row in order; a row's container must be the window or built before it.
    void Build(const ControlTable& rows, const MadeControl& made = {});

    // The control of that name and element; nullptr when there is none.
    QWidget* Find(const QString& name, int index = -1) const;

    template <class T>
    T* Get(const QString& name, int index = -1) const {
        return qobject_cast<T*>(Find(name, index));
    }

    // Elements `first` to N - 1 of a control array at their own indexes of the result (elements
    // before `first` stay nullptr).
    template <class T, std::size_t N>
    auto Array(const QString& name, int first = 0) const {
        BoundedArray<T*, 0, static_cast<long long>(N) - 1> result{};
        for (int i = first; i <= result.kLast; ++i) {
            result[i] = Get<T>(name, i);
        }
        return result;
    }

    QWidget* Window() const { return window_; }

private:
    // A control's key: its name and element, as its row gives them; a plain name that reads as
    // an element's object name ("Panel_7") is kept as that element ("Panel", 7), so that both
    // spellings find it without an object name being made for each look-up.
    using Key = std::pair<QString, int>;
    static Key KeyOf(const QString& name, int index);

    QWidget* window_;
    QHash<Key, QWidget*> controls_;
};

// Makes one control of a row inside `parent` (name, geometry, caption, look, design state).
QWidget* MakeControl(const ControlSpec& spec, QWidget* parent);

// A colour of a row as a Qt colour.
QColor SpecColor(uint32_t rgb);

}  // namespace pw
