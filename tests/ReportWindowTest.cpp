// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The report in the window: assembled at the end of a test, shown decoded, saved byte for byte.

#include "app/MainWindow.h"
#include "app/TevraniApplication.h"
#include "app/ColourBoard.h"
#include "report/ReportAssembly.h"
#include "report/ReportFile.h"
#include "tests/TestFiles.h"
#include "tests/WidgetTestSupport.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <optional>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tevrani;

namespace {


// Answers the save dialog when it shows: types `fileName` and accepts, or cancels when empty.
// Records what the dialog offered.
class TSaveDialogDriver : public QObject {
public:
    // `cancel`: type `fileName` (if any) and then cancel.
    explicit TSaveDialogDriver(QString fileName, bool cancel = false)
        : fileName_(std::move(fileName)), cancel_(cancel)
    {
        // The filter sits on the application, so it sees every object's events: the dialog is
        // caught wherever it is created. A driver must therefore be built before the action that
        // opens its dialog is triggered.
        qApp->installEventFilter(this);
    }
    // Removing the filter when the driver goes out of scope means a dialog opened afterwards is
    // not answered, so each test keeps its driver alive across the trigger that opens the dialog.
    ~TSaveDialogDriver() override { qApp->removeEventFilter(this); }

    // Counts Show events of any QFileDialog while the driver lives; the tests compare it with 1,
    // or with 0 when the dialog must not appear.
    int shown = 0;
    // The name field's text at the moment the dialog showed; empty when the field is not found.
    QString offeredName;
    QString offeredDirectory;
    QString defaultSuffix;
    QStringList nameFilters;
    // Stays true until a dialog shows, so checking it for false also shows that a dialog was seen.
    bool confirmsOverwrite = true;
    // Set when an accept left the dialog open; the dialog is then rejected so the modal dialog
    // cannot keep the test waiting.
    bool refused = false;
    // Type the name key by key, as a user does, and press Enter while the name field's
    // completion list is open (the name must match a file in the folder).
    bool typeAndPressEnter = false;
    // Written only on the typeAndPressEnter path, after the name has been typed and before Enter
    // is pressed.
    bool completionListShown = false;

protected:
    // Returns false for every event, so the dialog still handles its own Show; the driver only
    // reads state and queues its answer.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QFileDialog*>(watched);
        // Every other object and event type passes through untouched, including the file dialog's
        // own events other than Show.
        if (!dialog || event->type() != QEvent::Show)
            return false;
        ++shown;
        // The name field is looked up by object name; when it is absent, nothing is typed and the
        // offered name reads as empty.
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        offeredName = edit ? edit->text() : QString();
        offeredDirectory = dialog->directory().absolutePath();
        defaultSuffix = dialog->defaultSuffix();
        nameFilters = dialog->nameFilters();
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        // The answer is queued on the dialog, so it runs once the Show has been handled, from the
        // event loop that the open dialog runs.
        QMetaObject::invokeMethod(
            dialog,
            [this, dialog, edit] {
                // As a user types: into the focused name field of the active dialog.
                if (edit) {
                    dialog->activateWindow();
                    // The wait's result is ignored: typing goes on even if the dialog never
                    // becomes active.
                    static_cast<void>(QTest::qWaitForWindowActive(dialog));
                    edit->setFocus(Qt::OtherFocusReason);
                    if (typeAndPressEnter) {
                        TypeAndPressEnter(dialog, edit);
                        return;
                    }
                    // The name is set in one step here; only the typeAndPressEnter path types it
                    // key by key.
                    edit->setText(fileName_);
                }
                // An empty name also cancels, which lets TSaveDialogDriver{QString()} and
                // TSaveDialogDriver(QString(), true) both stand for a user who cancels.
                if (cancel_ || fileName_.isEmpty()) {
                    dialog->reject();
                    return;
                }
                // Accepting runs the dialog's own checks on the name; a name it will not take
                // leaves it open, which the next check catches.
                static_cast<QDialog*>(dialog)->accept();
                // A dialog still visible after accept kept the name, so the refusal is recorded
                // and the dialog is rejected.
                if (dialog->isVisible()) {  // the dialog refused the name: never hang
                    refused = true;
                    dialog->reject();
                }
            },
            Qt::QueuedConnection);
        // False again, so the Show goes on to the dialog before the queued answer runs.
        return false;
    }

private:
    // Types the name key by key into the focused name field, which opens its completion list,
    // then presses Enter on the dialog's window, which hands it to the open list as a real
    // keyboard's would be.
    void TypeAndPressEnter(QFileDialog* dialog, QLineEdit* edit)
    {
        // The dialog itself takes the keyboard focus, not only its parent window (for which a
        // dialog counts as active already).
        static_cast<void>(QTest::qWaitForWindowExposed(dialog));
        // Activating and then waiting up to 5000 ms for the focus window to be the dialog's own
        // makes the typed keys land in the dialog.
        dialog->activateWindow();
        static_cast<void>(QTest::qWaitFor(
            [&] { return QGuiApplication::focusWindow() == dialog->windowHandle(); }, 5000));
        edit->setFocus(Qt::OtherFocusReason);
        // Cleared first, so the typed keys make up the whole name instead of being appended to the
        // offered one.
        edit->clear();
        // The folder is listed in the background: the list completes only names it has.
        auto* files = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        static_cast<void>(QTest::qWaitFor(
            [&] { return files && files->model()->rowCount(files->rootIndex()) > 0; }, 5000));
        // Each character is sent as a key press, so the completer filters on it as a user's typing
        // would.
        QTest::keyClicks(edit, fileName_);
        // Read before Enter, while the list should still be open; the completion test asserts it
        // was shown.
        completionListShown = edit->completer() && edit->completer()->popup()->isVisible();
        // Sent to the dialog's window rather than to the field, so Qt routes it to the open
        // completion list as it would a real key.
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        // If the Enter left the dialog open, the name was not taken: it is recorded as refused and
        // the dialog is closed.
        if (dialog->isVisible()) {
            refused = true;
            dialog->reject();
        }
    }

    // The name typed or set; empty means cancel.
    QString fileName_;
    // When true, the name is still entered first and then the dialog is rejected.
    bool cancel_ = false;
};

// Answers the dialog that asks for the person of a PDF: types `name` and accepts, or cancels.
// Records what it offered.
class TPersonDialogDriver : public QObject {
public:
    // An empty `name` leaves the person field empty, and the dialog is accepted unless `cancel` is
    // set.
    explicit TPersonDialogDriver(QString name, bool cancel = false)
        : name_(std::move(name)), cancel_(cancel)
    {
        // Installed on the application for the same reason as the save driver: the dialog is
        // caught wherever it is created.
        qApp->installEventFilter(this);
    }
    ~TPersonDialogDriver() override { qApp->removeEventFilter(this); }

