// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ColourBoard.h"

#include "board/BoardGeometry.h"
#include "app/ColourBoardAccessible.h"
#include "board/TestState.h"

#include <QAccessible>
#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace tevrani {

namespace {

QColor ToQColor(TColor colour)
{
    return QColor(TColorRed(colour), TColorGreen(colour), TColorBlue(colour));
}

constexpr int kColumns = 4;
constexpr int kLastBlock = TTestState::ColourCount - 1;

// Tells assistive technology of a change of the board (child -1) or of one block.
void Notify(QWidget* board, QAccessible::Event type, int child = -1)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(board, type);
    if (child >= 0)
        event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

void NotifySelectedChanged(QWidget* board, int child)
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(board, changed);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

// The focus mark, drawn as the platform's classic focus rectangle is: a one-pixel frame of every
// other pixel, here three pixels inside the block, black on a light colour and white on a dark
// one (by the colour's luma), so that it shows on every block and on the board's grey.
void DrawFocusMark(QPainter& painter, const TRect& block, TColor under)
{
    const QRect r = QRect(QPoint(block.left, block.top), QPoint(block.right - 1, block.bottom - 1))
                        .adjusted(3, 3, -3, -3);
    if (r.width() < 2 || r.height() < 2)
        return;
    const int luma = (299 * TColorRed(under) + 587 * TColorGreen(under) + 114 * TColorBlue(under)) / 1000;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(luma >= 128 ? Qt::black : Qt::white, Qt::Dense4Pattern));
    painter.setBrushOrigin(r.topLeft());
    painter.drawRect(r.left(), r.top(), r.width(), 1);
    painter.drawRect(r.left(), r.bottom(), r.width(), 1);
    painter.drawRect(r.left(), r.top(), 1, r.height());
    painter.drawRect(r.right(), r.top(), 1, r.height());
    painter.restore();
}

} // namespace

TColourBoard::TColourBoard(const TTestState& state, QWidget* parent)
    : QWidget(parent), state_(state)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    TColourBoardAccessible::InstallFactory();
}

void TColourBoard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, h, ToQColor(BoardBackground));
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
            painter.fillRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)),
                             ToQColor(ColourTable[block]));
            continue;
        }
        // A ranked block shows only its number, in the block's colour on an opaque cell of the
        // board colour: the block's own area is not filled.
        const QString text = QString::number(rank);
        const QRect cell(r.left, r.top, metrics.horizontalAdvance(text), metrics.height());
        painter.fillRect(cell, ToQColor(BoardBackground));
        painter.setPen(ToQColor(ColourTable[block]));
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop, text);
    }

    if (focusMarkShown_ && hasFocus()) {
        const bool ranked = state_.RankTable()[currentBlock_][state_.SelectionIndex()] != 0;
        DrawFocusMark(painter, BlockRect(currentBlock_, w, h),
                      ranked ? BoardBackground : ColourTable[currentBlock_]);
    }
}

int TColourBoard::hitTest(QPoint position)
{
    hitBlock_ = BlockAt(position.x(), position.y(), width(), height());
    return hitBlock_;
}

void TColourBoard::mousePressEvent(QMouseEvent* event)
{
    if (focusMarkShown_) {
        focusMarkShown_ = false;
        update();
    }
    // The block pressed becomes the current one, for the keys that may follow.
    const QPoint position = event->position().toPoint();
    if (state_.TestActive()) {
        const int block = BlockAt(position.x(), position.y(), width(), height());
        if (block >= 0)
            setCurrentBlock(block);
    }
    press(event->button(), event->modifiers(), position);
}

void TColourBoard::press(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position)
{
    emit mouseDown(button, modifiers, position);
}

// A key presses the block at its centre, which lies inside the block's hit area whenever the
// block has one: what a click there would do, nothing more.
void TColourBoard::pressBlock(int block, Qt::MouseButton button)
{
    const TRect r = BlockRect(block, width(), height());
    press(button, Qt::NoModifier, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
}

void TColourBoard::keyPressEvent(QKeyEvent* event)
{
    if (!state_.TestActive()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int column = currentBlock_ % kColumns;
    switch (event->key()) {
    case Qt::Key_Left:
        moveCurrentBlock(column > 0 ? currentBlock_ - 1 : currentBlock_);
        break;
    case Qt::Key_Right:
        moveCurrentBlock(column < kColumns - 1 ? currentBlock_ + 1 : currentBlock_);
        break;
    case Qt::Key_Up:
        moveCurrentBlock(currentBlock_ >= kColumns ? currentBlock_ - kColumns : currentBlock_);
        break;
    case Qt::Key_Down:
        moveCurrentBlock(currentBlock_ + kColumns <= kLastBlock ? currentBlock_ + kColumns
                                                                  : currentBlock_);
        break;
    case Qt::Key_Home:
        moveCurrentBlock(0);
        break;
    case Qt::Key_End:
        moveCurrentBlock(kLastBlock);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        showFocusMark();
        pressBlock(currentBlock_, Qt::LeftButton);
        break;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        showFocusMark();
        pressBlock(currentBlock_, Qt::RightButton);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

// Tab and Shift+Tab go through the blocks and stay on the board at its first and last block:
// the window has no other place for the focus to go to.
bool TColourBoard::focusNextPrevChild(bool next)
{
    if (!state_.TestActive())
        return QWidget::focusNextPrevChild(next);
    moveCurrentBlock(next ? std::min(currentBlock_ + 1, kLastBlock)
                          : std::max(currentBlock_ - 1, 0));
    return true;
}

void TColourBoard::setCurrentBlock(int block)
{
    if (block < 0 || block > kLastBlock || block == currentBlock_)
        return;
    currentBlock_ = block;
    update();
    announceCurrentBlock();
}

void TColourBoard::moveCurrentBlock(int block)
{
    showFocusMark();
    setCurrentBlock(block);
}

void TColourBoard::showFocusMark()
{
    if (focusMarkShown_)
        return;
    focusMarkShown_ = true;
    update();
}

void TColourBoard::announceCurrentBlock()
{
    if (hasFocus() && state_.TestActive())
        Notify(this, QAccessible::Focus, currentBlock_);
}

void TColourBoard::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
    announceCurrentBlock();
}

void TColourBoard::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TColourBoard::testStarted()
{
    currentBlock_ = 0;
    shown_ = TShown{};
}

void TColourBoard::testStateChanged()
{
    update();
    TShown now;
    now.testActive = state_.TestActive();
    now.selection = state_.SelectionIndex();
    if (now.testActive) {
        for (int block = 0; block <= kLastBlock; ++block)
            now.ranks[static_cast<std::size_t>(block)] = state_.RankTable()[block][now.selection];
    }
    const bool newSelection = now.testActive && (!shown_.testActive || now.selection != shown_.selection);
    if (newSelection)
        currentBlock_ = 0;

    if (now.testActive != shown_.testActive || now.selection != shown_.selection) {
        Notify(this, QAccessible::NameChanged);
        Notify(this, QAccessible::DescriptionChanged);
    }
    for (int block = 0; block <= kLastBlock; ++block) {
        const auto at = static_cast<std::size_t>(block);
        if (now.ranks[at] == shown_.ranks[at] && now.testActive == shown_.testActive)
            continue;
        Notify(this, QAccessible::DescriptionChanged, block);
        if ((now.ranks[at] != 0) != (shown_.ranks[at] != 0))
            NotifySelectedChanged(this, block);
    }
    shown_ = now;
    if (newSelection)
        announceCurrentBlock();
}

} // namespace tevrani
