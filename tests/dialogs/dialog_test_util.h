// Helpers the window tests share: find a named control, click it as a user would, and watch
// which of the program's sounds played.
#pragma once

#include "core/state_dialogs.h"
#include "platform/sounds.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

namespace pw::test {

template <class W = QWidget>
W* Child(QWidget& parent, const QString& name) {
    W* w = parent.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << "no control " << name.toStdString();
    return w;
}

// Clicks the named control of a window (the window is shown first, as the user sees it).
inline void ClickControl(QWidget& window, const QString& name) {
    if (!window.isVisible()) {
        window.show();
    }
    if (QWidget* w = Child(window, name)) {
        QTest::mouseClick(w, Qt::LeftButton);
    }
}

// Makes the click and notify sounds exist and records which of them play.
class SoundLog {
public:
    explicit SoundLog(const QString& folder);
    ~SoundLog() { SetSoundOutput(std::move(previous_)); }
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;
    // "click" and "notify" in the order they played.
    const QStringList& Played() const { return played_; }

private:
    QStringList played_;
    SoundOutput previous_;
};

inline SoundLog::SoundLog(const QString& folder) {
    ClickSound = folder + QStringLiteral("click.wav");
    NotifySound = folder + QStringLiteral("notify.wav");
    for (const QString& path : {ClickSound, NotifySound}) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF");
    }
    SoundOn = -1;
    previous_ = SetSoundOutput([this](const QString& file) {
        played_ << (file.endsWith(QStringLiteral("click.wav")) ? QStringLiteral("click")
                                                               : QStringLiteral("notify"));
    });
}

}  // namespace pw::test
