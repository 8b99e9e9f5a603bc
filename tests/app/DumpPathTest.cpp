/*
 * Pins down a small path language for reading values out of a JSON dump, and the comparisons built
 * on it. Almost every test runs tables of paths against one shared constant dump. Paths are
 * checked first on their own through evaluatePath, then as the left side of an expectation through
 * evaluateExpect, which reports both a verdict and the value found. Three outcomes are kept apart
 * throughout: a value that is there, a value that is missing, and a path or operator that is
 * malformed and throws.
 */
#include "app/DumpPath.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// A dump shaped like the game's: two teams, two factories, labels and settings.
const Json& fixture() {
    // Parsed once and shared by the tests, which only read it. Entry order matters: a key applied
    // to several matches reads the first, so moving a unit changes expected results.
    static const Json dump = Json::parse(R"json({
        "frame": 120,
        "time": 2.0,
        "scene": "Level1",
        "game": {
            "energy": [150, 75.5],
            "zoom": 1.25,
            "paused": false,
            "endMessage": null,
            "selectedUnits": [7, 9],
            "camera": {"position": [0, 40, -12.5], "rotation": [60, 0, 0]}
        },
        "units": [
            {"name": "Factory", "uniqueId": 3, "team": 1, "unitType": "structure",
             "health": [400, 500]},
            {"name": "ShipPrefab1", "uniqueId": 7, "team": 2, "unitType": "ship",
             "health": [80, 100], "level": 1},
            {"name": "Factory", "uniqueId": 8, "team": 2, "unitType": "structure",
             "health": [250.5, 500]},
            {"name": "ShipPrefabBig1", "uniqueId": 9, "team": 2, "unitType": "ship",
             "health": [300, 300], "level": 2}
        ],
        "prefs": {"levelsUnlockedfirst": 3, "difBeatenfirst1": 1,
                  "difficulty": "Normal (Adaptive)", "count": 5},
        "ui": [
            {"name": "resourceLabel", "path": "Hud/resourceLabel", "active": true, "text": "150"},
            {"name": "pauseButton", "path": "Hud/pauseButton", "active": false, "enabled": true},
            {"name": "titleLabel", "text": "Battle of the Bay"}
        ]
    })json");
    return dump;
}

// The value at path as compact JSON, or "missing".
std::string at(const std::string& path) {
    // A stored null prints as null and an absent value as missing. A real string prints with its
    // quotes, so it can't be mistaken for either.
    const auto value = evaluatePath(fixture(), path);
    return value ? value->dump() : "missing";
}

