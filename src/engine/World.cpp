/*
 * Owns the game objects and drives their components through Awake, OnEnable, Start, the per-frame
 * calls, OnDisable and OnDestroy. The World functions are the entry points, Lifecycle makes the
 * transitions, and both work on a single WorldState. Awake and OnEnable run as soon as a component
 * is active, or at endConstruction for objects under construction, while Start waits for
 * runStarts. Destruction first marks and queues its target; flushDestroyed later runs the
 * callbacks and frees it. Freed entries leave null slots until compact() closes the gaps, so
 * callbacks can change the lists during a walk by index.
 */
#include "engine/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "engine/Debug.h"
#include "engine/Time.h"

namespace {

// A destruction that waits for its moment on the Time::time() clock. The target may be a
// GameObject or a Component; flushDestroyed finds out which.
struct DelayedDestroy {
    Ref<Object> target;
    double due;
};

struct Invocation {
    Ref<Component> target;
    MessageId id;
    double due;
    // Seconds between repeats; zero or less means a single call.
    float repeatRate;
    std::uint64_t order;  // calls due at the same moment run in the order they were asked for
};

struct WorldState {
    std::vector<std::unique_ptr<GameObject>> objects;  // owners in creation order; null = gone
    std::vector<GameObject*> roots;
    std::vector<Component*> components;  // creation order, Transforms excluded; null = gone
    // Components that are awake but not started. They may be destroyed while they wait, hence Ref
    // instead of a plain pointer.
    std::vector<Ref<Component>> pendingStarts;
    // Objects created while constructionDepth is above zero; endConstruction wakes them.
    std::vector<Ref<GameObject>> pendingWake;
    int constructionDepth = 0;
    std::vector<DelayedDestroy> delayed;
    // Only the top object of each requested tree is queued, as its children are destroyed along
    // with it.
    std::vector<Ref<GameObject>> doomedObjects;
    std::vector<Ref<Component>> doomedComponents;
    std::vector<Invocation> invocations;
    std::uint64_t nextInvocationOrder = 0;
    bool needsCompaction = false;
};

WorldState& state() {
    static WorldState instance;
    return instance;
}

std::string typeName(const Component& component) {
    int status = 0;
    const char* raw = typeid(component).name();
    // The demangled name is allocated with malloc, so it must be released with free, not delete.
    // If demangling fails, the raw name is used.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : raw;
}

// A callback that throws ends that callback only: a missing object must never end the game.
template <class F>
void guarded(Component& component, const char* callback, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Debug::LogError("exception in " + typeName(component) + "." + callback + ": " +
                        error.what());
    }
}

}  // namespace

// The lifecycle transitions; befriended by Component, GameObject and Transform.
class Lifecycle {
  public:
    static void wake(Component& c) {
        if (!c.mAwoken) {
            // Set before the callback, so an Awake that leads back here cannot run a second time.
            // The start is queued first for the same reason: it happens once, even if Awake
            // throws.
            c.mAwoken = true;
            state().pendingStarts.emplace_back(c);
            guarded(c, "Awake", [&] { c.Awake(); });
        }
        // Reached for components already awake too, which is how they get OnEnable again when
        // their object is reactivated.
        notifyEnable(c);
    }

    // mEnableNotified pairs the callbacks: each OnEnable is followed by at most one OnDisable, and
    // neither repeats without the other in between. It is also why extra calls to this pair of
    // methods do no harm.
    static void notifyEnable(Component& c) {
        if (!c.mAwoken || c.mEnableNotified || !c.mEnabled || c.mDestroyRequested) return;
        if (!c.gameObject().activeInHierarchy()) return;
        c.mEnableNotified = true;
        guarded(c, "OnEnable", [&] { c.OnEnable(); });
    }

    static void notifyDisable(Component& c) {
        if (!c.mEnableNotified) return;
        // Cleared before the callback, so an OnDisable that disables or deactivates again does not
        // call itself.
        c.mEnableNotified = false;
        guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }

    static void wakeObject(GameObject& object) {
        // Index loop: an Awake may add components to its own object.
        for (std::size_t i = 0; i < object.mComponents.size(); ++i) {
            // An Awake may deactivate its own object. The components not reached yet stay asleep
            // until the next activation.
            if (!object.activeInHierarchy()) return;
            wake(*object.mComponents[i]);
        }
    }

