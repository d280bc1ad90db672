// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { ResetRandomGenerator(); }
    void TearDown() override { ResetRandomGenerator(); }

    static std::vector<float> Draw(int n, double argument)
    {
        std::vector<float> draws;
        for (int i = 0; i < n; ++i) draws.push_back(Rnd(argument));
        return draws;
    }
};

TEST_F(RandomTest, EveryRunDrawsTheSameSequence)
{
    const std::vector<float> first = Draw(20, 1);
    ResetRandomGenerator();
    EXPECT_EQ(Draw(20, 36000.5), first);  // the argument's size plays no part
}

TEST_F(RandomTest, PositiveArgumentsGiveNewNumbersInTheUnitInterval)
{
    std::set<float> seen;
    double sum = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const float r = Rnd(1);
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        seen.insert(r);
        sum += r;
    }
    EXPECT_GT(seen.size(), static_cast<std::size_t>(n * 0.98));
    EXPECT_NEAR(sum / n, 0.5, 0.01);
}

TEST_F(RandomTest, ZeroRepeatsTheLastNumber)
{
    const float last = Rnd(1);
    EXPECT_EQ(Rnd(0), last);
    EXPECT_EQ(Rnd(0), last);
    EXPECT_NE(Rnd(1), last);
}

TEST_F(RandomTest, EqualNegativeArgumentsGiveEqualNumbers)
{
    const float a = Rnd(-5.25);
    Rnd(1);
    Rnd(1);
    EXPECT_EQ(Rnd(-5.25), a);
    EXPECT_EQ(Rnd(-5.25), a);  // so every draw of a click past midnight is the same
    EXPECT_NE(Rnd(-7), a);
}

TEST_F(RandomTest, ANegativeArgumentRestartsTheSequence)
{
    Rnd(-3);
    const std::vector<float> after = Draw(5, 1);
    Draw(10, 1);
    Rnd(-3);
    EXPECT_EQ(Draw(5, 1), after);
}

}  // namespace
