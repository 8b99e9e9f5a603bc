// The options of windowed and plain runs: what they set, the defaults, and the combinations that
// make no sense refused with a message naming the option.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

using ::testing::HasSubstr;

// Builds the argument list a real start would have: `args` comes by value so the program name can
// be put in front as argv[0]. An empty list therefore still gives a count of 1. No null pointer
// follows the last entry, so the parser has to go by the count.
Options parse(std::vector<const char*> args) {
    args.insert(args.begin(), "dunmarch");
    return parseOptions(int(args.size()), args.data());
}

// Turns a parse into text so that a table of cases can compare messages. A command line that
// parses gives "accepted", which matches none of the expected messages, so a wrongly accepted case
// shows up plainly. An exception other than OptionError passes through and fails the test.
std::string refusal(std::vector<const char*> args) {
    try {
        parse(std::move(args));
    } catch (const OptionError& error) {
        return error.what();
    }
    return "accepted";
}

// `scene`, `frames` and `screenshot` test false while not given, which lets a caller tell an
// option left out from one with a value.
TEST(WindowOptionsTest, DefaultsAreAWindowOf1280By720AndTheVariantsOwnStart) {
    const Options options = parse({});
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.windowWidth, 1280);
    EXPECT_EQ(options.windowHeight, 720);
    EXPECT_FALSE(options.fullscreen);
    EXPECT_FALSE(options.scene);
    EXPECT_FALSE(options.frames);
    EXPECT_FALSE(options.screenshot);
    EXPECT_EQ(options.superSize, 2);
}

// Each number differs from its default (800x600 against 1280x720, a supersize of 4 against 2), so
// an option that was read but not stored would show here.
TEST(WindowOptionsTest, EachWindowedOptionSetsItsField) {
    const Options options =
        parse({"--window", "800x600", "--fullscreen", "--scene", "Showcase", "--screenshot",
               "shot.png", "--frames", "12", "--supersize", "4"});
    EXPECT_EQ(options.windowWidth, 800);
    EXPECT_EQ(options.windowHeight, 600);
    EXPECT_TRUE(options.fullscreen);
    EXPECT_EQ(options.scene, "Showcase");
    EXPECT_EQ(options.screenshot, "shot.png");
    EXPECT_EQ(options.frames, 12);
    EXPECT_EQ(options.superSize, 4);
}

TEST(WindowOptionsTest, APlainHeadlessRunTakesASceneAndAFrameCount) {
    const Options options = parse({"--headless", "--scene", "Showcase", "--frames", "3"});
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.scene, "Showcase");
    EXPECT_EQ(options.frames, 3);
}

// The table holds two kinds of refusal: a value that cannot be used, and options that exclude each
// other. Contradictions appear with the excluding option first and last, as in "--headless
// --window" and "--fullscreen --headless", because they must be found whatever the order on the
// command line.
TEST(WindowOptionsTest, BadValuesAndContradictionsAreRefusedByName) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    // Messages are matched as substrings, so an entry may stop early: "0 is not in 1.." leaves the
    // upper bound open. A size is split at its x, so "0x600" is a width of 0 and not a hexadecimal
    // number, and "wide x600" is reported with the space that stood before the x.
    const Case cases[] = {
        {{"--window", "800"}, "--window: expected WxH"},
        {{"--window", "0x600"}, "--window: width and height must be positive"},
        {{"--window", "wide x600"}, "--window: \"wide \" is not a number"},
        {{"--window"}, "--window: missing value"},
        {{"--frames", "0"}, "--frames: 0 is not in 1.."},
        {{"--frames", "many"}, "--frames: \"many\" is not a number"},
        {{"--supersize", "9"}, "--supersize: 9 is not in 1..8"},
        {{"--screenshot"}, "--screenshot: missing value"},
        {{"--headless", "--window", "800x600"}, "--window needs a window; drop --headless"},
        {{"--fullscreen", "--headless"}, "--fullscreen needs a window"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window"},
        {{"--headless", "--supersize", "3"}, "--supersize needs a window"},
        {{"--script", "a.scn", "--scene", "Showcase"}, "--scene cannot go with --script"},
        {{"--frames", "5", "--script", "-"}, "--frames cannot go with --script"},
        {{"--save-levels"}, "--save-levels: missing value"},
        {{"--script", "-", "--save-levels", "out.txt"}, "--save-levels cannot go with --script"},
        {{"--level", "dmkA0"}, "--level: expected a level such as dmkA7, got \"dmkA0\""},
        {{"--level", "dmkA07"}, "--level: expected a level"},
        {{"--level", "dmkA"}, "--level: expected a level"},
        {{"--level", "12"}, "--level: expected a level"},
        {{"--level", "dmkA3b"}, "--level: expected a level"},
        {{"--level", "dmkA99999999999"}, "--level: expected a level"},
        {{"--level"}, "--level: missing value"},
        {{"--script", "-", "--level", "dmkA2"}, "--level cannot go with --script"},
    };
    for (const Case& c : cases)
        EXPECT_THAT(refusal(c.args), HasSubstr(c.message)) << c.args.front();
}

