// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/model/LabCommand.h"

#include "state/Characters.h"
#include "state/Translation.h"

namespace {

// TRANSLATORS: what the command box takes, after a refusal and a colon. The
// lines and commands are typed as they stand: translate only "type" and "or".
const char* const kExpected = N_("type name=value, array name=v1,v2,..., go, stop, wft, aph, fit or clear");

std::string KnownNames()
{
    std::string names;
    for (const char* name : kLabParameterNames) names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

LabCommand Refused(std::string message, const LabParameters& current)
{
    LabCommand c;
    c.parameters = current;
    c.message = std::move(message);
    return c;
}

LabCommand Assignment(std::string_view name, std::string_view value, bool array, const LabParameters& current)
{
    // TRANSLATORS: %1 says what the command box takes.
    if (name.empty()) return Refused(Format(Tr("a name is missing before \"=\": %1"), Tr(kExpected)), current);
    if (!IsLabParameter(name))
        // TRANSLATORS: %1 is the name typed, %2 the list of the parameters' names.
        return Refused(Format(Tr("unknown parameter %1: the parameters are %2"), std::string(name), KnownNames()),
                       current);
    LabCommand c;
    c.parameters = current;
    c.message = array ? ArrayLabParameter(c.parameters, name, value) : SetLabParameter(c.parameters, name, value);
    c.kind = c.message.empty() ? LabCommandKind::Set : LabCommandKind::Refused;
    if (c.kind == LabCommandKind::Refused) c.parameters = current;
    return c;
}

}  // namespace

LabCommand ReadLabCommand(std::string_view line, const LabParameters& current)
{
    const std::string text = Trimmed(line);
    // TRANSLATORS: %1 says what the command box takes.
    if (text.empty()) return Refused(Format(Tr("the command line is empty: %1"), Tr(kExpected)), current);
    const std::size_t equals = text.find('=');
    if (equals != std::string::npos) {
        std::string left = Trimmed(std::string_view(text).substr(0, equals));
        const std::string_view value = std::string_view(text).substr(equals + 1);
        const std::string lowerLeft = AsciiLower(left);
        const bool array = lowerLeft.rfind("array", 0) == 0 &&
                           (lowerLeft.size() == 5 || lowerLeft[5] == ' ' || lowerLeft[5] == '\t');
        if (array) {
            const std::string name = Trimmed(std::string_view(lowerLeft).substr(5));
            if (name.empty())
                // TRANSLATORS: array and the line after "for example" are typed as they stand.
                return Refused(Tr("array needs a parameter name: for example array pw=1,2,3,4"), current);
            return Assignment(name, value, true, current);
        }
        if (lowerLeft.find_first_of(" \t") != std::string::npos)
            // TRANSLATORS: %1 is what was typed before "=", %2 says what the command box takes.
            return Refused(Format(Tr("\"%1\" is not one name: %2"), left, Tr(kExpected)), current);
        // seq and sample take words, also in any letter case.
        const bool word = lowerLeft == "seq" || lowerLeft == "sample";
        return Assignment(lowerLeft, word ? AsciiLower(value) : std::string(value), false, current);
    }
    const std::string command = AsciiLower(text);
    const struct {
        const char* word;
        LabCommandKind kind;
    } words[] = {{"go", LabCommandKind::Go},   {"ga", LabCommandKind::Go},   {"stop", LabCommandKind::Stop},
                 {"wft", LabCommandKind::Wft}, {"aph", LabCommandKind::Aph}, {"fit", LabCommandKind::Fit},
                 {"clear", LabCommandKind::Clear}};
    for (const auto& w : words) {
        if (command == w.word) {
            LabCommand c;
            c.kind = w.kind;
            c.parameters = current;
            return c;
        }
    }
    if (command.rfind("array", 0) == 0)
        // TRANSLATORS: array and the line after "for example" are typed as they stand.
        return Refused(Tr("array needs name=values: for example array pw=1,2,3,4"), current);
    if (IsLabParameter(command)) {
        // The example is the parameter's own value as the list shows it.
        std::string example;
        for (const std::string& shown : LabParameterLines(current)) {
            if (Trimmed(std::string_view(shown).substr(0, kLabNameField)) == command) example = shown.substr(kLabNameField);
        }
        // TRANSLATORS: %1 is a parameter's name; "%1=%2" is a line to type.
        return Refused(Format(Tr("%1 needs a value: for example %1=%2"), command, example), current);
    }
    // TRANSLATORS: %1 is the line typed, %2 says what the command box takes.
    return Refused(Format(Tr("\"%1\" is not a command: %2"), text, Tr(kExpected)), current);
}