TEST(DumpPathTest, ReadsKeysIndicesAndCounts) {
    // The key prefs.count expects 5 while prefs holds four keys, so a result obtained by counting
    // would show up as 4.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"frame", "120"},
        {"scene", "\"Level1\""},
        {"game.energy[0]", "150"},
        {"game.energy[1]", "75.5"},
        {"game.energy", "[150,75.5]"},
        {"game.energy.count", "2"},
        {"game.camera.position[2]", "-12.5"},
        {"game.selectedUnits[1]", "9"},
        {"units.count", "4"},
        {"units[1].name", "\"ShipPrefab1\""},
        {"prefs.levelsUnlockedfirst", "3"},
        {"prefs.difBeatenfirst1", "1"},
        // An object's own key named count is read, not counted.
        {"prefs.count", "5"},
        // A null that is there is not a missing value.
        {"game.endMessage", "null"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(at(path), expected) << path;
}

TEST(DumpPathTest, FiltersKeepEntriesWhoseFieldsAllMatch) {
    // A filter yields a list. An index or count after it works on the matches, while a key reads
    // from the first match. With team=2 the matches are units 7, 8 and 9, so [1] is the Factory
    // with id 8, although units[1] is id 7. Stacked brackets narrow further, just as a comma does.
    // With no match the result is an empty list, not a missing value.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"units[team=2].count", "3"},
        {"units[team=2,unitType=ship].count", "2"},
        {"units[team=2][unitType=ship].count", "2"},
        {"units[name=Factory].count", "2"},
        {"units[name=Factory].health[0]", "400"},
        {"units[name=Factory,team=2].health", "[250.5,500]"},
        {"units[team=2].name", "\"ShipPrefab1\""},
        {"units[team=2].health[0]", "80"},
        {"units[team=2][1].name", "\"Factory\""},
        {"units[unitType=ship].uniqueId", "7"},
        {"units[uniqueId=9].health", "[300,300]"},
        // A number matches whatever way it is written; a field an entry lacks never matches.
        {"units[team=2.0].count", "3"},
        {"units[level=2].name", "\"ShipPrefabBig1\""},
        {"units[team=3].count", "0"},
        {"units[team=3]", "[]"},
        {"ui[name=resourceLabel].text", "\"150\""},
        {"ui[active=false].name", "\"pauseButton\""},
        {"ui[active=true].count", "1"},
        {"ui[text=Battle of the Bay].name", "\"titleLabel\""},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(at(path), expected) << path;
}

TEST(DumpPathTest, AbsentKeysAndEntriesAreMissing) {
    // These paths are well formed, so they give missing instead of throwing, even when a step
    // doesn't suit the value: an index on an object or number, or a key on a string or on a list
    // of numbers. The filter team=2 keeps three units, so [3] is one past the end. An empty match
    // list has no first entry to read a name from.
    const std::vector<std::string> paths = {
        "nothing",
        "game.nothing",
        "game.energy[2]",
        "units[9]",
        "units[team=3].name",
        "units[team=2][3]",
        "prefs.missing",
        "prefs[0]",
        "scene.length",
        "frame[0]",
        "game.energy.foo",
        "units[team=2].count.x",
        "units[health=x].name",
    };
    for (const auto& path : paths)
        EXPECT_EQ(at(path), "missing") << path;
}

TEST(DumpPathTest, BadSyntaxNamesThePathAndTheFault) {
    // Each message quotes the whole path, then the part at fault. A trailing comma counts as an
    // empty filter, and a minus sign keeps [-1] from being an index. The long index has more
    // digits than a 64-bit integer can hold, and must be reported, not wrapped round.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "bad path \"\": empty path"},
        {"units[", "bad path \"units[\": missing ]"},
        {"a..b", "bad path \"a..b\": empty key"},
        {".a", "bad path \".a\": empty key"},
        {"a.", "bad path \"a.\": empty key"},
        {"[0]", "bad path \"[0]\": empty key"},
        {"a]", "bad path \"a]\": unexpected ]"},
        {"units[0]x", "bad path \"units[0]x\": expected . or [ after ]"},
        {"units[]", "bad path \"units[]\": empty []"},
        {"units[team]",
         "bad path \"units[team]\": [team] is neither an index nor a key=value filter"},
        {"units[-1]", "bad path \"units[-1]\": [-1] is neither an index nor a key=value filter"},
        {"units[=2]", "bad path \"units[=2]\": filter \"=2\" is not key=value"},
        {"units[team=2,]", "bad path \"units[team=2,]\": filter \"\" is not key=value"},
        {"a[99999999999999999999999]",
         "bad path \"a[99999999999999999999999]\": index 99999999999999999999999 is too large"},
    };
    for (const auto& [path, message] : cases) {
        try {
            validatePath(path);
            ADD_FAILURE() << path << " was accepted";
        } catch (const PathError& error) {
            EXPECT_EQ(error.what(), message);
        }
        // Syntax errors must surface whatever the dump holds. The fixture has no key "a", so a
        // lookup that stopped there would call "a..b" missing and hide the typing error.
        EXPECT_THROW(evaluatePath(fixture(), path), PathError) << path;
        EXPECT_THROW(evaluateExpect(fixture(), path, "==", "1"), PathError) << path;
    }
}

// One expectation: `value` is the right side as raw text, the way a script would write it, and
// `passed` is the verdict wanted.
struct ExpectCase {
    std::string path;
    std::string op;
    std::string value;
    bool passed;
};

