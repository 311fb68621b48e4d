// The real main window with one employee in the rack, Ada Lovelace (slot 4, number 1001, no PIN),
// and her card of the week from Monday 14 December 2026 on disk.
#pragma once

#include "cards/card_file.h"
#include "cards/card_files.h"
#include "core/seams.h"
#include "core/state_employees.h"
#include "core/state_paths.h"
#include "mainwin/main_window.h"
#include "store/employee_store.h"
#include "support/builders.h"
#include "support/fixture.h"

#include <QDir>
#include <QTest>

#include <functional>
#include <memory>

namespace pw::test {

class RackWindowTest : public PunchwellTest {
protected:
    // Writes Ada (as `adjust` leaves her) and her card with `projects` (none: one unnamed page),
    // then builds the window with her in the rack.
    // `adjustCard` changes the card before it is written.
    void StartWindow(const std::function<void(EmployeeRecord&)>& adjust = {},
                     const QStringList& projects = {},
                     const std::function<void(CardSet&)>& adjustCard = {}) {
        TimeFormatName = "Medium Time";
        EmployeeRecord ada =
            EmployeeBuilder().Name("Ada", "B", "Lovelace").Number("1001").Pin("").Build();
        if (adjust) {
            adjust(ada);
        }
        Emp[4] = ada;
        ASSERT_TRUE(WriteEmployeeSlot(4, ada));
        CardBuilder b(ada, QDate(2026, 12, 14));
        if (!projects.isEmpty()) {
            b.Projects(projects);
        }
        QDir().mkpath(CardFolderPath(ada).value());
        folder_ = CardFolderName(ada);
        file_ = b.FileName();
        path_ = CardFolderPath(ada).value() + "/" + file_;
        CardSet card = b.Build();
        if (adjustCard) {
            adjustCard(card);
        }
        ASSERT_TRUE(WriteCard(path_, card));
        window_ = std::make_unique<Form1>();
        window_->show();
        Hooks.EmployeeLists.mainEmployeeList({{"Lovelace , Ada B   1001", 4}});
        Hooks.Windows.EmpSlider(0);
    }
    void TearDown() override {
        window_.reset();
        PunchwellTest::TearDown();
    }

    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

    QString folder_, file_, path_;  // card folder and file name below the card root, full path
    std::unique_ptr<Form1> window_;
};

}  // namespace pw::test
