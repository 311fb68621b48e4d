#include "core/notice.h"

#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/system_message.h"

#include <QCoreApplication>

namespace pw {

void ShowNotice() {
    if (Hooks.Notice) {
        Hooks.Notice();
    } else {
        ShowSystemMessage(NoticeText[1], NoticeText[3].trimmed());
    }
}

int16_t AskPassword(int16_t requestCode) {
    DialogCode = requestCode;
    if (Hooks.PasswordPrompt) {
        Hooks.PasswordPrompt();
    } else {
        DialogCode = 0;
    }
    return DialogCode;
}

void EndProgram() {
    if (Hooks.EndProgram) {
        Hooks.EndProgram();
    } else {
        QCoreApplication::exit(0);
    }
}

}  // namespace pw
