// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MainWindow.h"

#include "app/MessageBoxes.h"
#include "app/PersonNameDialog.h"
#include "app/RegisterDialog.h"
#include "register/KeptReport.h"
#include "register/TestRegister.h"
#include "board/BoardGeometry.h"
#include "app/ColourBoard.h"
#include "report/InterpretationFile.h"
#include "report/ReportAssembly.h"
#include "report/Windows1250.h"
#include "report/ReportFile.h"
#include "app/SaveFolder.h"
#include "platform/UserLocale.h"
#include "pdf/PdfDate.h"
#include "pdf/PdfReport.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace tevrani {

namespace {

constexpr int kClientWidth = 517;
constexpr int kClientHeight = 341;

const char* const kInstructions =
    "Selectati culorile, in ordinea preferintelor, cu butonul din\n"
    "stanga al mouse-ului. Nu le asociati cu nici o culoare din viata\n"
    "dumneavoastra! Daca va razganditi in ceea ce priveste o culoare,\n"
    "o puteti deselecta cu butonul din dreapta al mouse-ului. Testul\n"
    "presupune 2 selectii, dupa care programul afiseaza interpretarile.\n"
    "Acestea pot fi salvate intr-un fisier text (Control+S).";

const char* const kAbout =
    "Programare: echipa Test Tevrani, 2026\n"
    "Interpretari: texte originale ale echipei Test Tevrani, 2026\n"
    "Fisiere de interpretare: echipa Test Tevrani, 2026";

const char* const kAboutTitle = "Testul color Tevrani";
const char* const kNotSaved = "Interpretarile nu au fost salvate";
const char* const kPdfNotSaved = "Raportul PDF nu a fost salvat";
const char* const kSaveErrorTitle = "Eroare salvare";
const char* const kRegisterTitle = "Registru";
// Where the automatic keeping is remembered, in the application's settings.
const char* const kAutoKeepKey = "Registru/PastreazaAutomat";
// Which register: empty for the default file; a file's path, or a PostgreSQL service or
// connection string ("service=cabinet"), whose password libpq keeps, never this program.
const char* const kRegisterPlaceKey = "Registru/Unde";

// The application's settings: a file named after the application, written only when a value
// changes.
std::unique_ptr<QSettings> ApplicationSettings()
{
    return std::make_unique<QSettings>(QCoreApplication::applicationName(),
                                       QCoreApplication::applicationName());
}

// The report's lines from its saved bytes: every line ends with CR LF (ReportBytes).
TReportLines LinesOfReport(const QByteArray& bytes)
{
    TReportLines lines;
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype end = bytes.indexOf("\r\n", from);
        if (end < 0)
            end = bytes.size();
        lines.emplace_back(bytes.constData() + from, static_cast<std::size_t>(end - from));
        from = end + 2;
    }
    return lines;
}

// What tells the two save dialogs apart.
struct TSaveDialogKind {
    const char* objectName;
    const char16_t* accessibleName;
    const char* defaultSuffix;
    const char* nameFilter;
};
// \u0103 is ă.
constexpr TSaveDialogKind kReportDialog = {"SaveDialog1", u"Salveaz\u0103 raportul",
                                           "kpr", "Interpretari (*.kpr)"};
constexpr TSaveDialogKind kPdfDialog = {"SaveDialogPdf1", u"Salveaz\u0103 raportul PDF", "pdf",
                                        "Documente PDF (*.pdf)"};

QFont SansSerifFont(int pixelSize)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelSize);
    return font;
}

QAction* AddAction(QMenu* menu, QWidget* window, const QString& caption,
                   const QKeySequence& shortcut, const QString& name)
{
    auto* action = new QAction(caption, window);
    action->setShortcut(shortcut);
    action->setObjectName(name);
    menu->addAction(action);
    return action;
}

