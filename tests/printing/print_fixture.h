// Prepared cards for the printing tests: a card of one page with punches, other hours, tips, a
// shift adjustment and a comment, and a card of three projects; both written to the program
// folder as the card creation writes them.
#pragma once

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "core/state_paths.h"
#include "printing/card_sheet.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pw::test {

inline const QDate kCardMonday{2026, 12, 14};

class PrintTest : public PunchwellTest {
protected:
    void SetUp() override {
        PunchwellTest::SetUp();
        IdCaption = "Soc. Sec #";
        employee_ = EmployeeBuilder().Build();
        folder_ = CardFolderPath(employee_).value();
        ASSERT_TRUE(QDir().mkpath(folder_));
    }

    // The card of one page: a full Monday, a short Tuesday, paid sick leave on Wednesday, tips.
    QString PutOnePage(const QDate& first = kCardMonday) {
        CardBuilder b(employee_, first);
        const QDate mon = first;
        const QDate tue = first.addDays(1);
        b.Punch(1, 0, QStringLiteral("08:00 am "), mon)
            .Punch(1, 1, QStringLiteral("12:00 pm "), mon)
            .Punch(1, 2, QStringLiteral("01:00 pm "), mon)
            .Punch(1, 3, QStringLiteral("05:30 pm "), mon)
            .Punch(1, 4, QStringLiteral("09:00 am "), tue)
            .Punch(1, 5, QStringLiteral("03:15 pm "), tue)
            .OtherHours(100, QStringLiteral("PSL 04:00"), first.addDays(2));
        CardSet set = b.Build();
        set[1].Tips[2] = "12.50";
        set[1].Comment = "Left early, on Friday";
        set[1].Exemptions = "2";
        set[1].FilingStatus = "M";
        set[1].ShiftAdjustMinutes = 15;
        set[1].ShiftAdjustAdd = 9;
        return Write(b.FileName(), set);
    }

    // The card of three projects, hours on each.
    QString PutThreeProjects(const QDate& first = kCardMonday) {
        CardBuilder b(employee_, first);
        b.Projects({QStringLiteral("General"), QStringLiteral("Shop"), QStringLiteral("Yard")});
        b.Punch(1, 0, QStringLiteral("08:00 am "), first)
            .Punch(1, 1, QStringLiteral("12:00 pm "), first)
            .Punch(2, 2, QStringLiteral("01:00 pm "), first)
            .Punch(2, 3, QStringLiteral("04:00 pm "), first)
            .Punch(3, 4, QStringLiteral("07:00 am "), first.addDays(1))
            .Punch(3, 5, QStringLiteral("11:30 am "), first.addDays(1));
        return Write(b.FileName(), b.Build());
    }

    QString Write(const QString& name, const CardSet& set) {
        const QString path = folder_ + QLatin1Char('/') + name;
        EXPECT_TRUE(WriteCard(path, set).ok);
        return path;
    }

    static PrintableCard Load(const QString& path) {
        PrintableCard card;
        EXPECT_TRUE(LoadPrintableCard(path, card).ok) << path.toStdString();
        return card;
    }

    // The tests' golden files, in golden/ beside this header (found from the test data folder,
    // whatever folder the test runs in).
    static QString Golden(const QString& name) {
        return QStringLiteral(PW_TEST_DATA_DIR "/../printing/golden/") + name;
    }

    // The golden file's bytes; with PW_UPDATE_GOLDEN set, `actual` is written there first.
    static QByteArray GoldenBytes(const QString& name, const QByteArray& actual) {
        QFile file(Golden(name));
        if (qEnvironmentVariableIsSet("PW_UPDATE_GOLDEN")) {
            QDir().mkpath(QFileInfo(file).absolutePath());
            if (file.open(QIODevice::WriteOnly)) {
                file.write(actual);
                file.close();
            }
        }
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return file.readAll();
    }

    EmployeeRecord employee_;
    QString folder_;
};

}  // namespace pw::test
