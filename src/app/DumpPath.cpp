/*
 * Reads a value out of a JSON dump by a short path and checks it against an expected text. The
 * path is first parsed whole into steps, so a malformed one throws before the dump is touched. The
 * walk then moves a position through the dump step by step, and a step that leads nowhere yields
 * no value instead of an error. A check parses its expected text as JSON where it can, then hands
 * both sides to the comparison its operator names.
 */
#include "app/DumpPath.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <compare>
#include <cstddef>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

constexpr double kNearTolerance = 1e-3;

struct Condition {
    std::string key;
    std::string value;
};

// The kind decides which field counts: key for Key, index for Index, conditions for Filter; the
// others keep their defaults.
struct Step {
    enum class Kind { Key, Index, Filter };
    Kind kind = Kind::Key;
    std::string key;
    std::size_t index = 0;
    std::vector<Condition> conditions;
};

// Splits a path into steps from left to right: units[team=2][0].name becomes a key, a filter, an
// index and a key. The position stands just past the last character consumed.
class PathParser {
  public:
    explicit PathParser(std::string_view path) : path_(path) {}

    std::vector<Step> parse() {
        if (path_.empty()) fail("empty path");
        // A path has to open with a key, so one starting with a bracket or a dot fails as an empty
        // key.
        std::vector<Step> steps{readKey()};
        while (pos_ < path_.size()) {
            const char c = path_[pos_++];
            if (c == '.') {
                steps.push_back(readKey());
            } else if (c == '[') {
                steps.push_back(readBracket());
            } else {
                // A key stops at a dot or bracket, so any other character seen here directly
                // follows a closing bracket, as in a[0]b.
                fail(c == ']' ? "unexpected ]" : "expected . or [ after ]");
            }
        }
        return steps;
    }

  private:
    [[noreturn]] void fail(const std::string& fault) const {
        throw PathError("bad path \"" + std::string(path_) + "\": " + fault);
    }

    Step readKey() {
        // With no delimiter left, find_first_of returns npos, and the minimum turns that into the
        // end of the path.
        const std::size_t end = std::min(path_.find_first_of(".[]", pos_), path_.size());
        if (end == pos_) fail("empty key");
        Step step;
        step.key = std::string(path_.substr(pos_, end - pos_));
        pos_ = end;
        return step;
    }

    Step readBracket() {
        // The first ] closes the bracket, so a filter value may hold dots or [ but no ].
        const std::size_t close = path_.find(']', pos_);
        if (close == std::string_view::npos) fail("missing ]");
        const std::string_view inside = path_.substr(pos_, close - pos_);
        pos_ = close + 1;
        if (inside.empty()) fail("empty []");
        // Digits alone make an index, so a sign or a space inside the brackets is rejected further
        // down.
        if (inside.find_first_not_of("0123456789") == std::string_view::npos) {
            return readIndex(inside);
        }
        if (inside.find('=') != std::string_view::npos) return readFilter(inside);
        fail("[" + std::string(inside) + "] is neither an index nor a key=value filter");
    }

    Step readIndex(std::string_view digits) const {
        Step step;
        step.kind = Step::Kind::Index;
        const auto [ptr, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), step.index);
        // The caller has let through digits only, so overflow of size_t is the one error left to
        // report.
        if (ec != std::errc()) fail("index " + std::string(digits) + " is too large");
        return step;
    }

    Step readFilter(std::string_view inside) const {
        Step step;
        step.kind = Step::Kind::Filter;
        std::size_t start = 0;
        // The bound includes the size itself so that a trailing comma is caught: in "a=1," the
        // next start is 4, equal to the size, and the empty condition read there fails. Without a
        // trailing comma, start ends one past the size and the loop stops.
        while (start <= inside.size()) {
            const std::size_t comma = std::min(inside.find(',', start), inside.size());
            step.conditions.push_back(readCondition(inside.substr(start, comma - start)));
            start = comma + 1;
        }
        return step;
    }

    Condition readCondition(std::string_view text) const {
        // Splits at the first equals sign, so a=b=c is key a with value b=c. The key must not be
        // empty, but the value may be.
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            fail("filter \"" + std::string(text) + "\" is not key=value");
        }
        return {std::string(text.substr(0, equals)), std::string(text.substr(equals + 1))};
    }

    // A view into the caller's text, which must outlive the parser; the steps copy what they keep.
    std::string_view path_;
    std::size_t pos_ = 0;
};

bool sameValue(const Json& a, const Json& b);

bool sameNumber(const Json& a, const Json& b) {
    // Integers compare exactly (ids may pass 2^53); a float on either side compares as doubles.
    if (a.is_number_integer() && b.is_number_integer()) return a == b;
    return a.get<double>() == b.get<double>();
}

bool sameArray(const Json& a, const Json& b) {
    // The size test guards std::equal, which is given no end for the second array.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameValue);
}