// Runs a save dialog and returns the path confirmed in it, or an empty string when it was
// cancelled. `lastPath` is the name last confirmed in a dialog of this kind (empty: none): the
// dialog offers it when `offerName` (the same report saved again), and otherwise opens in its
// folder with no name, so that Enter never replaces the previous person's report; without one it
// opens in FirstSaveFolder. No question is asked before a file is replaced.
//
// The dialog lives only for this call. Its name field's completion list is a window of its own,
// which hiding the dialog leaves open: an Enter typed while the list shows (a name that matches
// an existing file) goes to the name field, which takes it and closes the dialog, and the list
// never hears of it. Kept, the dialog would leave the list on screen over the report, taking
// the next keys and clicks; destroyed, it takes its completer and the list with it. The caller
// keeps the name confirmed.
QString AskSavePath(QWidget* parent, const TSaveDialogKind& kind, const QString& lastPath,
                    bool offerName)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QString::fromLatin1(kind.objectName));
    dialog.setAccessibleName(QString::fromUtf16(kind.accessibleName));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString::fromLatin1(kind.defaultSuffix));
    dialog.setNameFilter(QString::fromLatin1(kind.nameFilter));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (lastPath.isEmpty())
        dialog.setDirectory(FirstSaveFolder());
    else if (offerName)
        dialog.selectFile(lastPath);
    else
        dialog.setDirectory(QFileInfo(lastPath).absolutePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Test Tevrani"));
    setFont(SansSerifFont(11));
    createViews();
    createMenus();

    // Qt counts the menu bar in the window's size: the client area under it is 517 x 341.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    centreOnScreen();

    checkInterpretationFiles();
}

MainWindow::~MainWindow() = default;

void MainWindow::createViews()
{
    board_ = new TColourBoard(testState_);
    board_->setObjectName(QStringLiteral("Paint"));
    connect(board_, &TColourBoard::mouseDown, this, &MainWindow::handleBoardPress);

    reportView_ = new QPlainTextEdit;
    reportView_->setObjectName(QStringLiteral("Memo1"));
    reportView_->setAccessibleName(QStringLiteral("Raportul"));
    reportView_->setAccessibleDescription(QStringLiteral("Interpret\u0103rile celor dou\u0103 selec\u021Bii"));
    reportView_->setReadOnly(true);  // a read-only view leaves Ctrl+X to the exit action
    reportView_->setFont(SansSerifFont(13));
    reportView_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    reportView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reportView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    views_ = new QStackedWidget(this);
    views_->addWidget(board_);
    views_->addWidget(reportView_);
    setCentralWidget(views_);
    showView(board_);  // empty until a test starts
}

// QStackedWidget keeps room for every page, shown or not; the window keeps only the room of the
// view shown: none for the board, the frame and scroll bar for the report view.
void MainWindow::showView(QWidget* view)
{
    views_->setCurrentWidget(view);
    const QSizePolicy::Policy policy =
        view == board_ ? QSizePolicy::Ignored : QSizePolicy::Preferred;
    views_->setSizePolicy(policy, policy);
    // The board takes the keys whenever it is shown; the report view whenever it replaces it.
    view->setFocus(Qt::OtherFocusReason);
}

