/*
 * Checks how service keys are read from services.json for a game variant and a store, and which
 * links a variant gets. Most tests write their own file into a scratch folder, load from it, then
 * compare the keys and the warnings logged since set-up. An entry that is absent gives empty keys
 * silently, whereas a missing file, broken JSON or a bad value also gives one warning. A last
 * parameterised suite reads the real file, so the folder override must be gone by then.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/StoreData.h"
#include "support/CaseNames.h"
#include "support/EngineFixture.h"
#include "support/ScratchDirectory.h"

namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Points the shipped data folder at a fresh folder of the test's own.
class ServiceKeysTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        mDir = testScratchDirectory("store-data");
        std::filesystem::create_directories(mDir);
        // The final 1 replaces a value already in the environment, so the tests behave the same
        // however they are started.
        setenv("SHIPPED_DATA_DIR", mDir.c_str(), 1);
        // Warnings are counted from here, after the base set-up.
        mLogStart = Debug::lastSequence();
    }

    void TearDown() override {
        // The variable belongs to the whole process: left set, it would send later suites, such as
        // ShippedServiceKeys, to a folder that no longer exists.
        unsetenv("SHIPPED_DATA_DIR");
        std::filesystem::remove_all(mDir);
        EngineTest::TearDown();
    }

    // The stream is a temporary, so it is flushed and closed when the statement ends and the file
    // is complete before a test loads it.
    void writeFile(const std::string& text) const {
        std::ofstream(mDir / "services.json", std::ios::binary) << text;
    }

    std::vector<std::string> warnings() const {
        std::vector<std::string> texts;
        for (const LogEntry& entry : Debug::entriesSince(mLogStart))
            if (entry.level == LogLevel::warning) texts.push_back(entry.text);
        return texts;
    }

    // The full path, since warnings are expected to name the file that way.
    std::string fileName() const { return (mDir / "services.json").string(); }

  private:
    std::filesystem::path mDir;
    std::uint64_t mLogStart = 0;
};

// Google has no adsGameId under saltreign, and dunmarch lists plovan alone. The tests below rely
// on both gaps.
constexpr const char* kGoodFile = R"({
  "saltreign": {
    "plovan": { "analyticsKey": "ABCDEFGHIJ0123456789", "adsGameId": "12345" },
    "google": { "analyticsKey": "ZZZZZZZZZZ9999999999" }
  },
  "dunmarch": { "plovan": { "analyticsKey": "DUNMARCH000000000001", "adsGameId": "7654321" } }
})";

TEST_F(ServiceKeysTest, ReadsTheKeysOfTheVariantAndStore) {
    writeFile(kGoodFile);

    const ServiceKeys salt = loadServiceKeys(WhichGame::Saltreign, BuildForStore::plovan);
    const ServiceKeys dunm = loadServiceKeys(WhichGame::Dunmarch, BuildForStore::plovan);
    const ServiceKeys google = loadServiceKeys(WhichGame::Saltreign, BuildForStore::google);

    EXPECT_EQ(salt.analyticsKey, "ABCDEFGHIJ0123456789");
    EXPECT_EQ(salt.adsGameId, "12345");
    EXPECT_EQ(dunm.analyticsKey, "DUNMARCH000000000001");
    EXPECT_EQ(dunm.adsGameId, "7654321");
    EXPECT_EQ(google.analyticsKey, "ZZZZZZZZZZ9999999999");
    // A key left out is simply empty; the warnings check below shows that it is no error.
    EXPECT_THAT(google.adsGameId, IsEmpty());
    EXPECT_THAT(warnings(), IsEmpty());
}

TEST_F(ServiceKeysTest, AStoreOrVariantTheFileDoesNotListHasNoKeys) {
    writeFile(kGoodFile);
    const ServiceKeys amazon = loadServiceKeys(WhichGame::Dunmarch, BuildForStore::amazon);
    const ServiceKeys zephra = loadServiceKeys(WhichGame::Zephra, BuildForStore::plovan);
    // Joining the strings checks them together: the result is empty only if each part is.
    EXPECT_THAT(amazon.analyticsKey + amazon.adsGameId + zephra.analyticsKey, IsEmpty());
    EXPECT_THAT(warnings(), IsEmpty());
}

TEST_F(ServiceKeysTest, AMissingFileIsAWarningNamingIt) {
    // No file was written, and the scratch folder holds nothing else.
    const ServiceKeys keys = loadServiceKeys(WhichGame::Saltreign, BuildForStore::plovan);
    EXPECT_THAT(keys.analyticsKey + keys.adsGameId, IsEmpty());
    EXPECT_THAT(warnings(), ElementsAre(AllOf(HasSubstr(fileName()), HasSubstr("cannot be read"))));
}

TEST_F(ServiceKeysTest, AParseErrorNamesTheFileAndLine) {
    // A comma missing on line 3.
    writeFile(R"({
  "saltreign": {
    "plovan": { "analyticsKey": "ABCDEFGHIJ0123456789" "adsGameId": "12345" }
  }
})");
    const ServiceKeys keys = loadServiceKeys(WhichGame::Saltreign, BuildForStore::plovan);
    EXPECT_THAT(keys.analyticsKey, IsEmpty());
    EXPECT_THAT(warnings(), ElementsAre(AllOf(HasSubstr(fileName()), HasSubstr("line 3"))));
}

// Empty text is not valid JSON, so it is reported as a parse error rather than read as a file
// without keys.
TEST_F(ServiceKeysTest, AnEmptyFileIsAParseErrorOnItsFirstLine) {
    writeFile("");
    loadServiceKeys(WhichGame::Saltreign, BuildForStore::plovan);
    EXPECT_THAT(warnings(), ElementsAre(HasSubstr("line 1")));
}

// One faulty file and what loading it must give.
struct BadValueCase {
    // Becomes part of the test's name through caseName, so it has to be unique and made of
    // letters, digits or underscores.
    const char* name;
    const char* file;
    // Text the single warning must contain, usually the dotted path to the bad value.
    const char* problem;
    // True where only the game id is at fault: a valid analytics key beside it must survive.
    bool analyticsKeyKept;
};

class BadValues : public ServiceKeysTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(BadValues, AreWarnedAboutAndLeftEmpty) {
    const BadValueCase& c = GetParam();
    writeFile(c.file);
    const ServiceKeys keys = loadServiceKeys(WhichGame::Saltreign, BuildForStore::plovan);
    EXPECT_THAT(keys.adsGameId, IsEmpty());
    EXPECT_EQ(keys.analyticsKey.empty(), !c.analyticsKeyKept);
    // ElementsAre with one matcher also demands exactly one warning, so a fault reported twice
    // fails.
    EXPECT_THAT(warnings(), ElementsAre(AllOf(HasSubstr(fileName()), HasSubstr(c.problem))));
}

// The cases go from the outermost level inwards: whole file, variant, store, then single values.
// NumberOutOfRange differs from the rest: 1e400 is beyond a double's largest value, about 1.8e308,
// so the file as a whole is refused and even its well-formed analytics key is lost.
INSTANTIATE_TEST_SUITE_P(
    StoreData, BadValues,
    ::testing::Values(
        BadValueCase{"TopLevelArray", "[1, 2]", "top level", false},
        BadValueCase{"VariantNotAnObject", R"({"saltreign": 3})", "saltreign is not", false},
        BadValueCase{"StoreNotAnObject", R"({"saltreign": {"plovan": "x"}})",
                     "saltreign.plovan is not", false},
        BadValueCase{"ShortAnalyticsKey",
                     R"({"saltreign": {"plovan": {"analyticsKey": "ABC123"}}})",
                     "saltreign.plovan.analyticsKey", false},
        BadValueCase{"LowerCaseAnalyticsKey",
                     R"({"saltreign": {"plovan": {"analyticsKey": "abcdefghij0123456789"}}})",
                     "analyticsKey", false},
        BadValueCase{"NumericGameId",
                     R"({"saltreign": {"plovan": {"analyticsKey": "ABCDEFGHIJ0123456789",
                                                  "adsGameId": 1234567}}})",
                     "saltreign.plovan.adsGameId", true},
        BadValueCase{"EightDigitGameId",
                     R"({"saltreign": {"plovan": {"analyticsKey": "ABCDEFGHIJ0123456789",
                                                  "adsGameId": "12345678"}}})",
                     "adsGameId", true},
        BadValueCase{"NumberOutOfRange",
                     R"({"saltreign": {"plovan": {"analyticsKey": "ABCDEFGHIJ0123456789",
                                                  "timeout": 1e400}}})",
                     "1e400", false},
        BadValueCase{"LettersInGameId",
                     R"({"saltreign": {"plovan": {"analyticsKey": "ABCDEFGHIJ0123456789",
                                                  "adsGameId": "12a45"}}})",
                     "adsGameId", true}),
    caseName);

// The file that ships, read where the build finds it.
class ShippedServiceKeys : public EngineTest, public ::testing::WithParamInterface<WhichGame> {};

TEST_P(ShippedServiceKeys, GiveEverySoldVariantAValidKeyAndGameIdOnPlovan) {
    const std::uint64_t mark = Debug::lastSequence();
    const ServiceKeys keys = loadServiceKeys(GetParam(), BuildForStore::plovan);
    EXPECT_THAT(keys.analyticsKey, SizeIs(20));
    // Five to seven characters, in line with the eight-digit id refused above.
    EXPECT_THAT(keys.adsGameId, AllOf(SizeIs(::testing::Ge(5u)), SizeIs(::testing::Le(7u))));
    // No entry of any level is allowed here, not just no warning.
    EXPECT_THAT(Debug::entriesSince(mark), IsEmpty());
}

// Names each case after the variant's executable instead of a bare index.
INSTANTIATE_TEST_SUITE_P(StoreData, ShippedServiceKeys,
                         ::testing::Values(WhichGame::Saltreign, WhichGame::Dunmarch),
                         [](const auto& info) { return std::string(executableName(info.param)); });

TEST(StoreLinks, SoldVariantsHaveTheirOwnPagesAndZephraNone) {
    const StoreLinks salt = storeLinks(WhichGame::Saltreign, BuildForStore::amazon);
    const StoreLinks dunm = storeLinks(WhichGame::Dunmarch, BuildForStore::google);
    EXPECT_THAT(salt.reviewUrl,
                AllOf(HasSubstr("https://"), HasSubstr("amazon"), HasSubstr("saltreign")));
    EXPECT_THAT(dunm.reviewUrl, AllOf(HasSubstr("play.google.com"), HasSubstr("dunmarch")));
    EXPECT_NE(salt.privacyUrl, dunm.privacyUrl);
    const StoreLinks zephra = storeLinks(WhichGame::Zephra, BuildForStore::plovan);
    // An unsold variant gets empty strings, its title included.
    EXPECT_THAT(zephra.reviewUrl + zephra.privacyUrl + gameTitle(WhichGame::Zephra).title,
                IsEmpty());
}

}  // namespace
