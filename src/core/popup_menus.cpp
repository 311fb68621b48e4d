/*
 * Holds the design of the popup menus as one constant table, keeps their changeable state
 * (caption, checked, enabled, visible) in Menus.Items, and turns a chosen item into the answer its
 * window acts on. PopMenu asks the Pop hook for a choice, checks that it belongs to the popped
 * menu and passes it to ChooseMenuItem, which runs the item's action or fills in its codes.
 * DialogCode and PrintMode are shared with the windows and are written here only when an item
 * carries such a code. The state is filled from the table on first use, so callers may change an
 * item through MenuItem without loading first. Items are found by full control name, which is the
 * row's name plus "_" and the index when it has one.
 */
#include "core/popup_menus.h"

#include "core/bounded_array.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_menus.h"

#include <QtGlobal>

#include <array>

namespace pw {

namespace {

using K = MenuAnswerKind;

// name, index, parent, caption, checked, enabled, visible, answer, value
constexpr MenuItemSpec kTree[] = {
    // A card menu nothing pops.
    {"menu_cards", -1, nullptr, "Cards", false, true, true, K::None, 0},
    {"mitem_creatcards", -1, "menu_cards", "Create New Cards", false, true, true, K::None, 0},
    {"mitem_cardmgr", -1, "menu_cards", "View, Edit && Print Cards", false, true, true, K::None, 0},
    {"mitem_createTS", -1, "menu_cards", "Create Time Sheet", false, false, false, K::None, 0},

    {"menu_closecards", -1, nullptr, "closecards", false, true, true, K::None, 0},
    {"mitem_close", -1, "menu_closecards", "Close Card", false, true, true, K::None, 0},
    {"mitem_closeselected", -1, "mitem_close", "Close Selected Card", false, true, true,
     K::ActsThenDialog, kMenuCardsChanged},
    {"mite_closeall", -1, "mitem_close", "Close All Listed Cards", false, true, true,
     K::ActsThenDialog, kMenuCardsChanged},
    {"mitem_blk78", -1, "menu_closecards", "-", false, true, true, K::None, 0},
    {"mitem_open", -1, "menu_closecards", "Re-Open Selected Card", false, true, true,
     K::ActsThenDialog, kMenuCardsChanged},
    {"mitem_blk88", -1, "menu_closecards", "-", false, true, true, K::None, 0},
    {"mitem_deletecards", -1, "menu_closecards", "Delete Cards", false, true, true, K::None, 0},
    {"mitem_deleteselected", -1, "mitem_deletecards", "Delete Selected Card", false, true, true,
     K::ActsThenDialog, kMenuCardsChanged},
    {"mitem_blank8", -1, "mitem_deletecards", "-", false, true, true, K::None, 0},
    {"mitem_deleteall", -1, "mitem_deletecards", "Delete All Listed Cards", false, true, true,
     K::ActsThenDialog, kMenuCardsChanged},

    {"menu_help", -1, nullptr, "help", false, true, true, K::None, 0},
    {"mitem_contents", -1, "menu_help", "Program Guide", false, true, true, K::Acts, 0},
    {"mitem_about", -1, "menu_help", "About", false, true, true, K::Acts, 0},
    {"mitem_blank3", -1, "menu_help", "-", false, true, true, K::None, 0},
    {"mitem_version", -1, "menu_help", "Version # ", false, true, true, K::None, 0},

    {"menu_setup", -1, nullptr, "Setup", false, true, true, K::None, 0},
    {"mitem_editcompany", -1, "menu_setup", "Edit Program Defaults", false, true, true,
     K::DialogClick, kSetupDefaults},
    {"mitem_email", -1, "menu_setup", "Set Email Notifications", false, true, true, K::Dialog,
     kSetupEmail},
    {"mitem_setalarms", -1, "menu_setup", "Set  Alarms", false, true, true, K::Acts, 0},
    {"mitem_defprint", -1, "menu_setup", "Select Default Printer", false, true, true, K::Acts, 0},
    {"mitem_edittask", -1, "menu_setup", "Edit Project List", false, true, true, K::Acts, 0},
    {"mitem_sound", -1, "menu_setup", "Sound On", true, true, true, K::Acts, 0},
    {"mitem_empmsg", -1, "menu_setup", "Enable Employee To Employee Messaging", false, true, true,
     K::Acts, 0},
    {"mitem_empPintcards", -1, "menu_setup", "Employee Time Card Printing", false, true, true,
     K::None, 0},
    {"mitem_empPrtaccess", -1, "mitem_empPintcards", "Enabled", false, true, true, K::Acts, 0},
    {"mitem_empPrtnomoney", -1, "mitem_empPintcards", "Include Back of Card", false, true, true,
     K::Acts, 0},
    {"mitem_pinchange", -1, "menu_setup", "Disable Employee PIN Number Change", false, true, true,
     K::Acts, 0},
    {"mitem_disabledos", -1, "menu_setup", "Disable Command/Terminal Access", true, true, true,
     K::Acts, 0},
    {"mitem_cardquickview", -1, "menu_setup", "Card Quick View", false, true, true, K::None, 0},
    {"mitem_quickview", 0, "mitem_cardquickview", "Enable Quick View", false, true, true, K::Acts,
     0},
    {"mitem_quickview", 2, "mitem_cardquickview", "Disable Quick View", false, false, true, K::Acts,
     0},
    {"mitem_quickview", 4, "mitem_cardquickview", "Information", false, true, true, K::Acts, 0},
    {"mitem_createshortcut", -1, "menu_setup", "Create Desktop Shortcut", false, true, true,
     K::Acts, 0},
    {"mitem_blanky", -1, "menu_setup", "-", false, true, true, K::None, 0},
    {"mitem_backuprestore", -1, "menu_setup", "Backup / Restore Data", false, true, true, K::None,
     0},
    {"mitem_backup", -1, "mitem_backuprestore", "Backup Data", false, true, true, K::Msg,
     kSetupBackup},
    {"mitem_restore", -1, "mitem_backuprestore", "Restore Data", false, true, true, K::Msg,
     kSetupRestore},
    // The card archive, offered beside the backup (a management function).
    {"mitem_blankp", -1, "menu_setup", "-", false, true, true, K::None, 0},
    {"mitem_tuneup", -1, "menu_setup", "Tune Up", false, true, true, K::None, 0},
    {"mitem_archives", 0, "mitem_tuneup", "Create Time Card Archive", false, true, true, K::Acts,
     0},
    {"mitem_archives", 1, "mitem_tuneup", "Retrieve Time Card Archive", false, true, true, K::Acts,
     0},

    {"menu_printCards", -1, nullptr, "PrintCards", false, true, true, K::None, 0},
    {"mitem_prtcard", -1, "menu_printCards", "Print", false, true, false, K::None, 0},
    {"mitem_prtselcard", -1, "menu_printCards", "Print Selected Card", false, true, true, K::Msg,
     kMenuPrintSelected},
    {"mitem_blk55", -1, "menu_printCards", "-", false, true, true, K::None, 0},
    {"mitem_prtallcards", -1, "menu_printCards", "Print All Listed Cards", false, true, true,
     K::Msg, kMenuPrintAllListed},
    {"mitem_brk9", -1, "menu_printCards", "-", false, true, true, K::None, 0},
    {"mitem_exportsel", -1, "menu_printCards", "Export Selected Card", false, true, true,
     K::MsgExport, kMenuPrintSelected},
    {"mitem_brk8", -1, "menu_printCards", "-", false, true, true, K::None, 0},
    {"mitem_exportall", -1, "menu_printCards", "Export All Listed Cards", false, true, true,
     K::MsgExport, kMenuPrintAllListed},

    {"menu_breaks", -1, nullptr, "breaks", false, true, true, K::None, 0},
    {"mitem_brkempt", -1, "menu_breaks", "-", false, true, true, K::None, 0},
    {"mitem_startbreak", -1, "menu_breaks", "Start Your Break", false, true, true, K::Dialog,
     kMenuStartBreak},
    {"mitem_brkemp2", -1, "menu_breaks", "-", false, true, true, K::None, 0},
    {"mitem_endbreak", -1, "menu_breaks", "End Your Break", false, true, true, K::Dialog,
     kMenuEndBreak},
    {"mitem_brkempt4", -1, "menu_breaks", "-", false, true, true, K::None, 0},

    // An employee help menu nothing pops.
    {"menu_empHelp", -1, nullptr, "employeeHelp", false, true, true, K::None, 0},
    {"mitem_empclock", -1, "menu_empHelp", "Program Guide", false, true, true, K::None, 0},
    {"mitem_empabout", -1, "menu_empHelp", "About ...", false, true, true, K::None, 0},
    {"mitem_blk99", -1, "menu_empHelp", "-", false, true, true, K::None, 0},
    {"mitem_cancelempclock", -1, "menu_empHelp", "Cancel", false, true, true, K::None, 0},

    // The open card's projects; the card opening sets the captions and hides what it does
    // not need.
    {"Menu_jobs", -1, nullptr, "Jobs", false, true, true, K::None, 0},
    {"mitem_job", 0, "Menu_jobs", "", false, true, true, K::Acts, 0},
    {"mitem_job", 1, "Menu_jobs", "", false, true, true, K::Acts, 0},
    {"mitem_job", 2, "Menu_jobs", "", false, true, true, K::Acts, 0},
    {"mitem_job", 3, "Menu_jobs", "", false, true, true, K::Acts, 0},
    {"mitem_job", 4, "Menu_jobs", "", false, true, true, K::Acts, 0},
    {"mitem_job", 5, "Menu_jobs", "", false, true, true, K::Acts, 0},
    {"mitem_job", 6, "Menu_jobs", "", false, true, true, K::Acts, 0},
    {"mitem_job", 7, "Menu_jobs", "", false, true, true, K::Acts, 0},
    {"mitem_job", 8, "Menu_jobs", "", false, true, true, K::Acts, 0},
    {"mitem_job", 9, "Menu_jobs", "", false, true, true, K::Acts, 0},
    {"mitem_job", 10, "Menu_jobs", "-", false, true, true, K::None, 0},
    {"mitem_job", 11, "Menu_jobs", "", false, true, true, K::Acts, 0},

    {"Menu_minimize", -1, nullptr, "Minimize To Task Bar", false, true, true, K::None, 0},
    {"mitem_minmize", 0, "Menu_minimize", "Minimize To Task Bar", false, true, true, K::DialogIndex,
     0},
    {"mitem_minmize", 1, "Menu_minimize", "-", false, true, true, K::None, 0},
    {"mitem_minmize", 2, "Menu_minimize", "Minimize To System Tray", false, true, true,
     K::DialogIndex, 0},

    // Design captions: the code in three characters, then the description.
    {"menu_legend", -1, nullptr, "legend", false, true, true, K::None, 0},
    {"mitem_junj", 0, "menu_legend", "*  Management Edited Time", false, true, true, K::Acts, 0},
    {"mitem_junj", 1, "menu_legend", "** Employee Edited Time", false, true, true, K::Acts, 0},
    {"mitem_junj", 2, "menu_legend", "PSLPaid Sick Leave", false, true, true, K::Acts, 0},
    {"mitem_junj", 3, "menu_legend", "SL Unpaid Sick Leave", false, true, true, K::Acts, 0},
    {"mitem_junj", 4, "menu_legend", "PVTPaid Vacation Time", false, true, true, K::Acts, 0},
    {"mitem_junj", 5, "menu_legend", "VT Unpaid Vacation Time", false, true, true, K::Acts, 0},
    {"mitem_junj", 6, "menu_legend", "PPTPaid Personal Time", false, true, true, K::Acts, 0},
    {"mitem_junj", 7, "menu_legend", "PT Unpaid Personal Time", false, true, true, K::Acts, 0},
    {"mitem_junj", 8, "menu_legend", "PCTPaid Comp. Time", false, true, true, K::Acts, 0},
    {"mitem_junj", 9, "menu_legend", "PHTPaid Holiday Time", false, true, true, K::Acts, 0},
    {"mitem_junj", 10, "menu_legend", "PBTPaid Birthday", false, true, true, K::Acts, 0},
    {"mitem_junj", 11, "menu_legend", "B  Break Time", false, true, true, K::Acts, 0},
    {"mitem_junj", 12, "menu_legend", "C  Carried Over To Yesterday's Shift", false, true, true,
     K::Acts, 0},
    {"mitem_junj", 13, "menu_legend", "+  Shift Carried Over To Next Time Card", false, true, true,
     K::Acts, 0},
    {"mitem_junj", 14, "menu_legend", "SA Shift Adjustment", false, true, true, K::Acts, 0},
    {"mitem_junj", 15, "menu_legend", "AC Automatically Clocked Out", false, true, true, K::Acts,
     0},

    {"menu_disableCO", -1, nullptr, "disablecarryover", false, true, true, K::None, 0},
    {"mitem_disableCO", 0, "menu_disableCO", "Disable Carry Over To Previous Day", false, true,
     true, K::Acts, 0},
    {"mitem_disableCO", 1, "menu_disableCO", "-", false, true, true, K::None, 0},
    {"mitem_disableCO", 2, "menu_disableCO", "Enable Carry Over To Previous Day", true, true, true,
     K::Acts, 0},

    {"menu_editmode", -1, nullptr, "editmode", false, true, true, K::None, 0},
    {"mitem_editmode", 0, "menu_editmode", "Use Mouse", false, true, true, K::DialogIndex, 0},
    {"mitem_editmode", 1, "menu_editmode", "-", false, true, true, K::None, 0},
    {"mitem_editmode", 2, "menu_editmode", "Use Keyboard", false, true, true, K::DialogIndex, 0},

    // The open card and its earlier linked cards; the card ribbon's Print button fills them.
    {"menu_prtcard", -1, nullptr, "PrtCard", false, true, true, K::None, 0},
    {"mitem_whatCard", 0, "menu_prtcard", "", false, true, true, K::DialogIndex,
     kMenuFirstCardToPrint},
    {"mitem_whatCard", 1, "menu_prtcard", "", false, true, true, K::DialogIndex,
     kMenuFirstCardToPrint},
    {"mitem_whatCard", 2, "menu_prtcard", "", false, true, true, K::DialogIndex,
     kMenuFirstCardToPrint},
    {"mitem_whatCard", 3, "menu_prtcard", "", false, true, true, K::DialogIndex,
     kMenuFirstCardToPrint},
    {"mitem_whatCard", 4, "menu_prtcard", "", false, true, true, K::DialogIndex,
     kMenuFirstCardToPrint},
    {"mitem_whatCard", 5, "menu_prtcard", "", false, true, true, K::DialogIndex,
     kMenuFirstCardToPrint},

    {"menu_cardnote", -1, nullptr, "Card Note", false, true, true, K::None, 0},
    {"mitem_coms", 0, "menu_cardnote", "Create Status Message", false, false, false, K::None, 0},
    {"mitem_coms", 2, "menu_cardnote", "Add Comment To Card", false, true, true, K::None, 0},

    {"menu_QuickView", -1, nullptr, "QuickView", false, true, true, K::None, 0},

    {"menu_ports", -1, nullptr, "ports", false, true, true, K::None, 0},
    {"mitem_port", 0, "menu_ports", "2525", false, true, true, K::Acts, 0},
    {"mitem_port", 1, "menu_ports", "25", false, true, true, K::Acts, 0},
    {"mitem_port", 2, "menu_ports", "2082", false, true, true, K::Acts, 0},
    {"mitem_port", 3, "menu_ports", "25025", false, true, true, K::Acts, 0},

    {"menu_PRASET", -1, nullptr, "PRA_Settting", false, true, true, K::None, 0},
    {"mitem_praload", 0, "menu_PRASET", "Load Settings", false, true, true, K::DialogIndex, 0},
    {"mitem_praload", 1, "menu_PRASET", "-", false, true, true, K::None, 0},
    {"mitem_praload", 2, "menu_PRASET", "Save Settings", false, true, true, K::DialogIndex, 0},

    {"menu_birthday", -1, nullptr, "Birthday", false, true, true, K::None, 0},
    {"mitem_BDSettings", -1, "menu_birthday", "Settings", false, true, true, K::None, 0},
    {"mitem_mailBD", -1, "mitem_BDSettings", "Announce Birthday as Bulletin", false, true, true,
     K::None, 0},
    {"mitem_onBD", 0, "mitem_mailBD", "Never", true, true, true, K::Acts, 0},
    {"mitem_onBD", 1, "mitem_mailBD", "On Birthday", false, true, true, K::Acts, 0},
    {"mitem_onBD", 2, "mitem_mailBD", "Within 2 Days of Birthday", false, true, true, K::Acts, 0},
    {"mitem_onBD", 3, "mitem_mailBD", "Within 5 Days of Birthday", false, true, true, K::Acts, 0},
    // Nothing prints the birthdays: the two print items stay out of sight.
    {"mitem_printBDL", -1, "mitem_BDSettings", "Print Birthdays Listed", false, false, false,
     K::None, 0},
    {"mitem_printBDA", -1, "mitem_BDSettings", "Print All Birthdays", false, false, false, K::None,
     0},
    {"mitem_blnk", -1, "menu_birthday", "-", false, true, true, K::None, 0},
    {"mitem_BD", 0, "menu_birthday", "", false, true, true, K::None, 0},
    {"mitem_BD", 1, "menu_birthday", "", false, true, true, K::None, 0},
    {"mitem_BD", 2, "menu_birthday", "", false, true, true, K::None, 0},
    {"mitem_BD", 3, "menu_birthday", "", false, true, true, K::None, 0},
    {"mitem_BD", 4, "menu_birthday", "", false, true, true, K::None, 0},
    {"mitem_BD", 5, "menu_birthday", "", false, true, true, K::None, 0},
    {"mitem_BD", 6, "menu_birthday", "", false, true, true, K::None, 0},
    {"mitem_BD", 7, "menu_birthday", "", false, true, true, K::None, 0},
    {"mitem_BD", 8, "menu_birthday", "", false, true, true, K::None, 0},
    {"mitem_BD", 9, "menu_birthday", "", false, true, true, K::None, 0},
    {"mitem_BD", 10, "menu_birthday", "", false, true, true, K::None, 0},
    {"mitem_BD", 11, "menu_birthday", "", false, true, true, K::None, 0},
    {"mitem_BD", 12, "menu_birthday", "", false, true, true, K::None, 0},
    {"mitem_BD", 13, "menu_birthday", "", false, true, true, K::None, 0},
    {"mitem_BD", 14, "menu_birthday", "", false, true, true, K::None, 0},

    // E-mail a card: only an explicit choice e-mails. The print and export window e-mails one
    // card at a time, so "All Cards Listed" is not offered.
    {"Email_Menu", -1, nullptr, "Email", false, true, true, K::None, 0},
    {"mitem_emailit", 0, "Email_Menu", "Selected Cards", false, true, true, K::DialogExport,
     kMenuEmailCard},
    {"mitem_emailit", 1, "Email_Menu", "All Cards Listed", false, false, false, K::None, 0},

    // Time and time-off pickers nothing pops.
    {"hours_menu", -1, nullptr, "Hours", false, true, true, K::None, 0},
    {"hrs_item", 0, "hours_menu", "01", false, true, true, K::None, 0},
    {"hrs_item", 1, "hours_menu", "02", false, true, true, K::None, 0},
    {"hrs_item", 2, "hours_menu", "03", false, true, true, K::None, 0},
    {"hrs_item", 3, "hours_menu", "04", false, true, true, K::None, 0},
    {"hrs_item", 4, "hours_menu", "05", false, true, true, K::None, 0},
    {"hrs_item", 5, "hours_menu", "06", false, true, true, K::None, 0},
    {"hrs_item", 6, "hours_menu", "07", false, true, true, K::None, 0},
    {"hrs_item", 7, "hours_menu", "08", false, true, true, K::None, 0},
    {"hrs_item", 8, "hours_menu", "09", false, true, true, K::None, 0},
    {"hrs_item", 9, "hours_menu", "10", false, true, true, K::None, 0},
    {"hrs_item", 10, "hours_menu", "11", false, true, true, K::None, 0},
    {"hrs_item", 11, "hours_menu", "12", false, true, true, K::None, 0},
    {"minutes_menu", -1, nullptr, "Minutes", false, true, true, K::None, 0},
    {"mins_item", 0, "minutes_menu", "00", false, true, true, K::None, 0},
    {"mins_item", 1, "minutes_menu", "05", false, true, true, K::None, 0},
    {"mins_item", 2, "minutes_menu", "10", false, true, true, K::None, 0},
    {"mins_item", 3, "minutes_menu", "15", false, true, true, K::None, 0},
    {"mins_item", 4, "minutes_menu", "20", false, true, true, K::None, 0},
    {"mins_item", 5, "minutes_menu", "25", false, true, true, K::None, 0},
    {"mins_item", 6, "minutes_menu", "30", false, true, true, K::None, 0},
    {"mins_item", 7, "minutes_menu", "35", false, true, true, K::None, 0},
    {"mins_item", 8, "minutes_menu", "40", false, true, true, K::None, 0},
    {"mins_item", 9, "minutes_menu", "45", false, true, true, K::None, 0},
    {"mins_item", 10, "minutes_menu", "50", false, true, true, K::None, 0},
    {"mins_item", 11, "minutes_menu", "55", false, true, true, K::None, 0},
    {"ampm_menu", -1, nullptr, "ampm", false, true, true, K::None, 0},
    {"ampm_item", 0, "ampm_menu", "am", false, true, true, K::None, 0},
    {"ampm_item", 1, "ampm_menu", "pm", false, true, true, K::None, 0},
    {"fracs_menu", -1, nullptr, "fractionhrs", false, true, true, K::None, 0},
    {"fracs_item", 0, "fracs_menu", ". 0", false, true, true, K::None, 0},
    {"fracs_item", 1, "fracs_menu", ". 5", false, true, true, K::None, 0},
    {"TOPay_menu", -1, nullptr, "TimeOffPay", false, true, true, K::None, 0},
    {"TOPay_mitem", 1, "TOPay_menu", "Personal", false, true, true, K::None, 0},
    {"TOPay_mitem", 2, "TOPay_menu", "Sick    ", false, true, true, K::None, 0},
    {"TOPay_mitem", 3, "TOPay_menu", "Vacation", false, true, true, K::None, 0},
    {"TOPay_mitem", 4, "TOPay_menu", "Comp.   ", false, true, true, K::None, 0},
    {"TOPay_mitem", 5, "TOPay_menu", "Other     ", false, true, true, K::None, 0},

    {"TOScreen_menu", -1, nullptr, "TOScreen", false, true, true, K::None, 0},
    {"EmpAccess_mitem", 0, "TOScreen_menu", "Employee Access", false, true, true, K::DialogIndex,
     0},
    {"EmpAccess_mitem", 1, "TOScreen_menu", "Management Access", false, true, true, K::DialogIndex,
     0},

    {"menu_historyTOF", -1, nullptr, "HistoryTOF", false, true, true, K::None, 0},
    {"mitem_history", 0, "menu_historyTOF", "Selected Employee", false, false, true, K::None, 0},
    {"mitem_history", 1, "menu_historyTOF", "All Employees", false, true, true, K::None, 0},

    {"menu_undo", -1, nullptr, "Undo", false, true, true, K::None, 0},
    {"mitem_undolast", -1, "menu_undo", "Undo Last Edit", false, true, true, K::Msg,
     kMenuUndoLastEdit},
    {"mitemBlanker55", -1, "menu_undo", "-", false, true, true, K::None, 0},
    {"mitem_closeeditor", -1, "menu_undo", "Close Editor - No Save", false, true, true, K::Msg,
     kMenuCloseEditor},

    {"menu_active", -1, nullptr, "ActiveInActive", false, true, true, K::None, 0},
    {"mitem_activeemps", -1, "menu_active", "Show Active Employees", false, true, true, K::Msg,
     kMenuActiveEmployees},
    {"mitem_noactiveemps", -1, "menu_active", "Show In-Active Employees", false, true, true, K::Msg,
     kMenuInactiveEmployees},
};

// The items "Select Default Printer", "Sound On" and "Create Desktop Shortcut" stay; these go
// with the management functions.
// The birthday menu's "Settings" (the birthday bulletin, the birthday lists' printing) is
// management's too: a computer without management functions shows only the birthdays.
constexpr BoundedArray<const char*, 0, 13> kManagementItems = {
    "mitem_editcompany",   "mitem_email",         "mitem_setalarms", "mitem_edittask",
    "mitem_empmsg",        "mitem_empPintcards",  "mitem_pinchange", "mitem_disabledos",
    "mitem_cardquickview", "mitem_backuprestore", "mitem_blanky",    "mitem_blankp",
    "mitem_tuneup",        "mitem_BDSettings"};

// Both ends are inclusive and must match the mitem_junj rows of the table: the legend functions
// look up each index in this range and use the row found without a null check.
constexpr int kLegendFirst = 0;
constexpr int kLegendLast = 15;

// Gives null for a top-level menu, which ends the walks up the tree. The parent is looked up by
// its full control name, so a row that has items under it must carry index -1: a parent stored
// with index 0 would be listed as "name_0" and its plain name would find nothing.
const MenuItemSpec* ParentOf(const MenuItemSpec& spec) {
    return spec.parent ? FindMenuSpec(QString::fromLatin1(spec.parent)) : nullptr;
}

// A row is a submenu as soon as some other row names it as parent; there is no flag for it in the
// table. "mitem_close" is one because "mitem_closeselected" points to it, so giving an item its
// first child also stops it from being choosable.
bool IsSubmenu(const MenuItemSpec& spec) {
    for (const MenuItemSpec& row : kTree) {
        // Compares the text and not the pointers, since equal string literals need not share one
        // address.
        if (row.parent && qstrcmp(row.parent, spec.name) == 0) {
            return true;
        }
    }
    return false;
}

// The top-level menu an item is shown in.
const MenuItemSpec* TopMenuOf(const MenuItemSpec& spec) {
    // Climbs until a row has no parent, for example from mitem_onBD_1 through mitem_mailBD and
    // mitem_BDSettings to menu_birthday. The result is the address of a table row when `spec` is
    // one, and PopMenu relies on that to compare menus by pointer. The parents must not form a
    // loop, or the climb would not end.
    const MenuItemSpec* at = &spec;
    while (const MenuItemSpec* up = ParentOf(*at)) {
        at = up;
    }
    return at;
}

// An item can be chosen when it and every submenu above it is shown and enabled.
bool Reachable(const MenuItemSpec& spec) {
    // Stops before the top-level menu, whose own state plays no part. Looking at the submenus
    // matters because hiding one leaves its items' states alone: with mitem_BDSettings hidden,
    // mitem_onBD_1 still has Visible set, but the walk meets the hidden submenu and refuses it.
    for (const MenuItemSpec* at = &spec; at && at->parent; at = ParentOf(*at)) {
        const MenuItemState& state = MenuItem(MenuItemName(*at));
        if (!state.Visible || !state.Enabled) {
            return false;
        }
    }
    return true;
}

// Hands the item's plain name and its index separately, so mitem_job_3 arrives as "mitem_job" and
// 3. With no Act hook installed nothing is done, yet the choice still counts and ChooseMenuItem
// returns its answer.
void ActOn(const MenuAnswer& answer) {
    if (Hooks.Menus.Act) {
        Hooks.Menus.Act(answer.item, answer.index);
    }
}

}  // namespace

// The span views the constant table, which lives as long as the program, so callers may keep it
// and pointers to its rows. It shows the design only; what an item looks like now is in MenuItem.
std::span<const MenuItemSpec> MenuTree() {
    return kTree;
}

// Builds the key used for both the table lookup and Menus.Items. A negative index means the item
// stands alone: "mitem_about" with -1 stays as it is, while "mitem_job" with 10 becomes
// "mitem_job_10".
QString MenuItemName(const QString& name, int index) {
    return index < 0 ? name : name + QLatin1Char('_') + QString::number(index);
}

QString MenuItemName(const MenuItemSpec& spec) {
    return MenuItemName(QString::fromLatin1(spec.name), spec.index);
}

// Searches row by row and returns the first match, or null for an unknown name. An indexed item is
// found only by its full name: "mitem_job_3" gives a row, but "mitem_job" alone gives null because
// each of its rows has an index. Name and index together must therefore be unique in the table, or
// the later row could not be reached.
const MenuItemSpec* FindMenuSpec(const QString& itemName) {
    for (const MenuItemSpec& row : kTree) {
        if (MenuItemName(row) == itemName) {
            return &row;
        }
    }
    return nullptr;
}

// Runs its body once per loading and is cheap afterwards, so the functions that need the state
// call it first. Without the early return, a later call would put back the design captions and
// marks and lose what the program has changed since.
void LoadMenus() {
    if (Menus.Loaded) {
        return;
    }
    // Entries from an earlier loading are dropped, so that after Loaded is reset the state comes
    // from the table alone.
    Menus.Items.clear();
    for (const MenuItemSpec& row : kTree) {
        // Writes into the map directly. Going through MenuItem would call LoadMenus again while
        // Loaded is still false, and that would never end.
        Menus.Items[MenuItemName(row)] =
            MenuItemState{QString::fromLatin1(row.caption), row.checked, row.enabled, row.visible};
    }
    Menus.Loaded = true;
    // What the window's load does: the sound mark follows the sound switch.
    Menus.Items[QStringLiteral("mitem_sound")].Checked = SoundOn == -1;
}

// Returns the stored state itself, so assigning to the result changes the menu. The name may be
// given plain with its index, or already joined as in "mitem_job_3".
MenuItemState& MenuItem(const QString& name, int index) {
    LoadMenus();
    const auto found = Menus.Items.find(MenuItemName(name, index));
    if (found == Menus.Items.end()) {
        // An unknown name ends the program here instead of creating an empty entry, so names that
        // come from outside must be checked with FindMenuSpec first, as ChooseMenuItem does.
        qFatal("no menu item %s", qPrintable(MenuItemName(name, index)));
    }
    return found->second;
}

// Takes a full control name and carries the choice out as though the user had clicked it. Nothing
// is returned, and nothing is changed or called, when the name is unknown or the item cannot be
// chosen. Otherwise the answer names the item and holds only the codes that its kind sets.
std::optional<MenuAnswer> ChooseMenuItem(const QString& itemName) {
    LoadMenus();
    const MenuItemSpec* spec = FindMenuSpec(itemName);
    // The order of these tests matters: the null check comes before the row is used, and it keeps
    // an unknown name from reaching MenuItem, which would end the program. Top-level menus and
    // submenus only open other items, so they are refused. The separator test reads the current
    // caption and not the design one, so an item recaptioned to "-" while the program runs stops
    // being choosable too.
    if (!spec || !spec->parent || IsSubmenu(*spec) ||
        MenuItem(itemName).Caption == QLatin1String("-") || !Reachable(*spec)) {
        return std::nullopt;
    }
    MenuAnswer answer;
    answer.item = QString::fromLatin1(spec->name);
    answer.index = spec->index;
    switch (spec->kind) {
        // The item is reported by name and index only, and neither DialogCode nor PrintMode is
        // touched.
        case K::None:
            break;
        // Same answer as Dialog, with the click sound played first if a window has installed it.
        case K::DialogClick:
            if (Hooks.Menus.Click) {
                Hooks.Menus.Click();
            }
            answer.dialogCode = spec->value;
            break;
        case K::Dialog:
            answer.dialogCode = spec->value;
            break;
        // Items of one name share a base value and are told apart by index: mitem_whatCard_3
        // answers kMenuFirstCardToPrint + 3, and mitem_minmize_2, whose value is 0, answers 2. The
        // index is part of the answer, so renumbering such rows changes what the window receives.
        case K::DialogIndex:
            answer.dialogCode = static_cast<int16_t>(spec->index + spec->value);
            break;
        case K::DialogExport:
            answer.dialogCode = spec->value;
            answer.printMode = kPrintModeExport;
            break;
        // The code travels only in the returned answer; unlike dialogCode it is not copied to a
        // shared variable below.
        case K::Msg:
            answer.msgCode = spec->value;
            break;
        // Printing and exporting share their codes: "Print Selected Card" and "Export Selected
        // Card" both answer kMenuPrintSelected, and only the print mode set here tells them apart.
        case K::MsgExport:
            answer.msgCode = spec->value;
            answer.printMode = kPrintModeExport;
            break;
        // The Act hook does the whole work. No code is put in the answer, so a DialogCode that the
        // hook leaves behind is not overwritten below.
        case K::Acts:
            ActOn(answer);
            break;
        // The action runs before the code is set, so the caller learns of the change only once it
        // has been made. DialogCode is written after the hook returns and so replaces whatever the
        // action left in it.
        case K::ActsThenDialog:
            ActOn(answer);
            answer.dialogCode = spec->value;
            break;
    }
    // Tests whether a code was set and not whether it is nonzero: mitem_minmize_0 answers 0, and
    // that 0 must still be stored, or the window would read the code of an earlier choice.
    if (answer.dialogCode) {
        // word: the window that popped the menu reads the item's answer here
        DialogCode = *answer.dialogCode;
    }
    // Only the two export kinds get here with a mode; after the other kinds PrintMode keeps its
    // earlier value.
    if (answer.printMode) {
        PrintMode = *answer.printMode;
    }
    return answer;
}

// Returns nothing in several cases that the caller cannot tell apart: an unknown menu, a submenu
// given as the menu, no Pop hook, a dismissed menu, or a choice that was refused.
std::optional<MenuAnswer> PopMenu(const QString& menu, std::optional<QPoint> at) {
    LoadMenus();
    const MenuItemSpec* top = FindMenuSpec(menu);
    // Checked before the hook is called, so the window is asked to pop only a top-level menu of
    // the table.
    if (!top || top->parent || !Hooks.Menus.Pop) {
        return std::nullopt;
    }
    const std::optional<QString> chosen = Hooks.Menus.Pop(menu, at);
    if (!chosen) {
        return std::nullopt;
    }
    const MenuItemSpec* spec = FindMenuSpec(*chosen);
    // The hook's reply is checked against the menu that was popped, so that an item of another
    // menu cannot be carried out. Comparing pointers works because both come from the same table.
    // The menu's own name would pass here, but ChooseMenuItem refuses it for having no parent.
    if (!spec || TopMenuOf(*spec) != top) {
        return std::nullopt;
    }
    return ChooseMenuItem(*chosen);
}

// Moves the code from the front of each legend caption to its end, after a tab and six spaces:
// "PSLPaid Sick Leave" becomes "Paid Sick Leave", the tab, the spaces and "PSL".
void RecaptionLegend() {
    for (int i = kLegendFirst; i <= kLegendLast; ++i) {
        // Starts from the design caption in the table and not from the current one, so a second
        // call gives the same result instead of cutting off three more characters.
        const QString design = QString::fromLatin1(
            FindMenuSpec(MenuItemName(QStringLiteral("mitem_junj"), i))->caption);
        MenuItem(QStringLiteral("mitem_junj"), i).Caption =
            design.mid(3) + QLatin1Char('\t') + QString(6, QLatin1Char(' ')) + LegendCode(i);
    }
}

// The code fills the first three characters of the design caption, padded with spaces when
// shorter: index 2 gives "PSL", index 3 gives "SL" from "SL Unpaid Sick Leave", and index 0 gives
// "*".
QString LegendCode(int index) {
    // An index outside the legend gives an empty string; the test also keeps the lookup below from
    // using a row that does not exist.
    if (index < kLegendFirst || index > kLegendLast) {
        return {};
    }
    const MenuItemSpec* spec = FindMenuSpec(MenuItemName(QStringLiteral("mitem_junj"), index));
    return QString::fromLatin1(spec->caption).left(3).trimmed();
}

// Changes only Visible, so marks, captions and enabled states survive hiding and showing again.
// Items inside a listed submenu need no entry of their own: "Backup Data" cannot be chosen while
// mitem_backuprestore is hidden, because Reachable checks the submenus above it.
void ShowManagementItems(bool shown) {
    for (const char* name : kManagementItems) {
        // Each listed name must exist in the table, since MenuItem ends the program on an unknown
        // one; renaming a row means changing the list as well.
        MenuItem(QString::fromLatin1(name)).Visible = shown;
    }
}

}  // namespace pw
