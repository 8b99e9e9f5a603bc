/*
 * Feeds script text to the reader and checks what it accepts as well as the exact message for what
 * it refuses. Accepted lines mostly go through readOne, which hands back the single command, and
 * are compared by wordsOf; refused ones go through errorOf, which turns the ScriptError into its
 * text. The typed accessors are then tried on commands parsed the same way, so their errors can be
 * traced to a script line too. The tests that read real files share a fixture that makes a
 * directory before each test and deletes it afterwards.
 */
#include "app/ScriptReader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace {

// The command's words, name first, as one vector to compare against.
std::vector<std::string> wordsOf(const ScriptCommand& command) {
    std::vector<std::string> words{command.name};
    words.insert(words.end(), command.args.begin(), command.args.end());
    return words;
}

// Throws instead of asserting because gtest's ASSERT macros only work in functions returning void.
// The size check also keeps front() from being called on an empty result, as a blank or comment
// line would give.
ScriptCommand readOne(const std::string& line) {
    const auto commands = readScript(line, "level.scn");
    if (commands.size() != 1) throw std::runtime_error("not one command: " + line);
    return commands.front();
}

// The message readScript gives, or "" when it takes the script.
std::string errorOf(const std::string& text) {
    // Only ScriptError is turned into text; another exception type escapes and fails the test. A
    // bad script that is wrongly accepted yields "", which matches none of the expected messages.
    try {
        readScript(text, "level.scn");
    } catch (const ScriptError& error) {
        return error.what();
    }
    return "";
}

// Commands with optional arguments appear in their short and long forms: spawn with 4, 5 and 6
// arguments, drag with 4 and 5. Limits are taken at their edge, such as timescale 0 and 1000 and
// unit level 100, whose neighbours -1, 1000.5 and 101 are among the rejected lines.
TEST(ScriptReaderTest, AcceptsEveryCommandOfTheTable) {
    const std::vector<std::vector<std::string>> cases = {
        {"pref", "int", "levelsUnlockedfirst", "3"},
        {"pref", "int", "a", "-4"},
        {"pref", "float", "AIScaleFactor", "0.98"},
        {"pref", "float", "b", "1e-3"},
        {"pref", "string", "difficulty", "Hard"},
        {"pref", "delete", "difficulty"},
        {"pref", "clear"},
        {"scene", "Level1"},
        {"frames", "0"},
        {"frames", "60"},
        {"seconds", "0.5"},
        {"seconds", "2"},
        {"timescale", "0"},
        {"timescale", "1.5"},
        {"timescale", "1000"},
        {"tap", "10", "20"},
        {"tap", "10.5", "-3", "touch"},
        {"drag", "1", "2", "3", "4"},
        {"drag", "1", "2", "3", "4", "7"},
        {"rdrag", "1", "2", "3", "4", "1"},
        {"twofinger", "100", "200", "300", "400"},
        {"twofinger", "100", "200", "300", "400", "5"},
        {"key", "escape"},
        {"key", "1"},
        {"key", "5"},
        {"key", "w"},
        {"key", "l"},
        {"key", "f5"},
        {"wheel", "-1.5"},
        {"click", "PlayButton"},
        {"send", "Factory", "setLevel", "2"},
        {"send", "Hud", "show"},
        {"spawn", "unitTank", "1", "0", "-2.5"},
        {"spawn", "unitTank", "1", "0", "-2", "2"},
        {"spawn", "unitTank", "1", "0", "-2", "2", "3"},
        {"spawn", "unitTank", "1", "0", "-2", "2", "100"},
        {"watch", "Main"},
        {"dump"},
        {"dump", "out.json"},
        {"expect", "units[team=2,unitType=ship].count", ">=", "1"},
        {"expect", "prefs.difficulty", "contains", "Adapt"},
        {"expect", "game.energy", "~=", "[1,2]"},
        {"autoplay", "on"},
        {"autoplay", "off"},
        {"quit"},
    };
    for (const auto& words : cases) {
        std::string line;
        // No word in the table holds a blank, a quote or a #, so joining with blanks loses nothing
        // and the reader must split the line back into the same words. Numbers are compared as
        // written: 1e-3 has to come back as "1e-3". The blank left at the end must not produce an
        // extra empty word.
        for (const auto& word : words)
            line += word + " ";
        EXPECT_EQ(wordsOf(readOne(line)), words) << line;
    }
}

