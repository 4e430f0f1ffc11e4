// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The board from the keyboard and for assistive technology: a test played by keys alone gives
// what the same test played by clicks gives, step by step and to the report's bytes; the focus
// mark shows only once a key has been used; the board's accessible list names the blocks and
// follows the ranks and the focus.

#include "app/MainWindow.h"
#include "board/BoardGeometry.h"
#include "app/ColourBoard.h"
#include "pdf/PdfTexts.h"
#include "tests/WidgetTestSupport.h"

#include <QAccessible>
#include <QAction>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include <vector>

using namespace tevrani;

namespace {

// One step of a test: a left or right press on a block, by the mouse or by the keys.
struct TStep {
    bool left;
    int block;
};
using TScript = std::vector<TStep>;

// Eight left presses in `order`, as steps.
TScript Ranks(const std::vector<int>& order)
{
    TScript steps;
    for (int block : order)
        steps.push_back({true, block});
    return steps;
}

TScript Join(std::initializer_list<TScript> parts)
{
    TScript all;
    for (const TScript& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Everything a step can change that the window shows or keeps.
struct TSeen {
    QString caption;
    bool active;
    int selection;
    int nextRank;
    std::array<std::array<std::int32_t, 2>, 8> ranks;
    bool operator==(const TSeen&) const = default;
};

TSeen Seen(const MainWindow& window)
{
    const TTestState& s = window.testState();
    return {window.windowTitle(), s.TestActive(), s.SelectionIndex(), s.NextRank(), s.RankTable()};
}

QString Describe(const TSeen& seen)
{
    QString ranks;
    for (const auto& row : seen.ranks)
        ranks += QStringLiteral("%1/%2 ").arg(row[0]).arg(row[1]);
    return QStringLiteral("'%1' active %2 selection %3 next %4 ranks %5")
        .arg(seen.caption)
        .arg(seen.active)
        .arg(seen.selection)
        .arg(seen.nextRank)
        .arg(ranks);
}

void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(target, key, modifiers);
}

// Brings the board's current block to `block`: by the arrows on even steps, by Tab and
// Shift+Tab (or Home and End at the ends) on odd ones.
void WalkTo(TColourBoard* board, int block, int step)
{
    if (step % 2 == 1) {
        if (block == 0)
            Key(board, Qt::Key_Home);
        else if (block == 7)
            Key(board, Qt::Key_End);
        while (board->currentBlock() < block)
            Key(board, Qt::Key_Tab);
        while (board->currentBlock() > block)
            Key(board, Qt::Key_Tab, Qt::ShiftModifier);
        return;
    }
    while (board->currentBlock() % 4 < block % 4)
        Key(board, Qt::Key_Right);
    while (board->currentBlock() % 4 > block % 4)
        Key(board, Qt::Key_Left);
    while (board->currentBlock() / 4 < block / 4)
        Key(board, Qt::Key_Down);
    while (board->currentBlock() / 4 > block / 4)
        Key(board, Qt::Key_Up);
}

// The board as it is drawn without a focus mark: a board of the same size that never had the
// focus, on the same state.
QImage Unmarked(const MainWindow& window)
{
    TColourBoard reference(window.testState());
    reference.resize(Board(window)->size());
    return reference.grab().toImage();
}

QImage Drawn(const MainWindow& window)
{
    return Board(window)->grab().toImage();
}

QAccessibleInterface* BoardInterface(const MainWindow& window)
{
    return QAccessible::queryAccessibleInterface(Board(window));
}

const QString kColourNames[] = {
    QStringLiteral("Gri"),    QStringLiteral("Albastru"), QStringLiteral("Verde"),
    QStringLiteral("Ro\u0219u"), QStringLiteral("Galben"), QStringLiteral("Violet"),
    QStringLiteral("Maro"),   QStringLiteral("Negru"),
};

} // namespace

Q_DECLARE_METATYPE(TScript)

class BoardKeysTest : public QObject {
    Q_OBJECT

private slots:
    void keysDoWhatClicksDo_data();
    void keysDoWhatClicksDo();
    void arrowsFollowTheLayoutAndStopAtTheEdges_data();
    void arrowsFollowTheLayoutAndStopAtTheEdges();
    void keysWhereAClickDoesNothing();
    void theFocusMarkOnlyAfterAKey();
    void shortcutsReachTheMenusFromTheBoard();
    void accessibleBoard();
    void accessibleNamesOfTheWindow();
};

void BoardKeysTest::keysDoWhatClicksDo_data()
{
    QTest::addColumn<TScript>("script");
    QTest::newRow("worked example") << Join({
        {{true, 3}, {true, 4}, {true, 1}, {true, 3}, {false, 4}, {true, 2}},
        Ranks({4, 5, 0, 6, 7}),
        Ranks({1, 3, 2, 4, 5, 6, 0, 7}),
    });
    QTest::newRow("in block order") << Join({Ranks({0, 1, 2, 3, 4, 5, 6, 7}),
                                             Ranks({0, 1, 2, 3, 4, 5, 6, 7})});
    QTest::newRow("reversed, rank 1 taken back") << Join({
        Ranks({7, 6, 5, 4, 3}),
        {{false, 7}, {false, 7}, {true, 6}},
        Ranks({2, 1, 0, 7}),
        Ranks({7, 6, 5, 4}),
        {{false, 0}, {false, 4}, {true, 4}},
        Ranks({3, 2, 1, 0}),
    });
    QTest::newRow("selection 1 cannot be taken back in selection 2") << Join({
        Ranks({5, 2, 7, 0, 3, 6, 1, 4}),
        {{false, 5}, {false, 4}},
        Ranks({2, 5, 0, 7}),
        {{false, 0}, {true, 7}, {false, 5}, {true, 5}},
        Ranks({6, 1, 3, 4, 0}),
    });
}

void BoardKeysTest::keysDoWhatClicksDo()
{
    QFETCH(TScript, script);
    TWorkingDir dir;
    MainWindow byMouse;
    MainWindow byKeys;
    QVERIFY(ShowAndWait(byMouse));
    QVERIFY(ShowAndWait(byKeys));
    Action(byMouse, "Incepe1")->trigger();
    Action(byKeys, "Incepe1")->trigger();
    TColourBoard* board = Board(byKeys);
    QCOMPARE(board->currentBlock(), 0);

    int step = 0;
    for (const TStep& s : script) {
        PressBoard(byMouse, s.left ? Qt::LeftButton : Qt::RightButton, BlockCentre(byMouse, s.block));

        const bool selection2Before = byKeys.testState().SelectionIndex() == 1;
        WalkTo(board, s.block, step);
        QCOMPARE(board->currentBlock(), s.block);
        const Qt::Key key = s.left ? (step % 3 == 0   ? Qt::Key_Space
                                      : step % 3 == 1 ? Qt::Key_Return
                                                      : Qt::Key_Enter)
                                   : (step % 2 ? Qt::Key_Backspace : Qt::Key_Delete);
        Key(board, key);
        ++step;

        const TSeen mouse = Seen(byMouse);
        const TSeen keys = Seen(byKeys);
        QVERIFY2(mouse == keys, qPrintable(QStringLiteral("step %1: clicks %2, keys %3")
                                               .arg(step)
                                               .arg(Describe(mouse), Describe(keys))));
        // The second selection starts on the first block.
        if (!selection2Before && keys.active && keys.selection == 1)
            QCOMPARE(board->currentBlock(), 0);
    }
    QVERIFY(!byKeys.testState().TestActive());
    QCOMPARE(byKeys.windowTitle(), QStringLiteral("Tevrani - Interpret\u0103ri"));
    QVERIFY(!byKeys.reportLines().empty());
    QCOMPARE(byKeys.reportLines(), byMouse.reportLines());
    QCOMPARE(ReportView(byKeys)->toPlainText(), ReportView(byMouse)->toPlainText());
    QCOMPARE(Action(byKeys, "Salveaza1")->isEnabled(), true);
    QCOMPARE(Action(byKeys, "SalveazaPDF1")->isEnabled(), true);
    // The report view has the keys now, so that they scroll it.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ReportView(byKeys)));
}

void BoardKeysTest::arrowsFollowTheLayoutAndStopAtTheEdges_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("to");
    const int none = Qt::NoModifier;
    QTest::newRow("right") << 1 << int(Qt::Key_Right) << none << 2;
    QTest::newRow("right at the right edge") << 3 << int(Qt::Key_Right) << none << 3;
    QTest::newRow("right at the bottom row's edge") << 7 << int(Qt::Key_Right) << none << 7;
    QTest::newRow("left") << 6 << int(Qt::Key_Left) << none << 5;
    QTest::newRow("left at the left edge") << 4 << int(Qt::Key_Left) << none << 4;
    QTest::newRow("down") << 2 << int(Qt::Key_Down) << none << 6;
    QTest::newRow("down at the bottom") << 5 << int(Qt::Key_Down) << none << 5;
    QTest::newRow("up") << 7 << int(Qt::Key_Up) << none << 3;
    QTest::newRow("up at the top") << 0 << int(Qt::Key_Up) << none << 0;
    QTest::newRow("home") << 6 << int(Qt::Key_Home) << none << 0;
    QTest::newRow("end") << 1 << int(Qt::Key_End) << none << 7;
    QTest::newRow("tab to the next row") << 3 << int(Qt::Key_Tab) << none << 4;
    QTest::newRow("tab at the last block") << 7 << int(Qt::Key_Tab) << none << 7;
    QTest::newRow("shift+tab to the row above") << 4 << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << 3;
    QTest::newRow("shift+tab at the first block") << 0 << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << 0;
}

