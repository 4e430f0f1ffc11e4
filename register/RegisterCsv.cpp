// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "register/RegisterCsv.h"

#include "report/ReportSections.h"
#include "register/KeptReport.h"

#include <QStringConverter>

namespace tevrani {

char CsvSeparator(char decimalSeparator)
{
    // A locale that writes "1,5" gets ';' between cells, so a decimal comma inside a cell is not
    // read as a cell break; every other decimal separator keeps ','.
    return decimalSeparator == ',' ? ';' : ',';
}

namespace {

// A cell as RFC 4180 writes it, neutralised first: a leading '=', '+', '-', '@', tab or CR
// would make a spreadsheet read the cell as a formula, so it gets a "'" before it.
QString Cell(QString text, QChar separator)
{
    // Only the first character is checked, and an empty cell stays empty. For example, "-3" is
    // written as "'-3" and "=A1" as "'=A1".
    if (!text.isEmpty()) {
        const QChar first = text.front();
        if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t'
            || first == u'\r')
            text.prepend(u'\'');
    }
    // Quoting comes after the prefix, so a cell that begins with CR gets both. Inner quotes are
    // doubled inside the outer pair: the text say "hi" is written as "say ""hi""".
    if (text.contains(separator) || text.contains(u'"') || text.contains(u'\n')
        || text.contains(u'\r')) {
        text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        text = u'"' + text + u'"';
    }
    return text;
}

} // namespace

