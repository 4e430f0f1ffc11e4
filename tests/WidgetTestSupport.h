// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/TevraniApplication.h"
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

class TForm1;
class QMessageBox;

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
    QApplication::setApplicationName(QStringLiteral("Test Tevrani"));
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

// Shows the form and waits until it is on screen.
[[nodiscard]] bool ShowAndWait(TForm1& form);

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

    // Runs before the box is closed, e.g. to press keys while it is open.
    std::function<void(QMessageBox*)> whileOpen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The centre of block `block` on the form's board.
QPoint BlockCentre(const TForm1& form, int block);

// A press with `button` on the board at `position`.
void PressBoard(TForm1& form, Qt::MouseButton button, QPoint position);

// Ranks all eight blocks in `order` with left presses.
void RankAll(TForm1& form, const std::vector<int>& order);

// Makes the form the active window again (after a modal box, none is on the offscreen platform).
void Reactivate(TForm1& form);

// A key press on the form's focus widget, the way a user presses a shortcut.
void PressKey(TForm1& form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
