// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/model/LabCommand.h"

#include <cctype>

namespace {

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

const char kExpected[] = "type name=value, array name=v1,v2,..., go, stop, wft, aph, fit or clear";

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
    if (name.empty()) return Refused("a name is missing before \"=\": " + std::string(kExpected), current);
    if (!IsLabParameter(name))
        return Refused("unknown parameter " + std::string(name) + ": the parameters are " + KnownNames(), current);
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
    if (text.empty()) return Refused("the command line is empty: " + std::string(kExpected), current);
    const std::size_t equals = text.find('=');
    if (equals != std::string::npos) {
        std::string left = Trimmed(std::string_view(text).substr(0, equals));
        const std::string_view value = std::string_view(text).substr(equals + 1);
        const std::string lowerLeft = Lower(left);
        const bool array = lowerLeft.rfind("array", 0) == 0 &&
                           (lowerLeft.size() == 5 || lowerLeft[5] == ' ' || lowerLeft[5] == '\t');
        if (array) {
            const std::string name = Trimmed(std::string_view(lowerLeft).substr(5));
            if (name.empty()) return Refused("array needs a parameter name: for example array pw=1,2,3,4", current);
            return Assignment(name, value, true, current);
        }
        if (lowerLeft.find_first_of(" \t") != std::string::npos)
            return Refused("\"" + left + "\" is not one name: " + std::string(kExpected), current);
        // seq and sample take words, also in any letter case.
        const bool word = lowerLeft == "seq" || lowerLeft == "sample";
        return Assignment(lowerLeft, word ? Lower(value) : std::string(value), false, current);
    }
    const std::string command = Lower(text);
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
    if (command.rfind("array", 0) == 0) return Refused("array needs name=values: for example array pw=1,2,3,4", current);
    if (IsLabParameter(command)) {
        // The example is the parameter's own value as the list shows it.
        std::string example;
        for (const std::string& shown : LabParameterLines(current)) {
            if (Trimmed(std::string_view(shown).substr(0, kLabNameField)) == command) example = shown.substr(kLabNameField);
        }
        return Refused(command + " needs a value: for example " + command + "=" + example, current);
    }
    return Refused("\"" + text + "\" is not a command: " + std::string(kExpected), current);
}
