/*
 * Interns message names as dense integer ids and calls the handlers bound to them. A send turns
 * its name into an id, asks each component's table for the handler at that id, and lets the
 * handler refuse an argument that does not fit. One registry serves all callers, so a table and a
 * send that use the same name agree on its id. A broadcast gathers the active tree before the
 * first handler runs.
 */
#include "engine/Messages.h"

#include <deque>
#include <unordered_map>

#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace {

// Together with std::equal_to<> this lets the map be searched by string_view without building a
// std::string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
        return std::hash<std::string_view>{}(name);
    }
};

struct MessageNames {
    std::unordered_map<std::string, MessageId, NameHash, std::equal_to<>> ids;
    std::deque<std::string> names;  // by id; a deque keeps references stable as it grows
};

MessageNames& registry() {
    static MessageNames instance;
    return instance;
}

// A component without a handler is passed over silently, while a refused argument logs an error;
// both count as not received.
bool deliver(Component& component, MessageId id, const Value& argument) {
    MessageTable::Handler handler = component.messages().find(id);
    if (!handler) return false;
    if (handler(component, argument)) return true;
    Debug::LogError("message \"" + messageName(id) + "\" to " + component.name() +
                    ": an argument of kind " + argument.kindName() +
                    " does not fit the handler's parameter");
    return false;
}

bool deliverToObject(GameObject& target, MessageId id, const Value& argument) {
    bool received = false;
    // Index loop: a handler may add components to its own object.
    const auto& components = target.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        // deliver stands left of || so that it still runs after an earlier component has received
        // the message.
        received = deliver(*components[i], id, argument) || received;
    }
    return received;
}

void collectActive(GameObject& object, std::vector<Ref<GameObject>>& out) {
    // An inactive object cuts off its whole subtree.
    if (!object.activeInHierarchy()) return;
    out.emplace_back(object);
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        collectActive(t.GetChild(i).gameObject(), out);
}

bool reportMiss(std::string_view name, const GameObject& target, SendMessageOptions options) {
    if (options == SendMessageOptions::RequireReceiver) {
        Debug::LogError("SendMessage " + std::string(name) + " has no receiver! (sent to " +
                        target.name() + ")");
    }
    return false;
}

}  // namespace

MessageId messageId(std::string_view name) {
    auto& r = registry();
    if (auto it = r.ids.find(name); it != r.ids.end()) return it->second;
    // The id is the index the name is about to take in the deque: 0 for the first name, 1 for the
    // second.
    const auto id = static_cast<MessageId>(r.names.size());
    r.names.emplace_back(name);
    r.ids.emplace(std::string(name), id);
    return id;
}

std::optional<MessageId> findMessageId(std::string_view name) {
    const auto& ids = registry().ids;
    if (auto it = ids.find(name); it != ids.end()) return it->second;
    return std::nullopt;
}

const std::string& messageName(MessageId id) {
    return registry().names.at(id);
}

void MessageTable::bind(MessageId id, Handler handler) {
    // A table may have gaps: binding id 7 in a table of size 3 grows it to 8 and leaves 3 to 6
    // null. An id already bound by the base table gets the new handler instead.
    if (id >= mHandlers.size()) mHandlers.resize(id + 1, nullptr);
    mHandlers[id] = handler;
}

bool SendMessageToComponent(Component& target, MessageId id, const Value& argument) {
    return deliver(target, id, argument);
}

bool SendMessage(GameObject& target, std::string_view name, const Value& argument,
                 SendMessageOptions options) {
    // Handler tables bind lazily, so the name is interned here rather than only looked up;
    // after its first use a name never allocates again.
    const MessageId id = messageId(name);
    if (!target.activeInHierarchy()) return reportMiss(name, target, options);
    if (deliverToObject(target, id, argument)) return true;
    return reportMiss(name, target, options);
}

bool BroadcastMessage(GameObject& target, std::string_view name, const Value& argument,
                      SendMessageOptions options) {
    const MessageId id = messageId(name);
    std::vector<Ref<GameObject>> objects;
    collectActive(target, objects);
    bool received = false;
    for (const auto& ref : objects) {
        // A handler may have deactivated or destroyed a later object of the tree.
        GameObject* object = ref.get();
        if (!object || !object->activeInHierarchy()) continue;
        received = deliverToObject(*object, id, argument) || received;
    }
    return received || reportMiss(name, target, options);
}
