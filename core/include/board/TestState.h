// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>

namespace tevrani {

// The state of one run of the colour test: which rank the user gave each of the eight colours
// in each of the two successive selections, and the rules by which ranks are given and taken
// back. Colour numbers 0..7 are grey, blue, green, red, yellow, violet, brown, black.
//
// The state keeps its own invariants: it changes only through its four operations, and each of
// them does nothing where its rules allow nothing. While a test is active, column
// SelectionIndex of RankTable holds exactly the ranks 1 .. NextRank-1, each once, and 0
// elsewhere; during selection 2, column 0 holds the complete ranking of selection 1 and never
// changes again. At the end of the test RanksToOrders rewrites RankTable in place: row p-1 then
// holds the colours at position p of selection 1 and 2.
class TTestState {
public:
    static constexpr int ColourCount = 8;
    static constexpr int SelectionCount = 2;
    using TRankTable = std::array<std::array<std::int32_t, SelectionCount>, ColourCount>;

    // True while a test accepts presses: from StartTest until the eighth rank of selection 2.
    bool TestActive() const { return testActive_; }
    // 0, 1 during the selections; 2 once the test has ended.
    int SelectionIndex() const { return selectionIndex_; }
    // The rank the next left press gives, 1..8 during a selection.
    int NextRank() const { return nextRank_; }
    // The ranks, or once RanksToOrders has run the two preference orders.
    const TRankTable& RankTable() const { return rankTable_; }

    // Starts a new test at selection 1 with every rank cleared; discards whatever a test under
    // way had given and the orders of a finished test.
    void StartTest();

    // Gives `block` (0..7) the next rank in the current selection, unless it has one already.
    // Returns true when this press has ended the test. Does nothing (false) while no test is
    // active or for a number that is no block.
    bool GiveRank(int block);

    // Takes back the rank of `block` (0..7) in the current selection: higher ranks move down by
    // one, so the order of the others is kept. Does nothing for a block without a rank, for a
    // number that is no block, or while no test is active (a finished test keeps its ranks).
    void TakeBackRank(int block);

    // Rewrites both complete rankings into preference orders (see above), once, after the test
    // has ended; does nothing before that or a second time.
    void RanksToOrders();

    // True once RanksToOrders has rewritten the ranks of the test that ended.
    bool HoldsOrders() const { return holdsOrders_; }

private:
    bool testActive_ = false;
    std::int8_t selectionIndex_ = 0;
    std::int8_t nextRank_ = 0;
    bool holdsOrders_ = false;
    TRankTable rankTable_{};
};

// The colour number at `position` (1..8) of a selection's preference order, once RanksToOrders
// has run.
inline int PreferenceOrderAt(const TTestState& state, int selection, int position)
{
    return state.RankTable()[position - 1][selection];
}

} // namespace tevrani