    // Counts only dialogs named "PersoanaDialog1"; 0 shows that the PDF action stopped before
    // asking for a person.
    int shown = 0;
    // The field's text when the dialog showed: what the window remembered from the last confirmed
    // PDF.
    QString offered;
    // The window title of the person dialog, checked against the PDF action's title.
    QString title;

protected:
    // Returns false for every event, as the save driver does, so the dialog handles its own Show.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        // Matched by object name, so a QFileDialog or any other dialog passes through to the save
        // driver.
        if (!dialog || event->type() != QEvent::Show ||
            dialog->objectName() != QStringLiteral("PersoanaDialog1"))
            return false;
        ++shown;
        title = dialog->windowTitle();
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("PersoanaEdit1"));
        offered = edit ? edit->text() : QString();
        // Queued like the save driver's answer, so it runs after the Show has been handled.
        QMetaObject::invokeMethod(
            dialog,
            [this, dialog, edit] {
                // Without the field the dialog is still accepted or rejected, just with nothing
                // typed into it.
                if (edit)
                    edit->setText(name_);
                // Rejecting here means the file dialog never appears; the PDF cancel test counts
                // on exactly that.
                if (cancel_)
                    dialog->reject();
                else
                    dialog->accept();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    // The person name to enter; it may hold leading, trailing or doubled spaces, which reach the
    // field unchanged.
    QString name_;
    // When true, the name is still entered first and then the dialog is rejected.
    bool cancel_ = false;
};

// Sets an environment variable for one scope, then takes it back.
class TScopedEnv {
public:
    // Whether the variable was set, and its old value, are both taken before it is overwritten, so
    // the destructor can restore either state.
    TScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        // The new value is in force from here until the object goes out of scope.
        qputenv(name, value);
    }
    // A variable that was unset is unset again rather than left empty, because set-but-empty and
    // unset can behave differently.
    ~TScopedEnv()
    {
        // `had_` is what separates a variable that was unset from one that held an empty value.
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; every use here passes a
    // string literal.
    const char* name_;
    // Whether the variable existed before the constructor set it.
    bool had_;
    // The value it had then, restored by the destructor when `had_` is true.
    QByteArray old_;
};

// The top-level popups on screen (menus, completion lists); none should outlive their owner.
QStringList VisiblePopups()
{
    // Class names of the visible top-level popups; an empty list means no menu or completion list
    // is still open.
    QStringList popups;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Hidden popups, and top-level widgets that are not popups, are left out.
        if (widget->isVisible() && widget->windowType() == Qt::Popup)
            popups << QString::fromLatin1(widget->metaObject()->className());
    }
    return popups;
}

// The box of a save that failed: titled "Eroare salvare", no icon, its text the cancel text and
// then a line naming `target` and the reason.
bool IsSaveFailureBox(const TShownBox& box, const QString& target)
{
    // The text must begin with the cancel text and a line end, so a bare cancel box does not
    // match; `target` may stand anywhere after it.
    return box.title == QStringLiteral("Eroare salvare") && box.icon == QMessageBox::NoIcon &&
           box.text.startsWith(QStringLiteral("Interpretarile nu au fost salvate\n")) &&
           box.text.contains(target);
}

// Each order is a permutation of 0..7. Written digit by digit it is "31245067", the form the
// command-line tool is given below.
const std::vector<int> kOrder1 = {3, 1, 2, 4, 5, 0, 6, 7};
// The second selection, written on the command line as "13245607".
const std::vector<int> kOrder2 = {1, 3, 2, 4, 5, 6, 0, 7};

// Starts a test with the Incepe1 action, then gives the two rankings; the report is assembled once
// the second ranking is complete.
void TakeTest(MainWindow& window, const std::vector<int>& order1, const std::vector<int>& order2)
{
    // Triggering Incepe1 also works with a report on screen: it hides the report and starts a new
    // test.
    Action(window, "Incepe1")->trigger();
    RankAll(window, order1);
    RankAll(window, order2);
}

// Builds the report the window should show, straight from the assembly code and the same folder,
// so a test can compare the two whole.
TReportLines ExpectedReport(const std::filesystem::path& dir, const std::vector<int>& order1,
                            const std::vector<int>& order2)
{
    // std::copy writes as many values as the vector holds, so each vector must fit in a
    // TPreferenceOrder.
    TPreferenceOrder a{}, b{};
    std::copy(order1.begin(), order1.end(), a.begin());
    std::copy(order2.begin(), order2.end(), b.begin());
    TReportLines lines;
    // The decimal separator is given as '.', so the window's report matches this one only if the
    // window assembles with '.' as well.
    AssembleReport(a, b, dir, '.', lines);
    return lines;
}

} // namespace

class ReportWindowTest : public QObject {
    Q_OBJECT

private slots:
    void theSixteenthPressShowsTheReport();
    void aNewTestHidesTheReportAndTheNextReplacesIt();
    void theViewShowsWindows1250Text();
    void aFailedAssemblyShowsTheErrorAndWhatWasAssembled();
    void aFileDeletedAfterStartIsNamed();
    void aLineBeyondTheBoundIsNamed();
    void savingWritesTheBytesAndOffersThePathAgain();
    void aNameWithoutExtensionGetsKpr();
    void cancellingSavesNothing();
    void aCancelledDialogOffersTheLastConfirmedName();
    void aNewReportIsOfferedTheLastFolderWithoutAName();
    void aTargetThatCannotBeWrittenKeepsItsOldContent();
    void theFailureBoxSaysWhy();
    void aSaveCutShortKeepsTheOldFileAndLeavesNoTemporary();
    void aFifoInAFilesPlaceIsNamed();
    void theCommandLineWritesTheSameBytes();
    void theCompletionListGoesWithTheDialog();

    // Our addition: the printable report from the window.
    void thePdfEntryIsEnabledWithTheSaveEntry();
    void aPdfFromTheWindowIsTheToolsPdf();
    void cancellingThePdfChangesNothing();
    void aPdfThatCannotBeSavedSaysWhy();
};

// The cases that depend on file permissions. They run as an unprivileged user (see main): root
// passes every permission check.
class ReportWindowPermissionTest : public QObject {
    Q_OBJECT

private slots:
    void aFolderThatMayNotBeWrittenKeepsItsFiles();
    void aWritableFileInAFolderThatMayNotBeWrittenIsSavedInPlace();
    void anUnreadableFileIsNamedWithTheReason();
    // A QtTest data slot: it adds the rows, and the slot of the same name without _data then runs
    // once for each row.
    void theFirstDialogOpensWhereTheUserMayWrite_data();
    void theFirstDialogOpensWhereTheUserMayWrite();
};

