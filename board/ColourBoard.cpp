// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/ColourBoard.h"

#include "board/BoardGeometry.h"
#include "board/TestState.h"

#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

QColor ToQColor(TColor colour)
{
    // The colour arrives with red in its lowest byte and blue in its third, so the three channels
    // are pulled apart before QColor takes them in RGB order.
    return QColor(TColorRed(colour), TColorGreen(colour), TColorBlue(colour));
}

} // namespace

TColourBoard::TColourBoard(const TTestState& state, QWidget* parent)
    : QWidget(parent), state_(state)
{
    // Qt does not clear the widget before a paint, which holds because paintEvent always fills the
    // whole board with the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TColourBoard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, h, ToQColor(BoardBackground));
    // With no test active, including after a test has ended, only the background shows.
    // SelectionIndex below is then always 0 or 1, never the 2 of an ended test.
    if (!state_.TestActive())
        return;

    QFont rankFont(QStringLiteral("Arial"));
    rankFont.setPointSize(48);
    const QFontMetrics metrics(rankFont, this);
    painter.setFont(rankFont);

    for (int block = 0; block < TTestState::ColourCount; ++block) {
        const TRect r = BlockRect(block, w, h);
        const int rank = state_.RankTable()[block][state_.SelectionIndex()];
        if (rank == 0) {
            // QRect built from two points includes both corners, so right-1 and bottom-1 cover
            // exactly the block's pixels left..right-1 and top..bottom-1.
            painter.fillRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)),
                             ToQColor(ColourTable[block]));
            continue;
        }
        // A ranked block shows only its number, in the block's colour on an opaque cell of the
        // board colour: the block's own area is not filled.
        const QString text = QString::number(rank);
        // The opaque cell is just the size of the number, at the block's top-left corner. The rest
        // of the block keeps the board background painted above.
        const QRect cell(r.left, r.top, metrics.horizontalAdvance(text), metrics.height());
        painter.fillRect(cell, ToQColor(BoardBackground));
        painter.setPen(ToQColor(ColourTable[block]));
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop, text);
    }
}

int TColourBoard::HitTest(QPoint position)
{
    // The board is measured at its current size, so a press is tested against the same geometry
    // the last paint used only if no resize came between them.
    hitBlock_ = BlockAt(position.x(), position.y(), width(), height());
    return hitBlock_;
}

void TColourBoard::mousePressEvent(QMouseEvent* event)
{
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}
