/*
 * Gives each object a slot in one shared table and resolves handles against it. Construction takes
 * a freed slot or adds one, destruction retires the slot's generation, and resolve compares
 * generations to tell a live object from a gone one.
 */
#include "engine/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty: the null handle
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
    std::uint64_t nextInstanceId = 1;
};

SlotTable& table() {
    static SlotTable instance;
    return instance;
}

std::string demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    // The text is copied into the returned string before the buffer is freed; a name that cannot
    // be demangled comes back as it was.
    return status == 0 && readable ? readable.get() : name;
}

}  // namespace

Object::Object() {
    auto& t = table();
    std::uint32_t index;
    if (t.freeSlots.empty()) {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    } else {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    }
    t.slots[index].object = this;
    mHandle = {index, t.slots[index].generation};
    mInstanceId = t.nextInstanceId++;
    ++t.live;
}

// If the object in slot 5 had generation 1, the slot moves to 2 and the next object there gets {5,
// 2}, so an old {5, 1} resolves to null. This runs after the derived destructors, so handles still
// resolve during those.
Object::~Object() {
    auto& t = table();
    Slot& slot = t.slots[mHandle.index];
    slot.object = nullptr;
    ++slot.generation;
    t.freeSlots.push_back(mHandle.index);
    --t.live;
}

Object* Object::resolve(ObjectHandle handle) {
    const auto& slots = table().slots;
    if (handle.index == 0 || handle.index >= slots.size()) return nullptr;
    const Slot& slot = slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

std::size_t Object::liveCount() {
    return table().live;
}

void throwMissingReference(const char* typeName) {
    throw MissingReferenceError("the " + demangle(typeName) +
                                " this reference points to has been destroyed or was never set");
}
