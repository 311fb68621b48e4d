#include "platform/sounds.h"

#include "platform/file_names.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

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

}  // namespace pw
