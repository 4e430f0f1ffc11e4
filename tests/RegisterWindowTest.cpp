// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The register in the window (the menu "Registru"): keeping the report shown, the register's
// dialog (open, compare, delete, export), the automatic keeping, and a register that cannot be
// opened. The register is the default one, in a fresh XDG_DATA_HOME for every test.

#include "app/MainWindow.h"
#include "app/RegisterDialog.h"
#include "register/KeptReport.h"
#include "register/RegisterCsv.h"
#include "register/TestRegister.h"
#include "platform/UserLocale.h"
#include "report/ReportLines.h"
#include "tests/WidgetTestSupport.h"

#include <QAction>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <fstream>

#include <functional>
#include <memory>

using namespace tevrani;

namespace {

// Answers every dialog of one objectName as it shows, through a queued call to `act`, so that
// code running the modal dialog goes on. Counts the dialogs it answered.
class TDialogDriver : public QObject {
public:
    TDialogDriver(const char* name, std::function<void(QDialog*)> act)
        : name_(QString::fromLatin1(name)), act_(std::move(act))
    {
        qApp->installEventFilter(this);
    }
    ~TDialogDriver() override { qApp->removeEventFilter(this); }

    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || event->type() != QEvent::Show || dialog->objectName() != name_)
            return false;
        ++shown;
        QMetaObject::invokeMethod(
            dialog,
            [this, dialog] {
                act_(dialog);
                if (dialog->isVisible())  // never hang on a dialog the action left open
                    dialog->reject();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QString name_;
    std::function<void(QDialog*)> act_;
};

// Types a file name into a save dialog and accepts it.
std::function<void(QDialog*)> SaveAs(const QString& path)
{
    return [path](QDialog* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (edit)
            edit->setText(path);
        dialog->accept();
    };
}

// Fills the keep dialog and accepts it; records what it offered.
struct TKeepAnswerer {
    QString person;
    QString note;
    QString offered;
    void operator()(QDialog* dialog)
    {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("PersoanaEdit1"));
        auto* noteEdit = dialog->findChild<QLineEdit*>(QStringLiteral("NotaEdit1"));
        offered = name->text();
        name->setText(person);
        noteEdit->setText(note);
        dialog->accept();
    }
};

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Selects the rows of the register dialog's list.
void SelectRows(QDialog* dialog, std::initializer_list<int> rows)
{
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("TesteLista1"));
    view->selectionModel()->clearSelection();
    for (int row : rows) {
        view->selectionModel()->select(view->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void Click(QDialog* dialog, const char* button)
{
    auto* b = dialog->findChild<QPushButton*>(QString::fromLatin1(button));
    if (!b)
        qFatal("no button %s", button);
    b->click();
}

// A shortcut as the user presses it, in the window made active again after a modal dialog.
void Shortcut(MainWindow& window, int key, Qt::KeyboardModifiers modifiers)
{
    Reactivate(window);
    PressKey(window, key, modifiers);
}

std::vector<int> Digits(const char* order)
{
    std::vector<int> blocks;
    for (const char* c = order; *c; ++c)
        blocks.push_back(*c - '0');
    return blocks;
}

} // namespace

class RegisterWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> data_;
    std::unique_ptr<TWorkingDir> work_;

    QString registerPath() const { return TTestRegister::DefaultPath(); }
    QString settingsPath() const
    {
        return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Test Tevrani/Test Tevrani.conf");
    }

    // The whole test in the window: both selections ranked in these orders.
    static void TakeTest(MainWindow& window, const char* order1, const char* order2)
    {
        Action(window, "Incepe1")->trigger();
        RankAll(window, Digits(order1));
        RankAll(window, Digits(order2));
    }

    std::vector<TKeptTest> Kept()
    {
        QString error;
        auto reg = TTestRegister::OpenFile(registerPath(), TTestRegister::TCreate::Nothing, &error);
        if (!reg)
            return {};
        return reg->List().value_or(std::vector<TKeptTest>{});
    }

    // Adds a test straight to the register, as tevrani-register add does.
    qint64 AddDirect(const char* order1, const char* order2, const QString& person)
    {
        QString error;
        auto reg = TTestRegister::Open(registerPath(), TTestRegister::TCreate::FileAndFolder, &error);
        const auto test = AssembleTestToKeep(*ParseOrderText(QString::fromLatin1(order1)),
                                             *ParseOrderText(QString::fromLatin1(order2)), work_->path(),
                                             '.', QString(), person, QString(), &error);
        if (!reg || !test)
            qFatal("%s", qPrintable(error));
        return reg->Add(*test).value_or(0);
    }

    // Runs "Registrul testelor..." with `act` on its dialog.
    static void InRegisterDialog(MainWindow& window, std::function<void(QDialog*)> act)
    {
        const TDialogDriver driver("RegistruDialog1", std::move(act));
        Action(window, "RegistrulTestelor1")->trigger();
    }

private slots:
    void init()
    {
        data_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", data_->path().toLocal8Bit());
        QFile::remove(settingsPath());
        work_ = std::make_unique<TWorkingDir>();
    }

    void cleanup()
    {
        work_.reset();
        data_.reset();
    }

    // Kept with the name and note asked, the very bytes shown; opened again from the register,
    // the view, the caption and the saved .kpr and PDF are those of the first showing.
    void keepAndReopen()
    {
        // The PDF's date fixed, so that two PDFs of one report are equal.
        qputenv("SOURCE_DATE_EPOCH", "1797206400");
        const auto epoch = qScopeGuard([] { qunsetenv("SOURCE_DATE_EPOCH"); });
        MainWindow window;
        QVERIFY(ShowAndWait(window));
        QVERIFY(!Action(window, "Pastreaza1")->isEnabled());
        TakeTest(window, "31245067", "13245607");
        QVERIFY(Action(window, "Pastreaza1")->isEnabled());
        const QString shownText = ReportView(window)->toPlainText();
        const QString caption = window.windowTitle();

        // The PDF's name is offered to the keep dialog.
        const QString firstPdf = QString::fromStdString((work_->path() / "first.pdf").string());
        {
            const TDialogDriver pdfName("PersoanaDialog1", [](QDialog* d) {
                d->findChild<QLineEdit*>(QStringLiteral("PersoanaEdit1"))->setText(QStringLiteral("P-017"));
                d->accept();
            });
            const TDialogDriver save("SaveDialogPdf1", SaveAs(firstPdf));
            Action(window, "SalveazaPDF1")->trigger();
        }
        const QString firstKpr = QString::fromStdString((work_->path() / "first.kpr").string());
        {
            const TDialogDriver save("SaveDialog1", SaveAs(firstKpr));
            Action(window, "Salveaza1")->trigger();
        }
        TKeepAnswerer answer{QStringLiteral("P-017 Ionescu"), QStringLiteral("retest"), {}};
        {
            const TDialogDriver keep("PastreazaDialog1", std::ref(answer));
            Shortcut(window, Qt::Key_R, Qt::ControlModifier);
            QCOMPARE(keep.shown, 1);
        }
        QCOMPARE(answer.offered, QStringLiteral("P-017"));

        const std::vector<TKeptTest> kept = Kept();
        QCOMPARE(kept.size(), std::size_t(1));
        QCOMPARE(kept[0].person, QStringLiteral("P-017 Ionescu"));
        QCOMPARE(kept[0].note, QStringLiteral("retest"));
        QCOMPARE(kept[0].order1, QStringLiteral("31245067"));
        QCOMPARE(kept[0].order2, QStringLiteral("13245607"));
        QCOMPARE(window.keptId(), kept[0].id);
        {
            QString error;
            auto reg = TTestRegister::OpenFile(registerPath(), TTestRegister::TCreate::Nothing, &error);
            QCOMPARE(reg->Get(kept[0].id)->report, ReadFile(firstKpr));
        }

        // Another test, then the kept one opened again.
        TakeTest(window, "01234567", "76543210");
        QVERIFY(ReportView(window)->toPlainText() != shownText);
        QCOMPARE(window.keptId(), qint64(0));
        InRegisterDialog(window, [](QDialog* d) {
            SelectRows(d, {0});
            Click(d, "Deschide1");
        });
        QCOMPARE(ReportView(window)->toPlainText(), shownText);
        QCOMPARE(window.windowTitle(), caption);
        QCOMPARE(window.keptId(), kept[0].id);

        const QString againKpr = QString::fromStdString((work_->path() / "again.kpr").string());
        {
            const TDialogDriver save("SaveDialog1", SaveAs(againKpr));
            Shortcut(window, Qt::Key_S, Qt::ControlModifier);
        }
        QCOMPARE(ReadFile(againKpr), ReadFile(firstKpr));
        // The PDF is laid out from the kept bytes as from the assembled report; the name kept is
        // offered, set back to the PDF's for the same document.
        QString offered;
        const TDialogDriver pdfNameAgain("PersoanaDialog1", [&offered](QDialog* d) {
            auto* edit = d->findChild<QLineEdit*>(QStringLiteral("PersoanaEdit1"));
            offered = edit->text();
            edit->setText(QStringLiteral("P-017"));
            d->accept();
        });
        const QString againPdf = QString::fromStdString((work_->path() / "again.pdf").string());
        {
            const TDialogDriver save("SaveDialogPdf1", SaveAs(againPdf));
            Shortcut(window, Qt::Key_P, Qt::ControlModifier);
        }
        QCOMPARE(offered, QStringLiteral("P-017 Ionescu"));
        QCOMPARE(ReadFile(againPdf), ReadFile(firstPdf));
    }

    // A test reopened from the register and kept again (its entry removed meanwhile) keeps when it
    // was taken, its note (offered again) and its record keys, not the moment of the new keeping.
    void aReopenedTestKeptAgainKeepsItsMoment()
    {
        TNewTest test = *AssembleTestToKeep(*ParseOrderText(QStringLiteral("31245067")),
                                            *ParseOrderText(QStringLiteral("13245607")), work_->path(),
                                            '.', QString(), QStringLiteral("P-5"), QStringLiteral("primul"),
                                            nullptr);
        test.moment = QDateTime(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC);
        {
            QString error;
            auto reg = TTestRegister::Open(registerPath(), TTestRegister::TCreate::FileAndFolder, &error);
            QVERIFY2(reg && reg->Add(test), qPrintable(error));
        }
        MainWindow window;
        QVERIFY(ShowAndWait(window));
        TBoxCatcher boxes;
        boxes.whileOpen = [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); };
        InRegisterDialog(window, [](QDialog* d) {
            SelectRows(d, {0});
            Click(d, "Deschide1");
        });
        InRegisterDialog(window, [](QDialog* d) {
            SelectRows(d, {0});
            Click(d, "Sterge1");
        });
        QVERIFY(Kept().empty());
        TKeepAnswerer answer{QStringLiteral("P-5"), QStringLiteral("primul"), {}};
        QString offeredNote;
        {
            const TDialogDriver keep("PastreazaDialog1", [&](QDialog* d) {
                offeredNote = d->findChild<QLineEdit*>(QStringLiteral("NotaEdit1"))->text();
                answer(d);
            });
            Shortcut(window, Qt::Key_R, Qt::ControlModifier);
        }
        QCOMPARE(offeredNote, QStringLiteral("primul"));
        const std::vector<TKeptTest> kept = Kept();
        QCOMPARE(kept.size(), std::size_t(1));
        QCOMPARE(kept[0].moment, test.moment);
        QCOMPARE(kept[0].recordKeys, test.recordKeys);
        QCOMPARE(kept[0].note, QStringLiteral("primul"));
    }

