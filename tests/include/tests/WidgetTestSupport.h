// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/TevraniApplication.h"
#include "register/TestRegister.h"
#include "tests/TestFiles.h"

#include <QApplication>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <functional>
#include <vector>

class QAction;
class QMessageBox;
class QPlainTextEdit;

namespace tevrani {

class MainWindow;
class TColourBoard;

// Points XDG_CONFIG_HOME at a fresh folder for the whole run, before the application exists:
// the file dialog remembers the last folder it visited there.
void UseFreshConfigFolder();

// Runs the Qt Test object of class `T` in the program's application object, with a fresh
// configuration folder of its own (see UseFreshConfigFolder); returns Qt Test's exit status.
// Several classes can run one after the other in one test program, or each in a process of its
// own (RunAsUnprivilegedUser).
template <class T>
int RunWidgetTests(int argc, char** argv)
{
    const QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    TTevraniApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(ApplicationName));
    T test;
    return QTest::qExec(&test, argc, argv);
}

// A temporary current directory for one test, with the five pair-naming interpretation files
// unless told otherwise; the previous current directory comes back at the end.
class TWorkingDir {
public:
    explicit TWorkingDir(bool withFiles = true);
    ~TWorkingDir();
    const std::filesystem::path& path() const { return dir_.path(); }
    std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }

private:
    TTempDir dir_;
    QString previous_;
};

// The main window's objects by the names they carry from the original form (their objectName):
// "Paint", "Memo1", "Incepe1", ... A name that no object of type `T` carries ends the test
// program with a message that names it.
template <class T>
T* Named(const QObject& window, const char* name)
{
    T* object = window.findChild<T*>(QString::fromLatin1(name));
    if (!object)
        qFatal("no %s named %s", T::staticMetaObject.className(), name);
    return object;
}
QAction* Action(const MainWindow& window, const char* name);
TColourBoard* Board(const MainWindow& window);         // "Paint"
QPlainTextEdit* ReportView(const MainWindow& window);  // "Memo1"

// Shows the window and waits until it is on screen.
[[nodiscard]] bool ShowAndWait(MainWindow& window);

// What a message box showed.
struct TShownBox {
    QString title;
    QString text;
    int icon = 0;          // QMessageBox::Icon
    QStringList buttons;   // their texts
    bool applicationModal = false;
};

// Records every message box as it is shown and closes it with its OK button through a queued
// call, so code that runs a modal box goes on without a timer.
class TBoxCatcher : public QObject {
public:
    TBoxCatcher();
    ~TBoxCatcher() override;

    std::vector<TShownBox> boxes;

    // Runs before the box is closed, e.g. to press keys while it is open; a box it answers
    // (another button clicked) is left as answered.
    std::function<void(QMessageBox*)> whileOpen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The centre of block `block` on the window's board.
QPoint BlockCentre(const MainWindow& window, int block);

// A press with `button` on the board at `position`.
void PressBoard(MainWindow& window, Qt::MouseButton button, QPoint position);

// Ranks all eight blocks in `order` with left presses.
void RankAll(MainWindow& window, const std::vector<int>& order);

// Makes the window active again (after a modal box, none is on the offscreen platform).
void Reactivate(MainWindow& window);

// A key press on the window's focus widget, the way a user presses a shortcut.
void PressKey(MainWindow& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace tevrani
