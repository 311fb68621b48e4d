// The menu window built offscreen: the whole tree walked through the real menus, and menus
// answered through the popup hook.
#include "mainwin/popup_menus_window.h"
#include "core/clock.h"
#include "core/popup_menus.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_menus.h"
#include "core/state_paths.h"
#include "mainwin/main_window.h"
#include "platform/modal.h"
#include "platform/settings_store.h"
#include "program/main_gates.h"
#include "support/fixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace pw::test {
namespace {

// One documented row: its place (menu / submenus / item), caption, design state (c checked,
// d disabled, h hidden) and answer: "" none, "acts", or the words it sets ("D1", "M2P-12").
struct MenuRow {
    // Object names joined by slashes, from the top menu down to the item. The first part names the
    // menu to pop up and the last part the item to choose, so
    // "menu_setup/mitem_backuprestore/mitem_backup" pops menu_setup and picks mitem_backup two
    // levels down.
    const char* path;
    // Compared with the action's raw text, so a literal ampersand stays doubled here. "-" stands
    // for a separator, whatever text the action itself carries.
    const char* caption;
    // The letters must stand in the order c, h, d, because Walk appends them in that order and the
    // strings are compared whole: a hidden and disabled item is "hd", and "dh" would fail.
    const char* state;
    // Written the way AnswerText spells an answer: D, then M, then P, each with its number, so
    // "M2P-12" is message code 2 with print mode -12. Rows with "" or "acts" are passed over by
    // the test that chooses every answering item.
    const char* answer;
};

// clang-format off
const MenuRow kDocumented[] = {
    {"menu_cards/mitem_creatcards", "Create New Cards", "", ""},
    {"menu_cards/mitem_cardmgr", "View, Edit && Print Cards", "", ""},
    {"menu_cards/mitem_createTS", "Create Time Sheet", "hd", ""},
    {"menu_closecards/mitem_close", "Close Card", "", ""},
    {"menu_closecards/mitem_close/mitem_closeselected", "Close Selected Card", "", "D-3333"},
    {"menu_closecards/mitem_close/mite_closeall", "Close All Listed Cards", "", "D-3333"},
    {"menu_closecards/mitem_blk78", "-", "", ""},
    {"menu_closecards/mitem_open", "Re-Open Selected Card", "", "D-3333"},
    {"menu_closecards/mitem_blk88", "-", "", ""},
    {"menu_closecards/mitem_deletecards", "Delete Cards", "", ""},
    {"menu_closecards/mitem_deletecards/mitem_deleteselected", "Delete Selected Card", "", "D-3333"},
    {"menu_closecards/mitem_deletecards/mitem_blank8", "-", "", ""},
    {"menu_closecards/mitem_deletecards/mitem_deleteall", "Delete All Listed Cards", "", "D-3333"},
    {"menu_help/mitem_contents", "Program Guide", "", "acts"},
    {"menu_help/mitem_about", "About", "", "acts"},
    {"menu_help/mitem_blank3", "-", "", ""},
    {"menu_help/mitem_version", "Version # ", "", ""},
    {"menu_setup/mitem_editcompany", "Edit Program Defaults", "", "D-334"},
    {"menu_setup/mitem_email", "Set Email Notifications", "", "D-515"},
    {"menu_setup/mitem_setalarms", "Set  Alarms", "", "acts"},
    {"menu_setup/mitem_defprint", "Select Default Printer", "", "acts"},
    {"menu_setup/mitem_edittask", "Edit Project List", "", "acts"},
    {"menu_setup/mitem_sound", "Sound On", "c", "acts"},
    {"menu_setup/mitem_empmsg", "Enable Employee To Employee Messaging", "", "acts"},
    {"menu_setup/mitem_empPintcards", "Employee Time Card Printing", "", ""},
    {"menu_setup/mitem_empPintcards/mitem_empPrtaccess", "Enabled", "", "acts"},
    {"menu_setup/mitem_empPintcards/mitem_empPrtnomoney", "Include Back of Card", "", "acts"},
    {"menu_setup/mitem_pinchange", "Disable Employee PIN Number Change", "", "acts"},
    {"menu_setup/mitem_disabledos", "Disable Command/Terminal Access", "c", "acts"},
    {"menu_setup/mitem_cardquickview", "Card Quick View", "", ""},
    {"menu_setup/mitem_cardquickview/mitem_quickview_0", "Enable Quick View", "", "acts"},
    {"menu_setup/mitem_cardquickview/mitem_quickview_2", "Disable Quick View", "d", "acts"},
    {"menu_setup/mitem_cardquickview/mitem_quickview_4", "Information", "", "acts"},
    {"menu_setup/mitem_createshortcut", "Create Desktop Shortcut", "", "acts"},
    {"menu_setup/mitem_blanky", "-", "", ""},
    {"menu_setup/mitem_backuprestore", "Backup / Restore Data", "", ""},
    {"menu_setup/mitem_backuprestore/mitem_backup", "Backup Data", "", "M14"},
    {"menu_setup/mitem_backuprestore/mitem_restore", "Restore Data", "", "M15"},
    {"menu_setup/mitem_blankp", "-", "", ""},
    {"menu_setup/mitem_tuneup", "Tune Up", "", ""},
    {"menu_setup/mitem_tuneup/mitem_archives_0", "Create Time Card Archive", "", "acts"},
    {"menu_setup/mitem_tuneup/mitem_archives_1", "Retrieve Time Card Archive", "", "acts"},
    {"menu_printCards/mitem_prtcard", "Print", "h", ""},
    {"menu_printCards/mitem_prtselcard", "Print Selected Card", "", "M1"},
    {"menu_printCards/mitem_blk55", "-", "", ""},
    {"menu_printCards/mitem_prtallcards", "Print All Listed Cards", "", "M2"},
    {"menu_printCards/mitem_brk9", "-", "", ""},
    {"menu_printCards/mitem_exportsel", "Export Selected Card", "", "M1P-12"},
    {"menu_printCards/mitem_brk8", "-", "", ""},
    {"menu_printCards/mitem_exportall", "Export All Listed Cards", "", "M2P-12"},
    {"menu_breaks/mitem_brkempt", "-", "", ""},
    {"menu_breaks/mitem_startbreak", "Start Your Break", "", "D1"},
    {"menu_breaks/mitem_brkemp2", "-", "", ""},
    {"menu_breaks/mitem_endbreak", "End Your Break", "", "D0"},
    {"menu_breaks/mitem_brkempt4", "-", "", ""},
    {"menu_empHelp/mitem_empclock", "Program Guide", "", ""},
    {"menu_empHelp/mitem_empabout", "About ...", "", ""},
    {"menu_empHelp/mitem_blk99", "-", "", ""},
    {"menu_empHelp/mitem_cancelempclock", "Cancel", "", ""},
    {"Menu_jobs/mitem_job_0", "", "", "acts"},
    {"Menu_jobs/mitem_job_1", "", "", "acts"},
    {"Menu_jobs/mitem_job_2", "", "", "acts"},
    {"Menu_jobs/mitem_job_3", "", "", "acts"},
    {"Menu_jobs/mitem_job_4", "", "", "acts"},
    {"Menu_jobs/mitem_job_5", "", "", "acts"},
    {"Menu_jobs/mitem_job_6", "", "", "acts"},
    {"Menu_jobs/mitem_job_7", "", "", "acts"},
    {"Menu_jobs/mitem_job_8", "", "", "acts"},
    {"Menu_jobs/mitem_job_9", "", "", "acts"},
    {"Menu_jobs/mitem_job_10", "-", "", ""},
    {"Menu_jobs/mitem_job_11", "", "", "acts"},
    {"Menu_minimize/mitem_minmize_0", "Minimize To Task Bar", "", "D0"},
    {"Menu_minimize/mitem_minmize_1", "-", "", ""},
    {"Menu_minimize/mitem_minmize_2", "Minimize To System Tray", "", "D2"},
    {"menu_legend/mitem_junj_0", "*  Management Edited Time", "", "acts"},
    {"menu_legend/mitem_junj_1", "** Employee Edited Time", "", "acts"},
    {"menu_legend/mitem_junj_2", "PSLPaid Sick Leave", "", "acts"},
    {"menu_legend/mitem_junj_3", "SL Unpaid Sick Leave", "", "acts"},
    {"menu_legend/mitem_junj_4", "PVTPaid Vacation Time", "", "acts"},
    {"menu_legend/mitem_junj_5", "VT Unpaid Vacation Time", "", "acts"},
    {"menu_legend/mitem_junj_6", "PPTPaid Personal Time", "", "acts"},
    {"menu_legend/mitem_junj_7", "PT Unpaid Personal Time", "", "acts"},
    {"menu_legend/mitem_junj_8", "PCTPaid Comp. Time", "", "acts"},
    {"menu_legend/mitem_junj_9", "PHTPaid Holiday Time", "", "acts"},
    {"menu_legend/mitem_junj_10", "PBTPaid Birthday", "", "acts"},
    {"menu_legend/mitem_junj_11", "B  Break Time", "", "acts"},
    {"menu_legend/mitem_junj_12", "C  Carried Over To Yesterday's Shift", "", "acts"},
    {"menu_legend/mitem_junj_13", "+  Shift Carried Over To Next Time Card", "", "acts"},
    {"menu_legend/mitem_junj_14", "SA Shift Adjustment", "", "acts"},
    {"menu_legend/mitem_junj_15", "AC Automatically Clocked Out", "", "acts"},
    {"menu_disableCO/mitem_disableCO_0", "Disable Carry Over To Previous Day", "", "acts"},
    {"menu_disableCO/mitem_disableCO_1", "-", "", ""},
    {"menu_disableCO/mitem_disableCO_2", "Enable Carry Over To Previous Day", "c", "acts"},
    {"menu_editmode/mitem_editmode_0", "Use Mouse", "", "D0"},
    {"menu_editmode/mitem_editmode_1", "-", "", ""},
    {"menu_editmode/mitem_editmode_2", "Use Keyboard", "", "D2"},
    {"menu_prtcard/mitem_whatCard_0", "", "", "D5"},
    {"menu_prtcard/mitem_whatCard_1", "", "", "D6"},
    {"menu_prtcard/mitem_whatCard_2", "", "", "D7"},
    {"menu_prtcard/mitem_whatCard_3", "", "", "D8"},
    {"menu_prtcard/mitem_whatCard_4", "", "", "D9"},
    {"menu_prtcard/mitem_whatCard_5", "", "", "D10"},
    {"menu_cardnote/mitem_coms_0", "Create Status Message", "hd", ""},
    {"menu_cardnote/mitem_coms_2", "Add Comment To Card", "", ""},
    {"menu_ports/mitem_port_0", "2525", "", "acts"},
    {"menu_ports/mitem_port_1", "25", "", "acts"},
    {"menu_ports/mitem_port_2", "2082", "", "acts"},
    {"menu_ports/mitem_port_3", "25025", "", "acts"},
    {"menu_PRASET/mitem_praload_0", "Load Settings", "", "D0"},
    {"menu_PRASET/mitem_praload_1", "-", "", ""},
    {"menu_PRASET/mitem_praload_2", "Save Settings", "", "D2"},
    {"menu_birthday/mitem_BDSettings", "Settings", "", ""},
    {"menu_birthday/mitem_BDSettings/mitem_mailBD", "Announce Birthday as Bulletin", "", ""},
    {"menu_birthday/mitem_BDSettings/mitem_mailBD/mitem_onBD_0", "Never", "c", "acts"},
    {"menu_birthday/mitem_BDSettings/mitem_mailBD/mitem_onBD_1", "On Birthday", "", "acts"},
    {"menu_birthday/mitem_BDSettings/mitem_mailBD/mitem_onBD_2", "Within 2 Days of Birthday", "", "acts"},
    {"menu_birthday/mitem_BDSettings/mitem_mailBD/mitem_onBD_3", "Within 5 Days of Birthday", "", "acts"},
    {"menu_birthday/mitem_BDSettings/mitem_printBDL", "Print Birthdays Listed", "hd", ""},
    {"menu_birthday/mitem_BDSettings/mitem_printBDA", "Print All Birthdays", "hd", ""},
    {"menu_birthday/mitem_blnk", "-", "", ""},
    {"menu_birthday/mitem_BD_0", "", "", ""}, {"menu_birthday/mitem_BD_1", "", "", ""},
    {"menu_birthday/mitem_BD_2", "", "", ""}, {"menu_birthday/mitem_BD_3", "", "", ""},
    {"menu_birthday/mitem_BD_4", "", "", ""}, {"menu_birthday/mitem_BD_5", "", "", ""},
    {"menu_birthday/mitem_BD_6", "", "", ""}, {"menu_birthday/mitem_BD_7", "", "", ""},
    {"menu_birthday/mitem_BD_8", "", "", ""}, {"menu_birthday/mitem_BD_9", "", "", ""},
    {"menu_birthday/mitem_BD_10", "", "", ""}, {"menu_birthday/mitem_BD_11", "", "", ""},
    {"menu_birthday/mitem_BD_12", "", "", ""}, {"menu_birthday/mitem_BD_13", "", "", ""},
    {"menu_birthday/mitem_BD_14", "", "", ""},
    // Only an explicit choice e-mails, and only the selected card.
    {"Email_Menu/mitem_emailit_0", "Selected Cards", "", "D1P-12"},
    {"Email_Menu/mitem_emailit_1", "All Cards Listed", "hd", ""},
    {"hours_menu/hrs_item_0", "01", "", ""}, {"hours_menu/hrs_item_1", "02", "", ""},
    {"hours_menu/hrs_item_2", "03", "", ""}, {"hours_menu/hrs_item_3", "04", "", ""},
    {"hours_menu/hrs_item_4", "05", "", ""}, {"hours_menu/hrs_item_5", "06", "", ""},
    {"hours_menu/hrs_item_6", "07", "", ""}, {"hours_menu/hrs_item_7", "08", "", ""},
    {"hours_menu/hrs_item_8", "09", "", ""}, {"hours_menu/hrs_item_9", "10", "", ""},
    {"hours_menu/hrs_item_10", "11", "", ""}, {"hours_menu/hrs_item_11", "12", "", ""},
    {"minutes_menu/mins_item_0", "00", "", ""}, {"minutes_menu/mins_item_1", "05", "", ""},
    {"minutes_menu/mins_item_2", "10", "", ""}, {"minutes_menu/mins_item_3", "15", "", ""},
    {"minutes_menu/mins_item_4", "20", "", ""}, {"minutes_menu/mins_item_5", "25", "", ""},
    {"minutes_menu/mins_item_6", "30", "", ""}, {"minutes_menu/mins_item_7", "35", "", ""},
    {"minutes_menu/mins_item_8", "40", "", ""}, {"minutes_menu/mins_item_9", "45", "", ""},
    {"minutes_menu/mins_item_10", "50", "", ""}, {"minutes_menu/mins_item_11", "55", "", ""},
    {"ampm_menu/ampm_item_0", "am", "", ""}, {"ampm_menu/ampm_item_1", "pm", "", ""},
    {"fracs_menu/fracs_item_0", ". 0", "", ""}, {"fracs_menu/fracs_item_1", ". 5", "", ""},
    {"TOPay_menu/TOPay_mitem_1", "Personal", "", ""},
    {"TOPay_menu/TOPay_mitem_2", "Sick    ", "", ""},
    {"TOPay_menu/TOPay_mitem_3", "Vacation", "", ""},
    {"TOPay_menu/TOPay_mitem_4", "Comp.   ", "", ""},
    {"TOPay_menu/TOPay_mitem_5", "Other     ", "", ""},
    {"TOScreen_menu/EmpAccess_mitem_0", "Employee Access", "", "D0"},
    {"TOScreen_menu/EmpAccess_mitem_1", "Management Access", "", "D1"},
    {"menu_historyTOF/mitem_history_0", "Selected Employee", "d", ""},
    {"menu_historyTOF/mitem_history_1", "All Employees", "", ""},
    {"menu_undo/mitem_undolast", "Undo Last Edit", "", "M15"},
    {"menu_undo/mitemBlanker55", "-", "", ""},
    {"menu_undo/mitem_closeeditor", "Close Editor - No Save", "", "M18"},
    {"menu_active/mitem_activeemps", "Show Active Employees", "", "M1"},
    {"menu_active/mitem_noactiveemps", "Show In-Active Employees", "", "M2"},
};
// clang-format on

const char* const kTopCaptions[][2] = {
    {"menu_cards", "Cards"},
    {"menu_closecards", "closecards"},
    {"menu_help", "help"},
    {"menu_setup", "Setup"},
    {"menu_printCards", "PrintCards"},
    {"menu_breaks", "breaks"},
    {"menu_empHelp", "employeeHelp"},
    {"Menu_jobs", "Jobs"},
    {"Menu_minimize", "Minimize To Task Bar"},
    {"menu_legend", "legend"},
    {"menu_disableCO", "disablecarryover"},
    {"menu_editmode", "editmode"},
    {"menu_prtcard", "PrtCard"},
    {"menu_cardnote", "Card Note"},
    {"menu_QuickView", "QuickView"},
    {"menu_ports", "ports"},
    {"menu_PRASET", "PRA_Settting"},
    {"menu_birthday", "Birthday"},
    {"Email_Menu", "Email"},
    {"hours_menu", "Hours"},
    {"minutes_menu", "Minutes"},
    {"ampm_menu", "ampm"},
    {"fracs_menu", "fractionhrs"},
    {"TOPay_menu", "TimeOffPay"},
    {"TOScreen_menu", "TOScreen"},
    {"menu_historyTOF", "HistoryTOF"},
    {"menu_undo", "Undo"},
    {"menu_active", "ActiveInActive"},
};

// What the walk sees of one action, in the documented row's terms.
struct Seen {
    // Built from object names exactly like MenuRow::path, so that the two can be compared as plain
    // strings.
    QString path;
    QString caption;
    QString state;
};

// Appends the tree in pre-order: an item first, then the contents of its submenu, then its next
// sibling. The documented rows are matched by index, so the table has to keep this order, as with
// mitem_close, then its two children, then mitem_blk78.
void Walk(QMenu& menu, const QString& path, std::vector<Seen>& seen) {
    for (QAction* action : menu.actions()) {
        const QString here = path + QLatin1Char('/') + action->objectName();
        QString state;
        if (action->isChecked()) {
            state += QLatin1Char('c');
        }
        if (!action->isVisible()) {
            state += QLatin1Char('h');
        }
        // Qt reports a hidden action as disabled too; the window keeps the item's own state.
        const bool enabled =
            action->isVisible() ? action->isEnabled() : action->property("itemEnabled").toBool();
        // Two hidden items show why the kept state matters: mitem_prtcard is hidden but enabled in
        // its own right and gives "h", while mitem_createTS is hidden and disabled and gives "hd".
        // Asking Qt alone would give "hd" for both.
        if (!enabled) {
            state += QLatin1Char('d');
        }
        const QString caption = action->isSeparator() ? QStringLiteral("-") : action->text();
        // Recorded before going into the submenu, which puts a parent's row ahead of its
        // children's rows.
        seen.push_back({here, caption, state});
        // The item's own path becomes the prefix for its children, so the nesting depth shows in
        // the number of slashes.
        if (action->menu()) {
            Walk(*action->menu(), here, seen);
        }
    }
}

// Depth-first search by object name that returns the first match, or null if the menu and its
// submenus hold none. It does not look at visibility or enabled state, so a test can offer a
// hidden or disabled item as the choice and see whether PopMenu refuses it.
QAction* FindIn(QMenu& menu, const QString& name) {
    for (QAction* action : menu.actions()) {
        if (action->objectName() == name) {
            return action;
        }
        if (action->menu()) {
            // A miss inside one submenu must not end the search; the loop goes on with the
            // remaining siblings.
            if (QAction* inner = FindIn(*action->menu(), name)) {
                return inner;
            }
        }
    }
    // Handed back by a popup hook, null means that the user dismissed the menu.
    return nullptr;
}

// Keeps two outcomes apart that are easy to confuse: "nothing" means no item was chosen, while an
// empty string means an item was chosen that carries no code.
QString AnswerText(const std::optional<MenuAnswer>& answer) {
    if (!answer)
        return QStringLiteral("nothing");
    QString text;
    // Each code is tested for presence, not for zero, because 0 is a real answer: mitem_endbreak
    // gives "D0".
    if (answer->dialogCode)
        text += QStringLiteral("D%1").arg(*answer->dialogCode);
    if (answer->msgCode)
        text += QStringLiteral("M%1").arg(*answer->msgCode);
    if (answer->printMode)
        text += QStringLiteral("P%1").arg(*answer->printMode);
    // Still empty if none of the three codes was set, which is what a chosen item without a
    // handler is expected to give.
    return text;
}

// Reads the shared words themselves, not the returned answer, and spells all three out every time,
// so words left at -1, 0 and 0 read "D-1M0P0".
QString WordsText() {
    return QStringLiteral("D%1M%2P%3").arg(DialogCode).arg(MsgCode).arg(PrintMode);
}

// Gives each test a fresh menu window without a main window around it. Tests script the user
// through Hooks.PopupMenu, which receives the popped menu and returns the chosen action.
class PopupMenuWindowTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        // Set after the base fixture's own set-up so that this value stands. -1 is on and 0 is
        // off, and -1 agrees with the check mark documented for mitem_sound.
        SoundOn = -1;
        form_ = std::make_unique<Form5>();
    }
    void TearDown() override {
        // The window goes before the base fixture takes down its side, the reverse of the order in
        // SetUp.
        form_.reset();
        PunchwellTest::TearDown();
    }
    // The next pop-up chooses `item` (nothing found: dismissed).
    void Choose(const QString& item) {
        // The name is captured by value because the hook runs later, inside PopMenu, when the
        // argument passed to Choose may be gone. The hook stays in place for every later pop-up
        // until another one replaces it.
        Hooks.PopupMenu = ([item](QMenu& m) { return FindIn(m, item); });
    }
    // Tests that build a Form1 reset this first, so that only the main window's own menu window is
    // around.
    std::unique_ptr<Form5> form_;
};

