/*
 * Ties the spelling of a script command to its argument pattern and its ScenarioRunner handler,
 * and finds the row for a command that has been read. A lookup walks the table from the top and
 * spells the command out to the length of each row's name, so one-word and two-word names go
 * through the same comparison.
 */
#include "app/HarnessCommands.h"

#include <algorithm>
#include <string>

#include "app/ScenarioRunner.h"
#include "app/ScriptReader.h"

namespace {

// Whether the command's name, followed by as many of its arguments as the row's name has words
// after its first, spells the row's name.
bool writes(const ScriptCommand& command, const HarnessCommand& row) {
    // For the row "pref int" this is 1, so pref with the arguments int, volume and 5 is spelled
    // "pref int" and matches. For "scene" it is 0 and the bare name is compared.
    const std::size_t words = row.firstArg();
    if (command.args.size() < words) return false;
    std::string written = command.name;
    for (std::size_t i = 0; i < words; ++i)
        written += " " + command.args[i];
    return written == row.name;
}

}  // namespace

// Counts the spaces in the name, so its words must be separated by exactly one space, with none at
// either end.
std::size_t HarnessCommand::firstArg() const {
    return static_cast<std::size_t>(std::count(name.begin(), name.end(), ' '));
}

const std::vector<HarnessCommand>& harnessCommands() {
    using enum ArgKind;
    using R = ScenarioRunner;
    // Built on the first call and constant from then on, so the row pointers findHarnessCommand
    // returns stay valid. In tap, 2 of the 3 patterns are required and "touch" may be left out.
    static const std::vector<HarnessCommand> kCommands{
        {"pref int", 2, {Word, Int}, &R::prefInt},
        {"pref float", 2, {Word, Number}, &R::prefFloat},
        {"pref string", 2, {Word, Word}, &R::prefString},
        {"pref delete", 1, {Word}, &R::prefDelete},
        {"pref clear", 0, {}, &R::prefClear},
        {"scene", 1, {Word}, &R::scene},
        {"frames", 1, {NonNegativeInt}, &R::frames},
        {"seconds", 1, {NonNegativeNumber}, &R::seconds},
        {"timescale", 1, {TimeScale}, &R::timescale},
        {"tap", 2, {Number, Number, Touch}, &R::tap},
        {"drag", 4, {Number, Number, Number, Number, PositiveInt}, &R::drag},
        {"rdrag", 4, {Number, Number, Number, Number, PositiveInt}, &R::rdrag},
        {"twofinger", 4, {Number, Number, Number, Number, PositiveInt}, &R::twoFinger},
        {"key", 1, {KeyName}, &R::key},
        {"wheel", 1, {Number}, &R::wheel},
        {"click", 1, {Word}, &R::click},
        {"send", 2, {Word, Word, Word}, &R::send},
        {"spawn", 4, {Word, Number, Number, Number, Int, Level}, &R::spawn},
        {"watch", 1, {Word}, &R::watch},
        {"dump", 0, {Word}, &R::dump},
        {"expect", 3, {Path, Operator, Word}, &R::expect},
        {"autoplay", 1, {OnOff}, &R::autoplay},
        {"quit", 0, {}, &R::quit},
    };
    return kCommands;
}

const HarnessCommand* findHarnessCommand(const ScriptCommand& command) {
    const auto& table = harnessCommands();
    const auto row = std::find_if(table.begin(), table.end(),
                                  [&](const HarnessCommand& r) { return writes(command, r); });
    return row == table.end() ? nullptr : &*row;
}
