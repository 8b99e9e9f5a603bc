/*
 * Passes custom events to a single replaceable delivery function, which starts out as keepAndLog.
 * That default writes the event as one log line and appends a copy to a shared list, which
 * sentEvents exposes by reference. A std::exception from the delivery stops at CustomEvent, so its
 * caller carries on.
 */
#include "services/Analytics.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/Debug.h"

namespace {

std::vector<AnalyticsEvent>& keptEvents() {
    static std::vector<AnalyticsEvent> events;
    return events;
}

// Gives up to six significant digits without trailing zeros: 2.0f becomes 2, where std::to_string
// would give 2.000000.
std::string shortFloat(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string valueText(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using Held = std::decay_t<decltype(held)>;
            // The branches must be chosen at compile time, because std::to_string does not accept
            // a std::string.
            if constexpr (std::is_same_v<Held, bool>)
                return held ? "true" : "false";
            else if constexpr (std::is_same_v<Held, std::string>)
                return '"' + held + '"';
            else if constexpr (std::is_same_v<Held, float>)
                return shortFloat(held);
            else
                return std::to_string(held);
        },
        value);
}

// Without a network service the event is kept where tests and the harness can see it.
void keepAndLog(const AnalyticsEvent& event) {
    // An event "win" with level 3 and mode "easy" gives: analytics win level=3 mode="easy".
    std::string line = "analytics " + event.name;
    for (const AnalyticsField& field : event.fields)
        line += " " + field.name + "=" + valueText(field.value);
    Debug::Log(line);
    keptEvents().push_back(event);
}

Analytics::Delivery& delivery() {
    static Analytics::Delivery current = keepAndLog;
    return current;
}

}  // namespace

const AnalyticsValue* AnalyticsEvent::field(std::string_view fieldName) const {
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [&](const AnalyticsField& f) { return f.name == fieldName; });
    // Points into the event's own fields, so it is valid only while they exist unchanged.
    return found == fields.end() ? nullptr : &found->value;
}

void Analytics::CustomEvent(const AnalyticsEvent& event) {
    try {
        delivery()(event);
    } catch (const std::exception& failure) {
        Debug::LogWarning("analytics event " + event.name + " not sent: " + failure.what());
    }
}

const std::vector<AnalyticsEvent>& Analytics::sentEvents() {
    return keptEvents();
}

void Analytics::setDelivery(Delivery replacement) {
    // An empty std::function throws when called, so it is never stored.
    delivery() = replacement ? std::move(replacement) : Delivery(keepAndLog);
}

void Analytics::reset() {
    setDelivery({});
    // Empties the same list that sentEvents returned, so references held by callers see it empty.
    keptEvents().clear();
}