TEST_F(PopupMenuWindowTest, EveryDocumentedItemHasItsCaptionStateAndPlace) {
    // Collects the rows of all the menus in one list, so the order of the menus is checked along
    // with the order of items inside each.
    std::vector<Seen> seen;
    std::vector<QString> tops = form_->MenuNames();
    // Has to stop the test on a mismatch, since the loop below indexes kTopCaptions with the
    // positions of the returned names.
    ASSERT_EQ(tops.size(), std::size(kTopCaptions));
    for (std::size_t i = 0; i < tops.size(); ++i) {
        EXPECT_EQ(tops[i], QLatin1String(kTopCaptions[i][0]));
        QMenu* menu = form_->Menu(tops[i]);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), QLatin1String(kTopCaptions[i][1]));
        // menu_QuickView has a title in kTopCaptions but no row in kDocumented, so this call is
        // expected to add nothing for it.
        Walk(*menu, tops[i], seen);
    }
    // Also fatal, for the same reason: the next loop reads kDocumented by the index of the seen
    // row. An item added to the window needs its row at the matching place in the table.
    ASSERT_EQ(seen.size(), std::size(kDocumented));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const MenuRow& row = kDocumented[i];
        // Names the documented row in any failure below; without it a mismatch in the long list
        // would show only the differing strings.
        SCOPED_TRACE(row.path);
        EXPECT_EQ(seen[i].path, QLatin1String(row.path));
        EXPECT_EQ(seen[i].caption, QLatin1String(row.caption));
        EXPECT_EQ(seen[i].state, QLatin1String(row.state));
    }
}