void checkAll(const std::vector<ExpectCase>& cases) {
    for (const auto& c : cases) {
        // Failures don't stop the loop, so one run reports all the wrong rows, each printed as the
        // expectation it stands for.
        EXPECT_EQ(evaluateExpect(fixture(), c.path, c.op, c.value).passed, c.passed)
            << "expect " << c.path << " " << c.op << " " << c.value;
    }
}

TEST(DumpPathTest, EqualityIsNumericForNumbersAndExactOtherwise) {
    // The right side is read as JSON where it can be, so 120.0 equals 120 and Level1 matches with
    // or without quotes. Against a string the raw text counts too: the label "150" equals 150 but
    // not 150.0. Quoting a list makes it a string, which no longer equals the list. Object keys
    // may come in another order, and false is not 0.
    checkAll({
        {"frame", "==", "120", true},
        {"frame", "==", "120.0", true},
        {"frame", "==", "121", false},
        {"game.energy[1]", "==", "75.5", true},
        {"units[team=2,unitType=ship].count", "==", "2", true},
        {"scene", "==", "Level1", true},
        {"scene", "==", "\"Level1\"", true},
        {"scene", "==", "level1", false},
        {"prefs.difficulty", "==", "Normal (Adaptive)", true},
        {"game.paused", "==", "false", true},
        {"game.paused", "==", "0", false},
        {"game.endMessage", "==", "null", true},
        {"game.energy", "==", "[150,75.5]", true},
        {"game.energy", "==", "[150.0, 75.5]", true},
        {"game.energy", "==", "[150]", false},
        {"game.energy", "==", "\"[150,75.5]\"", false},
        {"game.camera", "==", R"({"rotation": [60, 0, 0], "position": [0, 40, -12.5]})", true},
        {"units[team=3]", "==", "[]", true},
        // A label showing a number is checked against the number as written.
        {"ui[name=resourceLabel].text", "==", "150", true},
        {"ui[name=resourceLabel].text", "==", "150.0", false},
        {"frame", "!=", "121", true},
        {"frame", "!=", "120.0", false},
        {"scene", "!=", "Level2", true},
        {"game.endMessage", "!=", "null", false},
    });
}

TEST(DumpPathTest, MissingValuesCompareAsNull) {
    // Only == and != can pass on a missing value, because it stands in for null there. The word
    // missing is an ordinary string on the right side, so it doesn't match.
    checkAll({
        {"prefs.x", "==", "null", true},
        {"prefs.x", "!=", "null", false},
        {"prefs.x", "==", "0", false},
        {"prefs.x", "!=", "0", true},
        {"prefs.x", "==", "missing", false},
        {"prefs.x", "<", "1", false},
        {"prefs.x", ">=", "1", false},
        {"prefs.x", "~=", "0", false},
        {"prefs.x", "contains", "x", false},
    });
    const ExpectResult result = evaluateExpect(fixture(), "prefs.missing", ">", "1");
    EXPECT_FALSE(result.passed);
    // The reported value still says missing, not null, so a reader can tell an absent key from a
    // stored null.
    EXPECT_EQ(result.actual, "missing");
}

TEST(DumpPathTest, OrderingComparesNumbersOrStrings) {
    // Both sides must be numbers or both strings; other pairs fail whichever way they point. The
    // last rows would pass under looser rules: "Level1" sorts after "1" as text, false would be
    // below 1 if read as 0, and [150,75.5] sorts before [200] element by element.
    checkAll({
        {"frame", "<", "121", true},
        {"frame", "<", "120", false},
        {"frame", "<=", "120", true},
        {"frame", "<=", "119.9", false},
        {"frame", ">", "119.5", true},
        {"frame", ">", "120", false},
        {"frame", ">=", "120.0", true},
        {"frame", ">=", "120.5", false},
        {"scene", "<", "Level2", true},
        {"scene", ">=", "Level1", true},
        {"scene", ">", "Level2", false},
        {"scene", ">", "1", false},
        {"frame", "<", "abc", false},
        {"game.paused", "<", "1", false},
        {"game.energy", "<", "[200]", false},
    });
}

