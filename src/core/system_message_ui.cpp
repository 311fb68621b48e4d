/*
 * Points the message hook at the platform's box, replacing any handler installed earlier.
 */
#include "core/system_message.h"

namespace pw {

void InstallMessageBoxHandler() {
    Hooks.SystemMessage = &ShowSystemMessageBox;
}

}  // namespace pw
