// The log: every line goes into a ring buffer that the scenario harness reads, and warnings and
// errors also to standard error (plain lines too when verbose). Lines carry a sequence number so a
// reader can ask for what is new since its last look.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { log, warning, error };

const char* logLevelName(LogLevel level);

struct LogEntry {
    std::uint64_t sequence;  // 1 for the first line ever written, then increasing by one
    LogLevel level;
    std::string text;
};

class Debug {
  public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // Lines with a sequence number above `after`, oldest first; older lines may have been
    // dropped once the buffer is full.
    static std::vector<LogEntry> entriesSince(std::uint64_t after);
    static std::uint64_t lastSequence();

    // Standard error echo; tests switch it off to keep their output readable.
    static void setEcho(bool echo);
    // Plain lines are for whoever looks into the log; a player's terminal gets them on request.
    static void setVerbose(bool verbose);
    static void clear();

    static constexpr std::size_t kCapacity = 4096;

  private:
    static std::deque<LogEntry>& buffer();
    static inline std::uint64_t s_lastSequence = 0;
    static inline bool s_echo = true;
    static inline bool s_verbose = false;
};