    static void activateTree(GameObject& object) {
        // A child switched off itself stays inactive under an active parent, so its whole branch
        // is skipped.
        if (!object.mActiveSelf) return;
        wakeObject(object);
        Transform& t = *object.mTransform;
        for (std::size_t i = 0; i < t.mChildren.size(); ++i) {
            activateTree(t.mChildren[i]->gameObject());
        }
    }

    static void deactivateTree(GameObject& object) {
        // Index loops: an OnDisable may add components or children to this object.
        const auto& components = object.mComponents;
        for (std::size_t i = 0; i < components.size(); ++i) {
            notifyDisable(*components[i]);
        }
        const auto& children = object.mTransform->mChildren;
        for (std::size_t i = 0; i < children.size(); ++i) {
            // A child that is off on its own account was already inactive before this change.
            if (children[i]->gameObject().mActiveSelf) deactivateTree(children[i]->gameObject());
        }
    }

    // Sends the callbacks for a change of activity. The caller must have read wasActive before the
    // change and refreshed the cached flags after it.
    static void applyActivation(GameObject& object, bool wasActive) {
        const bool nowActive = object.activeInHierarchy();
        if (wasActive == nowActive) return;
        if (!nowActive) {
            deactivateTree(object);
        } else if (state().constructionDepth == 0) {
            activateTree(object);
        }
    }

    static bool readyToStart(const Component& c) { return !c.mStarted && runnable(c); }

    // The pointer may be null because destroyed components leave empty slots in the walked list.
    static bool runsEachFrame(const Component* c) { return c && c->mStarted && runnable(*c); }

    static bool runnable(const Component& c) {
        return c.mEnabled && !c.mDestroyRequested && !c.gameObject().mDestroyRequested &&
               c.gameObject().activeInHierarchy();
    }

    static void start(Component& c) {
        // Set first, so a Start that throws still counts as started and is not tried again.
        c.mStarted = true;
        guarded(c, "Start", [&] { c.Start(); });
    }

    // Ends a component without freeing it; the caller does that. A component that never woke gets
    // no OnDestroy. A Transform must not come here, because it has no slot in state().components
    // and its mUpdateIndex would point at another component's.
    static void endComponent(Component& c) {
        notifyDisable(c);
        if (c.mAwoken) guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
        // The slot is emptied, not erased, so the other components' mUpdateIndex values stay right
        // and a walk in progress skips nothing.
        state().components[c.mUpdateIndex] = nullptr;
        state().needsCompaction = true;
    }

    static void destroyComponentNow(Component& c) {
        GameObject& owner = c.gameObject();
        endComponent(c);
        auto& list = owner.mComponents;
        // Erasing the owning pointer deletes the component, so c must not be used after this.
        list.erase(std::find_if(list.begin(), list.end(),
                                [&](const auto& entry) { return entry.get() == &c; }));
    }