TEST(ScriptReaderTest, SplitsWordsHonouringQuotesAndComments) {
    // A # ends the line even when it touches a word, but not inside quotes. A backslash escapes
    // only a quote or another backslash, so C:\levels\one keeps its single backslashes while
    // back\\slash loses one. Quotes may open in the middle of a word without splitting it, and an
    // empty pair still counts as an argument.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"frames 3", {"frames", "3"}},
        {" \t frames \t 3 \t ", {"frames", "3"}},
        {"frames 3 # a short wait", {"frames", "3"}},
        {"frames 3#no blank needed", {"frames", "3"}},
        {"dump \"my dump.json\"", {"dump", "my dump.json"}},
        {"send Hud say \"# not a comment\"", {"send", "Hud", "say", "# not a comment"}},
        {R"(send Hud say "a \"quoted\" word")", {"send", "Hud", "say", R"(a "quoted" word)"}},
        {R"(send Hud say "back\\slash")", {"send", "Hud", "say", R"(back\slash)"}},
        {R"(send Hud say "C:\levels\one")", {"send", "Hud", "say", R"(C:\levels\one)"}},
        {"send Hud say \"\"", {"send", "Hud", "say", ""}},
        {"send Hud say pre\"quoted part\"post", {"send", "Hud", "say", "prequoted partpost"}},
        {"pref string difficulty \"Normal (Adaptive)\"",
         {"pref", "string", "difficulty", "Normal (Adaptive)"}},
    };
    for (const auto& [line, words] : cases)
        EXPECT_EQ(wordsOf(readOne(line)), words) << line;
}

TEST(ScriptReaderTest, NumbersLinesAndSkipsBlankOnesWithAnyLineEnding) {
    const auto commands =
        readScript("# header\r\n\r\nframes 1\r\n   \n\tdump \"a b\"\r\n# end\nquit", "level.scn");
    // Asserted, not just expected, because the lines below index up to commands[2].
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(wordsOf(commands[0]), (std::vector<std::string>{"frames", "1"}));
    EXPECT_EQ(commands[1].line, 5);
    EXPECT_EQ(wordsOf(commands[1]), (std::vector<std::string>{"dump", "a b"}));
    EXPECT_EQ(commands[2].line, 7);
    EXPECT_EQ(commands[2].file, "level.scn");
    // A script without commands is valid and gives an empty list, not an error.
    EXPECT_TRUE(readScript("", "level.scn").empty());
    EXPECT_TRUE(readScript("\n\n# only comments\n", "level.scn").empty());
}

