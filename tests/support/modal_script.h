// Answers the modal windows a test makes the program show, in order, instead of running
// their event loops. A window the script does not expect fails the test.
#pragma once

#include "platform/modal.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

namespace pw::test {

class ModalScript {
public:
    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // The next window is answered by `step`, which returns the window's result.
    ModalScript& Then(std::function<int(QDialog&)> step);
    // The next window is a message box; press `button`.
    ModalScript& AnswerMessage(QMessageBox::StandardButton button = QMessageBox::Ok);

    // Titles and texts of every window shown so far ("title: text" for message boxes,
    // "title" or object name for other windows).
    const QStringList& Shown() const { return shown_; }
    bool Done() const { return steps_.empty(); }

private:
    int Answer(QDialog& dialog);

    std::deque<std::function<int(QDialog&)>> steps_;
    QStringList shown_;
    ModalHandler previous_;
};

}  // namespace pw::test
