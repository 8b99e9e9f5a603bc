// Messages by name: each component class binds its handlers once, in a static table, with typed
// member pointers; sending looks the name up once and then indexes each component's table, so a
// call never allocates.
//
//   const MessageTable& Ship::messageTable() {
//       static const MessageTable table = MessageTable(&Component::messageTable())
//           .on<&Ship::setTeam>("setTeam")
//           .on<&Ship::preStart>("preStart");
//       return table;
//   }
//
// A handler takes no argument or one; the sent Value converts to it as follows: a float
// parameter accepts int and float, an enumeration accepts int, bool accepts bool, int accepts
// int, strings and vectors their own kind, an object pointer or Ref any object of that type
// (null when the reference is unset or of another type). A handler with no parameter ignores
// the argument.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Value.h"

class Component;
class GameObject;

using MessageId = std::uint32_t;

// The id of a message name, created on first use; ids are small and dense.
MessageId messageId(std::string_view name);
// The id of a name already interned, or nullopt; never allocates.
std::optional<MessageId> findMessageId(std::string_view name);
const std::string& messageName(MessageId id);

enum class SendMessageOptions { DontRequireReceiver, RequireReceiver };

// Calls `name` on every component of `target` that handles it, if the object is active in the
// hierarchy. Returns whether any component received it; with RequireReceiver a miss logs an error.
bool SendMessage(GameObject& target, std::string_view name, const Value& argument = {},
                 SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
// The same for `target` and every active descendant, parents before children.
bool BroadcastMessage(GameObject& target, std::string_view name, const Value& argument = {},
                      SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
// Calls `name` on one component, active or not; false when it has no such handler.
bool SendMessageToComponent(Component& target, MessageId id, const Value& argument);

namespace message_detail {

template <class A>
struct Arg;

template <>
struct Arg<bool> {
    static bool accepts(const Value& v) { return std::holds_alternative<bool>(v.storage()); }
    static bool get(const Value& v) { return std::get<bool>(v.storage()); }
};
template <>
struct Arg<int> {
    static bool accepts(const Value& v) { return std::holds_alternative<int>(v.storage()); }
    static int get(const Value& v) { return std::get<int>(v.storage()); }
};
template <>
struct Arg<float> {
    static bool accepts(const Value& v) {
        return std::holds_alternative<float>(v.storage()) ||
               std::holds_alternative<int>(v.storage());
    }
    static float get(const Value& v) {
        if (auto* i = std::get_if<int>(&v.storage())) return static_cast<float>(*i);
        return std::get<float>(v.storage());
    }
};
template <>
struct Arg<std::string> {
    static bool accepts(const Value& v) { return std::holds_alternative<std::string>(v.storage()); }
    static const std::string& get(const Value& v) { return std::get<std::string>(v.storage()); }
};
template <>
struct Arg<Vector3> {
    static bool accepts(const Value& v) { return std::holds_alternative<Vector3>(v.storage()); }
    static Vector3 get(const Value& v) { return std::get<Vector3>(v.storage()); }
};
template <class E>
requires std::is_enum_v<E>
struct Arg<E> {
    static bool accepts(const Value& v) { return std::holds_alternative<int>(v.storage()); }
    static E get(const Value& v) { return static_cast<E>(std::get<int>(v.storage())); }
};
template <class T>
struct Arg<T*> {
    static bool accepts(const Value& v) { return std::holds_alternative<Ref<Object>>(v.storage()); }
    static T* get(const Value& v) {
        return dynamic_cast<T*>(std::get<Ref<Object>>(v.storage()).get());
    }
};
template <class T>
struct Arg<Ref<T>> {
    static bool accepts(const Value& v) { return Arg<T*>::accepts(v); }
    static Ref<T> get(const Value& v) { return Ref<T>(Arg<T*>::get(v)); }
};

template <class M>
struct MethodTraits;
template <class C>
struct MethodTraits<void (C::*)()> {
    using Class = C;
};
template <class C, class A>
struct MethodTraits<void (C::*)(A)> {
    using Class = C;
    using Argument = std::remove_cvref_t<A>;
};

}  // namespace message_detail

class MessageTable {
  public:
    // Returns false when the argument does not convert to the handler's parameter.
    using Handler = bool (*)(Component&, const Value&);

    MessageTable() = default;
    // Starts with every handler of the base class's table.
    explicit MessageTable(const MessageTable* base) {
        if (base) mHandlers = base->mHandlers;
    }

    template <auto Method>
    MessageTable& on(std::string_view name) {
        bind(messageId(name), &thunk<Method>);
        return *this;
    }

    Handler find(MessageId id) const { return id < mHandlers.size() ? mHandlers[id] : nullptr; }

  private:
    void bind(MessageId id, Handler handler);

    template <auto Method>
    static bool thunk(Component& component, const Value& argument) {
        using Traits = message_detail::MethodTraits<decltype(Method)>;
        auto& self = static_cast<typename Traits::Class&>(component);
        if constexpr (requires { typename Traits::Argument; }) {
            using Conversion = message_detail::Arg<typename Traits::Argument>;
            if (!Conversion::accepts(argument)) return false;
            (self.*Method)(Conversion::get(argument));
        } else {
            (self.*Method)();
        }
        return true;
    }

    std::vector<Handler> mHandlers;
};