TEST(ScriptReaderTest, RejectsBadLinesNamingFileAndLine) {
    // Checks run from the general to the particular: the command name, then the argument count,
    // then each value. A value can fail at several stages: 3x is no number, 1.5 is a number but
    // not whole, -1 is whole but negative, and 99999999999 does not fit an int. Likewise 1e39
    // exceeds the float range, whereas 3e38 fits a float and is stopped by the time scale limit of
    // 1000.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"jump 3", "unknown command \"jump\""},
        {"Frames 3", "unknown command \"Frames\""},
        {"frames", "frames: expected 1 argument, got 0"},
        {"frames 1 2", "frames: expected 1 argument, got 2"},
        {"quit now", "quit: expected 0 arguments, got 1"},
        {"tap 1", "tap: expected 2 or 3 arguments, got 1"},
        {"drag 1 2 3", "drag: expected 4 or 5 arguments, got 3"},
        {"spawn unitTank 1 2", "spawn: expected 4 to 6 arguments, got 3"},
        {"dump a b", "dump: expected 0 or 1 arguments, got 2"},
        {"expect frame ==", "expect: expected 3 arguments, got 2"},
        {"pref", "pref: expected int, float, string, delete or clear"},
        {"pref bool x 1", "pref: unknown kind \"bool\" (int, float, string, delete or clear)"},
        // A pref kind is the second word, never part of a quoted first one.
        {"\"pref int\" x 1", "unknown command \"pref int\""},
        {"pref int x", "pref int: expected 2 arguments, got 1"},
        {"pref delete", "pref delete: expected 1 argument, got 0"},
        {"pref clear all", "pref clear: expected 0 arguments, got 1"},
        {"pref int x 1.5", "pref int: \"1.5\" is not a whole number"},
        {"pref float x abc", "pref float: \"abc\" is not a number"},
        {"frames abc", "frames: \"abc\" is not a number"},
        {"frames 3x", "frames: \"3x\" is not a number"},
        {"frames +3", "frames: \"+3\" is not a number"},
        {"frames \" 3\"", "frames: \" 3\" is not a number"},
        {"frames 1.5", "frames: \"1.5\" is not a whole number"},
        {"frames -1", "frames: \"-1\" must not be negative"},
        {"frames 99999999999", "frames: \"99999999999\" is out of range"},
        {"seconds -0.5", "seconds: \"-0.5\" must not be negative"},
        {"seconds inf", "seconds: \"inf\" is not a number"},
        {"timescale nan", "timescale: \"nan\" is not a number"},
        {"timescale -1", "timescale: \"-1\" must not be negative"},
        {"timescale 3e38", "timescale: \"3e38\" is above the largest time scale, 1000"},
        {"timescale 1000.5", "timescale: \"1000.5\" is above the largest time scale, 1000"},
        {"wheel up", "wheel: \"up\" is not a number"},
        {"tap 1 2 mouse", "tap: expected touch, got \"mouse\""},
        {"tap 1e39 2", "tap: \"1e39\" is out of range"},
        {"drag 1 2 3 4 0", "drag: \"0\" must be at least 1"},
        {"twofinger 1 2 3 4 2.5", "twofinger: \"2.5\" is not a whole number"},
        {"spawn unitTank 1 2 3 two", "spawn: \"two\" is not a number"},
        {"spawn unitTank 1 2 3 2 1.5", "spawn: \"1.5\" is not a whole number"},
        {"spawn Town 2 1375.68 959.45 0 -2147483648",
         "spawn: \"-2147483648\" is not a unit level (1 to 100)"},
        {"spawn Town 2 1 9 0 0", "spawn: \"0\" is not a unit level (1 to 100)"},
        {"spawn Town 2 1 9 0 101", "spawn: \"101\" is not a unit level (1 to 100)"},
        {"key q", "key: unknown key \"q\" (escape, 1..5, w, l or f5)"},
        {"key Escape", "key: unknown key \"Escape\" (escape, 1..5, w, l or f5)"},
        {"key 6", "key: unknown key \"6\" (escape, 1..5, w, l or f5)"},
        {"autoplay yes", "autoplay: expected on or off, got \"yes\""},
        {"expect frame =~ 1",
         "expect: unknown operator \"=~\" (==, !=, <, <=, >, >=, ~= or contains)"},
        {"expect units[ == 1", "expect: bad path \"units[\": missing ]"},
        {"expect a..b == 1", "expect: bad path \"a..b\": empty key"},
        {"send Hud say \"open", "unterminated quoted word"},
        {R"(send Hud say "ends in an escape\")", "unterminated quoted word"},
    };
    // The bad line is always the third, after a command and a comment, so the expected prefix is
    // fixed at level.scn:3. The quit that follows shows that an open quote ends with its own line
    // and does not swallow the next one.
    for (const auto& [line, message] : cases)
        EXPECT_EQ(errorOf("frames 1\n# setup done\n" + line + "\nquit\n"),
                  "level.scn:3: " + message)
            << line;
}

TEST(ScriptReaderTest, StopsAtTheFirstBadLine) {
    EXPECT_EQ(errorOf("frames 1\njump\nframes x\n"), "level.scn:2: unknown command \"jump\"");
    try {
        readScript("\n\n\nframes\n", "maps/level.scn");
        FAIL() << "accepted";
    } catch (const ScriptError& error) {
        // The error carries file and line as separate fields too, the file with its directory just
        // as it was passed in. The three empty lines count, hence 4.
        EXPECT_EQ(error.file, "maps/level.scn");
        EXPECT_EQ(error.line, 4);
    }
}

TEST(ScriptReaderTest, TypedArgumentsNeedNoReparsing) {
    // Argument indices start at 0 after the command name: 0 is unitTank, 1 is 1.5, 3 is -2, 4 is 2
    // and 5 is 3.
    const ScriptCommand spawn = readOne("spawn unitTank 1.5 0 -2 2 3");
    EXPECT_EQ(floatArg(spawn, 1), 1.5f);
    EXPECT_EQ(floatArg(spawn, 3), -2.0f);
    EXPECT_EQ(intArg(spawn, 4), 2);
    EXPECT_EQ(intArgOr(spawn, 5, 1), 3);
    // With four arguments index 4 does not exist, so the fallback is returned; above, index 5 is
    // present and its 3 wins over the fallback 1.
    EXPECT_EQ(intArgOr(readOne("spawn unitTank 1 0 -2"), 4, 1), 1);
    EXPECT_EQ(intArgOr(readOne("drag 1 2 3 4"), 4, 10), 10);
    // A duration keeps double precision so that ceil(T / dt) counts the frames meant.
    EXPECT_EQ(doubleArg(readOne("seconds 0.1"), 0), 0.1);
}

