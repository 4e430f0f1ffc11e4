// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Unit1.h"

#include "app/MessageBoxes.h"
#include "board/BoardGeometry.h"
#include "board/ColourBoard.h"
#include "report/InterpretationFile.h"
#include "report/ReportAssembly.h"
#include "report/Windows1250.h"
#include "platform/ReportFile.h"
#include "platform/UserLocale.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWindow>

TForm1* Form1 = nullptr;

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
const char* const kSaveErrorTitle = "Eroare salvare";

QFont SansSerifFont(int pixelSize)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelSize);
    return font;
}

QAction* MakeAction(QWidget* parent, const QString& caption, const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, parent);
    action->setShortcut(shortcut);
    return action;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Test Tevrani"));
    setFont(SansSerifFont(11));
    createViews();
    createActions();
    createMenus();

    // The client area under the menu bar is 517 x 341; the window is centred on the screen.
    resize(kClientWidth, kClientHeight + MainMenu1->sizeHint().height());
    centreOnScreen();

    FormCreate();
}

void TForm1::createViews()
{
    auto* client = new QWidget(this);
    auto* layout = new QGridLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Paint = new TColourBoard(testState_, client);
    connect(Paint, &TColourBoard::mouseDown, this, &TForm1::PaintMouseDown);

    Memo1 = new QPlainTextEdit(client);
    Memo1->setReadOnly(true);
    Memo1->setFont(SansSerifFont(13));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->hide();

    // Both views fill the same cell: the client area.
    layout->addWidget(Paint, 0, 0);
    layout->addWidget(Memo1, 0, 0);
    setCentralWidget(client);
}

