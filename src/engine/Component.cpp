/*
 * Passes a component's requests on to its owner object, to the free message functions and to
 * World, which takes the enabling and the timed calls. Calls that go through mGameObject do not
 * check it, and it starts as null, so the owner must be set first. Handler names are turned into
 * ids before World sees them.
 */
#include "engine/Component.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"

Component::~Component() = default;

Transform& Component::transform() const {
    return mGameObject->transform();
}
const std::string& Component::name() const {
    return mGameObject->name();
}

void Component::setEnabled(bool enabled) {
    World::setEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
    return mEnabled && mGameObject->activeInHierarchy();
}

bool Component::SendMessage(std::string_view name, const Value& argument,
                            SendMessageOptions options) const {
    // The leading :: is needed, since a plain SendMessage would find this member instead.
    return ::SendMessage(*mGameObject, name, argument, options);
}

bool Component::BroadcastMessage(std::string_view name, const Value& argument,
                                 SendMessageOptions options) const {
    return ::BroadcastMessage(*mGameObject, name, argument, options);
}

const MessageTable& Component::messageTable() {
    static const MessageTable table;
    return table;
}

void Component::Invoke(std::string_view name, float delay) {
    // A rate of 0 is not positive, so the handler runs once.
    InvokeRepeating(name, delay, 0.0f);
}

void Component::InvokeRepeating(std::string_view name, float delay, float repeatRate) {
    const MessageId id = messageId(name);
    // messages() is virtual, so the lookup uses the derived class's table. A wrong name is
    // reported now, not after the delay.
    if (!messages().find(id)) {
        Debug::LogError("Invoke: " + this->name() + " has no handler named \"" + std::string(name) +
                        "\"");
        return;
    }
    World::invoke(*this, id, delay, repeatRate);
}

void Component::CancelInvoke() {
    World::cancelInvoke(*this, nullptr);
}

void Component::CancelInvoke(std::string_view name) {
    // A name without an id leaves nothing to cancel.
    if (auto id = findMessageId(name)) World::cancelInvoke(*this, &*id);
}

bool Component::IsInvoking(std::string_view name) const {
    auto id = findMessageId(name);
    return id && World::isInvoking(*this, *id);
}
