// The argument of a message sent by name: nothing, or one plain value or object reference.
#pragma once

#include <string>
#include <type_traits>
#include <variant>

#include "engine/MathTypes.h"
#include "engine/Object.h"

class Value {
  public:
    using Storage =
        std::variant<std::monostate, bool, int, float, std::string, Vector3, Ref<Object>>;

    Value() = default;
    Value(bool v) : mStorage(v) {}
    Value(int v) : mStorage(v) {}
    Value(float v) : mStorage(v) {}
    Value(double v) : mStorage(static_cast<float>(v)) {}
    Value(const char* v) : mStorage(std::string(v)) {}
    Value(std::string v) : mStorage(std::move(v)) {}
    Value(Vector3 v) : mStorage(v) {}
    Value(Object* v) : mStorage(Ref<Object>(v)) {}
    Value(Object& v) : mStorage(Ref<Object>(v)) {}
    template <class T>
    requires std::is_enum_v<T> Value(T v) : mStorage(static_cast<int>(v)) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(mStorage); }
    const Storage& storage() const { return mStorage; }

    // The name of the held kind, for error messages: "none", "int", "string", ...
    const char* kindName() const;

  private:
    Storage mStorage;
};
