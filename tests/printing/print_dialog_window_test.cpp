/*
 * Drives the print, export and transport dialog, Form17, through its own controls and handlers,
 * then checks what it shows, which choices it hands back and which files it writes. The fixture
 * answers the message boxes in place of a user: the boxes leave their words in shown_, and the
 * program's own box takes its answer from answers_. Answers are used up in order, so a test fills
 * answers_ before the click that raises the questions. Exports and transports write real files in
 * the test's folder, which are read back.
 */
#include "printing/print_dialog_window.h"

#include "core/codes.h"
#include "core/seams.h"
#include "core/state_dialogs.h"
#include "core/state_employees.h"
#include "maintenance/transport.h"
#include "maintenance/transport_run_ui.h"
#include "platform/printers.h"
#include "printing/print_fixture.h"
#include "store/employee_store.h"
#include "support/install_hook.h"

#include <QDir>
#include <QScopeGuard>
#include <QTest>

namespace pw::test {
namespace {

// The hooks capture this and write into the lists, so the lists are declared before program_ and
// system_: members are destroyed in reverse order, and the hook holders go before the lists they
// fill.
class PrintDialogWindowTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        SetInstalledPrintersForTest(QStringList{});
        program_ = std::make_unique<InstallHook<std::function<int16_t(int16_t)>>>(
            Hooks.ProgramMessage, [this](int16_t preset) {
                // For this box shown_ gets the title and programBodies_ the text, while the system
                // box below puts its text in shown_. A check of shown_ therefore reads a title or
                // a text, depending on the box that spoke.
                shown_ << MsgLines[2];
                programBodies_ << MsgLines[1];
                if (answers_.empty()) {
                    return preset;
                }
                const int16_t answer = answers_.front();
                answers_.erase(answers_.begin());
                return answer;
            });
        system_ = std::make_unique<InstallHook<SystemMessageHandler>>(
            Hooks.SystemMessage,
            [this](const QString& text, const QString&, MessageButtons, MessageIcon) {
                shown_ << text;
                return kAnswerOk;
            });
    }
    void TearDown() override {
        // No value, unlike the empty list set in SetUp, ends the override, so one test's printers
        // do not reach the next.
        SetInstalledPrintersForTest(std::nullopt);
        PrintTest::TearDown();
    }

    // The manager's export of every listed card to `location`, named `name`.
    std::unique_ptr<Form17> ExportDialog(const QStringList& cards, const QString& location,
                                         const QString& name) {
        PrintDialogContext c;
        c.kind = PrintRequestKind::ExportAll;
        c.listedCards = cards;
        auto form = std::make_unique<Form17>(c);
        // The place is added as text and as item data, then chosen as the last entry: if the
        // dialog already found two drives, the new one has index 2. The test thus does not depend
        // on the machine's drives.
        form->Drive1->addItem(location, location);
        form->Drive1->setCurrentIndex(form->Drive1->count() - 1);
        form->Text1->setText(name);
        return form;
    }

    QStringList shown_;
    QStringList programBodies_;  // the texts of the program's own message box
    std::vector<int16_t> answers_;
    std::unique_ptr<InstallHook<std::function<int16_t(int16_t)>>> program_;
    std::unique_ptr<InstallHook<SystemMessageHandler>> system_;
};

