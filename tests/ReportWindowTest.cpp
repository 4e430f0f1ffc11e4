// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The report in the window: assembled at the end of a test, shown decoded, saved byte for byte.

#include "app/TevraniApplication.h"
#include "app/Unit1.h"
#include "board/ColourBoard.h"
#include "report/ReportAssembly.h"
#include "platform/ReportFile.h"
#include "tests/TestFiles.h"
#include "tests/WidgetTestSupport.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {


// Answers the save dialog when it shows: types `fileName` and accepts, or cancels when empty.
// Records what the dialog offered.
class TSaveDialogDriver : public QObject {
public:
    // `cancel`: type `fileName` (if any) and then cancel.
    explicit TSaveDialogDriver(QString fileName, bool cancel = false)
        : fileName_(std::move(fileName)), cancel_(cancel)
    {
        qApp->installEventFilter(this);
    }
    ~TSaveDialogDriver() override { qApp->removeEventFilter(this); }

    int shown = 0;
    QString offeredName;
    QString offeredDirectory;
    QString defaultSuffix;
    QStringList nameFilters;
    bool confirmsOverwrite = true;
    bool refused = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QFileDialog*>(watched);
        if (!dialog || event->type() != QEvent::Show)
            return false;
        ++shown;
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        offeredName = edit ? edit->text() : QString();
        offeredDirectory = dialog->directory().absolutePath();
        defaultSuffix = dialog->defaultSuffix();
        nameFilters = dialog->nameFilters();
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        QMetaObject::invokeMethod(
            dialog,
            [this, dialog, edit] {
                // As a user types: into the focused name field of the active dialog.
                if (edit) {
                    dialog->activateWindow();
                    static_cast<void>(QTest::qWaitForWindowActive(dialog));
                    edit->setFocus(Qt::OtherFocusReason);
                    edit->setText(fileName_);
                }
                if (cancel_ || fileName_.isEmpty()) {
                    dialog->reject();
                    return;
                }
                static_cast<QDialog*>(dialog)->accept();
                if (dialog->isVisible()) {  // the dialog refused the name: never hang
                    refused = true;
                    dialog->reject();
                }
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QString fileName_;
    bool cancel_ = false;
};

// The box of a save that failed: titled "Eroare salvare", no icon, its text the cancel text and
// then a line naming `target` and the reason.
bool IsSaveFailureBox(const TShownBox& box, const QString& target)
{
    return box.title == QStringLiteral("Eroare salvare") && box.icon == QMessageBox::NoIcon &&
           box.text.startsWith(QStringLiteral("Interpretarile nu au fost salvate\n")) &&
           box.text.contains(target);
}

const std::vector<int> kOrder1 = {3, 1, 2, 4, 5, 0, 6, 7};
const std::vector<int> kOrder2 = {1, 3, 2, 4, 5, 6, 0, 7};

void TakeTest(TForm1& form, const std::vector<int>& order1, const std::vector<int>& order2)
{
    form.Incepe1->trigger();
    RankAll(form, order1);
    RankAll(form, order2);
}

TReportLines ExpectedReport(const std::filesystem::path& dir, const std::vector<int>& order1,
                            const std::vector<int>& order2)
{
    TPreferenceOrder a{}, b{};
    std::copy(order1.begin(), order1.end(), a.begin());
    std::copy(order2.begin(), order2.end(), b.begin());
    TReportLines lines;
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
    void aTargetThatCannotBeWrittenKeepsItsOldContent();
    void theFailureBoxSaysWhy();
    void aSaveCutShortKeepsTheOldFileAndLeavesNoTemporary();
    void aFifoInAFilesPlaceIsNamed();
    void theCommandLineWritesTheSameBytes();
};

// The cases that depend on file permissions. They run as an unprivileged user (see main): root
// passes every permission check.
class ReportWindowPermissionTest : public QObject {
    Q_OBJECT

private slots:
    void aFolderThatMayNotBeWrittenKeepsItsFiles();
    void aWritableFileInAFolderThatMayNotBeWrittenIsSavedInPlace();
    void anUnreadableFileIsNamedWithTheReason();
};

void ReportWindowTest::theSixteenthPressShowsTheReport()
{
    TWorkingDir dir;
    TForm1 form;
    QVERIFY(ShowAndWait(form));
    TakeTest(form, kOrder1, kOrder2);
    QCOMPARE(form.windowTitle(), QStringLiteral("Tevrani - Interpret\u0103ri"));
    QVERIFY(form.Memo1->isVisible());
    QVERIFY(!form.Paint->isVisible());
    QVERIFY(form.Salveaza1->isEnabled());
    QCOMPARE(form.ReportLines(), ExpectedReport(dir.path(), kOrder1, kOrder2));
    QCOMPARE(form.ReportLines()[3], std::string("Rosu + albastru"));
    QCOMPARE(form.Memo1->toPlainText().split(QLatin1Char('\n')).size(),
             qsizetype(form.ReportLines().size()));
}

void ReportWindowTest::aNewTestHidesTheReportAndTheNextReplacesIt()
{
    TWorkingDir dir;
    TForm1 form;
    QVERIFY(ShowAndWait(form));
    TakeTest(form, kOrder1, kOrder2);
    const TReportLines first = form.ReportLines();

    form.Incepe1->trigger();
    QVERIFY(!form.Memo1->isVisible());
    QVERIFY(form.Paint->isVisible());
    QVERIFY(!form.Salveaza1->isEnabled());
    QCOMPARE(form.ReportLines(), first);
    QCOMPARE(form.windowTitle(), QStringLiteral("Tevrani - Selectia 1"));

    const std::vector<int> same = {7, 6, 5, 4, 3, 2, 1, 0};
    RankAll(form, same);
    RankAll(form, same);
    const TReportLines second = form.ReportLines();
    QCOMPARE(second, ExpectedReport(dir.path(), same, same));
    QVERIFY(second != first);
    QCOMPARE(second[3], std::string("Negru + maro"));
    const auto label2 = std::find(second.begin(), second.end(), std::string("Selectia 2"));
    QVERIFY(label2 != second.end());
    QCOMPARE(*(label2 + 1), std::string("Negru + maro"));  // the same record again
}

void ReportWindowTest::theViewShowsWindows1250Text()
{
    TWorkingDir dir;
    WriteBytes(dir / "psiho.002", "*31 000 text\r\n\xE3\xE2\xEE\xBA\xFE \xC3\xC2\xCE\xAA\xDE \x81#\r\n");
    TForm1 form;
    QVERIFY(ShowAndWait(form));
    TakeTest(form, kOrder1, kOrder2);
    QVERIFY(form.Memo1->toPlainText().contains(
        QStringLiteral("\n\u0103\u00E2\u00EE\u015F\u0163 \u0102\u00C2\u00CE\u015E\u0162 \u0081   \n")));
    // The held bytes are the file's own.
    QCOMPARE(form.ReportLines()[5], std::string("\xE3\xE2\xEE\xBA\xFE \xC3\xC2\xCE\xAA\xDE \x81   "));
}

void ReportWindowTest::aFailedAssemblyShowsTheErrorAndWhatWasAssembled()
{
    TWorkingDir dir;
    WriteBytes(dir / "psiho.004", "*50 zz9 text\r\n");
    TBoxCatcher catcher;
    TForm1 form;
    QVERIFY(ShowAndWait(form));
    TakeTest(form, kOrder1, kOrder2);  // positions 5 and 6 of order 1: violet, grey

    QCOMPARE(catcher.boxes.size(), std::size_t(1));
    QCOMPARE(catcher.boxes[0].title, QStringLiteral("Test Tevrani"));
    QCOMPARE(catcher.boxes[0].text, QStringLiteral("'zz9' is not a valid floating point value"));
    QVERIFY(form.Memo1->isVisible());
    QVERIFY(!form.Paint->isVisible());
    QCOMPARE(form.ReportLines().back(), std::string("Selectia 1"));
    QVERIFY(form.Memo1->toPlainText().startsWith(QStringLiteral("Obiectivele dorite\n")));
    QVERIFY(form.Salveaza1->isEnabled());
    // The program goes on: a new test starts.
    form.Incepe1->trigger();
    QVERIFY(form.TestState().TestActive);
}

void ReportWindowTest::aFileDeletedAfterStartIsNamed()
{
    TWorkingDir dir;
    TBoxCatcher catcher;
    TForm1 form;
    QVERIFY(ShowAndWait(form));
    std::filesystem::remove(dir / "psiho.005");
    TakeTest(form, kOrder1, kOrder2);
    QCOMPARE(catcher.boxes.size(), std::size_t(1));
    QVERIFY2(catcher.boxes[0].text.contains(QStringLiteral("psiho.005")),
             qPrintable(catcher.boxes[0].text));
    QVERIFY(form.Memo1->isVisible());
    QVERIFY(form.Memo1->toPlainText().contains(QStringLiteral("Caracteristici retinute")));
}

// A line far beyond any record ends the assembly at once with a box that names the file and the
// line, and what was assembled before it is shown.
void ReportWindowTest::aLineBeyondTheBoundIsNamed()
{
    TWorkingDir dir;
    WriteBytes(dir / "psiho.003", "*12 000 b#\r\n" + std::string(1'000'000, 'x') + "\r\n*24 000 a#\r\n");
    TBoxCatcher catcher;
    TForm1 form;
    QVERIFY(ShowAndWait(form));
    TakeTest(form, kOrder1, kOrder2);  // positions 3 and 4 of order 1: green, yellow

    QCOMPARE(catcher.boxes.size(), std::size_t(1));
    QCOMPARE(catcher.boxes[0].title, QStringLiteral("Test Tevrani"));
    QCOMPARE(catcher.boxes[0].text,
             QStringLiteral("Fisierul psiho.003: linia 2 are peste 65536 de caractere"));
    QVERIFY(form.Memo1->isVisible());
    QCOMPARE(form.ReportLines().back(), std::string("Selectia 1"));
    QVERIFY(form.Memo1->toPlainText().contains(QStringLiteral("Situatia existenta")));
}

void ReportWindowTest::savingWritesTheBytesAndOffersThePathAgain()
{
    TWorkingDir dir;
    TForm1 form;
    QVERIFY(ShowAndWait(form));
    TakeTest(form, kOrder1, kOrder2);

    TTempDir elsewhere;
    const QString first = QString::fromStdString((elsewhere / "one.kpr").string());
    {
        TSaveDialogDriver driver(first);
        form.Salveaza1->trigger();
        QCOMPARE(driver.shown, 1);
        QCOMPARE(driver.offeredName, QString());
        QCOMPARE(driver.offeredDirectory, QDir::currentPath());
        QCOMPARE(driver.defaultSuffix, QStringLiteral("kpr"));
        QCOMPARE(driver.nameFilters, QStringList{QStringLiteral("Interpretari (*.kpr)")});
        QVERIFY(!driver.confirmsOverwrite);
    }
    const std::string bytes = ReadBytes(elsewhere / "one.kpr");
    QCOMPARE(bytes, ReportBytes(form.ReportLines()));
    QVERIFY(bytes.rfind("Obiectivele dorite\r\n\r\nSelectia 1\r\n", 0) == 0);
    QVERIFY(bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n");
    std::size_t expectedSize = 0;
    for (const std::string& line : form.ReportLines())
        expectedSize += line.size() + 2;
    QCOMPARE(bytes.size(), expectedSize);
    // Saving moves no current directory.
    QCOMPARE(QDir::currentPath(), QString::fromStdString(dir.path().string()));

    // The next save offers the last path; a longer file there is replaced whole.
    WriteBytes(elsewhere / "two.kpr", std::string(bytes.size() * 3, 'z'));
    {
        TSaveDialogDriver driver(QString::fromStdString((elsewhere / "two.kpr").string()));
        form.Salveaza1->trigger();
        QCOMPARE(driver.offeredName, QStringLiteral("one.kpr"));
    }
    QCOMPARE(ReadBytes(elsewhere / "two.kpr"), bytes);
    QVERIFY(form.Memo1->isVisible());
    QVERIFY(form.Salveaza1->isEnabled());
}

void ReportWindowTest::aNameWithoutExtensionGetsKpr()
{
    TWorkingDir dir;
    TForm1 form;
    QVERIFY(ShowAndWait(form));
    TakeTest(form, kOrder1, kOrder2);
    TSaveDialogDriver driver(QStringLiteral("raport"));
    form.Salveaza1->trigger();
    QVERIFY(std::filesystem::is_regular_file(dir / "raport.kpr"));
    QVERIFY(!std::filesystem::exists(dir / "raport"));
}

void ReportWindowTest::cancellingSavesNothing()
{
    TWorkingDir dir;
    TBoxCatcher catcher;
    TForm1 form;
    QVERIFY(ShowAndWait(form));
    TakeTest(form, kOrder1, kOrder2);
    const auto before = std::distance(std::filesystem::directory_iterator(dir.path()), {});
    TSaveDialogDriver driver{QString()};
    form.Salveaza1->trigger();
    QCOMPARE(catcher.boxes.size(), std::size_t(1));
    QCOMPARE(catcher.boxes[0].title, QStringLiteral("Eroare salvare"));
    QCOMPARE(catcher.boxes[0].text, QStringLiteral("Interpretarile nu au fost salvate"));
    QCOMPARE(catcher.boxes[0].icon, int(QMessageBox::NoIcon));
    QCOMPARE(catcher.boxes[0].buttons.size(), 1);
    QCOMPARE(std::distance(std::filesystem::directory_iterator(dir.path()), {}), before);
}

void ReportWindowTest::aCancelledDialogOffersTheLastConfirmedName()
{
    TWorkingDir dir;
    TBoxCatcher catcher;
    TForm1 form;
    QVERIFY(ShowAndWait(form));
    TakeTest(form, kOrder1, kOrder2);
    TTempDir elsewhere;
    const QString first = QString::fromStdString((elsewhere / "first.kpr").string());
    const QString second = QString::fromStdString((elsewhere / "second.kpr").string());

    // Before the first confirmed save: no name, even after one was typed and cancelled.
    for (const bool cancel : {true, false}) {
        TSaveDialogDriver driver(first, cancel);
        form.Salveaza1->trigger();
        QCOMPARE(driver.offeredName, QString());
    }
    QVERIFY(std::filesystem::exists(elsewhere / "first.kpr"));
    // After it: the name confirmed, whatever a cancelled dialog held since.
    for (const bool cancel : {true, false}) {
        TSaveDialogDriver driver(second, cancel);
        form.Salveaza1->trigger();
        QCOMPARE(driver.offeredName, QStringLiteral("first.kpr"));
    }
    QVERIFY(std::filesystem::exists(elsewhere / "second.kpr"));
    TSaveDialogDriver driver(QString(), true);
    form.Salveaza1->trigger();
    QCOMPARE(driver.offeredName, QStringLiteral("second.kpr"));
}

void ReportWindowTest::aTargetThatCannotBeWrittenKeepsItsOldContent()
{
    TWorkingDir dir;
    TBoxCatcher catcher;
    TForm1 form;
    QVERIFY(ShowAndWait(form));
    TakeTest(form, kOrder1, kOrder2);

    // A folder nobody may write in.
    const QString target = QStringLiteral("/proc/raport.kpr");
    TSaveDialogDriver driver(target);
    form.Salveaza1->trigger();
    QVERIFY(!driver.refused);
    QCOMPARE(catcher.boxes.size(), std::size_t(1));
    QVERIFY2(IsSaveFailureBox(catcher.boxes[0], target), qPrintable(catcher.boxes[0].text));
    QVERIFY(form.Memo1->isVisible());
}

// The box names the file and says why, in Romanian. (Names that the dialog itself refuses or
// changes, such as a directory or a device, are the saving's and the tools' tests; the text of
// every reason is FileErrorText's.)
void ReportWindowTest::theFailureBoxSaysWhy()
{
    TWorkingDir dir;
    TBoxCatcher catcher;
    TForm1 form;
    QVERIFY(ShowAndWait(form));
    TakeTest(form, kOrder1, kOrder2);
    {
        TSaveDialogDriver driver(QStringLiteral("missing/raport.kpr"));
        form.Salveaza1->trigger();
        QVERIFY(!driver.refused);
    }
    QCOMPARE(catcher.boxes.size(), std::size_t(1));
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
    TForm1 form;
    QVERIFY(ShowAndWait(form));
    TakeTest(form, kOrder1, kOrder2);
    TTempDir target;
    WriteBytes(target / "old.kpr", "old\r\n");

    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    {
        TSaveDialogDriver driver(QString::fromStdString((target / "old.kpr").string()));
        form.Salveaza1->trigger();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previousHandler);

    QCOMPARE(catcher.boxes.size(), std::size_t(1));
    QVERIFY2(IsSaveFailureBox(catcher.boxes[0], QStringLiteral("old.kpr: fisierul este prea mare")),
             qPrintable(catcher.boxes[0].text));
    QCOMPARE(ReadBytes(target / "old.kpr"), std::string("old\r\n"));
    QCOMPARE(std::distance(std::filesystem::directory_iterator(target.path()), {}), 1);
}

void ReportWindowTest::aFifoInAFilesPlaceIsNamed()
{
    TWorkingDir dir;
    TBoxCatcher catcher;
    TForm1 form;
    QVERIFY(ShowAndWait(form));
    std::filesystem::remove(dir / "psiho.003");
    QCOMPARE(::mkfifo((dir / "psiho.003").c_str(), 0600), 0);
    TakeTest(form, kOrder1, kOrder2);  // must not hang on the FIFO
    QCOMPARE(catcher.boxes.size(), std::size_t(1));
    QVERIFY2(catcher.boxes[0].text.contains(
                 QStringLiteral("psiho.003 nu poate fi citit: nu este un fisier obisnuit")),
             qPrintable(catcher.boxes[0].text));
    QVERIFY(form.Memo1->isVisible());
    QVERIFY(form.Memo1->toPlainText().startsWith(QStringLiteral("Obiectivele dorite")));
}

void ReportWindowTest::theCommandLineWritesTheSameBytes()
{
    TWorkingDir dir;
    TForm1 form;
    QVERIFY(ShowAndWait(form));
    TakeTest(form, kOrder1, kOrder2);
    {
        TSaveDialogDriver driver(QStringLiteral("window.kpr"));
        form.Salveaza1->trigger();
    }
    QProcess tool;
    tool.start(QStringLiteral(TEVRANI_REPORT_PATH), {QStringLiteral("31245067"), QStringLiteral("13245607")});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 0);
    const QByteArray out = tool.readAllStandardOutput();
    QCOMPARE(out.toStdString(), ReadBytes(dir / "window.kpr"));
}

void ReportWindowPermissionTest::aFolderThatMayNotBeWrittenKeepsItsFiles()
{
    TWorkingDir dir;
    std::filesystem::create_directory(dir / "locked");
    WriteBytes(dir / "locked" / "old.kpr", "old\r\n");
    std::filesystem::permissions(dir / "locked" / "old.kpr", std::filesystem::perms::owner_read);
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_exec);
    TBoxCatcher catcher;
    TForm1 form;
    QVERIFY(ShowAndWait(form));
    TakeTest(form, kOrder1, kOrder2);

    for (const char* name : {"old.kpr", "new.kpr"}) {
        const QString target = QString::fromStdString((dir / "locked" / name).string());
        catcher.boxes.clear();
        TSaveDialogDriver driver(target);
        form.Salveaza1->trigger();
        QVERIFY2(!driver.refused, name);
        QVERIFY2(catcher.boxes.size() == 1, name);
        QCOMPARE(catcher.boxes[0].text,
                 QStringLiteral("Interpretarile nu au fost salvate\n%1: acces interzis").arg(target));
    }
    QCOMPARE(ReadBytes(dir / "locked" / "old.kpr"), std::string("old\r\n"));
    QCOMPARE(std::distance(std::filesystem::directory_iterator(dir / "locked"), {}), 1);
    QVERIFY(form.Memo1->isVisible());
}

void ReportWindowPermissionTest::aWritableFileInAFolderThatMayNotBeWrittenIsSavedInPlace()
{
    TWorkingDir dir;
    std::filesystem::create_directory(dir / "locked");
    const auto target = dir / "locked" / "raport.kpr";
    WriteBytes(target, std::string(100000, 'o'));
    std::filesystem::create_hard_link(target, dir / "link.kpr");
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_exec);
    struct stat before {};
    QCOMPARE(::stat(target.c_str(), &before), 0);
    TBoxCatcher catcher;
    TForm1 form;
    QVERIFY(ShowAndWait(form));
    TakeTest(form, kOrder1, kOrder2);

