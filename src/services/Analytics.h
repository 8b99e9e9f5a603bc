// The analytics service: custom events with named fields. How events leave the game is a
// replaceable delivery; the built-in one keeps every event in memory (tests and the harness read
// them back) and writes one log line per event.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using AnalyticsValue = std::variant<bool, int, float, std::string>;

struct AnalyticsField {
    std::string name;
    AnalyticsValue value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsField> fields;

    // The value of the field named `fieldName`; nullptr when the event has none.
    const AnalyticsValue* field(std::string_view fieldName) const;
};

class Analytics {
  public:
    // Hands one event on; throws a std::exception when it cannot be sent.
    using Delivery = std::function<void(const AnalyticsEvent&)>;

    // Sends `event`. A failure to send is logged as a warning and the event is dropped: analytics
    // never stops the game.
    static void CustomEvent(const AnalyticsEvent& event);
    // The events the built-in delivery kept, oldest first.
    static const std::vector<AnalyticsEvent>& sentEvents();
    // Replaces the delivery; an empty function restores the built-in one.
    static void setDelivery(Delivery delivery);
    // The built-in delivery with no events kept (a fresh run, tests).
    static void reset();
};