// None of these dialogs is shown, so isVisible() would be false for every control; isVisibleTo()
// asks instead whether a control would appear once its dialog did.
TEST_F(PrintDialogWindowTest, EachLayoutShowsItsControls) {
    SetInstalledPrintersForTest(QStringList{QStringLiteral("Office"), QStringLiteral("Shop")});
    DefaultPrinter = QStringLiteral("Shop");
    Form17 print(PrintDialogContext{PrintRequestKind::PrintAll, {}, {}, {}, true});
    EXPECT_EQ(print.CaptionLbl->text(), QStringLiteral("Print All Listed Cards"));
    EXPECT_FALSE(print.Panel2->isVisibleTo(&print));
    EXPECT_EQ(print.Combo1->count(), 2);
    // "Shop" is the second printer, so finding it chosen shows that the stored name counts and not
    // the order of the list.
    EXPECT_EQ(print.Combo1->currentText(), QStringLiteral("Shop"));
    EXPECT_EQ(print.Buttons[1].caption->text(), QStringLiteral("Print"));
    print.Label1_Click(4);
    EXPECT_TRUE(print.Choices().resultsOnly);
    // Option4 belongs to the cards and not to the results report, so it goes with choice 4 and
    // comes back with choice 3.
    EXPECT_FALSE(print.Option4[0]->isVisibleTo(&print));
    print.Label1_Click(3);
    EXPECT_TRUE(print.Option4[0]->isVisibleTo(&print));
    print.Label5_Click(1);
    print.Label22_Click();
    print.Option1[1]->setChecked(true);
    print.Option4[1]->setChecked(true);
    const PrintDialogChoices c = print.Choices();
    EXPECT_FALSE(c.omitBlank);
    EXPECT_TRUE(c.omitPay);
    EXPECT_EQ(c.project, ProjectChoice::AllProjects);
    EXPECT_EQ(c.perPage, CardsPerPage::Two);
    EXPECT_EQ(c.printer, QStringLiteral("Shop"));
    // With no printer stored the system's default (here the first) is offered.
    DefaultPrinter.clear();
    EXPECT_EQ(Form17(PrintDialogContext{PrintRequestKind::PrintAll, {}, {}, {}, true})
                  .Combo1->currentText(),
              QStringLiteral("Office"));

    Form17 exporting(PrintDialogContext{PrintRequestKind::ExportSelected, {}, {}, {}, true});
    EXPECT_EQ(exporting.CaptionLbl->text(), QStringLiteral("Export Selected Card"));
    EXPECT_TRUE(exporting.Panel2->isVisibleTo(&exporting));
    EXPECT_FALSE(exporting.Combo1->isVisibleTo(&exporting));
    EXPECT_EQ(exporting.Buttons[1].caption->text(), QStringLiteral("Next"));

    Form17 transport(PrintDialogContext{PrintRequestKind::TransportIn, {}, {}, {}, true});
    EXPECT_TRUE(transport.TransportToPanel->isVisibleTo(&transport));
    EXPECT_FALSE(transport.Combo1->isVisibleTo(&transport));
    EXPECT_EQ(transport.CaptionLbl->text(), QStringLiteral("Transport Cards from Storage Device"));
}

// The circles of the print selection and of the blank cards choose as their captions do when
// pressed with the mouse; an employee's card on screen offers no results report by either.
TEST_F(PrintDialogWindowTest, TheCirclesChooseAsTheirCaptions) {
    Form17 print(PrintDialogContext{PrintRequestKind::PrintAll, {}, {}, {}, true});
    print.show();
    // The presses go to the circles as mouse events and not through the Label handlers, so this
    // covers the link from each circle to its choice. Both choices are moved and then moved back,
    // so the checks cannot all pass on starting values.
    QTest::mouseClick(print.Picture8[1], Qt::LeftButton);
    QTest::mouseClick(print.Picture2[4], Qt::LeftButton);
    EXPECT_TRUE(print.Choices().resultsOnly);
    EXPECT_FALSE(print.Choices().omitBlank);
    QTest::mouseClick(print.Picture8[0], Qt::LeftButton);
    QTest::mouseClick(print.Picture2[3], Qt::LeftButton);
    EXPECT_FALSE(print.Choices().resultsOnly);
    EXPECT_TRUE(print.Choices().omitBlank);

    PrintDialogContext own;
    own.kind = PrintRequestKind::CardOnScreen;
    own.selectedCard = PutOnePage();
    Form17 employee(own);
    employee.show();
    QTest::mouseClick(employee.Picture8[1], Qt::LeftButton);
    EXPECT_FALSE(employee.Choices().resultsOnly);
}