void MainWindow::createMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // The menus keep the desktop's own font; the window's font is for its views.
    bar->setFont(QApplication::font(bar));

    QMenu* testMenu = bar->addMenu(QStringLiteral("&Test"));
    testMenu->setObjectName(QStringLiteral("Test1"));
    testMenu->setAccessibleName(QStringLiteral("Test"));
    newTestAction_ = AddAction(testMenu, this, QStringLiteral("Test &nou"),
                               QKeySequence(Qt::CTRL | Qt::Key_T), QStringLiteral("Incepe1"));
    connect(newTestAction_, &QAction::triggered, this, &MainWindow::startNewTest);
    saveReportAction_ = AddAction(testMenu, this, QStringLiteral("&Salveaza raport"),
                                  QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Salveaza1"));
    connect(saveReportAction_, &QAction::triggered, this, &MainWindow::saveReport);
    // Our addition: the printable report, saved whenever the text report can be.
    savePdfAction_ = AddAction(testMenu, this, QStringLiteral("Salveaza &PDF..."),
                               QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("SalveazaPDF1"));
    connect(savePdfAction_, &QAction::triggered, this, &MainWindow::savePdf);
    enableSaving(false);  // until a report has been assembled
    testMenu->addSeparator()->setObjectName(QStringLiteral("N1"));
    QAction* exitAction = AddAction(testMenu, this, QStringLiteral("&Iesire"),
                                    QKeySequence(Qt::CTRL | Qt::Key_X), QStringLiteral("Iesire1"));
    // Closing asks nothing and writes nothing, not even an unsaved report.
    connect(exitAction, &QAction::triggered, this, &QWidget::close);

    // Our addition: the register of kept tests.
    QMenu* registerMenu = bar->addMenu(QStringLiteral("&Registru"));
    registerMenu->setObjectName(QStringLiteral("Registru1"));
    registerMenu->setAccessibleName(QStringLiteral("Registru"));
    keepAction_ = AddAction(registerMenu, this, QStringLiteral("&Pastreaza in registru..."),
                            QKeySequence(Qt::CTRL | Qt::Key_R), QStringLiteral("Pastreaza1"));
    keepAction_->setEnabled(false);
    connect(keepAction_, &QAction::triggered, this, &MainWindow::keepReport);
    QAction* registerAction = AddAction(registerMenu, this, QStringLiteral("&Registrul testelor..."),
                                        QKeySequence(), QStringLiteral("RegistrulTestelor1"));
    connect(registerAction, &QAction::triggered, this, &MainWindow::showRegister);
    registerMenu->addSeparator()->setObjectName(QStringLiteral("N3"));
    autoKeepAction_ = AddAction(registerMenu, this, QStringLiteral("Pastreaza &automat fiecare test"),
                                QKeySequence(), QStringLiteral("PastreazaAutomat1"));
    autoKeepAction_->setCheckable(true);
    autoKeepAction_->setChecked(ApplicationSettings()->value(QString::fromLatin1(kAutoKeepKey), false).toBool());
    // Only the user's toggle writes the setting: triggered, not toggled by setChecked above.
    connect(autoKeepAction_, &QAction::triggered, this, &MainWindow::setAutoKeep);
    QAction* placeAction = AddAction(registerMenu, this, QStringLiteral("A&lege registrul..."),
                                     QKeySequence(), QStringLiteral("AlegeRegistrul1"));
    connect(placeAction, &QAction::triggered, this, &MainWindow::chooseRegister);

    QMenu* helpMenu = bar->addMenu(QStringLiteral("&Help"));
    helpMenu->setObjectName(QStringLiteral("Help1"));
    helpMenu->setAccessibleName(QStringLiteral("Help"));
    QAction* instructionsAction =
        AddAction(helpMenu, this, QStringLiteral("Informatii"), QKeySequence(Qt::Key_F1),
                  QStringLiteral("Informatii1"));
    connect(instructionsAction, &QAction::triggered, this, &MainWindow::showInstructions);
    helpMenu->addSeparator()->setObjectName(QStringLiteral("N2"));
    QAction* aboutAction = AddAction(helpMenu, this, QStringLiteral("Despre..."), QKeySequence(),
                                     QStringLiteral("Despre1"));
    connect(aboutAction, &QAction::triggered, this, &MainWindow::showAbout);
}

// Only an existing regular file counts: a directory of that name is missing. The files are not
// checked again; a user who adds them starts the program again.
void MainWindow::checkInterpretationFiles()
{
    QString missing;
    for (const std::string_view name : InterpretationFileNames) {
        const QFileInfo file(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
        if (!file.isFile())
            missing += QString::fromStdString(MissingFileText(name)) + QLatin1Char('\n');
    }
    if (!missing.isEmpty()) {
        ShowMessageBox(missing, QString::fromLatin1(kAboutTitle));
        newTestAction_->setEnabled(false);
    }
}

// The whole window, its frame included, on the screen less the desktop's panels.
void MainWindow::centreOnScreen()
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

bool MainWindow::event(QEvent* event)
{
    // On Windows the menu bar's height is final only once the window exists on its screen (the
    // system's menu font): the client area under it is made 517 x 341 again then, before it is
    // first painted.
    if (!clientSizeChecked_ && event->type() == QEvent::Show) {
        clientSizeChecked_ = true;
        if (layout())
            layout()->activate();
        const QSize client = centralWidget()->size();
        const QSize wanted(kClientWidth, kClientHeight);
        if (client != wanted)
            resize(size() + wanted - client);
    }
    // A window manager adds the frame only once the window is shown: as soon as the platform
    // reports it, the window is centred again, frame included. Only once: after that the window
    // stays where the user puts it.
    if (!centredWithFrame_ && isVisible() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Show)) {
        const QWindow* window = windowHandle();
        if (window && !window->frameMargins().isNull()) {
            centredWithFrame_ = true;
            centreOnScreen();
        }
    }
    return QMainWindow::event(event);
}

// The report last assembled stays in the report view, hidden, until the next one replaces it.
void MainWindow::startNewTest()
{
    testState_.StartTest();
    board_->testStarted();
    showView(board_);
    enableSaving(false);
    showTestProgress();
}

void MainWindow::enableSaving(bool enabled)
{
    saveReportAction_->setEnabled(enabled);
    savePdfAction_->setEnabled(enabled);
    if (keepAction_)
        keepAction_->setEnabled(enabled);
}

