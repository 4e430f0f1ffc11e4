// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Many thousands of random events on the test state and the board: presses anywhere with any
// button on boards of any size, and new tests at any moment. After every event the state keeps
// its invariants, and every finished test yields two permutations of the eight colours.

#include "board/BoardGeometry.h"
#include "board/TestState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>

using namespace tevrani;

namespace {

// The invariants of an active test; an empty string when they hold.
std::string BrokenInvariant(const TTestState& s, const std::array<std::int32_t, 8>& selection1)
{
    if (!s.TestActive())
        return s.SelectionIndex() == 2 && s.NextRank() == 1 ? "" : "an ended test in a wrong state";
    if (s.SelectionIndex() < 0 || s.SelectionIndex() > 1)
        return "selection index out of range";
    if (s.NextRank() < 1 || s.NextRank() > 8)
        return "next rank out of range";
    std::array<int, 9> seen{};
    for (const auto& row : s.RankTable()) {
        const int rank = row[s.SelectionIndex()];
        if (rank < 0 || rank >= s.NextRank())
            return "a rank outside 0 .. next rank - 1";
        ++seen[rank];
    }
    for (int rank = 1; rank < s.NextRank(); ++rank) {
        if (seen[rank] != 1)
            return "rank " + std::to_string(rank) + " not given exactly once";
    }
    for (int colour = 0; colour < 8; ++colour) {
        if (s.SelectionIndex() == 0 && s.RankTable()[colour][1] != 0)
            return "selection 2 holds a rank during selection 1";
        if (s.SelectionIndex() == 1 && s.RankTable()[colour][0] != selection1[colour])
            return "selection 1 changed during selection 2";
    }
    return "";
}

bool IsPermutation(const TTestState& s, int selection)
{
    std::array<int, 8> colours{};
    for (int row = 0; row < 8; ++row)
        colours[row] = s.RankTable()[row][selection];
    std::sort(colours.begin(), colours.end());
    return colours == std::array<int, 8>{0, 1, 2, 3, 4, 5, 6, 7};
}

TEST(RandomUse, InvariantsHoldAndEveryFinishedTestGivesTwoPermutations)
{
    std::mt19937 random(20261214);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

    TTestState state;
    std::array<std::int32_t, 8> selection1{};
    int width = 517, height = 341;
    int finished = 0;
    for (int event = 0; event < 200'000; ++event) {
        const int kind = pick(0, 99);
        if (kind < 1) {
            state.StartTest();
        } else if (kind < 3) {
            width = pick(0, 3000);
            height = pick(0, 2000);
        } else {
            // A press, also while no test is active: mostly on a block, sometimes anywhere, even
            // off the board (no block: -1, passed on as it is).
            int x, y;
            if (pick(0, 3) == 0) {
                x = pick(-50, width + 50);
                y = pick(-50, height + 50);
            } else {
                const TRect r = BlockRect(pick(0, 7), width, height);
                x = pick(r.left, std::max(r.left, r.right));
                y = pick(r.top, std::max(r.top, r.bottom));
            }
            const int button = pick(0, 9);  // 0-5 left, 6-8 right, 9 another button
            const int hitBlock = BlockAt(x, y, width, height);
            ASSERT_GE(hitBlock, -1);
            ASSERT_LE(hitBlock, 7);
            {
                const int selectionBefore = state.SelectionIndex();
                if (button <= 5 && state.GiveRank(hitBlock)) {
                    state.RanksToOrders();
                    ASSERT_TRUE(IsPermutation(state, 0)) << "event " << event;
                    ASSERT_TRUE(IsPermutation(state, 1)) << "event " << event;
                    ++finished;
                } else if (button > 5 && button < 9) {
                    state.TakeBackRank(hitBlock);
                }
                if (selectionBefore == 0 && state.SelectionIndex() == 1) {
                    for (int colour = 0; colour < 8; ++colour)
                        selection1[colour] = state.RankTable()[colour][0];
                }
            }
        }
        if (state.TestActive() || state.SelectionIndex() == 2) {
            ASSERT_EQ(BrokenInvariant(state, selection1), "") << "event " << event;
        }
    }
    EXPECT_GT(finished, 100) << "the random walk should finish many tests";
}

} // namespace
