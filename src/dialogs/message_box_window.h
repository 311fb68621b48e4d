// The program's own message box: questions and notices laid out from a table of presets,
// the one-line "searching" strip, and the employee's alert to management.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/message_presets.h"
#include "dialogs/widget_kit_ui.h"

#include <QLineEdit>
#include <QTimer>

#include <array>

namespace pw {

// Image9(1) is the title band, Image1 the warning band it takes for a warning; Label6(0) is the
// title, (1) to (11) the lines; Picture2 is the alert strip.
#define FORM26_CONTROLS(ONE, ARRAY) \
    ARRAY(QLabel, Image9, 2)        \
    ONE(QLabel, Image1)             \
    ARRAY(QLabel, Label6, 12)       \
    ARRAY(QLabel, iconbutton, 5)    \
    ARRAY(ClickLabel, IconLabel, 5) \
    ONE(QLineEdit, Closeme)         \
    ONE(QLabel, Trimmer)            \
    ONE(QWidget, Picture2)          \
    ARRAY(QLabel, Label2, 5)        \
    ONE(QLineEdit, Text1)

class Form26 : public BorderlessDialog {
    Q_OBJECT
public:
    // Loads the box from MsgCode (and MsgLines, MsgShrink, MailOwner); show it with ShowModal,
    // or, for the search strip, with show().
    explicit Form26(QWidget* parent = nullptr);

    // Button `index` pressed (0 No/Ok/"Text File", 1 Yes/"CSV File", 2 Cancel, 3 the alert's
    // X, 4 the alert's Send).
    void IconLabel_Click(int index);
    // Enter in the hidden text box closes the box; every key is discarded.
    void Closeme_KeyPress(int keyAscii);
    void Timer1_Timer();
    void Timer2_Timer();
    void Text1_Change();

    PW_CONTROL_MEMBERS(FORM26_CONTROLS)
    BoundedArray<IconButton, 0, 4> Buttons{};  // faces `iconbutton`, captions `IconLabel`
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void LoadSearchStrip();
    void LoadAlertEntry();
    void LoadPreset();
    // Where the lowest line of text ends, in twips below the box's top.
    int TextBottomTwips() const;
    void SendAlertAndClose();

    ControlTree tree_;
};

// Shows the box for `code` modally (MsgLines and MsgShrink as the caller set them) and returns
// the answer left in MsgCode.
int16_t ShowMessageBox(int16_t code);

// Makes this box the one that core code shows through ShowProgramMessage.
void InstallProgramMessageBox();

}  // namespace pw
