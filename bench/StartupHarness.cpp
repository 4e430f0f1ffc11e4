// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up harness: one fresh process per measurement, started by tevrani-bench.
//
//   tevrani-startup-harness program   the application and the main window built exactly as the
//                                     program's entry builds them (run it in a folder with the five
//                                     interpretation files); after the first paint it takes a
//                                     whole test: "Test nou", 16 presses, the report shown
//   tevrani-startup-harness bare      a plain QMainWindow with a menu bar, of the same size
//
// It prints, one per line:
//   first_paint_ns N   CLOCK_MONOTONIC when the window's first paint event arrived
//   report_lines N     (program only) the lines of the report shown at the end of the test
//   peak_kib N         the process's peak resident memory (VmHWM) at the end
// and exits 0; 2 on wrong arguments, 1 when the window was never painted or the test failed.

#include "app/ApplicationSetup.h"
#include "app/MainWindow.h"
#include "app/TevraniApplication.h"
#include "board/BoardGeometry.h"
#include "app/ColourBoard.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>

using namespace tevrani;

namespace {

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// VmHWM of this process in KiB, -1 when /proc does not say.
long long PeakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        if (field == "VmHWM:") {
            long long kib = -1;
            status >> kib;
            return kib;
        }
    }
    return -1;
}

// Notes the first paint event that reaches `window` or any widget inside it, then runs `then`
// from the event loop.
class TFirstPaintWatch : public QObject {
public:
    TFirstPaintWatch(QWidget* window, std::function<void()> then)
        : window_(window), then_(std::move(then))
    {
        qApp->installEventFilter(this);
    }

    long long paintedAt = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (paintedAt == 0 && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_) {
            paintedAt = MonotonicNs();
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, then_);
        }
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> then_;
};

// Waits in the event loop for the first paint of `widget` itself.
class TPaintWait : public QObject {
public:
    explicit TPaintWait(QWidget* widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

void Press(QWidget* board, int block)
{
    const TRect r = BlockRect(block, board->width(), board->height());
    const QPointF local((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    QMouseEvent press(QEvent::MouseButtonPress, local, board->mapToGlobal(local), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(board, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, board->mapToGlobal(local),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(board, &release);
}

// A whole test on the shown window, through its objects as the original form named them:
// "Test nou", both selections in colour order, then the report painted. Returns the number of
// report lines, -1 when the report never showed.
long long TakeWholeTest(MainWindow& window)
{
    auto* reportView = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    auto* newTest = window.findChild<QAction*>(QStringLiteral("Incepe1"));
    auto* board = window.findChild<TColourBoard*>(QStringLiteral("Paint"));
    if (!reportView || !newTest || !board)
        return -1;
    TPaintWait reportPainted(reportView->viewport());
    newTest->trigger();
    QApplication::processEvents();
    for (int selection = 0; selection < 2; ++selection) {
        for (int block = 0; block < 8; ++block) {
            Press(board, block);
            QApplication::processEvents();
        }
    }
    QElapsedTimer waited;
    waited.start();
    while (!reportPainted.painted && waited.elapsed() < 10000) {
        QApplication::processEvents();
        QThread::msleep(1);
    }
    return reportPainted.painted ? static_cast<long long>(window.reportLines().size()) : -1;
}

int RunProgram(int argc, char** argv)
{
    // As the program's entry does it.
    TTevraniApplication application(argc, argv);
    SetUpApplication();

    MainWindow window;
    long long reportLines = -1;
    TFirstPaintWatch watch(&window, [&] {
        reportLines = TakeWholeTest(window);
        QApplication::quit();
    });
    window.show();
    application.exec();

    if (watch.paintedAt == 0 || reportLines <= 0)
        return 1;
    std::printf("first_paint_ns %lld\nreport_lines %lld\npeak_kib %lld\n", watch.paintedAt,
                reportLines, PeakResidentKiB());
    return 0;
}

int RunBare(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    QMenu* first = window.menuBar()->addMenu(QStringLiteral("&First"));
    first->addAction(QStringLiteral("&One"));
    first->addSeparator();
    first->addAction(QStringLiteral("&Two"));
    window.menuBar()->addMenu(QStringLiteral("&Second"))->addAction(QStringLiteral("&Three"));
    window.setCentralWidget(new QWidget(&window));
    window.resize(517, 341 + window.menuBar()->sizeHint().height());

    TFirstPaintWatch watch(&window, [] { QApplication::quit(); });
    window.show();
    application.exec();

    if (watch.paintedAt == 0)
        return 1;
    std::printf("first_paint_ns %lld\npeak_kib %lld\n", watch.paintedAt, PeakResidentKiB());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "program") == 0)
        return RunProgram(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "bare") == 0)
        return RunBare(argc, argv);
    std::fprintf(stderr, "usage: tevrani-startup-harness program|bare\n");
    return 2;
}
