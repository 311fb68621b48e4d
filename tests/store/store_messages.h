// Records the system and program message boxes a test makes the store show, and answers
// the program's questions with a chosen answer.
#pragma once

#include "core/program_message.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/system_message.h"
#include "support/install_hook.h"

#include <QStringList>

namespace pw::test {

class MessageRecorder {
public:
    // `systemAnswer` answers the system message boxes (Ok, Yes or No).
    explicit MessageRecorder(int16_t programAnswer = 0, int systemAnswer = kAnswerOk)
        : system_(Hooks.SystemMessage,
                  [this, systemAnswer](const QString& text, const QString& title, MessageButtons,
                                       MessageIcon) {
                      titles << title;
                      texts << text;
                      return systemAnswer;
                  }),
          program_(Hooks.ProgramMessage, [this, programAnswer](int16_t preset) {
              titles << MsgLines[2];
              texts << MsgLines[1];
              presets << preset;
              if (programAnswer != 0) {
                  return programAnswer;
              }
              return preset;
          }) {}
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    QStringList titles;
    QStringList texts;
    QList<int16_t> presets;

private:
    InstallHook<SystemMessageHandler> system_;
    InstallHook<std::function<int16_t(int16_t)>> program_;
};

}  // namespace pw::test
