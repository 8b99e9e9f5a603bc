/*
 * Checks that starting the advertisement service happens once, with the first id winning, and that
 * an interstitial becomes ready only after that start. The service keeps its state in statics
 * shared by the whole process, so the fixture resets it before and after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/Advertisement.h"
#include "support/EngineFixture.h"

namespace {

class AdvertisementTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Advertisement::reset();
    }
    void TearDown() override {
        Advertisement::reset();
        EngineTest::TearDown();
    }
};

TEST_F(AdvertisementTest, StartsOnceWithTheFirstIdAndLogsIt) {
    // Marks the log so that only lines written by the two calls below are counted.
    const std::uint64_t mark = Debug::lastSequence();
    Advertisement::initialize("1486537", true);
    Advertisement::initialize("99999", false);

    EXPECT_TRUE(Advertisement::isInitialized());
    EXPECT_EQ(Advertisement::gameId(), "1486537");
    EXPECT_TRUE(Advertisement::testMode());
    const auto lines = Debug::entriesSince(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0].text, ::testing::HasSubstr("1486537"));
}

TEST_F(AdvertisementTest, PreloadsOnlyOnceStarted) {
    // Asked for too early, the request is dropped.
    Advertisement::preloadInterstitial();
    EXPECT_FALSE(Advertisement::interstitialReady());
    Advertisement::initialize("12345", false);
    Advertisement::preloadInterstitial();
    EXPECT_TRUE(Advertisement::interstitialReady());
}

}  // namespace
