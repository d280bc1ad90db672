// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct Row {
    const char* name;
    std::vector<const char*> arguments;  // after the program's path
    std::optional<int> exitStatus;       // empty: the window starts
    const char* output;                  // text the standard output holds; nullptr: none
    const char* error;                   // text the one error line holds; nullptr: none
};

const Row kRows[] = {
    {"no arguments", {}, std::nullopt, nullptr, nullptr},
    {"Qt's -platform is passed on", {"-platform", "offscreen"}, std::nullopt, nullptr, nullptr},
    {"Qt's option with two dashes", {"--style", "fusion"}, std::nullopt, nullptr, nullptr},
    {"Qt's switch", {"-reverse"}, std::nullopt, nullptr, nullptr},
    {"--help", {"--help"}, 0, "Usage: orvane [options]", nullptr},
    {"-h", {"-h"}, 0, "-v, --version", nullptr},
    {"help before a window option", {"-platform", "offscreen", "--help"}, 0, "-h, --help", nullptr},
    {"--version", {"--version"}, 0, "orvane " ORVANE_VERSION "\n", nullptr},
    {"-v", {"-v"}, 0, "orvane " ORVANE_VERSION "\n", nullptr},
    {"unknown long option", {"--frobnicate"}, 2, nullptr, "Unknown option 'frobnicate'"},
    {"unknown single-dash word", {"-zoomy"}, 2, nullptr, "'zoomy'"},
    {"unknown option after a good one", {"-reverse", "--colour"}, 2, nullptr, "'colour'"},
    {"Qt option without its value", {"-platform"}, 2, nullptr, "-platform"},
    {"a file name", {"notes.txt"}, 2, nullptr, "'notes.txt' is not an option"},
    {"an argument after --", {"--", "-v"}, 2, nullptr, "'-v' is not an option"},
};

TEST(ParseCommandLine, AnswersOrStartsTheWindow)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        QStringList arguments{QStringLiteral("/usr/bin/orvane")};
        for (const char* argument : row.arguments) arguments << QString::fromUtf8(argument);

        const CommandLine command = ParseCommandLine(arguments);

        EXPECT_EQ(command.exitStatus, row.exitStatus);
        if (row.output) {
            EXPECT_TRUE(command.output.contains(QString::fromUtf8(row.output))) << command.output.toStdString();
        } else {
            EXPECT_TRUE(command.output.isEmpty()) << command.output.toStdString();
        }
        if (row.error) {
            EXPECT_TRUE(command.error.contains(QString::fromUtf8(row.error))) << command.error.toStdString();
            EXPECT_FALSE(command.error.contains(QLatin1Char('\n'))) << "one line";
            EXPECT_TRUE(command.error.contains(QStringLiteral("orvane --help"))) << "points to the help";
        } else {
            EXPECT_TRUE(command.error.isEmpty()) << command.error.toStdString();
        }
    }
}

// The GNU layout, which scripts and packagers read: the version alone on the
// first line, then the copyright, the licence and the absence of a warranty.
TEST(ParseCommandLine, VersionNamesTheLicence)
{
    const CommandLine command = ParseCommandLine({QStringLiteral("orvane"), QStringLiteral("--version")});
    const QStringList lines = command.output.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 6) << command.output.toStdString();
    EXPECT_EQ(lines[0].toStdString(), "orvane " ORVANE_VERSION);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Copyright 20"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" The Orvane developers"))) << lines[1].toStdString();
    EXPECT_EQ(lines[2].toStdString(),
              "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.");
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("This is free software"))) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].contains(QStringLiteral("NO WARRANTY"))) << lines[4].toStdString();
    EXPECT_TRUE(lines[5].isEmpty()) << "ends with a line break";
}

TEST(ParseCommandLine, HelpLeavesOutTheToolkitOptions)
{
    const QString help = ParseCommandLine({QStringLiteral("orvane"), QStringLiteral("--help")}).output;
    for (const char* hidden : {"--platform", "--style", "--geometry", "<value>"}) {
        SCOPED_TRACE(hidden);
        EXPECT_FALSE(help.contains(QString::fromUtf8(hidden))) << help.toStdString();
    }
}

}  // namespace
