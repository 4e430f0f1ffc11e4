// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "board/TestState.h"
#include "report/ReportLines.h"

#include <QMainWindow>
#include <QString>

class QAction;
class QFileDialog;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class TColourBoard;

// The main window: the colour board and the report view in the same client area (one of them
// visible once a test has started), the menu with its shortcuts, and the commands of the
// program. The test state and the report lines live here for the whole run.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // Builds the window and runs FormCreate (the check of the interpretation files), before
    // the window is first shown.
    explicit TForm1(QWidget* parent = nullptr);

    // Components, named as the commands and views they are.
    QMenuBar* MainMenu1 = nullptr;
    QMenu* Test1 = nullptr;
    QAction* Incepe1 = nullptr;
    QAction* Salveaza1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Iesire1 = nullptr;
    QMenu* Help1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    TColourBoard* Paint = nullptr;
    QAction* Despre1 = nullptr;
    QFileDialog* SaveDialog1 = nullptr;  // made at a save: it reads folders as it starts
    QAction* Informatii1 = nullptr;
    QAction* N2 = nullptr;

    void Iesire1Click();
    // Repaints the board and, while a test is active, names the selection under way in the
    // caption.
    void PaintBlocks();
    // Builds the report at the end of a test and shows it in place of the board. A record that
    // fails stops the assembly with an error, but the view still shows what was assembled.
    void ShowText();
    void Incepe1Click();
    void PaintMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void FormCreate();
    void Despre1Click();
    void Salveaza1Click();
    void Informatii1Click();

    const TTestState& TestState() const { return testState_; }
    const TReportLines& ReportLines() const { return reportLines_; }

protected:
    bool event(QEvent* event) override;

private:
    void createViews();
    void createActions();
    void createMenus();
    void createSaveDialog();
    void showReportLines();
    void centreOnScreen();

    TTestState testState_;
    TReportLines reportLines_;
    QString lastSavedPath_;        // the last name confirmed in the save dialog
    bool centredWithFrame_ = false;  // centred again once the frame was known
};

// The one main window, set when it is created.
extern TForm1* Form1;
