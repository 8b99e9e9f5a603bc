// Scenario scripts: text to checked commands, and typed access to their arguments.
//
// One command per line, words split by spaces and tabs, `#` outside quotes starts a comment. A
// word with blanks is written in double quotes, inside which \" and \\ stand for " and \.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct ScriptCommand {
    int line = 0;  // 1-based
    std::string name;
    std::vector<std::string> args;  // for pref, args[0] is the kind: int, float, string...
    std::vector<bool> quoted;       // per argument: written in double quotes
    std::string file;               // names the script in errors raised after reading
};

// A fault in a script. The message reads "FILE:LINE: message", or just the message when line is
// 0 because the fault concerns the whole file.
struct ScriptError : std::runtime_error {
    ScriptError(const std::string& fileName, int lineNumber, const std::string& message);
    std::string file;
    int line = 0;
};

// Splits text into commands and checks every name and argument; throws ScriptError at the first
// fault, so a bad script stops before anything runs.
std::vector<ScriptCommand> readScript(std::string_view text, const std::string& fileName);

// The most a script may hold. Real scripts are a few kilobytes; anything near this is the wrong
// file, and must not exhaust memory before the reader can say so.
inline constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;

// The whole text of the script at path, or of standard input for "-"; throws ScriptError
// ("cannot open script FILE") when it cannot be read, and when it holds more than
// kMaxScriptBytes.
std::string readScriptFile(const std::string& path);

// Argument i read as a number; throws ScriptError naming the command's file and line.
int intArg(const ScriptCommand& command, std::size_t i);
float floatArg(const ScriptCommand& command, std::size_t i);
double doubleArg(const ScriptCommand& command, std::size_t i);

// Argument i as an int, or fallback when the command has no argument i.
int intArgOr(const ScriptCommand& command, std::size_t i, int fallback);

// The argument of a sent message: a quoted word is text, a bare one an int or a float when it
// reads as one, text otherwise.
using MessageArg = std::variant<int, float, std::string>;
MessageArg messageArg(const ScriptCommand& command, std::size_t i);
