// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/TestState.h"

void TTestState::StartTest()
{
    TestActive = true;
    for (auto& row : RankTable)
        row = {0, 0};
    NextRank = 1;
    SelectionIndex = 0;
}

bool TTestState::GiveRank(int block)
{
    std::int32_t& rank = RankTable[block][SelectionIndex];
    if (rank == 0) {
        rank = NextRank;
        ++NextRank;
    }
    if (NextRank > ColourCount) {
        ++SelectionIndex;
        NextRank = 1;
        if (SelectionIndex == SelectionCount) {
            TestActive = false;
            return true;
        }
    }
    return false;
}

void TTestState::TakeBackRank(int block)
{
    const std::int32_t taken = RankTable[block][SelectionIndex];
    if (taken == 0)
        return;
    for (auto& row : RankTable) {
        if (row[SelectionIndex] > taken)
            --row[SelectionIndex];
    }
    RankTable[block][SelectionIndex] = 0;
    --NextRank;
}

void TTestState::RanksToOrders()
{
    std::array<std::array<std::int32_t, SelectionCount>, ColourCount> orders{};
    for (int selection = 0; selection < SelectionCount; ++selection) {
        for (int position = 1; position <= ColourCount; ++position) {
            for (int colour = 0; colour < ColourCount; ++colour) {
                if (RankTable[colour][selection] == position)
                    orders[position - 1][selection] = colour;
            }
        }
    }
    RankTable = orders;
}