// The menus are made when one is first asked for, with the items' states of that moment.
TEST_F(PopupMenuWindowTest, TheMenusAreMadeAtTheirFirstUseWithTheItemsStatesThen) {
    const auto menusMade = [] {
        int count = 0;
        // allWidgets also lists widgets that were never shown, so a menu counts from the moment it
        // is constructed.
        for (QWidget* w : QApplication::allWidgets()) {
            count += qobject_cast<QMenu*>(w) != nullptr ? 1 : 0;
        }
        return count;
    };
    // The fixture's window is dropped before counting, so the first count holds no menu that
    // belongs to it.
    form_.reset();
    const int before = menusMade();
    form_ = std::make_unique<Form5>();
    // Bringing the window up to date must not count as a first use: the number of menus has to
    // stay as it was.
    form_->Sync();
    EXPECT_EQ(menusMade(), before);
    // Both changes are made while no menu exists yet, so they can only appear below if the menus
    // are built from the item states of that later moment.
    MenuItem(QStringLiteral("mitem_sound")).Checked = true;
    MenuItem(QStringLiteral("mitem_version")).Caption = QStringLiteral("Version Number :  9");
    // This is the first request for an action, and so the point at which the menus get made.
    QAction* sound = form_->Action(QStringLiteral("mitem_sound"));
    ASSERT_NE(sound, nullptr);
    EXPECT_GT(menusMade(), before);
    EXPECT_TRUE(sound->isChecked());
    EXPECT_EQ(form_->Action(QStringLiteral("mitem_version"))->text(),
              QStringLiteral("Version Number :  9"));
}

