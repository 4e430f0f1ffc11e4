// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/TestState.h"

namespace tevrani {

namespace {

bool IsBlock(int block)
{
    return block >= 0 && block < TTestState::ColourCount;
}

} // namespace

void TTestState::StartTest()
{
    testActive_ = true;
    for (auto& row : rankTable_)
        row = {0, 0};
    nextRank_ = 1;
    selectionIndex_ = 0;
    holdsOrders_ = false;
}

bool TTestState::GiveRank(int block)
{
    if (!testActive_ || !IsBlock(block))
        return false;
    std::int32_t& rank = rankTable_[block][selectionIndex_];
    // A block that already has a rank keeps it, and nextRank_ does not advance, so pressing the
    // same block twice counts once.
    if (rank == 0) {
        rank = nextRank_;
        ++nextRank_;
    }
    // After the eighth rank nextRank_ is 9. The test moves on to the next selection, and after the
    // second one it ends with selectionIndex_ at 2.
    if (nextRank_ > ColourCount) {
        ++selectionIndex_;
        nextRank_ = 1;
        if (selectionIndex_ == SelectionCount) {
            testActive_ = false;
            return true;
        }
    }
    return false;
}

void TTestState::TakeBackRank(int block)
{
    if (!testActive_ || !IsBlock(block))
        return;
    const std::int32_t taken = rankTable_[block][selectionIndex_];
    if (taken == 0)
        return;
    // Example: with ranks 1, 2 and 3 given, taking back rank 2 turns 3 into 2 and nextRank_ goes
    // from 4 to 3. The ranks stay gapless.
    for (auto& row : rankTable_) {
        if (row[selectionIndex_] > taken)
            --row[selectionIndex_];
    }
    rankTable_[block][selectionIndex_] = 0;
    --nextRank_;
}

void TTestState::RanksToOrders()
{
    // This runs only once, only after both selections are complete. Otherwise a partial column
    // would leave positions unmatched.
    if (testActive_ || selectionIndex_ != SelectionCount || holdsOrders_)
        return;
    TRankTable orders{};
    for (int selection = 0; selection < SelectionCount; ++selection) {
        for (int position = 1; position <= ColourCount; ++position) {
            for (int colour = 0; colour < ColourCount; ++colour) {
                // Each completed column holds every rank 1..8 exactly once, so each position is
                // matched by one colour.
                if (rankTable_[colour][selection] == position)
                    orders[position - 1][selection] = colour;
            }
        }
    }
    rankTable_ = orders;
    holdsOrders_ = true;
}

} // namespace tevrani
