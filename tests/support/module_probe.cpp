// A program that does not link the modules, as the real program does not: it tells which of
// the large libraries are mapped at its start, loads the modules named on its command line
// one by one from its own folder, as the program does, and tells again after each.
//   module_probe [module...]
// Prints "start: <libraries>", then for each module "<name> ok: <libraries>" or
// "<name> failed: <why>"; <libraries> are the watched ones mapped at that moment.
#include "platform/module_loader.h"
#include "platform/modules/mail_module.h"
#include "platform/modules/print_module.h"
#include "platform/modules/sound_module.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

QString MappedLibraries() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        return QStringLiteral("?");
    }
    const QByteArray text = maps.readAll();
    QStringList mapped;
    for (const char* library : {"libQt6Multimedia.so", "libQt6PrintSupport.so", "libQt6Network.so",
                                "libcurl", "libssl.so"}) {
        if (text.contains(library)) {
            mapped << QString::fromLatin1(library);
        }
    }
    return mapped.join(QLatin1Char(' '));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::printf("start: %s\n", qUtf8Printable(MappedLibraries()));
    for (int i = 1; i < argc; ++i) {
        QString why;
        const QByteArray name(argv[i]);
        const int version =
            name == pw::SoundModule::kModuleName   ? pw::SoundModule::kInterfaceVersion
            : name == pw::PrintModule::kModuleName ? pw::PrintModule::kInterfaceVersion
                                                   : pw::MailModule::kInterfaceVersion;
        void* service = pw::LoadModuleInterface(argv[i], version, &why);
        if (service != nullptr) {
            std::printf("%s ok: %s\n", argv[i], qUtf8Printable(MappedLibraries()));
        } else {
            std::printf("%s failed: %s\n", argv[i], qUtf8Printable(why));
        }
    }
    return 0;
}
