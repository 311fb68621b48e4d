// While one lives, this thread is stopped by file modes as any user is, also when the tests run
// as root: root's power to read and write past them is set aside (taken from the effective
// capabilities, which keep it permitted) and given back after. A process without that power has
// nothing to set aside.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace pw::test {

class FileModesHeeded {
public:
    FileModesHeeded() {
        if (::syscall(SYS_capget, &header_, saved_) != 0) {
            return;
        }
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
        lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~FileModesHeeded() {
        if (lowered_) {
            ::syscall(SYS_capset, &header_, saved_);
        }
    }
    FileModesHeeded(const FileModesHeeded&) = delete;
    FileModesHeeded& operator=(const FileModesHeeded&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool lowered_ = false;
};

}  // namespace pw::test