TEST_F(PrintDialogWindowTest, AManagerExportsTheListedCards) {
    const QStringList cards{PutOnePage(), PutThreeProjects(kCardMonday.addDays(7))};
    const QString place = Data(QStringLiteral("stick"));
    ASSERT_TRUE(QDir().mkpath(place));
    auto form = ExportDialog(cards, place, QStringLiteral("payroll"));
    answers_ = {kMsgYes};  // "CSV File"
    form->IconLabel_Click(1);
    ASSERT_TRUE(form->LastOutcome().ok) << form->LastOutcome().message.toStdString();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->LastOutcome().cards, 2);
    const QString file = place + QStringLiteral("/Pwl Export Data/payroll.csv");
    const QByteArray bytes = ReadBytes(file);
    // count() also counts overlapping matches, so one line of 42 dashes would give 2 by itself.
    // Two cards and a count of 2 fit one line of exactly 41 dashes for each card.
    EXPECT_EQ(bytes.count(QByteArray(41, '-')), 2);
    EXPECT_EQ(shown_.first(), QStringLiteral("Export Data"));
    // The result is told in the program's own message box, under the dialog's title.
    EXPECT_EQ(shown_.last(), QStringLiteral("Export All Cards Listed"));
    ASSERT_FALSE(programBodies_.isEmpty());
    EXPECT_TRUE(programBodies_.last().contains(QStringLiteral("payroll.csv")))
        << programBodies_.last().toStdString();

    // The same name again: replaced only after a Yes; a No leaves the file alone.
    WriteBytes(file, "keep me");
    auto again = ExportDialog(cards, place, QStringLiteral("payroll"));
    answers_ = {kMsgYes, kMsgQuestion};  // CSV, then No to the overwrite question
    again->IconLabel_Click(1);
    EXPECT_EQ(ReadBytes(file), QByteArray("keep me"));
    // A QDialog starts with the result 0 and accept() would make it 1, so 0 shows that the refusal
    // did not count as a finished export.
    EXPECT_EQ(again->result(), 0);  // still open
    answers_ = {kMsgYes, kMsgYes};
    again->IconLabel_Click(1);
    EXPECT_EQ(ReadBytes(file), bytes);
}

TEST_F(PrintDialogWindowTest, RefusedNamesAndTheTextFormat) {
    const QString place = Data(QStringLiteral("stick"));
    ASSERT_TRUE(QDir().mkpath(place));
    auto form = ExportDialog({PutOnePage()}, place, QStringLiteral("2week"));
    form->IconLabel_Click(1);
    // The whole list is compared: the name is refused before the format question could add a
    // title, and before the export folder is made.
    EXPECT_EQ(shown_, QStringList{QStringLiteral("Invalid File Name")});
    EXPECT_FALSE(QFileInfo::exists(place + QStringLiteral("/Pwl Export Data")));
    // Typing keeps the name clean: "a-b.c" leaves "abc".
    form->Text1->clear();
    form->Text1->setFocus();
    QTest::keyClicks(form->Text1, QStringLiteral("a-b.c"));
    EXPECT_EQ(form->Text1->text(), QStringLiteral("abc"));
    answers_ = {kMsgExportFormat};  // "Text File" leaves the preset
    form->IconLabel_Click(1);
    EXPECT_TRUE(QFileInfo::exists(place + QStringLiteral("/Pwl Export Data/abc.txt")));
}

