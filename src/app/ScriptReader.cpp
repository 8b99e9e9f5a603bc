/*
 * Turns script text into commands line by line: splitWords cuts a line into words and drops its
 * comment, then checkCommand finds the command's table row and tests its arguments against it. A
 * check on a single word returns its message as an optional string, nullopt meaning the word
 * passes; the callers that know the command throw that message as a ScriptError with file and
 * line. Commands keep their arguments as text, so the getters at the end parse the words again
 * when asked. They repeat the number parsing but not the range rules, which are applied only while
 * reading.
 */
#include "app/ScriptReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <type_traits>

#include "app/DumpPath.h"
#include "app/HarnessCommands.h"
#include "engine/Time.h"
#include "units/ShipController.h"

namespace {

// OutOfRange is kept apart from NotANumber so that a well-formed number too big for its type gets
// its own message.
enum class Parsed { Ok, NotANumber, OutOfRange };

// The whole word must be the number: from_chars skips no blanks and takes no leading plus sign, so
// "+5" and "5x" are both NotANumber. On any result but Ok, value must not be used.
template <class T>
Parsed parseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Tested before the range, so 99999999999x counts as malformed, while 99999999999 read as an
    // int passes here and is OutOfRange below.
    if (ec == std::errc::invalid_argument || ptr != end) return Parsed::NotANumber;
    if (ec == std::errc::result_out_of_range) return Parsed::OutOfRange;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars accepts "inf" and "nan" for floating types; neither may reach the game as a
        // number.
        if (!std::isfinite(value)) return Parsed::NotANumber;
    }
    return Parsed::Ok;
}

std::string quote(std::string_view word) {
    return "\"" + std::string(word) + "\"";
}

// The fault of a word that should be a number, given how it parsed.
std::optional<std::string> numberFault(std::string_view word, Parsed parsed) {
    if (parsed == Parsed::OutOfRange) return quote(word) + " is out of range";
    if (parsed == Parsed::NotANumber) return quote(word) + " is not a number";
    return std::nullopt;
}

// Parses again as a double only to pick the better message: for "1.5" the int parse stops at the
// point, the double parse succeeds, and the fault says "not a whole number". "1e3" gets the same
// answer although its value is whole.
std::optional<std::string> intFault(std::string_view word, int& value) {
    const Parsed parsed = parseNumber(word, value);
    double real = 0.0;
    if (parsed == Parsed::NotANumber && parseNumber(word, real) == Parsed::Ok) {
        return quote(word) + " is not a whole number";
    }
    return numberFault(word, parsed);
}

std::optional<std::string> floatFault(std::string_view word, float& value) {
    return numberFault(word, parseNumber(word, value));
}

// The wording knows just two bounds, 0 and 1; a caller passing another value for least would get
// the message for 1.
std::optional<std::string> atLeast(std::string_view word, double value, double least) {
    if (value >= least) return std::nullopt;
    return quote(word) + (least == 0.0 ? " must not be negative" : " must be at least 1");
}

std::optional<std::string> levelFault(std::string_view word, int value) {
    if (value >= 1 && value <= ShipController::kHighestLevel) return std::nullopt;
    return quote(word) + " is not a unit level (1 to " +
           std::to_string(ShipController::kHighestLevel) + ")";
}

// Parsing comes first, so the range rules see a valid int. The last line serves both remaining
// kinds: PositiveInt starts at 1, NonNegativeInt at 0.
std::optional<std::string> intRuleFault(ArgKind kind, const std::string& word) {
    int value = 0;
    if (auto fault = intFault(word, value)) return fault;
    if (kind == ArgKind::Int) return std::nullopt;
    if (kind == ArgKind::Level) return levelFault(word, value);
    return atLeast(word, value, kind == ArgKind::PositiveInt ? 1.0 : 0.0);
}

std::optional<std::string> timeScaleFault(std::string_view word, float value) {
    if (value <= Time::kMaximumTimeScale) return std::nullopt;
    // The cast keeps to_string from printing six decimals; it would also cut off a fraction if the
    // limit had one.
    return quote(word) + " is above the largest time scale, " +
           std::to_string(static_cast<int>(Time::kMaximumTimeScale));
}

// Each kind adds to the one before: Number takes any finite float, NonNegativeNumber also needs 0
// or more, and TimeScale has an upper limit on top.
std::optional<std::string> numberRuleFault(ArgKind kind, const std::string& word) {
    float value = 0.0f;
    if (auto fault = floatFault(word, value)) return fault;
    if (kind == ArgKind::Number) return std::nullopt;
    if (auto fault = atLeast(word, value, 0.0)) return fault;
    if (kind == ArgKind::TimeScale) return timeScaleFault(word, value);
    return std::nullopt;
}

// Names must match exactly, in lower case. The list in the message is written by hand, so a key
// added to the array has to be added there too.
std::optional<std::string> keyFault(const std::string& word) {
    static constexpr std::string_view kKeys[] = {"escape", "1", "2", "3", "4", "5", "w", "l", "f5"};
    if (std::find(std::begin(kKeys), std::end(kKeys), word) != std::end(kKeys)) return std::nullopt;
    return "unknown key " + quote(word) + " (escape, 1..5, w, l or f5)";
}

