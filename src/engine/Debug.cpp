/*
 * Funnels each log call through write, which echoes the line to standard error if the switches
 * allow, then numbers it and appends it to one shared queue. A reader polls by passing the last
 * sequence it saw to entriesSince. Clearing empties the queue but leaves the numbering running, so
 * such a reader stays in step.
 */
#include "engine/Debug.h"

#include <cstdio>

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::log:
            return "log";
        case LogLevel::warning:
            return "warning";
        case LogLevel::error:
            return "error";
    }
    return "log";
}

void Debug::Log(std::string_view text) {
    write(LogLevel::log, text);
}
void Debug::LogWarning(std::string_view text) {
    write(LogLevel::warning, text);
}
void Debug::LogError(std::string_view text) {
    write(LogLevel::error, text);
}

std::deque<LogEntry>& Debug::buffer() {
    static std::deque<LogEntry> entries;
    return entries;
}

void Debug::write(LogLevel level, std::string_view text) {
    if (s_echo && (s_verbose || level != LogLevel::log)) {
        // A string_view need not end in a null, so its length goes in as the precision.
        std::fprintf(stderr, "%s: %.*s\n", logLevelName(level), static_cast<int>(text.size()),
                     text.data());
    }
    auto& entries = buffer();
    // Dropping the oldest entry before the push keeps the size within kCapacity.
    if (entries.size() == kCapacity) entries.pop_front();
    entries.push_back({++s_lastSequence, level, std::string(text)});
}

std::vector<LogEntry> Debug::entriesSince(std::uint64_t after) {
    std::vector<LogEntry> out;
    for (const auto& entry : buffer()) {
        if (entry.sequence > after) out.push_back(entry);
    }
    return out;
}

std::uint64_t Debug::lastSequence() {
    return s_lastSequence;
}
void Debug::setEcho(bool echo) {
    s_echo = echo;
}
void Debug::setVerbose(bool verbose) {
    s_verbose = verbose;
}
void Debug::clear() {
    buffer().clear();
}
