// The program's own message box: questions and notices laid out from a table of presets,
// the one-line "searching" strip, and the employee's alert to management.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/message_presets.h"
#include "dialogs/widget_kit_ui.h"

#include <QLineEdit>
#include <QTimer>

#include <array>

namespace pw {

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

    // Lines 0 (title) to 11.
    BoundedArray<QLabel*, 0, 11> Label6{};
    BoundedArray<IconButton, 0, 4> Buttons{};  // faces `iconbutton`, captions `IconLabel`
    QLabel* Image9 = nullptr;                  // header band
    QLabel* Image1 = nullptr;                  // hidden warning picture
    QLineEdit* Closeme = nullptr;
    QWidget* Picture2 = nullptr;  // the alert strip
    BoundedArray<QLabel*, 0, 4> Label2{};
    QLineEdit* Text1 = nullptr;
    QLabel* Trimmer = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void BuildAlertStrip();
    void LoadSearchStrip();
    void LoadAlertEntry();
    void LoadPreset();
    void SendAlertAndClose();
};

// Shows the box for `code` modally (MsgLines and MsgShrink as the caller set them) and returns
// the answer left in MsgCode.
int16_t ShowMessageBox(int16_t code);

// Makes this box the one that core code shows through ShowProgramMessage.
void InstallProgramMessageBox();

}  // namespace pw