TEST_F(PopupMenuWindowTest, ChoosingAnItemReturnsExactlyItsAnswerAndLeavesItInTheWords) {
    // The card panel's procedures run before the answer: -3333 whatever they did.
    QStringList panel;
    // The two hooks stand in for the card panel and note each call with its mode, so the test can
    // check both that the procedure ran and which variant was asked for.
    Hooks.Menus.CloseCards = [&panel](int16_t mode) {
        panel << QStringLiteral("close%1").arg(mode);
    };
    Hooks.Menus.DeleteCards = [&panel](int16_t mode) {
        panel << QStringLiteral("delete%1").arg(mode);
    };
    int answered = 0;
    for (const MenuRow& row : kDocumented) {
        const QString answer = QLatin1String(row.answer);
        // Rows without a code have nothing to compare here, and choosing an "acts" row would run
        // its work.
        if (answer.isEmpty() || answer == QLatin1String("acts"))
            continue;
        const QString path = QLatin1String(row.path);
        // For "menu_closecards/mitem_close/mitem_closeselected" this gives "menu_closecards", and
        // the next line, counting from the end, gives "mitem_closeselected".
        const QString top = path.section(QLatin1Char('/'), 0, 0);
        const QString item = path.section(QLatin1Char('/'), -1);
        SCOPED_TRACE(path.toStdString());
        // -7 occurs as no answer in the table, so a word that still holds it afterwards was
        // certainly not written.
        DialogCode = -7;
        MsgCode = -7;
        PrintMode = -7;
        Choose(item);
        const std::optional<MenuAnswer> got = PopMenu(top);
        ASSERT_TRUE(got.has_value());
        // The answer carries the item's name and index apart; joined again they must give the
        // object name that was chosen, which shows that the right member of a group such as
        // mitem_whatCard answered.
        EXPECT_EQ(MenuItemName(got->item, got->index), item);
        EXPECT_EQ(AnswerText(got), answer);
        // The words the answer names carry it; the others keep what the caller put there. The
        // message code is answered typed only: no window reads it from the word.
        EXPECT_EQ(DialogCode, got->dialogCode.value_or(-7));
        // Holds for rows with a message code too. After mitem_exportall, answered as "M2P-12",
        // PrintMode is -12 while DialogCode and MsgCode are both still -7.
        EXPECT_EQ(MsgCode, -7);
        EXPECT_EQ(PrintMode, got->printMode.value_or(-7));
        ++answered;
    }
    // Guards against a loop that skipped every row and so passed without checking anything.
    EXPECT_GT(answered, 0);
    // The calls follow the table's order: close selected is mode 0, close all is 1 and re-open is
    // 2, all through CloseCards; then delete selected is 0 and delete all is 1.
    EXPECT_EQ(panel, QStringList({"close0", "close1", "close2", "delete0", "delete1"}));
}