void TForm1::createActions()
{
    Incepe1 = MakeAction(this, QStringLiteral("Test &nou"), QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(Incepe1, &QAction::triggered, this, &TForm1::Incepe1Click);

    Salveaza1 =
        MakeAction(this, QStringLiteral("&Salveaza raport"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Salveaza1->setEnabled(false);
    connect(Salveaza1, &QAction::triggered, this, &TForm1::Salveaza1Click);

    Iesire1 = MakeAction(this, QStringLiteral("&Iesire"), QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(Iesire1, &QAction::triggered, this, &TForm1::Iesire1Click);

    Informatii1 = MakeAction(this, QStringLiteral("Informatii"), QKeySequence(Qt::Key_F1));
    connect(Informatii1, &QAction::triggered, this, &TForm1::Informatii1Click);

    Despre1 = MakeAction(this, QStringLiteral("Despre..."), QKeySequence());
    connect(Despre1, &QAction::triggered, this, &TForm1::Despre1Click);
}

void TForm1::createMenus()
{
    MainMenu1 = menuBar();
    // The menus keep the desktop's own font; the window's font is for its views.
    MainMenu1->setFont(QApplication::font(MainMenu1));

    Test1 = MainMenu1->addMenu(QStringLiteral("&Test"));
    Test1->addAction(Incepe1);
    Test1->addAction(Salveaza1);
    N1 = Test1->addSeparator();
    Test1->addAction(Iesire1);

    Help1 = MainMenu1->addMenu(QStringLiteral("&Help"));
    Help1->addAction(Informatii1);
    N2 = Help1->addSeparator();
    Help1->addAction(Despre1);
}

// Centres the whole window, its frame included, on the available area of its screen (the
// screen less the desktop's panels).
void TForm1::centreOnScreen()
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

bool TForm1::event(QEvent* event)
{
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

// The name offered is the last one confirmed: once there is one, the dialog offers it again at
// every run (Salveaza1Click), whatever a cancelled run left in it; until then every run gets a
// new dialog, with no name.
void TForm1::createSaveDialog()
{
    if (SaveDialog1 && !lastSavedPath_.isEmpty())
        return;
    delete SaveDialog1;
    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    SaveDialog1->setDefaultSuffix(QStringLiteral("kpr"));
    SaveDialog1->setNameFilter(QStringLiteral("Interpretari (*.kpr)"));
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
}

void TForm1::FormCreate()
{
    // Only an existing regular file counts; a directory of that name is missing.
    QString missing;
    for (const std::string_view name : InterpretationFileNames) {
        const QFileInfo file(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
        if (!file.isFile())
            missing += QStringLiteral("Fisierul %1 lipseste\n").arg(file.fileName());
    }
    if (!missing.isEmpty()) {
        ShowMessageBox(missing, QString::fromLatin1(kAboutTitle));
        Incepe1->setEnabled(false);
    }
    Paint->update();
}

void TForm1::Iesire1Click()
{
    close();
}

void TForm1::PaintBlocks()
{
    Paint->update();
    if (!testState_.TestActive)
        return;
    setWindowTitle(testState_.SelectionIndex == 0 ? QStringLiteral("Tevrani - Selectia 1")
                                                  : QStringLiteral("Tevrani - Selectia 2"));
}

void TForm1::Incepe1Click()
{
    testState_.StartTest();
    Paint->show();
    Salveaza1->setEnabled(false);
    Memo1->hide();
    PaintBlocks();
}

void TForm1::PaintMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint position)
{
    if (!testState_.TestActive)
        return;
    testState_.HitBlock =
        static_cast<std::int8_t>(BlockAt(position.x(), position.y(), Paint->width(), Paint->height()));
    bool testEnded = false;
    if (testState_.HitBlock != TTestState::NoBlock) {
        if (button == Qt::LeftButton)
            testEnded = testState_.GiveRank(testState_.HitBlock);
        else if (button == Qt::RightButton)
            testState_.TakeBackRank(testState_.HitBlock);
    }
    if (testEnded) {
        // A report that fails is shown here, in the handler, so the error never unwinds through
        // the toolkit's event delivery; the box is the one the application shows for any error.
        try {
            ShowText();
        } catch (const std::exception& error) {
            ShowException(error);
            return;
        }
    }
    PaintBlocks();
}

void TForm1::ShowText()
{
    setWindowTitle(QStringLiteral("Tevrani - Interpret\u0103ri"));
    Paint->hide();
    Salveaza1->setEnabled(true);
    testState_.RanksToOrders();
    reportLines_.clear();

    TPreferenceOrder selection1{};
    TPreferenceOrder selection2{};
    for (int position = 1; position <= TTestState::ColourCount; ++position) {
        selection1[static_cast<std::size_t>(position - 1)] = PreferenceOrderAt(testState_, 0, position);
        selection2[static_cast<std::size_t>(position - 1)] = PreferenceOrderAt(testState_, 1, position);
    }
    try {
        AssembleReport(selection1, selection2, {}, UserDecimalSeparator(), reportLines_);
    } catch (...) {
        // The window never stays empty: what was assembled is shown, then the error.
        showReportLines();
        throw;
    }
    showReportLines();
}

void TForm1::showReportLines()
{
    std::u16string text;
    for (std::size_t i = 0; i < reportLines_.size(); ++i) {
        if (i > 0)
            text += u'\n';
        text += Windows1250ToUtf16(reportLines_[i]);
    }
    Memo1->setPlainText(QString::fromStdU16String(text));
    Memo1->show();
}

void TForm1::Salveaza1Click()
{
    createSaveDialog();
    SaveDialog1->setDirectory(QDir::currentPath());
    if (!lastSavedPath_.isEmpty())
        SaveDialog1->selectFile(lastSavedPath_);
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty()) {
        ShowMessageBox(QString::fromLatin1(kNotSaved), QString::fromLatin1(kSaveErrorTitle));
        return;
    }
    lastSavedPath_ = SaveDialog1->selectedFiles().constFirst();

    const TSaveResult result =
        SaveFileAtomically(lastSavedPath_.toStdU16String(), ReportBytes(reportLines_));
    if (!result.ok()) {
        ShowMessageBox(QString::fromLatin1(kNotSaved) + QLatin1Char('\n') +
                           QString::fromStdString(result.error),
                       QString::fromLatin1(kSaveErrorTitle));
    }
}

void TForm1::Informatii1Click()
{
    ShowMessageBox(QString::fromLatin1(kInstructions), QStringLiteral("Help"));
}

void TForm1::Despre1Click()
{
    ShowMessageBox(QString::fromLatin1(kAbout), QString::fromLatin1(kAboutTitle));
}