// Turns the exception of validatePath into a returned message, so that checkArgs can put the
// command's name before it and fail adds file and line.
std::optional<std::string> pathFault(const std::string& word) {
    try {
        validatePath(word);
        return std::nullopt;
    } catch (const PathError& error) {
        return error.what();
    }
}

// Picks the rule for one argument by its kind. A kind without a case here would reach the final
// return and accept any word.
std::optional<std::string> argFault(ArgKind kind, const std::string& word) {
    switch (kind) {
        case ArgKind::Word:
            return std::nullopt;
        case ArgKind::Number:
        case ArgKind::NonNegativeNumber:
        case ArgKind::TimeScale:
            return numberRuleFault(kind, word);
        case ArgKind::Int:
        case ArgKind::NonNegativeInt:
        case ArgKind::PositiveInt:
        case ArgKind::Level:
            return intRuleFault(kind, word);
        case ArgKind::KeyName:
            return keyFault(word);
        case ArgKind::Touch:
            if (word == "touch") return std::nullopt;
            return "expected touch, got " + quote(word);
        case ArgKind::OnOff:
            if (word == "on" || word == "off") return std::nullopt;
            return "expected on or off, got " + quote(word);
        case ArgKind::Path:
            return pathFault(word);
        case ArgKind::Operator:
            if (isExpectOp(word)) return std::nullopt;
            return "unknown operator " + quote(word) + " (==, !=, <, <=, >, >=, ~= or contains)";
    }
    return std::nullopt;
}

// Words the allowed count from the row: 1 required of 1 gives "1 argument", 4 of 5 gives "4 or 5
// arguments", 2 of 5 gives "2 to 5 arguments".
std::string countFault(const HarnessCommand& row, std::size_t got) {
    const std::size_t least = row.required;
    const std::size_t most = row.args.size();
    std::string wanted = std::to_string(least);
    if (most == least + 1) wanted += " or " + std::to_string(most);
    if (most > least + 1) wanted += " to " + std::to_string(most);
    wanted += most == 1 && least == 1 ? " argument" : " arguments";
    return "expected " + wanted + ", got " + std::to_string(got);
}

[[noreturn]] void fail(const ScriptCommand& command, const std::string& message) {
    throw ScriptError(command.file, command.line, message);
}

// Checks the arguments past the words of the row's name against its pattern.
void checkArgs(const ScriptCommand& command, const HarnessCommand& row) {
    const std::string label(row.name);
    const std::size_t first = row.firstArg();
    // Unsigned arithmetic: the row must have been matched on a command holding at least firstArg()
    // arguments, or the count wraps round to a huge number.
    const std::size_t count = command.args.size() - first;
    if (count < row.required || count > row.args.size()) {
        fail(command, label + ": " + countFault(row, count));
    }
    // Runs over the arguments given, not the pattern, so optional ones left out are not checked.
    for (std::size_t i = 0; i < count; ++i) {
        if (auto fault = argFault(row.args[i], command.args[first + i])) {
            fail(command, label + ": " + *fault);
        }
    }
}

// Only a command without a table row gets past the first line. A pref ends there when its kind is
// missing or unknown, and is told the valid kinds instead of being called an unknown command.
void checkCommand(const ScriptCommand& command) {
    if (const HarnessCommand* row = findHarnessCommand(command)) return checkArgs(command, *row);
    if (command.name != "pref") fail(command, "unknown command " + quote(command.name));
    if (command.args.empty()) fail(command, "pref: expected int, float, string, delete or clear");
    fail(command,
         "pref: unknown kind " + quote(command.args[0]) + " (int, float, string, delete or clear)");
}

// The flag is set when any part of the word stood in quotes: a"b c" is the single word ab c,
// marked as quoted.
struct Word {
    std::string text;
    bool quoted = false;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Reads a quoted part from just past its opening quote to just past its closing one; false when
// the line ends first.
bool readQuoted(std::string_view line, std::size_t& i, std::string& text) {
    while (i < line.size()) {
        char c = line[i++];
        if (c == '"') return true;
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
        text += c;
    }
    return false;
}

// Splits one line into words; nullopt when a quoted part is left open.
std::optional<std::vector<Word>> splitWords(std::string_view line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        // A # ends the line even when it touches a word: "tap 1 2#x" gives tap, 1 and 2.
        if (i == line.size() || line[i] == '#') return words;
        // Added before any character is read, so a pair of empty quotes still yields a word, one
        // with empty text.
        Word& word = words.emplace_back();
        while (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
            if (line[i] != '"') {
                word.text += line[i++];
                continue;
            }
            word.quoted = true;
            // The increment steps over the opening quote; readQuoted moves i on past the closing
            // one, and the word continues from there.
            if (!readQuoted(line, ++i, word.text)) return std::nullopt;
        }
    }
}

