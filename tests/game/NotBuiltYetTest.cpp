// Operations that are not built yet say so once per run.
#include "game/NotBuiltYet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Debug.h"

namespace {

std::vector<std::string> plainLinesSince(std::uint64_t mark) {
    std::vector<std::string> lines;
    for (const LogEntry& entry : Debug::entriesSince(mark)) {
        EXPECT_EQ(entry.level, LogLevel::log) << entry.text;
        lines.push_back(entry.text);
    }
    return lines;
}

// Some of these run every frame for every unit: the log must name each once, not once a call.
TEST(NotBuiltYetTest, LogsEachOperationOncePerRunAsAPlainLine) {
    const std::uint64_t mark = Debug::lastSequence();

    for (int frame = 0; frame < 3; ++frame) {
        notBuiltYet("Probe::everyFrame");
        notBuiltYet("Probe::other");
    }
    notBuiltYet(std::string("Probe::") + "everyFrame");

    EXPECT_THAT(plainLinesSince(mark), ::testing::ElementsAre("Probe::everyFrame is not built yet",
                                                              "Probe::other is not built yet"));
}

}  // namespace