    TSaveDialogDriver driver(QString::fromStdString(target.string()));
    form.Salveaza1->trigger();
    QCOMPARE(catcher.boxes.size(), std::size_t(0));
    QCOMPARE(ReadBytes(target), ReportBytes(form.ReportLines()));
    QCOMPARE(ReadBytes(dir / "link.kpr"), ReportBytes(form.ReportLines()));
    struct stat after {};
    QCOMPARE(::stat(target.c_str(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_nlink, nlink_t(2));
    QCOMPARE(std::distance(std::filesystem::directory_iterator(dir / "locked"), {}), 1);
}

void ReportWindowPermissionTest::anUnreadableFileIsNamedWithTheReason()
{
    TWorkingDir dir;
    TBoxCatcher catcher;
    TForm1 form;
    QVERIFY(ShowAndWait(form));
    std::filesystem::permissions(dir / "psiho.003", std::filesystem::perms::none);
    TakeTest(form, kOrder1, kOrder2);
    QCOMPARE(catcher.boxes.size(), std::size_t(1));
    QCOMPARE(catcher.boxes[0].text,
             QStringLiteral("Fisierul psiho.003 nu poate fi citit: acces interzis"));
    QVERIFY(form.Memo1->isVisible());
    QVERIFY(form.Memo1->toPlainText().startsWith(QStringLiteral("Obiectivele dorite")));
}

int main(int argc, char* argv[])
{
    // The permission cases run first, in a child process as an unprivileged user, forked before
    // Qt starts any thread; the others run here.
    const int asUser = RunAsUnprivilegedUser(
        [&] { return RunWidgetTests<ReportWindowPermissionTest>(argc, argv); });
    const int here = RunWidgetTests<ReportWindowTest>(argc, argv);
    return asUser != 0 ? asUser : here;
}

#include "ReportWindowTest.moc"