void ReportWindowTest::theSixteenthPressShowsTheReport()
{
    TWorkingDir dir;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    TakeTest(window, kOrder1, kOrder2);
    // The title changes once the report is shown.
    QCOMPARE(window.windowTitle(), QStringLiteral("Tevrani - Interpret\u0103ri"));
    QVERIFY(ReportView(window)->isVisible());
    QVERIFY(!Board(window)->isVisible());
    QVERIFY(Action(window, "Salveaza1")->isEnabled());
    // The whole held report must equal the one assembled from the same folder with the same two
    // orders.
    QCOMPARE(window.reportLines(), ExpectedReport(dir.path(), kOrder1, kOrder2));
    QCOMPARE(window.reportLines()[3], std::string("Rosu + albastru"));
    // One block of the view per held line: splitting the plain text on '\n' gives as many pieces
    // as reportLines has lines.
    QCOMPARE(ReportView(window)->toPlainText().split(QLatin1Char('\n')).size(),
             qsizetype(window.reportLines().size()));
}

void ReportWindowTest::aNewTestHidesTheReportAndTheNextReplacesIt()
{
    TWorkingDir dir;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    TakeTest(window, kOrder1, kOrder2);
    const TReportLines first = window.reportLines();

    // Starting a new test hides the report and disables saving, but keeps the old lines until the
    // next report replaces them.
    Action(window, "Incepe1")->trigger();
    QVERIFY(!ReportView(window)->isVisible());
    QVERIFY(Board(window)->isVisible());
    QVERIFY(!Action(window, "Salveaza1")->isEnabled());
    QCOMPARE(window.reportLines(), first);
    QCOMPARE(window.windowTitle(), QStringLiteral("Tevrani - Selectia 1"));

    // The same order for both selections, so both look up the same records.
    const std::vector<int> same = {7, 6, 5, 4, 3, 2, 1, 0};
    RankAll(window, same);
    RankAll(window, same);
    const TReportLines second = window.reportLines();
    QCOMPARE(second, ExpectedReport(dir.path(), same, same));
    QVERIFY(second != first);
    // The first record heading changes with the order: here it is "Negru + maro" instead of "Rosu
    // + albastru".
    QCOMPARE(second[3], std::string("Negru + maro"));
    // Finds the label of the second selection, to check the record that follows it.
    const auto label2 = std::find(second.begin(), second.end(), std::string("Selectia 2"));
    QVERIFY(label2 != second.end());
    // The line right after "Selectia 2" equals the first record's heading at index 3, because both
    // selections used the same order.
    QCOMPARE(*(label2 + 1), std::string("Negru + maro"));  // the same record again
}

void ReportWindowTest::theViewShowsWindows1250Text()
{
    TWorkingDir dir;
    // The record *31 is written with bytes above 0x7F. The view must show their Windows-1250 text,
    // while reportLines keeps the bytes as they were read.
    WriteBytes(dir / "psiho.002", "*31 000 text\r\n\xE3\xE2\xEE\xBA\xFE \xC3\xC2\xCE\xAA\xDE \x81#\r\n");
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    TakeTest(window, kOrder1, kOrder2);
    // The "#" that ends the file line comes back as trailing spaces in the view.
    QVERIFY(ReportView(window)->toPlainText().contains(
        QStringLiteral("\n\u0103\u00E2\u00EE\u015F\u0163 \u0102\u00C2\u00CE\u015E\u0162 \u0081   \n")));
    // The held bytes are the file's own.
    QCOMPARE(window.reportLines()[5], std::string("\xE3\xE2\xEE\xBA\xFE \xC3\xC2\xCE\xAA\xDE \x81   "));
}

// The record *50 holds "zz9" where a number is read, so assembly stops with that parse error.
void ReportWindowTest::aFailedAssemblyShowsTheErrorAndWhatWasAssembled()
{
    TWorkingDir dir;
    WriteBytes(dir / "psiho.004", "*50 zz9 text\r\n");
    TBoxCatcher catcher;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    // The assembly error is shown in exactly one box, titled with the application name.
    TakeTest(window, kOrder1, kOrder2);  // positions 5 and 6 of order 1: violet, grey

    QCOMPARE(catcher.boxes.size(), std::size_t(1));
    QCOMPARE(catcher.boxes[0].title, QStringLiteral("Test Tevrani"));
    QCOMPARE(catcher.boxes[0].text, QStringLiteral("'zz9' is not a valid floating point value"));
    QVERIFY(ReportView(window)->isVisible());
    QVERIFY(!Board(window)->isVisible());
    // The report stops at the label of selection 1: whatever was assembled before the error is
    // kept, and nothing after it.
    QCOMPARE(window.reportLines().back(), std::string("Selectia 1"));
    QVERIFY(ReportView(window)->toPlainText().startsWith(QStringLiteral("Obiectivele dorite\n")));
    // A partial report can still be saved.
    QVERIFY(Action(window, "Salveaza1")->isEnabled());
    // The program goes on: a new test starts.
    Action(window, "Incepe1")->trigger();
    // After the error the program is not stuck: a new test starts as usual.
    QVERIFY(window.testState().TestActive());
}

// The file is removed after the window has started, so it is the assembly at report time that
// finds it gone.
void ReportWindowTest::aFileDeletedAfterStartIsNamed()
{
    TWorkingDir dir;
    TBoxCatcher catcher;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    // The file is removed only after the window is shown and before the test ends.
    std::filesystem::remove(dir / "psiho.005");
    TakeTest(window, kOrder1, kOrder2);
    QCOMPARE(catcher.boxes.size(), std::size_t(1));
    // The box must name the file that is gone.
    QVERIFY2(catcher.boxes[0].text.contains(QStringLiteral("psiho.005")),
             qPrintable(catcher.boxes[0].text));
    QVERIFY(ReportView(window)->isVisible());
    QVERIFY(ReportView(window)->toPlainText().contains(QStringLiteral("Caracteristici retinute")));
}

