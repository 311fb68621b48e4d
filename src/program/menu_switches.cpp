/*
 * Carries out the settings items of the popup menus, moving the menu's marks, the program-wide
 * variables and the stored settings together. A setting is stored as a value in the settings
 * store, as a switch file whose presence is the answer, or as a two-byte record for the birthday
 * choice. For messaging and quick view the order of steps matters: switching on writes the file
 * first and changes the state only on success, while switching off changes the state first, so it
 * holds for this run even if the file cannot be removed. Printing and PIN codes share StoreCode,
 * which also updates the station files.
 */
#include "program/menu_switches.h"

#include "cards/carry_over.h"
#include "core/codes.h"
#include "core/data_names.h"
#include "core/employee_slot.h"
#include "core/main_face.h"
#include "core/notice.h"
#include "core/popup_menus.h"
#include "core/program_message.h"
#include "core/seams.h"
#include "core/settings_write.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "core/switch_files.h"
#include "core/system_message.h"
#include "platform/file_steps.h"
#include "platform/settings_store.h"
#include "program/station_files.h"
#include "store/small_files.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <fcntl.h>
#include <unistd.h>

namespace pw {

namespace {

// Gives the live menu state by reference, so assigning to its members changes the menu itself.
// Index -1 stands for a single item.
MenuItemState& Item(const char* name, int index = -1) {
    return MenuItem(QString::fromLatin1(name), index);
}

// Takes the title first and the text second, the reverse of ShowSystemMessage.
void Report(const QString& title, const QString& text) {
    ShowSystemMessage(text, title, MessageButtons::Ok, MessageIcon::Warning);
}

QString NotSaved(const QString& what) {
    return QStringLiteral("The setting could not be saved (%1).").arg(what) + NL2.Raw() +
           QStringLiteral("Please check that this computer may write to the program folder.");
}

// The password prompt for `request`, as the popping windows show it.
bool Granted(int16_t request) {
    return AskPassword(request) != kPromptCancelled;
}

// Printing and PIN change codes go to the settings store and to the shared station files.
void StoreCode(const QString& key, const QString& code) {
    const bool saved = SaveSetting(QLatin1String(kSetupSection), key, code);
    // Both results are taken before either is tested, so a failed settings store does not keep the
    // station files from being written. DateFile is handed no code, which is why the callers set
    // CardPrintCode or PinChangeCode first.
    const bool shared = DateFile();
    if (!saved || !shared) {
        // One message covers both places; when both failed it names the settings store.
        Report(QStringLiteral("Setting Not Saved"),
               NotSaved(saved ? QStringLiteral("shared settings files")
                              : QStringLiteral("settings store")));
    }
}

}  // namespace

QString MarkerNotSaved(const IoStatus& status) {
    return QStringLiteral("The setting could not be saved.") + NL2.Raw() + status.message;
}

void mitem_sound_Click() {
    MenuItemState& item = Item("mitem_sound");
    item.Checked = !item.Checked;
    // On is -1 and off is 0, as for QuickView and NoCarryOver; EmpMsgOn uses 1 for on.
    SoundOn = item.Checked ? -1 : 0;
    SaveSetting(QLatin1String(kSetupSection), QStringLiteral("Sound"),
                item.Checked ? QStringLiteral("True") : QStringLiteral("False"));
}

void mitem_empmsg_Click() {
    // Asks for the opposite of the present mark. The mark is left to EnableEmpMsg, because it may
    // change to on only once the file exists.
    EnableEmpMsg(Item("mitem_empmsg").Checked ? 0 : 1);
}

bool EnableEmpMsg(int16_t mode) {
    if (mode == 1) {
        // The file comes first: if it cannot be made, the flag and the mark keep their old state.
        if (const IoStatus made = MakeSwitchFile(SwitchFile::EmployeeMessaging); !made) {
            Report(QStringLiteral("Messaging Not Enabled"), MarkerNotSaved(made));
            return false;
        }
        EmpMsgOn = 1;
        Item("mitem_empmsg").Checked = true;
        return true;
    }
    // Cleared before the file is removed, so messaging stops now even if the removal fails. The
    // file left behind would switch it on again at the next start.
    EmpMsgOn = 0;
    Item("mitem_empmsg").Checked = false;
    if (const IoStatus removed = RemoveSwitchFile(SwitchFile::EmployeeMessaging); !removed) {
        Report(QStringLiteral("Messaging Disabled"),
               QStringLiteral("Messaging is off until the program starts again, but it could "
                              "not be switched off for good.") +
                   NL2.Raw() + removed.message);
        // False here means the change was not stored; messaging is off for this run all the same.
        return false;
    }
    return true;
}

void mitem_empPrtaccess_Click(bool forceOn) {
    MenuItemState& access = Item("mitem_empPrtaccess");
    QString code;
    // A plain click toggles. With the back mark set, a click on checked printing gives "1000" and
    // the next click gives "0005"; with forceOn set the first branch is never taken.
    if (access.Checked && !forceOn) {
        access.Checked = false;
        code = QString::fromLatin1(kPrintingOff);
    } else {
        access.Checked = true;
        code = QString::fromLatin1(Item("mitem_empPrtnomoney").Checked ? kPrintingWithBack
                                                                       : kPrintingFront);
    }
    CardPrintCode = code;
    StoreCode(QStringLiteral("NEPA"), code);
}

void mitem_empPrtnomoney_Click() {
    MenuItemState& back = Item("mitem_empPrtnomoney");
    // The mark has to change before the call below, which reads it to choose the code. With
    // printing off and the back unmarked, one click marks the back, switches printing on and
    // stores "0005"; another click stores "0000" and printing stays on.
    back.Checked = !back.Checked;
    mitem_empPrtaccess_Click(true);
}

void mitem_pinchange_Click() {
    MenuItemState& item = Item("mitem_pinchange");
    item.Checked = !item.Checked;
    // The mark means that the change is blocked, so checked gives "1000" and unchecked "0000".
    const QString code = QString::fromLatin1(item.Checked ? kPinChangeBlocked : kPinChangeAllowed);
    PinChangeCode = code;
    StoreCode(QStringLiteral("PinChange"), code);
}

void mitem_disabledos_Click() {
    MenuItemState& item = Item("mitem_disabledos");
    // The folder that lets the next start leave access on, as the start looks it up. One that
    // cannot be looked up is neither made nor removed: the press holds for this run, and the
    // user hears why it may not hold at the next start.
    const QString title = QStringLiteral("Command/Terminal Access");
    // The mark and the folder are opposites: a checked item means access is blocked, while the
    // folder's presence leaves access open at the next start. Switching the block on therefore
    // removes the folder, and asks for no password.
    if (!item.Checked) {
        item.Checked = true;
        const SwitchLook look = LookUpSwitch(SwitchFile::ConsoleAccess);
        if (!look.Known()) {
            Report(title, QStringLiteral("The block is on until the program starts again, but "
                                         "the setting for the next start could not be checked. ") +
                              look.why);
        } else if (look.there) {
            if (const IoStatus removed = RemoveSwitchFile(SwitchFile::ConsoleAccess); !removed) {
                Report(title,
                       QStringLiteral("The block is on until the program starts again, but it "
                                      "could not be kept on for the next start. ") +
                           removed.message);
            }
        }
        return;
    }
    if (!Granted(kAskCommandAccess)) {
        // A cancelled prompt leaves the mark and the folder untouched.
        return;
    }
    // The block is lifted for this run before the question is put; the answer decides only about
    // the next start.
    item.Checked = false;
    if (Hooks.Menus.Beep) {
        Hooks.Menus.Beep();
    }
    const QString text =
        QStringLiteral(
            "This function will be deactivated until you reactivate it or you "
            "restart Punchwell.   ") +
        NL2.Raw() + NL.Raw() +
        QStringLiteral("Do you want this function deactivated each time you start Punchwell ?") +
        NL2.Raw();
    const int answer = ShowSystemMessage(text, QStringLiteral("Deactivate Command/Terminal Access"),
                                         MessageButtons::YesNo, MessageIcon::Question);
    if (answer != kAnswerYes) {
        return;
    }
    const SwitchLook look = LookUpSwitch(SwitchFile::ConsoleAccess);
    if (!look.Known()) {
        Report(title, QStringLiteral("The block is off until the program starts again, but it "
                                     "could not be kept off for the next start. ") +
                          look.why);
    } else if (!look.there) {
        // Reached only when the look-up succeeded and found nothing, so an existing folder is not
        // made again.
        if (const IoStatus made = MakeSwitchFile(SwitchFile::ConsoleAccess); !made) {
            Report(title, QStringLiteral("The block is off until the program starts again, but it "
                                         "could not be kept off for the next start. ") +
                              made.message);
        }
    }
}

void mitem_quickview_Click(int16_t index) {
    if (index == 4) {
        MsgLines[1] = QStringLiteral(
                          "When Quick View is enabled you can RIGHT CLICK on any card "
                          "in the rack to view the employee's current status.       ") +
                      NL2.Raw() +
                      QStringLiteral("You CANNOT edit the card while Quick View mode.") + NL.Raw();
        MsgLines[2] = QStringLiteral("Card Quick View");
        ShowProgramMessage(kMsgNoticeTall);
        return;
    }
    if (index == 0) {
        if (!Granted(kAskQuickView)) {
            return;
        }
        // Made before any state changes, so a failure leaves quick view off and its enable item
        // still available.
        if (const IoStatus made = MakeSwitchFile(SwitchFile::QuickView); !made) {
            ShowProgramMessage(MarkerNotSaved(made), QStringLiteral("Quick View Not Enabled"),
                               kMsgNotice);
            return;
        }
        // These two items show the state by which of them can be chosen, not by a check mark:
        // while quick view is on, only the disable item is enabled.
        Item("mitem_quickview", 0).Enabled = false;
        Item("mitem_quickview", 2).Enabled = true;
        QuickView = -1;
        return;
    }
    if (index == 2) {
        if (MainFace* face = ActiveMainFace()) {
            // Done before the mode ends, so that a card face opened by quick view does not stay on
            // screen.
            face->HideCardFace();
        }
        Item("mitem_quickview", 0).Enabled = true;
        Item("mitem_quickview", 2).Enabled = false;
        QuickView = 0;
        if (const IoStatus removed = RemoveSwitchFile(SwitchFile::QuickView); !removed) {
            Report(QStringLiteral("Quick View"),
                   QStringLiteral("Quick view is off until the program starts again, but it "
                                  "could not be switched off for good.") +
                       NL2.Raw() + removed.message);
        }
    }
}

void mitem_disableCO_Click(int16_t index) {
    // Elements 0 and 2 are the two choices; any other index is ignored.
    if (index != 0 && index != 2) {
        return;
    }
    const bool disable = index == 0;
    Item("mitem_disableCO", 0).Checked = disable;
    Item("mitem_disableCO", 2).Checked = !disable;
    OpenCard& card = TheOpenCard;
    // Set before the slot is checked, so without an open card the marks and this flag still
    // change, but nothing is stored.
    card.NoCarryOver = disable ? -1 : 0;
    if (!ValidSlot(card.CardSlot)) {
        return;  // no card is open: nobody's setting to keep
    }
    const EmployeeRecord& emp = Emp[card.CardSlot];
    QString key = CarryOverKey(emp.EmployeeNumber.Raw());
    // The last name serves as the key only when the employee number yields none.
    if (key.isEmpty()) {
        key = CarryOverKey(emp.LastName.Raw());
    }
    // With neither key there is nowhere to store the setting: it stays on the open card and no
    // message is shown.
    if (key.isEmpty()) {
        return;
    }
    // The stored value answers "is carry-over disabled", so "True" means no carry-over.
    if (!SaveSetting(QLatin1String(kNoCoSection), key,
                     disable ? QStringLiteral("True") : QStringLiteral("False"))) {
        Report(QStringLiteral("Setting Not Saved"),
               QStringLiteral("The carry-over setting applies to this card only: it could not "
                              "be saved."));
    }
}

void mitem_onBD_Click(int16_t index) {
    if (index < 0 || index > 3) {
        return;
    }
    for (int i = 0; i <= 3; ++i) {
        // Exactly one of the four marks is set, whichever was set before.
        Item("mitem_onBD", i).Checked = i == index;
    }
    // "Never" takes the birthday sign away at once (and the other choices bring it back).
    if (Hooks.GuardStateChanged) {
        Hooks.GuardStateChanged();
    }
    const FoundFile target = PathForWriting(DataPath + QString::fromLatin1(kBirthdayFile));
    const QString& path = target.path;
    ClearAttr(path);
    QByteArray bytes(2, '\0');
    // Fixed as two bytes, low byte first, whatever the machine's own order: choice 2 is stored as
    // 02 00. ReadBirthdayChoice reads the same form.
    qToLittleEndian<int16_t>(index, bytes.data());
    // A path that could not be settled is tested first, so no write is tried then. After a failure
    // the new mark stays, though the choice was not stored.
    if (target.Failed() || !RecordFile(path, 2).Write(1, bytes)) {
        Report(QStringLiteral("Setting Not Saved"), NotSaved(QString::fromLatin1(kBirthdayFile)));
    }
    if (MainFace* face = ActiveMainFace()) {
        // Comes after the write, so a check that reads the stored choice finds the new one.
        face->CheckBulletins();
    }
    if (Hooks.Windows.CheckMgrMail) {
        Hooks.Windows.CheckMgrMail(true);
    }
}

std::optional<int16_t> ReadBirthdayChoice() {
    const std::optional<QByteArray> bytes =
        RecordFile(DataPath + QString::fromLatin1(kBirthdayFile), 2).Read(1);
    if (!bytes) {
        return std::nullopt;
    }
    const int16_t value = qFromLittleEndian<int16_t>(bytes->constData());
    // The file may hold any two bytes: 05 00 reads as 5 and FF FF as -1, and both count as no
    // choice, so callers can use the result as an item index.
    if (value < 0 || value > 3) {
        return std::nullopt;
    }
    return value;
}

}  // namespace pw
