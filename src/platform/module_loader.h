// The parts of the program that need a large library of their own (sounds, printing, mail)
// are built as modules beside the program and loaded at their first use, so that a start
// that plays, prints and mails nothing does not load those libraries at all.
//
// A module "name" is the file libpunchwell_<name>.so in the program's folder. Its one entry
// point, pw_<name>_module, takes the interface version the program was built with and the
// program's version text and gives the module's service object, or nothing when the module
// was built for another interface or another version of the program.
#pragma once

#include <QString>
#include <QStringList>

namespace pw {

// The module file of `name`: "libpunchwell_<name>.so" here.
QString ModuleFileName(const QString& name);

// The service object of the module `name`, loaded at the first call and kept for the life of
// the process; nullptr when it cannot be had, with `why` (when given) set to a message that
// names the file and the reason. A module already in the process (linked in) is used as it
// is; otherwise it is looked for in the running program's own folder only (ModuleFolder()),
// never in the program folder the program works on, and loaded only when CodeFileRefusal
// finds nothing against it.
void* LoadModuleInterface(const char* name, int interfaceVersion, QString* why = nullptr);

// A typed LoadModuleInterface: `Interface` names its module (kModuleName) and its version
// (kInterfaceVersion).
template <class Interface>
Interface* LoadModule(QString* why = nullptr) {
    return static_cast<Interface*>(
        LoadModuleInterface(Interface::kModuleName, Interface::kInterfaceVersion, why));
}

// The folder a module is loaded from: the running program's own (where its executable lies).
QString ModuleFolder();

// Code is run only from a file that nobody but this user and the system's administrator can
// have written: the module or program file `path` is refused unless it is a regular file (not a
// link), and it and its folder belong to this user or to root and may be written by neither their
// group nor others. A folder every workstation writes (the shared program folder) is such a folder
// of others. Empty when the file may be run; else why not, naming the file.
QString CodeFileRefusal(const QString& path);

}  // namespace pw