TEST_F(PrintDialogWindowTest, AnEmployeePrintsTheirOwnCardOnly) {
    const QString own = PutOnePage();
    PrintDialogContext c;
    c.kind = PrintRequestKind::CardOnScreen;
    c.selectedCard = own;
    // The cards on the list are of the two weeks after the employee's own, so a run that took the
    // list would count two or three cards instead of one.
    c.listedCards = {PutOnePage(kCardMonday.addDays(7)), PutOnePage(kCardMonday.addDays(14))};
    c.withBack = false;
    Form17 form(c);
    form.Label1_Click(4);  // no results report for an employee
    EXPECT_FALSE(form.Choices().resultsOnly);
    // The drawing list is read inside the run: keep the printer object alive by copying it.
    std::vector<DrawnItem> items;
    form.SetPrinterForTest([this, &items] {
        // The dialog's run owns and destroys the page it prints on, so the test wraps a real page,
        // passes each call on and takes the drawing list out as the page goes.
        struct Keep : PageSink {
            explicit Keep(std::unique_ptr<PageSink> p, std::vector<DrawnItem>& out)
                : inner(std::move(p)), out_(out) {}
            // The body of a destructor runs before the members are destroyed, so inner and its
            // list still exist here; a reference kept instead of the copy would dangle.
            ~Keep() override { out_ = inner->Drawn(); }
            void SetFont(const QString& f, double p, bool b) override { inner->SetFont(f, p, b); }
            void SetBold(bool b) override { inner->SetBold(b); }
            void SetItalic(bool i) override { inner->SetItalic(i); }
            void Print(const QString& t, bool e) override {
                // The position is held in plain fields that the print code sets on the wrapper,
                // and inner has its own pair. They are copied in before the text and back after
                // it: with CurrentX at 100 on the wrapper, inner would otherwise draw at its own
                // last position, and the caller would not see where the text ended.
                inner->CurrentX = CurrentX;
                inner->CurrentY = CurrentY;
                inner->Print(t, e);
                CurrentX = inner->CurrentX;
                CurrentY = inner->CurrentY;
            }
            int TextWidth(const QString& t) const override { return inner->TextWidth(t); }
            int TextHeight() const override { return inner->TextHeight(); }
            void Line(int a, int b, int c2, int d) override { inner->Line(a, b, c2, d); }
            void Box(int a, int b, int c2, int d) override { inner->Box(a, b, c2, d); }
            void NewPage() override {
                inner->NewPage();
                CurrentX = inner->CurrentX;
                CurrentY = inner->CurrentY;
            }
            bool EndDoc() override { return inner->EndDoc(); }
            const std::vector<DrawnItem>& Drawn() const override { return inner->Drawn(); }
            int PageNumber() const override { return inner->PageNumber(); }
            std::unique_ptr<PageSink> inner;
            std::vector<DrawnItem>& out_;
        };
        return std::make_unique<Keep>(MakePrinterPage(QString(), Data(QStringLiteral("own.pdf"))),
                                      items);
    });
    // The run ends within this call and the page is gone when it returns, so items is filled from
    // here on.
    form.IconLabel_Click(1);
    ASSERT_TRUE(form.LastOutcome().ok) << form.LastOutcome().message.toStdString();
    EXPECT_EQ(form.LastOutcome().cards, 1);
    int names = 0;
    bool back = false;
    for (const DrawnItem& d : items) {
        // One card draws the full name once, so the sum counts printed cards; the comment heading
        // stands on the back, which withBack turned off.
        names += d.text == QStringLiteral("Lovelace , Ada B") ? 1 : 0;
        back = back || d.text == QStringLiteral("Employee Comment.....");
    }
    EXPECT_EQ(names, 1);
    EXPECT_FALSE(back);
}