// A line far beyond any record, or a record beyond its bound, ends the assembly at once with a
// box that names the file and the line (and the record's key), and what was assembled before it
// is shown.
void ReportWindowTest::aLineBeyondTheBoundIsNamed()
{
    // 500,000 lines of 14 characters plus CRLF, 16 bytes each, all in one record.
    std::string shortLines;
    for (int line = 0; line < 500'000; ++line)
        shortLines += "o linie scurta\r\n";
    // Each case gives the bytes of psiho.003 and the exact box text it must produce.
    const struct {
        const char* description;
        std::string bytes;
        const char* box;
    } cases[] = {
        {"a line of a million characters", "*12 000 b#\r\n" + std::string(1'000'000, 'x') + "\r\n*24 000 a#\r\n",
         "Fisierul psiho.003: linia 2 are peste 65536 de caractere"},
        {"a record of 500,000 short lines", "*24 000 a\r\n" + shortLines,
         "Fisierul psiho.003: inregistrarea *24 trece de 16384 de caractere la linia 1025"},
    };
    // Each case gets its own folder and window, so the first case's report cannot carry over into
    // the second.
    for (const auto& c : cases) {
        TWorkingDir dir;
        WriteBytes(dir / "psiho.003", c.bytes);
        TBoxCatcher catcher;
        MainWindow window;
        QVERIFY(ShowAndWait(window));
        TakeTest(window, kOrder1, kOrder2);  // positions 3 and 4 of order 1: green, yellow

        // A single box shows that the assembly ended at once instead of going on past the first
        // error.
        QCOMPARE(catcher.boxes.size(), std::size_t(1));
        QCOMPARE(catcher.boxes[0].title, QStringLiteral("Test Tevrani"));
        QCOMPARE(catcher.boxes[0].text, QString::fromLatin1(c.box));
        QVERIFY(ReportView(window)->isVisible());
        // What came before the failing file is shown, ending at the label of selection 1.
        QCOMPARE(window.reportLines().back(), std::string("Selectia 1"));
        QVERIFY(ReportView(window)->toPlainText().contains(QStringLiteral("Situatia existenta")));
    }
}

void ReportWindowTest::savingWritesTheBytesAndOffersThePathAgain()
{
    TWorkingDir dir;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    TakeTest(window, kOrder1, kOrder2);

    TTempDir elsewhere;
    // An absolute path outside the working folder, so the file is written away from the current
    // directory.
    const QString first = QString::fromStdString((elsewhere / "one.kpr").string());
    {
        TSaveDialogDriver driver(first);
        Action(window, "Salveaza1")->trigger();
        QCOMPARE(driver.shown, 1);
        // The first save offers no name and the current folder.
        QCOMPARE(driver.offeredName, QString());
        QCOMPARE(driver.offeredDirectory, QDir::currentPath());
        QCOMPARE(driver.defaultSuffix, QStringLiteral("kpr"));
        QCOMPARE(driver.nameFilters, QStringList{QStringLiteral("Interpretari (*.kpr)")});
        // The dialog itself asks nothing before replacing a file.
        QVERIFY(!driver.confirmsOverwrite);
    }
    const std::string bytes = ReadBytes(elsewhere / "one.kpr");
    // The saved bytes equal ReportBytes of the held lines.
    QCOMPARE(bytes, ReportBytes(window.reportLines()));
    QVERIFY(bytes.rfind("Obiectivele dorite\r\n\r\nSelectia 1\r\n", 0) == 0);
    QVERIFY(bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n");
    // Each held line contributes its bytes plus 2 for CRLF: "Obiectivele dorite", "" and "Selectia
    // 1" alone would give 20 + 2 + 12 = 34 bytes.
    std::size_t expectedSize = 0;
    for (const std::string& line : window.reportLines())
        expectedSize += line.size() + 2;
    QCOMPARE(bytes.size(), expectedSize);
    // Saving moves no current directory.
    QCOMPARE(QDir::currentPath(), QString::fromStdString(dir.path().string()));

    // The next save offers the last path; a longer file there is replaced whole.
    WriteBytes(elsewhere / "two.kpr", std::string(bytes.size() * 3, 'z'));
    {
        // The name of the earlier save is offered, though this driver types another path.
        TSaveDialogDriver driver(QString::fromStdString((elsewhere / "two.kpr").string()));
        Action(window, "Salveaza1")->trigger();
        // Only the file name of the last confirmed save is offered, not its full path.
        QCOMPARE(driver.offeredName, QStringLiteral("one.kpr"));
    }
    // two.kpr held three times as many bytes; equality shows the whole file was replaced and no
    // tail of the old content is left.
    QCOMPARE(ReadBytes(elsewhere / "two.kpr"), bytes);
    QVERIFY(ReportView(window)->isVisible());
    QVERIFY(Action(window, "Salveaza1")->isEnabled());
}

void ReportWindowTest::aNameWithoutExtensionGetsKpr()
{
    TWorkingDir dir;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    TakeTest(window, kOrder1, kOrder2);
    // A bare name with no folder, saved in the folder the dialog opened in, here the working
    // folder.
    TSaveDialogDriver driver(QStringLiteral("raport"));
    Action(window, "Salveaza1")->trigger();
    // The expected result is "raport.kpr", and no file named plain "raport".
    QVERIFY(std::filesystem::is_regular_file(dir / "raport.kpr"));
    QVERIFY(!std::filesystem::exists(dir / "raport"));
}

void ReportWindowTest::cancellingSavesNothing()
{
    TWorkingDir dir;
    TBoxCatcher catcher;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    TakeTest(window, kOrder1, kOrder2);
    // The folder's entries are counted before the dialog, to show afterwards that the cancel wrote
    // nothing.
    const auto before = std::distance(std::filesystem::directory_iterator(dir.path()), {});
    // Braces, because TSaveDialogDriver driver(QString()) would be read as a function declaration;
    // the empty name cancels.
    TSaveDialogDriver driver{QString()};
    Action(window, "Salveaza1")->trigger();
    // Even a cancel shows one box: the cancel text alone, no icon, one button.
    QCOMPARE(catcher.boxes.size(), std::size_t(1));
    QCOMPARE(catcher.boxes[0].title, QStringLiteral("Eroare salvare"));
    QCOMPARE(catcher.boxes[0].text, QStringLiteral("Interpretarile nu au fost salvate"));
    QCOMPARE(catcher.boxes[0].icon, int(QMessageBox::NoIcon));
    QCOMPARE(catcher.boxes[0].buttons.size(), 1);
    // Same number of entries as before: cancelling wrote no file and no temporary.
    QCOMPARE(std::distance(std::filesystem::directory_iterator(dir.path()), {}), before);
}

void ReportWindowTest::aCancelledDialogOffersTheLastConfirmedName()
{
    TWorkingDir dir;
    TBoxCatcher catcher;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    TakeTest(window, kOrder1, kOrder2);
    TTempDir elsewhere;
    const QString first = QString::fromStdString((elsewhere / "first.kpr").string());
    const QString second = QString::fromStdString((elsewhere / "second.kpr").string());

    // Before the first confirmed save: no name, even after one was typed and cancelled.
    for (const bool cancel : {true, false}) {
        TSaveDialogDriver driver(first, cancel);
        Action(window, "Salveaza1")->trigger();
        // Empty both times, because no save had been confirmed when either dialog opened.
        QCOMPARE(driver.offeredName, QString());
    }
    // The confirmed pass wrote first.kpr.
    QVERIFY(std::filesystem::exists(elsewhere / "first.kpr"));
    // After it: the name confirmed, whatever a cancelled dialog held since.
    for (const bool cancel : {true, false}) {
        TSaveDialogDriver driver(second, cancel);
        Action(window, "Salveaza1")->trigger();
        // "first.kpr" both times: the cancelled pass typed second.kpr, but only a confirmed name
        // is remembered.
        QCOMPARE(driver.offeredName, QStringLiteral("first.kpr"));
    }
    QVERIFY(std::filesystem::exists(elsewhere / "second.kpr"));
    // A last dialog is only opened and cancelled, to read what it offers.
    TSaveDialogDriver driver(QString(), true);
    Action(window, "Salveaza1")->trigger();
    // Now the last confirmed name is second.kpr.
    QCOMPARE(driver.offeredName, QStringLiteral("second.kpr"));
}

// The previous person's report is never one Enter away: for a new report both save dialogs offer
// the folder last confirmed and no name; the same report saved again is offered its own name.
void ReportWindowTest::aNewReportIsOfferedTheLastFolderWithoutAName()
{
    const struct {
        const char* action;
        const char* fileName;
        // The PDF action asks for a person before the file dialog opens, so a person driver is
        // needed first.
        bool asksForPerson;
    } kinds[] = {
        {"Salveaza1", "unu.kpr", false},
        {"SalveazaPDF1", "unu.pdf", true},
    };
    for (const auto& kind : kinds) {
        TWorkingDir dir;
        TBoxCatcher catcher;
        MainWindow window;
        QVERIFY(ShowAndWait(window));
        TTempDir elsewhere;
        const QString folder = QString::fromStdString(elsewhere.path().string());
        // Runs one save through the kind's action and hands back what the file dialog offered; an
        // empty name stands for cancelling the file dialog.
        const auto save = [&](const QString& name, QString* offeredName, QString* offeredDirectory) {
            // The person driver lives only for the PDF kind, and only for this call.
            std::optional<TPersonDialogDriver> person;
            if (kind.asksForPerson)
                person.emplace(QString());
            // An empty name both cancels and marks the call as a probe of what is offered.
            TSaveDialogDriver driver(name, name.isEmpty());
            Action(window, kind.action)->trigger();
            *offeredName = driver.offeredName;
            *offeredDirectory = driver.offeredDirectory;
        };
        QString name, directory;
        TakeTest(window, kOrder1, kOrder2);
        // An absolute path into the other folder, so that folder becomes the one last confirmed.
        save(folder + QLatin1Char('/') + QLatin1String(kind.fileName), &name, &directory);
        QVERIFY2(std::filesystem::exists(elsewhere / kind.fileName), kind.action);
        // The same report saved again is offered its own name.
        save(QString(), &name, &directory);
        QCOMPARE(name, QLatin1String(kind.fileName));

        // Swapping the orders makes a new report, which resets the offered name.
        TakeTest(window, kOrder2, kOrder1);
        save(QString(), &name, &directory);
        // No name for the new report…
        QCOMPARE(name, QString());
        // …but the folder last confirmed, not the current one.
        QCOMPARE(directory, folder);
    }
}

void ReportWindowTest::aTargetThatCannotBeWrittenKeepsItsOldContent()
{
    TWorkingDir dir;
    TBoxCatcher catcher;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    TakeTest(window, kOrder1, kOrder2);

    // A folder nobody may write in.
    const QString target = QStringLiteral("/proc/raport.kpr");
    // /proc is a folder that cannot be written in, so the save fails after the dialog has accepted
    // the name.
    TSaveDialogDriver driver(target);
    Action(window, "Salveaza1")->trigger();
    // The dialog took the name; the failure comes from the write, not from the dialog.
    QVERIFY(!driver.refused);
    QCOMPARE(catcher.boxes.size(), std::size_t(1));
    // The box names the target path.
    QVERIFY2(IsSaveFailureBox(catcher.boxes[0], target), qPrintable(catcher.boxes[0].text));
    QVERIFY(ReportView(window)->isVisible());
}

// The box names the file and says why, in Romanian. (Names that the dialog itself refuses or
// changes, such as a directory or a device, are the saving's and the tools' tests; the text of
// every reason is FileErrorText's.)
void ReportWindowTest::theFailureBoxSaysWhy()
{
    TWorkingDir dir;
    TBoxCatcher catcher;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    TakeTest(window, kOrder1, kOrder2);
    {
        // A relative name whose folder does not exist; the box shows it resolved against the
        // working folder.
        TSaveDialogDriver driver(QStringLiteral("missing/raport.kpr"));
        Action(window, "Salveaza1")->trigger();
        // Not refused by the dialog, so the failure reported is the write's own.
        QVERIFY(!driver.refused);
    }
    QCOMPARE(catcher.boxes.size(), std::size_t(1));
    // The reason comes after the full path and a colon.
    QCOMPARE(catcher.boxes[0].text,
             QStringLiteral("Interpretarile nu au fost salvate\n%1/missing/raport.kpr: "
                            "fisierul sau directorul nu exista")
                 .arg(QString::fromStdString(dir.path().string())));
}

void ReportWindowTest::aSaveCutShortKeepsTheOldFileAndLeavesNoTemporary()
{
    // A file-size limit stops the write short, as a full disk does.
    TWorkingDir dir;
    TBoxCatcher catcher;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    TakeTest(window, kOrder1, kOrder2);
    TTempDir target;
    WriteBytes(target / "old.kpr", "old\r\n");

    // The limits in force are kept so they can be put back right after the save.
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; ignored, the
    // write fails with an error instead.
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // A soft limit of 100 bytes, which the report's size passes.
    small.rlim_cur = 100;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    {
        // The target already holds "old\r\n", which must survive the failed save.
        TSaveDialogDriver driver(QString::fromStdString((target / "old.kpr").string()));
        Action(window, "Salveaza1")->trigger();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previousHandler);

    QCOMPARE(catcher.boxes.size(), std::size_t(1));
    // The box carries the file name and the reason for the cut-short write.
    QVERIFY2(IsSaveFailureBox(catcher.boxes[0], QStringLiteral("old.kpr: fisierul este prea mare")),
             qPrintable(catcher.boxes[0].text));
    // The old file keeps its content after the failed write.
    QCOMPARE(ReadBytes(target / "old.kpr"), std::string("old\r\n"));
    // One entry in the folder: no temporary file is left beside old.kpr.
    QCOMPARE(std::distance(std::filesystem::directory_iterator(target.path()), {}), 1);
}

void ReportWindowTest::aFifoInAFilesPlaceIsNamed()
{
    TWorkingDir dir;
    TBoxCatcher catcher;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    // A FIFO takes the data file's place; opening one for reading waits for a writer, so reading
    // it the usual way would block.
    std::filesystem::remove(dir / "psiho.003");
    // 0600: owner may read and write, so the failure comes from the file's kind, not from its
    // permissions.
    QCOMPARE(::mkfifo((dir / "psiho.003").c_str(), 0600), 0);
    TakeTest(window, kOrder1, kOrder2);  // must not hang on the FIFO
    QCOMPARE(catcher.boxes.size(), std::size_t(1));
    // The box says the file is not a regular file.
    QVERIFY2(catcher.boxes[0].text.contains(
                 QStringLiteral("psiho.003 nu poate fi citit: nu este un fisier obisnuit")),
             qPrintable(catcher.boxes[0].text));
    QVERIFY(ReportView(window)->isVisible());
    QVERIFY(ReportView(window)->toPlainText().startsWith(QStringLiteral("Obiectivele dorite")));
}

void ReportWindowTest::theCommandLineWritesTheSameBytes()
{
    TWorkingDir dir;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    TakeTest(window, kOrder1, kOrder2);
    {
        TSaveDialogDriver driver(QStringLiteral("window.kpr"));
        Action(window, "Salveaza1")->trigger();
    }
    QProcess tool;
    // The two arguments are kOrder1 and kOrder2 written digit by digit.
    tool.start(QStringLiteral(TEVRANI_REPORT_PATH), {QStringLiteral("31245067"), QStringLiteral("13245607")});
    // Waits up to 30 s for the tool to finish.
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 0);
    const QByteArray out = tool.readAllStandardOutput();
    // The tool writes the report to standard output, and those bytes must equal the window's saved
    // file.
    QCOMPARE(out.toStdString(), ReadBytes(dir / "window.kpr"));
}

// An Enter typed while the save dialog's completion list was open closed the dialog but left the
// list on screen over the report, taking the next keys and clicks.
void ReportWindowTest::theCompletionListGoesWithTheDialog()
{
    TWorkingDir dir;
    // An existing file gives the completer a name to match once the folder has been listed.
    WriteBytes(dir / "raport.kpr", "old\r\n");
    MainWindow window;
    window.show();
    Reactivate(window);
    TakeTest(window, kOrder1, kOrder2);
    {
        TSaveDialogDriver driver(QStringLiteral("raport.kpr"));
        // Types the name key by key and presses Enter with the completion list open.
        driver.typeAndPressEnter = true;
        Action(window, "Salveaza1")->trigger();
        // The list was open when Enter was pressed, so the case really was tested.
        QVERIFY(driver.completionListShown);
        QVERIFY(!driver.refused);
    }
    // Enter on the completion list still saved the report over the old file.
    QCOMPARE(ReadBytes(dir / "raport.kpr"), ReportBytes(window.reportLines()));
    // No popup is left on screen after the dialog closed.
    QCOMPARE(VisiblePopups(), QStringList());
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    // The next key reaches the window, through its window as a keyboard's would: Ctrl+T.
    Reactivate(window);
    // Sent through the window handle, as a keyboard's key would be; the active test that follows
    // shows the key reached the window.
    QTest::keyClick(window.windowHandle(), Qt::Key_T, Qt::ControlModifier);
    QVERIFY(window.testState().TestActive());
}

void ReportWindowTest::thePdfEntryIsEnabledWithTheSaveEntry()
{
    TWorkingDir dir;
    TBoxCatcher catcher;
    MainWindow window;
    window.show();
    Reactivate(window);
    // Both save actions must share the same state.
    const auto savingIs = [&](bool enabled) {
        return Action(window, "Salveaza1")->isEnabled() == enabled &&
               Action(window, "SalveazaPDF1")->isEnabled() == enabled;
    };
    // Ctrl+P with a person driver that cancels; the count says whether the key opened the PDF's
    // person dialog.
    const auto pressCtrlP = [&] {
        TPersonDialogDriver person(QString(), true);
        PressKey(window, Qt::Key_P, Qt::ControlModifier);
        Reactivate(window);
        return person.shown;
    };

    // Before any report, neither save is enabled and Ctrl+P does nothing.
    QVERIFY(savingIs(false));
    QCOMPARE(pressCtrlP(), 0);
    TakeTest(window, kOrder1, kOrder2);
    QVERIFY(savingIs(true));
    // With a report on screen, Ctrl+P opens the person dialog once.
    QCOMPARE(pressCtrlP(), 1);
    Action(window, "Incepe1")->trigger();
    // Starting a test disables both again, and Ctrl+P does nothing.
    QVERIFY(savingIs(false));
    QCOMPARE(pressCtrlP(), 0);
    // A report whose assembly failed can be saved as far as it goes, as text and as PDF.
    WriteBytes(dir / "psiho.004", "*50 zz9 text\r\n");
    // No Incepe1 trigger here: the test started by the trigger above is still waiting for its two
    // rankings.
    RankAll(window, kOrder1);
    RankAll(window, kOrder2);
    // The broken record gives one box, yet both saves are enabled for the partial report.
    QCOMPARE(catcher.boxes.size(), std::size_t(1));
    QVERIFY(savingIs(true));
}

void ReportWindowTest::aPdfFromTheWindowIsTheToolsPdf()
{
    TWorkingDir dir;
    // The tool started below inherits this variable from the test, so the window and the tool
    // stamp the same time and their PDFs can match byte for byte.
    const TScopedEnv epoch("SOURCE_DATE_EPOCH", "1797206400");
    TBoxCatcher catcher;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    TakeTest(window, kOrder1, kOrder2);

    // Leading, trailing and doubled spaces and a non-ASCII letter, passed the same way to the
    // dialog and to the tool.
    const QString name = QStringLiteral(" Ana  Popescu-\u015Etefan ");
    {
        TPersonDialogDriver person(name);
        // A name without a suffix; the PDF is expected as "fereastra.pdf".
        TSaveDialogDriver files(QStringLiteral("fereastra"));
        Action(window, "SalveazaPDF1")->trigger();
        QCOMPARE(person.shown, 1);
        QCOMPARE(person.title, QStringLiteral("Salveaza PDF"));
        QCOMPARE(person.offered, QString());
        QCOMPARE(files.shown, 1);
        QCOMPARE(files.offeredName, QString());
        QCOMPARE(files.offeredDirectory, QDir::currentPath());
        QCOMPARE(files.defaultSuffix, QStringLiteral("pdf"));
        QCOMPARE(files.nameFilters, QStringList{QStringLiteral("Documente PDF (*.pdf)")});
        // Like the text save, the PDF dialog asks nothing before replacing a file.
        QVERIFY(!files.confirmsOverwrite);
    }
    QCOMPARE(catcher.boxes.size(), std::size_t(0));

    QProcess tool;
    // The tool writes tool.pdf in the working folder, beside the window's file.
    tool.start(QStringLiteral(TEVRANI_REPORT_PATH),
               {QStringLiteral("--pdf"), QStringLiteral("-o"), QStringLiteral("tool.pdf"),
                QStringLiteral("--name"), name, QStringLiteral("31245067"),
                QStringLiteral("13245607")});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 0);
    const std::string pdf = ReadBytes(dir / "fereastra.pdf");
    QVERIFY(pdf.rfind("%PDF-", 0) == 0);
    // Both are the same bytes, given the same name, orders and time.
    QCOMPARE(pdf, ReadBytes(dir / "tool.pdf"));

    // The next PDF of this report offers the person and the file confirmed last.
    {
        TPersonDialogDriver person(name);
        TSaveDialogDriver files(QStringLiteral("a-doua.pdf"));
        Action(window, "SalveazaPDF1")->trigger();
        // The person is offered back exactly as confirmed, spaces included.
        QCOMPARE(person.offered, name);
        QCOMPARE(files.offeredName, QStringLiteral("fereastra.pdf"));
    }
    QCOMPARE(ReadBytes(dir / "a-doua.pdf"), pdf);
    // A new report is most often another person's: no name is offered for it.
    TakeTest(window, kOrder2, kOrder1);
    TPersonDialogDriver person(QString(), true);
    Action(window, "SalveazaPDF1")->trigger();
    QCOMPARE(person.offered, QString());
}

