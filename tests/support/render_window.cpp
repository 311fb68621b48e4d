// Renders one of the shared dialogs, opened in a chosen state, to a PNG file so that its look
// can be checked by eye:  render_window <window> <file.png>
// Windows: msgbox-yesno, msgbox-ok, msgbox-warning, search, alert, keypad, keypad-list, tips,
// calendar, print, prompt-startup, prompt-keyboard.
#include "core/clock.h"
#include "core/date_text.h"
#include "core/shared_state.h"
#include "dialogs/calendar_window.h"
#include "dialogs/message_box_window.h"
#include "dialogs/pin_keypad_window.h"
#include "dialogs/print_destination_window.h"
#include "platform/printers.h"
#include "security/password_prompt_window.h"
#include "support/builders.h"

#include <QApplication>
#include <QTextStream>

#include <memory>

namespace {

void Prepare() {
    pw::ResetSharedState();
    pw::NL = "\n";
    pw::NL2 = "\n\n";
    pw::DateOrder = QStringLiteral("1");
    pw::SetDateFormats();
    pw::SetClock(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    const QStringList names = {"Lovelace,Ada,B", "Babbage,Charles,", "Hopper,Grace,M",
                               "Turing,Alan,M",  "Noether,Emmy,",    "Curie,Marie,S"};
    for (int i = 0; i < names.size(); ++i) {
        const QStringList p = names[i].split(QLatin1Char(','));
        pw::Emp[static_cast<std::size_t>(i + 1)] =
            pw::test::EmployeeBuilder().Name(p[1], p[2], p[0]).Build();
    }
    pw::EmpHasMail[3] = 1;
}

std::unique_ptr<QDialog> Open(const QString& which) {
    if (which == QLatin1String("msgbox-yesno")) {
        pw::MsgCode = 100;
        return std::make_unique<pw::Form26>();
    }
    if (which == QLatin1String("msgbox-ok")) {
        pw::MsgCode = 9999;
        pw::MsgLines[1] = QStringLiteral("The time cards have been created.");
        pw::MsgLines[2] = QStringLiteral("Cards Created");
        return std::make_unique<pw::Form26>();
    }
    if (which == QLatin1String("msgbox-warning")) {
        pw::MsgCode = 1600;
        pw::MsgLines[1] = QStringLiteral("Employees 2026-12-13");
        return std::make_unique<pw::Form26>();
    }
    if (which == QLatin1String("search")) {
        pw::MsgCode = pw::kMsgSearchStrip;
        return std::make_unique<pw::Form26>();
    }
    if (which == QLatin1String("alert")) {
        pw::MsgCode = pw::kMsgAlertEntry;
        return std::make_unique<pw::Form26>();
    }
    if (which == QLatin1String("keypad")) {
        pw::NoticeText[0] = QStringLiteral("  Lovelace , Ada B");
        auto f = std::make_unique<pw::Form7>();
        f->Text1->setText(QStringLiteral("4321"));
        return f;
    }
    if (which == QLatin1String("keypad-list")) {
        pw::KeypadPurpose = -65;
        return std::make_unique<pw::Form7>();
    }
    if (which == QLatin1String("tips")) {
        pw::DialogCode = -9123;
        auto f = std::make_unique<pw::Form7>();
        f->Text1->setText(QStringLiteral("12.50"));
        return f;
    }
    if (which == QLatin1String("calendar")) {
        pw::MgrStartDate = QStringLiteral("December 14, 2026");
        pw::DialogCode = -99;
        return std::make_unique<pw::Form9>(pw::CalendarCaller{});
    }
    if (which == QLatin1String("print")) {
        pw::SetInstalledPrintersForTest(QStringList{"Office Laser", "Front Desk"});
        pw::DefaultPrinter = QStringLiteral("Office Laser");
        return std::make_unique<pw::Form18>();
    }
    if (which == QLatin1String("prompt-startup")) {
        pw::DialogCode = -1131;
        return std::make_unique<pw::Form12>();
    }
    if (which == QLatin1String("prompt-keyboard")) {
        pw::DialogCode = -5001;
        auto f = std::make_unique<pw::Form12>();
        f->Image1_Click();
        for (int key : {10, 11, 12, 35, 36}) {
            f->Label1_MouseDown(key);
            f->Label1_MouseUp(key);
        }
        return f;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 3) {
        err << "usage: render_window <window> <file.png>\n";
        return 2;
    }
    Prepare();
    std::unique_ptr<QDialog> window = Open(QString::fromLocal8Bit(argv[1]));
    if (!window) {
        err << "unknown window: " << argv[1] << "\n";
        return 2;
    }
    window->show();
    QApplication::processEvents();
    if (!window->grab().save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        err << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
