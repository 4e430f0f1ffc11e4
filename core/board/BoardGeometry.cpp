// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/BoardGeometry.h"

namespace tevrani {

TRect BlockRect(int block, int width, int height)
{
    // Example: width 480, height 300 gives a margin of 16, a block width of 100 and a block height
    // of 135. Block 1 then spans 132..232, and the rows start at 10 and 155.
    const int marginX = width / 30;
    const int blockWidth = (5 * width) / 24;
    const int blockHeight = (9 * height) / 20;

    TRect rect;
    rect.left = marginX + (marginX + blockWidth) * (block % 4);
    rect.right = rect.left + blockWidth;
    rect.top = block < 4 ? height / 30 : (height / 15) + blockHeight;
    rect.bottom = rect.top + blockHeight;
    return rect;
}

int BlockAt(int x, int y, int width, int height)
{
    for (int block = 0; block < 8; ++block) {
        const TRect r = BlockRect(block, width, height);
        // The comparisons are strict, so a press on a block's first column or row, or in a margin
        // or gap, falls through and yields -1.
        if (r.left < x && x < r.right && r.top < y && y < r.bottom)
            return block;
    }
    return -1;
}

} // namespace tevrani
