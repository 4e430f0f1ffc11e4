// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf/PdfTexts.h"

#include "board/ColourNames.h"
#include "pdf/ReportText.h"
#include "report/InterpretationFile.h"
#include "report/ReportSections.h"

#include <array>

namespace tevrani {

namespace {

// Escapes rather than the letters themselves, so that no compiler's idea of the source's code
// page can change them: \u0103 ă, \u00E2 â, \u00EE î, \u0219 ș, \u021B ț (comma below, as
// Romanian is written; DecodeReportText sets the records' text the same way).
constexpr std::array<const char16_t*, ReportSections.size()> kSectionHeadings = {
    u"Obiectivele dorite",
    u"Situa\u021Bia existent\u0103",
    u"Caracteristici re\u021Binute, comportament nepotrivit situa\u021Biei existente",
    u"Caracteristici reprimate sau \u00EEnc\u0103rcate de anxietate",
    u"Problema actual\u0103, comportament ap\u0103rut din cauza stresului",
};

// The frame of the printed report, written to the authors' guide like the records (its section
// 10, "The printed report's frame") and read with them.
constexpr const char16_t* kReadingGuide =
    u"A\u021Bi ales culorile de dou\u0103 ori; r\u00E2ndurile de mai sus arat\u0103 "
    u"selec\u021Biile \u00EEn ordinea preferin\u021Bei. Fiecare selec\u021Bie este "
    u"citit\u0103 separat; o etichet\u0103 arat\u0103 la care se refer\u0103 fiecare text. "
    u"Acolo unde citirile difer\u0103, am\u00E2ndou\u0103 r\u0103m\u00E2n valabile: pot fi "
    u"dou\u0103 fe\u021Be ale aceluia\u0219i moment. Aceea\u0219i pereche de culori poate "
    u"ap\u0103rea \u00EEntr-o selec\u021Bie printre dorin\u021Be \u0219i \u00EEn "
    u"cealalt\u0103 printre lucrurile ocolite: ceva v\u0103 poate atrage \u0219i, \u00EEn "
    u"aceea\u0219i perioad\u0103, v\u0103 poate cere prea mult. Titlurile sec\u021Biunilor "
    u"sunt cele tradi\u021Bionale ale testului; r\u00E2ndul de sub fiecare spune mai simplu "
    u"la ce r\u0103spunde. Textele nu sunt o judecat\u0103 despre dumneavoastr\u0103, ci "
    u"sugestii de c\u00E2nt\u0103rit pe cont propriu sau, dac\u0103 dori\u021Bi, "
    u"\u00EEmpreun\u0103 cu persoana care v-a propus testul: p\u0103stra\u021Bi ce vi se "
    u"potrive\u0219te \u0219i l\u0103sa\u021Bi deoparte restul.";

// One question per section, in the same order as kSectionHeadings; PdfReport sets each in the
// quieter question style right under its section heading, and at() checks the index.
constexpr std::array<const char16_t*, ReportSections.size()> kSectionQuestions = {
    u"Ce urm\u0103ri\u021Bi: dorin\u021Bele \u0219i \u021Bintele spre care v\u0103 \u00EEndrepta\u021Bi.",
    u"Cum v\u0103 descurca\u021Bi \u00EEn prezent: ce folosi\u021Bi \u0219i pe ce v\u0103 sprijini\u021Bi.",
    u"Ce \u021Bine\u021Bi acum \u00EEn rezerv\u0103 \u2013 nu ce v\u0103 lipse\u0219te, ci ce a\u0219teapt\u0103 un alt prilej.",
    u"Ce ocoli\u021Bi acum \u0219i ce v\u0103 poate nelini\u0219ti, cu un g\u00E2nd sau o mic\u0103 sugestie la final.",
    u"Ce se poate petrece sub presiune, \u00EEntre ce a\u021Bi ales \u00EEnt\u00E2i \u0219i ce a\u021Bi ales la urm\u0103.",
};

// Reads a null-terminated UTF-16 constant from the tables above into a QString.
QString FromUtf16(const char16_t* text)
{
    return QString::fromUtf16(text);
}

} // namespace

QString PrintedTitle()
{
    return QStringLiteral("Test Tevrani \u2013 Interpret\u0103ri");
}

// Both numbers print as given: PdfReport passes the page counted from one and the page count, so
// the first of three pages reads "Pagina 1 din 3".
QString PrintedPageNumber(qsizetype page, qsizetype pages)
{
    return QStringLiteral("Pagina %1 din %2").arg(page).arg(pages);
}

// Day and year print unpadded and the month by its lowercase name, so 5 March 2026 gives "5 martie
// 2026"; month() runs 1 to 12, hence the - 1 to index kMonths.
QString RomanianDate(QDate date)
{
    static const std::array<const char*, 12> kMonths = {
        "ianuarie", "februarie", "martie",     "aprilie",   "mai",       "iunie",
        "iulie",    "august",    "septembrie", "octombrie", "noiembrie", "decembrie",
    };
    return QStringLiteral("%1 %2 %3")
        .arg(date.day())
        .arg(QLatin1String(kMonths[static_cast<std::size_t>(date.month() - 1)]))
        .arg(date.year());
}

QString PrintedSectionHeading(std::size_t section)
{
    // at() throws std::out_of_range for a section at or past ReportSections.size() rather than
    // reading beyond the table.
    return FromUtf16(kSectionHeadings.at(section));
}

QString PrintedSelectionLabel(std::size_t selection)
{
    // Selections are counted from zero in the code, so PdfReport's 0 and 1 print as selection 1
    // and selection 2.
    return QStringLiteral("Selec\u021Bia %1").arg(selection + 1);
}

QString PrintedBothSelectionsLabel()
{
    return QStringLiteral("Selec\u021Biile 1 \u0219i 2");
}

QString PrintedColourName(int colour)
{
    // A negative colour converts to a huge size_t and is caught by at() like any number past the
    // table.
    const std::u16string_view name = ColourCaptions.at(static_cast<std::size_t>(colour));
    // The length is passed explicitly because a u16string_view need not end in a null.
    return QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
}

QString PrintedPairHeading(int first, int second)
{
    // Only the second name is lowercased, so the pair reads as one phrase with a capital only at
    // its start.
    return PrintedColourName(first) + QStringLiteral(" + ") + PrintedColourName(second).toLower();
}

QString PrintedFrequencyNote(std::string_view frequency)
{
    // An empty frequency gives an empty note, and the pair heading stands alone.
    if (frequency.empty())
        return {};
    // Only %1 is a placeholder; the % after it stays literal, so "12" gives " (frecvența: 12%)".
    // The frequency's bytes are read as Latin-1.
    return QStringLiteral(" (frecven\u021Ba: %1%)")
        .arg(QString::fromLatin1(frequency.data(), static_cast<qsizetype>(frequency.size())));
}

QString PrintedContinuationHeading(int first, int second)
{
    // Set at the top of a page where a record goes on, so it repeats the pair heading with a
    // marker added.
    return PrintedPairHeading(first, second) + QStringLiteral(" (continuare)");
}

QString PrintedSubheading(TSubheading kind)
{
    switch (kind) {
    case TSubheading::Physiological: return QStringLiteral("Interpretare fiziologic\u0103");
    case TSubheading::Psychological: return QStringLiteral("Interpretare psihologic\u0103");
    // Conclusion breaks out to the final return, which also serves any value outside the three
    // enumerators.
    case TSubheading::Conclusion: break;
    }
    return QStringLiteral("Concluzie");
}

QString PrintedReadingGuide()
{
    return FromUtf16(kReadingGuide);
}

QString PrintedSectionQuestion(std::size_t section)
{
    return FromUtf16(kSectionQuestions.at(section));
}

} // namespace tevrani
