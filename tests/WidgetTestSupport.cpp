// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/WidgetTestSupport.h"

#include "app/MainWindow.h"
#include "board/BoardGeometry.h"
#include "app/ColourBoard.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace tevrani {

TWorkingDir::TWorkingDir(bool withFiles) : previous_(QDir::currentPath())
{
    if (withFiles)
        WritePairNamingFiles(dir_.path());
    // The temporary directory is created and, if asked, filled before it becomes the current
    // directory, so the files are already there when the test starts.
    QDir::setCurrent(QString::fromStdString(dir_.path().string()));
}

TWorkingDir::~TWorkingDir()
{
    // Members are destroyed after this body, so the old directory is restored first and only then
    // does TTempDir remove the temporary one; the process never sits in a removed directory.
    QDir::setCurrent(previous_);
}

QAction* Action(const MainWindow& window, const char* name)
{
    return Named<QAction>(window, name);
}

TColourBoard* Board(const MainWindow& window)
{
    return Named<TColourBoard>(window, "Paint");
}

QPlainTextEdit* ReportView(const MainWindow& window)
{
    return Named<QPlainTextEdit>(window, "Memo1");
}

bool ShowAndWait(MainWindow& window)
{
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

void UseFreshConfigFolder()
{
    // Being static, the folder lives until the program exits, so the path stays valid for the
    // whole run.
    static QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
}

TBoxCatcher::TBoxCatcher()
{
    // Filtering on the application sees Show events of every object, including message boxes
    // created later.
    qApp->installEventFilter(this);
}

TBoxCatcher::~TBoxCatcher()
{
    qApp->removeEventFilter(this);
}

bool TBoxCatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            TShownBox shown;
            shown.title = box->windowTitle();
            shown.text = box->text();
            shown.icon = box->icon();
            for (QAbstractButton* button : box->buttons())
                shown.buttons << button->text();
            shown.applicationModal = box->windowModality() == Qt::ApplicationModal;
            boxes.push_back(shown);
            // The queued call runs from the modal box's own event loop, after it is on screen, so
            // the code that opened the box gets its answer and goes on.
            QMetaObject::invokeMethod(
                box,
                [this, box] {
                    if (whileOpen)
                        whileOpen(box);
                    // If whileOpen clicked a button, the box is already hidden and keeps that
                    // answer.
                    if (!box->isVisible())  // answered while open
                        return;
                    // A box without OK, such as Yes/No, is rejected instead, as Escape would.
                    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                        ok->click();
                    else
                        box->reject();
                },
                Qt::QueuedConnection);
        }
    }
    // The event still reaches the box.
    return QObject::eventFilter(watched, event);
}

QPoint BlockCentre(const MainWindow& window, int block)
{
    const TRect r = BlockRect(block, Board(window)->width(), Board(window)->height());
    // Integer midpoint: left 0 and right 9 give x 4.
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void PressBoard(MainWindow& window, Qt::MouseButton button, QPoint position)
{
    QTest::mousePress(Board(window), button, Qt::NoModifier, position);
    QTest::mouseRelease(Board(window), button, Qt::NoModifier, position);
}

void RankAll(MainWindow& window, const std::vector<int>& order)
{
    for (int block : order)
        PressBoard(window, Qt::LeftButton, BlockCentre(window, block));
}

void Reactivate(MainWindow& window)
{
    window.activateWindow();
    // Failure only warns; the test goes on.
    if (!QTest::qWaitForWindowActive(&window))
        qWarning("the window did not become active");
}

void PressKey(MainWindow& window, int key, Qt::KeyboardModifiers modifiers)
{
    // Keys go where focus is; the window is used when nothing has focus.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

} // namespace tevrani
