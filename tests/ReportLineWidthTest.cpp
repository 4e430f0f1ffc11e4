// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every line of the interpretation files shows whole in the report view at the window's starting
// size: the view's own text layout, not a count of characters, decides. The reports of a set of
// tests together show every record of every file; each report line that a record gives must be
// laid out as one line of the view.
//
// The files are the shipped ones in data/, or those of the folder named by the environment
// variable TEVRANI_LINE_WIDTH_DATA (to try a rewrite before it lands).
//
// The view asks for "MS Sans Serif" at 13 pixels. On Debian 12 with the packages of ./test that
// face is not installed and fontconfig gives DejaVu Sans, 13 pixels (QFontInfo), the widest of
// the usual sans-serif faces; the view's viewport is then 501 pixels wide and a line of at most
// 493 pixels fits (4 pixels of document margin on each side); trailing spaces may run past it.

#include "app/MainWindow.h"
#include "app/TevraniApplication.h"
#include "report/InterpretationFile.h"
#include "report/ReportAssembly.h"
#include "report/Windows1250.h"
#include "platform/UserLocale.h"
#include "tests/WidgetTestSupport.h"

#include <QAction>
#include <QFontInfo>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <set>

using namespace tevrani;

namespace {

namespace fs = std::filesystem;

fs::path DataDirectory()
{
    const QByteArray chosen = qgetenv("TEVRANI_LINE_WIDTH_DATA");
    return chosen.isEmpty() ? fs::path(TEVRANI_DATA_DIR) : fs::path(chosen.toStdString());
}

// The key that section `section` of a report looks up for a selection in `order`.
std::pair<int, int> SectionKey(const TPreferenceOrder& order, std::size_t section)
{
    const TReportSection& s = ReportSections[section];
    return {order[static_cast<std::size_t>(s.firstPosition - 1)],
            order[static_cast<std::size_t>(s.secondPosition - 1)]};
}

// Preference orders whose reports together look up every pair of every file: each time the
// order that looks up the most pairs not yet looked up, the first such in lexical order.
std::vector<TPreferenceOrder> OrdersCoveringEveryRecord()
{
    std::array<std::array<bool, 64>, ReportSections.size()> seen{};
    std::size_t missing = ReportSections.size() * 56;
    std::vector<TPreferenceOrder> orders;
    while (missing > 0) {
        TPreferenceOrder order{};
        std::iota(order.begin(), order.end(), 0);
        TPreferenceOrder best = order;
        std::size_t bestNew = 0;
        do {
            std::size_t fresh = 0;
            for (std::size_t s = 0; s < ReportSections.size(); ++s) {
                const auto [first, second] = SectionKey(order, s);
                fresh += seen[s][static_cast<std::size_t>(first * 8 + second)] ? 0 : 1;
            }
            if (fresh > bestNew) {
                bestNew = fresh;
                best = order;
            }
        } while (bestNew < ReportSections.size() && std::next_permutation(order.begin(), order.end()));
        for (std::size_t s = 0; s < ReportSections.size(); ++s) {
            const auto [first, second] = SectionKey(best, s);
            seen[s][static_cast<std::size_t>(first * 8 + second)] = true;
        }
        missing -= bestNew;
        orders.push_back(best);
    }
    if (orders.size() % 2 != 0)
        orders.push_back(orders.back());
    return orders;
}

// The lines of a file, without their line ends.
std::vector<std::string> FileLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string TrimmedRight(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// One report line that a record gives, and where it comes from.
struct TRecordLine {
    std::string bytes;  // as rendered
    std::size_t fileLine = 0;  // 1-based; the key line for the headings
};

// The rendering of record (first, second) of `fileName`, each line with the file line it shows.
std::vector<TRecordLine> RecordLines(const std::string& bytes, const std::string& fileName,
                                     int first, int second)
{
    TReportLines rendered;
    RenderRecord(bytes, fileName, first, second, UserDecimalSeparator(), rendered);
    const std::vector<std::string> lines = FileLines(bytes);
    const std::string key = {'*', static_cast<char>('0' + first), static_cast<char>('0' + second)};
    std::size_t at = 0;
    while (at < lines.size() && lines[at].compare(0, 3, key) != 0)
        ++at;
    std::vector<TRecordLine> result;
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        const std::string text = TrimmedRight(rendered[i]);
        // The pair heading and the subheadings are the program's; they belong to the key line.
        const bool heading = i == 0 || text == "Interpretare fiziologica:" ||
                             text == "Interpretare psihologica:" || text == "Concluzie:";
        if (!heading && !text.empty()) {
            std::size_t line = at;
            while (line < lines.size() && lines[line].find(text) == std::string::npos)
                ++line;
            if (line < lines.size())
                at = line;
        }
        result.push_back({rendered[i], at + 1});
    }
    return result;
}

void TakeTest(MainWindow& window, const TPreferenceOrder& order1, const TPreferenceOrder& order2)
{
    Action(window, "Incepe1")->trigger();
    RankAll(window, std::vector<int>(order1.begin(), order1.end()));
    RankAll(window, std::vector<int>(order2.begin(), order2.end()));
}

} // namespace

