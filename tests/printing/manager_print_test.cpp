// The manager panel's Print/Export and "Email Cards": the dialog for the selected or every
// listed card, and the e-mail text of the selected card in the user's private folder.
#include "core/codes.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "platform/printers.h"
#include "printing/card_email.h"
#include "printing/print_dialog_window.h"
#include "printing/print_fixture.h"
#include "support/install_hook.h"
#include "support/modal_script.h"

#include <QScopeGuard>

namespace pw::test {
namespace {

// Sends the manager's card requests through OpenManagerCardPrint with the user's answers supplied
// by the test. The fixture sets an empty printer list and collects the text of each system message
// in shown_, answering OK at once. The export test also answers the program's messages with Yes,
// and a script fills in the dialog; it then reads the written file back. The e-mail test first
// moves XDG_DATA_HOME below the test's own data, so the private text lands there.
class ManagerPrintTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        SetInstalledPrintersForTest(QStringList{});
        system_ = std::make_unique<InstallHook<SystemMessageHandler>>(
            Hooks.SystemMessage,
            [this](const QString& text, const QString&, MessageButtons, MessageIcon) {
                shown_ << text;
                return kAnswerOk;
            });
    }
    void TearDown() override {
        // The printer list is set outside this object, so it is reset here for the tests that run
        // later in the same process.
        SetInstalledPrintersForTest(std::nullopt);
        PrintTest::TearDown();
    }
    QStringList shown_;
    // Members are destroyed in reverse order, so this hook goes before the list its handler
    // appends to.
    std::unique_ptr<InstallHook<SystemMessageHandler>> system_;
};

TEST_F(ManagerPrintTest, TheListedCardsAreExportedFromThePanelsRequest) {
    ManagerCards cards;
    cards.listed = {PutOnePage(), PutThreeProjects(kCardMonday.addDays(7))};
    // The selected card is one of the two listed, so an export of the selection alone would show
    // as one card in the file.
    cards.selected = cards.listed[1];
    const QString place = Data(QStringLiteral("stick"));
    ASSERT_TRUE(QDir().mkpath(place));
    InstallHook<std::function<int16_t(int16_t)>> program(Hooks.ProgramMessage,
                                                         [](int16_t) { return kMsgYes; });
    ModalScript script;
    script.Then([&place](QDialog& dialog) {
        // A cast to a reference throws if another dialog opens, so the script cannot go on with
        // the wrong form.
        auto& form = dynamic_cast<Form17&>(dialog);
        EXPECT_EQ(form.CaptionLbl->text(), QStringLiteral("Export All Cards Listed"));
        form.Drive1->addItem(place, place);
        form.Drive1->setCurrentIndex(form.Drive1->count() - 1);
        form.Text1->setText(QStringLiteral("period"));
        form.IconLabel_Click(1);
        return form.result();
    });
    OpenManagerCardPrint(2, true, false, cards);
    EXPECT_TRUE(script.Done());
    const QByteArray bytes = ReadBytes(place + QStringLiteral("/Pwl Export Data/period.csv"));
    // QByteArray::count also counts overlapping matches, so 42 hyphens in a row would already give
    // two. Two cards with one rule of exactly 41 hyphens each give 2.
    EXPECT_EQ(bytes.count(QByteArray(41, '-')), 2);
    EXPECT_TRUE(bytes.startsWith("Dec 14  2026 to Dec 20  2026, ,"));
}

TEST_F(ManagerPrintTest, EmailCardsWritesThePrivateTextOfTheSelectedCard) {
    const QByteArray home = qgetenv("HOME");
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", Data(QStringLiteral("home/.local/share")).toUtf8());
    // The guard also runs when an ASSERT leaves the test early, so later tests do not inherit the
    // changed folder.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", home);
        if (data.isEmpty()) {
            qunsetenv("XDG_DATA_HOME");
        } else {
            qputenv("XDG_DATA_HOME", data);
        }
    });
    ManagerCards cards;
    cards.selected = PutOnePage();
    OpenManagerCardPrint(1, true, true, cards);
    // This has to stop the test, because shown_[0] is read next and an empty list has no such
    // element.
    ASSERT_EQ(shown_.size(), 1);
    EXPECT_TRUE(shown_[0].contains(QStringLiteral("has not been sent"))) << shown_[0].toStdString();
    const QString file = PrivateTextFolder() + QStringLiteral("/Pwlemail.txt");
    EXPECT_TRUE(file.startsWith(Data(QStringLiteral("home")))) << file.toStdString();
    EXPECT_TRUE(ReadBytes(file).startsWith("Employee : Lovelace , Ada B   1001\r\n"));
    // Nothing selected: nothing written, and the manager is told.
    shown_.clear();
    OpenManagerCardPrint(1, true, true, ManagerCards{});
    EXPECT_EQ(shown_, QStringList{QStringLiteral("No card selected.")});
}

TEST_F(ManagerPrintTest, ListedPathsAreBelowTheCardFolder) {
    // The leading blank is dropped and the backslash becomes a slash.
    EXPECT_EQ(ListedCardPath(QStringLiteral(" AdaBLovelace1001\\Dec 14 2026 - Dec 20 2026.Crd")),
              DataPath + QStringLiteral("PwlCards/AdaBLovelace1001/Dec 14 2026 - Dec 20 2026.Crd"));
}

}  // namespace
}  // namespace pw::test
