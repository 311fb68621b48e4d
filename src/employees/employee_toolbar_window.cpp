// The employee window's small commands: delete, copy, restore, print, the accrual commands,
// the accrual period calendar, the category rename and the help.
#include "core/employee_slot.h"
#include "employees/employee_window.h"

#include "core/clock.h"
#include "core/codes.h"
#include "core/program_message.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "dialogs/calendar_window.h"
#include "dialogs/kept_text_guard_ui.h"
#include "employees/accrual.h"
#include "employees/employee_commands.h"
#include "employees/employee_save.h"
#include "platform/modal.h"
#include "platform/printer_page.h"
#include "platform/printers.h"
#include "store/employee_store.h"
#include "write/write_engine.h"

#include <QApplication>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pw {

namespace {

// The choice of what to print, when no print dialog of the tools is installed.
int AskPrintChoice(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PrintEmployeeInfo"));
    dialog.setWindowTitle(QStringLiteral("Print Employee Info"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* all = new QRadioButton(QStringLiteral("Complete Employee List"), &dialog);
    all->setObjectName(QStringLiteral("Option1_0"));
    auto* one = new QRadioButton(QStringLiteral("Selected Employee"), &dialog);
    one->setObjectName(QStringLiteral("Option1_1"));
    one->setChecked(true);
    auto* print = new QPushButton(QStringLiteral("Print"), &dialog);
    print->setObjectName(QStringLiteral("PrintButton"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    layout->addWidget(all);
    layout->addWidget(one);
    layout->addWidget(print);
    layout->addWidget(cancel);
    QObject::connect(print, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // Closing the dialog in any way but Print gives 0, which PrintCommand takes for no choice. The
    // two codes returned after it are the plain ones, so sheets asked for here come without
    // accruals; the ticked codes, which add them, can only come from an installed print dialog.
    if (ShowModal(dialog) != QDialog::Accepted) {
        return 0;
    }
    return all->isChecked() ? kPrintAllEmployees : kPrintSelectedEmployee;
}

}  // namespace

// Text, title and preset go on unchanged and the answer comes back as it is, so callers compare it
// with the kMsg codes such as kMsgYes and kMsgCancel.
int Form3::AskMessage(const QString& text, const QString& title, int16_t preset) {
    return ShowProgramMessage(text, title, preset);
}

void Form3::DeleteCommand() {
    HScroll2->setFocus();
    // The position in Combo1 is also taken as the position in EmployeeWindowList, where
    // DeleteEmployee looks up the slot, so the two lists must keep the same order.
    const int position = Combo1->currentIndex();
    if (position < 0) {
        Beep();
        return;
    }
    // The employee's cards stay where they are, and the question says so (the stock
    // question of this preset speaks of deleting the card data too).
    const int answer =
        AskMessage(QStringLiteral("Delete this employee name?") + NL2.Raw() +
                       QStringLiteral("The employee's time cards are kept in their card folder."),
                   QStringLiteral("Delete The Current Employee"), kMsgQuestion);
    if (answer != kMsgYes) {
        return;
    }
    DeleteEmployee(position);
    // The count is taken from the list as it stands now, so it is right whether the employee went
    // or stayed, and the result of the delete needs no test.
    ShowCount();
}

void Form3::CopyCommand() {
    // Both questions must be answered Yes; any other answer to either one ends the command before
    // the copy is started.
    if (AskMessage({}, QStringLiteral("Copy Database"), kMsgCopyOverBackup) != kMsgYes) {
        return;
    }
    if (AskMessage({}, QStringLiteral("Copy Database"), kMsgReplaceDatabase) != kMsgYes) {
        return;
    }
    if (IoStatus s = CopyEmployeeDatabase(Today()); !s) {
        AskMessage(s.message, QStringLiteral("Copy Unsuccessful"), kMsgCopyFailed);
    } else {
        AskMessage(QStringLiteral("    The database backup complete.         ") + NL2.Raw(),
                   QStringLiteral("Database Copy Complete"), kMsgNoticeTall);
    }
}

void Form3::RestoreCommand() {
    if (Hooks.EmployeeDatabaseRestore) {
        Hooks.EmployeeDatabaseRestore();
        // The restored table is what the window shows from now on.
        int16_t mode = kLoadAll;
        // The table is read before the list is built from it, and the count comes last because it
        // counts the entries of that list. With no restore installed the command does nothing.
        ReadEmployees(mode);
        NewLoadEmployees();
        ShowCount();
    }
}

void Form3::PrintCommand() {
    FocusBut->setFocus();
    const int answer =
        Hooks.EmployeePrintChoice ? Hooks.EmployeePrintChoice() : AskPrintChoice(this);
    // Anything under 6 ends the command, the 0 of a cancelled choice included, so a print code has
    // to be 6 or higher to get past this line.
    if (answer < 6) {
        return;
    }
    // The code carries two separate answers: whom to print, and whether the accruals go on the
    // sheets. A new code must be added to each test it should pass; left out of both, it would
    // print the selected employee without accruals.
    const bool all = answer == kPrintAllEmployees || answer == kPrintAllEmployeesTicked;
    const bool withAccruals =
        answer == kPrintAllEmployeesTicked || answer == kPrintSelectedEmployeeTicked;
    if (!all && Combo1->currentIndex() < 0) {
        Beep();
        return;
    }
    const int remembered = Combo1->currentIndex();
    std::vector<SheetSource> sources;
    const int first = all ? 0 : remembered;
    // For a complete print of an empty list last is -1, so the loop does not run and no sheet is
    // collected. For the selected employee both ends are the same position, for instance 4 and 4,
    // which gives one sheet.
    const int last = all ? Combo1->count() - 1 : remembered;
    const QString idCaption = Label7[3]->text();
    for (int i = first; i <= last; ++i) {
        const int slot = Combo1->itemData(i).toInt();
        if (!ValidSlot(slot)) {
            continue;
        }
        const EmployeeRecord& e = Emp[slot];
        sources.push_back(SheetSource{idCaption, DisplayEmployee(e), e});
    }
    // Showing the sheets' employees changed the window's working copies: show the selected
    // employee again.
    Combo1_Click();
    const QString printer = CurrentPrinterName();
    // Without a printer, into a PDF file of this computer's folder, through the writer.
    const PdfStore store = [](const QString& path, const QByteArray& pdf, QString& why) {
        // The message of the write goes out through why and its success as the result, which gives
        // the page both the outcome and the reason when the PDF cannot be stored.
        const IoStatus written = ReplaceFileContent(path, pdf);
        why = written.message;
        return written.ok;
    };
    auto page = printer.isEmpty()
                    ? MakeStoredPdfPage(PersonalPath + QStringLiteral("EmployeeInfo.pdf"), store)
                    : MakePrinterPage(printer, QString());
    const bool printed = PrintEmployeeSheets(*page, sources, withAccruals);
    // The print options may have chosen a printer for this print alone.
    SelectPrinter(DefaultPrinter);
    if (!printed) {
        AskMessage(NotPrintedText(QStringLiteral("The employee information"), *page),
                   QStringLiteral("Print Employee Info"), kMsgNotice);
    }
}

// Index 0 shows Picture20 and 2 hides it, each with the heading to match; 1 starts the accrual run
// and 3 opens the access menu.
void Form3::Button1Lbl_Click(int index) {
    switch (index) {
        case 0:
            Picture20->setGeometry(TwipsRect(4845, 5280, 6200, 3135));
            Picture20->show();
            Picture20->raise();
            Label21[0]->setText(QStringLiteral(" Accrued Time "));
            return;
        case 2:
            Picture20->hide();
            Label21[0]->setText(QStringLiteral(" Accrue Time Formula "));
            return;
        case 3: {
            const bool department = !Label1[26]->text().trimmed().isEmpty();
            for (QAction* a : {mitem_deptcards[1], mitem_dept[1]}) {
                a->setEnabled(department);
                if (!department) {
                    // A mark lives in two places: the action's data, which WindowValues reads for
                    // a save, and the tick that Mark puts in front of the text. Both are reset, so
                    // a blank department leaves no department-only mark for the next save to pick
                    // up.
                    a->setData(false);
                    a->setText(QStringLiteral("Department Cards Only"));
                }
            }
            // The chosen item has run its handler by the time the menu closes: each choice
            // toggles its mark once.
            PopUp(*menu_access);
            return;
        }
        case 1:
            CalculateAccrued();
            return;
        default:
            return;
    }
}

void Form3::CalculateAccrued() {
    // The run works from the stored records and ends by showing the selected employee afresh,
    // which would overwrite fields that are still being edited.
    if (editing_) {
        AskMessage(
            QStringLiteral("This function is not available while editing employee information."),
            QStringLiteral("Update Accrued Hours"), kMsgNotice);
        return;
    }
    QAction* chosen = PopUp(*menu_update);
    // A menu closed without a choice gives null, which matches neither item and becomes 0, so the
    // command ends. Entry 1 of the menu is the separator, hence the step from 0 to 2.
    const int16_t which = chosen == mitem_update[0]   ? kUpdateCurrentEmployee
                          : chosen == mitem_update[2] ? kUpdateAllEmployees
                                                      : int16_t{0};
    if (which == 0 || Combo1->currentIndex() < 0) {
        return;
    }
    if (which == kUpdateAllEmployees &&
        AskMessage(QStringLiteral("Updating all employees may take several minutes.") + NL2.Raw() +
                       QStringLiteral("Do you want to proceed ?"),
                   QStringLiteral("Update Accrued Times"), kMsgQuestion) != kMsgYes) {
        return;
    }
    // The value is set for this one box and put back to 0 before the answer is tested, so that
    // Cancel does not leave it standing for later messages.
    MsgShrink = 5000;
    const int basis = AskMessage(
        QStringLiteral("By default, calculations are based only on Regular Hours worked.") +
            NL2.Raw() +
            QStringLiteral("If you would like to also include Overtime Hours, click YES"),
        QStringLiteral("Calculation Method"), kMsgQuestionCancel);
    MsgShrink = 0;
    // Yes and No both go on: the answer itself is the calculation basis that UpdateAccruedTimes
    // hands to CalcSickVac. Only Cancel stops here, before any record is stored.
    if (basis == kMsgCancel) {
        return;
    }
    // The boxes the update shows leave the word at 0.
    const MsgCodeKept ended(0);
    // Qt stacks override cursors, so this call needs its restore further down; a return added
    // between the two would leave the wait cursor on in the whole program.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<int> employeeSlots;
    if (which == kUpdateCurrentEmployee) {
        employeeSlots.push_back(SelectedSlot());
    } else {
        for (int i = 0; i < Combo1->count(); ++i) {
            // The item data is the slot in the employee table, not the place in the list. Slots
            // that are not valid need no test here, since UpdateAccruedTimes passes over them.
            employeeSlots.push_back(Combo1->itemData(i).toInt());
        }
    }
    const int remembered = Combo1->currentIndex();
    UpdateAccruedTimes(employeeSlots, Label11[0]->text(), Label11[1]->text(),
                       static_cast<int16_t>(basis));
    QApplication::restoreOverrideCursor();
    // Choosing the index that is already current sends no signal, so the new accruals would not be
    // shown. The list goes to -1 first, with loading_ set to keep that step from clearing the
    // display, and the way back to the remembered index then runs Combo1_Click.
    loading_ = true;
    Combo1->setCurrentIndex(-1);
    loading_ = false;
    Combo1->setCurrentIndex(remembered);
}

void Form3::CalBut_Click() {
    CalendarCaller caller;
    // These are the labels from which CalculateAccrued takes the period; the two places left null
    // are not used by this caller.
    caller.labels = {Label11[0], Label11[1], nullptr, nullptr};
    caller.placement.window = QPoint(PixelsToTwips(x()), PixelsToTwips(y()));
    Form9 calendar(caller, CalendarRequest{kAccrualCalendar, std::nullopt}, this);
    ShowModal(calendar);
}

void Form3::Label20_RightClick(int index, const QString* answer) {
    if (!editing_) {
        return;
    }
    const QString current = Label20[index]->text();
    QString given;
    // A given answer takes the place of the input dialog, and the rest runs the same. The right
    // click connected in ConnectControls passes none, so there the user is asked.
    if (answer != nullptr) {
        given = *answer;
    } else {
        QInputDialog box(this);
        box.setObjectName(QStringLiteral("ChangeLabel"));
        box.setWindowTitle(QStringLiteral(" Change Label"));
        box.setLabelText(
            QStringLiteral("Enter a new name to replace the current name :      ") + NL2.Raw() +
            current.toUpper() + NL2.Raw() +
            QStringLiteral("WARNING: These changes apply to the entire database.     ") +
            NL2.Raw() + QStringLiteral("DO NOT enter 'Accrue' as part of the label.     "));
        box.setTextValue(ProposedCategoryName(current));
        // The input dialog makes its entry field itself, so the field is looked up among its
        // children, and the guard is left off if there is none.
        if (auto* entry = box.findChild<QLineEdit*>()) {
            GuardKeptText(entry, QString::fromLatin1(kCategoryKeeper));
        }
        if (ShowModal(box) != QDialog::Accepted) {
            return;
        }
        given = box.textValue();
    }
    QString caption;
    if (IoStatus s = RenameCategory(index, given, &caption); !s) {
        AskMessage(QStringLiteral("The new name could not be stored: ") + s.message,
                   QStringLiteral(" Change Label"), kMsgNotice);
        return;
    }
    // The header shows the caption that RenameCategory gave back, not the text as typed. An empty
    // name still goes through RenameCategory, but the header then keeps its old text.
    if (!given.isEmpty()) {
        Label20[index]->setText(caption);
    }
}

void Form3::Image5_Click() {
    // Set for this one long message and cleared after it, as in CalculateAccrued. The list the
    // message speaks of is Combo3, filled in Form_Load.
    MsgShrink = 3050;
    AskMessage(QStringLiteral("All employee time cards are accessible on any computer that has "
                              "Management Access.") +
                   NL2.Raw() +
                   QStringLiteral("You can limit the employee's access to their personal time card "
                                  "to a specific workstation. If specified, their time cards will "
                                  "only be visible to them on that computer.") +
                   NL2.Raw() +
                   QStringLiteral("If the workstation computer name is not in the list then you "
                                  "must go to the workstation and run the Punchwell program. This "
                                  "will register the name of the workstation and it will appear in "
                                  "the list."),
               QStringLiteral("Set Card Access to Specific Workstation"), kMsgNoticeFitted);
    MsgShrink = 0;
}

}  // namespace pw
