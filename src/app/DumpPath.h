// Reading values out of a state dump by path, and the checks behind the script's `expect`.
//
// A path is a key followed by steps: `.key` reads a field of an object, `[i]` the i-th entry of a
// list and `[key=value,...]` keeps the entries of a list whose fields all match (a string field
// equals the text, any other field matches its JSON text or, for numbers, the same number). On a
// list, `.count` is its length and any other `.field` reads that field of its first entry, so
// `units[team=2].health[0]` is the health of the first team-2 unit.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// A path that does not parse; the message quotes the path and names the fault.
struct PathError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// Throws PathError unless path is well formed.
void validatePath(std::string_view path);

// The value at path (a filtered list reads as the list of its matches); nullopt when a key or
// entry is missing. Throws PathError on bad syntax.
std::optional<nlohmann::ordered_json> evaluatePath(const nlohmann::ordered_json& dump,
                                                   std::string_view path);

// True for the operators expect knows: ==, !=, <, <=, >, >=, ~= and contains.
bool isExpectOp(std::string_view op);

struct ExpectResult {
    bool passed = false;
    std::string actual;  // the value at the path as compact JSON, or "missing"
};

// Checks the value at path against expected, read as JSON when it parses and as a bare string
// otherwise. A missing value compares as null; a string value also equals expected's own text.
// Throws PathError on a bad path and std::invalid_argument on an unknown operator.
ExpectResult evaluateExpect(const nlohmann::ordered_json& dump, std::string_view path,
                            std::string_view op, std::string_view expected);