// Cancelling the person or the file writes nothing, shows nothing and leaves offered what was
// confirmed last.
void ReportWindowTest::cancellingThePdfChangesNothing()
{
    TWorkingDir dir;
    TBoxCatcher catcher;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    TakeTest(window, kOrder1, kOrder2);
    {
        // One confirmed PDF, so there is a person and a name to remember.
        TPersonDialogDriver person(QStringLiteral("P-017"));
        TSaveDialogDriver files(QStringLiteral("prima.pdf"));
        Action(window, "SalveazaPDF1")->trigger();
    }
    // The folder's entries after the first PDF, to show that the cancels below add none.
    const auto before = std::distance(std::filesystem::directory_iterator(dir.path()), {});
    // Cancelled at the person dialog (the file dialog never shows), then at the file dialog.
    for (const bool atPerson : {true, false}) {
        TPersonDialogDriver person(QStringLiteral("altcineva"), atPerson);
        TSaveDialogDriver files(QStringLiteral("alta.pdf"), !atPerson);
        Action(window, "SalveazaPDF1")->trigger();
        QCOMPARE(person.shown, 1);
        // The file dialog shows only when the person was accepted.
        QCOMPARE(files.shown, atPerson ? 0 : 1);
    }
    // Neither cancel wrote a file.
    QCOMPARE(std::distance(std::filesystem::directory_iterator(dir.path()), {}), before);
    QCOMPARE(catcher.boxes.size(), std::size_t(0));

    // Braces keep the declaration from being read as a function declaration.
    TPersonDialogDriver person{QString()};
    TSaveDialogDriver files(QString(), true);
    Action(window, "SalveazaPDF1")->trigger();
    // The person and the name still offered are the ones confirmed first, not those typed into the
    // cancelled dialogs.
    QCOMPARE(person.offered, QStringLiteral("P-017"));
    QCOMPARE(files.offeredName, QStringLiteral("prima.pdf"));
}

