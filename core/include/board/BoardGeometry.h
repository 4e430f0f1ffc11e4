// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>

namespace tevrani {

// Where the eight blocks of the colour board lie for a board of W x H pixels, and which block
// a press hits. Two rows of four blocks: block b shows colour b, in row b / 4 and column b % 4.
// The geometry is computed anew from the board's size at every paint and every press.

// A colour in the 0x00BBGGRR encoding that the board's colours are given in.
using TColor = std::uint32_t;

constexpr int TColorRed(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int TColorGreen(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int TColorBlue(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }

// Display colours by colour number: grey, blue, green, red, yellow, violet, brown, black.
inline constexpr std::array<TColor, 8> ColourTable = {
    0xCACACA, 0xE3042C, 0x007C20, 0x0040F9, 0x00FFFF, 0xFF06F9, 0x014889, 0x000000,
};

// The board behind the blocks, and the background of the rank numbers.
inline constexpr TColor BoardBackground = 0x797979;

// A block's rectangle; the block covers the pixels left .. right-1 and top .. bottom-1.
struct TRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

// The rectangle of block b (0..7) on a board of `width` x `height` pixels (never negative).
// Integer arithmetic, each product formed before its division, every division truncating.
TRect BlockRect(int block, int width, int height);

// The block whose interior holds (x, y): left < x < right and top < y < bottom, all strict, so
// a block's first column and first row are painted but not hit. -1 when no block is hit.
int BlockAt(int x, int y, int width, int height);

} // namespace tevrani