TEST_F(PrintDialogWindowTest, WithoutAPrinterTheCardsGoToAPdfAndTheUserIsTold) {
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", Data(QStringLiteral("home")).toUtf8());
    // A failed ASSERT returns from the test at once, so the old HOME is put back by a guard and
    // not by a last statement. Until then the PDF's default place lies in the test's folder.
    const auto restore = qScopeGuard([&home] { qputenv("HOME", home); });
    ASSERT_TRUE(QDir().mkpath(Data(QStringLiteral("home"))));
    PrintDialogContext c;
    c.kind = PrintRequestKind::PrintSelected;
    c.selectedCard = PutOnePage();
    Form17 form(c);
    form.IconLabel_Click(1);
    ASSERT_TRUE(form.LastOutcome().ok) << form.LastOutcome().message.toStdString();
    ASSERT_FALSE(programBodies_.isEmpty());
    EXPECT_EQ(shown_.last(), QStringLiteral("Print Selected Card"));
    EXPECT_TRUE(programBodies_.last().contains(QStringLiteral("PDF file")))
        << programBodies_.last().toStdString();
    // The path is cut out of the told text: "PDF file /a/b.pdf." leaves "/a/b.pdf." after the
    // words, and chopped(1) drops the full stop.
    const QString path = programBodies_.last().section(QStringLiteral("PDF file "), 1).chopped(1);
    // size() is 0 for a file that does not exist, so this checks at once that the PDF is there and
    // that it has real content.
    EXPECT_TRUE(QFileInfo(path).size() > 1000) << path.toStdString();
}

TEST_F(PrintDialogWindowTest, NoSelectedCardIsRefused) {
    Form17 form(PrintDialogContext{PrintRequestKind::PrintSelected, {}, {}, {}, true});
    form.IconLabel_Click(1);
    EXPECT_EQ(shown_, QStringList{QStringLiteral("No card selected.")});
    EXPECT_EQ(form.result(), 0);
}

