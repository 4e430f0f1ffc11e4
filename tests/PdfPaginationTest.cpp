// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf/PdfPagination.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tevrani;

namespace {

// A block of `rows` rows one unit high, with no space around it.
TPdfBlock Block(std::size_t rows, bool heading = false, int record = -1)
{
    TPdfBlock block;
    block.rows.assign(rows, TPdfRow{1, {}});
    block.heading = heading;
    block.record = record;
    return block;
}

// The pages as text: a letter a row ('a' the first block, 'b' the second, ...; '*' a
// continuation heading), a '|' between pages.
std::string Layout(const std::vector<TPdfBlock>& blocks, const std::vector<TPdfBlock>& continuations,
                   qreal pageHeight)
{
    std::string text;
    for (const auto& page : Paginate(blocks, continuations, 0, pageHeight)) {
        if (!text.empty())
            text += '|';
        for (const TPdfPlacedRow& placed : page) {
            char letter = '*';
            for (std::size_t b = 0; b < blocks.size(); ++b) {
                for (const TPdfRow& row : blocks[b].rows)
                    if (&row == placed.row)
                        letter = static_cast<char>('a' + b);
            }
            text += letter;
        }
    }
    return text;
}

TEST(PdfPagination, NoLineAloneAtTheFootOrTheTopOfAPage)
{
    const struct {
        const char* description;
        std::vector<TPdfBlock> blocks;
        const char* pages;  // on pages of 6 rows
    } cases[] = {
        {"what fits stays", {Block(3), Block(3)}, "aaabbb"},
        {"two rows at the foot, three at the top", {Block(4), Block(5)}, "aaaabb|bbb"},
        {"not the last row alone at the top", {Block(3), Block(4)}, "aaabb|bb"},
        {"not the first row alone at the foot", {Block(5), Block(4)}, "aaaaa|bbbb"},
        {"three rows are never broken", {Block(4), Block(3)}, "aaaa|bbb"},
        {"a long one over pages", {Block(2), Block(13)}, "aabbbb|bbbbbb|bbb"},
        {"a heading with the start of what follows", {Block(4), Block(1, true), Block(4)},
         "aaaa|bcccc"},
        {"headings in a row move together", {Block(3), Block(1, true), Block(1, true), Block(3)},
         "aaa|bcddd"},
        {"taller than a page is cut", {Block(8, true)}, "aaaaaa|aa"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Layout(c.blocks, {}, 6), c.pages) << c.description;
}

TEST(PdfPagination, ARecordGoesOnUnderItsContinuationHeading)
{
    // Record 0: a heading and two paragraphs; then a block of no record.
    const std::vector<TPdfBlock> continuations = {Block(1, true, 0)};
    const struct {
        const char* description;
        std::vector<TPdfBlock> blocks;
        const char* pages;  // on pages of 6 rows
    } cases[] = {
        {"broken inside a paragraph", {Block(1, true, 0), Block(7, false, 0)}, "abbbbb|*bb"},
        {"broken between its blocks", {Block(1, true, 0), Block(5, false, 0), Block(3, false, 0)},
         "abbbbb|*ccc"},
        {"not after it has ended", {Block(1, true, 0), Block(5, false, 0), Block(3)}, "abbbbb|ccc"},
        {"not before it has begun", {Block(4), Block(1, true, 0), Block(3, false, 0)},
         "aaaa|bccc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Layout(c.blocks, continuations, 6), c.pages) << c.description;
}

} // namespace