TEST_F(PopupMenuWindowTest, ItemsWithoutHandlerOrOutOfReachGiveNoCode) {
    // Choosing an item without a handler only closes the menu; hidden and disabled items, and
    // items under a hidden submenu, cannot be chosen at all.
    const struct {
        const char* menu;
        const char* item;
        // In AnswerText's terms: "" for an item that was chosen but carries no code, "nothing" for
        // one that could not be chosen at all.
        const char* expected;
    } cases[] = {
        {"menu_help", "mitem_version", ""},
        {"menu_birthday", "mitem_printBDL", "nothing"},
        {"menu_birthday", "mitem_BD_3", ""},
        {"menu_printCards", "mitem_prtcard", "nothing"},
        {"Email_Menu", "mitem_emailit_1", "nothing"},
        {"menu_historyTOF", "mitem_history_0", "nothing"},
        // An item of another menu never answers for this one.
        {"menu_breaks", "mitem_backup", "nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Reset for every case, so that a word changed by one case cannot carry over into the
        // next.
        DialogCode = -1;
        MsgCode = 0;
        PrintMode = 0;
        // FindIn looks only inside the menu that pops up, so for the last case it finds no
        // mitem_backup in menu_breaks and the hook returns null.
        Choose(QLatin1String(c.item));
        EXPECT_EQ(AnswerText(PopMenu(QLatin1String(c.menu))), QLatin1String(c.expected));
        // Checked for both outcomes: neither a refused item nor a chosen one without a code may
        // touch the words.
        EXPECT_EQ(WordsText(), QStringLiteral("D-1M0P0"));
    }
}

TEST_F(PopupMenuWindowTest, DismissingLeavesTheSentinelAndEveryItemAsItWas) {
    const struct {
        const char* menu;
        // The value the word holds before the pop-up. It differs between menus (-1, -100, 99,
        // -111, 0), and a dismissal must leave whichever one was there.
        int16_t dialog;
        int16_t msg;
    } sites[] = {{"menu_breaks", -1, 0},     {"Menu_minimize", -1, 0},  {"menu_PRASET", -1, 0},
                 {"menu_editmode", -100, 0}, {"menu_prtcard", -100, 0}, {"TOScreen_menu", 99, 0},
                 {"menu_closecards", 0, 0},  {"menu_setup", 0, 0},      {"menu_printCards", 0, 0},
                 {"menu_undo", 0, 0},        {"menu_active", 0, 0},     {"menu_disableCO", 0, 0},
                 {"menu_birthday", -111, 0}, {"menu_QuickView", 0, 0},  {"Email_Menu", 0, 0}};
    Hooks.PopupMenu = ([](QMenu&) -> QAction* { return nullptr; });
    // A copy of the whole map, not a reference, so that it keeps the states from before the
    // pop-ups.
    const std::map<QString, MenuItemState> before = Menus.Items;
    for (const auto& site : sites) {
        SCOPED_TRACE(site.menu);
        DialogCode = site.dialog;
        MsgCode = site.msg;
        PrintMode = 0;
        EXPECT_FALSE(PopMenu(QLatin1String(site.menu)).has_value());
        EXPECT_EQ(DialogCode, site.dialog);
        EXPECT_EQ(MsgCode, site.msg);
        EXPECT_EQ(PrintMode, 0);
    }
    // Compares the complete maps, so an item added or removed by a dismissed menu would fail as
    // well as a changed state.
    EXPECT_TRUE(Menus.Items == before);
}

TEST_F(PopupMenuWindowTest, AMenuCountsAsOpenAndATimerCannotChangeTheAnswer) {
    // A timer that fires while the break menu is open writes 0 ("End Your Break") into
    // DialogCode; the user then dismisses the menu: nothing was chosen.
    bool openWhilePopped = false;
    // ModalOpen has to be asked from inside the hook, the only moment in this test at which the
    // menu is up; by the time PopMenu returns it must be false again.
    Hooks.PopupMenu = ([&](QMenu&) -> QAction* {
        openWhilePopped = ModalOpen();
        // Plays the part of the timer. 0 is a tempting wrong value, since it equals the real code
        // of mitem_endbreak.
        DialogCode = 0;
        return nullptr;
    });
    DialogCode = -1;
    // The empty result is what tells a dismissal from a choice here; a caller looking at the word
    // alone would see 0 and take it for the end of a break.
    EXPECT_FALSE(PopMenu(QStringLiteral("menu_breaks")).has_value());
    EXPECT_TRUE(openWhilePopped);
    EXPECT_FALSE(ModalOpen());

    // And a choice is the choice, whatever the timer left in the word meanwhile.
    Hooks.PopupMenu = ([&](QMenu& m) -> QAction* {
        DialogCode = 0;
        return FindIn(m, QStringLiteral("mitem_startbreak"));
    });
    const auto answer = PopMenu(QStringLiteral("menu_breaks"));
    ASSERT_TRUE(answer.has_value());
    // The table documents mitem_startbreak as "D1", so both the returned answer and the word must
    // hold that code, the latter replacing the 0 written while the menu was open.
    EXPECT_EQ(answer->dialogCode, kMenuStartBreak);
    EXPECT_EQ(DialogCode, kMenuStartBreak);
}

TEST_F(PopupMenuWindowTest, TheMenusShowTheItemsCurrentStateAtEachPopUp) {
    // The states are changed after the window was built and without telling it, so the pop-ups
    // below have to pick them up by themselves.
    MenuItem(QStringLiteral("mitem_job"), 0).Caption = QStringLiteral("Framing");
    MenuItem(QStringLiteral("mitem_job"), 1).Visible = false;
    // Hides the management entries of the settings menu; the three rows expected below are the
    // ones left visible.
    ShowManagementItems(false);
    QStringList shown;
    Hooks.PopupMenu = ([&](QMenu& m) -> QAction* {
        for (QAction* a : m.actions()) {
            // Only the top level of the popped menu is listed, and hidden actions are left out, so
            // the list matches what a user would see before opening a submenu.
            if (a->isVisible())
                shown << a->objectName() + QLatin1Char('=') + a->text();
        }
        return nullptr;
    });
    PopMenu(QStringLiteral("menu_setup"));
    EXPECT_EQ(shown, QStringList({"mitem_defprint=Select Default Printer", "mitem_sound=Sound On",
                                  "mitem_createshortcut=Create Desktop Shortcut"}));
    // The hook appends to the same list at each pop-up, so the rows of the settings menu must go
    // first.
    shown.clear();
    PopMenu(QStringLiteral("Menu_jobs"));
    // value(0) yields an empty string for an empty list, so an unexpectedly blank menu fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(shown.value(0), QStringLiteral("mitem_job_0=Framing"));
    // The equals sign ends the name: without it the search would also hit mitem_job_10 and
    // mitem_job_11, which are still shown.
    EXPECT_FALSE(shown.join(QLatin1Char(',')).contains(QStringLiteral("mitem_job_1=")));
}

TEST_F(PopupMenuWindowTest, ACheckMarkFollowsTheSwitchNotQtsOwnToggle) {
    // "Sound On" is checked and checkable, so Qt toggles the action itself when it is
    // triggered; the switch must still turn exactly once per choice, and the next pop-up shows
    // the switch's mark.
    std::vector<bool> markShown;
    Hooks.PopupMenu = ([&markShown](QMenu& m) {
        QAction* sound = FindIn(m, QStringLiteral("mitem_sound"));
        // Read before the trigger, so it records the mark the user would see when the menu opens,
        // not the one Qt sets by the click.
        markShown.push_back(sound->isChecked());
        // Triggering makes Qt flip the checkable action, as a real click would, before PopMenu
        // handles the returned choice.
        sound->trigger();
        return sound;
    });
    // Three rounds starting from on: the switch goes off, on, off, so the marks seen at opening
    // are true, false, true. Turning twice per choice would show true every time.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(PopMenu(QStringLiteral("menu_setup")).has_value());
    }
    EXPECT_EQ(markShown, std::vector<bool>({true, false, true}));
    EXPECT_FALSE(MenuItem(QStringLiteral("mitem_sound")).Checked);
    EXPECT_EQ(SoundOn, 0);
}

