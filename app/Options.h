// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

class QSettings;

// What the command line asks of the window.
struct Options {
    std::optional<double> zoom;  // --zoom: the window's size as a factor of the design
    bool lab = false;            // --lab: the Lab's window opens beside the main one
    std::optional<std::string> language;  // --lang: a language code of Languages()
    std::optional<std::string> challenge;  // --challenge: a class's challenge code, read and checked
};

// The command line read before any window exists, so that --help, --version
// and a mistyped option are answered on a terminal with no display.
struct CommandLine {
    Options options;               // what to start the window with
    std::optional<int> exitStatus;  // set when the program answers and exits instead
    QString output;                 // for standard output: the help or the version
    QString error;                  // one line for standard error: what was wrong
};

// `arguments` as the program received them, the program's path first.
CommandLine ParseCommandLine(const QStringList& arguments);

// The program's arguments as text, in the locale's encoding.
QStringList ArgumentsOf(int argc, char** argv);

// Writes the answer's output and error and returns its exit status.
int PrintAnswer(const CommandLine& command);

// The zoom the window opens at: the one the command line asks for, else the
// one the student chose last (kept in `settings`, ~/.config/Orvane/Orvane.conf
// for the program), else 100 %. An option is for its run only: reading it
// changes nothing that is remembered.
double StartZoom(const Options& options, const QSettings& settings);

// Keeps a zoom the student chose in the window (a zoom key, a resize by
// hand) for the next start.
void RememberZoom(QSettings& settings, double zoom);

// The language to start in: --lang, for that run only; else the one last
// chosen in the window; else the system's, from LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG as gettext reads them; else English.
std::string StartLanguage(const Options& options, const QSettings& settings);
void RememberLanguage(QSettings& settings, const std::string& code);

// The --lang of a command line not yet parsed, so that the help and the
// refusals are in it; nothing when it names no language of ours.
std::optional<std::string> LanguageArgument(const QStringList& arguments);
