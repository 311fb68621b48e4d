#include "cards/card_save.h"
#include "clock/rack_fill_ui.h"
#include "core/codes.h"
#include "core/popup_menus.h"
#include "core/program_font.h"
#include "core/program_message.h"
#include "core/seams.h"
#include "core/state_cards.h"
#include "core/state_dialogs.h"
#include "core/state_heartbeat.h"
#include "core/state_mainwin.h"
#include "core/state_paths.h"
#include "core/tray_kiosk.h"
#include "dialogs/screen_fit_ui.h"
#include "dialogs/widget_kit_ui.h"
#include "mainwin/main_window.h"
#include "mainwin/main_window_layout.h"
#include "mainwin/main_window_timers_ui.h"
#include "mainwin/start_ahead_ui.h"
#include "mainwin/station_splash_window.h"
#include "platform/modal.h"
#include "platform/printers.h"
#include "program/heartbeat.h"
#include "program/main_services.h"
#include "program/main_timers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

#include <utility>

namespace pw {

namespace {

// The window is being restored after it was minimised.
constexpr int16_t kRestoreFromMinimised = -22;
constexpr int kForm1RestoredHeight = 10110;

// One row of the management layout: a control's place with and without the functions; -1
// leaves the value as it is.
struct MgrPlace {
    QWidget* control;
    int leftWith, topWith, heightWith;
    int leftWithout, topWithout, heightWithout;
};

void Place(QWidget* w, int left, int top, int height) {
    if (!w) {
        return;
    }
    QRect r = w->geometry();
    if (left >= 0) {
        r.moveLeft(Twips(left));
    }
    if (top >= 0) {
        r.moveTop(Twips(top));
    }
    if (height >= 0) {
        r.setHeight(Twips(height));
    }
    w->setGeometry(r);
}

// What the start-up shows, in this window's controls.
class Form1StartupView : public StartupView {
public:
    explicit Form1StartupView(Form1& form) : form_(form) {}

