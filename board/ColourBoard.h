// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class TTestState;

// The colour board: draws the test state on the board background (an unranked block as a solid
// area of its colour, a ranked block as its rank in its colour) and reports mouse presses. The
// geometry comes from its current size at every paint and press; its only state is the result of
// the hit test of the press being handled.
class TColourBoard : public QWidget {
    Q_OBJECT

public:
    static constexpr int NoBlock = -1;

    explicit TColourBoard(const TTestState& state, QWidget* parent = nullptr);

    // Finds the block under `position` (BlockAt, at the board's size of the moment) and keeps it
    // as the block of the press being handled; NoBlock for none.
    int HitTest(QPoint position);
    // The block that the last hit test found; NoBlock before the first one.
    int HitBlock() const { return hitBlock_; }

signals:
    // Every press, with the button and the position in board pixels. A double click arrives as
    // two presses: QWidget's own mouseDoubleClickEvent forwards the second one here.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const TTestState& state_;
    int hitBlock_ = NoBlock;
};
