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

    // The binding of a window's declared controls (PW_BIND_CONTROLS below): the control of that
    // name, or each element 0 to N - 1 of a control array (an element the table leaves out stays
    // nullptr). A name the table does not hold, a control of another kind, or an array element
    // past the declared count throws, so that a misspelt or missing declaration fails at the
    // window's first construction. Handlers use the bound members, never these.
    template <class T>
    T* BindOne(const char* name) const {
        const QString text = QString::fromLatin1(name);
        return Checked<T>(Find(text), text, -1);
    }
    template <class T, std::size_t N>
    auto BindArray(const char* name) const {
        const QString text = QString::fromLatin1(name);
        BoundedArray<T*, 0, static_cast<long long>(N) - 1> result{};
        bool any = false;
        for (int i = 0; i <= result.kLast; ++i) {
            QWidget* w = Find(text, i);
            result[i] = w == nullptr ? nullptr : Checked<T>(w, text, i);
            any = any || w != nullptr;
        }
        CheckElements(text, static_cast<int>(N), any);
        return result;
    }

private:
    template <class T>
    static T* Checked(QWidget* control, const QString& name, int index) {
        T* typed = qobject_cast<T*>(control);
        if (typed == nullptr) {
            FailBinding(name, index, control != nullptr);
        }
        return typed;
    }
    // Throws: the control is missing (or, when `present`, of another kind than declared).
    [[noreturn]] static void FailBinding(const QString& name, int index, bool present);
    // Throws when the array has no element at all or one at `count` or past it.
    void CheckElements(const QString& name, int count, bool any) const;

    // A control's key: its name and element, as its row gives them; a plain name that reads as
    // an element's object name ("Panel_7") is kept as that element ("Panel", 7), so that both
    // spellings find it without an object name being made for each look-up.
    using Key = std::pair<QString, int>;
    static Key KeyOf(const QString& name, int index);

    QWidget* window_;
    QHash<Key, QWidget*> controls_;
};

// One declaration per control. A window lists the controls its code touches once, as a macro
// FORM2_CONTROLS(ONE, ARRAY) that expands to ONE(ClickLabel, CaptionLbl) ARRAY(QLabel, Label5, 2)
// and so on, one entry a control (see security/folder_share_window.h).
// PW_CONTROL_MEMBERS(FORM2_CONTROLS) among the class's members declares `ClickLabel* CaptionLbl`
// and `BoundedArray<QLabel*, 0, 1> Label5`; PW_BIND_CONTROLS(FORM2_CONTROLS, tree_) after the
// tree is built binds each member to its control by the member's own name, through BindOne and
// BindArray, which throw on a name the table does not hold.
#define PW_CONTROL_MEMBER_ONE(Type, Name) Type* Name = nullptr;
#define PW_CONTROL_MEMBER_ARRAY(Type, Name, Count) ::pw::BoundedArray<Type*, 0, (Count)-1> Name{};
#define PW_CONTROL_MEMBERS(LIST) LIST(PW_CONTROL_MEMBER_ONE, PW_CONTROL_MEMBER_ARRAY)
#define PW_CONTROL_BIND_ONE(Type, Name) Name = pwControlTree_.BindOne<Type>(#Name);
#define PW_CONTROL_BIND_ARRAY(Type, Name, Count) \
    Name = pwControlTree_.BindArray<Type, (Count)>(#Name);
#define PW_BIND_CONTROLS(LIST, TREE)                      \
    do {                                                  \
        const ::pw::ControlTree& pwControlTree_ = (TREE); \
        LIST(PW_CONTROL_BIND_ONE, PW_CONTROL_BIND_ARRAY)  \
    } while (false)

// A colour of a row as a Qt colour.
QColor SpecColor(uint32_t rgb);

}  // namespace pw
