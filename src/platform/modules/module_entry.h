// The one entry point of a module: pw_<name>_module(interface version, program version)
// gives the module's service object when both match the module's own, else nullptr.
#pragma once

#include <cstring>

#define PW_MODULE_ENTRY(name, Interface, Implementation)                                     \
    extern "C" __attribute__((visibility("default"))) void* pw_##name##_module(              \
        int interfaceVersion, const char* programVersion) {                                  \
        if (interfaceVersion != Interface::kInterfaceVersion || programVersion == nullptr || \
            std::strcmp(programVersion, PW_VERSION_TEXT) != 0) {                             \
            return nullptr;                                                                  \
        }                                                                                    \
        static Implementation service;                                                       \
        return static_cast<Interface*>(&service);                                            \
    }
