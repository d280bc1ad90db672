// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Zoom.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Zoom, StepsUpAndDownFromAnyScale)
{
    struct Row {
        const char* name;
        double from;
        int direction;
        double want;
    };
    const Row rows[] = {
        {"up from 100 %", 1.0, +1, 1.25},        {"down from 100 % stays", 1.0, -1, 1.0},
        {"up from between steps", 1.6, +1, 1.75}, {"down from between steps", 1.6, -1, 1.5},
        {"up from 200 %", 2.0, +1, 2.5},          {"up from 300 % stays", 3.0, +1, 3.0},
        {"almost on a step counts as on it", 1.496, +1, 1.75},
        {"a maximised window larger than the steps", 3.4, -1, 3.0},
        {"a window smaller than 100 % grows to it", 0.7, +1, 1.0},
        {"back to 100 % from between steps", 1.6, 0, 1.0},
        {"back to 100 % from a maximised window", 3.4, 0, 1.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ui::NextZoomStep(r.from, r.direction), r.want);
    }
}

TEST(Zoom, FitKeepsTheFormsProportions)
{
    EXPECT_DOUBLE_EQ(ui::FitZoom(1118, 622), 1.0);
    EXPECT_DOUBLE_EQ(ui::FitZoom(1920, 1080), 1920.0 / 1118);  // a full-HD screen: the width limits
    EXPECT_DOUBLE_EQ(ui::FitZoom(5000, 1244), 2.0);            // a wide window: the height limits
    EXPECT_EQ(ui::FitZoom(0, 0), 1.0);                        // nothing to fit: no zero scale
}

TEST(Zoom, CommandLineValues)
{
    struct Row {
        const char* text;
        double want;  // 0: refused
    };
    const Row rows[] = {{"150", 1.5}, {"150%", 1.5}, {"1.5", 1.5}, {"2", 2.0}, {"50", 0.5}, {"400%", 4.0},
                        {"0.5", 0.5}, {"401", 0},    {"49", 0},    {"0", 0},    {"", 0},    {"abc", 0},
                        {"1,5", 0},   {"-150", 0},   {"150 %", 0}, {"1.2.3", 0}, {"1e2", 0}, {"%", 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        std::string why;
        const std::optional<double> zoom = ui::ParseZoom(r.text, why);
        if (r.want == 0) {
            EXPECT_FALSE(zoom);
            EXPECT_NE(why.find("percentage from 50 to 400"), std::string::npos);
        } else {
            ASSERT_TRUE(zoom);
            EXPECT_DOUBLE_EQ(*zoom, r.want);
        }
    }
}

}  // namespace
