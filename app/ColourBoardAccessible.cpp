// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ColourBoardAccessible.h"

#include "board/BoardGeometry.h"
#include "app/ColourBoard.h"
#include "board/ColourNames.h"
#include "board/TestState.h"

#include <QPointer>
#include <QWindow>

namespace tevrani {

namespace {

// \u021B is ț, \u00EE î.
QString SelectionName(int selection)
{
    // The zero-based selection index is shown from one: index 0 gives the number 1, index 1 the
    // number 2.
    return QStringLiteral("selec\u021Bia %1").arg(selection + 1);
}

// One block of the board, an item of the board's list. It has no object of its own: it reads
// the board it belongs to, and is valid as long as the board lives.
class TBlockAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The board is held by a QPointer: once it is destroyed every method below sees null and
    // returns an empty result.
    TBlockAccessible(TColourBoard* board, int block) : board_(board), block_(block) {}

    bool isValid() const override { return !board_.isNull(); }
    // With no QObject behind it, the block is known to the cache only by the id registered in
    // TColourBoardAccessible::child.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return board_ ? board_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        // The parent is the board's interface, which QAccessible gets from BoardFactory.
        return board_ ? QAccessible::queryAccessibleInterface(board_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!board_)
            return QString();
        switch (t) {
        case QAccessible::Name:
            return BlockAccessibleName(block_);
        case QAccessible::Description:
            return BlockAccessibleDescription(*board_, block_);
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!board_)
            return QRect();
        // BlockRect's right and bottom are exclusive, so the size is the plain difference; the
        // corner is mapped to screen coordinates.
        const TRect r = BlockRect(block_, board_->width(), board_->height());
        return QRect(board_->mapToGlobal(QPoint(r.left, r.top)),
                     QSize(r.right - r.left, r.bottom - r.top));
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!board_)
            return state;
        const TTestState& test = board_->testState();
        state.focusable = true;
        state.selectable = true;
        // Before a test, or while the board is hidden, every block is reported invisible, never
        // selected or focused.
        if (!test.TestActive() || !board_->isVisible()) {
            state.invisible = true;
            return state;
        }
        // Selected means a nonzero rank in the current selection, the case in which the board
        // paints the block's number instead of its colour.
        state.selected = test.RankTable()[block_][test.SelectionIndex()] != 0;
        // Focused only while the board holds keyboard focus and this block is its current one, as
        // focusChild reports.
        state.focused = board_->hasFocus() && board_->currentBlock() == block_;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    QStringList keyBindingsForAction(const QString& action) const override
    {
        // Space is listed because the board's keyPressEvent presses the current block with the
        // left button on it.
        return action == pressAction() ? QStringList{QStringLiteral("Space")} : QStringList{};
    }
    // Pressing is what Space on the block does; setting the focus makes the block current.
    void doAction(const QString& action) override
    {
        if (!board_)
            return;
        // Both actions focus the board and make this block current; pressing then emits, through
        // pressBlock, the mouseDown a left click at the block's centre would, but only during a
        // test.
        if (action == setFocusAction() || action == pressAction()) {
            board_->setFocus(Qt::OtherFocusReason);
            board_->setCurrentBlock(block_);
        }
        if (action == pressAction() && board_->testState().TestActive())
            board_->pressBlock(block_, Qt::LeftButton);
    }

private:
    QPointer<TColourBoard> board_;
    int block_;
};

