// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/TestState.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace tevrani;

namespace {

using Ranks = std::array<int, 8>;

// RankTable is indexed [colour][selection]. This gathers the ranks of all eight colours within one
// selection.
Ranks Column(const TTestState& state, int selection)
{
    Ranks ranks{};
    for (int colour = 0; colour < 8; ++colour)
        ranks[colour] = state.RankTable()[colour][selection];
    return ranks;
}

// The values 0 to 7 are the block numbers that TTestState takes as colours.
enum Colour { Grey, Blue, Green, Red, Yellow, Violet, Brown, Black };
enum Button { Left, Right };

// One row of the expected trace: the press, and the state that must follow it.
struct Press {
    Button button;
    int colour;
    Ranks ranksAfter;       // of the selection the press was made in
    int nextRankAfter;
    int selectionAfter;
    bool ends = false;
};

// Only a left press can report that the test ended. A take-back returns nothing, so ended stays
// false.
void Apply(TTestState& state, const Press& press, bool& ended)
{
    ended = false;
    if (press.button == Left)
        ended = state.GiveRank(press.colour);
    else
        state.TakeBackRank(press.colour);
}

// The worked example: a first selection with a wrong press, a take-back and a re-press, then a
// straight second selection.
const Press kWorkedExample[] = {
    {Left, Red, {0, 0, 0, 1, 0, 0, 0, 0}, 2, 0},
    {Left, Yellow, {0, 0, 0, 1, 2, 0, 0, 0}, 3, 0},
    {Left, Blue, {0, 3, 0, 1, 2, 0, 0, 0}, 4, 0},
    {Left, Red, {0, 3, 0, 1, 2, 0, 0, 0}, 4, 0},    // ranked already: no change
    {Right, Yellow, {0, 2, 0, 1, 0, 0, 0, 0}, 3, 0}, // blue drops from 3 to 2
    {Left, Green, {0, 2, 3, 1, 0, 0, 0, 0}, 4, 0},
    {Left, Yellow, {0, 2, 3, 1, 4, 0, 0, 0}, 5, 0},
    {Left, Violet, {0, 2, 3, 1, 4, 5, 0, 0}, 6, 0},
    {Left, Grey, {6, 2, 3, 1, 4, 5, 0, 0}, 7, 0},
    {Left, Brown, {6, 2, 3, 1, 4, 5, 7, 0}, 8, 0},
    {Left, Black, {6, 2, 3, 1, 4, 5, 7, 8}, 1, 1},  // selection 2 begins
    {Left, Blue, {0, 1, 0, 0, 0, 0, 0, 0}, 2, 1},
    {Left, Red, {0, 1, 0, 2, 0, 0, 0, 0}, 3, 1},
    {Left, Green, {0, 1, 3, 2, 0, 0, 0, 0}, 4, 1},
    {Left, Yellow, {0, 1, 3, 2, 4, 0, 0, 0}, 5, 1},
    {Left, Violet, {0, 1, 3, 2, 4, 5, 0, 0}, 6, 1},
    {Left, Brown, {0, 1, 3, 2, 4, 5, 6, 0}, 7, 1},
    {Left, Grey, {7, 1, 3, 2, 4, 5, 6, 0}, 8, 1},
    {Left, Black, {7, 1, 3, 2, 4, 5, 6, 8}, 1, 2, true},
};

TEST(TestState, StartsIdleAndStartTestClearsEverything)
{
    // Before any StartTest, NextRank is 0; a started test begins at 1.
    TTestState state;
    EXPECT_FALSE(state.TestActive());
    EXPECT_EQ(state.SelectionIndex(), 0);
    EXPECT_EQ(state.NextRank(), 0);

    state.StartTest();
    // Red gets rank 1, so the loop's own Red press is ignored, and the other seven colours take
    // ranks 2 to 8, completing the first selection.
    state.GiveRank(Red);
    for (int colour = 0; colour < 8; ++colour)
        state.GiveRank(colour);  // completes selection 1
    state.GiveRank(Blue);        // one rank in selection 2
    ASSERT_EQ(state.SelectionIndex(), 1);

    // Restarting mid-selection must clear both selections and the counters.
    state.StartTest();
    EXPECT_TRUE(state.TestActive());
    EXPECT_EQ(state.SelectionIndex(), 0);
    EXPECT_EQ(state.NextRank(), 1);
    EXPECT_EQ(Column(state, 0), Ranks{});
    EXPECT_EQ(Column(state, 1), Ranks{});
}

TEST(TestState, WorkedExamplePressByPress)
{
    TTestState state;
    state.StartTest();
    Ranks selection1{};
    for (std::size_t i = 0; i < std::size(kWorkedExample); ++i) {
        const Press& press = kWorkedExample[i];
        SCOPED_TRACE("press " + std::to_string(i + 1));
        // The index is read before the press because the eighth rank moves SelectionIndex on,
        // while ranksAfter describes the selection the press was made in.
        const int selection = state.SelectionIndex();
        bool ended = false;
        Apply(state, press, ended);
        EXPECT_EQ(Column(state, selection), press.ranksAfter);
        EXPECT_EQ(state.NextRank(), press.nextRankAfter);
        EXPECT_EQ(state.SelectionIndex(), press.selectionAfter);
        EXPECT_EQ(ended, press.ends);
        EXPECT_EQ(state.TestActive(), !press.ends);
        // selection1 is refreshed on every first-selection press, so from the second selection on
        // it holds the finished first ranking, which must then stay frozen.
        if (selection == 0) {
            selection1 = Column(state, 0);
            if (press.selectionAfter == 1) {
                EXPECT_EQ(Column(state, 1), Ranks{}) << "selection 2 starts with every block unranked";
            }
        } else {
            EXPECT_EQ(Column(state, 0), selection1) << "selection 1 changed during selection 2";
        }
    }

    // After conversion, row r holds the colour at position r + 1. In selection 1, the ranks
    // {6,2,3,1,4,5,7,8} put Red (3) first and Grey (0) sixth, giving column 0 as 3,1,2,4,5,0,6,7.
    state.RanksToOrders();
    const std::array<std::array<int, 2>, 8> rows = {
        {{3, 1}, {1, 3}, {2, 2}, {4, 4}, {5, 5}, {0, 6}, {6, 0}, {7, 7}}};
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(state.RankTable()[row][0], rows[row][0]) << "row " << row;
        EXPECT_EQ(state.RankTable()[row][1], rows[row][1]) << "row " << row;
    }
    // Positions are counted from 1: Red holds rank 1 in selection 1, and Black holds rank 8 in
    // selection 2.
    EXPECT_EQ(PreferenceOrderAt(state, 0, 1), Red);
    EXPECT_EQ(PreferenceOrderAt(state, 1, 8), Black);
}