class ReportLineWidthTest : public QObject {
    Q_OBJECT

private slots:
    void everyFileLineShowsOnOneLineOfTheView();
};

void ReportLineWidthTest::everyFileLineShowsOnOneLineOfTheView()
{
    const fs::path data = DataDirectory();
    TWorkingDir dir(false);
    std::map<std::string, std::string> files;
    for (const std::string_view name : InterpretationFileNames) {
        const std::string fileName(name);
        try {
            files[fileName] = ReadInterpretationFile(data / fileName);
        } catch (const EInterpretationFileError& error) {
            QFAIL(error.what());
        }
        WriteBytes(dir / fileName, files[fileName]);
    }

    MainWindow window;
    QVERIFY(ShowAndWait(window));
    QCOMPARE(window.centralWidget()->size(), QSize(517, 341));
    const QPlainTextEdit* view = ReportView(window);
    const QString face = QFontInfo(view->font()).family();

    const std::vector<TPreferenceOrder> orders = OrdersCoveringEveryRecord();
    std::set<std::tuple<std::string, int, int>> checked;
    QStringList failures;
    qreal widest = 0;
    QString widestWhere;

    for (std::size_t test = 0; test < orders.size(); test += 2) {
        const std::array<TPreferenceOrder, 2> selections = {orders[test], orders[test + 1]};
        TakeTest(window, selections[0], selections[1]);
        QVERIFY(view->isVisible());
        QApplication::processEvents();

        const TReportLines& report = window.reportLines();
        QTextDocument* document = view->document();
        QCOMPARE(document->blockCount(), int(report.size()));
        auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document->documentLayout());
        QVERIFY(layout);
        // Lines are laid out at the width the user sees: the viewport less the margins.
        const qreal lineWidth = view->viewport()->width() - 2 * document->documentMargin();

        // Each record of the report, found in order after the one before it.
        std::size_t cursor = 0;
        for (std::size_t s = 0; s < ReportSections.size(); ++s) {
            for (const TPreferenceOrder& order : selections) {
                const std::string fileName(ReportSections[s].fileName);
                const auto [first, second] = SectionKey(order, s);
                const std::vector<TRecordLine> record =
                    RecordLines(files[fileName], fileName, first, second);
                QVERIFY2(!record.empty(), qPrintable(QStringLiteral("%1 has no record *%2%3")
                                                         .arg(QString::fromStdString(fileName))
                                                         .arg(first)
                                                         .arg(second)));
                std::size_t start = cursor;
                while (start + record.size() <= report.size() &&
                       !std::equal(record.begin(), record.end(), report.begin() + long(start),
                                   [](const TRecordLine& a, const std::string& b) { return a.bytes == b; }))
                    ++start;
                QVERIFY(start + record.size() <= report.size());
                cursor = start + record.size();
                if (!checked.insert({fileName, first, second}).second)
                    continue;

                for (std::size_t i = 0; i < record.size(); ++i) {
                    const QTextBlock block = document->findBlockByNumber(int(start + i));
                    layout->ensureBlockLayout(block);
                    const QTextLayout* text = block.layout();
                    QVERIFY(text->lineCount() >= 1);
                    QCOMPARE(text->lineAt(0).width(), lineWidth);
                    const QString where = QStringLiteral("%1 *%2%3 line %4")
                                              .arg(QString::fromStdString(fileName))
                                              .arg(first)
                                              .arg(second)
                                              .arg(record[i].fileLine);
                    if (text->lineAt(0).naturalTextWidth() > widest && text->lineCount() == 1) {
                        widest = text->lineAt(0).naturalTextWidth();
                        widestWhere = where;
                    }
                    if (text->lineCount() != 1)
                        failures << QStringLiteral("%1: %2 lines in the view: \"%3\"")
                                        .arg(where)
                                        .arg(text->lineCount())
                                        .arg(QString::fromStdU16String(Windows1250ToUtf16(
                                                         TrimmedRight(record[i].bytes))));
                }
            }
        }
    }
    QCOMPARE(checked.size(), ReportSections.size() * 56);
    qInfo("%s, viewport %d px; widest file line shown: %.0f px (%s); %lld reports",
          qPrintable(face), view->viewport()->width(), widest, qPrintable(widestWhere),
          static_cast<long long>(orders.size() / 2));
    // Every failure on a line of its own: the message of a failed check is cut short.
    for (const QString& failure : std::as_const(failures))
        qWarning("%s", qPrintable(failure));
    QVERIFY2(failures.isEmpty(),
             qPrintable(QStringLiteral("%1 file lines wrap in the report view at 517 x 341 in %2, "
                                       "the first: %3")
                            .arg(failures.size())
                            .arg(face, failures.value(0))));
}

int main(int argc, char* argv[])
{
    UseFreshConfigFolder();
    TTevraniApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Test Tevrani"));
    ReportLineWidthTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ReportLineWidthTest.moc"
