// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

struct TTestState;

// The colour board: draws the test state on the board background (an unranked block as a solid
// area of its colour, a ranked block as its rank in its colour) and reports mouse presses. It
// keeps no state of its own; the geometry comes from its current size at every paint and press.
class TColourBoard : public QWidget {
    Q_OBJECT

public:
    explicit TColourBoard(const TTestState& state, QWidget* parent = nullptr);

signals:
    // Every press, with the button and the position in board pixels. A double click arrives as
    // two presses: QWidget's own mouseDoubleClickEvent forwards the second one here.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const TTestState& state_;
};