TEST(ScriptReaderTest, TypedArgumentsReportTheirLine) {
    const auto commands = readScript("frames 2\nscene Level1\n", "level.scn");
    // A scene name is free text to the parser, so asking for it as a number fails only here, yet
    // the message still names the script line. Indices count from 0 but messages from 1: index 3
    // is reported as missing argument 4.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { intArg(commands[1], 0); }, "level.scn:2: scene: \"Level1\" is not a number"},
        {[&] { floatArg(commands[1], 0); }, "level.scn:2: scene: \"Level1\" is not a number"},
        {[&] { doubleArg(commands[1], 0); }, "level.scn:2: scene: \"Level1\" is not a number"},
        {[&] { intArg(commands[0], 3); }, "level.scn:1: frames: missing argument 4"},
        {[&] { messageArg(commands[0], 1); }, "level.scn:1: frames: missing argument 2"},
    };
    for (const auto& [call, message] : cases) {
        try {
            call();
            // ADD_FAILURE does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "no error, wanted " << message;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

TEST(ScriptReaderTest, MessageArgumentTypeFollowsHowItIsWritten) {
    // A bare whole number becomes an int, one with a point or exponent a float, and the rest a
    // string. The notation decides, not the value: -2e1 is -20 but stays a float. Quotes force a
    // string, so 12 and "12" differ although their words read the same once the quotes are gone.
    EXPECT_EQ(messageArg(readOne("send Factory setLevel 12"), 2), MessageArg(12));
    EXPECT_EQ(messageArg(readOne("send Factory setSpeed 1.5"), 2), MessageArg(1.5f));
    EXPECT_EQ(messageArg(readOne("send Factory setSpeed -2e1"), 2), MessageArg(-20.0f));
    EXPECT_EQ(messageArg(readOne("send Hud say hello"), 2), MessageArg(std::string("hello")));
    EXPECT_EQ(messageArg(readOne("send Hud say \"12\""), 2), MessageArg(std::string("12")));
    EXPECT_EQ(messageArg(readOne("send Hud say \"two words\""), 2),
              MessageArg(std::string("two words")));
}

class ScriptFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id separates test processes running at the same time, and the test name
        // separates tests within one process.
        dir_ = std::filesystem::temp_directory_path() /
               ("script_reader_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    // gtest calls this after a failed assertion as well, so no files are left behind.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
};

TEST_F(ScriptFileTest, ReadsTheWholeFileByteForByte) {
    const std::string text = "frames 1\r\ndump \"a b\"\n\nquit";
    const auto path = (dir_ / "level.scn").string();
    // The stream is a temporary, destroyed at the semicolon, so the file is flushed and closed
    // before it is read. Binary mode keeps the \r\n as written.
    std::ofstream(path, std::ios::binary) << text;
    EXPECT_EQ(readScriptFile(path), text);
}

TEST_F(ScriptFileTest, MissingFileOrDirectoryCannotBeOpened) {
    // The directory matters as a case of its own: on Linux a file stream may open one and fail
    // only on reading. Neither message has a line number, since no line was reached.
    for (const std::string& path : {(dir_ / "absent.scn").string(), dir_.string()}) {
        try {
            readScriptFile(path);
            ADD_FAILURE() << path << " was read";
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.what(), "cannot open script " + path);
            EXPECT_EQ(error.file, path);
        }
    }
}

TEST_F(ScriptFileTest, AScriptAboveTheSizeLimitIsRefusedBeforeItFillsMemory) {
    const auto path = (dir_ / "level.scn").string();
    // A file of exactly the limit is still accepted; the limit is inclusive.
    std::ofstream(path, std::ios::binary) << std::string(kMaxScriptBytes, '\n');
    EXPECT_EQ(readScriptFile(path).size(), kMaxScriptBytes);

    // Append mode adds a single byte to the existing file, putting it one over the limit; without
    // it the file would be truncated to that byte.
    std::ofstream(path, std::ios::binary | std::ios::app) << '\n';
    try {
        readScriptFile(path);
        ADD_FAILURE() << "a script of " << kMaxScriptBytes + 1 << " bytes was read";
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.what(), "script " + path + " is larger than 16 MiB");
    }
}

}  // namespace
