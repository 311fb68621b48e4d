#include "platform/printers.h"

#include <QPrinterInfo>

#include <utility>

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

std::optional<QString>& Pending() {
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
