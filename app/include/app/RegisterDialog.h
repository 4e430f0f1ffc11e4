// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "register/TestRegister.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;
class QTreeView;

namespace tevrani {

// The kept tests as a table, newest first: number, date and time in the user's zone, person, the
// two orders, note. The register is read once (List, without the reports); the filter by person
// works on what was read, so that each key answers at once however many tests there are.
class TKeptTestsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum TColumn { Number, Moment, Person, Order1, Order2, Note, ColumnCount };

    explicit TKeptTestsModel(QObject* parent = nullptr);

    void setTests(std::vector<TKeptTest> tests);
    // Shows only the tests whose person holds `filter` (case-insensitive, anywhere); empty: all.
    void setFilter(const QString& filter);

    // The test shown at `row`.
    const TKeptTest& test(int row) const { return all_[shown_[static_cast<std::size_t>(row)]]; }
    // The tests shown, in their order.
    std::vector<TKeptTest> shownTests() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<TKeptTest> all_;
    std::vector<std::size_t> shown_;
    QString filter_;
};

// "Registrul testelor...": the kept tests, a filter by person and the buttons "Deschide",
// "Compara", "Sterge" and "Exporta CSV...". The objects: the dialog "RegistruDialog1", the filter
// "FiltruEdit1", the list "TesteLista1", the buttons "Deschide1", "Compara1", "Sterge1",
// "ExportaCSV1"; the comparison "ComparaDialog1", the CSV's save dialog "SaveDialogCsv1".
//
// `reg` may be null: no register has been made yet, and the list is empty. "Deschide" closes the
// dialog with the test read whole (openedTest).
class TRegisterDialog : public QDialog {
    Q_OBJECT

public:
    TRegisterDialog(TTestRegister* reg, QWidget* parent = nullptr);

    // Reads the list from the register; false, after a box with the register's message, when it
    // cannot be read.
    bool load();

    // The test "Deschide" chose, with its report.
    const std::optional<TKeptTest>& openedTest() const { return opened_; }

    TKeptTestsModel* model() const { return model_; }
    QTreeView* view() const { return view_; }

private slots:
    void openSelected();
    void compareSelected();
    void removeSelected();
    void exportShown();
    void updateButtons();

private:
    std::vector<int> selectedRows() const;

    TTestRegister* reg_ = nullptr;
    TKeptTestsModel* model_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QTreeView* view_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* compare_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* export_ = nullptr;
    std::optional<TKeptTest> opened_;
};

// The comparison of two kept tests, `first` the older: for each colour its position in each
// selection of each test, and the sections whose records changed. Modal; returns when closed.
void ShowComparison(QWidget* parent, const TKeptTest& first, const TKeptTest& second);

// The sections whose record changed from `first` to `second` (their record keys differ), each as
// "<heading>, Selectia N: *ab -> *cd", in report order.
QStringList ChangedSections(const TKeptTest& first, const TKeptTest& second);

} // namespace tevrani