void ReportWindowTest::aPdfThatCannotBeSavedSaysWhy()
{
    TWorkingDir dir;
    TBoxCatcher catcher;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    TakeTest(window, kOrder1, kOrder2);
    {
        TPersonDialogDriver person{QString()};
        // A relative name whose folder does not exist, so the PDF write fails after both dialogs
        // were accepted.
        TSaveDialogDriver files(QStringLiteral("missing/raport.pdf"));
        Action(window, "SalveazaPDF1")->trigger();
        QVERIFY(!files.refused);
    }
    QCOMPARE(catcher.boxes.size(), std::size_t(1));
    // Same box title and icon as the text save, with the PDF's own cancel text.
    QCOMPARE(catcher.boxes[0].title, QStringLiteral("Eroare salvare"));
    QCOMPARE(catcher.boxes[0].icon, int(QMessageBox::NoIcon));
    QCOMPARE(catcher.boxes[0].text,
             QStringLiteral("Raportul PDF nu a fost salvat\n%1/missing/raport.pdf: "
                            "fisierul sau directorul nu exista")
                 .arg(QString::fromStdString(dir.path().string())));

    // A SOURCE_DATE_EPOCH that is no time is said before anything is asked.
    const TScopedEnv epoch("SOURCE_DATE_EPOCH", "ieri");
    // A SOURCE_DATE_EPOCH that is not a number is now in force.
    TPersonDialogDriver person{QString()};
    Action(window, "SalveazaPDF1")->trigger();
    // No person dialog: the bad variable is caught before anything is asked.
    QCOMPARE(person.shown, 0);
    // A second box names the variable and its value.
    QCOMPARE(catcher.boxes.size(), std::size_t(2));
    QVERIFY2(catcher.boxes[1].text.startsWith(
                 QStringLiteral("Raportul PDF nu a fost salvat\nSOURCE_DATE_EPOCH 'ieri' nu este")),
             qPrintable(catcher.boxes[1].text));
}

