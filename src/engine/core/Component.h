#pragma once
// Component: behaviour attached to a node. The world calls its hooks:
//   Awake      once, when its whole template is built and wired and its node is active
//   OnEnable   after Awake, and whenever it or its node is switched back on
//   Start      once, before its first Update
//   FixedUpdate / Update / LateUpdate    each fixed step / frame, while active and enabled, in the
//                                        order the components were added
//   OnDisable, OnDestroy
// Components hold behaviour and references; the scene builders (scenes/) wire their fields.

#include <any>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {

class Node;
class World;
class Collider;

using RoutineId = std::uint64_t;

class Component : public Object {
  public:
    Node& node() const { return *node_; }
    World& world() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled, and its node active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a routine owned by this component; its first step runs before this returns.
    RoutineId StartRoutine(Routine r);
    void StopRoutine(RoutineId id);

    /// Message dispatch by name: Node::SendMessage(name, arg) calls every component of the node that
    /// registered a handler of that name.
    using MessageHandler = std::function<void(const std::any&)>;
    void HandleMessage(std::string name, MessageHandler handler) {
        messages_[std::move(name)] = std::move(handler);
    }
    bool ReceiveMessage(const std::string& message, const std::any& arg);

    ~Component() override = default;

  protected:
    Component() = default;
    /// For a class that sizes or places nodes (layout groups, fitters), called by its constructor: the
    /// nodes above count it (Node::layoutBelow), so that the layout pass skips subtrees without one.
    void CountForLayout() { countsForLayout_ = true; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

  private:
    friend class Node;
    friend class World;
    friend class Physics;

    // The per-frame hooks. These do nothing but tell the world that the class does not override them, so
    // that its walks leave the component out from then on; being private here, an override never calls
    // them.
    enum Walk : std::uint8_t { kFixedWalk = 1, kUpdateWalk = 2, kLateWalk = 4 };
    virtual void FixedUpdate() { noHook_ |= kFixedWalk; }
    virtual void Update() { noHook_ |= kUpdateWalk; }
    virtual void LateUpdate() { noHook_ |= kLateWalk; }

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable has run and OnDisable has not
    bool started_ = false;
    bool destroying_ = false;
    bool countsForLayout_ = false;
    std::uint8_t noHook_ = 0;  // walks whose hook this class leaves as it is
    std::uint8_t listed_ = 0;  // walks whose list holds the component
    std::uint64_t order_ = 0;  // when it was added: the order of the walks
    std::unordered_map<std::string, MessageHandler> messages_;
};

}  // namespace eng
