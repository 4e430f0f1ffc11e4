// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/BoardGeometry.h"

#include <gtest/gtest.h>

using namespace tevrani;

namespace {

// At the designed 517 x 341 size, the blocks form two rows of four. Block k lies in column k % 4;
// blocks 0..3 span y 11..164 and blocks 4..7 span y 175..328. Each column is 107 px wide, with 17
// px between neighbours, for example 17..124, then 141..248.
TEST(BoardGeometry, BlockRectsAtTheDesignedSize)
{
    const int columns[4][2] = {{17, 124}, {141, 248}, {265, 372}, {389, 496}};
    for (int block = 0; block < 8; ++block) {
        const TRect expected{columns[block % 4][0], block < 4 ? 11 : 175, columns[block % 4][1],
                             block < 4 ? 164 : 328};
        EXPECT_EQ(BlockRect(block, 517, 341), expected) << "block " << block;
    }
}

// A point on a block's rectangle edge belongs to no block; only strictly inner points hit it. Gaps
// between blocks and both board corners give -1.
TEST(BoardGeometry, HitTestEdgesAtTheDesignedSize)
{
    const struct {
        int x, y, block;
        const char* description;
    } cases[] = {
        {17, 50, -1, "left edge of grey"},
        {124, 50, -1, "right edge of grey"},
        {18, 50, 0, "just inside the left edge"},
        {123, 50, 0, "just inside the right edge"},
        {60, 11, -1, "top edge of the top row"},
        {60, 164, -1, "bottom edge of the top row"},
        {60, 12, 0, "just inside the top edge"},
        {60, 163, 0, "just inside the bottom edge"},
        {130, 50, -1, "gap between grey and blue"},
        {60, 170, -1, "gap between the rows"},
        {450, 300, 7, "black"},
        {200, 100, 1, "blue"},
        {300, 250, 6, "brown"},
        {0, 0, -1, "the corner"},
        {516, 340, -1, "the far corner"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BlockAt(c.x, c.y, 517, 341), c.block) << c.description;
}

// Here one block's right edge is the next block's left. That shared x hits neither block, while
// one pixel to either side hits its own block.
TEST(BoardGeometry, NarrowBoardBlocksTouchAndTheirCommonEdgeIsNobodys)
{
    // 29 px wide: no margin, blocks 6 px wide side by side (0-6, 6-12, 12-18, 18-24).
    const int w = 29, h = 100;
    EXPECT_EQ(BlockRect(0, w, h).left, 0);
    EXPECT_EQ(BlockRect(0, w, h).right, BlockRect(1, w, h).left);
    const int edge = BlockRect(1, w, h).left;
    const int y = 20;
    EXPECT_EQ(BlockAt(edge, y, w, h), -1);
    EXPECT_EQ(BlockAt(edge - 1, y, w, h), 0);
    EXPECT_EQ(BlockAt(edge + 1, y, w, h), 1);
}

// A 0 x 0 board gives -1 for x = -1, 0 and 1 at y 0.
TEST(BoardGeometry, AnEmptyBoardHasNoBlockToHit)
{
    for (int x = -1; x <= 1; ++x)
        EXPECT_EQ(BlockAt(x, 0, 0, 0), -1);
}

// Reads single channels from entries 1 and 6 of ColourTable and from BoardBackground to pin the
// colour encoding.
TEST(BoardGeometry, ColoursInTheirEncoding)
{
    EXPECT_EQ(TColorRed(ColourTable[1]), 44);
    EXPECT_EQ(TColorGreen(ColourTable[1]), 4);
    EXPECT_EQ(TColorBlue(ColourTable[1]), 227);
    EXPECT_EQ(TColorRed(ColourTable[6]), 137);
    EXPECT_EQ(TColorBlue(BoardBackground), 121);
}

} // namespace