    QString LabelFontName() const override {
        const QString family = ProgramFontFamily().toUpper();
        // The commercial typeface of the same metrics, where the desktop puts it in place of
        // the program's, draws the windows as well.
        return family == QLatin1String("ARIAL") ? QString::fromLatin1(kProgramFontFamilyUpper)
                                                : family;
    }
    int LogicalDotsPerInch() const override {
        const QScreen* screen = form_.screen();
        return screen ? qRound(screen->logicalDotsPerInchX()) : kDesignDotsPerInch;
    }
    void SetCaption(const QString& caption) override { form_.setWindowTitle(caption); }
    void SetVersionTexts(const QString& version) override {
        MenuItem(QStringLiteral("mitem_version")).Caption =
            QStringLiteral("Version Number :  ") + version;
        if (auto* label = form_.Chrome().Label22[1]) {
            label->setText(QStringLiteral("Version ") + version);
        }
        form_.Chrome().Image9[2]->setToolTip(QStringLiteral("  Punchwell ") + version +
                                             QStringLiteral("   Window Drag Bar  "));
    }
    // The menu window copies these item states onto its menus before each pop.
    void SetSoundChecked(bool checked) override {
        MenuItem(QStringLiteral("mitem_sound")).Checked = checked;
    }
    void SetEmployeeMessagingChecked(bool checked) override {
        MenuItem(QStringLiteral("mitem_empmsg")).Checked = checked;
    }
    void SetConsoleBlockChecked(bool checked) override {
        MenuItem(QStringLiteral("mitem_disabledos")).Checked = checked;
    }
    void SetQuickViewItems(bool quickViewOn) override {
        MenuItem(QStringLiteral("mitem_quickview"), 0).Enabled = !quickViewOn;
        MenuItem(QStringLiteral("mitem_quickview"), 2).Enabled = quickViewOn;
    }
    void FillNumberLists() override { form_.FillNumberLists(); }
    void RecordRackGeometry() override {
        auto store = [](int kind, int button, const QPoint& p) {
            RackButtonGeometry[kind][button][1] = static_cast<int16_t>(PixelsToTwips(p.x()));
            RackButtonGeometry[kind][button][2] = static_cast<int16_t>(PixelsToTwips(p.y()));
        };
        const RackView& rack = form_.Rack();
        for (int i = 0; i <= 9; ++i) {
            store(1, i, rack.RackButton[i]->pos());
            store(2, i, rack.Shape12[i]->pos());
            store(4, i, QPoint(rack.Shape12[i]->width(), rack.Shape12[i]->height()));
            store(3, i, rack.RackNo[i]->pos());
        }
    }
    void ShowStationSplash() override {
        Form21 splash;
        ShowModal(splash);
    }
    // The printers are asked for at the first print, not at the start.
    void SelectPrinter(const QString& name) override { pw::SelectPrinterAtFirstUse(name); }
    void ApplySecurityLevel(int16_t level) override {
        if (level == kSecurityLow) {
            EnterKioskMode(&form_);
            form_.setWindowState(Qt::WindowNoState);
        } else if (level == kSecurityHigh) {
            EnterKioskMode(&form_);
            form_.setWindowState(Qt::WindowMaximized);
            if (auto* min = form_.Chrome().MinBut) {
                min->setEnabled(false);
            }
        }
    }
    void SetPersonalizedList(const QStringList& names) override {
        form_.Rack().List9.SetItems(names);
    }
    void ShowDateLabels(const QString& time, const QString& date, const QString& weekday) override {
        const QString texts[] = {time, date, weekday};
        for (int i = 0; i < 3; ++i) {
            if (auto* label = form_.Chrome().DateLabel[i]) {
                label->setText(texts[i]);
            }
        }
    }
    void StartHeartbeat() override {
        if (auto* heartbeat = form_.Timers[1]) {
            heartbeat->start();
        }
    }
    void ShowMgrFunctions(int16_t show) override { pw::ShowMgrFunctions(show); }
    void EnableMailCheck() override {
        if (auto* check = form_.Timers[10]) {
            check->start();
        }
    }
    void HideForRefusal() override {
        form_.resize(0, 0);
        form_.hide();
    }
    void Beep() override { pw::Beep(); }

private:
    Form1& form_;
};

}  // namespace

void Form1::LayOutMgrFunctions(bool with) {
    const IconBarView& icons = Icons();
    const CaptionStripView& chrome = Chrome();
    const MgrPlace places[] = {
        {icons.iconbutton[3], -1, 660, -1, -1, -1, -1},
        {icons.Label58[3], -1, 1395, -1, -1, -1, -1},
        {icons.iconbutton[1], 1020, -1, -1, 1695, -1, -1},
        {icons.Panel4, -1, 360, 6150, -1, 2790, 2085},
        {icons.Shape4[1], -1, -1, 5910, -1, -1, 1830},
        {icons.Shape4[2], -1, -1, 5940, -1, -1, 1860},
    };
    for (const MgrPlace& p : places) {
        Place(p.control, with ? p.leftWith : p.leftWithout, with ? p.topWith : p.topWithout,
              with ? p.heightWith : p.heightWithout);
    }
    // The controls shown only with the management functions.
    QWidget* const mgrOnly[] = {
        Rack().Image5[0],    chrome.Image22[0],   chrome.MsgLabel[0], chrome.Label22[2],
        icons.Label58[5],    icons.iconbutton[6], icons.Label58[6],   icons.iconbutton[2],
        icons.iconbutton[4], icons.Label58[4],    icons.Label58[2],   chrome.Alertoff[4],
        icons.Image13[2],    chrome.Image7[0],    icons.Image3[2],    icons.Image29,
    };
    for (QWidget* w : mgrOnly) {
        if (w != nullptr) {
            w->setVisible(with);
        }
    }
}

void Form1::RunBulletin(bool start) {
    CaptionStripView& chrome = Chrome();
    if (start) {
        // Every start runs the text in anew from the bulletin panel's right edge.
        chrome.StartBulletinStrip();
        Timers[9]->start();
        return;
    }
    Timers[9]->stop();
    chrome.Bulletin->setText(QStringLiteral("No Bulletins"));
    chrome.RestBulletinStrip();
}

StartupResult Form1::Form_Load(const QString& exeName, const QString& exePath) {
    Hooks.ShowMgrFunctions = [this](int16_t show) { LayOutMgrFunctions(show == -1); };
    Hooks.ScrollBulletin = [this](bool start) { RunBulletin(start); };
    // Leaving the program (the exit icon, a cancelled start password) closes this window
    // first, so that an open card is saved; a card that cannot be saved keeps the program.
    Hooks.EndProgram = [this] {
        bool closed = false;
        {
            // Put back as found for the window that reads it after the close.
            const DialogCodeKept kept;
            // word: the close handler reads it and skips its shutdown reminder
            DialogCode = kLeavingProgram;
            closed = close();
        }
        if (closed) {
            QCoreApplication::exit(0);
        }
    };
    connect(this, &QObject::destroyed, [] {
        Hooks.ShowMgrFunctions = {};
        Hooks.ScrollBulletin = {};
        Hooks.EndProgram = {};
    });
    Form1StartupView view(*this);
    // A window that is not on the screen yet shows its rack after its first frame: the start
    // (its first heartbeat tick fills the rack, the refresh group again) is not held up by
    // reading the cards of a rack nobody sees yet.
    holdRackFill_ = !isVisible();
    StartupResult result = RunStartup(view, exeName, exePath, instance_);
    holdRackFill_ = false;
    ahead_.reset();
    if (result.run) {
        timers_->StartRunning();
    }
    startupAfterFirstFrame_ = result.run;
    if (heldRackFill_ || startupAfterFirstFrame_ || numberListsDue_) {
        if (isVisible()) {
            AfterFirstFrame();
        } else {
            Chrome().MainPanel->installEventFilter(this);
        }
    }
    return result;
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched == Chrome().MainPanel) {
        watched->removeEventFilter(this);
        // Inside the frame's paint pass: the fill comes once the loop is back.
        QTimer::singleShot(0, this, [this] { AfterFirstFrame(); });
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::AfterFirstFrame() {
    // The start-up's later work first: the moves of times that stopped half way are finished
    // before the rack's fill reads the cards and offers them to a press.
    if (std::exchange(startupAfterFirstFrame_, false)) {
        StartupAfterFirstFrame();
    }
    FillRackAfterFirstFrame();
    BuildWorkingLists();
    if (std::exchange(numberListsDue_, false)) {
        FillNumberLists();
    }
}

void Form1::FillNumberLists() {
    if (!isVisible()) {
        numberListsDue_ = true;  // nothing on the first frame shows them
        return;
    }
    BuildWorkingLists();
    // The number lists the editors pick hours and minutes from: "000" to "999".
    QStringList numbers;
    numbers.reserve(1000);
    for (int n = 0; n < 1000; ++n) {
        numbers << QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    }
    for (QListWidget* list : {Chrome().List12, Chrome().List13}) {
        list->clear();
        list->addItems(numbers);
    }
}

void Form1::FillRackAfterFirstFrame() {
    if (!heldRackFill_) {
        return;
    }
    const int16_t start = *heldRackFill_;
    heldRackFill_.reset();
    const bool redraw = std::exchange(redrawAfterHeldFill_, false);
    // As the heartbeat's refresh: not under an open window or a card in use; then the next
    // tick does it.
    const HeartbeatJobs beat = ProgramHeartbeatJobs();
    if (beat.WindowBusy() || beat.CardInUse()) {
        Beat.RackRefreshDue = true;
        return;
    }
    {
        // Put back for the window that waits on its answer.
        const DialogCodeKept kept;
        // word: the rack refresh guard: the windows the fill reaches read it
        DialogCode = kRackRefreshRunning;
        EmpSlider(Rack(), start);
    }
    // The mail check's redraw that came while the fill was held.
    if (redraw && Hooks.Windows.RefreshRack) {
        Hooks.Windows.RefreshRack();
    }
}

bool Form1::SaveOpenCardForClose() {
    if (TheOpenCard.CardLockNo == 0) {
        return true;
    }
    // The employee's punches in memory go to the card before the program ends; a card that
    // cannot be written keeps the program open, so nothing is lost.
    return static_cast<bool>(SaveEditCard(TheOpenCard));
}

void Form1::closeEvent(QCloseEvent* event) {
    if (DialogCode != kLeavingProgram) {
        MsgLines[1] = QStringLiteral(
                          "You are being given this reminder because the computer is shutting "
                          "down or you are logging off and you may still need to access your time "
                          "card.") +
                      NL2.Raw() + QStringLiteral("Do you want to keep Punchwell open ?");
        MsgLines[2] = QStringLiteral("Punchwell Warning");
        if (ShowProgramMessage(kMsgQuestionCompact) == kMsgYes) {
            event->ignore();
            return;
        }
    }
    if (!SaveOpenCardForClose()) {
        // A close that keeps the program ends the leaving marker; the next close asks.
        const DialogCodeKept ended(0);
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void Form1::Form_KeyDown(int keyCode) {
    if (keyCode != Qt::Key_F1) {
        return;
    }
    const QWidget* cardMark = chrome_->Image20;
    // A manager panel never built is as designed: enabled.
    helpTopic_ = HelpTopicFor(cardMark && !cardMark->isHidden(),
                              !ManagerPanelBuilt() || Manager().MgrPanel->isEnabled());
}

void Form1::keyPressEvent(QKeyEvent* event) {
    Form_KeyDown(event->key());
    QWidget::keyPressEvent(event);
}

void Form1::Form_Resize() {
    if (DialogCode != kRestoreFromMinimised) {
        return;
    }
    // The restore's marker (kMinimizing) is used up.
    const DialogCodeKept ended(0);
    resize(width(), Twips(kForm1RestoredHeight));
    setWindowState(Qt::WindowNoState);
    setFocus();
}

void Form1::FitToWindow() {
    const bool fills = isMaximized() || isFullScreen();
    const QSize design(TwipsAt(kForm1Width, 1.0), TwipsAt(kForm1Height, 1.0));
    const double scale = fills ? FitScale(design, size()) : 1.0;
    if (scale != drawnScale_) {
        RescaleControls(this, drawnScale_, scale);
        drawnScale_ = scale;
        SetScreenScale(scale);
        // The rack's cards made high enough to be pressed with a finger.
        Rack().PlaceCards(scale);
        FitCaptions(this);
        // The screen around the grown layout in the layout's own colour.
        SetBackground(this, Chrome().MainPanel->palette().color(QPalette::Window));
    }
    QWidget* panel = Chrome().MainPanel;
    panel->move(fills ? CentredOrigin(panel->size(), size()) : QPoint(0, 0));
}

void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitToWindow();
    Form_Resize();
}

void Form1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        FitToWindow();
    }
}

void Form1::Form_Unload() {
    for (QTimer* timer : Timers) {
        if (timer) {
            timer->stop();
        }
    }
    LeaveKioskMode(this);
    RemoveTrayIcon();
    instance_.reset();
}

}  // namespace pw
