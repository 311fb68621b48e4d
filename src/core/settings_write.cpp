#include "core/settings_write.h"

#include "platform/settings_store.h"
#include "write/write_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

#include <optional>

namespace pw {

namespace {

// The last change of the file at `path` in nanoseconds since the epoch; nothing when there is
// no such file.
std::optional<qint64> ModifiedNs(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return std::nullopt;
    }
    return static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

}  // namespace

IoStatus WriteSettingKeys(const QString& section,
                          const std::vector<std::pair<QString, QString>>& keys) {
    const QString path = SettingsFilePath();
    const auto cannot = [&path](const QString& why) {
        return IoStatus::Fail(
            QStringLiteral("The settings of this computer could not be written (%1: %2).")
                .arg(QDir::toNativeSeparators(path), why));
    };
    QString why;
    bool missing = false;
    const std::optional<QByteArray> current = ReadWholeFile(path, &why, &missing);
    if (!current && !missing) {
        return cannot(why);
    }
    const std::optional<QByteArray> bytes =
        SettingsFileWith(current.value_or(QByteArray()), section, keys, &why);
    if (!bytes) {
        return cannot(why);
    }
    if (IoStatus made = MakeFolderPath(QFileInfo(path).absolutePath()); !made) {
        return made;
    }
    const std::optional<qint64> before = ModifiedNs(path);
    IoStatus written = ReplaceFileContent(path, *bytes);
    if (!written && !written.partial) {
        return written;
    }
    // The settings library reads a file again only when its length or its last change (to the
    // millisecond) differs from the last it read: a file of the same length written within the
    // same millisecond as the one before would not be read.
    constexpr qint64 kMs = 1000000;
    const std::optional<qint64> after = ModifiedNs(path);
    if (before && after && *after / kMs <= *before / kMs) {
        const qint64 later = (*before / kMs + 1) * kMs;
        const struct timespec times[2] = {{0, UTIME_OMIT},
                                          {later / 1000000000, later % 1000000000}};
        ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
    }
    // What the readers of the settings now find, key by key.
    for (const auto& [key, value] : keys) {
        if (GetSetting(section, key) != value) {
            return cannot(QStringLiteral("the key %1 does not read back").arg(key));
        }
    }
    return written;
}

bool SaveSetting(const QString& section, const QString& key, const QString& value) {
    return static_cast<bool>(WriteSettingKeys(section, {{key, value}}));
}

}  // namespace pw
