/*
 * Sends custom events through the analytics service and checks what it keeps and what it logs. An
 * event goes to the current delivery function: the built-in one stores it and writes one log line,
 * and a replacement set by a test can record it or throw. Delivery and stored events are static,
 * so the fixture resets them around each test.
 */
#include "services/Analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "support/EngineFixture.h"

namespace {

class AnalyticsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Analytics::reset();
        // Taken after the resets, so logged() leaves out whatever they may have written.
        mMark = Debug::lastSequence();
    }
    void TearDown() override {
        Analytics::reset();
        EngineTest::TearDown();
    }

    std::vector<std::string> logged(LogLevel level) const {
        std::vector<std::string> lines;
        for (const LogEntry& entry : Debug::entriesSince(mMark)) {
            if (entry.level == level) lines.push_back(entry.text);
        }
        return lines;
    }

    // One field of each value kind used here: text, bool, int and float. The expected log line
    // quotes only the text.
    static AnalyticsEvent buildEvent() {
        return {"GameBuildEvent",
                {{"game", std::string("Dunmarch")}, {"free", true}, {"level", 12}, {"rate", 1.5f}}};
    }

  private:
    std::uint64_t mMark = 0;
};

TEST_F(AnalyticsTest, KeepsEachEventAndLogsItOnOneLine) {
    Analytics::CustomEvent(buildEvent());
    Analytics::CustomEvent({"Second", {}});

    ASSERT_EQ(Analytics::sentEvents().size(), 2u);
    EXPECT_EQ(Analytics::sentEvents()[0].name, "GameBuildEvent");
    EXPECT_EQ(*Analytics::sentEvents()[0].field("level"), AnalyticsValue(12));
    // field() answers an unknown name with a null pointer, so callers must check before
    // dereferencing.
    EXPECT_EQ(Analytics::sentEvents()[0].field("missing"), nullptr);
    EXPECT_THAT(logged(LogLevel::log),
                ::testing::ElementsAre(
                    "analytics GameBuildEvent game=\"Dunmarch\" free=true level=12 rate=1.5",
                    "analytics Second"));
}

TEST_F(AnalyticsTest, FailedDeliveryIsLoggedAndDropped) {
    // The exception must not escape CustomEvent(); its text ends up in the warning.
    Analytics::setDelivery([](const AnalyticsEvent&) { throw std::runtime_error("no network"); });

    Analytics::CustomEvent(buildEvent());

    EXPECT_TRUE(Analytics::sentEvents().empty());
    EXPECT_THAT(logged(LogLevel::warning),
                ::testing::ElementsAre("analytics event GameBuildEvent not sent: no network"));
}

TEST_F(AnalyticsTest, EmptyDeliveryRestoresTheBuiltInOne) {
    std::vector<std::string> delivered;
    Analytics::setDelivery([&](const AnalyticsEvent& event) { delivered.push_back(event.name); });
    Analytics::CustomEvent(buildEvent());
    // An empty function is a request for the built-in delivery, not something to be called.
    // "Later" is therefore stored, while the event sent before it went only to the replacement.
    Analytics::setDelivery({});
    Analytics::CustomEvent({"Later", {}});

    EXPECT_THAT(delivered, ::testing::ElementsAre("GameBuildEvent"));
    ASSERT_EQ(Analytics::sentEvents().size(), 1u);
    EXPECT_EQ(Analytics::sentEvents()[0].name, "Later");
}

}  // namespace
