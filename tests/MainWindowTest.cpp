// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: start-up check of the interpretation files, menu and shortcuts, boxes, and a
// whole colour test taken with the mouse.

#include "app/MainWindow.h"
#include "app/MessageBoxes.h"
#include "app/TevraniApplication.h"
#include "board/BoardGeometry.h"
#include "app/ColourBoard.h"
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

using namespace tevrani;

namespace {

const char* const kFiles[] = {"psiho.002", "psiho.003", "psiho.004", "psiho.005", "psiho.006"};


// Throws from its event handler for each event of type QEvent::User and passes every other event
// to QObject, so a posted User event lets the tests see how the application deals with an
// exception that leaves a handler.
class ThrowingObject : public QObject {
public:
    // The message is kept as bytes and thrown unchanged, so a test can pass text in any encoding
    // and compare what the caught box shows.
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

// Builds a QColor from the three channels of a TColor, so board pixels taken from a grabbed image
// can be compared with the colour tables.
QColor ColourOf(TColor colour)
{
    return QColor(TColorRed(colour), TColorGreen(colour), TColorBlue(colour));
}

// Half-open test: left and top are inside, right and bottom are not, so with left 10 and right 20,
// x 19 is in the block and x 20 is not.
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
    void theOriginalNamesFindTheirObjects();
    void theWindowShrinksAsFarAsTheViewShownAllows();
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

// Each row names the files to delete, the names to put back as directories, and the exact text of
// the start-up box, with an empty text meaning no box is expected.
void MainWindowTest::fileCheck_data()
{
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QStringList>("directories");
    QTest::addColumn<QString>("message");

    QTest::newRow("all present") << QStringList{} << QStringList{} << QString();
    // Each missing file adds its own line ending in a newline, so one missing file still gives a
    // text that ends in a line break.
    QTest::newRow("only psiho.004 missing")
        << QStringList{"psiho.004"} << QStringList{} << QStringLiteral("Fisierul psiho.004 lipseste\n");
    QTest::newRow("all missing")
        << QStringList{"psiho.002", "psiho.003", "psiho.004", "psiho.005", "psiho.006"}
        << QStringList{}
        << QStringLiteral("Fisierul psiho.002 lipseste\nFisierul psiho.003 lipseste\n"
                          "Fisierul psiho.004 lipseste\nFisierul psiho.005 lipseste\n"
                          "Fisierul psiho.006 lipseste\n");
    // A directory that has the file's name still counts as missing: the check wants a file there,
    // not just an entry.
    QTest::newRow("a directory named psiho.003")
        << QStringList{"psiho.003"} << QStringList{"psiho.003"}
        << QStringLiteral("Fisierul psiho.003 lipseste\n");
}

void MainWindowTest::fileCheck()
{
    QFETCH(QStringList, missing);
    QFETCH(QStringList, directories);
    QFETCH(QString, message);

    // The files are removed before the window is built, because the check runs while MainWindow is
    // being constructed.
    TWorkingDir dir;
    for (const QString& name : missing)
        std::filesystem::remove(dir.path() / name.toStdString());
    for (const QString& name : directories)
        std::filesystem::create_directory(dir.path() / name.toStdString());

    // The catcher must exist before the window so that the box raised during construction is
    // recorded.
    TBoxCatcher catcher;
    MainWindow window;
    if (message.isEmpty()) {
        QCOMPARE(catcher.boxes.size(), std::size_t(0));
        QVERIFY(Action(window, "Incepe1")->isEnabled());
        return;
    }
    QCOMPARE(catcher.boxes.size(), std::size_t(1));
    QCOMPARE(catcher.boxes[0].title, QStringLiteral("Testul color Tevrani"));
    QCOMPARE(catcher.boxes[0].text, message);
    QCOMPARE(catcher.boxes[0].icon, int(QMessageBox::NoIcon));
    QCOMPARE(catcher.boxes[0].buttons.size(), 1);
    QVERIFY(catcher.boxes[0].applicationModal);
    // With a file missing, starting a test is disabled, so a session cannot begin without every
    // interpretation file.
    QVERIFY(!Action(window, "Incepe1")->isEnabled());

    // Ctrl+T does nothing then.
    window.show();
    // The window is activated again so that the key press reaches its shortcuts.
    Reactivate(window);
    PressKey(window, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(!window.testState().TestActive());
    QCOMPARE(window.windowTitle(), QStringLiteral("Test Tevrani"));
}

void MainWindowTest::startState()
{
    TWorkingDir dir;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Test Tevrani"));
    // 517 x 341 is the starting client area, and the board fills all of it.
    QCOMPARE(window.centralWidget()->size(), QSize(517, 341));
    QCOMPARE(Board(window)->size(), QSize(517, 341));
    QVERIFY(Board(window)->isVisible());
    QVERIFY(!ReportView(window)->isVisible());
    QVERIFY(!Action(window, "Salveaza1")->isEnabled());
    QVERIFY(Action(window, "Incepe1")->isEnabled());
    QVERIFY(!window.testState().TestActive());
    QCOMPARE(window.font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(window.font().pixelSize(), 11);
    QCOMPARE(ReportView(window)->font().pixelSize(), 13);
    QVERIFY(ReportView(window)->isReadOnly());
    QCOMPARE(ReportView(window)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(ReportView(window)->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(window.objectName(), QStringLiteral("Form1"));
}

void MainWindowTest::menuAsDesigned()
{
    TWorkingDir dir;
    MainWindow window;
    const QList<QAction*> bar = Named<QMenuBar>(window, "MainMenu1")->actions();
    QCOMPARE(bar.size(), 3);
    QCOMPARE(bar[0]->text(), QStringLiteral("&Test"));
    QCOMPARE(bar[1]->text(), QStringLiteral("&Registru"));  // our addition
    QCOMPARE(bar[2]->text(), QStringLiteral("&Help"));

    // The caption, shortcut and enabled state are checked only for entries that are not
    // separators.
    struct Entry {
        QString caption;
        QKeySequence shortcut;
        bool separator;
        bool enabled;
    };
    // Saving the report and the PDF are disabled until a test has finished.
    const QList<Entry> test = {
        {"Test &nou", QKeySequence(Qt::CTRL | Qt::Key_T), false, true},
        {"&Salveaza raport", QKeySequence(Qt::CTRL | Qt::Key_S), false, false},
        {"Salveaza &PDF...", QKeySequence(Qt::CTRL | Qt::Key_P), false, false},  // our addition
        {"", QKeySequence(), true, true},
        {"&Iesire", QKeySequence(Qt::CTRL | Qt::Key_X), false, true},
    };
    // Our addition: the register of kept tests.
    const QList<Entry> registru = {
        {"&Pastreaza in registru...", QKeySequence(Qt::CTRL | Qt::Key_R), false, false},
        {"&Registrul testelor...", QKeySequence(), false, true},
        {"", QKeySequence(), true, true},
        {"Pastreaza &automat fiecare test", QKeySequence(), false, true},
        {"A&lege registrul...", QKeySequence(), false, true},
    };
    const QList<Entry> help = {
        {"Informatii", QKeySequence(Qt::Key_F1), false, true},
        {"", QKeySequence(), true, true},
        {"Despre...", QKeySequence(), false, true},
    };
    // Each menu is paired with the entries it must hold, in menu order.
    const std::pair<QMenu*, QList<Entry>> menus[] = {{Named<QMenu>(window, "Test1"), test},
                                                     {Named<QMenu>(window, "Registru1"), registru},
                                                     {Named<QMenu>(window, "Help1"), help}};
    for (const auto& [menu, entries] : menus) {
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
        // Alt and a letter reach one entry: a letter shared by two would only move between them.
        QString letters;
        for (const QAction* action : actions) {
            // Only the first '&' in a caption marks its letter; captions without one, or with '&'
            // as the last character, are skipped, and so are separators, whose text is empty.
            const qsizetype amp = action->text().indexOf(QLatin1Char('&'));
            if (amp < 0 || amp + 1 >= action->text().size())
                continue;
            // The letter is lowercased, so 'S' and 's' in the same menu count as the same letter.
            const QChar letter = action->text().at(amp + 1).toLower();
            QVERIFY2(!letters.contains(letter), qPrintable(menu->objectName() + QStringLiteral(": ") + letter));
            letters += letter;
        }
    }
    // The separators keep their own names: N1 is the fourth entry of the Test menu and N2 the
    // second entry of Help.
    QCOMPARE(Action(window, "N1"), Named<QMenu>(window, "Test1")->actions()[3]);
    QCOMPARE(Action(window, "N2"), Named<QMenu>(window, "Help1")->actions()[1]);
}

// Whoever knows the original form finds each of its objects under its name, once.
void MainWindowTest::theOriginalNamesFindTheirObjects()
{
    TWorkingDir dir;
    MainWindow window;
    const struct {
        const char* name;
        const char* className;
    } kObjects[] = {
        {"MainMenu1", "QMenuBar"}, {"Test1", "QMenu"},      {"Incepe1", "QAction"},
        {"Salveaza1", "QAction"},  {"N1", "QAction"},       {"Iesire1", "QAction"},
        {"Help1", "QMenu"},        {"Informatii1", "QAction"}, {"N2", "QAction"},
        {"Despre1", "QAction"},    {"Memo1", "QPlainTextEdit"}, {"Paint", "tevrani::TColourBoard"},
    };
    QCOMPARE(window.objectName(), QStringLiteral("Form1"));
    for (const auto& object : kObjects) {
        // findChildren searches the whole object tree, so a name used twice anywhere under the
        // window fails the count of one.
        const auto found = window.findChildren<QObject*>(QString::fromLatin1(object.name));
        QVERIFY2(found.size() == 1, object.name);
        QCOMPARE(found[0]->metaObject()->className(), object.className);
    }
}

// The board asks for no room: while it shows, the window shrinks to its menu bar. The report
// view, while it shows, keeps the room for its frame and scroll bar.
void MainWindowTest::theWindowShrinksAsFarAsTheViewShownAllows()
{
    TWorkingDir dir;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    // The client area of the window made as small as it will go.
    const int menuHeight = Named<QMenuBar>(window, "MainMenu1")->sizeHint().height();
    // Resizing to 1 x 1 lets the window clamp itself to its minimum size; the menu bar's height is
    // subtracted to get the client area, and the window is then set back to 517 x 341 so the next
    // measurement starts from the normal size.
    const auto smallest = [&] {
        QCoreApplication::processEvents();  // the layout takes in the view shown
        window.resize(1, 1);
        const QSize client(window.width(), window.height() - menuHeight);
        window.resize(517, 341 + menuHeight);
        return client;
    };
    QCOMPARE(smallest().height(), 0);
    Action(window, "Incepe1")->trigger();
    QCOMPARE(smallest().height(), 0);
    // Sixteen presses finish both selections of eight blocks, which brings up the report view.
    RankAll(window, {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7});
    const QSize reportMinimum = ReportView(window)->minimumSizeHint();
    QVERIFY(reportMinimum.height() > 0);
    // If the smallest client area, grown to the report's minimum, stays the same, then it was
    // already at least that minimum in both width and height.
    QCOMPARE(smallest().expandedTo(reportMinimum), smallest());
    // A new test shows the board again, and the window can shrink back to its menu bar.
    Action(window, "Incepe1")->trigger();
    QCOMPARE(smallest().height(), 0);
}

void MainWindowTest::wholeTestWithTheMouse()
{
    TWorkingDir dir;
    MainWindow window;
    window.show();
    Reactivate(window);

    PressKey(window, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(window.testState().TestActive());
    QCOMPARE(window.windowTitle(), QStringLiteral("Tevrani - Selectia 1"));
    QVERIFY(Board(window)->isVisible());

    // Selection 1: red, then a real double click on yellow (press, release, double click,
    // release): its second press falls on a ranked block and changes nothing.
    PressBoard(window, Qt::LeftButton, BlockCentre(window, 3));
    // The double click is sent to the window handle at the board's position mapped into window
    // coordinates, so it goes through the same path as a real click.
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       Board(window)->mapTo(&window, BlockCentre(window, 4)));
    // While a test runs, RankTable()[block][selection] holds the rank of that block, with 0
    // meaning not yet ranked; here yellow, block 4, holds rank 2.
    QCOMPARE(window.testState().RankTable()[4][0], 2);
    QCOMPARE(window.testState().NextRank(), 3);
    // Ranks 3 to 7 go to blocks 1, 2, 5, 0 and 6, which leaves only block 7 unranked and NextRank
    // at 8.
    RankAll(window, {1, 2, 5, 0, 6});
    QCOMPARE(window.testState().NextRank(), 8);
    // Ranking the eighth block ends selection 1: the selection index moves to 1 and the ranks
    // start again at 1.
    PressBoard(window, Qt::LeftButton, BlockCentre(window, 7));
    QCOMPARE(window.testState().SelectionIndex(), 1);
    QCOMPARE(window.testState().NextRank(), 1);
    QCOMPARE(window.windowTitle(), QStringLiteral("Tevrani - Selectia 2"));

    // Selection 2 begins with the second press of a double click alone: it counts as a press.
    QTest::mouseDClick(Board(window), Qt::LeftButton, Qt::NoModifier, BlockCentre(window, 1));
    QCOMPARE(window.testState().RankTable()[1][1], 1);
    RankAll(window, {3, 2, 4, 5, 6, 0});
    QCOMPARE(window.testState().NextRank(), 8);
    QCOMPARE(window.windowTitle(), QStringLiteral("Tevrani - Selectia 2"));
    PressBoard(window, Qt::LeftButton, BlockCentre(window, 7));

    QVERIFY(!window.testState().TestActive());
    QCOMPARE(window.testState().SelectionIndex(), 2);
    QCOMPARE(window.windowTitle(), QStringLiteral("Tevrani - Interpret\u0103ri"));
    QVERIFY(!Board(window)->isVisible());
    QVERIFY(ReportView(window)->isVisible());
    QVERIFY(Action(window, "Salveaza1")->isEnabled());
    // Once the test is over, each column lists the blocks in the order they were ranked, one block
    // per place: selection 1 went 3, 4, 1, 2, 5, 0, 6, 7.
    const int order1[] = {3, 4, 1, 2, 5, 0, 6, 7};
    const int order2[] = {1, 3, 2, 4, 5, 6, 0, 7};
    for (int row = 0; row < 8; ++row) {
        QCOMPARE(window.testState().RankTable()[row][0], order1[row]);
        QCOMPARE(window.testState().RankTable()[row][1], order2[row]);
    }
}

void MainWindowTest::pressesBeforeAndAfterATestDoNothing()
{
    TWorkingDir dir;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    // With no test running, a press registers no block and gives no rank.
    PressBoard(window, Qt::LeftButton, BlockCentre(window, 0));
    QCOMPARE(Board(window)->hitBlock(), TColourBoard::NoBlock);
    QCOMPARE(window.testState().NextRank(), 0);
    QCOMPARE(window.windowTitle(), QStringLiteral("Test Tevrani"));

    Action(window, "Incepe1")->trigger();
    RankAll(window, {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7});
    QVERIFY(!window.testState().TestActive());
    const auto table = window.testState().RankTable();
    // The board is shown again by force so that presses can reach it while the report is up; even
    // then, a finished test keeps its table and its title.
    Board(window)->show();
    PressBoard(window, Qt::RightButton, BlockCentre(window, 0));
    PressBoard(window, Qt::LeftButton, BlockCentre(window, 0));
    QCOMPARE(window.testState().RankTable(), table);
    QCOMPARE(window.windowTitle(), QStringLiteral("Tevrani - Interpret\u0103ri"));
}

void MainWindowTest::takeBackAndOtherButtons()
{
    TWorkingDir dir;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    Action(window, "Incepe1")->trigger();
    RankAll(window, {0, 1, 2});
    // A middle-button press ranks nothing: NextRank stays at 4.
    PressBoard(window, Qt::MiddleButton, BlockCentre(window, 3));
    QCOMPARE(window.testState().NextRank(), 4);
    // A right press takes back block 0's rank 1, and the later ranks move down by one: block 1
    // goes from 2 to 1, block 2 from 3 to 2, and NextRank drops to 3.
    PressBoard(window, Qt::RightButton, BlockCentre(window, 0));
    QCOMPARE(window.testState().RankTable()[0][0], 0);
    QCOMPARE(window.testState().RankTable()[1][0], 1);
    QCOMPARE(window.testState().RankTable()[2][0], 2);
    QCOMPARE(window.testState().NextRank(), 3);
    // In the gap between grey and blue: no block, nothing changes.
    PressBoard(window, Qt::LeftButton, QPoint(130, 50));
    QCOMPARE(Board(window)->hitBlock(), TColourBoard::NoBlock);
    QCOMPARE(window.testState().NextRank(), 3);
    // A press with a modifier counts like any other.
    QTest::mousePress(Board(window), Qt::LeftButton, Qt::ShiftModifier, BlockCentre(window, 7));
    QCOMPARE(window.testState().RankTable()[7][0], 3);
    QCOMPARE(Board(window)->hitBlock(), 7);
}

void MainWindowTest::resizingRelaysTheBoard()
{
    TWorkingDir dir;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    Action(window, "Incepe1")->trigger();
    // The window grows by 341 pixels in height, over whatever the menu bar already takes, so the
    // board doubles to 1034 x 682; QTRY_COMPARE waits until the layout has applied it.
    window.resize(1034, window.height() + 341);
    QTRY_COMPARE(Board(window)->size(), QSize(1034, 682));
    // (200, 50) lies in blue at 517 x 341 but in grey at twice the size.
    PressBoard(window, Qt::LeftButton, QPoint(200, 50));
    // The hit test uses the board's current size, so the same point now falls on grey, block 0,
    // which takes rank 1.
    QCOMPARE(Board(window)->hitBlock(), 0);
    QCOMPARE(window.testState().RankTable()[0][0], 1);
}

void MainWindowTest::shortcuts()
{
    TWorkingDir dir;
    TBoxCatcher catcher;
    MainWindow window;
    window.show();
    Reactivate(window);

    // Ctrl+S is disabled at start: no dialog, no box.
    PressKey(window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(catcher.boxes.size(), std::size_t(0));
    // Ctrl+N runs nothing.
    PressKey(window, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(!window.testState().TestActive());
    QCOMPARE(catcher.boxes.size(), std::size_t(0));
    // F1: the instructions.
    PressKey(window, Qt::Key_F1);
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
    // The help box can take the activation, so the window is activated again before the next key
    // press.
    Reactivate(window);
    // Ctrl+T starts a test.
    PressKey(window, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(window.testState().TestActive());
}

void MainWindowTest::boxesAtAnyStage()
{
    TWorkingDir dir;
    TBoxCatcher catcher;
    MainWindow window;
    QVERIFY(ShowAndWait(window));

    // Opens About and then Help, and checks that neither one changes the ranks or the title.
    auto openBoth = [&] {
        const auto state = window.testState().RankTable();
        const QString title = window.windowTitle();
        Action(window, "Despre1")->trigger();
        Action(window, "Informatii1")->trigger();
        QCOMPARE(window.testState().RankTable(), state);
        QCOMPARE(window.windowTitle(), title);
    };
    openBoth();                       // before a test
    Action(window, "Incepe1")->trigger();
    // Two ranks are given, so the boxes open in the middle of selection 1.
    RankAll(window, {5, 6});
    openBoth();                       // during one
    // Six more presses finish selection 1, and eight finish selection 2.
    RankAll(window, {0, 1, 2, 3, 4, 7, 0, 1, 2, 3, 4, 5, 6, 7});
    const QString report = ReportView(window)->toPlainText();
    openBoth();                       // after it
    QCOMPARE(ReportView(window)->toPlainText(), report);
    // A finished test leaves NextRank at 1.
    QCOMPARE(window.testState().NextRank(), 1);

    // Three rounds of two boxes each give six boxes, with About first and Help second each time,
    // so the titles alternate.
    QCOMPARE(catcher.boxes.size(), std::size_t(6));
    const TShownBox& about = catcher.boxes[0];
    QCOMPARE(about.title, QStringLiteral("Testul color Tevrani"));
    // The About text has three lines, and each one holds ": ".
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
    MainWindow window;
    window.show();
    Reactivate(window);
    Action(window, "Incepe1")->trigger();
    RankAll(window, {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7});
    QVERIFY(ReportView(window)->isVisible());
    // With the focus in the read-only text view, where Ctrl+X is also the usual key for cut, the
    // shortcut must still reach the exit action and close the window.
    ReportView(window)->setFocus();
    QVERIFY(ReportView(window)->hasFocus());
    PressKey(window, Qt::Key_X, Qt::ControlModifier);
    QVERIFY(!window.isVisible());
}

void MainWindowTest::exceptionInAHandlerIsShownAndTheProgramGoesOn()
{
    TBoxCatcher catcher;
    ThrowingObject thrower;
    // The event is posted and then processed here, so the throw happens inside the event loop and
    // not in the test's own call.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    QCOMPARE(catcher.boxes.size(), std::size_t(1));
    // The title comes from the application name set in main.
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
    // Each message is thrown from its own object and processed before the next one is posted, so
    // the boxes come in the order the messages were posted.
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
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    const int w = Board(window)->width();
    const int h = Board(window)->height();
    const QColor background = ColourOf(BoardBackground);
    // The midpoint of a block rectangle, using integer division.
    const auto centre = [&](int block) {
        const TRect r = BlockRect(block, w, h);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };

    // Before a test, no block is painted, so every block centre shows the board colour.
    QImage idle = Board(window)->grab().toImage();
    for (int block = 0; block < 8; ++block)
        QCOMPARE(idle.pixelColor(centre(block)), background);

    Action(window, "Incepe1")->trigger();
    // Ranking red, block 3, leaves the other seven blocks painted in their colours at their
    // centres.
    PressBoard(window, Qt::LeftButton, centre(3));  // red gets rank 1
    QImage board = Board(window)->grab().toImage();
    QCOMPARE(board.size(), QSize(w, h));
    for (int block = 0; block < 8; ++block) {
        if (block != 3)
            QCOMPARE(board.pixelColor(centre(block)), ColourOf(ColourTable[block]));
    }
    // Between the blocks, the board's colour.
    bool sawBackground = false;
    // Scans the row through block 0's centre for the first x that lies in no block, and checks
    // that pixel is the board colour.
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
    // The centre and a pixel near the bottom-right corner of the ranked block show the board
    // colour.
    QCOMPARE(board.pixelColor(centre(3)), background);
    QCOMPARE(board.pixelColor(red.right - 2, red.bottom - 2), background);
    int redPixels = 0;
    for (int y = red.top; y < red.bottom; ++y) {
        for (int x = red.left; x < red.right; ++x) {
            // Any pixel that is neither red nor the board colour must lie in the block's top-left
            // quarter, where the number is drawn.
            const QColor pixel = board.pixelColor(x, y);
            if (pixel == ColourOf(ColourTable[3]))
                ++redPixels;
            else if (pixel != background)
                QVERIFY2(x < (red.left + red.right) / 2 && y < (red.top + red.bottom) / 2,
                         "a ranked block paints outside its number's corner");
        }
    }
    // More than 50 red pixels show that the number is really drawn, and not just a few stray edge
    // pixels.
    QVERIFY2(redPixels > 50, qPrintable(QStringLiteral("%1 red pixels").arg(redPixels)));
}

void MainWindowTest::randomUseThroughTheWindow()
{
    // Random presses anywhere with any button, resizes and new tests at any moment, through the
    // real widget: the state stays sound and every finished test shows its report.
    TWorkingDir dir;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    const TColourBoard* board = Board(window);
    // A fixed seed makes every run press the same places in the same order.
    std::mt19937 random(4242);
    // The bounds are inclusive: pick(0, 7) can return 7.
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // Left appears three times in five entries, so most presses rank and fewer take back or do
    // nothing.
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::LeftButton,
                                       Qt::RightButton, Qt::MiddleButton};
    int finished = 0;
    for (int event = 0; event < 3000; ++event) {
        // Out of 100, values 0-1 start a new test, 2-3 resize the window, and the rest press the
        // board, but only while it is visible.
        const int kind = pick(0, 99);
        if (kind < 2) {
            Action(window, "Incepe1")->trigger();
        } else if (kind < 4) {
            window.resize(pick(100, 1200), pick(100, 900));
            QCoreApplication::processEvents();
        } else if (board->isVisible()) {
            const bool wasActive = window.testState().TestActive();
            // One press in three goes to a random point, which can sit on the board's right or
            // bottom edge, and the others go to a block centre.
            const QPoint at = pick(0, 2) == 0
                                  ? QPoint(pick(0, board->width()), pick(0, board->height()))
                                  : BlockCentre(window, pick(0, 7));
            PressBoard(window, buttons[pick(0, 4)], at);
            // A test that was running before the press and is not after it has just finished.
            if (wasActive && !window.testState().TestActive()) {
                ++finished;
                QVERIFY(ReportView(window)->isVisible());
                QVERIFY(!board->isVisible());
                QCOMPARE(window.reportLines().front(), std::string("Obiectivele dorite"));
                // Each column of a finished table must hold each of the eight blocks exactly once.
                for (int selection = 0; selection < 2; ++selection) {
                    std::array<int, 8> colours{};
                    for (int row = 0; row < 8; ++row)
                        colours[row] = window.testState().RankTable()[row][selection];
                    std::sort(colours.begin(), colours.end());
                    QCOMPARE(colours, (std::array<int, 8>{0, 1, 2, 3, 4, 5, 6, 7}));
                }
            }
        }
        // While a test runs, NextRank lies between 1 and 8 and is one more than the number of
        // blocks ranked in the current selection.
        const TTestState& s = window.testState();
        if (s.TestActive()) {
            QVERIFY(s.NextRank() >= 1 && s.NextRank() <= 8);
            int ranked = 0;
            for (const auto& row : s.RankTable())
                ranked += row[s.SelectionIndex()] != 0;
            QCOMPARE(ranked, s.NextRank() - 1);
        }
    }
    // With roughly 96 percent presses, 3000 events must finish more than five tests.
    QVERIFY(finished > 5);
}

int main(int argc, char* argv[])
{
    // Called before the application object exists.
    UseFreshConfigFolder();
    // A TTevraniApplication is used rather than a plain QApplication, because the exception tests
    // expect its handling to show a box for a throw.
    TTevraniApplication application(argc, argv);
    // This name is the title the exception tests expect on their boxes.
    QApplication::setApplicationName(QStringLiteral("Test Tevrani"));
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MainWindowTest.moc"