    // A register named by a relative path is refused (it would depend on where the program was
    // started): the box says to give the whole path, and nothing is remembered.
    void chosenRegisterByARelativePath()
    {
        MainWindow window;
        QVERIFY(ShowAndWait(window));
        TBoxCatcher boxes;
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                dialog->setTextValue(QStringLiteral("registru.sqlite"));
                dialog->accept();
            }
        });
        Action(window, "AlegeRegistrul1")->trigger();
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        QVERIFY2(boxes.boxes[0].text.contains(QStringLiteral("calea intreaga")), qPrintable(boxes.boxes[0].text));
        QVERIFY(!QFile::exists(settingsPath()));
    }

    // A register typed into a folder that does not exist is not made, folder and all: the box
    // says why, and nothing is written.
    void chosenRegisterInAMissingFolder()
    {
        const QString chosen = data_->path() + QStringLiteral("/Documnete/registru.sqlite");
        MainWindow window;
        QVERIFY(ShowAndWait(window));
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                dialog->setTextValue(chosen);
                dialog->accept();
            }
        });
        Action(window, "AlegeRegistrul1")->trigger();
        TakeTest(window, "31245067", "13245607");
        TBoxCatcher boxes;
        {
            TKeepAnswerer answer{QStringLiteral("P-9"), QString(), {}};
            const TDialogDriver keep("PastreazaDialog1", std::ref(answer));
            Shortcut(window, Qt::Key_R, Qt::ControlModifier);
        }
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        QVERIFY2(boxes.boxes[0].text.contains(QStringLiteral("Documnete")), qPrintable(boxes.boxes[0].text));
        QVERIFY(!QFileInfo::exists(data_->path() + QStringLiteral("/Documnete")));
        QCOMPARE(window.keptId(), qint64(0));
        QTimer::singleShot(0, [] {  // the default register again, for the tests after
            if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                dialog->setTextValue(QString());
                dialog->accept();
            }
        });
        Action(window, "AlegeRegistrul1")->trigger();
    }

    // The report shown, once removed from the register or when another register is chosen, can
    // be kept again: Ctrl+R asks, and keeps it where the register now is.
    void keptAgainAfterItsRemovalOrAnotherRegister()
    {
        MainWindow window;
        QVERIFY(ShowAndWait(window));
        TakeTest(window, "31245067", "13245607");
        auto keep = [&window](const QString& person) {
            TKeepAnswerer answer{person, QString(), {}};
            const TDialogDriver dialog("PastreazaDialog1", std::ref(answer));
            Shortcut(window, Qt::Key_R, Qt::ControlModifier);
            return dialog.shown;
        };
        QCOMPARE(keep(QStringLiteral("P-1")), 1);
        const qint64 first = window.keptId();
        QVERIFY(first != 0);

        TBoxCatcher boxes;
        boxes.whileOpen = [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); };
        InRegisterDialog(window, [](QDialog* d) {
            SelectRows(d, {0});
            Click(d, "Sterge1");
        });
        QCOMPARE(window.keptId(), qint64(0));
        QCOMPARE(keep(QStringLiteral("P-2")), 1);
        QVERIFY(window.keptId() != 0 && window.keptId() != first);
        QCOMPARE(Kept().size(), std::size_t(1));

        const QString other = data_->path() + QStringLiteral("/altul.sqlite");
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                dialog->setTextValue(other);
                dialog->accept();
            }
        });
        Action(window, "AlegeRegistrul1")->trigger();
        QCOMPARE(window.keptId(), qint64(0));
        QCOMPARE(keep(QStringLiteral("P-3")), 1);
        QString error;
        const auto reg = TTestRegister::OpenFile(other, TTestRegister::TCreate::Nothing, &error);
        QVERIFY2(reg, qPrintable(error));
        QCOMPARE(reg->List(QString())->size(), std::size_t(1));
        QTimer::singleShot(0, [] {  // the default register again, for the tests after
            if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                dialog->setTextValue(QString());
                dialog->accept();
            }
        });
        Action(window, "AlegeRegistrul1")->trigger();
    }

    // A test kept names the files its report was built from, even when they changed between the
    // report and the keeping.
    void keptFingerprintIsTheReportsFiles()
    {
        MainWindow window;
        QVERIFY(ShowAndWait(window));
        const QString built = InterpretationFingerprint(work_->path());
        TakeTest(window, "31245067", "13245607");
        {
            std::ofstream more(work_->path() / "psiho.006", std::ios::binary | std::ios::app);
            more << "*77 000 o inregistrare noua#\r\n";
        }
        QVERIFY(InterpretationFingerprint(work_->path()) != built);
        TKeepAnswerer answer{QStringLiteral("P-003"), QString(), {}};
        {
            const TDialogDriver keep("PastreazaDialog1", std::ref(answer));
            Shortcut(window, Qt::Key_R, Qt::ControlModifier);
        }
        const std::vector<TKeptTest> kept = Kept();
        QCOMPARE(kept.size(), std::size_t(1));
        QCOMPARE(kept[0].fingerprint, built);
    }

    // A test kept without its layout (by the register's first version) opens as text: the box
    // says that no PDF can be made of it, the PDF's entry is off, the text saves as kept.
    void keptWithoutALayout()
    {
        TReportLines lines;
        TReportRecordPlaces places;
        AssembleReport({3, 1, 2, 4, 5, 0, 6, 7}, {1, 3, 2, 4, 5, 6, 0, 7}, {}, '.', lines, &places);
        TNewTest test = TestToKeep({3, 1, 2, 4, 5, 0, 6, 7}, {1, 3, 2, 4, 5, 6, 0, 7}, lines, places,
                                   QString(), QStringLiteral("P-001"), QString());
        test.layout.clear();
        qint64 id = 0;
        {
            QString error;
            auto reg = TTestRegister::OpenFile(registerPath(), TTestRegister::TCreate::FileAndFolder, &error);
            QVERIFY2(reg, qPrintable(error));
            const std::optional<qint64> added = reg->Add(test);
            QVERIFY(added);
            id = *added;
        }
        MainWindow window;
        QVERIFY(ShowAndWait(window));
        TBoxCatcher boxes;
        InRegisterDialog(window, [](QDialog* d) {
            SelectRows(d, {0});
            Click(d, "Deschide1");
        });
        QCOMPARE(window.keptId(), id);
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        QVERIFY(boxes.boxes[0].text.contains(QStringLiteral("nu si ca PDF")));
        QVERIFY(!Action(window, "SalveazaPDF1")->isEnabled());
        QVERIFY(Action(window, "Salveaza1")->isEnabled());
        const QString kpr = QString::fromStdString((work_->path() / "kept.kpr").string());
        {
            const TDialogDriver save("SaveDialog1", SaveAs(kpr));
            Action(window, "Salveaza1")->trigger();
        }
        QCOMPARE(ReadFile(kpr), test.report);
    }

    // A report kept (by hand, automatically, or opened from the register) is not kept again:
    // the second Ctrl+R says its number and asks nothing.
    void keepTwiceRefused_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("kept by hand") << QStringLiteral("hand");
        QTest::newRow("kept automatically") << QStringLiteral("auto");
        QTest::newRow("opened from the register") << QStringLiteral("open");
    }
    void keepTwiceRefused()
    {
        QFETCH(QString, how);
        MainWindow window;
        QVERIFY(ShowAndWait(window));
        TKeepAnswerer answer{QStringLiteral("A"), QString(), {}};
        const TDialogDriver keep("PastreazaDialog1", std::ref(answer));
        if (how == QStringLiteral("auto"))
            Action(window, "PastreazaAutomat1")->trigger();
        TakeTest(window, "31245067", "13245607");
        if (how == QStringLiteral("hand")) {
            Shortcut(window, Qt::Key_R, Qt::ControlModifier);
        } else if (how == QStringLiteral("open")) {
            Shortcut(window, Qt::Key_R, Qt::ControlModifier);
            TakeTest(window, "01234567", "01234567");
            Shortcut(window, Qt::Key_R, Qt::ControlModifier);
            InRegisterDialog(window, [](QDialog* d) {
                SelectRows(d, {1});
                Click(d, "Deschide1");
            });
        }
        const std::size_t before = Kept().size();
        QVERIFY(before >= 1);
        const int asked = keep.shown;
        TBoxCatcher boxes;
        Shortcut(window, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(keep.shown, asked);
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        QCOMPARE(boxes.boxes[0].text,
                 QStringLiteral("Testul este deja pastrat in registru, cu numarul %1.").arg(window.keptId()));
        QCOMPARE(Kept().size(), before);
    }

    // Two tests side by side: each colour's position in each selection, and the sections whose
    // record changed (the pair-naming files' keys).
    void compare_data()
    {
        QTest::addColumn<QString>("a1");
        QTest::addColumn<QString>("a2");
        QTest::addColumn<QString>("b1");
        QTest::addColumn<QString>("b2");
        QTest::addColumn<QStringList>("positions");  // one a colour: A1 A2 B1 B2
        QTest::addColumn<QStringList>("changed");
        QTest::newRow("a retest that moved colours")
            << "01234567" << "76543210" << "31245067" << "01234567"
            << QStringList{"1 8 6 1", "2 7 2 2", "3 6 3 3", "4 5 1 4",
                           "5 4 4 5", "6 3 5 6", "7 2 7 7", "8 1 8 8"}
            << QStringList{"Obiectivele dorite, Selectia 1: *01 -> *31",
                           "Obiectivele dorite, Selectia 2: *76 -> *01",
                           "Situatia existenta, Selectia 1: *23 -> *24",
                           "Situatia existenta, Selectia 2: *54 -> *23",
                           "Caracteristici retinute, comportament nepotrivit situatiei existente, Selectia 1: *45 -> *50",
                           "Caracteristici retinute, comportament nepotrivit situatiei existente, Selectia 2: *32 -> *45",
                           "Carcteristici reprimate sau incarcate de anxietate, Selectia 2: *10 -> *67",
                           "Problema actuala, comportament aparut datorita stresului, Selectia 1: *07 -> *37",
                           "Problema actuala, comportament aparut datorita stresului, Selectia 2: *70 -> *07"};
        QTest::newRow("the same orders again")
            << "31245067" << "13245607" << "31245067" << "13245607"
            << QStringList{"6 7 6 7", "2 1 2 1", "3 3 3 3", "1 2 1 2",
                           "4 4 4 4", "5 5 5 5", "7 6 7 6", "8 8 8 8"}
            << QStringList{"nici una"};
    }
    void compare()
    {
        QFETCH(QString, a1);
        QFETCH(QString, a2);
        QFETCH(QString, b1);
        QFETCH(QString, b2);
        QFETCH(QStringList, positions);
        QFETCH(QStringList, changed);
        AddDirect(qPrintable(a1), qPrintable(a2), QStringLiteral("P-1"));
        AddDirect(qPrintable(b1), qPrintable(b2), QStringLiteral("P-1"));
        MainWindow window;
        QVERIFY(ShowAndWait(window));

        QStringList shownPositions;
        QStringList shownChanged;
        const TDialogDriver comparison("ComparaDialog1", [&](QDialog* d) {
            auto* chart = d->findChild<QTableWidget*>(QStringLiteral("ComparaTabel1"));
            for (int row = 0; row < chart->rowCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < chart->columnCount(); ++column)
                    cells << chart->item(row, column)->text();
                shownPositions << cells.join(QLatin1Char(' '));
            }
            auto* list = d->findChild<QListWidget*>(QStringLiteral("SectiuniSchimbate1"));
            for (int row = 0; row < list->count(); ++row)
                shownChanged << list->item(row)->text();
            d->reject();
        });
        InRegisterDialog(window, [](QDialog* d) {
            QVERIFY(!d->findChild<QPushButton*>(QStringLiteral("Compara1"))->isEnabled());
            SelectRows(d, {0, 1});
            Click(d, "Compara1");
        });
        QCOMPARE(comparison.shown, 1);
        QCOMPARE(shownPositions, positions);
        QCOMPARE(shownChanged, changed);
    }

    // "Sterge" asks first: "Da" removes the test from the list and from the register for good,
    // "Nu" leaves both.
    void remove_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("answered Da") << true;
        QTest::newRow("answered Nu") << false;
    }
    void remove()
    {
        QFETCH(bool, yes);
        const qint64 older = AddDirect("01234567", "76543210", QStringLiteral("P-1"));
        const qint64 newer = AddDirect("31245067", "13245607", QStringLiteral("P-2"));
        MainWindow window;
        QVERIFY(ShowAndWait(window));
        TBoxCatcher boxes;
        boxes.whileOpen = [yes](QMessageBox* box) {
            (yes ? box->button(QMessageBox::Yes) : box->button(QMessageBox::No))->click();
        };
        int rowsAfter = -1;
        InRegisterDialog(window, [&](QDialog* d) {
            SelectRows(d, {0});
            Click(d, "Sterge1");
            rowsAfter = d->findChild<QTreeView*>(QStringLiteral("TesteLista1"))->model()->rowCount();
        });
        QCOMPARE(boxes.boxes.size(), std::size_t(1));
        QVERIFY(boxes.boxes[0].text.startsWith(QStringLiteral("Stergeti definitiv testul Nr. %1").arg(newer)));
        QCOMPARE(boxes.boxes[0].buttons, (QStringList{"Da", "Nu"}));
        QCOMPARE(rowsAfter, yes ? 1 : 2);
        const std::vector<TKeptTest> kept = Kept();
        QCOMPARE(kept.size(), yes ? std::size_t(1) : std::size_t(2));
        QCOMPARE(kept.back().id, older);
        if (yes) {
            QString error;
            auto reg = TTestRegister::OpenFile(registerPath(), TTestRegister::TCreate::Nothing, &error);
            QVERIFY(!reg->Get(newer));
        }
    }

    // "Exporta CSV..." writes the tests shown (the filter applies): byte-order mark, the user's
    // list separator, a header and one row per test, a formula neutralised.
    void exportShown()
    {
        AddDirect("01234567", "76543210", QStringLiteral("=HYPERLINK(\"x\"); p-01"));
        AddDirect("31245067", "13245607", QStringLiteral("Q-99"));
        AddDirect("13245607", "31245067", QStringLiteral("P-02"));
        MainWindow window;
        QVERIFY(ShowAndWait(window));
        const QString path = QString::fromStdString((work_->path() / "teste.csv").string());
        const TDialogDriver save("SaveDialogCsv1", SaveAs(path));
        InRegisterDialog(window, [](QDialog* d) {
            QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("FiltruEdit1")), QStringLiteral("P-0"));
            Click(d, "ExportaCSV1");
        });
        QCOMPARE(save.shown, 1);
        const QByteArray csv = ReadFile(path);
        const char separator = CsvSeparator(UserDecimalSeparator());
        QVERIFY(csv.startsWith("\xEF\xBB\xBF" "id"));
        const QList<QByteArray> rows = csv.split('\n');
        QCOMPARE(rows.size(), 4);  // header, two tests, nothing after the last CR LF
        QVERIFY(rows[0].contains(separator));
        QVERIFY(rows[1].startsWith("3" + QByteArray(1, separator)));  // newest first
        QVERIFY(rows[2].contains("\"'=HYPERLINK(\"\"x\"\"); p-01\""));
        QVERIFY(!csv.contains("Q-99"));
        QString error;
        auto reg = TTestRegister::OpenFile(registerPath(), TTestRegister::TCreate::Nothing, &error);
        QCOMPARE(csv, TestsCsv(*reg->List(QStringLiteral("P-0")), separator));
    }

    // On: the test is in the register the moment its report shows, remembered for the next
    // window. Off (the default): a whole test, the register's dialog and an exit write nothing,
    // neither the register nor the settings.
    void automaticKeeping_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void automaticKeeping()
    {
        QFETCH(bool, on);
        {
            MainWindow window;
            QVERIFY(ShowAndWait(window));
            QVERIFY(!Action(window, "PastreazaAutomat1")->isChecked());
            if (on)
                Action(window, "PastreazaAutomat1")->trigger();
            TakeTest(window, "31245067", "13245607");
            if (!on) {
                int rows = -1;
                InRegisterDialog(window, [&](QDialog* d) {
                    rows = d->findChild<QTreeView*>(QStringLiteral("TesteLista1"))->model()->rowCount();
                });
                QCOMPARE(rows, 0);
            }
            Action(window, "Iesire1")->trigger();
        }
        if (!on) {
            QDirIterator anything(data_->path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDirIterator::Subdirectories);
            QVERIFY2(!anything.hasNext(), qPrintable(anything.hasNext() ? anything.next() : QString()));
            QVERIFY(!QFile::exists(settingsPath()));
            return;
        }
        const std::vector<TKeptTest> kept = Kept();
        QCOMPARE(kept.size(), std::size_t(1));
        QCOMPARE(kept[0].person, QString());
        QCOMPARE(kept[0].order1, QStringLiteral("31245067"));
        QVERIFY(QFile::exists(settingsPath()));
        MainWindow next;
        QVERIFY(Action(next, "PastreazaAutomat1")->isChecked());
        Action(next, "PastreazaAutomat1")->trigger();  // off again for the tests after
        QVERIFY(!Action(next, "PastreazaAutomat1")->isChecked());
    }

    // "Alege registrul...": the register named there is the one kept to, remembered for the next
    // run; the default file is never made.
    void chosenRegister()
    {
        const QString chosen = data_->path() + QStringLiteral("/cabinet/altul.sqlite");
        QVERIFY(QDir().mkpath(data_->path() + QStringLiteral("/cabinet")));
        {
            MainWindow window;
            QVERIFY(ShowAndWait(window));
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                dialog->setTextValue(chosen);
                dialog->accept();
            });
            Action(window, "AlegeRegistrul1")->trigger();
            Action(window, "PastreazaAutomat1")->trigger();
            TakeTest(window, "31245067", "13245607");
            Action(window, "PastreazaAutomat1")->trigger();  // off again for the tests after
        }
        QString error;
        const auto reg = TTestRegister::OpenFile(chosen, TTestRegister::TCreate::Nothing, &error);
        QVERIFY2(reg, qPrintable(error));
        const auto kept = reg->List(QString());
        QVERIFY(kept);
        QCOMPARE(kept->size(), std::size_t(1));
        QCOMPARE((*kept)[0].order1, QStringLiteral("31245067"));
        QVERIFY(!QFile::exists(TTestRegister::DefaultPath()));
        MainWindow next;  // remembered: the choice is offered again, and emptied for the tests after
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->textValue(), chosen);
            dialog->setTextValue(QString());
            dialog->accept();
        });
        Action(next, "AlegeRegistrul1")->trigger();
    }

    // A register that cannot be opened (a text file where it should be): the library's message
    // in the program's box, for keeping and for the list alike; the file is left as it was and
    // the window goes on, its report saved as before.
    void registerThatCannotBeOpened()
    {
        QVERIFY(QDir().mkpath(QFileInfo(registerPath()).absolutePath()));
        const QByteArray text("nu este un registru\n");
        {
            QFile file(registerPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        QString expected;
        QVERIFY(!TTestRegister::Open(registerPath(), TTestRegister::TCreate::FileAndFolder, &expected));
        QVERIFY(!expected.isEmpty());

        MainWindow window;
        QVERIFY(ShowAndWait(window));
        TakeTest(window, "31245067", "13245607");
        TKeepAnswerer answer{QStringLiteral("A"), QString(), {}};
        const TDialogDriver keep("PastreazaDialog1", std::ref(answer));
        const TDialogDriver list("RegistruDialog1", [](QDialog*) {});
        TBoxCatcher boxes;
        Shortcut(window, Qt::Key_R, Qt::ControlModifier);
        Action(window, "RegistrulTestelor1")->trigger();
        QCOMPARE(list.shown, 0);
        QCOMPARE(boxes.boxes.size(), std::size_t(2));
        for (const TShownBox& box : boxes.boxes) {
            QCOMPARE(box.text, expected);
            QCOMPARE(box.title, QStringLiteral("Registru"));
        }
        QCOMPARE(window.keptId(), qint64(0));
        QCOMPARE(ReadFile(registerPath()), text);

        const QString saved = QString::fromStdString((work_->path() / "dupa.kpr").string());
        const TDialogDriver save("SaveDialog1", SaveAs(saved));
        Shortcut(window, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(ReadFile(saved), QByteArray::fromStdString(ReportBytes(window.reportLines())));
    }
};

int main(int argc, char** argv)
{
    return RunWidgetTests<RegisterWindowTest>(argc, argv);
}

#include "RegisterWindowTest.moc"
