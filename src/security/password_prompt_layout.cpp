// The title, instruction and hint stand centred across the window above and below the entry
// frame; the keyboard panel lies under the entry, and the button strip (Submit, Cancel and the
// keyboard icon) lies in front of it.
#include "security/password_prompt_layout.h"

#include "security/password_check.h"
#include "security/prompt_entry.h"

namespace pw {

namespace {

using enum ControlKind;

constexpr uint32_t kCaptionText = 0x505050;
constexpr uint32_t kText = 0x464650;
constexpr uint32_t kKeyText = 0x404040;
constexpr uint32_t kWhite = 0xFFFFFF;

const QString kKeyboard = QStringLiteral("Panel1_1");
const QString kStrip = QStringLiteral("Panel1_0");

// A picture-and-label button in the button strip: the face `iconbutton` with its caption
// `IconLabel` lying on it from 150 twips below the face's top.
void AddButton(ControlTable& t, int index, int left, const QString& caption) {
    constexpr int kTop = 150;
    constexpr int kWidth = 1650;
    constexpr int kHeight = 600;
    constexpr int kCaptionTop = 300;
    t.push_back(
        Control(Image, QStringLiteral("iconbutton"), index, kStrip, left, kTop, kWidth, kHeight));
    t.push_back(Control(Label, QStringLiteral("IconLabel"), index, kStrip, left, kCaptionTop,
                        kWidth, kTop + kHeight - kCaptionTop - 45)
                    .Caption(caption)
                    .Font(12));
}

}  // namespace

ControlTable Form12Controls() {
    const QString w = kForm12Name;
    ControlTable t;
    t.push_back(Control(Label, QStringLiteral("CaptionLbl"), -1, w, 60, 60, kForm12Width - 120, 330)
                    .Caption(QStringLiteral("Password Required"))
                    .Font(12, true)
                    .Fore(kCaptionText));
    const struct {
        int index;
        int top;
        int height;
        double points;
        bool bold;
        const char* text;
    } labels[] = {
        {2, 510, 345, 11.25, true, kStartupTitle},
        {1, 900, 285, 9.75, false, "Please enter your password or PIN number."},
        {0, 1740, 255, 8.25, false, "( 4 to 12 characters )"},
    };
    for (const auto& l : labels) {
        t.push_back(TextLabel(QStringLiteral("Label5"), l.index, w, 0, l.top, kForm12Width,
                              l.height, QString::fromLatin1(l.text), l.points, l.bold, kText));
    }
    // The entry in its frame, the cover over the frame's left edge and the dot strip.
    t.push_back(Control(Panel, QStringLiteral("Picture1"), -1, w, 1695, 1365, 2010, 315)
                    .Back(kForm12EntryBack));
    t.push_back(
        Control(Text, QStringLiteral("Text1"), -1, QStringLiteral("Picture1"), 15, -15, 2115, 390)
            .Font(12));
    t.push_back(Control(Panel, QStringLiteral("Picture3"), -1, w, 1695, 1365, 30, 315)
                    .Back(kForm12EntryBack));
    t.push_back(Control(Label, QStringLiteral("Picture2"), -1, w, 1725, 1410, 15, 240)
                    .Back(kForm12EntryBack));
    // The keyboard.
    t.push_back(
        Control(Panel, QStringLiteral("Panel1"), 1, w, -30, 2010, kForm12KeyboardWidth, 1440)
            .Back(kForm12PanelBack));
    for (const PromptKey& k : PromptKeys()) {
        t.push_back(Control(Label, QStringLiteral("Label1"), k.index, kKeyboard, k.left, k.top,
                            k.width, 285)
                        .Caption(QString::fromLatin1(k.caption))
                        .Centre()
                        .Font(9.75)
                        .Back(kWhite)
                        .Fore(kKeyText));
    }
    // The button strip.
    t.push_back(Control(Panel, QStringLiteral("Panel1"), 0, w, -75, 2055, 5490, 915)
                    .Back(kForm12PanelBack));
    AddButton(t, 1, 480, QStringLiteral("Submit"));
    AddButton(t, 0, 2370, QStringLiteral("Cancel"));
    t.push_back(Control(Image, QStringLiteral("Image1"), -1, kStrip, 4260, 90, 1110, 660));
    return t;
}

}  // namespace pw
