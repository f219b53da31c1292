#pragma once
// The base of a scene singleton: one live instance of T, found in the loaded scenes or made on demand.

#include "foundation/singleton/SingletonLife.h"

namespace Tovan::Utilities {

/// `class AdsManager : public SingletonComponent<AdsManager>`. A copy created while an instance
/// lives destroys its whole object. Derived types put their creation work in `OnAwake` and their
/// destruction work in `OnDestroyed`; both run for the kept instance only.
template <class T>
class SingletonComponent : public singleton_detail::SingletonLife<T> {
  public:
    /// The live instance; else the first T in the loaded scenes, inactive objects included; else a
    /// new object named after T carrying one. Main thread only.
    static T& Instance() {
        using Life = singleton_detail::SingletonLife<T>;
        if (T* live = Life::_instance.Get()) return *live;
        if (eng::World* world = eng::World::Current()) {
            if (T* found = world->FindComponent<T>(true)) {
                Life::_instance = found;
                return *found;
            }
        }
        return Life::Create();
    }

    /// Set by the scene builder: the object survives scene loads.
    bool dontDestroyOnLoad = false;

  protected:
    void Awake() final { this->Adopt(dontDestroyOnLoad); }
};

}  // namespace Tovan::Utilities
