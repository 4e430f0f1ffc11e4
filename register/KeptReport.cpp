// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "register/KeptReport.h"

#include "report/InterpretationFile.h"
#include "report/NativeFile.h"
#include "report/RecordGrammar.h"
#include "report/ReportSections.h"

#include <QCryptographicHash>

#include <exception>

namespace tevrani {

// Each colour becomes one digit character, '0' plus its value, in the order's own sequence, so
// colours 3 then 1 give "31". ParseOrderText reads this text back.
QString OrderText(const TPreferenceOrder& order)
{
    QString text;
    for (const int colour : order)
        text += QChar(u'0' + colour);
    return text;
}

// The text is narrowed to Latin-1 and handed to ParseOrder. A true result from ParseOrder is taken
// as a rejection and gives no order; otherwise the order it filled is returned.
std::optional<TPreferenceOrder> ParseOrderText(const QString& text)
{
    // A character beyond Latin-1 becomes '?', which no order holds.
    TPreferenceOrder order{};
    if (ParseOrder(text.toLatin1().toStdString(), order))
        return std::nullopt;
    return order;
}

// One SHA-256 over the bytes of every file in InterpretationFileNames, read in that list's order
// and run together with nothing between them, returned as lowercase hex. A file that does not
// open, or a read that fails partway, gives an empty string rather than a partial hash.
QString InterpretationFingerprint(const std::filesystem::path& directory)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const std::string_view name : InterpretationFileNames) {
        TReadOnlyFile file(directory / std::filesystem::path(std::string(name)));
        if (file.State() != TReadOnlyFile::TState::Open)
            return {};
        char buffer[65536];
        // Reads 64 KiB at a time; a read of zero bytes ends this file and moves on to the next
        // name.
        for (;;) {
            std::size_t read = 0;
            if (!file.Read(buffer, sizeof buffer, read))
                return {};
            if (read == 0)
                break;
            hash.addData(QByteArrayView(buffer, static_cast<qsizetype>(read)));
        }
    }
    return QString::fromLatin1(hash.result().toHex());
}

TNewTest TestToKeep(const TPreferenceOrder& selection1, const TPreferenceOrder& selection2,
                   const TReportLines& lines, const TReportRecordPlaces& places,
                   const QString& fingerprint, const QString& person, const QString& note)
{
    TNewTest test;
    test.person = person;
    test.note = note;
    test.order1 = OrderText(selection1);
    test.order2 = OrderText(selection2);
    // The report is kept as the exact bytes ReportBytes makes from the lines, not as the lines
    // themselves.
    const std::string bytes = ReportBytes(lines);
    test.report = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    test.fingerprint = fingerprint;
    // One key per record place, in the order of `places`.
    for (const TReportRecordPlace& place : places)
        test.recordKeys << QString::fromStdString(RecordKey(place.first, place.second));
    test.layout = QString::fromStdString(PlacesText(places));
    return test;
}

std::optional<TNewTest> AssembleTestToKeep(const TPreferenceOrder& selection1,
                                          const TPreferenceOrder& selection2,
                                          const std::filesystem::path& directory,
                                          char decimalSeparator, const QString& fingerprint,
                                          const QString& person, const QString& note,
                                          QString* error)
{
    TReportLines lines;
    TReportRecordPlaces places;
    // The report is assembled before any test is built, so a failure returns no test at all.
    // `error` may be null, and then only the empty result tells of the failure. EFrequencyError is
    // caught first, so its own Text is what is shown.
    try {
        AssembleReport(selection1, selection2, directory, decimalSeparator, lines, &places);
    } catch (const EFrequencyError& e) {
        if (error)
            *error = QString::fromStdString(e.Text());
        return std::nullopt;
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromStdString(e.what());
        return std::nullopt;
    }
    return TestToKeep(selection1, selection2, lines, places, fingerprint, person, note);
}

} // namespace tevrani