// Through the real main window: its icons pop the menus of its own menu window, and the
// chosen item does its work.
TEST_F(PopupMenuWindowTest, MainWindowIconsPopTheirMenusAndTheChoiceActs) {
    form_.reset();
    Config.MgmtPasswordRequired = 0;
    Config.MgmtAllowed = -1;
    QStringList programMessages;
    // Stands in for the message window: it notes the line the caller prepared and returns the
    // preset as the answer, so no dialog waits for input.
    Hooks.ProgramMessage = [&programMessages](int16_t preset) {
        programMessages << MsgLines[2];
        return preset;
    };
    Form1 window;
    window.show();
    QStringList popped;
    // Unlike the fixture's Choose, this also notes which menu came up, which ties each icon to its
    // menu. The list is shared by reference and the item name is copied for the later call.
    const auto choose = [&popped](const QString& item) {
        Hooks.PopupMenu = [&popped, item](QMenu& m) {
            popped << m.objectName();
            return FindIn(m, item);
        };
    };

    choose(QStringLiteral("mitem_sound"));
    QTest::mouseClick(window.Icons().iconbutton[kIconSettings], Qt::LeftButton);
    // One choice turns the sound from -1 to 0, and the next check shows that the change reached
    // the stored settings too.
    EXPECT_EQ(SoundOn, 0);
    EXPECT_EQ(GetSetting(QStringLiteral("Setup"), QStringLiteral("Sound")), "False");

    choose(QStringLiteral("mitem_about"));
    QTest::mouseClick(window.Icons().iconbutton[kIconHelp], Qt::LeftButton);
    EXPECT_EQ(programMessages, QStringList({"About Punchwell"}));

    // The settings menu shows the printing mark from the code before it pops.
    CardPrintCode = "0005";
    choose(QStringLiteral("mitem_empPrtaccess"));
    QTest::mouseClick(window.Icons().iconbutton[kIconSettings], Qt::LeftButton);
    // The choice turned "0005" into "1000": the code as a whole is rewritten, not just one of its
    // digits.
    EXPECT_EQ(CardPrintCode.Raw(), "1000");
    // The icons popped their menus in the order clicked, with exactly one pop-up for each click.
    EXPECT_EQ(popped, QStringList({"menu_setup", "menu_help", "menu_setup"}));
    // All three chosen items act on their own and answer no code, so both words must still be 0.
    EXPECT_EQ(DialogCode, 0);
    EXPECT_EQ(MsgCode, 0);
}

