// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: start-up check of the interpretation files, menu and shortcuts, boxes, and a
// whole colour test taken with the mouse.

#include "app/MessageBoxes.h"
#include "app/TevraniApplication.h"
#include "app/Unit1.h"
#include "board/BoardGeometry.h"
#include "board/ColourBoard.h"
#include "tests/TestFiles.h"
#include "tests/WidgetTestSupport.h"

#include <QAction>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <array>
#include <memory>
#include <random>

namespace {

const char* const kFiles[] = {"psiho.002", "psiho.003", "psiho.004", "psiho.005", "psiho.006"};


class ThrowingObject : public QObject {
public:
    explicit ThrowingObject(std::string message = "boom in a handler") : message_(std::move(message)) {}

    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error(message_);
        return QObject::event(event);
    }

private:
    std::string message_;
};

QColor ColourOf(TColor colour)
{
    return QColor(TColorRed(colour), TColorGreen(colour), TColorBlue(colour));
}

bool InBlock(int x, int y, const TRect& r)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void fileCheck_data();
    void fileCheck();
    void startState();
    void menuAsDesigned();
    void wholeTestWithTheMouse();
    void pressesBeforeAndAfterATestDoNothing();
    void takeBackAndOtherButtons();
    void resizingRelaysTheBoard();
    void shortcuts();
    void boxesAtAnyStage();
    void exitFromTheReportView();
    void exceptionInAHandlerIsShownAndTheProgramGoesOn();
    void exceptionMessagesInWindows1250AreShownAsTheirLetters();
    void theBoardPaintsTheColoursAndTheRanks();
    void randomUseThroughTheWindow();
};

void MainWindowTest::fileCheck_data()
{
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QStringList>("directories");
    QTest::addColumn<QString>("message");

    QTest::newRow("all present") << QStringList{} << QStringList{} << QString();
    QTest::newRow("only psiho.004 missing")
        << QStringList{"psiho.004"} << QStringList{} << QStringLiteral("Fisierul psiho.004 lipseste\n");
    QTest::newRow("all missing")
        << QStringList{"psiho.002", "psiho.003", "psiho.004", "psiho.005", "psiho.006"}
        << QStringList{}
        << QStringLiteral("Fisierul psiho.002 lipseste\nFisierul psiho.003 lipseste\n"
                          "Fisierul psiho.004 lipseste\nFisierul psiho.005 lipseste\n"
                          "Fisierul psiho.006 lipseste\n");
    QTest::newRow("a directory named psiho.003")
        << QStringList{"psiho.003"} << QStringList{"psiho.003"}
        << QStringLiteral("Fisierul psiho.003 lipseste\n");
}

