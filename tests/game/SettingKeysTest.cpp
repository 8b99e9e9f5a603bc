/*
 * Checks the typed access to stored settings, from the table that describes them down to the raw
 * store. A key is a setting, plus a part if the setting is a family; its table row supplies the
 * name, the type and the default. The typed functions check the key against that row and then read
 * or write PlayerPrefs under the joined name. Many tests use the typed functions on one side and
 * PlayerPrefs on the other, which pins down the exact names and types in the store. That store is
 * shared by the whole process, so tests that touch it start from an empty one.
 */
#include "game/SettingKeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "game/StoredCount.h"

namespace {

// Clears the store on both sides of a test: before, against leftovers from elsewhere, and after,
// so that nothing written here reaches other tests.
class SettingKeysTest : public ::testing::Test {
  protected:
    void SetUp() override { PlayerPrefs::DeleteAll(); }
    void TearDown() override { PlayerPrefs::DeleteAll(); }
};

bool holds(const SettingValue& value, SettingType type) {
    switch (type) {
        case SettingType::Int:
            return std::holds_alternative<int>(value);
        case SettingType::Float:
            return std::holds_alternative<float>(value);
        case SettingType::String:
            return std::holds_alternative<std::string_view>(value);
    }
    // Reached only by a type value outside the three enumerators; false then makes the table check
    // fail.
    return false;
}

TEST(SettingTable, EveryKeyHasOneNameAndADefaultOfItsType) {
    std::set<std::string_view> names;
    for (const SettingInfo& row : settingTable()) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_FALSE(row.name.empty());
        // The set refuses a name it already holds, and the second member of insert's result is
        // then false.
        EXPECT_TRUE(names.insert(row.name).second) << "two rows share the name";
        EXPECT_TRUE(holds(row.missing, row.type)) << "the default is of another type";
    }
}

// "levelsPlayed" + a world must never be some other key of the table.
TEST(SettingTable, NoKeyStartsWithTheNameOfAFamily) {
    for (const SettingInfo& family : settingTable()) {
        if (!family.family) continue;
        for (const SettingInfo& row : settingTable()) {
            // A name starts with itself, so the family's own row is skipped, by address.
            if (&row == &family) continue;
            // With a family "levelsUnlocked", a plain key "levelsUnlockedsea" would share its
            // entry with the member "sea". Two families whose names extend one another are refused
            // as well.
            EXPECT_FALSE(row.name.starts_with(family.name))
                << row.name << " reads as a member of " << family.name;
        }
    }
}

TEST_F(SettingKeysTest, AKeyUsedAgainstItsRowIsAnError) {
    // Results are discarded because only the throw matters. The cases cover reads, writes and
    // counting with the wrong type, and then a part that is missing or not wanted.
    const std::vector<std::pair<const char*, std::function<void()>>> misuses{
        {"int key read as a string", [] { storedString(Setting::levelNum); }},
        {"int key read as a float", [] { storedFloat(Setting::newDifficulty); }},
        {"float key read as an int", [] { storedInt(Setting::AIScaleFactor); }},
        {"string key read as an int", [] { storedInt(Setting::levelPrefix); }},
        {"string key asked for a stored int", [] { storedIntIfAny(Setting::difficulty); }},
        {"family member read as a string",
         [] {
             storedString({Setting::levelsUnlocked, "sea"});
         }},
        {"string key counted", [] { countStored(Setting::feedback); }},
        {"string written to an int key", [] { storeString(Setting::levelNum, "3"); }},
        {"int written to a float key", [] { storeInt(Setting::AIScaleFactor, 1); }},
        {"float written to a string key", [] { storeFloat(Setting::quality1, 1.0f); }},
        {"family without its part", [] { storedInt(Setting::levelsUnlocked); }},
        {"plain key with a part",
         [] {
             storedInt({Setting::levelNum, "2"});
         }},
    };
    for (const auto& [what, misuse] : misuses) {
        SCOPED_TRACE(what);
        EXPECT_THROW(misuse(), SettingKeyError);
    }
    // Relies on the fixture's empty store: a function that wrote first and checked the type
    // afterwards would throw as expected but leave its entry here.
    EXPECT_TRUE(PlayerPrefs::all().empty()) << "a refused write reached the store";
}