    // Children first, each in sibling order; an object's components get OnDisable, then OnDestroy.
    static void destroyTreeNow(GameObject& object) {
        Transform& t = *object.mTransform;
        // Each recursive call detaches the child from this list, which is what ends the loop.
        while (!t.mChildren.empty())
            destroyTreeNow(t.mChildren.front()->gameObject());
        // Index loops: an OnDisable or OnDestroy may add components to this object.
        const auto& components = object.mComponents;
        for (std::size_t i = 0; i < components.size(); ++i) {
            notifyDisable(*components[i]);
        }
        // A separate second pass, so every component hears OnDisable before the first OnDestroy.
        // One added by a callback in between gets its OnDisable from endComponent.
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (components[i].get() != &t) endComponent(*components[i]);
        }
        // Must come before the reset below, which frees the Transform while the parent or the root
        // list still points to it.
        detach(t);
        auto& s = state();
        s.objects[object.mWorldIndex].reset();
        s.needsCompaction = true;
    }

    // Marks the whole tree at once, so runnable() stops its starts and per-frame calls right away
    // although the objects live on until flushDestroyed.
    static void markDoomed(GameObject& object) {
        object.mDestroyRequested = true;
        for (Transform* child : object.mTransform->mChildren)
            markDoomed(child->gameObject());
    }

    // Takes t out of the one list that holds it: its parent's children, or the roots if it has no
    // parent. Afterwards it is in neither, so attachUnder or destruction must follow.
    static void detach(Transform& t) {
        if (t.mParent) {
            auto& siblings = t.mParent->mChildren;
            siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
        } else {
            auto& roots = state().roots;
            roots.erase(std::find(roots.begin(), roots.end(), &t.gameObject()));
        }
        t.mParent = nullptr;
    }

    static void attachUnder(Transform& t, Transform* parent) {
        t.mParent = parent;
        if (parent) {
            parent->mChildren.push_back(&t);
        } else {
            state().roots.push_back(&t.gameObject());
        }
        t.invalidate();
        // Updates the flags only. Callbacks are left to applyActivation, which needs the state
        // from before the move.
        refreshActiveInHierarchy(t.gameObject());
    }

    // Every frame phase asks each component's object whether it is active in the hierarchy, so
    // the answer is kept up to date here, the only places where activity or parents change.
    static void refreshActiveInHierarchy(GameObject& object) {
        // Reads the parent's cached flag, so the parent must be up to date first; the recursion
        // from top to bottom ensures that for the children.
        const Transform* parent = object.mTransform->mParent;
        object.mActiveInHierarchy =
            object.mActiveSelf && (!parent || parent->gameObject().mActiveInHierarchy);
        for (Transform* child : object.mTransform->mChildren)
            refreshActiveInHierarchy(child->gameObject());
    }

    static void compact() {
        auto& s = state();
        if (!s.needsCompaction) return;
        s.needsCompaction = false;
        std::erase(s.objects, nullptr);
        // Erasing shifts the later entries, and destruction finds its slot by the stored index.
        // With slots A, null, C, the index of C goes from 2 to 1.
        for (std::size_t i = 0; i < s.objects.size(); ++i)
            s.objects[i]->mWorldIndex = i;
        std::erase(s.components, nullptr);
        for (std::size_t i = 0; i < s.components.size(); ++i)
            s.components[i]->mUpdateIndex = i;
    }

    static GameObject& create(std::string name, Transform* parent) {
        auto& s = state();
        auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
        GameObject& object = *owned;
        auto transform = std::make_unique<Transform>();
        transform->mGameObject = &object;
        object.mTransform = transform.get();
        // The Transform goes into the object's own list but not into state().components, so the
        // per-frame walks do not visit it.
        object.mComponents.push_back(std::move(transform));
        object.mWorldIndex = s.objects.size();
        s.objects.push_back(std::move(owned));
        attachUnder(*object.mTransform, parent);
        if (s.constructionDepth > 0) s.pendingWake.emplace_back(object);
        return object;
    }

    static void attach(GameObject& object, std::unique_ptr<Component> component) {
        auto& s = state();
        Component& c = *component;
        c.mGameObject = &object;
        c.mUpdateIndex = s.components.size();
        s.components.push_back(&c);
        object.mComponents.push_back(std::move(component));
        // Both lists hold the component before Awake runs. If the object is inactive or under
        // construction, waking is left to a later activation or to endConstruction.
        if (s.constructionDepth == 0 && object.activeInHierarchy()) wake(c);
    }

    static void requestDestroy(GameObject& object) {
        // Also true for a child of a marked parent, which is destroyed with the parent's tree and
        // needs no entry of its own.
        if (object.mDestroyRequested) return;
        markDoomed(object);
        state().doomedObjects.emplace_back(object);
    }

    static void requestDestroy(Component& c) {
        if (&c == c.gameObject().mTransform) {
            Debug::LogError("a Transform cannot be destroyed on its own; destroy its GameObject");
            return;
        }
        if (c.mDestroyRequested) return;
        c.mDestroyRequested = true;
        state().doomedComponents.emplace_back(c);
    }

    static void setActive(GameObject& object, bool active) {
        // Under an inactive parent the object's own flag still changes, but wasActive and the new
        // state are both false, so no callback runs.
        if (object.mActiveSelf == active) return;
        const bool wasActive = object.activeInHierarchy();
        object.mActiveSelf = active;
        refreshActiveInHierarchy(object);
        applyActivation(object, wasActive);
    }

    static void setEnabled(Component& c, bool enabled) {
        if (c.mEnabled == enabled || &c == c.gameObject().mTransform) return;
        c.mEnabled = enabled;
        if (enabled) {
            notifyEnable(c);
        } else {
            notifyDisable(c);
        }
    }

    static void reparent(Transform& child, Transform* parent) {
        GameObject& object = child.gameObject();
        const bool wasActive = object.activeInHierarchy();
        detach(child);
        attachUnder(child, parent);
        // Marked with a destroyed parent, it still goes at the end of the frame once moved out.
        if (object.mDestroyRequested) state().doomedObjects.emplace_back(object);
        applyActivation(object, wasActive);
    }
};