void MainWindowTest::fileCheck()
{
    QFETCH(QStringList, missing);
    QFETCH(QStringList, directories);
    QFETCH(QString, message);

    TWorkingDir dir;
    for (const QString& name : missing)
        std::filesystem::remove(dir.path() / name.toStdString());
    for (const QString& name : directories)
        std::filesystem::create_directory(dir.path() / name.toStdString());

    TBoxCatcher catcher;
    TForm1 form;
    if (message.isEmpty()) {
        QCOMPARE(catcher.boxes.size(), std::size_t(0));
        QVERIFY(form.Incepe1->isEnabled());
        return;
    }
    QCOMPARE(catcher.boxes.size(), std::size_t(1));
    QCOMPARE(catcher.boxes[0].title, QStringLiteral("Testul color Tevrani"));
    QCOMPARE(catcher.boxes[0].text, message);
    QCOMPARE(catcher.boxes[0].icon, int(QMessageBox::NoIcon));
    QCOMPARE(catcher.boxes[0].buttons.size(), 1);
    QVERIFY(catcher.boxes[0].applicationModal);
    QVERIFY(!form.Incepe1->isEnabled());

    // Ctrl+T does nothing then.
    form.show();
    Reactivate(form);
    PressKey(form, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(!form.TestState().TestActive);
    QCOMPARE(form.windowTitle(), QStringLiteral("Test Tevrani"));
}

void MainWindowTest::startState()
{
    TWorkingDir dir;
    TForm1 form;
    QVERIFY(ShowAndWait(form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Test Tevrani"));
    QCOMPARE(form.centralWidget()->size(), QSize(517, 341));
    QCOMPARE(form.Paint->size(), QSize(517, 341));
    QVERIFY(form.Paint->isVisible());
    QVERIFY(!form.Memo1->isVisible());
    QVERIFY(!form.Salveaza1->isEnabled());
    QVERIFY(form.Incepe1->isEnabled());
    QVERIFY(!form.TestState().TestActive);
    QCOMPARE(form.font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(form.font().pixelSize(), 11);
    QCOMPARE(form.Memo1->font().pixelSize(), 13);
    QVERIFY(form.Memo1->isReadOnly());
    QCOMPARE(form.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(form.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(Form1, nullptr);  // the entry sets it; a test's form is its own
}

void MainWindowTest::menuAsDesigned()
{
    TWorkingDir dir;
    TForm1 form;
    const QList<QAction*> bar = form.MainMenu1->actions();
    QCOMPARE(bar.size(), 2);
    QCOMPARE(bar[0]->text(), QStringLiteral("&Test"));
    QCOMPARE(bar[1]->text(), QStringLiteral("&Help"));

    struct Entry {
        QString caption;
        QKeySequence shortcut;
        bool separator;
        bool enabled;
    };
    const QList<Entry> test = {
        {"Test &nou", QKeySequence(Qt::CTRL | Qt::Key_T), false, true},
        {"&Salveaza raport", QKeySequence(Qt::CTRL | Qt::Key_S), false, false},
        {"", QKeySequence(), true, true},
        {"&Iesire", QKeySequence(Qt::CTRL | Qt::Key_X), false, true},
    };
    const QList<Entry> help = {
        {"Informatii", QKeySequence(Qt::Key_F1), false, true},
        {"", QKeySequence(), true, true},
        {"Despre...", QKeySequence(), false, true},
    };
    for (const auto& [menu, entries] : {std::pair{form.Test1, test}, std::pair{form.Help1, help}}) {
        const QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), entries.size());
        for (qsizetype i = 0; i < actions.size(); ++i) {
            QCOMPARE(actions[i]->isSeparator(), entries[i].separator);
            if (entries[i].separator)
                continue;
            QCOMPARE(actions[i]->text(), entries[i].caption);
            QCOMPARE(actions[i]->shortcut(), entries[i].shortcut);
            QCOMPARE(actions[i]->isEnabled(), entries[i].enabled);
        }
    }
    QCOMPARE(form.N1, form.Test1->actions()[2]);
    QCOMPARE(form.N2, form.Help1->actions()[1]);
}

void MainWindowTest::wholeTestWithTheMouse()
{
    TWorkingDir dir;
    TForm1 form;
    form.show();
    Reactivate(form);

    PressKey(form, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(form.TestState().TestActive);
    QCOMPARE(form.windowTitle(), QStringLiteral("Tevrani - Selectia 1"));
    QVERIFY(form.Paint->isVisible());

    // Selection 1: red, then a real double click on yellow (press, release, double click,
    // release): its second press falls on a ranked block and changes nothing.
    PressBoard(form, Qt::LeftButton, BlockCentre(form, 3));
    QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       form.Paint->mapTo(&form, BlockCentre(form, 4)));
    QCOMPARE(form.TestState().RankTable[4][0], 2);
    QCOMPARE(form.TestState().NextRank, 3);
    RankAll(form, {1, 2, 5, 0, 6});
    QCOMPARE(form.TestState().NextRank, 8);
    PressBoard(form, Qt::LeftButton, BlockCentre(form, 7));
    QCOMPARE(form.TestState().SelectionIndex, 1);
    QCOMPARE(form.TestState().NextRank, 1);
    QCOMPARE(form.windowTitle(), QStringLiteral("Tevrani - Selectia 2"));

    // Selection 2 begins with the second press of a double click alone: it counts as a press.
    QTest::mouseDClick(form.Paint, Qt::LeftButton, Qt::NoModifier, BlockCentre(form, 1));
    QCOMPARE(form.TestState().RankTable[1][1], 1);
    RankAll(form, {3, 2, 4, 5, 6, 0});
    QCOMPARE(form.TestState().NextRank, 8);
    QCOMPARE(form.windowTitle(), QStringLiteral("Tevrani - Selectia 2"));
    PressBoard(form, Qt::LeftButton, BlockCentre(form, 7));

    QVERIFY(!form.TestState().TestActive);
    QCOMPARE(form.TestState().SelectionIndex, 2);
    QCOMPARE(form.windowTitle(), QStringLiteral("Tevrani - Interpret\u0103ri"));
    QVERIFY(!form.Paint->isVisible());
    QVERIFY(form.Memo1->isVisible());
    QVERIFY(form.Salveaza1->isEnabled());
    const int order1[] = {3, 4, 1, 2, 5, 0, 6, 7};
    const int order2[] = {1, 3, 2, 4, 5, 6, 0, 7};
    for (int row = 0; row < 8; ++row) {
        QCOMPARE(form.TestState().RankTable[row][0], order1[row]);
        QCOMPARE(form.TestState().RankTable[row][1], order2[row]);
    }
}

void MainWindowTest::pressesBeforeAndAfterATestDoNothing()
{
    TWorkingDir dir;
    TForm1 form;
    QVERIFY(ShowAndWait(form));
    PressBoard(form, Qt::LeftButton, BlockCentre(form, 0));
    QCOMPARE(form.TestState().HitBlock, TTestState::NoBlock);
    QCOMPARE(form.TestState().NextRank, 0);
    QCOMPARE(form.windowTitle(), QStringLiteral("Test Tevrani"));

    form.Incepe1->trigger();
    RankAll(form, {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7});
    QVERIFY(!form.TestState().TestActive);
    const auto table = form.TestState().RankTable;
    form.Paint->show();
    PressBoard(form, Qt::RightButton, BlockCentre(form, 0));
    PressBoard(form, Qt::LeftButton, BlockCentre(form, 0));
    QCOMPARE(form.TestState().RankTable, table);
    QCOMPARE(form.windowTitle(), QStringLiteral("Tevrani - Interpret\u0103ri"));
}

void MainWindowTest::takeBackAndOtherButtons()
{
    TWorkingDir dir;
    TForm1 form;
    QVERIFY(ShowAndWait(form));
    form.Incepe1->trigger();
    RankAll(form, {0, 1, 2});
    PressBoard(form, Qt::MiddleButton, BlockCentre(form, 3));
    QCOMPARE(form.TestState().NextRank, 4);
    PressBoard(form, Qt::RightButton, BlockCentre(form, 0));
    QCOMPARE(form.TestState().RankTable[0][0], 0);
    QCOMPARE(form.TestState().RankTable[1][0], 1);
    QCOMPARE(form.TestState().RankTable[2][0], 2);
    QCOMPARE(form.TestState().NextRank, 3);
    // In the gap between grey and blue: no block, nothing changes.
    PressBoard(form, Qt::LeftButton, QPoint(130, 50));
    QCOMPARE(form.TestState().HitBlock, TTestState::NoBlock);
    QCOMPARE(form.TestState().NextRank, 3);
    // A press with a modifier counts like any other.
    QTest::mousePress(form.Paint, Qt::LeftButton, Qt::ShiftModifier, BlockCentre(form, 7));
    QCOMPARE(form.TestState().RankTable[7][0], 3);
    QCOMPARE(form.TestState().HitBlock, 7);
}

void MainWindowTest::resizingRelaysTheBoard()
{
    TWorkingDir dir;
    TForm1 form;
    QVERIFY(ShowAndWait(form));
    form.Incepe1->trigger();
    form.resize(1034, form.height() + 341);
    QTRY_COMPARE(form.Paint->size(), QSize(1034, 682));
    // (200, 50) lies in blue at 517 x 341 but in grey at twice the size.
    PressBoard(form, Qt::LeftButton, QPoint(200, 50));
    QCOMPARE(form.TestState().HitBlock, 0);
    QCOMPARE(form.TestState().RankTable[0][0], 1);
}

void MainWindowTest::shortcuts()
{
    TWorkingDir dir;
    TBoxCatcher catcher;
    TForm1 form;
    form.show();
    Reactivate(form);

    // Ctrl+S is disabled at start: no dialog, no box.
    PressKey(form, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(catcher.boxes.size(), std::size_t(0));
    // Ctrl+N runs nothing.
    PressKey(form, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(!form.TestState().TestActive);
    QCOMPARE(catcher.boxes.size(), std::size_t(0));
    // F1: the instructions.
    PressKey(form, Qt::Key_F1);
    QCOMPARE(catcher.boxes.size(), std::size_t(1));
    QCOMPARE(catcher.boxes[0].title, QStringLiteral("Help"));
    QCOMPARE(catcher.boxes[0].text,
             QStringLiteral(
                 "Selectati culorile, in ordinea preferintelor, cu butonul din\n"
                 "stanga al mouse-ului. Nu le asociati cu nici o culoare din viata\n"
                 "dumneavoastra! Daca va razganditi in ceea ce priveste o culoare,\n"
                 "o puteti deselecta cu butonul din dreapta al mouse-ului. Testul\n"
                 "presupune 2 selectii, dupa care programul afiseaza interpretarile.\n"
                 "Acestea pot fi salvate intr-un fisier text (Control+S)."));
    QCOMPARE(catcher.boxes[0].icon, int(QMessageBox::NoIcon));
    QCOMPARE(catcher.boxes[0].buttons.size(), 1);
    Reactivate(form);
    // Ctrl+T starts a test.
    PressKey(form, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(form.TestState().TestActive);
}

void MainWindowTest::boxesAtAnyStage()
{
    TWorkingDir dir;
    TBoxCatcher catcher;
    TForm1 form;
    QVERIFY(ShowAndWait(form));

    auto openBoth = [&] {
        const auto state = form.TestState().RankTable;
        const QString title = form.windowTitle();
        form.Despre1->trigger();
        form.Informatii1->trigger();
        QCOMPARE(form.TestState().RankTable, state);
        QCOMPARE(form.windowTitle(), title);
    };
    openBoth();                       // before a test
    form.Incepe1->trigger();
    RankAll(form, {5, 6});
    openBoth();                       // during one
    RankAll(form, {0, 1, 2, 3, 4, 7, 0, 1, 2, 3, 4, 5, 6, 7});
    const QString report = form.Memo1->toPlainText();
    openBoth();                       // after it
    QCOMPARE(form.Memo1->toPlainText(), report);
    QCOMPARE(form.TestState().NextRank, 1);

    QCOMPARE(catcher.boxes.size(), std::size_t(6));
    const TShownBox& about = catcher.boxes[0];
    QCOMPARE(about.title, QStringLiteral("Testul color Tevrani"));
    const QStringList credits = about.text.split(QLatin1Char('\n'));
    QCOMPARE(credits.size(), 3);
    for (const QString& line : credits)
        QVERIFY2(line.contains(QStringLiteral(": ")), qPrintable(line));
    QCOMPARE(about.icon, int(QMessageBox::NoIcon));
    QCOMPARE(about.buttons.size(), 1);
    for (std::size_t i = 0; i < catcher.boxes.size(); ++i)
        QCOMPARE(catcher.boxes[i].title, i % 2 == 0 ? QStringLiteral("Testul color Tevrani")
                                                    : QStringLiteral("Help"));
}

void MainWindowTest::exitFromTheReportView()
{
    TWorkingDir dir;
    TForm1 form;
    form.show();
    Reactivate(form);
    form.Incepe1->trigger();
    RankAll(form, {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7});
    QVERIFY(form.Memo1->isVisible());
    form.Memo1->setFocus();
    QVERIFY(form.Memo1->hasFocus());
    PressKey(form, Qt::Key_X, Qt::ControlModifier);
    QVERIFY(!form.isVisible());
}

void MainWindowTest::exceptionInAHandlerIsShownAndTheProgramGoesOn()
{
    TBoxCatcher catcher;
    ThrowingObject thrower;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    QCOMPARE(catcher.boxes.size(), std::size_t(1));
    QCOMPARE(catcher.boxes[0].title, QStringLiteral("Test Tevrani"));
    QCOMPARE(catcher.boxes[0].text, QStringLiteral("boom in a handler"));
    QCOMPARE(catcher.boxes[0].icon, int(QMessageBox::Critical));
    // The loop goes on: a second event is still delivered.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    QCOMPARE(catcher.boxes.size(), std::size_t(2));
}

void MainWindowTest::exceptionMessagesInWindows1250AreShownAsTheirLetters()
{
    // Messages may quote an interpretation file's bytes (Windows-1250); UTF-8 stays UTF-8.
    TBoxCatcher catcher;
    ThrowingObject windows1250("Fi\xBA" "ierul \xFE" "ar\xE3 \xAA\xDE\x80");
    QCoreApplication::postEvent(&windows1250, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    ThrowingObject utf8("Fi\xC8\x99" "ierul \xC8\x9B" "ar\xC4\x83");
    QCoreApplication::postEvent(&utf8, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    QCOMPARE(catcher.boxes.size(), std::size_t(2));
    QCOMPARE(catcher.boxes[0].text, QStringLiteral("Fi\u015Fierul \u0163ar\u0103 \u015E\u0162\u20AC"));
    QCOMPARE(catcher.boxes[1].text, QStringLiteral("Fi\u0219ierul \u021Bar\u0103"));
}

// What the board paints: before a test only the board's colour; during one, each unranked block
// filled with its colour in its place, and a ranked block as its number in its colour on the
// board's colour.
void MainWindowTest::theBoardPaintsTheColoursAndTheRanks()
{
    TWorkingDir dir;
    TForm1 form;
    QVERIFY(ShowAndWait(form));
    const int w = form.Paint->width();
    const int h = form.Paint->height();
    const QColor background = ColourOf(BoardBackground);
    const auto centre = [&](int block) {
        const TRect r = BlockRect(block, w, h);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };

    QImage idle = form.Paint->grab().toImage();
    for (int block = 0; block < 8; ++block)
        QCOMPARE(idle.pixelColor(centre(block)), background);

    form.Incepe1->trigger();
    PressBoard(form, Qt::LeftButton, centre(3));  // red gets rank 1
    QImage board = form.Paint->grab().toImage();
    QCOMPARE(board.size(), QSize(w, h));
    for (int block = 0; block < 8; ++block) {
        if (block != 3)
            QCOMPARE(board.pixelColor(centre(block)), ColourOf(ColourTable[block]));
    }
    // Between the blocks, the board's colour.
    bool sawBackground = false;
    for (int x = 0; x < w && !sawBackground; ++x) {
        const int y = centre(0).y();
        bool inAny = false;
        for (int block = 0; block < 8; ++block)
            inAny = inAny || InBlock(x, y, BlockRect(block, w, h));
        if (!inAny) {
            QCOMPARE(board.pixelColor(x, y), background);
            sawBackground = true;
        }
    }
    QVERIFY2(sawBackground, "no gap between the blocks");

    // The ranked block: its "1" in red in the top-left corner, the rest of it the board colour.
    const TRect red = BlockRect(3, w, h);
    QCOMPARE(board.pixelColor(centre(3)), background);
    QCOMPARE(board.pixelColor(red.right - 2, red.bottom - 2), background);
    int redPixels = 0;
    for (int y = red.top; y < red.bottom; ++y) {
        for (int x = red.left; x < red.right; ++x) {
            const QColor pixel = board.pixelColor(x, y);
            if (pixel == ColourOf(ColourTable[3]))
                ++redPixels;
            else if (pixel != background)
                QVERIFY2(x < (red.left + red.right) / 2 && y < (red.top + red.bottom) / 2,
                         "a ranked block paints outside its number's corner");
        }
    }
    QVERIFY2(redPixels > 50, qPrintable(QStringLiteral("%1 red pixels").arg(redPixels)));
}

void MainWindowTest::randomUseThroughTheWindow()
{
    // Random presses anywhere with any button, resizes and new tests at any moment, through the
    // real widget: the state stays sound and every finished test shows its report.
    TWorkingDir dir;
    TForm1 form;
    QVERIFY(ShowAndWait(form));
    std::mt19937 random(4242);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::LeftButton,
                                       Qt::RightButton, Qt::MiddleButton};
    int finished = 0;
    for (int event = 0; event < 3000; ++event) {
        const int kind = pick(0, 99);
        if (kind < 2) {
            form.Incepe1->trigger();
        } else if (kind < 4) {
            form.resize(pick(100, 1200), pick(100, 900));
            QCoreApplication::processEvents();
        } else if (form.Paint->isVisible()) {
            const bool wasActive = form.TestState().TestActive;
            const QPoint at = pick(0, 2) == 0
                                  ? QPoint(pick(0, form.Paint->width()), pick(0, form.Paint->height()))
                                  : BlockCentre(form, pick(0, 7));
            PressBoard(form, buttons[pick(0, 4)], at);
            if (wasActive && !form.TestState().TestActive) {
                ++finished;
                QVERIFY(form.Memo1->isVisible());
                QVERIFY(!form.Paint->isVisible());
                QCOMPARE(form.ReportLines().front(), std::string("Obiectivele dorite"));
                for (int selection = 0; selection < 2; ++selection) {
                    std::array<int, 8> colours{};
                    for (int row = 0; row < 8; ++row)
                        colours[row] = form.TestState().RankTable[row][selection];
                    std::sort(colours.begin(), colours.end());
                    QCOMPARE(colours, (std::array<int, 8>{0, 1, 2, 3, 4, 5, 6, 7}));
                }
            }
        }
        const TTestState& s = form.TestState();
        if (s.TestActive) {
            QVERIFY(s.NextRank >= 1 && s.NextRank <= 8);
            int ranked = 0;
            for (const auto& row : s.RankTable)
                ranked += row[s.SelectionIndex] != 0;
            QCOMPARE(ranked, s.NextRank - 1);
        }
    }
    QVERIFY(finished > 5);
}

int main(int argc, char* argv[])
{
    UseFreshConfigFolder();
    TTevraniApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Test Tevrani"));
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MainWindowTest.moc"