// The header and every row have 5 + 2 × sections + 1 cells: id, the UTC moment, person, both
// orders, then two record-key columns per section named after the section's file and the
// selection, then the note. Rows end in CRLF. The UTF-8 text starts with a byte order mark so
// spreadsheet programs read it as UTF-8.
QByteArray TestsCsv(const std::vector<TKeptTest>& tests, char separator)
{
    const QChar sep = QLatin1Char(separator);
    QStringList header = {QStringLiteral("id"), QStringLiteral("data si ora (UTC)"),
                          QStringLiteral("persoana"), QStringLiteral("ordinea 1"),
                          QStringLiteral("ordinea 2")};
    for (const TReportSection& section : ReportSections) {
        for (int selection = 1; selection <= 2; ++selection)
            header << QStringLiteral("%1 selectia %2").arg(QLatin1String(section.fileName.data(),
                                                                          static_cast<qsizetype>(section.fileName.size())))
                          .arg(selection);
    }
    header << QStringLiteral("nota");
    QString text;
    auto row = [&](const QStringList& cells) {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i > 0)
                text += sep;
            text += Cell(cells[i], sep);
        }
        text += QStringLiteral("\r\n");
    };
    row(header);
    // recordKeys.value(i) gives an empty string past the end of the list. A test with fewer keys
    // still fills every key column, and keys beyond keyCount are not written, so each row keeps
    // the header's width.
    const qsizetype keyCount = static_cast<qsizetype>(2 * ReportSections.size());
    for (const TKeptTest& test : tests) {
        QStringList cells = {QString::number(test.id),
                             test.moment.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")),
                             test.person, test.order1, test.order2};
        for (qsizetype i = 0; i < keyCount; ++i)
            cells << test.recordKeys.value(i);
        cells << test.note;
        row(cells);
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

namespace {

// The fields of a CSV text as RFC 4180 reads them, each row with the line it begins on.
struct TCsvRow {
    int line = 0;
    QStringList fields;
};

// Works row by row. `line` counts every LF, including those inside quoted fields, so each row
// records the line it starts on and each error names the line where it arose. A lone CR also ends
// a row. A row that is a single empty field, as a blank line is, is dropped. Bad quoting stops the
// whole split with `*error` set, so `error` must point to a string.
std::optional<std::vector<TCsvRow>> SplitCsv(const QString& text, QChar separator, QString* error)
{
    std::vector<TCsvRow> rows;
    int line = 1;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        TCsvRow row;
        row.line = line;
        for (;;) {
            QString field;
            if (i < n && text[i] == u'"') {
                // Kept so that an unclosed quote is reported at the line where it opened, not at
                // the end of the text.
                const int opened = line;
                ++i;
                for (;;) {
                    if (i >= n) {
                        *error = QStringLiteral("linia %1: ghilimelele deschise nu se inchid").arg(opened);
                        return std::nullopt;
                    }
                    if (text[i] == u'"') {
                        // Two quotes in a row inside a quoted field stand for one quote character
                        // and do not close the field.
                        if (i + 1 < n && text[i + 1] == u'"') {
                            field += u'"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (text[i] == u'\n')
                        ++line;
                    field += text[i++];
                }
                // After the closing quote only the separator, CR, LF or the end of the text may
                // follow, so "ab"c is rejected.
                if (i < n && text[i] != separator && text[i] != u'\r' && text[i] != u'\n') {
                    *error = QStringLiteral("linia %1: dupa ghilimelele de inchidere urmeaza alt "
                                            "semn decat separatorul").arg(line);
                    return std::nullopt;
                }
            } else {
                while (i < n && text[i] != separator && text[i] != u'\r' && text[i] != u'\n') {
                    if (text[i] == u'"') {
                        *error = QStringLiteral("linia %1: ghilimele in mijlocul unui camp fara "
                                                "ghilimele").arg(line);
                        return std::nullopt;
                    }
                    field += text[i++];
                }
            }
            row.fields << field;
            // A separator always opens another field, so "a,b," gives three fields, the last one
            // empty.
            if (i < n && text[i] == separator) {
                ++i;
                continue;
            }
            if (i < n && text[i] == u'\r')
                ++i;
            if (i < n && text[i] == u'\n')
                ++i;
            ++line;
            break;
        }
        const bool blank = row.fields.size() == 1 && row.fields.front().isEmpty();
        if (!blank)
            rows.push_back(row);
    }
    return rows;
}

} // namespace

std::optional<std::vector<TImportRow>> ParseImportTable(const QByteArray& bytes, QString* error)
{
    // A leading UTF-8 byte order mark, as TestsCsv writes, is removed. The decode is strict, so
    // any invalid UTF-8 sequence rejects the whole table.
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder(data);
    if (decoder.hasError()) {
        *error = QStringLiteral("textul nu este UTF-8");
        return std::nullopt;
    }
    // The header decides the separator: the first ';' or ',' outside quotes.
    QChar separator = u',';
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u';' || c == u','))
            separator = c;
        if (!quoted && (c == u';' || c == u',' || c == u'\n'))
            break;
    }
    const auto rows = SplitCsv(text, separator, error);
    if (!rows)
        return std::nullopt;
    if (rows->empty()) {
        *error = QStringLiteral("linia 1: lipseste randul de antet (person, order1, order2, note)");
        return std::nullopt;
    }
    const QStringList& header = rows->front().fields;
    // Names are matched trimmed and case-insensitively, in any column order. With a repeated name,
    // the first column wins. The note column may be missing.
    auto column = [&](const char* name) {
        for (qsizetype i = 0; i < header.size(); ++i) {
            if (header[i].trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        }
        return qsizetype(-1);
    };
    const qsizetype person = column("person");
    const qsizetype order1 = column("order1");
    const qsizetype order2 = column("order2");
    const qsizetype note = column("note");
    if (person < 0 || order1 < 0 || order2 < 0) {
        *error = QStringLiteral("linia 1: antetul trebuie sa numeasca coloanele person, order1 si "
                                "order2 (si, daca vreti, note)");
        return std::nullopt;
    }
    std::vector<TImportRow> result;
    result.reserve(rows->size());
    // A table with a header and no data rows gives an empty list, not an error.
    for (std::size_t r = 1; r < rows->size(); ++r) {
        const TCsvRow& row = (*rows)[r];
        // Every data row must have exactly as many fields as the header; a shorter or longer row
        // stops the import.
        if (row.fields.size() != header.size()) {
            *error = QStringLiteral("linia %1: are %2 campuri, antetul are %3")
                         .arg(row.line).arg(row.fields.size()).arg(header.size());
            return std::nullopt;
        }
        TImportRow import;
        import.line = row.line;
        import.person = row.fields[person].trimmed();
        import.order1 = row.fields[order1].trimmed();
        import.order2 = row.fields[order2].trimmed();
        if (note >= 0)
            import.note = row.fields[note];
        // Both orders must pass ParseOrderText. The first bad one stops the whole import and
        // reports the line where its row starts, so no row of a faulty table is returned.
        for (const QString* order : {&import.order1, &import.order2}) {
            if (!ParseOrderText(*order)) {
                *error = QStringLiteral("linia %1: '%2' nu este o ordine (opt cifre 0-7, fiecare o data)")
                             .arg(row.line).arg(*order);
                return std::nullopt;
            }
        }
        result.push_back(import);
    }
    return result;
}

} // namespace tevrani
