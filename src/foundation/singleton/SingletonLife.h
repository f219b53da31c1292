#pragma once
// What the component singletons share: one live instance per type, held as a Ref so that it reads as
// empty once its world is gone, and the rule that a later copy leaves.

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "foundation/util/TypeName.h"

namespace singleton_detail {

template <class T>
class SingletonLife : public eng::Component {
  protected:
    inline static eng::Ref<T> _instance;

    /// Whether this component is the one kept (false for a copy that is leaving).
    bool IsInstance() const { return _instance.Get() == static_cast<const T*>(this); }

    /// Runs once for the kept instance, after it has become the instance.
    virtual void OnAwake() {}
    /// Runs when the kept instance is destroyed.
    virtual void OnDestroyed() {}

    /// Makes a T on a new object named after its type in the current world.
    static T& Create() {
        eng::World* world = eng::World::Current();
        if (!world) throw std::logic_error(TypeName<T>() + ": there is no world to create it in");
        T& created = world->CreateNode(TypeName<T>()).template Add<T>();
        // Inside a scene build the component wakes later; it is the instance already.
        if (!_instance) _instance = &created;
        return *_instance;
    }

    /// A later copy switches itself off and destroys its whole object; the instance stays.
    void Adopt(bool surviveSceneLoads) {
        T* live = _instance.Get();
        if (live && live != static_cast<T*>(this)) {
            SetEnabled(false);
            world().Destroy(node());
            return;
        }
        _instance = static_cast<T*>(this);
        kept_ = true;
        if (surviveSceneLoads) node().DontDestroyOnLoad();
        OnAwake();
    }

    void OnDestroy() final {
        if (!kept_) return;
        if (IsInstance()) _instance.Reset();
        OnDestroyed();
    }

  private:
    bool kept_ = false;
};

}  // namespace singleton_detail
