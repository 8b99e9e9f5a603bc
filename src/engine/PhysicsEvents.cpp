/*
 * Turns the pairs found in each physics step into enter and exit callbacks by comparing them with
 * the pairs remembered from the step before. The update calls sort the new list, queue an event
 * for each difference and swap the list in as the remembered one; the dispatch call then delivers
 * the queue to both sides of each pair. Both lists stay sorted by key without duplicates, because
 * membership is tested by binary search. All of it shares one static state, whose flag keeps a
 * nested dispatch from starting a second delivery loop.
 */
#include "engine/PhysicsEvents.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Collider.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"

namespace {

// Collisions have no exit kind: a contact that ends just drops out of the remembered list.
enum class EventKind { collisionEnter, triggerEnter, triggerExit };

struct PendingEvent {
    EventKind kind;
    Ref<Collider> a;  // for contacts, the mover
    Ref<Collider> b;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};            // toward a
    Vector3 relativeVelocity{0.0f};  // b's velocity minus a's
};

struct EventState {
    std::vector<ContactRecord> contacts;
    std::vector<TriggerRecord> triggers;
    std::vector<PendingEvent> queue;
    bool dispatching = false;
};

EventState& state() {
    static EventState instance;
    return instance;
}

template <class Record>
bool byKey(const Record& a, const Record& b) {
    return a.key < b.key;
}

// The stable sort keeps records of equal key in arrival order, so the erase leaves the earliest
// one. A mover that meets the same obstacle twice in a step is thus reported with its first
// impact.
template <class Record>
void sortByKey(std::vector<Record>& records) {
    std::stable_sort(records.begin(), records.end(), byKey<Record>);
    records.erase(std::unique(records.begin(), records.end(),
                              [](const Record& a, const Record& b) { return a.key == b.key; }),
                  records.end());
}

template <class Record>
bool holds(const std::vector<Record>& sorted, const Record& record) {
    return std::binary_search(sorted.begin(), sorted.end(), record, byKey<Record>);
}

bool involves(const PairKey& key, std::uint64_t id) {
    return key.low == id || key.high == id;
}

void collectReceivers(const GameObject& object, std::vector<Ref<Component>>& receivers) {
    for (const auto& component : object.components())
        receivers.emplace_back(component.get());
}

// Calls `call` on each receiver of one side; a receiver that throws is logged and skipped.
template <class F>
void deliverTo(const Collider& side, const char* callback, F&& call) {
    // The list is complete before the first call, so a callback that adds or removes components
    // cannot disturb the loop. The Refs are resolved one by one, just before each call.
    std::vector<Ref<Component>> receivers;
    collectReceivers(side.gameObject(), receivers);
    const Rigidbody* body = side.attachedRigidbody();
    if (body && &body->gameObject() != &side.gameObject()) {
        collectReceivers(body->gameObject(), receivers);
    }
    for (const Ref<Component>& receiver : receivers) {
        Component* component = receiver.get();
        if (!component) continue;
        try {
            call(*component);
        } catch (const std::exception& error) {
            Debug::LogError(std::string("exception in ") + callback + " on \"" + component->name() +
                            "\": " + error.what());
        }
    }
}

// The event is stored from a's point of view, and a sign of -1 turns it round for b, so each side
// gets a normal pointing toward itself and the other's velocity relative to its own. If a falls at
// (0,-5,0) onto a resting b, a receives (0,5,0) and b receives (0,-5,0).
Collision collisionWith(Collider& other, const PendingEvent& event, float sign) {
    return {&other,
            other.attachedRigidbody(),
            event.point,
            event.normal * sign,
            event.relativeVelocity * sign,
            &other.gameObject()};
}

void deliverSide(const PendingEvent& event, Collider& self, Collider& other, float sign) {
    switch (event.kind) {
        case EventKind::collisionEnter: {
            const Collision collision = collisionWith(other, event, sign);
            deliverTo(self, "OnCollisionEnter",
                      [&](Component& receiver) { receiver.OnCollisionEnter(collision); });
            break;
        }
        case EventKind::triggerEnter:
            deliverTo(self, "OnTriggerEnter",
                      [&](Component& receiver) { receiver.OnTriggerEnter(other); });
            break;
        case EventKind::triggerExit:
            deliverTo(self, "OnTriggerExit",
                      [&](Component& receiver) { receiver.OnTriggerExit(other); });
            break;
    }
}

void deliver(const PendingEvent& event) {
    // Looked up again before each side: the first side's receivers may have ended the second.
    for (float sign : {1.0f, -1.0f}) {
        Collider* a = event.a.get();
        Collider* b = event.b.get();
        if (!a || !b) return;
        if (sign > 0.0f) {
            deliverSide(event, *a, *b, sign);
        } else {
            deliverSide(event, *b, *a, sign);
        }
    }
}

void queueTrigger(EventKind kind, const TriggerRecord& pair) {
    state().queue.push_back({kind, pair.a, pair.b});
}

}  // namespace

const std::vector<ContactRecord>& PhysicsEvents::contacts() {
    return state().contacts;
}

void PhysicsEvents::updateContacts(std::vector<ContactRecord>& current) {
    auto& s = state();
    sortByKey(current);
    for (const ContactRecord& contact : current) {
        // A pair already touching after the last step is no new collision, even if it was hit
        // again.
        if (holds(s.contacts, contact)) continue;
        s.queue.push_back({EventKind::collisionEnter, contact.mover, contact.other, contact.point,
                           contact.normal, contact.relativeVelocity});
    }
    // The swap must follow the comparison above, which needs the old list.
    std::swap(s.contacts, current);
    current.clear();
}

void PhysicsEvents::updateTriggers(std::vector<TriggerRecord>& current) {
    auto& s = state();
    sortByKey(current);
    // Each loop searches the other list, so both must be sorted by now: `current` was sorted
    // above, and the remembered one when it came in.
    for (const TriggerRecord& pair : s.triggers) {
        if (!holds(current, pair)) queueTrigger(EventKind::triggerExit, pair);
    }
    for (const TriggerRecord& pair : current) {
        if (!holds(s.triggers, pair)) queueTrigger(EventKind::triggerEnter, pair);
    }
    std::swap(s.triggers, current);
    current.clear();
}

void PhysicsEvents::colliderRemoved(const Collider& collider) {
    auto& s = state();
    const std::uint64_t id = collider.instanceId();
    // With its contacts gone, a collider that returns and touches the same thing counts as a new
    // collision.
    std::erase_if(s.contacts,
                  [id](const ContactRecord& contact) { return involves(contact.key, id); });
    const std::size_t queued = s.queue.size();
    std::erase_if(s.triggers, [id](const TriggerRecord& pair) {
        if (!involves(pair.key, id)) return false;
        queueTrigger(EventKind::triggerExit, pair);
        return true;
    });
    // Delivers everything waiting in the queue, not just these exits. During a delivery the call
    // returns at once, and the running loop reaches the new events because it reads the queue's
    // size on each turn.
    if (s.queue.size() > queued) dispatch();
}

void PhysicsEvents::dispatch() {
    auto& s = state();
    if (s.dispatching) return;
    s.dispatching = true;
    // By index and by copy: receivers may queue more (a collider they disable ends its pairs).
    for (std::size_t i = 0; i < s.queue.size(); ++i) {
        const PendingEvent event = s.queue[i];
        deliver(event);
    }
    s.queue.clear();
    s.dispatching = false;
}

void PhysicsEvents::reset() {
    auto& s = state();
    s.contacts.clear();
    s.triggers.clear();
    s.queue.clear();
    s.dispatching = false;
}