// The trailing digits are the number and everything before them is the prefix: "dmkB16" gives
// "dmkB" and 16, "dmkrandA28" gives "dmkrandA" and 28. A number of 0 or one with a leading zero is
// refused in the table above.
TEST(WindowOptionsTest, ALevelIsItsWorldsPrefixAndItsNumberThere) {
    struct Case {
        const char* text;
        const char* prefix;
        int number;
    };
    for (const Case& c : {Case{"dmkA1", "dmkA", 1}, Case{"dmkB16", "dmkB", 16},
                          Case{"dmkrandA28", "dmkrandA", 28}}) {
        const Options options = parse({"--level", c.text});
        // Has to stop the test here, since the next lines look inside `level`.
        ASSERT_TRUE(options.level) << c.text;
        EXPECT_EQ(options.level->prefix, c.prefix);
        EXPECT_EQ(options.level->number, c.number);
    }
}

// The third part may be left out and then stands at 60 minutes. 7.5 is exact in binary, so
// comparing floats for equality holds.
TEST(WindowOptionsTest, ACampaignIsAWorldItsLevelsAndTheMinutesOfAMatch) {
    const Options options = parse({"--campaign", "dmkrandA:4"});
    ASSERT_TRUE(options.campaign);
    EXPECT_EQ(options.campaign->world, "dmkrandA");
    EXPECT_EQ(options.campaign->levels, 4);
    EXPECT_EQ(options.campaign->matchMinutes, 60.0f);
    EXPECT_EQ(parse({"--campaign", "first:2:7.5"}).campaign->matchMinutes, 7.5f);
}

// Only the first two colons separate parts: in "dmkA:2:3:4" the rest, "3:4", is read as one number
// and refused. An empty world, as in ":3", is an error of form, while an empty level count, as in
// "dmkA:", is reported as a bad number.
TEST(WindowOptionsTest, AMalformedCampaignOrOneWithAnotherKindOfRunIsRefused) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--campaign", "dmkA"}, "--campaign: expected WORLD:LEVELS[:MINUTES]"},
        {{"--campaign", ":3"}, "--campaign: expected WORLD:LEVELS"},
        {{"--campaign", "dmkA:"}, "--campaign: \"\" is not a number"},
        {{"--campaign", "dmkA:0"}, "--campaign: 0 is not in 1..40"},
        {{"--campaign", "dmkA:two"}, "--campaign: \"two\" is not a number"},
        {{"--campaign", "dmkA:2:0"}, "minutes of play per match must be a positive number"},
        {{"--campaign", "dmkA:2:-1"}, "minutes of play per match must be a positive number"},
        {{"--campaign", "dmkA:2:3:4"}, "--campaign: \"3:4\" is not a number"},
        {{"--campaign"}, "--campaign: missing value"},
        {{"--script", "-", "--campaign", "dmkA:2"}, "--campaign cannot go with --script"},
        {{"--campaign", "dmkA:2", "--scene", "dunmarch"}, "cannot go with --scene"},
        {{"--campaign", "dmkA:2", "--level", "dmkA3"}, "cannot go with --scene, --frames, --level"},
        {{"--window", "800x600", "--campaign", "dmkA:2"}, "window options"},
    };
    // The last argument labels a failure, because nearly every case starts with the same option.
    for (const Case& c : cases)
        EXPECT_THAT(refusal(c.args), HasSubstr(c.message)) << c.args.back();
}

// The usage text must show the placeholder with the option, so "--window" without "WxH" would not
// do.
TEST(WindowOptionsTest, UsageNamesTheWindowedOptions) {
    const std::string text = usage("dunmarch");
    for (const char* option : {"--window WxH", "--fullscreen", "--scene NAME", "--screenshot",
                               "--frames N", "--supersize N"}) {
        EXPECT_THAT(text, HasSubstr(option));
    }
}

}  // namespace
