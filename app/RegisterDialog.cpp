// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/RegisterDialog.h"

#include "app/MessageBoxes.h"
#include "app/SaveFolder.h"
#include "board/BoardGeometry.h"
#include "board/ColourNames.h"
#include "board/TestState.h"
#include "platform/UserLocale.h"
#include "register/RegisterCsv.h"
#include "report/ReportAssembly.h"
#include "report/ReportFile.h"
#include "report/ReportSections.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace tevrani {

namespace {

// The report's own ASCII words (ReportSections, SelectionLabels) as Qt text.
QString Latin1(std::string_view text)
{
    // The size is passed explicitly because a string_view need not end with a zero.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The same text titles the dialog and every message box it raises.
const char* const kRegisterTitle = "Registrul testelor";

QString MomentText(const QDateTime& moment)
{
    // The moment is converted to local time first, then shown as day.month.year hours:minutes on a
    // 24-hour clock.
    return moment.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString TestCaption(const TKeptTest& test)
{
    // The person is appended only when not empty, giving "Nr. 12, <moment>" or "Nr. 12, <moment>,
    // <person>".
    QString caption = QStringLiteral("Nr. %1, %2").arg(test.id).arg(MomentText(test.moment));
    if (!test.person.isEmpty())
        caption += QStringLiteral(", ") + test.person;
    return caption;
}

// The position (1..8) of colour `colour` in an order of eight digits; 0 when it is not there.
int PositionOf(const QString& order, int colour)
{
    // For example, order "31570246" and colour 5: the digit '5' is at index 3, so the position is
    // 4. This works only for colours 0 to 9, each written as one digit.
    const int at = static_cast<int>(order.indexOf(QChar(u'0' + colour)));
    return at < 0 ? 0 : at + 1;
}

QColor BlockColour(int colour)
{
    // The colour must be a valid index of ColourTable.
    const TColor c = ColourTable[static_cast<std::size_t>(colour)];
    return QColor(TColorRed(c), TColorGreen(c), TColorBlue(c));
}

} // namespace

TKeptTestsModel::TKeptTestsModel(QObject* parent) : QAbstractTableModel(parent) {}

void TKeptTestsModel::setTests(std::vector<TKeptTest> tests)
{
    // Two resets happen here: the first swaps in the new list, and setFilter then rebuilds shown_
    // for it with the current filter text.
    beginResetModel();
    all_ = std::move(tests);
    endResetModel();
    setFilter(filter_);
}

void TKeptTestsModel::setFilter(const QString& filter)
{
    beginResetModel();
    filter_ = filter;
    // shown_ holds indexes into all_, kept in all_'s order. An empty filter shows every test;
    // otherwise a test is shown when its person contains the filter text regardless of case. For
    // example, "io" matches "ION".
    shown_.clear();
    shown_.reserve(all_.size());
    for (std::size_t i = 0; i < all_.size(); ++i) {
        if (filter.isEmpty() || all_[i].person.contains(filter, Qt::CaseInsensitive))
            shown_.push_back(i);
    }
    endResetModel();
}

std::vector<TKeptTest> TKeptTestsModel::shownTests() const
{
    // Copies of the shown tests only, in their displayed order, used for the CSV export.
    std::vector<TKeptTest> tests;
    tests.reserve(shown_.size());
    for (std::size_t i : shown_)
        tests.push_back(all_[i]);
    return tests;
}

int TKeptTestsModel::rowCount(const QModelIndex& parent) const
{
    // The model is a flat table: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int TKeptTestsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TKeptTestsModel::data(const QModelIndex& index, int role) const
{
    // Display and tooltip give the same text, so a cut-off cell can still be read in full.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    const TKeptTest& kept = test(index.row());
    switch (index.column()) {
    case Number: return QString::number(kept.id);
    case Moment: return MomentText(kept.moment);
    case Person: return kept.person;
    case Order1: return kept.order1;
    case Order2: return kept.order2;
    case Note: return kept.note;
    default: return QVariant();
    }
}

QVariant TKeptTestsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    // The headers are indexed by the column enumerators. The two order columns take
    // SelectionLabels as their headings.
    static const std::string_view headers[ColumnCount] = {"Nr.", "Data si ora", "Persoana",
                                                          SelectionLabels[0], SelectionLabels[1], "Nota"};
    // A section outside the columns gets no header.
    return section >= 0 && section < ColumnCount ? Latin1(headers[section]) : QVariant();
}

// reg_ may be null: load then shows an empty list, and opening or removing a test does nothing.
TRegisterDialog::TRegisterDialog(TTestRegister* reg, QWidget* parent) : QDialog(parent), reg_(reg)
{
    setObjectName(QStringLiteral("RegistruDialog1"));
    setWindowTitle(QString::fromLatin1(kRegisterTitle));
    setAccessibleName(QString::fromLatin1(kRegisterTitle));

    auto* filterLabel = new QLabel(QStringLiteral("&Persoana:"));
    filter_ = new QLineEdit;
    filter_->setObjectName(QStringLiteral("FiltruEdit1"));
    filter_->setAccessibleName(QStringLiteral("Filtru dup\u0103 persoan\u0103"));
    filter_->setClearButtonEnabled(true);
    filterLabel->setBuddy(filter_);

    model_ = new TKeptTestsModel(this);
    view_ = new QTreeView;
    view_->setObjectName(QStringLiteral("TesteLista1"));
    view_->setAccessibleName(QStringLiteral("Testele p\u0103strate"));
    view_->setRootIsDecorated(false);
    view_->setUniformRowHeights(true);  // rows of one height: a long list is laid out at once
    view_->setAllColumnsShowFocus(true);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setModel(model_);
    // Column widths are multiples of the width of the digit zero, so they follow the font. The
    // Note column is left unset and, as the last section, takes the remaining width.
    const int digit = view_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    view_->setColumnWidth(TKeptTestsModel::Number, digit * 7);
    view_->setColumnWidth(TKeptTestsModel::Moment, digit * 18);
    view_->setColumnWidth(TKeptTestsModel::Person, digit * 18);
    view_->setColumnWidth(TKeptTestsModel::Order1, digit * 12);
    view_->setColumnWidth(TKeptTestsModel::Order2, digit * 12);

    auto makeButton = [](const char* text, const char* name) {
        auto* button = new QPushButton(QString::fromLatin1(text));
        button->setObjectName(QString::fromLatin1(name));
        // Turning off auto-default keeps Enter, for example in the filter box, from pressing one
        // of these buttons.
        button->setAutoDefault(false);
        return button;
    };
    open_ = makeButton("&Deschide", "Deschide1");
    compare_ = makeButton("&Compara", "Compara1");
    remove_ = makeButton("&Sterge", "Sterge1");
    export_ = makeButton("&Exporta CSV...", "ExportaCSV1");
    auto* close = makeButton("&Inchide", "Inchide1");

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(filter_);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {open_, compare_, remove_, export_})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    layout->addWidget(view_);
    layout->addLayout(buttons);
    resize(digit * 100, digit * 45);

    // Typing filters the list at once. Each model reset, which also clears the selection, and each
    // selection change reruns updateButtons.
    connect(filter_, &QLineEdit::textChanged, model_, &TKeptTestsModel::setFilter);
    connect(model_, &QAbstractItemModel::modelReset, this, &TRegisterDialog::updateButtons);
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TRegisterDialog::updateButtons);
    // Activating a row (a double click or Enter) opens it just like the Open button.
    connect(view_, &QAbstractItemView::activated, this, &TRegisterDialog::openSelected);
    connect(open_, &QPushButton::clicked, this, &TRegisterDialog::openSelected);
    connect(compare_, &QPushButton::clicked, this, &TRegisterDialog::compareSelected);
    connect(remove_, &QPushButton::clicked, this, &TRegisterDialog::removeSelected);
    connect(export_, &QPushButton::clicked, this, &TRegisterDialog::exportShown);
    // Closing rejects the dialog, and opened_ stays empty.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The model starts empty, so every button except Close starts disabled.
    updateButtons();
}