const std::vector<GameObject*>& World::roots() {
    return state().roots;
}

std::size_t World::objectCount() {
    // Destroyed objects leave null slots until compact() runs, so the size of the list would count
    // too many.
    return std::count_if(state().objects.begin(), state().objects.end(),
                         [](const auto& object) { return object != nullptr; });
}

void World::beginConstruction() {
    ++state().constructionDepth;
}

void World::endConstruction() {
    auto& s = state();
    // Constructions can be nested; only the outermost end wakes anything, so an Awake finds all
    // the objects built together in place.
    if (--s.constructionDepth > 0) return;
    // The list is taken out first because an Awake may open a construction of its own and queue
    // further objects while this loop runs.
    auto waking = std::move(s.pendingWake);
    s.pendingWake.clear();
    for (const auto& ref : waking) {
        GameObject* object = ref.get();
        // An object that is inactive now is dropped from the queue and wakes when it is activated.
        if (object && object->activeInHierarchy()) Lifecycle::wakeObject(*object);
    }
}

void World::runStarts() {
    auto& s = state();
    // Starts may create objects whose Awake adds more pending starts; those run in this pass too.
    while (!s.pendingStarts.empty()) {
        auto pending = std::move(s.pendingStarts);
        s.pendingStarts.clear();
        std::vector<Ref<Component>> waiting;
        bool startedAny = false;
        for (const auto& ref : pending) {
            Component* c = ref.get();
            if (!c) continue;
            if (!Lifecycle::readyToStart(*c)) {
                waiting.push_back(ref);
                continue;
            }
            Lifecycle::start(*c);
            startedAny = true;
        }
        // Components not ready go back in front of those queued meanwhile, which keeps the order
        // of waking.
        s.pendingStarts.insert(s.pendingStarts.begin(), waiting.begin(), waiting.end());
        // Without this, a disabled component would keep the loop going forever. With A ready and B
        // disabled, the first pass starts A, the second starts nothing and ends with B still
        // queued.
        if (!startedAny) break;
    }
}

namespace {

template <class F>
void forEachRunning(const char* callback, F&& call) {
    auto& components = state().components;
    // Components created during the walk are appended; they have not started, so they wait.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (!Lifecycle::runsEachFrame(c)) continue;
        guarded(*c, callback, [&] { call(*c); });
    }
}

}  // namespace

void World::runFixedUpdates() {
    forEachRunning("FixedUpdate", [](Component& c) { c.FixedUpdate(); });
}
void World::runUpdates() {
    forEachRunning("Update", [](Component& c) { c.Update(); });
}
void World::runLateUpdates() {
    forEachRunning("LateUpdate", [](Component& c) { c.LateUpdate(); });
}

