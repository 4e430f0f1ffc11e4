// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "board/TestState.h"
#include "report/ReportAssembly.h"
#include "report/ReportLines.h"

#include <QMainWindow>
#include <QString>

#include <memory>

namespace tevrani {
class TTestRegister;
struct TKeptTest;
} // namespace tevrani

class QAction;
class QPlainTextEdit;
class QStackedWidget;

namespace tevrani {

class TColourBoard;

// The main window: the colour board and the report view, one of them shown at a time, under the
// Test, Registru and Help menus. It holds the test state and the report lines for the whole run.
//
// The widgets and actions carry the names of the original form as their objectName ("Form1",
// "MainMenu1", "Test1", "Incepe1", "Salveaza1", "N1", "Iesire1", "Help1", "Informatii1", "N2",
// "Despre1", "Memo1", "Paint", and "SaveDialog1" while the save dialog is open): tests and
// anyone who knows the original form find them with findChild. Our addition, the printable
// report, names its entry "SalveazaPDF1", its save dialog "SaveDialogPdf1" and the dialog that
// asks for the person "PersoanaDialog1". The register of kept tests, our addition too, is the
// menu "Registru1" after "Test1": "Pastreaza1" (Ctrl+R), "RegistrulTestelor1", the checkable
// "PastreazaAutomat1" and "AlegeRegistrul1" (the default file, another file, or a PostgreSQL
// service); its dialogs are "PastreazaDialog1" and "RegistruDialog1" (RegisterDialog.h).
// The register is opened when it is first used and made only when a test is first kept.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Checks that the five interpretation files are in the current directory before it returns,
    // so that the box naming a missing one comes before the window shows; a missing file
    // disables the new-test action for the rest of the run.
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    const TTestState& testState() const { return testState_; }
    // The report last assembled, as its bytes, until the next report replaces it.
    const TReportLines& reportLines() const { return reportLines_; }
    // The id in the register of the report shown, once it has been kept or opened from there;
    // 0 otherwise.
    qint64 keptId() const { return keptId_; }

protected:
    bool event(QEvent* event) override;

private slots:
    void startNewTest();
    void saveReport();
    void savePdf();
    void showInstructions();
    void showAbout();
    void keepReport();
    void showRegister();
    void setAutoKeep(bool on);
    void chooseRegister();
    void handleBoardPress(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);

private:
    void createViews();
    void createMenus();
    void checkInterpretationFiles();
    void centreOnScreen();

    void showView(QWidget* view);
    void showTestProgress();
    void showReport();
    void fillReportView();
    void enableSaving(bool enabled);
    TTestRegister* openRegister(bool create, bool* failed = nullptr);
    bool keepShownReport(const QString& person, const QString& note);
    void showKeptTest(const TKeptTest& test);

    QStackedWidget* views_ = nullptr;
    TColourBoard* board_ = nullptr;
    QPlainTextEdit* reportView_ = nullptr;

    QAction* newTestAction_ = nullptr;
    QAction* saveReportAction_ = nullptr;
    QAction* savePdfAction_ = nullptr;
    QAction* keepAction_ = nullptr;
    QAction* autoKeepAction_ = nullptr;

    TTestState testState_;
    // The report last assembled: its orders, its lines and where its records landed in them.
    TPreferenceOrder reportOrder1_{};
    TPreferenceOrder reportOrder2_{};
    TReportLines reportLines_;
    TReportRecordPlaces reportPlaces_;
    QString reportFingerprint_;  // of the interpretation files the report shown was built from
    std::unique_ptr<TKeptTest> reopened_;  // the kept test whose report is shown, if it is one
    // The names last confirmed in the save dialogs: offered again for the same report, and for a
    // new report only their folder; the person named in the last PDF of the report shown.
    QString lastSavedPath_;
    QString lastPdfPath_;
    bool reportSaved_ = false;     // the report shown has been saved as text
    bool reportPdfSaved_ = false;  // ... as a PDF
    QString pdfPersonName_;
    // The register, once opened; the id the report shown has in it (0: not kept).
    std::unique_ptr<TTestRegister> register_;
    qint64 keptId_ = 0;
    bool centredWithFrame_ = false;
    bool clientSizeChecked_ = false;
};

} // namespace tevrani
