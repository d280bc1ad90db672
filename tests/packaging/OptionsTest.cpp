// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Options.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>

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
    {"a language", {"--lang", "de"}, std::nullopt, nullptr, nullptr},
    {"a language by its tag", {"--lang=pt-BR"}, std::nullopt, nullptr, nullptr},
    {"a language we have not", {"--lang", "xx"}, 2, nullptr, "'xx' is not a language of Orvane"},
    {"--lang without its code", {"--lang"}, 2, nullptr, "lang"},
    {"a class's challenge", {"--challenge", "n7k2qm6"}, std::nullopt, nullptr, nullptr},
    {"a mistyped challenge", {"--challenge", "N7K2QM5"}, 2, nullptr, "a character is mistyped"},
    {"not a challenge code", {"--challenge=hello"}, 2, nullptr, "\"hello\" is not a challenge code"},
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

TEST(StartZoom, TheOptionForItsRunElseTheZoomKeptIfUsable)
{
    struct ZoomRow {
        const char* name;
        std::optional<double> option;  // --zoom
        QVariant kept;                  // in the settings file; null: nothing kept
        double want;
    };
    const ZoomRow rows[] = {
        {"nothing kept", std::nullopt, QVariant(), 1.0},
        {"a kept zoom", std::nullopt, 1.75, 1.75},
        {"the option over the kept zoom", 2.0, 1.5, 2.0},
        {"a kept zoom past the largest", std::nullopt, 40.0, 1.0},
        {"a kept zoom below the smallest", std::nullopt, 0.1, 1.0},
        {"a kept text that is no number", std::nullopt, QStringLiteral("big"), 1.0},
        {"a kept infinity", std::nullopt, QStringLiteral("inf"), 1.0},
    };
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    for (const ZoomRow& row : rows) {
        SCOPED_TRACE(row.name);
        QSettings settings(home.filePath(QString::fromUtf8(row.name)), QSettings::IniFormat);
        if (!row.kept.isNull()) settings.setValue(QStringLiteral("window/zoom"), row.kept);
        Options options;
        options.zoom = row.option;
        EXPECT_DOUBLE_EQ(StartZoom(options, settings), row.want);
        EXPECT_EQ(settings.value(QStringLiteral("window/zoom")), row.kept) << "reading changes nothing kept";
    }
}

}  // namespace

TEST(ParseCommandLine, LabOpensTheLabBesideTheWindow)
{
    struct LabRow {
        const char* name;
        QStringList arguments;
        bool lab;
    };
    const LabRow rows[] = {
        {"plain start", {"orvane"}, false},
        {"--lab", {"orvane", "--lab"}, true},
        {"--lab with a zoom", {"orvane", "--zoom", "150", "--lab"}, true},
    };
    for (const LabRow& row : rows) {
        SCOPED_TRACE(row.name);
        const CommandLine command = ParseCommandLine(row.arguments);
        EXPECT_FALSE(command.exitStatus.has_value());
        EXPECT_EQ(command.options.lab, row.lab);
    }
    const CommandLine help = ParseCommandLine({"orvane", "--help"});
    EXPECT_TRUE(help.output.contains("--lab"));
}

namespace {

// The language of a run: --lang for that run, else the one chosen in the
// window, else the system's as gettext reads its variables, else English.
TEST(StartLanguageTest, CommandLineThenChoiceThenSystem)
{
    struct Case {
        const char* name;
        std::optional<std::string> option, remembered;
        const char *languageVariable, *lcAll, *lcMessages, *lang;
        const char* expected;
    };
    const Case cases[] = {
        {"nothing set", {}, {}, "", "", "", "", "en"},
        {"LANG", {}, {}, "", "", "", "fr_FR.UTF-8", "fr"},
        {"LC_MESSAGES before LANG", {}, {}, "", "", "ja_JP.UTF-8", "fr_FR.UTF-8", "ja"},
        {"LC_ALL before both", {}, {}, "", "ar_EG.UTF-8", "ja_JP.UTF-8", "fr_FR.UTF-8", "ar"},
        {"LANGUAGE lists wishes first", {}, {}, "sv:pt_BR:de", "", "", "fr_FR.UTF-8", "pt_BR"},
        {"LANGUAGE is not read under C", {}, {}, "de", "", "", "C", "en"},
        {"a locale we lack", {}, {}, "", "", "", "sv_SE.UTF-8", "en"},
        {"the choice in the window", {}, "es", "", "", "", "fr_FR.UTF-8", "es"},
        {"a damaged choice is not used", {}, "klingon", "", "", "", "fr_FR.UTF-8", "fr"},
        {"--lang before all", "zh_CN", "es", "de", "", "", "fr_FR.UTF-8", "zh_CN"},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSettings settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        settings.clear();
        if (c.remembered) RememberLanguage(settings, *c.remembered);
        qputenv("LANGUAGE", c.languageVariable);
        qputenv("LC_ALL", c.lcAll);
        qputenv("LC_MESSAGES", c.lcMessages);
        qputenv("LANG", c.lang);
        Options options;
        options.language = c.option;
        EXPECT_EQ(StartLanguage(options, settings), c.expected);
    }
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) qunsetenv(name);
}

TEST(StartLanguageTest, TheCommandLineNamesItsLanguageBeforeItIsParsed)
{
    auto of = [](QStringList arguments) {
        arguments.prepend(QStringLiteral("orvane"));
        return LanguageArgument(arguments);
    };
    EXPECT_EQ(of({QStringLiteral("--lang"), QStringLiteral("de")}), "de");
    EXPECT_EQ(of({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--lang=ar")}), "ar");
    EXPECT_EQ(of({QStringLiteral("--lang"), QStringLiteral("xx")}), std::nullopt);
    EXPECT_EQ(of({QStringLiteral("--lang")}), std::nullopt);
    EXPECT_EQ(of({}), std::nullopt);
}

}  // namespace
