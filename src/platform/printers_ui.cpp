#include "platform/printers.h"

#include <QPrinterInfo>

namespace pw {

namespace {

std::optional<QStringList>& InjectedPrinters() {
    static std::optional<QStringList> names;
    return names;
}

std::optional<QString>& Current() {
    static std::optional<QString> name;
    return name;
}

}  // namespace

QStringList InstalledPrinterNames() {
    if (InjectedPrinters()) {
        return *InjectedPrinters();
    }
    return QPrinterInfo::availablePrinterNames();
}

QString SystemDefaultPrinterName() {
    if (InjectedPrinters()) {
        return InjectedPrinters()->isEmpty() ? QString() : InjectedPrinters()->first();
    }
    return QPrinterInfo::defaultPrinterName();
}

QString CurrentPrinterName() {
    if (!Current()) {
        return SystemDefaultPrinterName();
    }
    return *Current();
}

void SelectPrinter(const QString& name) {
    // The walk does not stop at a match: with two printers of one name the last one wins.
    const QStringList installed = InstalledPrinterNames();
    for (const QString& printer : installed) {
        if (printer == name) {
            Current() = printer;
        }
    }
}

void SetInstalledPrintersForTest(std::optional<QStringList> names) {
    InjectedPrinters() = std::move(names);
}

void ResetCurrentPrinterForTest() {
    Current().reset();
}

}  // namespace pw
