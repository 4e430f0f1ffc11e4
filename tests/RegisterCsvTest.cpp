// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The CSV for a spreadsheet, read back by Python's csv module, and the study tables that import
// reads.

#include "register/RegisterCsv.h"
#include "tests/TestFiles.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace tevrani;

namespace {

// The rows of a CSV file as Python's csv module reads them with `separator`.
std::vector<QStringList> PythonRows(const std::string& path, char separator)
{
    // Checks CSV export by letting an independent parser, Python's csv module, read back the bytes
    // TestsCsv wrote, and checks ParseImportTable on good and bad study tables. PythonRows runs
    // python3 on the file and hands each cell back hex-encoded, so quotes, separators and line
    // breaks inside a cell come back intact and cannot break the framing. The spreadsheet test
    // writes two kept tests with each separator and compares every column, undoing only the
    // leading apostrophe.
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QStringLiteral(
        "import csv, sys\n"
        "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
        "    for row in csv.reader(f, delimiter=sys.argv[2]):\n"
        "        print('|'.join(cell.encode().hex() for cell in row))\n"),
        QString::fromStdString(path), QString(QLatin1Char(separator))});
    // Non-fatal checks, so a failed or hung python still reaches the caller's row-count assertion,
    // which reports it.
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    std::vector<QStringList> rows;
    for (const QByteArray& line : python.readAllStandardOutput().split('\n')) {
        // The output ends in '\n', so the split leaves a final empty element.
        if (line.isEmpty())
            continue;
        QStringList cells;
        for (const QByteArray& cell : line.split('|'))
            cells << QString::fromUtf8(QByteArray::fromHex(cell));
        rows.push_back(cells);
    }
    return rows;
}

TEST(RegisterCsv, ASpreadsheetReadsEveryFieldBack)
{
    TKeptTest test;
    test.id = 42;
    test.moment = QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9), Qt::UTC);
    // Starts with '=' and holds ';', ',', quotes and CRLF, so this one cell needs both formula
    // guarding and quoting under either separator.
    test.person = QStringLiteral("=Ștefănescu; \"Nae\",\r\nzis Țâță");
    test.order1 = QStringLiteral("31245067");
    test.order2 = QStringLiteral("13245607");
    test.note = QStringLiteral("-2+3 @acasa\tbine");
    for (int i = 0; i < 10; ++i)
        test.recordKeys << QStringLiteral("*%1%2").arg(i % 8).arg((i + 1) % 8);
    TKeptTest plain = test;
    plain.id = 7;
    // '@' also starts a formula, so the plain row's person is guarded too; its empty note shows an
    // empty cell passes unguarded.
    plain.person = QStringLiteral("@cmd");
    plain.note.clear();

    // The argument is the decimal separator, as the asserts show: a decimal comma gets ';' fields,
    // a decimal point gets ','.
    EXPECT_EQ(CsvSeparator(','), ';');
    EXPECT_EQ(CsvSeparator('.'), ',');
    for (const char separator : {';', ','}) {
        SCOPED_TRACE(separator);
        TTempDir dir;
        const QByteArray csv = TestsCsv({test, plain}, separator);
        EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
        WriteBytes(dir / "tests.csv", csv.toStdString());
        const auto rows = PythonRows((dir / "tests.csv").string(), separator);
        ASSERT_EQ(rows.size(), 3u);
        // 16 columns: id, moment, person, order1, order2, ten record keys and the note.
        EXPECT_EQ(rows[0].size(), 16);
        EXPECT_EQ(rows[0].front(), QStringLiteral("id"));
        for (const auto& [row, kept] : {std::pair{rows[1], &test}, std::pair{rows[2], &plain}}) {
            ASSERT_EQ(row.size(), 16);
            // What could start a formula carries a "'" before it; nothing else is changed.
            auto undone = [](const QString& cell) { return cell.startsWith(u'\'') ? cell.mid(1) : cell; };
            EXPECT_EQ(row[0], QString::number(kept->id));
            EXPECT_EQ(row[1], QStringLiteral("2026-05-06T07:08:09Z"));
            EXPECT_TRUE(row[2].startsWith(u'\''));
            EXPECT_EQ(undone(row[2]), kept->person);
            EXPECT_EQ(row[3], kept->order1);
            EXPECT_EQ(row[4], kept->order2);
            EXPECT_EQ(row.mid(5, 10), kept->recordKeys);
            EXPECT_EQ(undone(row[15]), kept->note);
        }
    }
}

TEST(RegisterCsv, ReadsAStudysTableOrNamesTheFirstBadLine)
{
    // Either separator, quoted fields over several lines, any column order, a byte-order mark.
    const auto rows = [] {
        QString error;
        auto read = ParseImportTable(
            "\xEF\xBB\xBF" "note;Person;order2;order1\r\n"
            ";P-001;13245607;31245067\r\n"
            "\"two\nlines; and \"\"quotes\"\"\";\"Ionescu, Ana\";76543210;01234567\r\n"
            "\r\n", &error);
        EXPECT_TRUE(read) << error.toStdString();
        // An empty vector on failure lets the size assertion fail instead of reading an empty
        // optional.
        return read.value_or(std::vector<TImportRow>{});
    }();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].person, QStringLiteral("P-001"));
    EXPECT_EQ(rows[0].order1, QStringLiteral("31245067"));
    EXPECT_EQ(rows[1].person, QStringLiteral("Ionescu, Ana"));
    EXPECT_EQ(rows[1].note, QStringLiteral("two\nlines; and \"quotes\""));
    // A row's line is where it starts: header on 1, first row on 2, the quoted two-line row on 3.
    EXPECT_EQ(rows[1].line, 3);

    // Each bad table is refused with a message naming the first bad line; the quoted "B\nC" cell
    // shows that line numbers count physical lines.
    const struct {
        const char* table;
        const char* error;
    } bad[] = {
        {"person,order1,order2\nA,01234567,76543210\n\"B\nC\",0123456,76543210\n", "linia 3: '0123456' nu este o ordine"},
        {"person,order1,order2\nA,01234567,76543211\n", "linia 2: '76543211' nu este o ordine"},
        {"person,order1,order2\nA,01234567,76543210,x\n", "linia 2: are 4 campuri, antetul are 3"},
        {"person,order1,order2\n\"A,01234567,76543210\n", "linia 2: ghilimelele deschise nu se inchid"},
        {"name,order1,order2\nA,01234567,76543210\n", "linia 1: antetul"},
        {"", "linia 1: lipseste randul de antet"},
        {"person,order1,order2\n\xC3\x28,01234567,76543210\n", "textul nu este UTF-8"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.table);
        QString error;
        EXPECT_FALSE(ParseImportTable(QByteArray(c.table), &error));
        // Prefix match, so the message may go on with more detail after the expected text.
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.error))) << error.toStdString();
    }
}

} // namespace