// The words must not be empty, as the first becomes the name. Its quoted flag is dropped, which
// keeps args and quoted the same length with matching indexes.
ScriptCommand makeCommand(std::vector<Word> words, int line, const std::string& fileName) {
    ScriptCommand command{line, std::move(words.front().text), {}, {}, fileName};
    for (auto word = words.begin() + 1; word != words.end(); ++word) {
        command.args.push_back(std::move(word->text));
        command.quoted.push_back(word->quoted);
    }
    return command;
}

// Guards the getters against an index past the end, such as an optional argument left out. The
// message counts from 1, so index 2 is reported as argument 3.
const std::string& argAt(const ScriptCommand& command, std::size_t i) {
    if (i >= command.args.size()) {
        fail(command, command.name + ": missing argument " + std::to_string(i + 1));
    }
    return command.args[i];
}

// Reads in pieces, so a file or stream without end stops at the limit.
std::string readAll(std::istream& in, const std::string& path) {
    std::string text;
    std::array<char, 64 * 1024> piece{};
    // The last piece is usually short, which makes read report failure; gcount still holds the
    // bytes it got, so they are kept. The next read gets none and ends the loop.
    while (in.read(piece.data(), piece.size()) || in.gcount() > 0) {
        const auto got = static_cast<std::size_t>(in.gcount());
        // Checked before appending, so text never grows past the limit; a script of exactly
        // kMaxScriptBytes is accepted.
        if (text.size() + got > kMaxScriptBytes) {
            throw ScriptError(path, 0,
                              "script " + path + " is larger than " +
                                  std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MiB");
        }
        text.append(piece.data(), got);
    }
    // Reaching the end also sets the fail bit, so only bad() tells a real read error from a normal
    // finish.
    if (in.bad()) throw ScriptError(path, 0, "cannot read script " + path);
    return text;
}

}  // namespace

ScriptError::ScriptError(const std::string& fileName, int lineNumber, const std::string& message)
    : std::runtime_error(
          lineNumber > 0 ? fileName + ":" + std::to_string(lineNumber) + ": " + message : message),
      file(fileName),
      line(lineNumber) {}

std::vector<ScriptCommand> readScript(std::string_view text, const std::string& fileName) {
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    // The condition is <= so that text after the last newline, or an empty text, still counts as a
    // line. Without a newline left, find returns npos and min turns that into the end of the text.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        // Files are read in binary, so Windows line ends leave a \r that would otherwise stick to
        // the last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the numbers in errors match those
        // of an editor.
        ++lineNumber;
        auto words = splitWords(line);
        if (!words) throw ScriptError(fileName, lineNumber, "unterminated quoted word");
        if (words->empty()) continue;
        commands.push_back(makeCommand(std::move(*words), lineNumber, fileName));
        checkCommand(commands.back());
    }
    return commands;
}

std::string readScriptFile(const std::string& path) {
    if (path == "-") return readAll(std::cin, path);
    std::error_code error;
    // On some systems a directory opens like a file and fails only on reading, so it is refused
    // here. The error argument keeps the test from throwing; a missing path simply goes on to the
    // open below.
    if (std::filesystem::is_directory(path, error)) {
        throw ScriptError(path, 0, "cannot open script " + path);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path, 0, "cannot open script " + path);
    return readAll(in, path);
}

int intArg(const ScriptCommand& command, std::size_t i) {
    const std::string& word = argAt(command, i);
    int value = 0;
    if (auto fault = intFault(word, value)) fail(command, command.name + ": " + *fault);
    return value;
}

float floatArg(const ScriptCommand& command, std::size_t i) {
    const std::string& word = argAt(command, i);
    float value = 0.0f;
    if (auto fault = floatFault(word, value)) fail(command, command.name + ": " + *fault);
    return value;
}

// Parses the word straight to a double, so 0.1 is not first rounded to a float as it is in the
// check while reading.
double doubleArg(const ScriptCommand& command, std::size_t i) {
    const std::string& word = argAt(command, i);
    double value = 0.0;
    if (auto fault = numberFault(word, parseNumber(word, value))) {
        fail(command, command.name + ": " + *fault);
    }
    return value;
}

// The fallback covers only a missing argument; one that is present but malformed still throws.
int intArgOr(const ScriptCommand& command, std::size_t i, int fallback) {
    return i < command.args.size() ? intArg(command, i) : fallback;
}

MessageArg messageArg(const ScriptCommand& command, std::size_t i) {
    const std::string& word = argAt(command, i);
    if (i < command.quoted.size() && command.quoted[i]) return word;
    int whole = 0;
    // The int must be tried first, as a float parse would accept 5 too. 5.0 becomes a float, and
    // so does 99999999999, which is too large for an int; a word such as "nan" fails both and
    // stays text.
    if (parseNumber(word, whole) == Parsed::Ok) return whole;
    float real = 0.0f;
    if (parseNumber(word, real) == Parsed::Ok) return real;
    return word;
}
