// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf/PdfDate.h"

#include <QByteArrayView>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace tevrani {

namespace {

// The unsigned decimal number at `at` with exactly `digits` digits, or -1.
long long DigitsAt(const QByteArray& bytes, qsizetype at, qsizetype digits)
{
    if (at < 0 || at + digits > bytes.size())
        return -1;
    long long value = 0;
    const char* begin = bytes.constData() + at;
    const auto [end, error] = std::from_chars(begin, begin + digits, value);
    return error == std::errc() && end == begin + digits ? value : -1;
}

} // namespace

std::optional<QDateTime> PdfDocumentTime()
{
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (!epoch)
        return QDateTime::currentDateTime();
    const std::string_view text = epoch;
    long long seconds = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (text.empty() || text.front() == '-' || error != std::errc() ||
        end != text.data() + text.size() || seconds > 253402300799LL)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

// QPdfWriter dates the file by the clock, in local time with the zone's offset after it
// ("D:20261214020000+02'00'", or "...Z" in UTC), in the information dictionary that it writes
// first; every object after it is found through the cross-reference table at the end
// ("xref", "0 N", then N entries of exactly 20 bytes: a 10-digit offset, a generation, "n" or
// "f"), which "startxref" points to. A date of another length moves every later object.
bool SetPdfCreationDate(QByteArray& pdf, const QDateTime& moment)
{
    const QByteArray key = "/CreationDate (";
    const qsizetype keyAt = pdf.indexOf(key);
    if (keyAt < 0)
        return false;
    const qsizetype valueAt = keyAt + key.size();
    const qsizetype valueEnd = pdf.indexOf(')', valueAt);
    if (valueEnd < 0)
        return false;
    const QByteArray value =
        "D:" + moment.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + 'Z';
    if (value.size() != 17)
        return false;  // a year before 1000 or after 9999
    const qsizetype shift = value.size() - (valueEnd - valueAt);

    const QByteArray startKey = "startxref\n";
    const qsizetype startAt = pdf.lastIndexOf(startKey);
    const qsizetype numberAt = startAt + startKey.size();
    const qsizetype numberEnd = startAt < 0 ? -1 : pdf.indexOf('\n', numberAt);
    if (numberEnd < 0)
        return false;
    // The number may be followed by a blank before its line end.
    qsizetype digits = 0;
    while (numberAt + digits < numberEnd &&
           std::isdigit(static_cast<unsigned char>(pdf[numberAt + digits])))
        ++digits;
    const long long xrefAt = DigitsAt(pdf, numberAt, digits);
    if (digits == 0 || xrefAt <= valueEnd || xrefAt >= startAt ||
        !QByteArrayView(pdf).sliced(static_cast<qsizetype>(xrefAt)).startsWith("xref\n0 "))
        return false;
    const qsizetype countAt = static_cast<qsizetype>(xrefAt) + 7;
    const qsizetype countEnd = pdf.indexOf('\n', countAt);
    const long long count = countEnd < 0 ? -1 : DigitsAt(pdf, countAt, countEnd - countAt);
    const qsizetype entriesAt = countEnd + 1;
    if (count <= 0 || entriesAt + count * 20 > startAt)
        return false;

    QByteArray out = pdf;
    for (long long i = 0; i < count; ++i) {
        const qsizetype entry = entriesAt + static_cast<qsizetype>(i) * 20;
        const long long offset = DigitsAt(pdf, entry, 10);
        if (offset < 0 || pdf[entry + 10] != ' ' || pdf[entry + 16] != ' ' ||
            (pdf[entry + 17] != 'n' && pdf[entry + 17] != 'f'))
            return false;
        if (pdf[entry + 17] == 'n' && offset > keyAt) {
            const QByteArray moved = QByteArray::number(offset + shift).rightJustified(10, '0');
            if (moved.size() != 10)
                return false;
            out.replace(entry, 10, moved);
        }
    }
    // Back to front, so that each replacement leaves the earlier positions where they were.
    out.replace(numberAt, digits, QByteArray::number(xrefAt + shift));
    out.replace(valueAt, valueEnd - valueAt, value);
    pdf = out;
    return true;
}

} // namespace tevrani
