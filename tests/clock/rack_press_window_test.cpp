// A press on a rack card whose card cannot be opened, for a reason that came after the rack was
// filled: the reason is told at once and no PIN is asked, as for a slot the rack marked; only a
// card that another computer holds is refused after the PIN with the words that send the
// employee to try again. Everything goes through the real rack card of the main window.
#include "cards/card_files.h"
#include "cards/card_open.h"
#include "clock/rack_window_fixture.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "platform/file_lock.h"
#include "platform/file_names.h"

#include <QFile>

namespace pw::test {
namespace {

class RackPressTest : public RackWindowTest {};

TEST_F(RackPressTest, ACardThatCannotBeOpenedSaysWhyAndOnlyALockAsksThePinFirst) {
    enum class Fault { FolderIsAFile, CardDamaged, CardGone, LockFileIsAFolder, LockedElsewhere };
    struct Case {
        const char* name;
        Fault fault;
        int keypads;         // the PIN asked
        const char* reason;  // a text the message holds; empty: the words for a card in use
    };
    const Case cases[] = {
        {"folder replaced by a file", Fault::FolderIsAFile, 0, "Not a directory"},
        {"card damaged", Fault::CardDamaged, 0, "damaged"},
        {"card gone", Fault::CardGone, 0, "Dec 14 2026"},
        {"lock file cannot be made", Fault::LockFileIsAFolder, 1, "lock file"},
        {"card open on another computer", Fault::LockedElsewhere, 1, ""},
    };
    // Outside the loop: the hooks that record them outlive each window.
    int keypads = 0;
    QStringList told;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWindow([](EmployeeRecord& ada) { ada.Pin = "2468"; });
        RackView& rack = window_->Rack();
        ASSERT_TRUE(rack.Cards[0]->isVisible());
        const QString folder = CardFolderPath(Emp[4]).value();
        LockHandle elsewhere = 0;
        switch (c.fault) {
            case Fault::FolderIsAFile:
                ASSERT_TRUE(QDir(folder).removeRecursively());
                WriteBytes(folder, QByteArray("not a folder"));
                break;
            case Fault::CardDamaged:
                ASSERT_TRUE(QFile::resize(path_, 1000));
                break;
            case Fault::CardGone:
                ASSERT_TRUE(QFile::remove(path_));
                break;
            case Fault::LockFileIsAFolder:
                ASSERT_TRUE(QDir().mkpath(CardLockPath(path_)));
                break;
            case Fault::LockedElsewhere:
                elsewhere = LockCard(LookUpFile(path_).path);
                ASSERT_NE(elsewhere, 0);
                break;
        }
        keypads = 0;
        told.clear();
        Hooks.Windows.NameKeypad = [&keypads](int16_t) {
            ++keypads;
            KeypadAnswer answer;
            answer.identified = true;
            return answer;
        };
        Hooks.ProgramMessage = [&told](int16_t preset) {
            told << MsgLines[2] + QStringLiteral(" | ") + MsgLines[1];
            return preset;
        };

        Click(rack.Cards[0]);

        EXPECT_EQ(keypads, c.keypads);
        ASSERT_EQ(told.size(), 1) << told.join(QStringLiteral(" / ")).toStdString();
        const QString reason = QString::fromLatin1(c.reason);
        if (reason.isEmpty()) {
            EXPECT_TRUE(told[0].startsWith(QStringLiteral(
                "Time Card Not Available | This employee's time card is currently being "
                "accessed.")))
                << told[0].toStdString();
        } else {
            EXPECT_TRUE(told[0].startsWith(
                QStringLiteral("Time Card Not Available | Your time card cannot be opened.")))
                << told[0].toStdString();
            EXPECT_TRUE(told[0].contains(reason)) << told[0].toStdString();
        }
        EXPECT_EQ(TheOpenCard.CardLockNo, 0) << "nothing opened";
        EXPECT_TRUE(rack.Cards[0]->isVisible()) << "the rack stays";
        EXPECT_EQ(DialogCode, 0);
        EXPECT_EQ(EmpReadHold, 0);

        if (elsewhere != 0) {
            ReleaseLock(elsewhere);
        }
        window_.reset();
        QFile::remove(folder);
        QDir(CardLockPath(path_)).removeRecursively();
    }
}

}  // namespace
}  // namespace pw::test
