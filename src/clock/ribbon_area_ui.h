// The action ribbon of an open card as one area: the ribbon's buttons and captions with their
// press look and the carry-over menu, what Undo and the editor do to the ribbon, the inactivity
// close held while a question of the card is open, and the clock-in and clock-out options
// question.
#pragma once

#include "clock/ribbon_panel_ui.h"
#include "clock/ribbon_screen.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace pw {

// What the ribbon needs of the window around it.
struct RibbonWiring {
    QWidget* window = nullptr;          // receives the connections; parent of the questions
    QTimer* inactivityClose = nullptr;  // the open card's inactivity close (Timer8)
    int inactivityInterval = 0;         // its count, in milliseconds
    // The rest of the screen's part of a ribbon press, before the press itself.
    std::function<void(int16_t index)> beforePress = {};
    // The picture of the greyed Undo.
    std::function<QPixmap()> greyUndo = {};
    // The ribbon's Undo offered: the editor's close menu and the ribbon's Undo.
    std::function<void()> undoAvailable = {};
    // "Undo" done: the card face's slots show their punches again.
    std::function<void()> slotsUndone = {};
    // Save's screen: the card view closed and the rack shown again.
    std::function<void()> closeCardView = {};
    // The card editor closed when it is open, and opened on the card (true when it opened).
    std::function<void()> hideEditor = {};
    std::function<bool(bool otherCompensation)> openEditor = {};
    // The card print dialog for the card on screen.
    std::function<void()> printCard = {};
};

class RibbonArea {
public:
    explicit RibbonArea(const ControlTree& tree);

    RibbonView& View() { return view_; }
    const RibbonView& View() const { return view_; }

    // Connects the ribbon, makes the screen its presses work on, and installs the open card's
    // hooks that other areas call (RefreshFigures, HoldInactivity, LockRibbon) and the clock
    // options question.
    void Connect(RibbonWiring wiring);

    // A ribbon button pressed or its caption clicked.
    void Press(int16_t index);
    // The editor takes the ribbon (only Print and Save stay usable) or gives it back.
    void LockRibbon(bool locked);
    // Undo done: Undo greyed.
    void ShowUndone();
    // The card put away: the next card starts with Undo as the opening leaves it.
    void ForgetEditorUndo();
    // The inactivity close held while a question of the card is open: the outermost hold stops
    // the timer, and its let-go starts a fresh count when the timer was running.
    void HoldInactivity(bool hold);

private:
    RibbonView view_;
    RibbonWiring wiring_;
    RibbonScreen screen_;
    int holdDepth_ = 0;
    bool heldWhileRunning_ = false;
};

}  // namespace pw