// Qt paints only in paint events: the board is scheduled for a repaint, the caption set now.
void MainWindow::showTestProgress()
{
    board_->testStateChanged();
    if (!testState_.TestActive())
        return;
    const std::string_view label = SelectionLabels[static_cast<std::size_t>(testState_.SelectionIndex())];
    setWindowTitle(QStringLiteral("Tevrani - ") +
                   QString::fromLatin1(label.data(), static_cast<qsizetype>(label.size())));
}

// A press with a modifier counts as a plain one; a press before or after a test changes nothing.
void MainWindow::handleBoardPress(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint position)
{
    if (!testState_.TestActive())
        return;
    const int block = board_->hitTest(position);
    bool testEnded = false;
    if (block != TColourBoard::NoBlock) {
        if (button == Qt::LeftButton)
            testEnded = testState_.GiveRank(block);
        else if (button == Qt::RightButton)
            testState_.TakeBackRank(block);
    }
    if (testEnded) {
        // A report that fails is shown here, so the error never unwinds through the toolkit's
        // event delivery; the box is the one the application shows for any error.
        try {
            showReport();
        } catch (const std::exception& error) {
            ShowException(error);
            return;
        }
    }
    showTestProgress();
    // Kept as soon as it is shown, so that neither a new test nor an exit loses it; a report
    // whose assembly failed is kept only by hand.
    if (testEnded && autoKeepAction_->isChecked())
        keepShownReport(pdfPersonName_, QString());
}

// Throws what the assembly throws (a record that cannot be read or a frequency that is no
// number); the report view then shows the lines assembled before the failure, never an empty
// window, and the report can still be saved.
void MainWindow::showReport()
{
    setWindowTitle(QStringLiteral("Tevrani - Interpret\u0103ri"));
    enableSaving(true);
    testState_.RanksToOrders();
    reportLines_.clear();
    reportPlaces_.clear();
    reopened_.reset();
    pdfPersonName_.clear();  // a new report is most often another person's
    keptId_ = 0;
    reportSaved_ = false;
    reportPdfSaved_ = false;

    for (int position = 1; position <= TTestState::ColourCount; ++position) {
        const auto at = static_cast<std::size_t>(position - 1);
        reportOrder1_[at] = PreferenceOrderAt(testState_, 0, position);
        reportOrder2_[at] = PreferenceOrderAt(testState_, 1, position);
    }
    // What the report is built from, read as it is built: a test kept later names these files,
    // even when they have changed since.
    reportFingerprint_ = InterpretationFingerprint({});
    try {
        AssembleReport(reportOrder1_, reportOrder2_, {}, UserDecimalSeparator(), reportLines_,
                       &reportPlaces_);
    } catch (...) {
        fillReportView();
        throw;
    }
    fillReportView();
}

// The view only shows the lines, decoded; the held bytes are what a save writes.
void MainWindow::fillReportView()
{
    std::u16string text;
    for (std::size_t i = 0; i < reportLines_.size(); ++i) {
        if (i > 0)
            text += u'\n';
        text += Windows1250ToUtf16(reportLines_[i]);
    }
    reportView_->setPlainText(QString::fromStdU16String(text));
    showView(reportView_);
}

// A cancelled dialog is reported in the same box as a failed save: either way nothing was written.
void MainWindow::saveReport()
{
    const QString path = AskSavePath(this, kReportDialog, lastSavedPath_, reportSaved_);
    if (path.isEmpty()) {
        ShowMessageBox(QString::fromLatin1(kNotSaved), QString::fromLatin1(kSaveErrorTitle));
        return;
    }
    lastSavedPath_ = path;
    reportSaved_ = true;

    const TSaveResult result =
        SaveFileAtomically(lastSavedPath_.toStdU16String(), ReportBytes(reportLines_));
    if (!result.Ok()) {
        ShowMessageBox(QString::fromLatin1(kNotSaved) + QLatin1Char('\n') +
                           QString::fromStdString(result.error),
                       QString::fromLatin1(kSaveErrorTitle));
    }
}

