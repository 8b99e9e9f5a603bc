// Behaviour attached to a GameObject. The engine calls, in this order over a component's life:
//   Awake      once, when its object is first active in the hierarchy (after the whole template
//              or scene it belongs to has been built)
//   OnEnable   each time it becomes enabled on an active object
//   Start      once, before its first Update (or FixedUpdate)
//   FixedUpdate / Update / LateUpdate   every fixed step / frame while enabled and active
//   OnDisable  each time it stops being enabled and active, and before OnDestroy
//   OnDestroy  once, at the end of the frame in which it or its object was destroyed
// Components of all objects are called in creation order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Messages.h"
#include "engine/Object.h"

class Collider;
class FieldVisitor;
class GameObject;
class Transform;
struct Collision;

class Component : public Object {
  public:
    ~Component() override;

    GameObject& gameObject() const { return *mGameObject; }
    Transform& transform() const;
    const std::string& name() const;

    // Whether this component takes part in updates. Transforms are always enabled.
    bool enabled() const { return mEnabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Shorthands for messages to this component's own object.
    bool SendMessage(std::string_view name, const Value& argument = {},
                     SendMessageOptions options = SendMessageOptions::DontRequireReceiver) const;
    bool BroadcastMessage(
        std::string_view name, const Value& argument = {},
        SendMessageOptions options = SendMessageOptions::DontRequireReceiver) const;

    // Calls this component's handler `name` after `delay` seconds of scaled time, then every
    // `repeatRate` seconds when that is positive. Logs an error when it has no such handler.
    void Invoke(std::string_view name, float delay);
    void InvokeRepeating(std::string_view name, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;

    // The handlers of this class; every component class that receives messages overrides both.
    static const MessageTable& messageTable();
    virtual const MessageTable& messages() const { return messageTable(); }

    // Reports the fields a state dump shows for this component.
    virtual void describe(FieldVisitor&) const {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class Lifecycle;

    GameObject* mGameObject = nullptr;  // the owner, which outlives its components
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnableNotified = false;  // OnEnable ran and OnDisable has not yet
    bool mDestroyRequested = false;
    std::size_t mUpdateIndex = 0;  // position in the world's creation-order list
};