// The bar above the rack opens the birthday menu. With nobody's birthday near it holds its
// settings alone, with no empty white rows under them; with one, that birthday's row.
TEST_F(PopupMenuWindowTest, TheRacksBarOpensTheBirthdayMenuWithNoEmptyRows) {
    form_.reset();
    Config.MgmtAllowed = -1;
    // The clock is fixed before the window is built, so that which birthdays count as near does
    // not depend on the day the test runs.
    SetClock(QDateTime(QDate(2026, 12, 30), QTime(9, 0)));
    Form1 window;
    window.show();
    struct Shown {
        QStringList rows;
        int height = 0;
    };
    Shown shown;
    Hooks.PopupMenu = [&shown](QMenu& m) -> QAction* {
        // Starts afresh at each pop-up; otherwise the second click would add its rows to those of
        // the first.
        shown = {};
        for (QAction* a : m.actions()) {
            if (a->isVisible()) {
                shown.rows << (a->isSeparator() ? QStringLiteral("-") : a->text());
            }
        }
        // The hook sees the menu without it being on screen, so the height comes from the size
        // hint, which Qt works out from the visible actions.
        shown.height = m.sizeHint().height();
        return nullptr;
    };
    QWidget* bar = window.Chrome().Image7[3];
    // Clicking a hidden bar would prove nothing, so the test stops here if it is not shown.
    ASSERT_TRUE(bar->isVisible());
    QTest::mouseClick(bar, Qt::LeftButton);
    // The separator above the birthdays has to be hidden as well when no birthday follows it.
    EXPECT_EQ(shown.rows, QStringList({"Settings"}));
    const int settingsAlone = shown.height;
    // The comparison at the end multiplies this height, and zero would make that check
    // meaningless.
    ASSERT_GT(settingsAlone, 0);

    // The employee is added after the first pop-up and the window is not told, so the second click
    // must build its rows from the current records.
    Emp[1] = EmployeeRecord{};
    Emp[1].FirstName = "Alan";
    Emp[1].LastName = "Turing";
    Emp[1].Active = -1;
    Emp[1].Birthdate = 1123090;  // today
    QTest::mouseClick(bar, Qt::LeftButton);
    EXPECT_EQ(shown.rows, QStringList({"Settings", "-", "Dec 30 - Alan Turing"}));
    // Two rows more, not sixteen.
    EXPECT_LT(shown.height, 4 * settingsAlone);
}

