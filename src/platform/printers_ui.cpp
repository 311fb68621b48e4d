#include "platform/printers.h"

#include "platform/module_loader.h"
#include "platform/modules/print_module.h"

#include <mutex>
#include <utility>

namespace pw {

namespace {

std::optional<QStringList>& InjectedPrinters() {
    // A test's printers in place of the system's, below the shared state; not program state.
    static std::optional<QStringList> names;
    return names;
}

std::optional<QString>& Current() {
    // The printer this process prints to, chosen as the system's default is; not program state.
    static std::optional<QString> name;
    return name;
}

std::optional<QString>& Pending() {
    // A choice left for the printing module's first load; not program state.
    static std::optional<QString> name;
    return name;
}

void Select(const QString& name) {
    // The walk does not stop at a match: with two printers of one name the last one wins.
    const QStringList installed = InstalledPrinterNames();
    for (const QString& printer : installed) {
        if (printer == name) {
            Current() = printer;
        }
    }
}

// A selection left for the first use is made now, before anything that depends on it.
void SelectPending() {
    if (std::optional<QString> name = std::exchange(Pending(), std::nullopt)) {
        Select(*name);
    }
}

// The printing module, loaded at the first question about printers. Without it there are no
// printers, and the program says once why.
const PrintModule* Printing() {
    // Said once in the process's life, not program state.
    static std::once_flag told;
    QString why;
    const PrintModule* printing = LoadModule<PrintModule>(&why);
    if (printing == nullptr) {
        std::call_once(told, [&why] { qWarning("No printers: %s", qUtf8Printable(why)); });
    }
    return printing;
}

}  // namespace

QStringList InstalledPrinterNames() {
    if (InjectedPrinters()) {
        return *InjectedPrinters();
    }
    const PrintModule* printing = Printing();
    return printing ? printing->PrinterNames() : QStringList();
}

QString SystemDefaultPrinterName() {
    if (InjectedPrinters()) {
        return InjectedPrinters()->isEmpty() ? QString() : InjectedPrinters()->first();
    }
    const PrintModule* printing = Printing();
    return printing ? printing->DefaultPrinterName() : QString();
}

QString CurrentPrinterName() {
    SelectPending();
    if (!Current()) {
        return SystemDefaultPrinterName();
    }
    return *Current();
}

void SelectPrinter(const QString& name) {
    SelectPending();
    Select(name);
}

void SelectPrinterAtFirstUse(const QString& name) {
    SelectPending();
    Pending() = name;
}

void SetInstalledPrintersForTest(std::optional<QStringList> names) {
    InjectedPrinters() = std::move(names);
}

void ResetCurrentPrinterForTest() {
    Current().reset();
    Pending().reset();
}

}  // namespace pw
