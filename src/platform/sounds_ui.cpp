#include "platform/sounds.h"

#include "core/record_file.h"
#include "core/state_dialogs.h"
#include "core/state_paths.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <algorithm>

namespace pw {

namespace {

SoundOutput& Output() {
    static SoundOutput output;
    return output;
}

// One effect a sound; it deletes itself when it has played or could not load.
void PlayOnDevice(const QString& file) {
    if (QCoreApplication::instance() == nullptr || QMediaDevices::defaultAudioOutput().isNull()) {
        return;
    }
    auto* effect = new QSoundEffect(QCoreApplication::instance());
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Error) {
            effect->deleteLater();
        }
    });
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        if (!effect->isPlaying() && effect->status() != QSoundEffect::Loading) {
            effect->deleteLater();
        }
    });
    effect->setSource(QUrl::fromLocalFile(file));
    effect->play();
}

}  // namespace

SoundOutput SetSoundOutput(SoundOutput output) {
    SoundOutput old = std::move(Output());
    Output() = std::move(output);
    return old;
}

void PlaySoundFile(const QString& path) {
    if (path.isEmpty()) {
        return;
    }
    const QString file = FindExistingFile(path);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        return;
    }
    if (Output()) {
        Output()(file);
    } else {
        PlayOnDevice(file);
    }
}

void PlayClick() {
    if (SoundOn != 0) {
        PlaySoundFile(ClickSound);
    }
}

void PlayNotify() {
    if (SoundOn != 0) {
        PlaySoundFile(NotifySound);
    }
}

QString AlarmSoundPath(int16_t n) {
    if (n < 0 || n >= static_cast<int16_t>(AlarmSound.size())) {
        return {};
    }
    QString name = AlarmSound[static_cast<std::size_t>(n)].trimmed();
    // Only the base name counts: "..\\x.wav" or "/etc/x.wav" stay inside "Alarm Sounds".
    const qsizetype cut =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(cut + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0) {
        return {};
    }
    return DataPath + QStringLiteral("Alarm Sounds/") + name;
}

void PlayAlarm(int16_t n) {
    PlaySoundFile(AlarmSoundPath(n));
}

}  // namespace pw