// Asks for the person, then for the file; cancelling either asks nothing more, writes nothing
// and shows nothing: unlike the text report's save, whose box after a cancel is the original
// program's. A report whose assembly failed gives the PDF of what was assembled, as its text
// is saved.
void MainWindow::savePdf()
{
    const std::optional<QDateTime> made = PdfDocumentTime();
    if (!made) {
        ShowMessageBox(QString::fromLatin1(kPdfNotSaved) +
                           QStringLiteral("\nSOURCE_DATE_EPOCH '%1' nu este un numar intreg de "
                                          "secunde de la 1970 (UTC)")
                               .arg(qEnvironmentVariable("SOURCE_DATE_EPOCH")),
                       QString::fromLatin1(kSaveErrorTitle));
        return;
    }
    const std::optional<QString> name = AskPersonName(this, pdfPersonName_);
    if (!name)
        return;
    const QString path = AskSavePath(this, kPdfDialog, lastPdfPath_, reportPdfSaved_);
    if (path.isEmpty())
        return;
    lastPdfPath_ = path;
    reportPdfSaved_ = true;
    pdfPersonName_ = *name;

    const TSaveResult result = SaveFileAtomically(
        path.toStdU16String(),
        PdfReport(reportOrder1_, reportOrder2_, reportLines_, reportPlaces_, {*made, *name})
            .toStdString());
    if (!result.Ok()) {
        ShowMessageBox(QString::fromLatin1(kPdfNotSaved) + QLatin1Char('\n') +
                           QString::fromStdString(result.error),
                       QString::fromLatin1(kSaveErrorTitle));
    }
}

void MainWindow::showInstructions()
{
    ShowMessageBox(QString::fromLatin1(kInstructions), QStringLiteral("Help"));
}

void MainWindow::showAbout()
{
    ShowMessageBox(QString::fromLatin1(kAbout), QString::fromLatin1(kAboutTitle));
}

// The register chosen with "Alege registrul..." (TTestRegister::DefaultPath() when none was),
// opened once until another is chosen. Without `create`, a register not made yet is no register
// and no error: nothing is written before a test is kept. A register that cannot be opened is
// named in a box with the reason (`failed`); nothing of it is changed and the window goes on
// without it, trying again at the next use.
TTestRegister* MainWindow::openRegister(bool create, bool* failed)
{
    if (failed)
        *failed = false;
    if (register_)
        return register_.get();
    const QString chosen = ApplicationSettings()->value(QString::fromLatin1(kRegisterPlaceKey)).toString();
    const QString path = chosen.isEmpty() ? TTestRegister::DefaultPath() : chosen;
    if (!create && !TTestRegister::IsServer(path) && !QFileInfo::exists(path))
        return nullptr;
    QString error;
    // Only the default register's folder is made: a folder typed for another one must exist, so
    // that a slip of the keyboard makes no register that nobody will look in.
    const TTestRegister::TCreate making = !create             ? TTestRegister::TCreate::Nothing
                                          : chosen.isEmpty() ? TTestRegister::TCreate::FileAndFolder
                                                             : TTestRegister::TCreate::File;
    register_ = TTestRegister::Open(path, making, &error);
    if (!register_) {
        if (failed)
            *failed = true;
        ShowMessageBox(error, QString::fromLatin1(kRegisterTitle));
    }
    return register_.get();
}

// Keeps the report shown, its bytes as they stand; false (after a box) when it was not kept.
bool MainWindow::keepShownReport(const QString& person, const QString& note)
{
    TTestRegister* reg = openRegister(true);
    if (!reg)
        return false;
    TNewTest test = TestToKeep(reportOrder1_, reportOrder2_, reportLines_, reportPlaces_,
                               reportFingerprint_, person, note);
    // A test reopened from the register and kept again (its entry removed, or another register
    // chosen) keeps when it was taken and what its first keeping knew of it.
    if (reopened_) {
        test.moment = reopened_->moment;
        test.layout = reopened_->layout;
        if (test.recordKeys.isEmpty())
            test.recordKeys = reopened_->recordKeys;
    }
    const std::optional<qint64> id = reg->Add(test);
    if (!id) {
        ShowMessageBox(reg->ErrorText(), QString::fromLatin1(kRegisterTitle));
        return false;
    }
    keptId_ = *id;
    return true;
}

// The name asked here and the PDF's are one: each offers what the other was given.
void MainWindow::keepReport()
{
    if (keptId_ != 0) {
        ShowMessageBox(QStringLiteral("Testul este deja pastrat in registru, cu numarul %1.").arg(keptId_),
                       QString::fromLatin1(kRegisterTitle));
        return;
    }
    const std::optional<TKeepAnswer> answer =
        AskPersonAndNote(this, pdfPersonName_, reopened_ ? reopened_->note : QString());
    if (!answer)
        return;
    pdfPersonName_ = answer->person;
    keepShownReport(answer->person, answer->note);
}

