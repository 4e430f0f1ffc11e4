// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf/PdfTexts.h"

#include "board/ColourNames.h"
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
    const std::u16string_view name = ColourCaptions.at(static_cast<std::size_t>(colour));
    return QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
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
