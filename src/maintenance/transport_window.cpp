/*
 * Runs the dialog that moves time cards to a storage device or brings them in from one, the
 * direction being fixed when it is built. For transport out the typed name, for transport in the
 * chosen set, decides through EnableGo whether the transport button works. Iconlbl_Click then does
 * the transport, and for transport in it first makes a plan and asks about the employees to be
 * added. An error or a refused question leaves the dialog open, while a transport that left some
 * cards behind still closes it as accepted.
 */
#include "maintenance/transport_window.h"

#include "core/codes.h"
#include "core/state_dialogs.h"
#include "core/system_message.h"
#include "maintenance/backup_window.h"
#include "maintenance/maintenance_text.h"
#include "maintenance/transport_layout.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace pw {

namespace {
// Stands in the list as an ordinary row, so List2_Click has to compare against this text to keep
// it from counting as a set.
const QString kNoSets = QStringLiteral("No Transport Files Found");
}  // namespace

TransportWindow::TransportWindow(bool out, std::vector<TransportCard> cards, QWidget* parent)
    : BorderlessDialog(parent), tree_(this), out_(out), cards_(std::move(cards)) {
    setObjectName(QStringLiteral("TransportToPanel"));
    SetSizeTwips(kTransportWidth, kTransportHeight);
    SetBackground(this, Rgb(248, 248, 248));
    tree_.Build(TransportControls());
    const ControlTree& t = tree_;
    CaptionLbl = t.Get<ClickLabel>(QStringLiteral("CaptionLbl"));
    Drive2 = t.Get<QComboBox>(QStringLiteral("Drive2"));
    Text2 = t.Get<QLineEdit>(QStringLiteral("Text2"));
    List2 = t.Get<QListWidget>(QStringLiteral("List2"));
    Label1 = t.Array<ClickLabel, 4>(QStringLiteral("Label1"));
    Iconlbl = t.Array<ClickLabel, 3>(QStringLiteral("Iconlbl"));
    iconbut = t.Array<ClickLabel, 3>(QStringLiteral("iconbut"));
    FocusBut = t.Get<QPushButton>(QStringLiteral("FocusBut"));
    Drive2->setEditable(true);
    Drive2->addItems(StoragePlaces());
    for (int i = 0; i < 3; ++i) {
        connect(Iconlbl[i], &ClickLabel::clicked, this, [this, i] { Iconlbl_Click(i); });
    }
    // Connected only after the places are added above, so filling the box does not run the
    // handler; for transport in, the constructor calls it once at its end.
    connect(Drive2, &QComboBox::currentTextChanged, this, [this] { Drive2_Change(); });
    connect(List2, &QListWidget::currentRowChanged, this, [this] { List2_Click(); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    Text2->installEventFilter(this);
    EnableGo(false);
    if (!out_) {
        CaptionLbl->setText(QStringLiteral("  Transport Cards from Storage Device"));
        Label1[1]->setText(QStringLiteral("Transport files on storage device"));
        Label1[2]->hide();
        Label1[3]->setText(
            QStringLiteral("To view the available transported time cards select a storage "
                           "device. The available transport files will be listed. Select one and "
                           "click the Transport In button to transfer the time cards onto this "
                           "computer. "));
        Iconlbl[0]->setText(QStringLiteral("Transport  In"));
        Text2->hide();
        List2->show();
        Iconlbl[2]->show();
        iconbut[2]->show();
        Drive2_Change();
    }
}

void TransportWindow::EnableGo(bool on) {
    Iconlbl[0]->setEnabled(on);
    iconbut[0]->setEnabled(on);
    Iconlbl[2]->setEnabled(on && !out_);
    iconbut[2]->setEnabled(on && !out_);
}

bool TransportWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text2 && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Only a single printable character is tested. Backspace and Ctrl+V give control
        // characters and pass, so pasted text is judged by Text2_Change alone.
        if (typed.size() == 1 && typed.at(0).isPrint() && !TransportNameKeyAccepted(typed.at(0))) {
            Beep();
            return true;
        }
    }
    return BorderlessDialog::eventFilter(watched, event);
}

