// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>

// The state of one run of the colour test: which rank the user gave each of the eight colours
// in each of the two successive selections, and the rules by which ranks are given and taken
// back. Colour numbers 0..7 are grey, blue, green, red, yellow, violet, brown, black.
//
// While a test is active, column SelectionIndex of RankTable holds exactly the ranks
// 1 .. NextRank-1, each once, and 0 elsewhere; during selection 2, column 0 holds the complete
// ranking of selection 1 and never changes again. At the end of the test RanksToOrders rewrites
// RankTable in place: row p-1 then holds the colours at position p of selection 1 and 2.
struct TTestState {
    static constexpr int ColourCount = 8;
    static constexpr int SelectionCount = 2;
    static constexpr std::int8_t NoBlock = -1;

    bool TestActive = false;
    std::int8_t SelectionIndex = 0;  // 0, 1 during the selections; 2 once the test has ended
    std::int8_t NextRank = 0;        // the rank the next left press gives, 1..8 during a selection
    std::int8_t HitBlock = NoBlock;  // the block under the press being handled, or NoBlock
    std::array<std::array<std::int32_t, SelectionCount>, ColourCount> RankTable{};

    // Starts a new test at selection 1 with every rank cleared; discards whatever a test under
    // way had given and the orders of a finished test.
    void StartTest();

    // Gives `block` (0..7) the next rank in the current selection, unless it has one already.
    // Call only while TestActive. Returns true when this press has ended the test.
    bool GiveRank(int block);

    // Takes back the rank of `block` (0..7) in the current selection: higher ranks move down by
    // one, so the order of the others is kept. A block without a rank is left alone.
    // Call only while TestActive.
    void TakeBackRank(int block);

    // Rewrites both complete rankings into preference orders (see above). Call once, when the
    // test has ended.
    void RanksToOrders();
};

// The colour number at `position` (1..8) of a selection's preference order, once RanksToOrders
// has run.
inline int PreferenceOrderAt(const TTestState& state, int selection, int position)
{
    return state.RankTable[position - 1][selection];
}
