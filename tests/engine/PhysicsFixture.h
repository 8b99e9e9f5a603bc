// Ground for the physics tests: builders for colliders and bodies, and a component that logs
// every contact and trigger callback it gets as "<object>.<Callback>(<other object>)".
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Collider.h"
#include "engine/Layers.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "support/EngineFixture.h"

// What one OnCollisionEnter call was given, copied out of the callback.
struct SeenCollision {
    std::string other;
    bool otherHasBody = false;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    Vector3 relativeVelocity{0.0f};
};

class ContactRecorder : public Component {
  public:
    void OnTriggerEnter(Collider& other) override { record("OnTriggerEnter", other); }
    void OnTriggerExit(Collider& other) override { record("OnTriggerExit", other); }
    void OnCollisionEnter(const Collision& collision) override {
        record("OnCollisionEnter", *collision.collider);
        collisions.push_back({collision.gameObject->name(), collision.rigidbody != nullptr,
                              collision.point, collision.normal, collision.relativeVelocity});
    }

    std::vector<SeenCollision> collisions;

  private:
    void record(const char* callback, const Collider& other) {
        recordEvent(name() + "." + callback + "(" + other.name() + ")");
    }
};

class PhysicsTest : public EngineTest {
  protected:
    // Fixed steps of 1/50 s over frames of 1/60 s: runFrames(60) is 50 steps.
    static constexpr float kStep = 0.02f;

    static GameObject& place(const std::string& name, Vector3 position) {
        GameObject& object = GameObject::Create(name);
        object.transform().setPosition(position);
        return object;
    }
    static SphereCollider& sphere(const std::string& name, Vector3 position, float radius) {
        SphereCollider& collider = place(name, position).AddComponent<SphereCollider>();
        collider.radius = radius;
        return collider;
    }
    static BoxCollider& box(const std::string& name, Vector3 position, Vector3 size) {
        BoxCollider& collider = place(name, position).AddComponent<BoxCollider>();
        collider.size = size;
        return collider;
    }
    static CapsuleCollider& capsule(const std::string& name, Vector3 position, float radius,
                                    float height, int direction) {
        CapsuleCollider& collider = place(name, position).AddComponent<CapsuleCollider>();
        collider.radius = radius;
        collider.height = height;
        collider.direction = direction;
        return collider;
    }
    // A sphere of radius 0.1 with a body flying at `velocity`, gravity off unless asked.
    static Rigidbody& ball(const std::string& name, Vector3 position, Vector3 velocity,
                           bool gravity = false) {
        GameObject& object = sphere(name, position, 0.1f).gameObject();
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.velocity = velocity;
        body.useGravity = gravity;
        return body;
    }

    // The logged "<object>.<Callback>(<other>)" entries whose callback is one of `callbacks`.
    static std::vector<std::string> contactEvents(
        std::initializer_list<std::string_view> callbacks) {
        std::vector<std::string> picked;
        for (const std::string& entry : eventLog()) {
            const std::size_t dot = entry.find('.');
            const std::size_t paren = entry.find('(', dot);
            if (dot == std::string::npos || paren == std::string::npos) continue;
            const std::string_view callback =
                std::string_view(entry).substr(dot + 1, paren - dot - 1);
            if (std::find(callbacks.begin(), callbacks.end(), callback) != callbacks.end()) {
                picked.push_back(entry);
            }
        }
        return picked;
    }

    // The warnings logged since `mark` that mention `text`.
    static int warningsAbout(std::uint64_t mark, const std::string& text) {
        int count = 0;
        for (const LogEntry& entry : Debug::entriesSince(mark)) {
            if (entry.level == LogLevel::warning && entry.text.find(text) != std::string::npos) {
                ++count;
            }
        }
        return count;
    }
};