bool TRegisterDialog::load()
{
    if (!reg_) {
        model_->setTests({});
        return true;
    }
    std::optional<std::vector<TKeptTest>> tests = reg_->List();
    // When listing fails, the register's error is shown and the model keeps whatever tests it had
    // before.
    if (!tests) {
        ShowMessageBox(reg_->ErrorText(), QString::fromLatin1(kRegisterTitle));
        return false;
    }
    model_->setTests(std::move(*tests));
    return true;
}

std::vector<int> TRegisterDialog::selectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : view_->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // Selection order follows the clicks, so rows are sorted to run from top to bottom.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TRegisterDialog::updateButtons()
{
    const std::size_t selected = static_cast<std::size_t>(view_->selectionModel()->selectedRows().size());
    // Open needs exactly one row and Compare exactly two. Remove needs at least one, and Export
    // needs any shown row regardless of the selection.
    open_->setEnabled(selected == 1);
    compare_->setEnabled(selected == 2);
    remove_->setEnabled(selected >= 1);
    export_->setEnabled(model_->rowCount() > 0);
}

void TRegisterDialog::openSelected()
{
    const std::vector<int> rows = selectedRows();
    if (rows.size() != 1 || !reg_)
        return;
    // The test is fetched again from the register by its id instead of being taken from the listed
    // row.
    std::optional<TKeptTest> test = reg_->Get(model_->test(rows.front()).id);
    if (!test) {
        ShowMessageBox(reg_->ErrorText(), QString::fromLatin1(kRegisterTitle));
        return;
    }
    // The caller reads the chosen test from opened_ once the dialog has been accepted.
    opened_ = std::move(test);
    accept();
}