void BoardKeysTest::arrowsFollowTheLayoutAndStopAtTheEdges()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, to);
    TWorkingDir dir;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    Reactivate(window);
    PressKey(window, Qt::Key_T, Qt::ControlModifier);
    TColourBoard* board = Board(window);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(board));
    board->setCurrentBlock(from);
    Key(board, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(board->currentBlock(), to);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(board));
    // Moving ranks nothing.
    QCOMPARE(window.testState().NextRank(), 1);
}

void BoardKeysTest::keysWhereAClickDoesNothing()
{
    TWorkingDir dir;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    Reactivate(window);
    TColourBoard* board = Board(window);

    // Before a test: the board has the keys, but takes none of them.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(board));
    const TSeen start = Seen(window);
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_End, Qt::Key_Space, Qt::Key_Return, Qt::Key_Delete})
        Key(board, key);
    QVERIFY(Seen(window) == start);
    QVERIFY(!board->focusMarkShown());
    QCOMPARE(Drawn(window), Unmarked(window));

    // A taken block, the wrong "button", other keys.
    PressKey(window, Qt::Key_T, Qt::ControlModifier);
    Key(board, Qt::Key_Right);
    Key(board, Qt::Key_Space);  // blue: rank 1
    Key(board, Qt::Key_End);
    Key(board, Qt::Key_Return);  // black: rank 2
    const TSeen twoRanks = Seen(window);
    QCOMPARE(twoRanks.ranks[1][0], 1);
    QCOMPARE(twoRanks.ranks[7][0], 2);
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})  // black is ranked
        Key(board, key);
    Key(board, Qt::Key_Home);
    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace})  // grey has no rank
        Key(board, key);
    for (Qt::Key key : {Qt::Key_A, Qt::Key_1, Qt::Key_Escape, Qt::Key_Insert, Qt::Key_PageDown})
        Key(board, key);
    QVERIFY2(Seen(window) == twoRanks, qPrintable(Describe(Seen(window))));

    // A board too small for any block to be hit: a key there is a click on no block.
    Board(window)->setFixedSize(4, 4);
    Key(board, Qt::Key_Right);
    Key(board, Qt::Key_Space);
    QVERIFY2(Seen(window) == twoRanks, qPrintable(Describe(Seen(window))));
}