TEST_F(PopupMenuWindowTest, DisableQuickViewFromTheSettingsMenuPutsTheCardFaceAway) {
    form_.reset();
    Config.MgmtPasswordRequired = 0;
    Config.MgmtAllowed = -1;
    Form1 window;
    window.show();
    // Starts from quick view switched on, with the menu items to match. The item to disable it is
    // disabled by design and could not be chosen unless it were enabled here.
    QuickView = -1;
    MenuItem(QStringLiteral("mitem_quickview"), 0).Enabled = false;
    MenuItem(QStringLiteral("mitem_quickview"), 2).Enabled = true;
    // Shown by hand, so that finding it hidden afterwards is the effect of the menu choice.
    window.Face().Panel1->show();
    Hooks.PopupMenu = [](QMenu& m) { return FindIn(m, QStringLiteral("mitem_quickview_2")); };
    QTest::mouseClick(window.Icons().iconbutton[kIconSettings], Qt::LeftButton);
    // isHidden reports the panel's own hidden flag, whereas isVisible would also turn false if
    // merely a parent were hidden.
    EXPECT_TRUE(window.Face().Panel1->isHidden());
    EXPECT_EQ(QuickView, 0);
    // The two items swap: once quick view is off, enabling it is on offer and disabling it is not.
    EXPECT_TRUE(MenuItem(QStringLiteral("mitem_quickview"), 0).Enabled);
    EXPECT_FALSE(MenuItem(QStringLiteral("mitem_quickview"), 2).Enabled);
}

}  // namespace
}  // namespace pw::test
