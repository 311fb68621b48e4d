// The e-mail notification settings of the installation: server, recipients, schedule, employees.
#pragma once

#include "core/bounded_array.h"
#include "core/employee_slot.h"
#include "core/fixed_text.h"

#include <cstdint>

namespace pw {

// Only element 1 of the connection texts and elements 1 to 3 of the recipient arrays carry
// data; the other elements are kept as held. Flags are -1 on, 0 off.
struct SmtpSetupRecord {
    static constexpr int kRecordSize = 4375;
    static constexpr int16_t kNotifyEmployee = 9;  // NotifyEmployees value: report this slot
    static constexpr int16_t kDaysApplied = 9;     // NotifyDays[8] once the settings were applied

    BoundedArray<FixedText<255>, 0, 2> MailServer{};     // 0
    BoundedArray<FixedText<255>, 0, 2> SenderAddress{};  // 765
    BoundedArray<FixedText<255>, 0, 2> MailPassword{};   // 1530
    int16_t MailPort{};                                  // 2295
    BoundedArray<FixedText<255>, 0, 5> Recipients{};     // 2297
    BoundedArray<int16_t, 0, 5> RecipientOn{};           // 3827
    int16_t NotifyOn{};                                  // 3839
    FixedText<20> NotifyInterval{};                      // 3841
    int16_t UseSsl{};                                    // 3861
    int16_t UseSpa{};                                    // 3863
    FixedText<3> FromHour{};                             // 3865
    FixedText<2> FromAmPm{};                             // 3868
    FixedText<3> ToHour{};                               // 3870
    FixedText<2> ToAmPm{};                               // 3873
    BoundedArray<int16_t, 0, 8> NotifyDays{};  // 3875: 1 Sunday .. 7 Saturday, 8 the applied mark
    BoundedArray<int16_t, 0, kMaxEmployees> NotifyEmployees{};  // 3893: element n = employee slot n
    FixedText<80> SendFrom{};                                   // 4295

    template <class V>
    void Fields(V& v) {
        v("MailServer", MailServer);
        v("SenderAddress", SenderAddress);
        v("MailPassword", MailPassword);
        v("MailPort", MailPort);
        v("Recipients", Recipients);
        v("RecipientOn", RecipientOn);
        v("NotifyOn", NotifyOn);
        v("NotifyInterval", NotifyInterval);
        v("UseSsl", UseSsl);
        v("UseSpa", UseSpa);
        v("FromHour", FromHour);
        v("FromAmPm", FromAmPm);
        v("ToHour", ToHour);
        v("ToAmPm", ToAmPm);
        v("NotifyDays", NotifyDays);
        v("NotifyEmployees", NotifyEmployees);
        v("SendFrom", SendFrom);
    }

    friend bool operator==(const SmtpSetupRecord&, const SmtpSetupRecord&) = default;
};

}  // namespace pw