TEST(DumpPathTest, NearAllowsOneThousandth) {
    // The rows sit at 0.0009 and 0.0011 on either side, clear of exactly 0.001, where binary
    // rounding could decide the result. Lists are compared element by element and need equal
    // lengths. Strings fail even when identical.
    checkAll({
        {"time", "~=", "2.0009", true},
        {"time", "~=", "2.0011", false},
        {"time", "~=", "1.9991", true},
        {"time", "~=", "1.9989", false},
        {"frame", "~=", "120.0009", true},
        {"frame", "~=", "119.9989", false},
        {"game.zoom", "~=", "1.25", true},
        {"game.camera.position", "~=", "[0.0009, 40, -12.5]", true},
        {"game.camera.position", "~=", "[0.0011, 40, -12.5]", false},
        {"game.camera.position", "~=", "[0, 40]", false},
        {"scene", "~=", "Level1", false},
    });
}

TEST(DumpPathTest, ContainsLooksInStringsListsAndObjects) {
    // Strings are searched for a substring, lists for an equal element and objects for a key.
    // Searching "150" for 15 works on text, though 15 also reads as a number. List elements
    // compare numerically, so 9.0 finds 9. A plain number holds nothing, so 120 does not contain
    // 1.
    checkAll({
        {"prefs.difficulty", "contains", "Adaptive", true},
        {"prefs.difficulty", "contains", "Hard", false},
        {"ui[name=titleLabel].text", "contains", "of the", true},
        {"ui[name=resourceLabel].text", "contains", "15", true},
        {"units[team=2].name", "contains", "Ship", true},
        {"game.selectedUnits", "contains", "9", true},
        {"game.selectedUnits", "contains", "9.0", true},
        {"game.selectedUnits", "contains", "8", false},
        {"game.energy", "contains", "75.5", true},
        {"units[team=2].health", "contains", "80", true},
        {"prefs", "contains", "difBeatenfirst1", true},
        {"prefs", "contains", "nope", false},
        {"frame", "contains", "1", false},
    });
}

TEST(DumpPathTest, ActualIsCompactJson) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"units[team=2,unitType=ship].count", "2"},
        {"game.energy", "[150,75.5]"},
        {"scene", "\"Level1\""},
        {"game.endMessage", "null"},
        {"units[uniqueId=9].health", "[300,300]"},
    };
    // None of these values equals 0, so this also shows that the value found is reported when the
    // expectation fails.
    for (const auto& [path, actual] : cases)
        EXPECT_EQ(evaluateExpect(fixture(), path, "==", "0").actual, actual) << path;
}

TEST(DumpPathTest, LabelTextThatIsNotUtf8IsReportedNotThrown) {
    // The byte 0xff never occurs in valid UTF-8, and the JSON library's default dump() throws on
    // it, so building the reported text needs more lenient handling.
    const Json dump = {{"ui", {{{"name", "label"}, {"text", std::string("bad \xff byte")}}}}};
    ExpectResult result;
    EXPECT_NO_THROW(result = evaluateExpect(dump, "ui[name=label].text", "==", "x"));
    EXPECT_FALSE(result.passed);
    // Only the text before the bad byte is checked, leaving its replacement open.
    EXPECT_NE(result.actual.find("bad "), std::string::npos);
}

TEST(DumpPathTest, OnlyTheKnownOperatorsAreAccepted) {
    for (const char* op : {"==", "!=", "<", "<=", ">", ">=", "~=", "contains"})
        EXPECT_TRUE(isExpectOp(op)) << op;
    // Spelling and case are exact. The path used here is valid, so the operator alone causes the
    // throw; an unknown one is an error, not a failed expectation.
    for (const char* op : {"", "=", "=~", "=<", "CONTAINS", "in"}) {
        EXPECT_FALSE(isExpectOp(op)) << op;
        EXPECT_THROW(evaluateExpect(fixture(), "frame", op, "1"), std::invalid_argument) << op;
    }
}

}  // namespace