// Objects match whatever order their keys were written in.
bool sameObject(const Json& a, const Json& b) {
    // Keys are unique within an object, so with equal sizes, finding each key of one side in the
    // other is enough.
    if (a.size() != b.size()) return false;
    return std::all_of(a.items().begin(), a.items().end(), [&](const auto& item) {
        const auto other = b.find(item.key());
        return other != b.end() && sameValue(item.value(), *other);
    });
}

bool sameValue(const Json& a, const Json& b) {
    // Numbers go first because the library gives signed, unsigned and floating values different
    // types; the type test below would otherwise tell 1 from 1.0.
    if (a.is_number() && b.is_number()) return sameNumber(a, b);
    if (a.type() != b.type()) return false;
    if (a.is_array()) return sameArray(a, b);
    if (a.is_object()) return sameObject(a, b);
    return a == b;
}

// Compares a field with the bare text of a filter. Strings match without quotes, numbers by value,
// so 2 matches 2.0, and the rest by their JSON form, such as true or null.
bool fieldMatches(const Json& field, const std::string& text) {
    if (field.is_string()) return field.get_ref<const std::string&>() == text;
    if (field.is_number()) {
        const Json number = Json::parse(text, nullptr, false);
        if (number.is_number()) return sameNumber(field, number);
    }
    return field.dump() == text;
}

// All conditions must hold, and an entry that lacks one of the fields does not match.
bool entryMatches(const Json& entry, const std::vector<Condition>& conditions) {
    if (!entry.is_object()) return false;
    return std::all_of(conditions.begin(), conditions.end(), [&](const Condition& condition) {
        const auto field = entry.find(condition.key);
        return field != entry.end() && fieldMatches(*field, condition.value);
    });
}

// Where a walk along a path stands: on one value, or on the entries of a list (a JSON list or
// the matches of a filter).
struct Position {
    // Points into the dump, as the entries do, so the dump must outlive the walk; nothing is
    // copied until the final value is built.
    const Json* value = nullptr;
    std::vector<const Json*> entries;
    bool onList = false;
};

Position valueOf(const Json& value) {
    Position position;
    position.value = &value;
    return position;
}

Position listOf(const Json& list) {
    Position position;
    position.onList = true;
    for (const Json& entry : list)
        position.entries.push_back(&entry);
    return position;
}

// Moves position one step; false when the step leads nowhere.
bool stepOnValue(Position& position, const Step& step) {
    const Json& value = *position.value;
    // The walk has already turned arrays into lists, so an index or a filter arriving here has
    // nothing to select from.
    if (step.kind != Step::Kind::Key || !value.is_object()) return false;
    const auto field = value.find(step.key);
    if (field == value.end()) return false;
    position.value = &*field;
    return true;
}

bool stepOnList(Position& position, const Step& step) {
    auto& entries = position.entries;
    switch (step.kind) {
        case Step::Kind::Index:
            if (step.index >= entries.size()) return false;
            // The new position points at the entry inside the dump, not into the entries vector,
            // so replacing that vector here is harmless.
            position = valueOf(*entries[step.index]);
            return true;
        case Step::Kind::Filter:
            // Filters in a row narrow the same list. One that matches nothing still succeeds and
            // leaves an empty list, so the path gives [] and not a missing value.
            std::erase_if(
                entries, [&](const Json* entry) { return !entryMatches(*entry, step.conditions); });
            return true;
        case Step::Kind::Key:
            // A key on a list means that key of its first entry: units.name reads the same value
            // as units[0].name.
            if (entries.empty()) return false;
            position = valueOf(*entries.front());
            return stepOnValue(position, step);
    }
    return false;
}

Json valueAt(const Position& position) {
    if (!position.onList) return *position.value;
    Json list = Json::array();
    for (const Json* entry : position.entries)
        list.push_back(*entry);
    return list;
}

std::optional<Json> walk(const Json& dump, const std::vector<Step>& steps) {
    Position position = valueOf(dump);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        // An array is opened only when another step follows, so a path ending on one returns it
        // whole.
        if (!position.onList && position.value->is_array()) position = listOf(*position.value);
        // Tested ahead of the ordinary key step, so an empty list counts as 0 and is not reported
        // missing. On a list this hides a field named count in the first entry, which [0].count
        // still reaches; on an object, count is an ordinary key.
        if (position.onList && step.kind == Step::Kind::Key && step.key == "count") {
            // A count is a number, which no further step can enter.
            if (i + 1 < steps.size()) return std::nullopt;
            return Json(position.entries.size());
        }
        const bool moved =
            position.onList ? stepOnList(position, step) : stepOnValue(position, step);
        if (!moved) return std::nullopt;
    }
    return valueAt(position);
}

enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Near, Contains };

std::optional<Op> parseOp(std::string_view text) {
    static constexpr std::pair<std::string_view, Op> kOps[] = {
        {"==", Op::Equal},  {"!=", Op::NotEqual},     {"<", Op::Less},  {"<=", Op::LessEqual},
        {">", Op::Greater}, {">=", Op::GreaterEqual}, {"~=", Op::Near}, {"contains", Op::Contains},
    };
    for (const auto& [name, op] : kOps) {
        if (name == text) return op;
    }
    return std::nullopt;
}

