// The sound module: wave files played with Qt Multimedia.
#include "platform/modules/sound_module.h"

#include "platform/modules/module_entry.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace pw {

namespace {

class Sounds final : public SoundModule {
public:
    // One effect a sound; it deletes itself when it has played or could not load.
    void Play(const QString& file) const override {
        if (QCoreApplication::instance() == nullptr ||
            QMediaDevices::defaultAudioOutput().isNull()) {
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
};

}  // namespace

}  // namespace pw

PW_MODULE_ENTRY(sound, pw::SoundModule, pw::Sounds)