void BoardKeysTest::theFocusMarkOnlyAfterAKey()
{
    TWorkingDir dir;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    Reactivate(window);
    TColourBoard* board = Board(window);
    PressKey(window, Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(board));

    // A mouse-only test: every stage is drawn exactly as without the keyboard.
    QCOMPARE(Drawn(window), Unmarked(window));
    const int order[] = {3, 4, 1, 2, 5, 0, 6, 7, 1, 3};
    for (int block : order) {
        PressBoard(window, Qt::LeftButton, BlockCentre(window, block));
        QVERIFY(!board->focusMarkShown());
        QCOMPARE(Drawn(window), Unmarked(window));
    }
    PressBoard(window, Qt::RightButton, BlockCentre(window, 3));
    QCOMPARE(Drawn(window), Unmarked(window));

    // A key: the mark shows, inside the current block and nowhere else. The block last pressed
    // was red: Down goes to black.
    Key(board, Qt::Key_Down);
    QCOMPARE(board->currentBlock(), 7);
    QVERIFY(board->focusMarkShown());
    const QImage marked = Drawn(window);
    const QImage unmarked = Unmarked(window);
    QVERIFY(marked != unmarked);
    const TRect r = BlockRect(7, board->width(), board->height());
    const QRect inside(QPoint(r.left + 3, r.top + 3), QPoint(r.right - 4, r.bottom - 4));
    int changed = 0;
    for (int y = 0; y < marked.height(); ++y) {
        for (int x = 0; x < marked.width(); ++x) {
            if (marked.pixel(x, y) == unmarked.pixel(x, y))
                continue;
            ++changed;
            QVERIFY2(inside.contains(x, y), qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            // On the edge of the rectangle, every other pixel.
            QVERIFY(x == inside.left() || x == inside.right() || y == inside.top() ||
                    y == inside.bottom());
        }
    }
    // Every other pixel of the rectangle's edge, more or less.
    const int edge = 2 * (inside.width() + inside.height());
    QVERIFY2(changed > edge / 2 - 4 && changed < edge / 2 + 4, qPrintable(QString::number(changed)));

    // A press hides it again; the next key shows it.
    PressBoard(window, Qt::LeftButton, BlockCentre(window, 6));
    QVERIFY(!board->focusMarkShown());
    QCOMPARE(Drawn(window), Unmarked(window));
    Key(board, Qt::Key_Right);
    QVERIFY(Drawn(window) != Unmarked(window));
    // Without the focus, no mark.
    board->clearFocus();
    QCOMPARE(Drawn(window), Unmarked(window));
}

void BoardKeysTest::shortcutsReachTheMenusFromTheBoard()
{
    TWorkingDir dir;
    TBoxCatcher catcher;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    Reactivate(window);
    TColourBoard* board = Board(window);
    PressKey(window, Qt::Key_T, Qt::ControlModifier);
    Key(board, Qt::Key_Right);
    Key(board, Qt::Key_Space);
    QCOMPARE(window.testState().NextRank(), 2);

    // The board claims none of the menus' keys, so the window's shortcuts take them.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> menuKeys[] = {
        {Qt::Key_T, Qt::ControlModifier}, {Qt::Key_S, Qt::ControlModifier},
        {Qt::Key_P, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_F1, Qt::NoModifier},
    };
    for (const auto& [key, modifiers] : menuKeys) {
        QKeyEvent override(QEvent::ShortcutOverride, key, modifiers);
        override.ignore();
        QApplication::sendEvent(board, &override);
        QVERIFY(!override.isAccepted());
    }

    // F1 from the board: the instructions, as described.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(board));
    PressKey(window, Qt::Key_F1);
    QCOMPARE(catcher.boxes.size(), std::size_t(1));
    QCOMPARE(catcher.boxes[0].title, QStringLiteral("Help"));
    QVERIFY(catcher.boxes[0].text.startsWith(QStringLiteral("Selectati culorile, in ordinea")));
    Reactivate(window);
    QCOMPARE(window.testState().NextRank(), 2);
    // Ctrl+T from the board: a new test, its focus on the first block.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(board));
    PressKey(window, Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(window.testState().NextRank(), 1);
    QCOMPARE(board->currentBlock(), 0);
    // Ctrl+X from the board closes the window.
    PressKey(window, Qt::Key_X, Qt::ControlModifier);
    QVERIFY(!window.isVisible());
}

void BoardKeysTest::accessibleBoard()
{
    TWorkingDir dir;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    Reactivate(window);
    QAccessibleInterface* board = BoardInterface(window);
    QVERIFY(board);
    QCOMPARE(board->role(), QAccessible::List);
    QCOMPARE(board->childCount(), 8);
    QCOMPARE(board->text(QAccessible::Name), QStringLiteral("Culorile testului"));
    QCOMPARE(board->text(QAccessible::Description), QStringLiteral("niciun test \u00EEn curs"));
    for (int block = 0; block < 8; ++block) {
        QAccessibleInterface* item = board->child(block);
        QVERIFY(item);
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), kColourNames[block]);
        // The same name as the printable report's.
        QCOMPARE(item->text(QAccessible::Name), PrintedColourName(block));
        QCOMPARE(item->parent(), board);
        QCOMPARE(board->indexOfChild(item), block);
        QVERIFY(item->state().invisible);
    }

    // What each block says, selection by selection.
    const auto descriptions = [&] {
        QStringList all;
        for (int block = 0; block < 8; ++block)
            all << board->child(block)->text(QAccessible::Description);
        return all;
    };
    const auto selected = [&] {
        QList<int> all;
        for (int block = 0; block < 8; ++block)
            all << int(board->child(block)->state().selected);
        return all;
    };
    const QString neales = QStringLiteral("neales");
    // The accessible focus is where the keys act: on the current block, and only there.
    const auto focusFollows = [&] {
        const int current = Board(window)->currentBlock();
        for (int block = 0; block < 8; ++block) {
            if (board->child(block)->state().focused != (block == current))
                return false;
        }
        return board->focusChild() == board->child(current);
    };
    const auto place = [](int rank, int selection) {
        return QStringLiteral("locul %1 \u00EEn selec\u021Bia %2").arg(rank).arg(selection);
    };

    PressKey(window, Qt::Key_T, Qt::ControlModifier);
    TColourBoard* widget = Board(window);
    QCOMPARE(board->text(QAccessible::Name), QStringLiteral("Culorile testului, selec\u021Bia 1"));
    QCOMPARE(board->text(QAccessible::Description), QStringLiteral("selec\u021Bia 1 \u00EEn curs"));
    QCOMPARE(descriptions(), QStringList(8, neales));
    QVERIFY(!board->child(0)->state().invisible);
    QVERIFY(board->child(0)->state().focused);
    QCOMPARE(board->focusChild(), board->child(0));

    Key(widget, Qt::Key_Right);
    Key(widget, Qt::Key_Right);
    Key(widget, Qt::Key_Right);
    Key(widget, Qt::Key_Space);  // red 1
    QCOMPARE(descriptions(), QStringList({neales, neales, neales, place(1, 1), neales, neales,
                                          neales, neales}));
    QCOMPARE(selected(), QList<int>({0, 0, 0, 1, 0, 0, 0, 0}));
    QVERIFY(focusFollows());
    QVERIFY(board->child(3)->state().focused);
    QVERIFY(!board->child(0)->state().focused);
    PressBoard(window, Qt::LeftButton, BlockCentre(window, 4));  // yellow 2, by the mouse
    PressBoard(window, Qt::LeftButton, BlockCentre(window, 1));  // blue 3
    QCOMPARE(descriptions(), QStringList({neales, place(3, 1), neales, place(1, 1), place(2, 1),
                                          neales, neales, neales}));
    // A click makes its block current: from blue, Left and Down reach yellow.
    QCOMPARE(widget->currentBlock(), 1);
    Key(widget, Qt::Key_Left);
    Key(widget, Qt::Key_Down);
    Key(widget, Qt::Key_Delete);  // yellow taken back: blue moves up
    QCOMPARE(descriptions(), QStringList({neales, place(2, 1), neales, place(1, 1), neales,
                                          neales, neales, neales}));
    QCOMPARE(selected(), QList<int>({0, 1, 0, 1, 0, 0, 0, 0}));
    QVERIFY(focusFollows());
    RankAll(window, {0, 2, 4, 5, 6, 7});
    QCOMPARE(board->text(QAccessible::Name), QStringLiteral("Culorile testului, selec\u021Bia 2"));
    QCOMPARE(board->text(QAccessible::Description), QStringLiteral("selec\u021Bia 2 \u00EEn curs"));
    QCOMPARE(descriptions(), QStringList(8, neales));
    QCOMPARE(board->focusChild(), board->child(0));
    QVERIFY(focusFollows());
    Key(widget, Qt::Key_End);
    QVERIFY(focusFollows());

    Key(widget, Qt::Key_Enter);
    QCOMPARE(board->child(7)->text(QAccessible::Description), place(1, 2));

    // The press action presses the block as Space does.
    QAccessibleActionInterface* actions = board->child(2)->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(board->child(2)->text(QAccessible::Description), place(2, 2));
    QCOMPARE(widget->currentBlock(), 2);
}

