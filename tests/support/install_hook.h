// Installs a fake in one hook of the seams (Hooks.Face, Hooks.ProgramMessage, ...) for the
// life of the object and puts the previous hook back when it goes:
//
//     RecordingFace face;
//     InstallHook installed(Hooks.Face, &face);
#pragma once

#include <type_traits>
#include <utility>

namespace pw::test {

template <class Hook>
class InstallHook {
public:
    InstallHook(Hook& slot, std::type_identity_t<Hook> hook)
        : slot_(slot), previous_(std::exchange(slot, std::move(hook))) {}
    ~InstallHook() { slot_ = std::move(previous_); }
    InstallHook(const InstallHook&) = delete;
    InstallHook& operator=(const InstallHook&) = delete;

private:
    Hook& slot_;
    Hook previous_;
};

}  // namespace pw::test
