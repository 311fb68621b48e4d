#include "cards/card_file.h"
#include "cards/card_open.h"
#include "core/date_text.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "mainwin/main_window.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <QDir>

#include <memory>

namespace pw::test {
namespace {

// A card with two shifts on its first day, opened through the rack of the real main window.
class CardFaceWriterTest : public PunchwellTest {
protected:
    void Open(int button) {
        // Made after the fixture has reset the seams, so its hooks stand.
        form_ = std::make_unique<Form1>();
        Emp[1] = EmployeeBuilder().Build();
        Emp[1].Pin = QString();
        const QDate first(2026, 12, 14);
        CardBuilder b(Emp[1], first);
        b.Projects({QStringLiteral("General")});
        CardSet card = b.Build();
        card[1].PayRate = QStringLiteral("10");
        card[1].Ssn = QStringLiteral("123-45-6789");
        card[1].PunchText[0] = QStringLiteral("08:00 am");
        card[1].PunchText[1] = QStringLiteral("12:00 pm");
        card[1].PunchDate[0] = FormatDate(first, DateFmtMedium);
        card[1].PunchDate[1] = FormatDate(first, DateFmtMedium);
        const QString folder = CardFolderPath(Emp[1]);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QLatin1Char('/') + b.FileName();
        ASSERT_TRUE(WriteCard(path, card).ok);
        const RackCardRef ref{0, 1, path, QStringLiteral("  Lovelace , Ada B")};
        PressRackCard(ref, button);
        if (button == kLeftButton) {
            ClickRackCard(ref);  // the click that follows a left press
        }
    }

    std::unique_ptr<Form1> form_;
    Form1& Window() { return *form_; }
};

TEST_F(CardFaceWriterTest, TheOpenedCardIsOnTheWindow) {
    HrSep = ":";
    Open(kLeftButton);
    EXPECT_FALSE(Window().Rack().RackPanel->isVisibleTo(form_.get()));
    EXPECT_TRUE(Window().Face().Panel1->isVisibleTo(form_.get()));
    EXPECT_EQ(Window().Face().TimeLabel[0]->text(), QStringLiteral("08:00 am "));
    EXPECT_EQ(Window().Face().TimeLabel[1]->toolTip(),
              FormatDate(QDate(2026, 12, 14), DateFmtMedium));
    EXPECT_EQ(Window().Face().Label54->text(), QStringLiteral("General"));
    EXPECT_EQ(Window().Back().HoursEarned[20]->text(), QStringLiteral("4:00"));
    EXPECT_EQ(Window().Back().AmtLabel[20]->text(), QStringLiteral("40.00"));
    EXPECT_EQ(Window().Back().SSNLabel->text(), QStringLiteral("123-45-6789"));
    EXPECT_TRUE(Window().Face().Days[2]->isVisibleTo(form_.get()));  // a Monday card: MON first
    EXPECT_EQ(Window().Face().Days[2]->y(), Window().Face().Label14[0]->y() - Twips(315));
}

TEST_F(CardFaceWriterTest, QuickViewShowsHoursButNoPayOrIdentification) {
    HrSep = ":";
    QuickView = -1;
    Open(kRightButton);
    EXPECT_EQ(Window().Face().TimeLabel[0]->text(), QStringLiteral("08:00 am "));
    EXPECT_EQ(Window().Back().HoursEarned[20]->text(), QStringLiteral("4:00"));
    EXPECT_EQ(Window().Back().AmtLabel[20]->text(), QString());
    EXPECT_EQ(Window().Back().SSNLabel->text(), QString());
    EXPECT_FALSE(Window().Ribbon().SSPanel9->isVisibleTo(form_.get()));
    EXPECT_FALSE(Window().Editor().Label39[19]->isHidden());  // "Hide Quick View"
}

}  // namespace
}  // namespace pw::test
