// Identity and checked references for everything the engine owns (objects and components).
//
// Every live Object holds a slot in one table; a Ref<T> remembers the slot and its generation.
// When the object is destroyed the slot's generation moves on, so every Ref to it reads as null
// from then on, and dereferencing it throws MissingReferenceError instead of touching freed
// memory. Raw pointers to objects are fine for the length of a call; anything kept longer is a Ref.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

struct ObjectHandle {
    std::uint32_t index = 0;  // 0 is the null handle
    std::uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle handle() const { return mHandle; }
    // Unique for the whole run and never reused, unlike slots.
    std::uint64_t instanceId() const { return mInstanceId; }

    // The live object behind a handle, or nullptr once it is gone.
    static Object* resolve(ObjectHandle handle);
    static std::size_t liveCount();

  private:
    ObjectHandle mHandle;
    std::uint64_t mInstanceId;
};

class MissingReferenceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void throwMissingReference(const char* typeName);

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : mHandle(target ? target->handle() : ObjectHandle{}) {}
    Ref(T& target) : mHandle(target.handle()) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : mHandle(other.handle()) {}

    // The target, or nullptr when unset or destroyed.
    T* get() const { return static_cast<T*>(Object::resolve(mHandle)); }
    T& operator*() const { return checked(); }
    T* operator->() const { return &checked(); }
    explicit operator bool() const { return get() != nullptr; }

    // Two references are equal when they reach the same live object; all dead ones are null.
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

    ObjectHandle handle() const { return mHandle; }

    // A reference to the same object as a more derived type; null when it is not one.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

  private:
    T& checked() const {
        T* target = get();
        if (!target) throwMissingReference(typeid(T).name());
        return *target;
    }

    ObjectHandle mHandle;
};
