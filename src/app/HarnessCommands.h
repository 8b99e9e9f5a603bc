// The harness's commands, one row each: the name a script writes, the pattern its arguments must
// match and the runner's handler. The script reader checks every line against the patterns before
// anything runs and the runner dispatches through the handlers, so a new command is one new row.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

class ScenarioRunner;
struct ScriptCommand;

// What one argument must be.
enum class ArgKind {
    Word,
    Number,
    NonNegativeNumber,
    Int,
    NonNegativeInt,
    PositiveInt,
    Level,  // a unit level, 1 to ShipController::kHighestLevel
    TimeScale,
    KeyName,
    Touch,  // the word "touch"
    OnOff,
    Path,  // a dump path
    Operator,
};

struct HarnessCommand {
    // One word, or two for pref, whose first argument (the kind) names the row: "pref int".
    std::string_view name;
    std::size_t required;       // the arguments past these are optional
    std::vector<ArgKind> args;  // the arguments after the words of the name
    void (ScenarioRunner::*handler)(const ScriptCommand& command);

    // Where args starts in ScriptCommand::args: past the name's words after the first.
    std::size_t firstArg() const;
};

// Every command, in the order the harness documentation lists them.
const std::vector<HarnessCommand>& harnessCommands();

// The row of a read command; nullptr for an unknown name or pref kind.
const HarnessCommand* findHarnessCommand(const ScriptCommand& command);