// Qt asks each installed factory for an object's interface; null leaves the object to other
// factories and Qt's defaults.
QAccessibleInterface* BoardFactory(const QString& className, QObject* object)
{
    // The class name as the meta-object gives it, namespace included.
    if (className == QLatin1String(TColourBoard::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new TColourBoardAccessible(static_cast<TColourBoard*>(object));
    return nullptr;
}

} // namespace

QString BoardAccessibleName(const TColourBoard& board)
{
    const TTestState& test = board.testState();
    QString name = QStringLiteral("Culorile testului");
    if (test.TestActive())
        name += QStringLiteral(", ") + SelectionName(test.SelectionIndex());
    return name;
}

QString BoardAccessibleDescription(const TColourBoard& board)
{
    const TTestState& test = board.testState();
    if (!test.TestActive())
        return QStringLiteral("niciun test \u00EEn curs");
    return SelectionName(test.SelectionIndex()) + QStringLiteral(" \u00EEn curs");
}

QString BlockAccessibleName(int block)
{
    const std::u16string_view name = ColourCaptions.at(static_cast<std::size_t>(block));
    return QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
}

QString BlockAccessibleDescription(const TColourBoard& board, int block)
{
    const TTestState& test = board.testState();
    // Rank 0 means unranked, and outside a test every block counts as unranked; rank 3 in
    // selection index 1 reads as place 3 in selection 2.
    const int rank = test.TestActive() ? test.RankTable()[block][test.SelectionIndex()] : 0;
    if (rank == 0)
        return QStringLiteral("neales");
    return QStringLiteral("locul %1 \u00EEn ").arg(rank) + SelectionName(test.SelectionIndex());
}

TColourBoardAccessible::TColourBoardAccessible(TColourBoard* board)
    : QAccessibleWidget(board, QAccessible::List)
{
}

// The cache that owns the blocks' interfaces may have deleted them already (at the end of the
// program): deleting by id is then a no-op.
TColourBoardAccessible::~TColourBoardAccessible()
{
    // An id of 0 marks a block whose interface child() never created.
    for (const QAccessible::Id id : blockIds_) {
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
    }
}

TColourBoard* TColourBoardAccessible::board() const
{
    return static_cast<TColourBoard*>(widget());
}

QString TColourBoardAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return BoardAccessibleName(*board());
    case QAccessible::Description:
        return BoardAccessibleDescription(*board());
    default:
        return QAccessibleWidget::text(t);
    }
}

// Fixed, with or without a test: outside one the blocks exist but report themselves invisible.
int TColourBoardAccessible::childCount() const
{
    return TTestState::ColourCount;
}

QAccessibleInterface* TColourBoardAccessible::child(int index) const
{
    if (index < 0 || index >= TTestState::ColourCount)
        return nullptr;
    // Taken by reference, the slot keeps the interface made on first request, so every later call
    // and indexOfChild see the same pointer.
    QAccessibleInterface*& block = blocks_[static_cast<std::size_t>(index)];
    if (!block) {
        block = new TBlockAccessible(board(), index);
        // The registered id is kept so the destructor can delete the interface from QAccessible's
        // cache.
        blockIds_[static_cast<std::size_t>(index)] = QAccessible::registerAccessibleInterface(block);
    }
    return block;
}

int TColourBoardAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (int index = 0; index < TTestState::ColourCount; ++index) {
        if (blocks_[static_cast<std::size_t>(index)] == child)
            return index;
    }
    return -1;
}

// The block painted under the point (x, y) in screen coordinates, its edges included.
QAccessibleInterface* TColourBoardAccessible::childAt(int x, int y) const
{
    const QPoint at = board()->mapFromGlobal(QPoint(x, y));
    for (int index = 0; index < TTestState::ColourCount; ++index) {
        const TRect r = BlockRect(index, board()->width(), board()->height());
        // Right and bottom are exclusive: for a block whose right is 130, x 129 hits it and x 130
        // does not.
        if (at.x() >= r.left && at.x() < r.right && at.y() >= r.top && at.y() < r.bottom)
            return child(index);
    }
    return nullptr;
}

QAccessibleInterface* TColourBoardAccessible::focusChild() const
{
    // The current block is the focus child only during a test with the board focused, so assistive
    // technology follows the arrow keys.
    if (board()->hasFocus() && board()->testState().TestActive())
        return child(board()->currentBlock());
    return QAccessibleWidget::focusChild();
}

void TColourBoardAccessible::InstallFactory()
{
    // The function-local static is initialised once, so each board's constructor may call this
    // while the factory is installed only the first time.
    static const bool installed = [] {
        QAccessible::installFactory(BoardFactory);
        return true;
    }();
    (void)installed;
}

} // namespace tevrani
