// How a component shows its fields to a reader such as the state dump, without knowing the
// reader's format. Each call reports one field under its name.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/MathTypes.h"

class GameObject;
class Transform;
class UILabel;

class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;

    virtual void field(std::string_view name, bool value) = 0;
    virtual void field(std::string_view name, int value) = 0;
    virtual void field(std::string_view name, float value) = 0;
    virtual void field(std::string_view name, std::string_view value) = 0;
    virtual void field(std::string_view name, Vector2 value) = 0;
    virtual void field(std::string_view name, Vector3 value) = 0;
    virtual void field(std::string_view name, std::span<const int> values) = 0;
    virtual void field(std::string_view name, std::span<const float> values) = 0;
    virtual void field(std::string_view name, std::span<const bool> values) = 0;
    virtual void field(std::string_view name, std::span<const std::string> values) = 0;
    // A number or text that may have no value (an id of a unit that is gone, an unset template's
    // name): empty shows as null.
    virtual void field(std::string_view name, std::optional<int> value) = 0;
    virtual void field(std::string_view name, std::span<const std::optional<int>> values) = 0;
    virtual void field(std::string_view name, std::optional<std::string_view> value) = 0;
    // An enumeration, by the name of its value.
    virtual void enumField(std::string_view name, std::string_view valueName) = 0;
    // A scene object as its name and active flag; nullptr when unset or gone.
    virtual void objectField(std::string_view name, const GameObject* object) = 0;
    // A list of scene objects, each shown as objectField shows one.
    virtual void objectListField(std::string_view name,
                                 std::span<const GameObject* const> objects) = 0;
    // A label's object as objectField shows it, plus the label's text; nullptr when unset or gone.
    virtual void labelField(std::string_view name, const UILabel* label) = 0;
    // A world pose: position and rotation as Euler degrees; nullptr when unset or gone.
    virtual void poseField(std::string_view name, const Transform* transform) = 0;

    // Without these, a string literal would pick the bool overload and a double be ambiguous.
    void field(std::string_view name, const char* value) { field(name, std::string_view(value)); }
    void field(std::string_view name, const std::string& value) {
        field(name, std::string_view(value));
    }
    void field(std::string_view name, double value) { field(name, static_cast<float>(value)); }
};