TEST_F(SettingKeysTest, MissingKeysReadAsTheirDefaultAndStoredValuesWin) {
    // The defaults are spelled out instead of taken from the table, so changing one there means
    // changing it here too.
    EXPECT_EQ(storedInt(Setting::newDifficulty), 3);
    EXPECT_EQ(storedString(Setting::prevDifficulty), "Normal (Adaptive)");
    EXPECT_EQ(storedString(Setting::FPS), "30");
    EXPECT_EQ(storedFloat(Setting::AIScaleFactor), 0.0f);
    // Reading a default must not write it: the key was read above and still counts as not stored.
    EXPECT_FALSE(isStored(Setting::newDifficulty));

    storeInt(Setting::newDifficulty, 5);
    storeFloat(Setting::AIScaleFactor, 1.25f);
    storeString(Setting::prevDifficulty, "Hard (Adaptive)");
    EXPECT_EQ(storedInt(Setting::newDifficulty), 5);
    EXPECT_EQ(storedFloat(Setting::AIScaleFactor), 1.25f);
    EXPECT_EQ(storedString(Setting::prevDifficulty), "Hard (Adaptive)");
}

// Scripts and old installations may leave any type under a key; that is the store's business.
TEST_F(SettingKeysTest, AValueOfAnotherTypeInTheStoreReadsAsMissing) {
    PlayerPrefs::SetString("newDifficulty", "5");
    // The text "5" is not converted to a number; the read gives the default 3. The key still
    // counts as stored, since isStored asks about presence and not about type.
    EXPECT_EQ(storedInt(Setting::newDifficulty), 3);
    EXPECT_EQ(storedIntIfAny(Setting::newDifficulty), std::nullopt);
    EXPECT_TRUE(isStored(Setting::newDifficulty));
}

TEST_F(SettingKeysTest, AStoredIntIsToldFromAMissingOne) {
    struct Case {
        const char* name;
        std::optional<int> stored;
    };
    // Zero and minus one are the values a reader might use to mean "nothing there", so they have
    // to come back as real values.
    for (const Case& c : {Case{"missing", std::nullopt}, Case{"zero", 0}, Case{"one", 1},
                          Case{"minus one", -1}, Case{"seven", 7}}) {
        SCOPED_TRACE(c.name);
        // The fixture clears only once per test, so each case has to remove the value of the one
        // before.
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetInt("levelNum", *c.stored);
        EXPECT_EQ(storedIntIfAny(Setting::levelNum), c.stored);
    }
}

TEST_F(SettingKeysTest, AFamilyMemberIsStoredUnderTheFamilyNameAndItsPart) {
    const SettingKey key(Setting::difBeaten, "first7");
    EXPECT_EQ(key.name(), "difBeatenfirst7");
    storeInt(key, 4);
    storeInt({Setting::levelsUnlocked, "styx"}, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("difBeatenfirst7"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("levelsUnlockedstyx"), 2);
    // Another member of the same family is unaffected by the 2 stored for "styx" and reads the
    // family's default.
    EXPECT_EQ(storedInt({Setting::levelsUnlocked, "sea"}), 0);
}

TEST_F(SettingKeysTest, AMissingDefaultIsStoredWithItsTypeAndAStoredValueStays) {
    // Put in place before the defaults are stored, to show that an existing entry is left as it
    // is.
    PlayerPrefs::SetString("muted", "yes");
    storeMissingDefault(Setting::music);
    storeMissingDefault(Setting::FPS);
    storeMissingDefault(Setting::muted);
    storeMissingDefault({Setting::levelsUnlocked, "rand"});
    const auto stored = PlayerPrefs::all();
    // The whole store is compared, so an extra entry fails as well. The list is in the order all()
    // returns, with upper case before lower case, and "30" stays a string while 0 and 1 are ints.
    const std::vector<std::pair<std::string, PrefValue>> expected{
        {"FPS", std::string("30")},
        {"levelsUnlockedrand", 0},
        {"music", 1},
        {"muted", std::string("yes")},
    };
    EXPECT_EQ(stored, expected);
}

}  // namespace
