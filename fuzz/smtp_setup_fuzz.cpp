// Any bytes as the e-mail settings PwlSMTPSetup.inf: their load and the queue line of an
// automatic clock-out of every employee the settings mark as reported.
#include "cards/card_save.h"
#include "core/smtp_setup_record.h"
#include "core/state_dialogs.h"
#include "store/small_files.h"
#include "support/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pw;
    fuzz::StartInput();
    fuzz::PutFile(QLatin1String(kSmtpSetupFile), fuzz::Bytes(data, size));
    if (!LoadSMTPSetup()) {
        return 0;
    }
    for (int slot = 1; slot <= 200; ++slot) {
        if (SmtpSetup.NotifyEmployees[slot] == SmtpSetupRecord::kNotifyEmployee) {
            (void)AutoOutNotifyLine(slot, QStringLiteral("Dec 14 2026"),
                                    QStringLiteral("05:15 pm"));
        }
    }
    return 0;
}
