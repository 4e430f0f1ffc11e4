// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf/PdfTexts.h"

#include "pdf/ReportText.h"
#include "report/InterpretationFile.h"
#include "report/ReportSections.h"

#include <array>

namespace {

// Escapes rather than the letters themselves, so that no compiler's idea of the source's code
// page can change them: \u0103 ă, \u00E2 â, \u00EE î, \u015F ş, \u0163 ţ.
constexpr std::array<const char16_t*, ReportSections.size()> kSectionHeadings = {
    u"Obiectivele dorite",
    u"Situa\u0163ia existent\u0103",
    u"Caracteristici re\u0163inute, comportament nepotrivit situa\u0163iei existente",
    u"Caracteristici reprimate sau \u00EEnc\u0103rcate de anxietate",
    u"Problema actual\u0103, comportament ap\u0103rut din cauza stresului",
};

// The frame of the printed report, written to the authors' guide like the records (its section
// 10, "The printed report's frame") and read with them.
constexpr const char16_t* kReadingGuide =
    u"A\u0163i ales culorile de dou\u0103 ori, iar cele dou\u0103 r\u00E2nduri de mai sus "
    u"arat\u0103 cele dou\u0103 selec\u0163ii, \u00EEn ordinea preferin\u0163ei. Fiecare "
    u"selec\u0163ie este citit\u0103 separat, iar \u00EEn fiecare sec\u0163iune o "
    u"etichet\u0103 arat\u0103 selec\u0163ia la care se refer\u0103 textul. Acolo unde "
    u"cele dou\u0103 citiri difer\u0103, am\u00E2ndou\u0103 r\u0103m\u00E2n valabile. Ele "
    u"nu se contrazic, ci arat\u0103 dou\u0103 fe\u0163e ale aceluia\u015Fi moment, "
    u"a\u015Fa cum cineva poate dori, \u00EEn aceea\u015Fi perioad\u0103, \u015Fi "
    u"apropiere, \u015Fi un r\u0103gaz numai pentru sine. Textele nu sunt o judecat\u0103 "
    u"despre dumneavoastr\u0103, ci sugestii de c\u00E2nt\u0103rit \u015Fi de discutat: "
    u"p\u0103stra\u0163i ce vi se potrive\u015Fte, iar ce nu vi se potrive\u015Fte poate "
    u"fi, la r\u00E2ndul lui, un bun \u00EEnceput de discu\u0163ie.";

constexpr std::array<const char16_t*, ReportSections.size()> kSectionQuestions = {
    u"Ce urm\u0103ri\u0163i: dorin\u0163ele \u015Fi \u0163intele spre care v\u0103 \u00EEndrepta\u0163i.",
    u"Cum v\u0103 descurca\u0163i \u00EEn prezent: ce folosi\u0163i \u015Fi pe ce v\u0103 sprijini\u0163i.",
    u"Ce \u0163ine\u0163i acum \u00EEn rezerv\u0103 \u2013 nu ce v\u0103 lipse\u015Fte, ci ce a\u015Fteapt\u0103 un alt prilej.",
    u"Ce ocoli\u0163i acum \u015Fi ce v\u0103 poate nelini\u015Fti, cu un g\u00E2nd sau o mic\u0103 sugestie la final.",
    u"Ce se poate petrece sub presiune, \u00EEntre ce a\u0163i ales \u00EEnt\u00E2i \u015Fi ce a\u0163i ales la urm\u0103.",
};

constexpr std::array<const char16_t*, 8> kColourNames = {
    u"Gri", u"Albastru", u"Verde", u"Ro\u015Fu", u"Galben", u"Violet", u"Maro", u"Negru",
};

QString FromUtf16(const char16_t* text)
{
    return QString::fromUtf16(text);
}

} // namespace

QString PrintedSectionHeading(std::size_t section)
{
    return FromUtf16(kSectionHeadings.at(section));
}

QString PrintedSelectionLabel(std::size_t selection)
{
    return QStringLiteral("Selec\u0163ia %1").arg(selection + 1);
}

QString PrintedBothSelectionsLabel()
{
    return QStringLiteral("Selec\u0163iile 1 \u015Fi 2");
}

QString PrintedColourName(int colour)
{
    return FromUtf16(kColourNames.at(static_cast<std::size_t>(colour)));
}

QString PrintedPairHeading(int first, int second)
{
    return PrintedColourName(first) + QStringLiteral(" + ") + PrintedColourName(second).toLower();
}

QString PrintedFrequencyNote(std::string_view renderedRest)
{
    // The reader's one word without its diacritic; the number keeps the report's separator.
    constexpr std::string_view kPlain = " (frecventa: ";
    QString note = DecodeReportText(renderedRest);
    if (renderedRest.starts_with(kPlain))
        note.replace(0, static_cast<qsizetype>(kPlain.size()), QStringLiteral(" (frecven\u0163a: "));
    return note;
}

QString PrintedContinuationHeading(int first, int second)
{
    return PrintedPairHeading(first, second) + QStringLiteral(" (continuare)");
}

QString PrintedSubheading(std::string_view reportLine)
{
    if (reportLine == PhysiologicalHeading)
        return QStringLiteral("Interpretare fiziologic\u0103");
    if (reportLine == PsychologicalHeading)
        return QStringLiteral("Interpretare psihologic\u0103");
    if (reportLine == ConclusionHeading)
        return QStringLiteral("Concluzie");
    return {};
}

QString PrintedReadingGuide()
{
    return FromUtf16(kReadingGuide);
}

QString PrintedSectionQuestion(std::size_t section)
{
    return FromUtf16(kSectionQuestions.at(section));
}