// The list is newest first: the lower row is the older test, shown first.
void TRegisterDialog::compareSelected()
{
    const std::vector<int> rows = selectedRows();
    if (rows.size() != 2)
        return;
    // rows[1], the lower and older row, becomes A.
    ShowComparison(this, model_->test(rows[1]), model_->test(rows[0]));
}

void TRegisterDialog::removeSelected()
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty() || !reg_)
        return;
    // A single test is named by its caption; several are given as a count.
    const QString question =
        rows.size() == 1
            ? QStringLiteral("Stergeti definitiv testul %1 din registru?").arg(TestCaption(model_->test(rows.front())))
            : QStringLiteral("Stergeti definitiv cele %1 teste alese din registru?").arg(rows.size());
    if (!AskYesNo(question, QString::fromLatin1(kRegisterTitle)))
        return;
    std::vector<qint64> ids;
    for (int row : rows)
        ids.push_back(model_->test(row).id);
    // Removal stops at the first failure, and the tests removed before it stay removed. The list
    // is reloaded either way, so it shows what remains.
    for (qint64 id : ids) {
        if (!reg_->Remove(id)) {
            ShowMessageBox(reg_->ErrorText(), QString::fromLatin1(kRegisterTitle));
            break;
        }
    }
    load();
}

void TRegisterDialog::exportShown()
{
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SaveDialogCsv1"));
    dialog.setAccessibleName(QStringLiteral("Export\u0103 testele ca CSV"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setNameFilter(QStringLiteral("Tabele CSV (*.csv)"));
    dialog.setDirectory(FirstSaveFolder());
    // A cancelled dialog or an empty choice saves nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // Only the filtered tests are written, in their displayed order. CsvSeparator picks the field
    // separator from the user's decimal separator.
    const QByteArray csv = TestsCsv(model_->shownTests(), CsvSeparator(UserDecimalSeparator()));
    const TSaveResult result = SaveFileAtomically(path.toStdU16String(), csv.toStdString());
    if (!result.Ok()) {
        // The save error goes on a second line below the fixed message.
        ShowMessageBox(QStringLiteral("Tabelul nu a fost salvat\n") + QString::fromStdString(result.error),
                       QStringLiteral("Eroare salvare"));
    }
}

// recordKeys holds two keys for each report section: section s and selection k sit at index 2s+k,
// so section 1, selection 1 is index 3. value() gives an empty string past the end, so a key
// present in only one test counts as changed. Each line reads "heading, label: before -> after".
QStringList ChangedSections(const TKeptTest& first, const TKeptTest& second)
{
    QStringList changed;
    for (std::size_t section = 0; section < ReportSections.size(); ++section) {
        for (int selection = 0; selection < 2; ++selection) {
            const qsizetype at = static_cast<qsizetype>(2 * section) + selection;
            const QString before = first.recordKeys.value(at);
            const QString after = second.recordKeys.value(at);
            if (before == after)
                continue;
            changed << QStringLiteral("%1, %2: %3 -> %4")
                           .arg(Latin1(ReportSections[section].heading), Latin1(SelectionLabels[selection]),
                                before, after);
        }
    }
    return changed;
}

// first is shown as A and second as B, both in the caption and in the chart columns.
void ShowComparison(QWidget* parent, const TKeptTest& first, const TKeptTest& second)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ComparaDialog1"));
    dialog.setWindowTitle(QStringLiteral("Compararea a doua teste"));
    dialog.setAccessibleName(QStringLiteral("Compararea a dou\u0103 teste"));

    auto* caption = new QLabel(QStringLiteral("A: %1\nB: %2").arg(TestCaption(first), TestCaption(second)));
    caption->setObjectName(QStringLiteral("ComparaTeste1"));
    caption->setTextFormat(Qt::PlainText);

    // One row a colour, its swatch and name first; its position (1 = preferred most) in each
    // selection of each test.
    const QString orders[4] = {first.order1, first.order2, second.order1, second.order2};
    // There is one row per colour and four columns in the same order as orders: A's two
    // selections, then B's.
    auto* chart = new QTableWidget(TTestState::ColourCount, 4);
    chart->setObjectName(QStringLiteral("ComparaTabel1"));
    chart->setAccessibleName(QStringLiteral("Pozi\u021Bia fiec\u0103rei culori \u00een fiecare selec\u021Bie"));
    chart->setHorizontalHeaderLabels({QStringLiteral("A, ") + Latin1(SelectionLabels[0]),
                                      QStringLiteral("A, ") + Latin1(SelectionLabels[1]),
                                      QStringLiteral("B, ") + Latin1(SelectionLabels[0]),
                                      QStringLiteral("B, ") + Latin1(SelectionLabels[1])});
    chart->setEditTriggers(QAbstractItemView::NoEditTriggers);
    chart->setSelectionMode(QAbstractItemView::NoSelection);
    chart->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int colour = 0; colour < TTestState::ColourCount; ++colour) {
        const std::u16string_view name = ColourCaptions[static_cast<std::size_t>(colour)];
        auto* header = new QTableWidgetItem(QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size())));
        QPixmap swatch(16, 16);
        swatch.fill(BlockColour(colour));
        // The row header shows the colour's name beside a 16×16 swatch of its colour.
        header->setIcon(QIcon(swatch));
        chart->setVerticalHeaderItem(colour, header);
        for (int column = 0; column < 4; ++column) {
            const int position = PositionOf(orders[column], colour);
            // A colour missing from an order shows "-" and keeps the default background.
            auto* cell = new QTableWidgetItem(position ? QString::number(position) : QStringLiteral("-"));
            cell->setTextAlignment(Qt::AlignCenter);
            // The preferred positions stand out: the darker, the nearer the top.
            if (position) {
                // Position 1 gives 255 - 7·18 = 129, the darkest blue (129,129,255). Position 8
                // gives 255, which is white.
                const int shade = 255 - (8 - position) * 18;
                cell->setBackground(QColor(shade, shade, 255));
            }
            chart->setItem(colour, column, cell);
        }
    }
    chart->resizeColumnsToContents();
    // The minimum height is the header plus every colour row plus 4 pixels, so all rows show
    // without scrolling.
    chart->setMinimumHeight(chart->horizontalHeader()->sizeHint().height() +
                            TTestState::ColourCount * chart->verticalHeader()->defaultSectionSize() + 4);

    auto* changedLabel = new QLabel(QStringLiteral("Sectiuni schimbate de la A la B:"));
    auto* changed = new QListWidget;
    changed->setObjectName(QStringLiteral("SectiuniSchimbate1"));
    changed->setAccessibleName(QStringLiteral("Sec\u021Biuni schimbate"));
    const QStringList sections = ChangedSections(first, second);
    // A list with no changes gets a single placeholder item instead of staying blank.
    if (sections.isEmpty())
        changed->addItem(QStringLiteral("nici una"));
    else
        changed->addItems(sections);
    changedLabel->setBuddy(changed);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Inchide"));
    // The Close button has the reject role, so only rejected needs connecting.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(caption);
    layout->addWidget(chart);
    layout->addWidget(changedLabel);
    layout->addWidget(changed);
    layout->addWidget(buttons);
    // The width is the chart's columns plus its row header plus 360 pixels of room; the height
    // comes from the size hint.
    dialog.resize(chart->horizontalHeader()->length() + chart->verticalHeader()->width() + 360,
                  dialog.sizeHint().height());
    dialog.exec();
}

} // namespace tevrani
