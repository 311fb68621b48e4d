#include "core/notice.h"

#include "core/codes.h"
#include "core/seams.h"
#include "core/system_message.h"

#include <cstdlib>

namespace pw {

void ShowNotice(const NoticeRequest& notice) {
    if (Hooks.Notice) {
        Hooks.Notice(notice);
    } else {
        ShowSystemMessage(notice.text, notice.caption.trimmed());
    }
}

int16_t AskPassword(int16_t requestCode) {
    return Hooks.PasswordPrompt ? Hooks.PasswordPrompt(requestCode) : kPromptCancelled;
}

void EndProgram() {
    if (Hooks.EndProgram) {
        Hooks.EndProgram();
        return;
    }
    // Not a request to an event loop, which may not run yet (the start-up prompt comes before
    // it) and which a caller could run again: the program must not go on.
    std::exit(EXIT_SUCCESS);
}

}  // namespace pw
