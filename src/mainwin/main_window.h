// The main window: the card rack, the open card's face and back with its action ribbon, the time
// editor, the manager's card panel, the icon bar and the caption and clock strip, built once as
// designed from the window's control table. It is the program's MainFace: the card engine and
// the dialogs write into its controls through it.
#pragma once

#include "clock/rack_area_ui.h"
#include "clock/ribbon_area_ui.h"
#include "clock/time_editor_ui.h"
#include "core/bounded_array.h"
#include "core/main_face.h"
#include "dialogs/control_tree_ui.h"
#include "mainwin/caption_strip_ui.h"
#include "mainwin/card_back_ui.h"
#include "mainwin/card_face_area_ui.h"
#include "mainwin/card_face_writer.h"
#include "mainwin/icon_bar_ui.h"
#include "mainwin/main_gates_ui.h"
#include "mainwin/main_window_timers_ui.h"
#include "mainwin/manager_panel_area_ui.h"
#include "mainwin/popup_menus_window.h"
#include "mainwin/start_ahead_ui.h"
#include "messages/mail_checks.h"
#include "platform/single_instance.h"
#include "printing/print_dialog.h"
#include "program/startup.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace pw {

class Form1 : public QWidget, public MainFace {
    Q_OBJECT
public:
    // Builds every control at its design place and state and installs the window as the
    // program's MainFace and as the holder of the employee lists (List1, List7). The timers
    // are made with their design intervals and not started: the start-up starts those designed
    // to run (Form1Timers()).
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // What puts the windows of other folders behind the seams this window leaves to them (its
    // print and transport of the manager panel's cards, among others): set once at start by
    // the program's composition root (app/window_wiring_ui.h) and run by every main window as
    // it is built, before its gates are connected. Unset, those seams stay empty.
    using Wiring = std::function<void(Form1&)>;
    static void SetWiring(Wiring wiring);
    // The manager panel's cards as the print dialog takes them: those listed, the one selected,
    // and the project the open card shows.
    ManagerCards CardsToPrint();

    // The areas of the window. The card's areas (face, back, ribbon, editor) are hidden until a
    // card is shown: they are built together at the first use of any of them, here. The manager
    // panel, beyond the window's edge until it is opened, is built at its first use too (and
    // before the card's areas, which work on it).
    CaptionStripView& Chrome() { return *chrome_; }
    IconBarView& Icons() { return *icons_; }
    RackView& Rack() { return rack_->View(); }
    CardFaceView& Face() { return CardAreas().face_->View(); }
    CardBackView& Back() { return *CardAreas().back_; }
    RibbonView& Ribbon() { return CardAreas().ribbon_->View(); }
    TimeEditorView& Editor() { return *CardAreas().editor_; }
    ManagerPanelView& Manager() { return ManagerArea().manager_->View(); }
    const RackView& Rack() const { return rack_->View(); }
    const CardFaceView& Face() const { return CardAreas().face_->View(); }
    const RibbonView& Ribbon() const { return CardAreas().ribbon_->View(); }
    const ManagerPanelView& Manager() const { return ManagerArea().manager_->View(); }
    FaceArea& FaceHandlers() { return *CardAreas().face_; }
    ManagerPanelArea& ManagerHandlers() { return *ManagerArea().manager_; }
    // The card's areas, and the manager panel, have been built (by a first use).
    bool CardAreasBuilt() const { return face_ != nullptr; }
    bool ManagerPanelBuilt() const { return manager_ != nullptr; }
    // The hidden window of popup menus, which lives as long as the main window.
    Form5& Menus() { return *menus_; }

    // For the tests: any control by its documented name and element; one of the card's areas
    // not built yet is built by the first look-up that misses. The window's own code uses the
    // areas' members.
    QWidget* Control(const QString& name, int index = -1) const;
    // Every control built so far.
    const ControlTree& Controls() const { return tree_; }

    // What writes a card's face, back and screen into the areas.
    CardFaceWriter& Writer() { return *CardAreas().writer_; }
    // The icon bar's, caption strip's and rack mailboxes' gates.
    MainGates& Gates() { return *gates_; }
    // The timers' work, Timer8_Timer among it.
    MainWindowTimers& TimerHandlers() { return *timers_; }
    // `Timer1` to `Timer15`; element 0 is not used.
    BoundedArray<QTimer*, 0, 15> Timers{};

    // Start-up and shutdown (main_window_startup_ui.cpp). Form_Load runs the whole start-up for
    // the executable `exeName` at `exePath` on the program folder DataPath; when it says the
    // program ends, the window is not to be shown.
    StartupResult Form_Load(const QString& exeName, const QString& exePath);
    // The close of the window: through the exit control (DialogCode -9123) without the
    // reminder; any other close asks first. An open card is saved before the window goes, and
    // a card that cannot be saved keeps the window open.
    void closeEvent(QCloseEvent* event) override;
    // The way out: taskbar and tray given back, the open card's lock released.
    void Form_Unload();
    // F1 chooses the help topic of what the window shows (HelpTopic); other keys are ignored.
    void Form_KeyDown(int keyCode);
    int16_t HelpTopic() const { return helpTopic_; }
    // After a restore from the task bar or the tray (DialogCode -22): the window's height and
    // normal state back, DialogCode 0. Any other resize changes nothing.
    void Form_Resize();
    // The hidden lists of the numbers "000" to "999" (List12, List13) filled; a window not yet
    // shown fills them after its first frame.
    void FillNumberLists();
    // Filling the screen (maximised, or kept so by the security level) the whole layout and its
    // fonts grow by one factor that keeps the design's proportions, centred on the screen;
    // otherwise it is drawn as designed. Dialogs opened meanwhile grow by the same factor.
    void FitToWindow();
    // The factor the window is drawn at (tests observe the fit with it).
    double DrawnScale() const { return drawnScale_; }