void World::runInvokes() {
    auto& s = state();
    const double now = Time::time();
    std::vector<Invocation> due;
    // Due calls are first moved to their own list and run only afterwards, since a callback may
    // add or cancel invocations and must not do so during the erase.
    std::erase_if(s.invocations, [&](const Invocation& call) {
        if (!call.target) return true;
        if (call.due > now) return false;
        due.push_back(call);
        return true;
    });
    std::sort(due.begin(), due.end(), [](const Invocation& a, const Invocation& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Invocation& call : due) {
        Component* target = call.target.get();
        if (!target) continue;
        if (call.repeatRate > 0.0f) {
            // The next call counts from the planned time, not from now, so delays do not add up.
            // Due at 1.0 with a rate of 0.5 and run at 1.7, it is next due at 1.5 and runs on the
            // following pass.
            call.due += call.repeatRate;
            // Queued again before the call, so the callback can cancel its own repetition.
            s.invocations.push_back(call);
        }
        guarded(*target, "Invoke", [&] { SendMessageToComponent(*target, call.id, {}); });
    }
}

void World::flushDestroyed() {
    auto& s = state();
    const double now = Time::time();
    // Expired delays become ordinary requests and are carried out by the loop below in this same
    // call. Targets that are already gone are dropped.
    std::erase_if(s.delayed, [&](const DelayedDestroy& entry) {
        Object* target = entry.target.get();
        if (!target) return true;
        if (entry.due > now) return false;
        if (auto* object = dynamic_cast<GameObject*>(target)) Lifecycle::requestDestroy(*object);
        if (auto* component = dynamic_cast<Component*>(target))
            Lifecycle::requestDestroy(*component);
        return true;
    });
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!s.doomedObjects.empty() || !s.doomedComponents.empty()) {
        auto components = std::move(s.doomedComponents);
        s.doomedComponents.clear();
        for (const auto& ref : components) {
            // Components of a doomed object are left to destroyTreeNow, which gives them their
            // callbacks in the right order.
            if (Component* c = ref.get(); c && !c->gameObject().destroyRequested()) {
                Lifecycle::destroyComponentNow(*c);
            }
        }
        auto objects = std::move(s.doomedObjects);
        s.doomedObjects.clear();
        for (const auto& ref : objects) {
            if (GameObject* object = ref.get()) Lifecycle::destroyTreeNow(*object);
        }
    }
    // Comes last, because the steps above find their slots by the indices that this rewrites.
    Lifecycle::compact();
}

void World::destroyAll() {
    auto& s = state();
    for (GameObject* root : std::vector<GameObject*>(s.roots))
        Lifecycle::requestDestroy(*root);
    // Cleared before the flush, so old timers neither hold on to entries nor fire after everything
    // is gone.
    s.delayed.clear();
    s.invocations.clear();
    flushDestroyed();
}

GameObject& World::createObject(std::string name, Transform* parent) {
    return Lifecycle::create(std::move(name), parent);
}

void World::attachComponent(GameObject& object, std::unique_ptr<Component> component) {
    Lifecycle::attach(object, std::move(component));
}

void World::requestDestroy(GameObject& object, float delay) {
    if (delay > 0.0f) {
        // Until the delay has passed the object is not marked, so it keeps running as usual.
        // Without a delay it is marked now and freed by the next flushDestroyed.
        state().delayed.push_back({Ref<Object>(object), Time::time() + double(delay)});
        return;
    }
    Lifecycle::requestDestroy(object);
}

void World::requestDestroy(Component& component, float delay) {
    if (delay > 0.0f) {
        state().delayed.push_back({Ref<Object>(component), Time::time() + double(delay)});
        return;
    }
    Lifecycle::requestDestroy(component);
}

void World::setActive(GameObject& object, bool active) {
    Lifecycle::setActive(object, active);
}
void World::setEnabled(Component& component, bool enabled) {
    Lifecycle::setEnabled(component, enabled);
}
void World::reparent(Transform& child, Transform* parent) {
    Lifecycle::reparent(child, parent);
}

void World::invoke(Component& component, MessageId id, float delay, float repeatRate) {
    auto& s = state();
    s.invocations.push_back({Ref<Component>(component), id, Time::time() + double(delay),
                             repeatRate, s.nextInvocationOrder++});
}

void World::cancelInvoke(const Component& component, const MessageId* id) {
    std::erase_if(state().invocations, [&](const Invocation& call) {
        // A null id cancels every queued call of the component.
        return call.target.get() == &component && (!id || call.id == *id);
    });
}

bool World::isInvoking(const Component& component, MessageId id) {
    const auto& calls = state().invocations;
    return std::any_of(calls.begin(), calls.end(), [&](const Invocation& call) {
        // While a call made once is running it is already off the list, so this is false for it; a
        // repeating one has been queued again and gives true.
        return call.target.get() == &component && call.id == id;
    });
}
