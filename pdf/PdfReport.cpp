// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf/PdfReport.h"

#include "board/BoardGeometry.h"
#include "pdf/PdfDate.h"
#include "pdf/PdfFonts.h"
#include "pdf/PdfPagination.h"
#include "pdf/PdfTexts.h"
#include "pdf/ReportText.h"
#include "report/InterpretationFile.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace tevrani {

namespace {

const QString kTitle = PrintedTitle();

// The page, in millimetres: A4 portrait; the text between the margins, the foot line below it.
constexpr qreal kPageWidth = 210;
constexpr qreal kPageHeight = 297;
constexpr qreal kSideMargin = 20;
constexpr qreal kTopMargin = 20;
constexpr qreal kBottomMargin = 24;
constexpr qreal kFootRule = kPageHeight - 17;
constexpr qreal kFootText = kPageHeight - 15.5;

// The writer's device units per inch: fine enough that rounding never shows.
constexpr int kResolution = 1200;

constexpr qreal Mm(qreal millimetres) { return millimetres * kResolution / 25.4; }
constexpr qreal Pt(qreal points) { return points * kResolution / 72.0; }

// Two faces: Liberation Sans Bold for headings and numbers, Liberation Serif for text. Each
// further face would cost the writer about 2 ms, a sixth of the whole document: to embed a face
// it maps every character of the Basic Multilingual Plane to the face's glyphs.
const QString kSerif = QStringLiteral("Liberation Serif");
const QString kSans = QStringLiteral("Liberation Sans");

// How a kind of text is set. Sizes and spaces in points; `leading` is the line pitch as a
// multiple of the font's own line spacing. A heading is never broken across pages and stands on
// the same page as the start of what follows it (TPdfBlock).
struct TStyle {
    const QString* family;
    qreal size;
    QFont::Weight weight;
    bool italic;
    QColor colour;
    qreal before;
    qreal after;
    qreal leading;
    bool heading;
    Qt::Alignment alignment = Qt::AlignLeft;
};

const QColor kInk(0x22, 0x22, 0x22);
const QColor kNavy(0x1F, 0x3A, 0x5F);
const QColor kMuted(0x5A, 0x5A, 0x5A);
const QColor kRule(0xC5, 0xCC, 0xD6);
const QColor kSwatchEdge(0x80, 0x80, 0x80);

const TStyle kTitleStyle{&kSans, 22, QFont::Bold, false, kNavy, 0, 4, 1.0, true};
const TStyle kNameStyle{&kSerif, 14, QFont::Normal, false, kInk, 2, 0, 1.1, true};
const TStyle kDateStyle{&kSerif, 11, QFont::Normal, false, kMuted, 1, 0, 1.1, true};
const TStyle kSwatchHeadStyle{&kSans, 10.5, QFont::Bold, false, kMuted, 14, 5, 1.0, true};
const TStyle kGuideStyle{&kSerif, 10.5, QFont::Normal, false, kMuted, 12, 0, 1.2, false,
                         Qt::AlignJustify};
const TStyle kSectionStyle{&kSans, 14, QFont::Bold, false, kNavy, 22, 6, 1.05, true};
const TStyle kQuestionStyle{&kSerif, 10, QFont::Normal, false, kMuted, 0, 2, 1.1, true};
const TStyle kLabelStyle{&kSans, 9.5, QFont::Bold, false, kMuted, 12, 3, 1.0, true};
const TStyle kPairStyle{&kSans, 11.5, QFont::Bold, false, kInk, 2, 4, 1.1, true};
const TStyle kContinuationStyle{&kSans, 11.5, QFont::Bold, false, kMuted, 0, 6, 1.1, true};
const TStyle kSubheadingStyle{&kSans, 9.5, QFont::Bold, false, kNavy, 7, 2, 1.1, true};
const TStyle kParagraphStyle{&kSerif, 11, QFont::Normal, false, kInk, 0, 4, 1.22, false,
                             Qt::AlignJustify};
const TStyle kSwatchNumberStyle{&kSans, 10, QFont::Bold, false, kInk, 0, 0, 1.0, false};
const TStyle kSwatchNameStyle{&kSerif, 9.5, QFont::Normal, false, kInk, 0, 0, 1.0, false};
const TStyle kFootStyle{&kSerif, 9, QFont::Normal, false, kMuted, 0, 0, 1.0, false};

QFont StyleFont(const TStyle& style)
{
    QFont font(*style.family);
    font.setPointSizeF(style.size);
    font.setWeight(style.weight);
    font.setItalic(style.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QColor BoardColour(int colour)
{
    const TColor c = ColourTable[static_cast<std::size_t>(colour)];
    return QColor(TColorRed(c), TColorGreen(c), TColorBlue(c));
}

// A preference order as eight swatches in the board's colours across the text width, each with
// its position and the colour's name centred below it.
class TSwatchRow {
public:
    TSwatchRow(const TPreferenceOrder& order, const QPaintDevice* device)
        : order_(order),
          numberFont_(StyleFont(kSwatchNumberStyle), device),
          nameFont_(StyleFont(kSwatchNameStyle), device),
          numberHeight_(QFontMetricsF(numberFont_).height()),
          nameHeight_(QFontMetricsF(nameFont_).height())
    {
    }

    qreal Height() const { return kSide + kCaptionGap + numberHeight_ + nameHeight_; }

    void Draw(QPainter& painter, qreal top) const
    {
        const qreal gap = (Mm(kPageWidth - 2 * kSideMargin) - 8 * kSide) / 7;
        const qreal below = top + kSide + kCaptionGap;
        for (std::size_t k = 0; k < order_.size(); ++k) {
            const qreal x = Mm(kSideMargin) + static_cast<qreal>(k) * (kSide + gap);
            painter.setPen(QPen(kSwatchEdge, Pt(0.5)));
            painter.setBrush(BoardColour(order_[k]));
            painter.drawRoundedRect(QRectF(x, top, kSide, kSide), Mm(1), Mm(1));
            painter.setBrush(Qt::NoBrush);

            // The captions may use half the gap on either side.
            const QRectF number(x - gap / 2, below, kSide + gap, numberHeight_);
            const QRectF name = number.translated(0, numberHeight_);
            painter.setPen(kSwatchNumberStyle.colour);
            painter.setFont(numberFont_);
            painter.drawText(number, Qt::AlignHCenter | Qt::AlignTop, QString::number(k + 1));
            painter.setPen(kSwatchNameStyle.colour);
            painter.setFont(nameFont_);
            painter.drawText(name, Qt::AlignHCenter | Qt::AlignTop, PrintedColourName(order_[k]));
        }
    }

private:
    static constexpr qreal kSide = Mm(17.5);
    static constexpr qreal kCaptionGap = Pt(4);

    TPreferenceOrder order_;
    QFont numberFont_;
    QFont nameFont_;
    qreal numberHeight_;
    qreal nameHeight_;
};

// The document as a column of blocks (TPdfBlock), laid out once and then broken into pages.
class TDocument {
public:
    explicit TDocument(QPaintDevice* device) : device_(device) {}

    // A text in `style`, wrapped to the text width less `indent` (points); a word wider than
    // the line is broken where it reaches the margin. `chips` are colour numbers drawn as small
    // squares in the indent of the first line.
    void AddText(const TStyle& style, const QString& text, qreal indent = 0,
                 const std::vector<int>& chips = {})
    {
        blocks_.push_back(LayOut(style, text, indent, chips));
    }

    // The section heading: a text with a thin rule under it.
    void AddSectionHeading(const QString& text)
    {
        AddText(kSectionStyle, text);
        TPdfRow& last = blocks_.back().rows.back();
        const qreal textHeight = last.height;
        last.height += Pt(5);
        last.draw = [draw = last.draw, textHeight](QPainter& painter, qreal top) {
            draw(painter, top);
            DrawRule(painter, top + textHeight + Pt(3));
        };
    }

    // A rule across the text width, with `before` and `after` points of space.
    void AddRule(qreal before, qreal after)
    {
        blocks_.push_back({{{Pt(0.8), [](QPainter& painter, qreal top) {
                               DrawRule(painter, top + Pt(0.4));
                           }}},
                           Pt(before), Pt(after), false});
    }

    // A preference order as eight swatches in a row, each with its position and colour name
    // below it.
    void AddSwatches(const TPreferenceOrder& order)
    {
        const TSwatchRow row(order, device_);
        blocks_.push_back({{{row.Height(), [row](QPainter& painter, qreal top) {
                               row.Draw(painter, top);
                           }}},
                           0, Pt(4), true});
    }

    // The blocks added until EndRecord form one record: where a page break falls inside it, the
    // next page starts with `continuation`, set like the pair heading with its `chips`.
    void BeginRecord(const QString& continuation, const std::vector<int>& chips)
    {
        continuations_.push_back(LayOut(kContinuationStyle, continuation, kPairIndent, chips));
        record_ = static_cast<int>(continuations_.size()) - 1;
    }
    void EndRecord() { record_ = -1; }

    // Breaks the column into pages and draws them, each with its foot line, on `writer`.
    void Print(QPdfWriter& writer, QPainter& painter, const QString& footLeft)
    {
        const TPdfPages pages =
            Paginate(blocks_, continuations_, Mm(kTopMargin), Mm(kPageHeight - kBottomMargin));
        const QFont footFont(StyleFont(kFootStyle), device_);
        for (std::size_t page = 0; page < pages.size(); ++page) {
            if (page > 0)
                writer.newPage();
            for (const TPdfPlacedRow& placed : pages[page])
                placed.row->draw(painter, placed.top);

            // The page number at the right; at the left what the document is, shortened with
            // an ellipsis where a long name would run into the number.
            DrawRule(painter, Mm(kFootRule));
            painter.setFont(footFont);
            painter.setPen(kFootStyle.colour);
            const QFontMetricsF metrics(footFont, device_);
            const QString number = PrintedPageNumber(page + 1, pages.size());
            const QRectF foot(Mm(kSideMargin), Mm(kFootText), TextWidth(), metrics.height());
            const qreal room = TextWidth() - metrics.horizontalAdvance(number) - Mm(8);
            painter.drawText(foot, Qt::AlignLeft | Qt::AlignTop,
                             metrics.elidedText(footLeft, Qt::ElideRight, room));
            painter.drawText(foot, Qt::AlignRight | Qt::AlignTop, number);
        }
    }

    // The indent of a pair heading, in points: room for its two colour chips.
    static constexpr qreal kPairIndent = 24;

private:
    static qreal TextWidth() { return Mm(kPageWidth - 2 * kSideMargin); }

    TPdfBlock LayOut(const TStyle& style, const QString& text, qreal indent,
                     const std::vector<int>& chips)
    {
        const QFont font = StyleFont(style);
        auto layout = std::make_unique<QTextLayout>(text, font, device_);
        QTextOption option(style.alignment);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        const qreal left = Mm(kSideMargin) + Pt(indent);
        const qreal width = TextWidth() - Pt(indent);
        layout->beginLayout();
        for (qreal y = 0;;) {
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout->endLayout();

        const qreal pitch = QFontMetricsF(font, device_).lineSpacing() * style.leading;
        TPdfBlock block{{}, Pt(style.before), Pt(style.after), style.heading, record_};
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QColor colour = style.colour;
            block.rows.push_back({pitch, [=](QPainter& painter, qreal top) {
                const qreal lineTop = top + (pitch - line.height()) / 2;
                painter.setPen(colour);
                line.draw(&painter, QPointF(left, lineTop - line.y()));
                if (i == 0 && !chips.empty())
                    DrawChips(painter, chips, lineTop, line.ascent());
            }});
        }
        layouts_.push_back(std::move(layout));
        return block;
    }

    static void DrawRule(QPainter& painter, qreal y)
    {
        painter.setPen(QPen(kRule, Pt(0.6)));
        painter.drawLine(QPointF(Mm(kSideMargin), y), QPointF(Mm(kPageWidth - kSideMargin), y));
    }

    // Two small squares in the colours of a pair, beside a heading's first line.
    static void DrawChips(QPainter& painter, const std::vector<int>& chips, qreal lineTop,
                          qreal ascent)
    {
        const qreal side = ascent * 0.72;
        const qreal top = lineTop + ascent - side;
        for (std::size_t i = 0; i < chips.size(); ++i) {
            painter.setPen(QPen(kSwatchEdge, Pt(0.4)));
            painter.setBrush(BoardColour(chips[i]));
            painter.drawRect(QRectF(Mm(kSideMargin) + static_cast<qreal>(i) * (side + Pt(2)), top,
                                    side, side));
        }
        painter.setBrush(Qt::NoBrush);
    }

    QPaintDevice* device_;
    std::vector<TPdfBlock> blocks_;
    std::vector<TPdfBlock> continuations_;  // by record
    int record_ = -1;                       // the record being added, -1 none
    std::vector<std::unique_ptr<QTextLayout>> layouts_;  // the text that the rows draw
};

// One text line of a record as it reads in a paragraph: decoded, with its line end's spaces
// and any other run of blanks reduced to nothing at the ends and one space inside.
QString ParagraphPart(const std::string& line)
{
    return DecodeReportText(line).simplified();
}

// A record's lines after its pair heading: its subheadings (where the assembly says they are) as
// headings, the text between them as paragraphs (a line with no text ends a paragraph).
void AddRecordText(TDocument& document, const TReportLines& lines, const TReportRecordPlace& place)
{
    QString paragraph;
    auto flush = [&] {
        if (!paragraph.isEmpty())
            document.AddText(kParagraphStyle, paragraph);
        paragraph.clear();
    };
    auto subheading = place.shape.subheadings.begin();
    for (std::size_t i = place.begin + 1; i < place.end; ++i) {
        const std::string& line = lines[i];
        if (subheading != place.shape.subheadings.end() && place.begin + subheading->first == i) {
            flush();
            document.AddText(kSubheadingStyle, PrintedSubheading(subheading->second));
            ++subheading;
            continue;
        }
        const QString part = ParagraphPart(line);
        if (part.isEmpty()) {
            flush();
            continue;
        }
        if (!paragraph.isEmpty())
            paragraph += QLatin1Char(' ');
        paragraph += part;
    }
    flush();
}

// A record where assembly placed it: its pair heading with the pair's colours, then its text.
// A pair that its file has no record of shows nothing, as in the report.
void AddRecord(TDocument& document, const TReportLines& lines, const TReportRecordPlace& place)
{
    if (place.begin == place.end)
        return;
    const QString note = PrintedFrequencyNote(place.shape.frequency);
    const std::vector<int> chips = {place.first, place.second};

    document.BeginRecord(PrintedContinuationHeading(place.first, place.second), chips);
    document.AddText(kPairStyle, PrintedPairHeading(place.first, place.second) + note,
                     TDocument::kPairIndent, chips);
    AddRecordText(document, lines, place);
    document.EndRecord();
}

// True when the two records are one pair of the same section with the same text.
bool SameRecord(const TReportLines& lines, const TReportRecordPlace& a, const TReportRecordPlace& b)
{
    return a.section == b.section && a.first == b.first && a.second == b.second &&
           std::equal(lines.begin() + static_cast<std::ptrdiff_t>(a.begin),
                      lines.begin() + static_cast<std::ptrdiff_t>(a.end),
                      lines.begin() + static_cast<std::ptrdiff_t>(b.begin),
                      lines.begin() + static_cast<std::ptrdiff_t>(b.end));
}

} // namespace

QByteArray PdfReport(const TPreferenceOrder& selection1, const TPreferenceOrder& selection2,
                     const TReportLines& lines, const TReportRecordPlaces& places,
                     const TPdfReportHead& given)
{
    [[maybe_unused]] static const int fontsLoaded = LoadFontsBesideProgram();
    const TPdfReportHead head{given.made, given.name.simplified()};
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        writer.setTitle(head.name.isEmpty() ? kTitle : kTitle + QStringLiteral(" \u2013 ") + head.name);
        writer.setCreator(QStringLiteral("tevrani-report"));

        TDocument document(&writer);
        document.AddText(kTitleStyle, kTitle);
        if (!head.name.isEmpty())
            document.AddText(kNameStyle, head.name);
        document.AddText(kDateStyle, RomanianDate(head.made.date()));
        const std::array<const TPreferenceOrder*, 2> orders = {&selection1, &selection2};
        for (std::size_t s = 0; s < orders.size(); ++s) {
            document.AddText(kSwatchHeadStyle, PrintedSelectionLabel(s));
            document.AddSwatches(*orders[s]);
        }
        document.AddText(kGuideStyle, PrintedReadingGuide());
        document.AddRule(10, 0);

        // The report as assembly placed it: each section's heading before its first record, a
        // record under its selection's label, and a text that both selections share once. The
        // frame's blank lines are the spaces between the blocks.
        for (std::size_t p = 0; p < places.size();) {
            const TReportRecordPlace& place = places[p];
            if (p == 0 || places[p - 1].section != place.section) {
                document.AddSectionHeading(PrintedSectionHeading(place.section));
                document.AddText(kQuestionStyle, PrintedSectionQuestion(place.section));
            }
            const bool shared = p + 1 < places.size() && SameRecord(lines, place, places[p + 1]);
            document.AddText(kLabelStyle, shared ? PrintedBothSelectionsLabel()
                                                 : PrintedSelectionLabel(place.selection));
            AddRecord(document, lines, place);
            p += shared ? 2 : 1;
        }

        QPainter painter(&writer);
        document.Print(writer, painter,
                       head.name.isEmpty() ? kTitle : kTitle + QStringLiteral("  \u00B7  ") + head.name);
        painter.end();
    }
    // Should a later Qt lay the file out otherwise, it keeps the writer's own date, which the
    // time-zone tests would show.
    SetPdfCreationDate(pdf, head.made);
    return pdf;
}

} // namespace tevrani
