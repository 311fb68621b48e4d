/*
 * Turns a popup menu item, given by name and index, into the work behind it. ActMenuItem searches
 * one table for single items and another for item arrays, and calls the handler it finds. The
 * handlers of the settings switches come from program/menu_switches.h; the others are defined
 * here. Several of these reach windows only through function members of Hooks, and an empty member
 * makes the click do nothing. The about box instead passes its text through the shared MsgLines
 * and MsgShrink, which have to be set before ShowProgramMessage is called.
 */
#include "program/menu_actions.h"

#include "core/codes.h"
#include "core/main_face.h"
#include "core/popup_menus.h"
#include "core/program_message.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"
#include "core/system_message.h"
#include "platform/desktop_shortcut.h"
#include "program/main_gates.h"
#include "program/menu_switches.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <functional>
#include <utility>

#ifndef PW_VERSION_TEXT
// Used when the build defines no version text; the about box then shows 0.0.0.
#define PW_VERSION_TEXT "0.0.0"
#endif

namespace pw {

namespace {

// The composition root wires every window an item opens; a seam left empty (a test that wires
// only what it looks at) opens nothing.
template <class Answer>
void RunIfWired(const std::function<Answer(int16_t)>& hook, int16_t request) {
    if (hook) {
        // The hook's answer is dropped: a menu click has nobody to hand it to.
        hook(request);
    }
}

void SoundMenuClick() {
    if (Hooks.Menus.Click) {
        Hooks.Menus.Click();
    }
}

using Single = void (*)();
using Indexed = void (*)(int16_t);

// Names are matched letter for letter, so an entry such as mite_closeall must keep its spelling.
// The number given to CloseCards or DeleteCards tells the hook which of its commands was chosen.
// mitem_empPrtaccess_Click needs a lambda because it has a parameter; its default does not make it
// fit the Single type.
const std::pair<const char*, Single> kSingles[] = {
    {"mitem_contents", &mitem_contents_Click},
    {"mitem_about", &mitem_about_Click},
    {"mitem_setalarms", &mitem_setalarms_Click},
    {"mitem_defprint", &mitem_defprint_Click},
    {"mitem_edittask", &mitem_edittask_Click},
    {"mitem_sound", &mitem_sound_Click},
    {"mitem_empmsg", &mitem_empmsg_Click},
    {"mitem_empPrtnomoney", &mitem_empPrtnomoney_Click},
    {"mitem_pinchange", &mitem_pinchange_Click},
    {"mitem_disabledos", &mitem_disabledos_Click},
    {"mitem_createshortcut", &mitem_createshortcut_Click},
    {"mitem_closeselected", [] { RunIfWired(Hooks.Menus.CloseCards, 0); }},
    {"mite_closeall", [] { RunIfWired(Hooks.Menus.CloseCards, 1); }},
    {"mitem_open", [] { RunIfWired(Hooks.Menus.CloseCards, 2); }},
    {"mitem_deleteselected", [] { RunIfWired(Hooks.Menus.DeleteCards, 0); }},
    {"mitem_deleteall", [] { RunIfWired(Hooks.Menus.DeleteCards, 1); }},
    {"mitem_empPrtaccess", [] { mitem_empPrtaccess_Click(); }},
};

const std::pair<const char*, Indexed> kArrays[] = {
    {"mitem_quickview", &mitem_quickview_Click},
    {"mitem_job", &mitem_job_Click},
    {"mitem_junj", &mitem_junj_Click},
    {"mitem_disableCO", &mitem_disableCO_Click},
    {"mitem_port", &mitem_port_Click},
    // The birthday announcement is a bulletin: its setting is management's, behind the gate of
    // the bulletin editor.
    {"mitem_onBD",
     [](int16_t index) {
         // The gate stands in this table entry only: a direct call of mitem_onBD_Click does not
         // ask. When the gate is not passed, the check marks and the stored choice stay as they
         // were.
         if (PassManagementGate(kAskBulletinEditor)) {
             mitem_onBD_Click(index);
         }
     }},
    {"mitem_archives", &mitem_archives_Click},
};

}  // namespace

void ActMenuItem(const QString& name, int16_t index) {
    // The sign of the index picks the table, so an array item called with -1, or a single item
    // called with 0, finds nothing and is ignored. The upper bound is not checked here; it is left
    // to the handlers.
    if (index < 0) {
        for (const auto& [item, act] : kSingles) {
            if (name == QLatin1String(item)) {
                act();
                return;
            }
        }
        return;
    }
    for (const auto& [item, act] : kArrays) {
        if (name == QLatin1String(item)) {
            act(index);
            return;
        }
    }
}

void mitem_createshortcut_Click() {
    const QString text = QStringLiteral(
                             "If a shortcut already exists you may end up with "
                             "multiple shortcuts on the desktop.     ") +
                         NL2.Raw() +
                         QStringLiteral(
                             "Are you sure you want to create a new desktop "
                             "shortcut ?     ");
    if (ShowSystemMessage(text, QStringLiteral(" Create Shortcut"), MessageButtons::YesNo,
                          MessageIcon::Information) != kAnswerYes) {
        // Any answer other than Yes ends here, before anything is created.
        return;
    }
    DesktopShortcut shortcut;
    shortcut.name = QStringLiteral("Punchwell");
    shortcut.program = QCoreApplication::applicationFilePath();
    // Made absolute because the shortcut is started from elsewhere, where a relative path would
    // lead to another folder. The same text serves as the working folder and as the program's
    // argument.
    shortcut.workingDir = QDir::cleanPath(QDir(DataPath).absolutePath());
    // The program of this computer, started on this program folder: it takes the folder it
    // works on from its command line.
    shortcut.arguments = {shortcut.workingDir};
    if (!CreateDesktopShortcut(shortcut)) {
        // Only a failure is told, with the desktop folder that was tried; success shows no
        // message.
        ShowSystemMessage(QStringLiteral("The desktop shortcut could not be created.") + NL2.Raw() +
                              DesktopFolder(),
                          QStringLiteral(" Create Shortcut"), MessageButtons::Ok,
                          MessageIcon::Warning);
    }
}

void mitem_contents_Click() {
    if (Hooks.Menus.OpenGuide) {
        Hooks.Menus.OpenGuide();
    }
}

QString AboutBody(int major, int minor, int revision) {
    const QString nl = NL.Raw();
    const QString nl2 = NL2.Raw();
    const QStringList notice = {
        QStringLiteral("This program is protected by copyright law."),
        QStringLiteral("Copying or distributing this program, or any part of it,"),
        QStringLiteral("without the written permission of its maker is not allowed"),
        QStringLiteral("and may result in civil and criminal penalties, which will"),
        QStringLiteral("be sought to the full extent of the law."),
    };
    // Depends on nothing but the three numbers and the line break texts: 2, 5 and 1 give "2.5.1"
    // in the first line.
    return QStringLiteral("Program Version Number:  ") + QString::number(major) + QLatin1Char('.') +
           QString::number(minor) + QLatin1Char('.') + QString::number(revision) + nl2 +
           notice.join(nl) + nl2 + QStringLiteral("Punchwell Software") + nl +
           QStringLiteral("1 Clock Tower Lane") + nl + QStringLiteral("Springfield") + nl2 +
           QStringLiteral("www.punchwell.example   support@punchwell.example") + nl2 +
           QStringLiteral("\u00A9 2024-2026 Punchwell Software");
}

void mitem_about_Click() {
    const QStringList parts = QStringLiteral(PW_VERSION_TEXT).split(QLatin1Char('.'));
    // A part that is missing or not a plain number counts as 0, so "3.1" is shown as 3.1.0 and
    // "2.4.7b" as 2.4.0. Parts after the third are ignored.
    const auto part = [&parts](int i) { return i < parts.size() ? parts[i].toInt() : 0; };
    MsgLines[1] = AboutBody(part(0), part(1), part(2));
    MsgLines[2] = QStringLiteral("About Punchwell");
    MsgShrink = kAboutShrink;
    ShowProgramMessage(kMsgNoticeFitted);
    // MsgShrink is shared by the program's messages; left at kAboutShrink it would still apply to
    // the next one.
    MsgShrink = 0;
}

void mitem_setalarms_Click() {
    // The item's answer to the window that popped the menu: done.
    const DialogCodeKept ended(0);
    RunIfWired(Hooks.Menus.ManagementDialog, kManageAlarms);
}

void mitem_defprint_Click() {
    // The item's answer to the window that popped the menu: done.
    const DialogCodeKept ended(0);
    RunIfWired(Hooks.Menus.ManagementDialog, kManagePrinter);
}

void mitem_edittask_Click() {
    SoundMenuClick();
    RunIfWired(Hooks.Menus.ProjectListEditor, kProjectList);
}

void mitem_job_Click(int16_t index) {
    if (index < 0 || index > 11) {
        return;
    }
    // Pages count from 1 while the menu counts from 0: element 0 gives page 1 and element 11 gives
    // page 12. The page is set even when no main face is active to show it.
    TheOpenCard.PageIndex = static_cast<int16_t>(index + 1);
    SoundMenuClick();
    if (MainFace* face = ActiveMainFace()) {
        face->ShowProjectPage(MenuItem(QStringLiteral("mitem_job"), index).Caption);
    }
}

void mitem_junj_Click(int16_t index) {
    MainFace* face = ActiveMainFace();
    // Without an open card editor there is no place for the code, so the click has no effect.
    if (face && face->CardEditorShown()) {
        face->SetEditorMarker(LegendCode(index));
    }
}

void mitem_port_Click(int16_t index) {
    if (index < 0 || index > 3) {
        return;
    }
    // The caption itself is the port handed on, so changing a caption in the menu changes the port
    // that is chosen.
    const QString port = MenuItem(QStringLiteral("mitem_port"), index).Caption;
    if (Hooks.Menus.SmtpPortChosen) {
        Hooks.Menus.SmtpPortChosen(port);
    }
}

void mitem_archives_Click(int16_t index) {
    // Without this check any index other than 0 would open the retrieve panel.
    if (index < 0 || index > 1) {
        return;
    }
    if (Hooks.Windows.WorkplacePanel) {
        Hooks.Windows.WorkplacePanel(index == 0 ? kPanelArchive : kPanelRetrieveArchive);
    }
}

}  // namespace pw