    // MainFace
    QDate ShownDate() const override;
    void SetAlertCounter(const QString& caption) override;
    bool OwnCardShown() const override;
    int ManagerPanelLeft() const override;
    bool ActionPanelEnabled() const override;
    QString CardFirstDate() const override;
    QString TipCaption(int index) const override;
    void SetTip(int index, const QString& caption, const QString& tag) override;
    QString MilesCaption(int index) const override;
    void SetMiles(int index, const QString& caption, const QString& tag) override;
    void ShowUndoAvailable() override;
    void ShowPunch(int slot, const QString& caption, const QString& tip) override;
    void ShowRackPunchState(int rackIndex, int16_t state) override;
    void HideCardFace() override;
    void ShowProjectPage(const QString& caption) override;
    bool CardEditorShown() const override;
    void SetEditorMarker(const QString& code) override;
    // The bulletin file read again (when it changed) and the bulletin line run or stopped.
    void CheckBulletins() override;

private:
    // The card's areas built, wired and drawn on their first use: the one place that builds
    // them. A reader of the window's controls builds them too (const).
    Form1& CardAreas();
    const Form1& CardAreas() const;
    void BuildCardAreas();
    Form1& ManagerArea();
    const Form1& ManagerArea() const;
    void BuildManagerPanel();
    // The hidden working lists nothing uses before the first frame (WorkingListControls()),
    // built after it, or before by the first look-up of a control not built yet or the first
    // build of the card's areas. Once.
    void BuildWorkingLists();
    // The rack's employee lists (RackListControls()), which the start-up fills and the rack's
    // fill reads: built by their first use (RackView's lists made on use) or with the working
    // lists. Once.
    void BuildRackLists();
    // The controls a Build made, each with its row, in the order of the rows.
    using BuiltRows = std::vector<std::pair<const ControlSpec*, QWidget*>>;
    // Builds `rows` (which outlive what it returns) into the window.
    BuiltRows BuildRows(const ControlTable& rows);
    // `lists`, built after the rest, each put in its place in the design's stacking order.
    void StackBuiltLists(const BuiltRows& lists);
    void FitBuiltArea();
    // Until the card's areas are built, `hook` (one they install) builds them and passes the
    // call on to what they installed.
    template <class R, class... Args>
    void BuildOnCall(std::function<R(Args...)>& hook);
    void PaintDesignPictures(const BuiltRows& made);
    // Save's screen: the card view put away, its slots cleared, the rack back.
    void CloseCardView();
    // The rack filled from `start` in its employee list (EmpSlider), or held for after the
    // first frame while a start-up holds the fill.
    void FillRackFrom(int16_t start);
    // The notifications sent now, their outcome shown in the caption strip.
    void TimeToNotifyNow();
    // The rest of the screen's part of a ribbon press: the day-note box goes away, and so do the
    // day panels, except for the editor's buttons, which work beside them.
    void BeforeRibbonPress(int16_t index);
    bool SaveOpenCardForClose();
    void LayOutMgrFunctions(bool with);
    void RunBulletin(bool start);
    // What the mail checks change on this window, and their hooks, the notifications, the
    // bulletin button and the alert switches connected (main_window_mail_ui.cpp).
    MailSigns MailSignsOfWindow();
    void ConnectMail();
    // What a start-up leaves for after the first frame: the rack fill, held while a window not
    // yet shown starts, and the start-up's own later work (main_window_startup_ui.cpp).
    void AfterFirstFrame();
    void FillRackAfterFirstFrame();
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::unique_ptr<SingleInstance> instance_;
    int16_t helpTopic_ = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ControlTree tree_;
    double drawnScale_ = 1.0;
    bool holdRackFill_ = false;
    std::optional<int16_t> heldRackFill_;
    bool redrawAfterHeldFill_ = false;
    bool startupAfterFirstFrame_ = false;
    bool numberListsDue_ = false;
    bool workingListsBuilt_ = false;
    bool rackListsBuilt_ = false;
    std::unique_ptr<CaptionStripView> chrome_;
    std::unique_ptr<IconBarView> icons_;
    std::unique_ptr<RackArea> rack_;
    // The manager panel, the card's areas and their writer: nullptr until ManagerArea() and
    // CardAreas() build them.
    std::unique_ptr<FaceArea> face_;
    std::unique_ptr<CardBackView> back_;
    std::unique_ptr<RibbonArea> ribbon_;
    std::unique_ptr<TimeEditorView> editor_;
    std::unique_ptr<ManagerPanelArea> manager_;
    // The design look of the card face's slots, which Save gives them back.
    BoundedArray<std::pair<QColor, QColor>, 0, 83> slotLook_{};
    std::unique_ptr<Form5> menus_;
    // Reads begun on worker threads for the first frame; done with once the start-up ran.
    std::unique_ptr<StartAhead> ahead_;
    std::unique_ptr<MainWindowTimers> timers_;
    std::unique_ptr<MainGates> gates_;
    std::unique_ptr<CardFaceWriter> writer_;
};

// The look a labelled picture button shows: the plain face, or the face of a button that offers
// a menu (the editor's close button while an undo is possible).
inline constexpr const char* kLookProperty = "Look";
inline const QString kMenuLook = QStringLiteral("menu");

}  // namespace pw
