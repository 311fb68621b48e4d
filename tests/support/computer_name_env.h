// Sets COMPUTERNAME for one test and puts the old value back.
#pragma once

#include <QString>

#include <optional>

namespace pw::test {

class ComputerNameEnv {
public:
    explicit ComputerNameEnv(const std::optional<QString>& value) {
        // Asked separately because reading an unset variable also gives an empty string; old_
        // stays without a value only when the variable was unset.
        if (qEnvironmentVariableIsSet("COMPUTERNAME")) {
            old_ = qEnvironmentVariable("COMPUTERNAME");
        }
        if (value) {
            qputenv("COMPUTERNAME", value->toUtf8());
        } else {
            // Passing nullopt lets a test run with no computer name set.
            qunsetenv("COMPUTERNAME");
        }
    }
    ~ComputerNameEnv() {
        if (old_) {
            qputenv("COMPUTERNAME", old_->toUtf8());
        } else {
            qunsetenv("COMPUTERNAME");
        }
    }

private:
    std::optional<QString> old_;
};

}  // namespace pw::test