// The value an expect wants, with the text it was written as: a label showing "12" is checked
// against `12`, which reads as a number.
struct Expected {
    Json value;
    std::string text;
};

Expected readExpected(std::string_view text) {
    Json value = Json::parse(text, nullptr, false);
    // Text that is not JSON stands for itself, so idle and "idle" in quotes both give the string
    // idle.
    if (value.is_discarded()) value = std::string(text);
    return {std::move(value), std::string(text)};
}

// A string expected in quotes is compared without them; other values are compared as they were
// typed.
const std::string& textOf(const Expected& expected) {
    return expected.value.is_string() ? expected.value.get_ref<const std::string&>()
                                      : expected.text;
}

bool equals(const Json& actual, const Expected& expected) {
    // A string is compared as text, so a label "12" equals 12 but not 12.0. An expected null is
    // kept out of this: it does not equal a string reading null, which has to be asked for in
    // quotes.
    if (actual.is_string() && !expected.value.is_null())
        return actual.get_ref<const std::string&>() == textOf(expected);
    return sameValue(actual, expected.value);
}

std::partial_ordering order(const Json& actual, const Json& expected) {
    if (actual.is_number() && expected.is_number()) {
        return actual.get<double>() <=> expected.get<double>();
    }
    if (actual.is_string() && expected.is_string()) {
        return actual.get_ref<const std::string&>() <=> expected.get_ref<const std::string&>();
    }
    // Mixed or unorderable types compare as unordered, which makes all four ordering operators
    // fail, <= and >= included.
    return std::partial_ordering::unordered;
}

bool near(const Json& actual, const Json& expected) {
    if (actual.is_number() && expected.is_number()) {
        return std::fabs(actual.get<double>() - expected.get<double>()) <= kNearTolerance;
    }
    if (!actual.is_array() || !expected.is_array() || actual.size() != expected.size()) {
        return false;
    }
    // Arrays are near when they have the same length and each pair is near, at any depth. Elements
    // that are neither numbers nor arrays fail, even when equal.
    return std::equal(actual.begin(), actual.end(), expected.begin(), near);
}

// The meaning follows the actual value: a substring of a string, a key of an object, or an entry
// of an array under the rules of ==, so ["12"] contains 12.
bool contains(const Json& actual, const Expected& expected) {
    if (actual.is_string()) {
        return actual.get_ref<const std::string&>().find(textOf(expected)) != std::string::npos;
    }
    if (actual.is_object()) return actual.contains(textOf(expected));
    if (!actual.is_array()) return false;
    return std::any_of(actual.begin(), actual.end(),
                       [&](const Json& entry) { return equals(entry, expected); });
}

bool passes(Op op, const Json& actual, const Expected& expected) {
    switch (op) {
        case Op::Equal:
            return equals(actual, expected);
        case Op::NotEqual:
            return !equals(actual, expected);
        case Op::Less:
            return order(actual, expected.value) < 0;
        case Op::LessEqual:
            return order(actual, expected.value) <= 0;
        case Op::Greater:
            return order(actual, expected.value) > 0;
        case Op::GreaterEqual:
            return order(actual, expected.value) >= 0;
        case Op::Near:
            return near(actual, expected.value);
        case Op::Contains:
            return contains(actual, expected);
    }
    return false;
}

// A missing value acts like null for == and != and fails the other operators: != 5 passes on a
// missing path, < 5 does not.
bool passesWhenMissing(Op op, const Expected& expected) {
    if (op == Op::Equal) return expected.value.is_null();
    if (op == Op::NotEqual) return !expected.value.is_null();
    return false;
}

// Labels may hold any bytes; a check must report them, not throw on them.
std::string compactText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

void validatePath(std::string_view path) {
    // Parsed for its exception alone; the steps are dropped.
    PathParser(path).parse();
}

std::optional<nlohmann::ordered_json> evaluatePath(const nlohmann::ordered_json& dump,
                                                   std::string_view path) {
    return walk(dump, PathParser(path).parse());
}

bool isExpectOp(std::string_view op) {
    return parseOp(op).has_value();
}

ExpectResult evaluateExpect(const nlohmann::ordered_json& dump, std::string_view path,
                            std::string_view op, std::string_view expected) {
    const std::optional<Op> parsedOp = parseOp(op);
    // An unknown operator throws before the path is parsed, so it is the fault reported when both
    // are bad.
    if (!parsedOp) throw std::invalid_argument("unknown operator \"" + std::string(op) + "\"");
    const Expected wanted = readExpected(expected);
    const std::optional<Json> actual = evaluatePath(dump, path);
    // The second field reports what was found, here the bare word missing, which a string value
    // would show in quotes.
    if (!actual) return {passesWhenMissing(*parsedOp, wanted), "missing"};
    return {passes(*parsedOp, *actual, wanted), compactText(*actual)};
}