void ReportWindowPermissionTest::aFolderThatMayNotBeWrittenKeepsItsFiles()
{
    TWorkingDir dir;
    std::filesystem::create_directory(dir / "locked");
    WriteBytes(dir / "locked" / "old.kpr", "old\r\n");
    // old.kpr may only be read, and the folder may not be written, so neither replacing nor
    // creating a file can succeed.
    std::filesystem::permissions(dir / "locked" / "old.kpr", std::filesystem::perms::owner_read);
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_exec);
    TBoxCatcher catcher;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    TakeTest(window, kOrder1, kOrder2);

    // An existing name and a new one must both fail with the same reason.
    for (const char* name : {"old.kpr", "new.kpr"}) {
        const QString target = QString::fromStdString((dir / "locked" / name).string());
        // Cleared for each name, so each pass checks its own single box.
        catcher.boxes.clear();
        TSaveDialogDriver driver(target);
        Action(window, "Salveaza1")->trigger();
        QVERIFY2(!driver.refused, name);
        QVERIFY2(catcher.boxes.size() == 1, name);
        QCOMPARE(catcher.boxes[0].text,
                 QStringLiteral("Interpretarile nu au fost salvate\n%1: acces interzis").arg(target));
    }
    // The read-only file keeps its content.
    QCOMPARE(ReadBytes(dir / "locked" / "old.kpr"), std::string("old\r\n"));
    // Still one entry: the new file was not created and no temporary was left.
    QCOMPARE(std::distance(std::filesystem::directory_iterator(dir / "locked"), {}), 1);
    QVERIFY(ReportView(window)->isVisible());
}