// Taking back rank r clears it, moves every higher rank down by one and lowers NextRank by one. In
// the middle case, Black 1, Brown 2, Violet 3, Yellow 4 and Red 5 lose Violet, so Yellow becomes 3
// and Red becomes 4.
TEST(TestState, TakeBackRules)
{
    struct Case {
        const char* description;
        std::array<int, 5> given;  // colours given ranks 1..5 in this order
        int takeBack;
        Ranks ranksAfter;
        int nextRankAfter;
    };
    const Case cases[] = {
        {"highest rank: only it goes", {Grey, Blue, Green, Red, Yellow}, Yellow,
         {1, 2, 3, 4, 0, 0, 0, 0}, 5},
        {"rank 1: all others move down", {Grey, Blue, Green, Red, Yellow}, Grey,
         {0, 1, 2, 3, 4, 0, 0, 0}, 5},
        {"middle rank", {Black, Brown, Violet, Yellow, Red}, Violet, {0, 0, 0, 4, 3, 0, 2, 1}, 5},
        {"unranked block: nothing", {Grey, Blue, Green, Red, Yellow}, Black,
         {1, 2, 3, 4, 5, 0, 0, 0}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        TTestState state;
        state.StartTest();
        for (int colour : c.given)
            state.GiveRank(colour);
        state.TakeBackRank(c.takeBack);
        EXPECT_EQ(Column(state, 0), c.ranksAfter);
        EXPECT_EQ(state.NextRank(), c.nextRankAfter);
    }
}

TEST(TestState, ATakenBackColourPressedAgainGoesToTheEnd)
{
    TTestState state;
    state.StartTest();
    for (int colour : {Grey, Blue, Green, Red, Yellow})
        state.GiveRank(colour);
    // Grey's removal shifts Blue through Yellow to ranks 1 to 4, so the re-pressed Grey takes the
    // next free rank, 5.
    state.TakeBackRank(Grey);
    state.GiveRank(Grey);
    EXPECT_EQ(Column(state, 0), (Ranks{5, 1, 2, 3, 4, 0, 0, 0}));
    EXPECT_EQ(state.NextRank(), 6);
}

TEST(TestState, SelectionOneCannotBeTakenBackDuringSelectionTwo)
{
    TTestState state;
    state.StartTest();
    for (int colour = 0; colour < 8; ++colour)
        state.GiveRank(colour);
    const Ranks selection1 = Column(state, 0);
    // A take-back touches only the current selection, so none of these presses finds a rank to
    // remove.
    for (int colour = 0; colour < 8; ++colour)
        state.TakeBackRank(colour);  // none has a selection-2 rank yet
    EXPECT_EQ(Column(state, 0), selection1);
    EXPECT_EQ(Column(state, 1), Ranks{});
    EXPECT_EQ(state.NextRank(), 1);
    EXPECT_EQ(state.SelectionIndex(), 1);
}

TEST(TestState, RanksToOrdersTurnsRankingsIntoOrders)
{
    // The colours in the order they are pressed, for selection 1 and 2. The identity ranking is
    // its own order; the others are not their own inverses, so reading a colour's rank where its
    // position belongs (or the other way round) gives another order.
    const struct {
        const char* description;
        std::array<int, 8> pressed1;
        std::array<int, 8> pressed2;
    } cases[] = {
        {"identity", {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"a cycle through all colours", {1, 2, 3, 4, 5, 6, 7, 0}, {7, 0, 1, 2, 3, 4, 5, 6}},
        {"three-cycles", {2, 0, 1, 5, 3, 4, 7, 6}, {4, 6, 0, 7, 1, 2, 5, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        TTestState state;
        state.StartTest();
        for (const int colour : c.pressed1)
            state.GiveRank(colour);
        for (const int colour : c.pressed2)
            state.GiveRank(colour);
        ASSERT_FALSE(state.TestActive());
        state.RanksToOrders();
        for (int position = 1; position <= 8; ++position) {
            // Checking position to colour, against the press order, catches a conversion that
            // inverts the wrong way, since none of these cases but the identity is its own
            // inverse.
            EXPECT_EQ(PreferenceOrderAt(state, 0, position), c.pressed1[position - 1]) << position;
            EXPECT_EQ(PreferenceOrderAt(state, 1, position), c.pressed2[position - 1]) << position;
        }
    }
}

// The state keeps its invariants whatever its operations are asked: an operation that the rules
// allow nothing for leaves every part of the state as it was.
TEST(TestState, OperationsOutsideTheRulesChangeNothing)
{
    enum Stage { NotStarted, InSelection1, InSelection2, Ended, EndedWithOrders };
    enum Operation { Give, TakeBack, Orders };
    const struct {
        const char* description;
        Stage stage;
        Operation operation;
        int block;
    } cases[] = {
        {"a rank given before the first test", NotStarted, Give, Red},
        {"a rank taken back before the first test", NotStarted, TakeBack, Red},
        {"a rank given after the test ended", Ended, Give, Grey},
        {"a rank taken back after the test ended", Ended, TakeBack, Black},
        {"a rank taken back from the orders", EndedWithOrders, TakeBack, Grey},
        {"a rank given to the orders", EndedWithOrders, Give, Black},
        {"a block number below 0", InSelection1, Give, -1},
        {"a block number past the last", InSelection2, Give, 8},
        {"a block number past the last taken back", InSelection1, TakeBack, 8},
        {"orders made before the test ended", InSelection2, Orders, 0},
        {"orders made before the first test", NotStarted, Orders, 0},
        {"orders made twice", EndedWithOrders, Orders, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        TTestState state;
        if (c.stage != NotStarted) {
            state.StartTest();
            // The colours (press * 3) % 8 run through all eight blocks without repeats, because 3
            // and 8 share no factor. So 3 presses leave selection 1 partly ranked, 11 finish it
            // and start selection 2 with three ranks, and 16 end the test.
            const int presses = c.stage == InSelection1 ? 3 : c.stage == InSelection2 ? 11 : 16;
            for (int press = 0; press < presses; ++press)
                state.GiveRank((press * 3) % 8);
            if (c.stage == EndedWithOrders)
                state.RanksToOrders();
        }
        // A copy of the state taken before the operation serves as the reference for each field
        // compared below.
        const TTestState before = state;
        bool ended = false;
        if (c.operation == Give)
            ended = state.GiveRank(c.block);
        else if (c.operation == TakeBack)
            state.TakeBackRank(c.block);
        else
            state.RanksToOrders();
        // None of these cases may report an end, not even the Give cases.
        EXPECT_FALSE(ended);
        EXPECT_EQ(state.TestActive(), before.TestActive());
        EXPECT_EQ(state.SelectionIndex(), before.SelectionIndex());
        EXPECT_EQ(state.NextRank(), before.NextRank());
        EXPECT_EQ(state.RankTable(), before.RankTable());
        EXPECT_EQ(state.HoldsOrders(), before.HoldsOrders());
    }
}

} // namespace