void BoardKeysTest::accessibleNamesOfTheWindow()
{
    TWorkingDir dir;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    QAccessibleInterface* report = QAccessible::queryAccessibleInterface(ReportView(window));
    QCOMPARE(report->text(QAccessible::Name), QStringLiteral("Raportul"));
    QAccessibleInterface* test = QAccessible::queryAccessibleInterface(Named<QMenu>(window, "Test1"));
    QCOMPARE(test->text(QAccessible::Name), QStringLiteral("Test"));
    QAccessibleInterface* help = QAccessible::queryAccessibleInterface(Named<QMenu>(window, "Help1"));
    QCOMPARE(help->text(QAccessible::Name), QStringLiteral("Help"));
    // The menus' entries read as their captions, without the mnemonic's '&'.
    QStringList entries;
    for (int i = 0; i < test->childCount(); ++i)
        entries << test->child(i)->text(QAccessible::Name);
    QCOMPARE(entries, QStringList({QStringLiteral("Test nou"), QStringLiteral("Salveaza raport"),
                                   QStringLiteral("Salveaza PDF..."), QString(),
                                   QStringLiteral("Iesire")}));
}

int main(int argc, char* argv[])
{
    return RunWidgetTests<BoardKeysTest>(argc, argv);
}

#include "BoardKeysTest.moc"
