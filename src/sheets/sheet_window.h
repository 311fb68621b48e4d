// The time sheet window Form8: the manager chooses employees, project, range, weekly overtime
// and what is shown, creates the sheet, jumps to an employee's block, prints it or exports it
// as a comma-separated file. The figures come from ComputeSheet (sheet_engine.h) with the
// choices read once when Create is pressed; the window only shows, prints and writes them.
#pragma once

#include "core/bounded_array.h"
#include "dialogs/control_tree_ui.h"
#include "dialogs/widget_kit_ui.h"
#include "sheets/sheet_employees.h"
#include "sheets/sheet_lines.h"
#include "sheets/sheet_listing.h"
#include "sheets/sheet_window_layout.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace pw {

class PageSink;

// Text1(2) is the week text, Label3 the note on weeks that begin before From and Label12 what
// became of the last run; BrownArrow(7) is the view button. The commands are the faces Image2
// and Image3(0 to 2) with their captions Image2Lbl and Image3Lbl lying on them.
#define FORM8_CONTROLS(ONE, ARRAY)    \
    ONE(ClickLabel, CaptionLbl)       \
    ONE(ClickLabel, ResetWindow)      \
    ONE(QListWidget, List1)           \
    ONE(ClickLabel, ArrowPic)         \
    ONE(QComboBox, Combo1)            \
    ONE(QComboBox, Combo2)            \
    ONE(QComboBox, Combo3)            \
    ARRAY(QLabel, DateLbl, 4)         \
    ARRAY(QScrollBar, HScroll3, 2)    \
    ONE(QScrollBar, HScroll1)         \
    ONE(QScrollBar, HScroll2)         \
    ARRAY(QLineEdit, Text1, 3)        \
    ONE(QLabel, ORV)                  \
    ONE(QLabel, Label3)               \
    ONE(QLabel, Label12)              \
    ARRAY(ClickLabel, Label5, 11)     \
    ARRAY(QLabel, PBox, 12)           \
    ARRAY(ClickLabel, Label44, 12)    \
    ONE(QLabel, Image2)               \
    ONE(ClickLabel, Image2Lbl)        \
    ARRAY(QLabel, Image3, 3)          \
    ARRAY(ClickLabel, Image3Lbl, 3)   \
    ONE(QPushButton, FocusBut)        \
    ARRAY(ClickLabel, BrownArrow, 10) \
    ONE(ClickLabel, EmpSel)           \
    ARRAY(ClickLabel, CalBut, 1)      \
    ONE(ClickLabel, Image4)

class Form8 : public BorderlessDialog {
    Q_OBJECT
public:
    explicit Form8(QWidget* parent = nullptr);
    ~Form8() override;

    // The documented handlers.
    void Timer1_Timer();  // the defaults after loading
    void EmpSel_Click();
    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void HScroll1_Change();
    void HScroll2_Change();
    void HScroll3_Change(int index);
    void CalBut_Click();
    void Label44_Click(int index);
    void Image2_Click();               // Create
    void Image3_Click(int index);      // 0 Finished, 1 Print, 2 Export as CSV
    void BrownArrow_Click(int index);  // 7: the hours-only view or the complete sheet
    void Clear1();

    // The sheet as it stands: its rows, empty while none is made; and the lines the list
    // holds of them (tests read the list through them).
    const std::vector<SheetRow>& Rows() const { return rows_; }
    std::vector<SheetLine> Lines() const { return ListLines(rows_); }
    // The rows the list shows: the complete sheet, or its hours-only view. Print and Export
    // always take the complete sheet.
    const std::vector<SheetRow>& ShownRows() const {
        return view_.HoursOnly() ? hoursOnly_ : rows_;
    }
    const SheetViewState& View() const { return view_; }
    // Whether option `index` (0 to 11) is on; tests read the options through it.
    bool Option(int index) const;

    // Where Print draws when no printer is installed: a PDF file in this folder (the user's
    // documents unless set).
    QString pdfFolder;
    // Tests draw on their own page instead of a printer.
    std::function<std::unique_ptr<PageSink>()> testPrinter;

    PW_CONTROL_MEMBERS(FORM8_CONTROLS)
    IconButton Image2Button{};                      // Create
    BoundedArray<IconButton, 0, 2> Image3Button{};  // 0 Finished, 1 Print, 2 Export as CSV
    QTimer* Timer1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetRange(const QDate& from, const QDate& thru);
    void ShowRange();
    std::vector<SheetEmployee> ChosenEmployees() const;
    SheetLook Look() const;
    void Tell(const QString& body, const QString& title);
    void FillList(const std::vector<SheetRow>& rows);
    void ShowViewButton();

    ControlTree tree_;
    std::vector<SheetChoice> employees_;
    std::vector<SheetRow> rows_;
    std::vector<SheetRow> hoursOnly_;
    SheetViewState view_;
    BoundedArray<bool, 0, 11> options_{};
    QDate from_;
    QDate thru_;
    bool inactive_ = false;
    bool running_ = false;
    bool cancelAsked_ = false;
};

// Opens the time sheet window modally (the manager panel's Timesheet command).
void ShowTimeSheet();

// How much shorter than its full height the window's notices are made (MsgShrink), as far as
// their text allows.
inline constexpr int16_t kSheetNoticeShrink = 5600;

// The notice of a sheet printed to the PDF file `pdf` because no printer was there.
QString SheetPdfNotice(const QString& pdf);

}  // namespace pw