void TransportWindow::Drive2_Change() {
    if (out_) {
        return;
    }
    List2->clear();
    // Trimmed just as in Iconlbl_Click, so the sets listed and the set transported are looked up
    // under the same device text.
    List2->addItems(ListTransportSets(Drive2->currentText().trimmed()));
    if (List2->count() == 0) {
        List2->addItem(kNoSets);
    }
    // A set must be chosen before anything is transported.
    EnableGo(false);
}

void TransportWindow::List2_Click() {
    // Null while no row is current, as after Drive2_Change has cleared the list.
    const QListWidgetItem* item = List2->currentItem();
    EnableGo(item != nullptr && item->text() != kNoSets);
}

void TransportWindow::Text2_Change() {
    // The name is tested with its suffix on, so the tested string is not empty even when the box
    // is. The second test is what refuses an empty box or one holding only spaces.
    EnableGo(!NameProblemOf(Text2->text() + QStringLiteral(" TSP")).has_value() &&
             !Text2->text().trimmed().isEmpty());
}

void TransportWindow::Iconlbl_Click(int index) {
    if (index == 1) {
        done(QDialog::Rejected);
        return;
    }
    if (index != 0 || !Iconlbl[0]->isEnabled()) {
        return;
    }
    const QString device = Drive2->currentText().trimmed();
    TransportOutcome outcome;
    if (out_) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        outcome = TransportOut(device, Text2->text(), cards_);
        // Restored before any message below appears, since an override cursor covers the whole
        // application until it is taken off.
        QGuiApplication::restoreOverrideCursor();
    } else {
        const QListWidgetItem* item = List2->currentItem();
        if (item == nullptr) {
            return;
        }
        // The plan is made once and handed on to TransportIn, so the names the manager confirms
        // come from the plan that is carried out. A plan with an error, or with nobody to add,
        // skips the question.
        const TransportPlan plan = PlanTransportIn(device, item->text());
        const QStringList toAdd = plan.ToAdd();
        if (plan.error.isEmpty() && !toAdd.isEmpty() &&
            !AskYes(QStringLiteral("These employees will be added to the employee database, "
                                   "without any management rights:") +
                        NL2.Raw() + toAdd.join(NL.Raw()) + NL2.Raw() +
                        QStringLiteral("Do you want to continue?"),
                    QStringLiteral("Transport In"), kMsgQuestion)) {
            return;
        }
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        outcome = TransportIn(plan, &added_);
        QGuiApplication::restoreOverrideCursor();
    }
    // The dialog stays open after the message, so another device, name or set can be tried.
    if (!outcome.error.isEmpty()) {
        ShowSystemMessage(outcome.error, QStringLiteral("Transport Failed"), MessageButtons::Ok,
                          MessageIcon::Critical);
        return;
    }
    if (!outcome.Complete()) {
        // The count is filled in before the failed entries are joined on, so a percent sign in one
        // of them stays as written. With 7 copied and two failed, the text states 7 and then lists
        // the two.
        ShowSystemMessage(
            QStringLiteral("%1 cards were transported; these were not:").arg(outcome.copied) +
                NL2.Raw() + outcome.failed.join(NL.Raw()),
            QStringLiteral("Transport Not Complete"), MessageButtons::Ok, MessageIcon::Warning);
    } else if (out_) {
        ShowSystemMessage(QStringLiteral("The time cards have been saved into the Pwl Transport "
                                         "folder on the selected storage device.      "),
                          QStringLiteral("Transport Successful"), MessageButtons::Ok,
                          MessageIcon::Information);
    } else {
        ShowSystemMessage(QStringLiteral("Cards have been transported from the storage device "
                                         "onto this computer.       "),
                          QStringLiteral("Tranpsort In Successful"), MessageButtons::Ok,
                          MessageIcon::Information);
    }
    done(QDialog::Accepted);
}

}  // namespace pw
