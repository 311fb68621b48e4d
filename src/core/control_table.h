// A window's controls as data: one row per control with its name (and element, for a control
// array), its container, its kind, its design position and size in twips, caption, tool tip,
// colours and design state. A window is built from its rows in one place, and a test walks the
// built window against the same rows.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace pw {

enum class ControlKind : uint8_t {
    Panel,      // a container that holds other controls (panel, frame, picture box)
    Label,      // a caption; reacts to the mouse as the program's labels do
    Image,      // a picture; reacts to the mouse as the program's labels do
    Shape,      // a drawn frame that takes no mouse input
    Line,       // a drawn line (width or height of one pixel)
    List,       // a list box
    Combo,      // a drop-down list
    Text,       // an entry box
    Check,      // a check box
    Option,     // an option button
    Button,     // a push button
    ScrollBar,  // a scroll bar: horizontal when wider than high
};

// A colour as red, green and blue parts (0xRRGGBB); kNoColor keeps the control's own.
inline constexpr uint32_t kNoColor = 0xFFFFFFFFu;

enum class ControlAlign : uint8_t { Left, Right, Centre };

struct ControlSpec {
    QString name;
    int index = -1;  // element of a control array; -1 for a single control
    QString parent;  // object name of the container; the window's own name for the window
    ControlKind kind = ControlKind::Label;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString caption;
    QString toolTip;
    QString tag;  // the control's Tag property
    bool visible = true;
    bool enabled = true;
    uint32_t foreColor = kNoColor;
    uint32_t backColor = kNoColor;
    double points = 0;  // font size; 0 keeps the window's
    bool bold = false;
    bool wrap = false;  // a caption longer than the control breaks into lines
    ControlAlign align = ControlAlign::Left;

    // Chained setters for readable tables.
    ControlSpec& Caption(const QString& text);
    ControlSpec& Tip(const QString& text);
    ControlSpec& WithTag(const QString& text);
    ControlSpec& Hidden();
    ControlSpec& Disabled();
    ControlSpec& Fore(uint32_t rgb);
    ControlSpec& Back(uint32_t rgb);
    ControlSpec& Font(double size, bool isBold = false);
    ControlSpec& Wrap();
    ControlSpec& Centre();
    ControlSpec& Right();
};

// A row: kind, name, element (-1 none), container, left, top, width, height.
ControlSpec Control(ControlKind kind, const QString& name, int index, const QString& parent,
                    int left, int top, int width, int height);

// A label row: `caption` at its place in `parent`, in `points` type (bold when asked) and the
// colour `rgb` (kNoColor keeps the window's). The layouts' own label builders carry their
// window's type and colour on to this one.
ControlSpec TextLabel(const QString& name, int index, const QString& parent, int left, int top,
                      int width, int height, const QString& caption, double points, bool bold,
                      uint32_t rgb);

// The object name a control carries: its name, or "Name_<index>" for an element of an array.
QString ControlObjectName(const QString& name, int index);
QString ControlObjectName(const ControlSpec& spec);

using ControlTable = std::vector<ControlSpec>;

// Appends `rows` to `table`.
void Append(ControlTable& table, const ControlTable& rows);

}  // namespace pw