// The transport layout on the card transport as the main window installs it: the listed card
// goes out into a named set on the chosen place, and the set is listed for transport in.
TEST_F(PrintDialogWindowTest, TheTransportLayoutCarriesTheListedCardsOutAndListsTheSets) {
    employee_.Active = -1;
    ASSERT_TRUE(WriteEmployeeSlot(4, employee_));
    Emp[4] = employee_;
    const QString card = PutOnePage();
    const QString device = dir_.path() + QStringLiteral("/stick");
    QDir().mkpath(device);
    // The listed name joins folder and file with a backslash; inside the set the same card lies in
    // a real subfolder, so the check further down uses a slash.
    const std::vector<TransportCard> listed{
        {CardFolderName(employee_) + QLatin1Char('\\') + QFileInfo(card).fileName(), 4}};
    QStringList told;
    const InstallHook message(Hooks.SystemMessage,
                              SystemMessageHandler([&told](const QString&, const QString& title,
                                                           MessageButtons, MessageIcon) {
                                  told << title;
                                  return 1;
                              }));
    const InstallHook places(Hooks.Windows.TransportPlaces,
                             std::function<QStringList()>([&] { return QStringList{device}; }));
    const InstallHook sets(Hooks.Windows.TransportSets,
                           std::function<QStringList(const QString&)>(ListTransportSets));
    QStringList asked;
    // This hook does a real transport, so the set it writes is the one the second dialog lists.
    // The hook for transport in only notes its call and returns false, as a transport that did not
    // run.
    const InstallHook out(Hooks.Windows.TransportOut,
                          std::function<bool(const QString&, const QString&)>(
                              [&](const QString& place, const QString& name) {
                                  asked << place + QLatin1Char('|') + name;
                                  return RunTransportOut(place, name, listed);
                              }));
    const InstallHook in(Hooks.Windows.TransportIn,
                         std::function<bool(const QString&, const QString&)>(
                             [&](const QString& place, const QString& entry) {
                                 asked << place + QLatin1Char('|') + entry;
                                 return false;
                             }));

    Form17 sending(PrintDialogContext{PrintRequestKind::TransportOut, {}, {}, {}, true});
    EXPECT_EQ(sending.CaptionLbl->text(), QStringLiteral("Transport Cards to Storage Device"));
    EXPECT_TRUE(sending.Text2->isVisibleTo(&sending));
    EXPECT_FALSE(sending.List2->isVisibleTo(&sending));
    EXPECT_FALSE(sending.Iconlbl[2]->isVisibleTo(&sending));
    EXPECT_EQ(sending.Iconlbl[0]->text(), QStringLiteral("Transport Out"));
    EXPECT_FALSE(sending.Iconlbl[0]->isEnabled());
    // The name box drops what the set name may not hold; a blank name cannot go.
    QTest::keyClicks(sending.Text2, QStringLiteral("Week/ 12."));
    EXPECT_EQ(sending.Text2->text(), QStringLiteral("Week 12"));
    EXPECT_TRUE(sending.Iconlbl[0]->isEnabled());
    sending.Text2->setText(QStringLiteral("  "));
    EXPECT_FALSE(sending.Iconlbl[0]->isEnabled());
    // A disabled control stops the mouse but not a direct call, so the handler has to refuse a
    // blank name as well.
    sending.Iconlbl_Click(0);
    EXPECT_TRUE(asked.isEmpty());
    sending.Text2->setText(QStringLiteral("Week 12"));
    sending.Iconlbl_Click(0);
    EXPECT_EQ(asked, QStringList{device + QStringLiteral("|Week 12")});
    EXPECT_EQ(sending.result(), QDialog::Accepted);
    EXPECT_EQ(told, QStringList{QStringLiteral("Transport Successful")});
    // The set's folder is its name with " TSP" added; the copy must match the card byte for byte,
    // and the card itself is still in its own folder.
    EXPECT_EQ(ReadBytes(device + QStringLiteral("/Pwl Transport/Week 12 TSP/") +
                        CardFolderName(employee_) + QLatin1Char('/') + QFileInfo(card).fileName()),
              ReadBytes(card));

    asked.clear();
    Form17 taking(PrintDialogContext{PrintRequestKind::TransportIn, {}, {}, {}, true});
    EXPECT_EQ(taking.Iconlbl[0]->text(), QStringLiteral("Transport  In"));
    EXPECT_TRUE(taking.List2->isVisibleTo(&taking));
    EXPECT_FALSE(taking.Text2->isVisibleTo(&taking));
    // "Delete" has no work: it is not offered.
    EXPECT_FALSE(taking.Iconlbl[2]->isVisibleTo(&taking));
    EXPECT_FALSE(taking.iconbut[2]->isVisibleTo(&taking));
    ASSERT_EQ(taking.List2->count(), 1);
    EXPECT_EQ(taking.List2->item(0)->text(), QStringLiteral("Week 12 TSP"));
    EXPECT_FALSE(taking.Iconlbl[0]->isEnabled());
    taking.List2->setCurrentRow(0);
    EXPECT_TRUE(taking.Iconlbl[0]->isEnabled());
    EXPECT_FALSE(taking.Iconlbl[2]->isVisibleTo(&taking));
    // A transport that did not run leaves the window open.
    taking.Iconlbl_Click(0);
    EXPECT_EQ(asked, QStringList{device + QStringLiteral("|Week 12 TSP")});
    EXPECT_EQ(taking.result(), QDialog::Rejected);
}

TEST_F(PrintDialogWindowTest, ATransportPlaceWithoutSetsOffersNone) {
    // No place offered, so no set either.
    Form17 taking(PrintDialogContext{PrintRequestKind::TransportIn, {}, {}, {}, true});
    // With no set the list still has one row, a notice, which can be selected but must not enable
    // the button.
    ASSERT_EQ(taking.List2->count(), 1);
    EXPECT_EQ(taking.List2->item(0)->text(), QStringLiteral("No Transport Files Found"));
    taking.List2->setCurrentRow(0);
    EXPECT_FALSE(taking.Iconlbl[0]->isEnabled());
    EXPECT_FALSE(taking.Iconlbl[2]->isVisibleTo(&taking));
    EXPECT_EQ(TransportSetRows({QStringLiteral("A TSP")}), QStringList{QStringLiteral("A TSP")});
    // ".." as a folder name would lead to the folder above, and 96 characters is the longest name
    // taken.
    EXPECT_FALSE(TransportNameUsable(QStringLiteral("..")));
    EXPECT_FALSE(TransportNameUsable(QString(97, u'a')));
    EXPECT_TRUE(TransportNameUsable(QString(96, u'a')));
}

}  // namespace
}  // namespace pw::test