void MainWindow::showRegister()
{
    bool failed = false;
    TTestRegister* reg = openRegister(false, &failed);
    if (failed)
        return;
    TRegisterDialog dialog(reg, this);
    if (!dialog.load())
        return;
    const bool opened = dialog.exec() == QDialog::Accepted && dialog.openedTest();
    // The report shown may have been removed there ("Sterge"): it can be kept again.
    if (keptId_ != 0 && reg && !reg->Get(keptId_))
        keptId_ = 0;
    if (opened)
        showKeptTest(*dialog.openedTest());
}

// Shows a kept test as a test just taken shows its report: its stored bytes, saved and printed
// from here as a new report is; the person kept with it is offered for the PDF.
void MainWindow::showKeptTest(const TKeptTest& test)
{
    const std::optional<TPreferenceOrder> order1 = ParseOrderText(test.order1);
    const std::optional<TPreferenceOrder> order2 = ParseOrderText(test.order2);
    if (!order1 || !order2) {
        ShowMessageBox(QStringLiteral("Testul %1 din registru nu are doua ordini valide").arg(test.id),
                       QString::fromLatin1(kRegisterTitle));
        return;
    }
    reportOrder1_ = *order1;
    reportOrder2_ = *order2;
    reportLines_ = LinesOfReport(test.report);
    reportFingerprint_ = test.fingerprint;
    reopened_ = std::make_unique<TKeptTest>(test);
    reopened_->report.clear();  // the view holds the bytes
    // Where each record lies was kept with the bytes (a report of an earlier edition of the files
    // is set out as it was shown, not assembled again). A test kept by the register's first
    // version has no layout: the printable report cannot be made of it, only the text.
    const std::optional<TReportRecordPlaces> places =
        test.layout.isEmpty() ? std::nullopt
                              : PlacesFromText(test.layout.toStdString(), reportLines_.size());
    reportPlaces_ = places.value_or(TReportRecordPlaces{});
    pdfPersonName_ = test.person;
    reportSaved_ = false;
    reportPdfSaved_ = false;
    keptId_ = test.id;
    setWindowTitle(QStringLiteral("Tevrani - Interpret\u0103ri"));
    enableSaving(true);
    savePdfAction_->setEnabled(places.has_value());
    fillReportView();
    if (!places)
        ShowMessageBox(QStringLiteral("Testul %1 a fost pastrat fara asezarea raportului: se poate "
                                      "salva ca text, dar nu si ca PDF.").arg(test.id),
                       QString::fromLatin1(kRegisterTitle));
}

// Asks which register to use: empty for the default file, a file's path, or a PostgreSQL service
// name or connection string for a register that a practice shares. Remembered in the settings;
// the register is opened at its next use. A connection string with a password is refused by the
// register itself, which says where the password belongs.
void MainWindow::chooseRegister()
{
    const QString key = QString::fromLatin1(kRegisterPlaceKey);
    bool accepted = false;
    const QString current = ApplicationSettings()->value(key).toString();
    QString chosen = QInputDialog::getText(
        this, QStringLiteral("Alege registrul"),
        QStringLiteral("Fisierul registrului sau serviciul PostgreSQL (service=...);\n"
                       "gol pentru registrul implicit:\n%1").arg(TTestRegister::DefaultPath()),
        QLineEdit::Normal, current, &accepted).trimmed();
    if (!accepted)
        return;
    // A file's path is kept whole: a name relative to wherever the program was started would
    // open another register, or none, the next time it starts elsewhere.
    if (chosen.startsWith(QStringLiteral("~/")))
        chosen = QDir::homePath() + chosen.mid(1);
    if (!chosen.isEmpty() && !TTestRegister::IsServer(chosen) && QDir::isRelativePath(chosen)) {
        ShowMessageBox(QStringLiteral("Registrul %1: dati calea intreaga a fisierului, de exemplu\n%2")
                           .arg(chosen, TTestRegister::DefaultPath()),
                       QString::fromLatin1(kRegisterTitle));
        return;
    }
    if (chosen == current)
        return;
    ApplicationSettings()->setValue(key, chosen);
    register_.reset();
    keptId_ = 0;  // kept in the register left; the report shown may be kept in the one chosen
}

// Remembered at once; turning it on writes nothing to the register until a report is shown.
void MainWindow::setAutoKeep(bool on)
{
    ApplicationSettings()->setValue(QString::fromLatin1(kAutoKeepKey), on);
}

} // namespace tevrani
