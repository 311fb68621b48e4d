/*
 * Builds the rows of a control table: Control starts a row from its identity and geometry, the
 * chained setters refine it in place, and Append joins finished tables. Each setter returns the
 * same row, so calls can be strung together.
 */
#include "core/control_table.h"

namespace pw {

ControlSpec& ControlSpec::Caption(const QString& text) {
    caption = text;
    return *this;
}

ControlSpec& ControlSpec::Tip(const QString& text) {
    toolTip = text;
    return *this;
}

ControlSpec& ControlSpec::WithTag(const QString& text) {
    tag = text;
    return *this;
}

ControlSpec& ControlSpec::Hidden() {
    visible = false;
    return *this;
}

ControlSpec& ControlSpec::Disabled() {
    enabled = false;
    return *this;
}

ControlSpec& ControlSpec::Fore(uint32_t rgb) {
    foreColor = rgb;
    return *this;
}

ControlSpec& ControlSpec::Back(uint32_t rgb) {
    backColor = rgb;
    return *this;
}

// Writes both values: Font(9) after Font(12, true) leaves 9 points and not bold.
ControlSpec& ControlSpec::Font(double size, bool isBold) {
    points = size;
    bold = isBold;
    return *this;
}

ControlSpec& ControlSpec::Wrap() {
    wrap = true;
    return *this;
}

// Shares one field with Right, so the later call decides.
ControlSpec& ControlSpec::Centre() {
    align = ControlAlign::Centre;
    return *this;
}

ControlSpec& ControlSpec::Right() {
    align = ControlAlign::Right;
    return *this;
}

ControlSpec Control(ControlKind kind, const QString& name, int index, const QString& parent,
                    int left, int top, int width, int height) {
    ControlSpec spec;
    spec.kind = kind;
    spec.name = name;
    spec.index = index;
    spec.parent = parent;
    spec.left = left;
    spec.top = top;
    spec.width = width;
    spec.height = height;
    return spec;
}

ControlSpec TextLabel(const QString& name, int index, const QString& parent, int left, int top,
                      int width, int height, const QString& caption, double points, bool bold,
                      uint32_t rgb) {
    // The setters work on the temporary row from Control; returning by value copies it out before
    // it is destroyed.
    return Control(ControlKind::Label, name, index, parent, left, top, width, height)
        .Caption(caption)
        .Font(points, bold)
        .Fore(rgb);
}

QString ControlObjectName(const QString& name, int index) {
    // "Label19" with index 2 gives "Label19_2", with 0 "Label19_0"; a negative index leaves the
    // name bare.
    return index < 0 ? name : name + QLatin1Char('_') + QString::number(index);
}

QString ControlObjectName(const ControlSpec& spec) {
    return ControlObjectName(spec.name, spec.index);
}

void Append(ControlTable& table, const ControlTable& rows) {
    // `rows` must be a different table: insert may not read from the vector it is growing.
    table.insert(table.end(), rows.begin(), rows.end());
}

}  // namespace pw
