// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The printable report: one whole PDF report (assembly, layout, swatches, fonts embedded), next
// to what it is held against: Qt's PDF writer setting the same report text as plain paragraphs
// on the same page size. Both write into memory, on the offscreen platform.

#include "bench/BenchNames.h"

#include "report/ReportAssembly.h"
#include "report/ReportLines.h"
#include "pdf/PdfReport.h"
#include "pdf/ReportText.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

using namespace tevrani;

namespace {

const std::filesystem::path kDataDirectory = TEVRANI_DATA_DIR;
const TPreferenceOrder kSelection1 = {3, 1, 2, 4, 5, 0, 6, 7};
const TPreferenceOrder kSelection2 = {1, 3, 2, 4, 5, 6, 0, 7};

// The application that fonts and painting need, made once and kept to the end of the run.
void NeedGuiApplication()
{
    static int count = 3;
    static char program[] = "tevrani-bench";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* arguments[] = {program, option, platform, nullptr};
    static const QGuiApplication* application = new QGuiApplication(count, arguments);
    benchmark::DoNotOptimize(application);
}

void BM_PdfPlainParagraphs(benchmark::State& state)
{
    NeedGuiApplication();
    TReportLines lines;
    AssembleReport(kSelection1, kSelection2, kDataDirectory, '.', lines);
    QString text;
    for (const std::string& line : lines)
        text += DecodeReportText(line) + QLatin1Char('\n');
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(11);

    qsizetype size = 0;
    for (auto _ : state) {
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QTextDocument document;
        document.setDefaultFont(font);
        document.setPlainText(text);
        document.print(&writer);
        buffer.close();
        size = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_PdfReport(benchmark::State& state)
{
    NeedGuiApplication();
    const TPdfReportHead head{QDateTime::fromSecsSinceEpoch(1797206400, Qt::UTC),
                              QStringLiteral("Ion Popescu")};
    qsizetype size = 0;
    for (auto _ : state) {
        TReportLines lines;
        TReportRecordPlaces places;
        AssembleReport(kSelection1, kSelection2, kDataDirectory, '.', lines, &places);
        const QByteArray pdf = PdfReport(kSelection1, kSelection2, lines, places, head);
        size = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    if (size == 0)
        state.SkipWithError("no PDF");
    state.counters["bytes"] = static_cast<double>(size);
}

} // namespace

BENCHMARK(BM_PdfPlainParagraphs)->Name(kPdfPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfReport)->Name(kPdfReport)->Unit(benchmark::kMillisecond);
