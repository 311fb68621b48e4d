// A row of a list is chosen once for each press on it, as the windows' lists are wired.
#include "dialogs/widget_kit_ui.h"
#include "support/fixture.h"
#include "support/list_press.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace pw::test {
namespace {

// A click, Enter on the current row and a double click (whose second press chooses nothing
// more) each choose the row once; Enter goes no further than the list, so the window's default
// button takes no turn of its own.
TEST_F(PunchwellTest, ARowOfAListIsChosenOnceForEachPress) {
    QDialog window;
    window.resize(240, 200);
    auto* list = new QListWidget(&window);
    list->setGeometry(0, 0, 200, 120);
    list->addItems({QStringLiteral("Ada"), QStringLiteral("Bob"), QStringLiteral("Cy")});
    auto* fallback = new QPushButton(QStringLiteral("Ok"), &window);
    fallback->setGeometry(0, 140, 80, 24);
    fallback->setDefault(true);
    int defaultPresses = 0;
    QObject::connect(fallback, &QPushButton::clicked, [&defaultPresses] { ++defaultPresses; });
    QList<int> chosen;
    OnRowChosen(list, [&chosen, list] { chosen << list->currentRow(); });
    window.show();
    list->setFocus();

    const auto enterOn = [list](int row) {
        list->setCurrentRow(row);
        QTest::keyClick(list, Qt::Key_Return);
    };
    struct Case {
        const char* what;
        std::function<void()> press;
        QList<int> chosen;
    };
    const Case cases[] = {
        {"click", [list] { PressListRow(list, 1); }, {1}},
        {"Enter", [&enterOn] { enterOn(2); }, {2}},
        {"the keypad's Enter",
         [list] {
             list->setCurrentRow(0);
             QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
         },
         {0}},
        {"double click", [list] { DoubleClickListRow(list, 0); }, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chosen.clear();
        c.press();
        QApplication::processEvents();
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(defaultPresses, 0);
    }
}

}  // namespace
}  // namespace pw::test
