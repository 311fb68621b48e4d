/*
 * Takes the place of the modal window loop while a script object lives: the handler it installs
 * records each window's title and text, then lets the oldest queued step answer it. A window that
 * finds the queue empty fails the test and is rejected, and steps left over at destruction fail it
 * too.
 */
#include "support/modal_script.h"

#include <gtest/gtest.h>

namespace pw::test {

ModalScript::ModalScript() {
    previous_ = SetModalHandler([this](QDialog& d) { return Answer(d); });
}

ModalScript::~ModalScript() {
    SetModalHandler(std::move(previous_));
    EXPECT_TRUE(steps_.empty()) << steps_.size() << " expected window(s) never shown";
}

ModalScript& ModalScript::Then(std::function<int(QDialog&)> step) {
    steps_.push_back(std::move(step));
    return *this;
}

ModalScript& ModalScript::AnswerMessage(QMessageBox::StandardButton button) {
    return Then([button](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        EXPECT_NE(box, nullptr) << "expected a message box";
        return static_cast<int>(button);
    });
}

int ModalScript::Answer(QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        shown_ << box->windowTitle() + QStringLiteral(": ") + box->text();
    } else {
        shown_ << (dialog.windowTitle().isEmpty() ? dialog.objectName() : dialog.windowTitle());
    }
    if (steps_.empty()) {
        ADD_FAILURE() << "unexpected window: " << shown_.back().toStdString();
        return QDialog::Rejected;
    }
    // The step leaves the queue before it runs, so a window shown from inside it gets the next
    // step.
    auto step = std::move(steps_.front());
    steps_.pop_front();
    return step(dialog);
}

}  // namespace pw::test