void ReportWindowPermissionTest::aWritableFileInAFolderThatMayNotBeWrittenIsSavedInPlace()
{
    TWorkingDir dir;
    std::filesystem::create_directory(dir / "locked");
    const auto target = dir / "locked" / "raport.kpr";
    // 100,000 bytes, more than the report, so a write in place must also cut the file to its new
    // length.
    WriteBytes(target, std::string(100000, 'o'));
    // A second name for the file outside the locked folder, whose content must change with it.
    std::filesystem::create_hard_link(target, dir / "link.kpr");
    // The folder may not be written, so no new file can be made there; only the writable file
    // itself can take the report.
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_exec);
    struct stat before {};
    QCOMPARE(::stat(target.c_str(), &before), 0);
    TBoxCatcher catcher;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    TakeTest(window, kOrder1, kOrder2);

    TSaveDialogDriver driver(QString::fromStdString(target.string()));
    Action(window, "Salveaza1")->trigger();
    // No box: the save succeeded.
    QCOMPARE(catcher.boxes.size(), std::size_t(0));
    QCOMPARE(ReadBytes(target), ReportBytes(window.reportLines()));
    // The hard link sees the new bytes, so the existing file was written rather than replaced.
    QCOMPARE(ReadBytes(dir / "link.kpr"), ReportBytes(window.reportLines()));
    struct stat after {};
    QCOMPARE(::stat(target.c_str(), &after), 0);
    // Same inode and owner: the file was written in place.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_uid, before.st_uid);
    // Two links still: the link outside the folder was not broken.
    QCOMPARE(after.st_nlink, nlink_t(2));
    // No temporary left in the locked folder.
    QCOMPARE(std::distance(std::filesystem::directory_iterator(dir / "locked"), {}), 1);
}

void ReportWindowPermissionTest::anUnreadableFileIsNamedWithTheReason()
{
    TWorkingDir dir;
    TBoxCatcher catcher;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    // No permissions at all on the file; root would still read it, which is why this class runs as
    // an unprivileged user.
    std::filesystem::permissions(dir / "psiho.003", std::filesystem::perms::none);
    TakeTest(window, kOrder1, kOrder2);
    QCOMPARE(catcher.boxes.size(), std::size_t(1));
    // The box names the file and the reason.
    QCOMPARE(catcher.boxes[0].text,
             QStringLiteral("Fisierul psiho.003 nu poate fi citit: acces interzis"));
    QVERIFY(ReportView(window)->isVisible());
    QVERIFY(ReportView(window)->toPlainText().startsWith(QStringLiteral("Obiectivele dorite")));
}

// The installed program runs in its data folder, which the user may not write: the first save
// dialog of either kind opens in the documents folder then, or at home where there is none, so
// that a bare name is saved. Where the current folder may be written, it opens there.
void ReportWindowPermissionTest::theFirstDialogOpensWhereTheUserMayWrite_data()
{
    QTest::addColumn<bool>("currentWritable");
    QTest::addColumn<bool>("documentsFolder");
    QTest::addColumn<QString>("opensIn");

    // Writable current folder: the dialogs open there.
    QTest::newRow("a folder the user may write") << true << true << QStringLiteral("current");
    // Read-only current folder: they open in Documents under the home folder.
    QTest::newRow("a read-only folder") << false << true << QStringLiteral("Documents");
    // Read-only and no Documents: they open in the home folder.
    QTest::newRow("a read-only folder, no documents folder")
        << false << false << QStringLiteral("home");
}

void ReportWindowPermissionTest::theFirstDialogOpensWhereTheUserMayWrite()
{
    QFETCH(bool, currentWritable);
    QFETCH(bool, documentsFolder);
    QFETCH(QString, opensIn);

    TWorkingDir dir;
    TTempDir home;
    // The Documents folder exists only in the rows that want it.
    if (documentsFolder)
        std::filesystem::create_directory(home / "Documents");
    // HOME points at a fresh folder, so where the dialogs open depends only on this row.
    const TScopedEnv homeVariable("HOME", QByteArray(home.path().c_str()));
    // Gives the working folder back its owner permissions when the test leaves, however it leaves,
    // including on an early return from a failed check.
    const auto writable = qScopeGuard(
        [&] { std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all); });
    if (!currentWritable)
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_exec);
    // The folder that the row's opensIn names.
    const std::filesystem::path folder = opensIn == QStringLiteral("current") ? dir.path()
                                         : opensIn == QStringLiteral("home")  ? home.path()
                                                                              : home / "Documents";
    TBoxCatcher catcher;
    MainWindow window;
    QVERIFY(ShowAndWait(window));
    TakeTest(window, kOrder1, kOrder2);
    {
        // A bare name, so the file lands in whatever folder the dialog opened in.
        TSaveDialogDriver files(QStringLiteral("raport"));
        Action(window, "Salveaza1")->trigger();
        // The text dialog opens in the expected folder.
        QCOMPARE(files.offeredDirectory, QString::fromStdString(folder.string()));
    }
    {
        TPersonDialogDriver person{QString()};
        TSaveDialogDriver files(QStringLiteral("raport"));
        Action(window, "SalveazaPDF1")->trigger();
        // The PDF dialog opens in the same folder.
        QCOMPARE(files.offeredDirectory, QString::fromStdString(folder.string()));
    }
    QCOMPARE(catcher.boxes.size(), std::size_t(0));
    // The bare names were saved in that folder, as .kpr and .pdf.
    QCOMPARE(ReadBytes(folder / "raport.kpr"), ReportBytes(window.reportLines()));
    QVERIFY(std::filesystem::is_regular_file(folder / "raport.pdf"));
}

int main(int argc, char* argv[])
{
    // The permission cases run first, in a child process as an unprivileged user, forked before
    // Qt starts any thread; the others run here.
    const int asUser = RunAsUnprivilegedUser(
        [&] { return RunWidgetTests<ReportWindowPermissionTest>(argc, argv); });
    // The other cases run in this process, after the child has finished.
    const int here = RunWidgetTests<ReportWindowTest>(argc, argv);
    // A failure of the child's cases is returned first; otherwise this process's result.
    return asUser != 0 ? asUser : here;
}

#include "ReportWindowTest.moc"
