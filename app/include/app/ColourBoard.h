// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <array>

namespace tevrani {

class TTestState;

// The colour board: draws the test state on the board background (an unranked block as a solid
// area of its colour, a ranked block as its rank in its colour) and reports mouse presses. It
// keeps no state of the test; the geometry comes from its current size at every paint and press,
// and the result of the hit test of the press being handled is the board's own.
//
// Our addition, the keyboard: the board takes the focus and keeps a current block (block 0 when
// a test or its second selection starts). The arrows move it by the board's layout, stopping at
// the edges; Home and End go to the first and the last block; Tab and Shift+Tab go through the
// blocks in order. Space and Enter press the current block as the left button does, Backspace
// and Delete as the right button does: the very press that a click at the block's centre makes.
// A dotted focus mark inside the current block shows only once a key has been used on the
// board, and a mouse press hides it again (the block pressed becomes the current one), so a
// board used with the mouse alone looks exactly as it would without the keyboard. Keys do nothing
// while no test is active.
//
// For assistive technology the board is a list of the eight blocks (ColourBoardAccessible.h),
// named after the colours, each with its rank in the selection under way.
class TColourBoard : public QWidget {
    Q_OBJECT

public:
    static constexpr int NoBlock = -1;

    explicit TColourBoard(const TTestState& state, QWidget* parent = nullptr);

    // Finds the block under `position` (BlockAt, at the board's size of the moment) and keeps it
    // as the block of the press being handled; NoBlock for none.
    int hitTest(QPoint position);
    // The block that the last hit test found; NoBlock before the first one.
    int hitBlock() const { return hitBlock_; }

    const TTestState& testState() const { return state_; }
    // The block that the keys act on, 0..7.
    int currentBlock() const { return currentBlock_; }
    bool focusMarkShown() const { return focusMarkShown_; }

    // To be called when a new test has started (before testStateChanged): the current block
    // becomes block 0.
    void testStarted();
    // To be called after every change of the test state: schedules the repaint, returns the
    // current block to block 0 when the second selection has begun, and tells assistive
    // technology what changed.
    void testStateChanged();

    // Presses block `block` with `button` as a click at the block's centre does; the keys and
    // the accessible press action use it.
    void pressBlock(int block, Qt::MouseButton button);
    // Makes `block` (0..7) the current block, without showing the focus mark.
    void setCurrentBlock(int block);

signals:
    // Every press, with the button and the position in board pixels. A double click arrives as
    // two presses: QWidget's own mouseDoubleClickEvent forwards the second one here. A key that
    // presses the current block arrives here too, at the block's centre, without modifiers.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The one way a press reaches the test: from the mouse and from the keys.
    void press(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void moveCurrentBlock(int block);
    void showFocusMark();
    void announceCurrentBlock();

    const TTestState& state_;
    int currentBlock_ = 0;
    bool focusMarkShown_ = false;

    // What the board last showed, to tell a new selection and the blocks whose rank changed.
    struct TShown {
        bool testActive = false;
        int selection = 0;
        std::array<int, 8> ranks{};
    };
    TShown shown_;
    int hitBlock_ = NoBlock;
};

} // namespace tevrani
