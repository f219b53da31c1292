#pragma once
// The rule of the managers that hold their own public `Instance` (the game manager, the sound manager):
// the first one is kept across scene loads; a later copy removes only its own component, and its object
// stays.

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

/// Makes `self` the instance, kept across scene loads, and returns true; when another instance lives,
/// removes `self` instead and returns false.
template <class T>
bool KeepFirst(T& self, eng::Ref<T>& instance) {
    if (instance && instance.Get() != &self) {
        self.world().Destroy(self);
        return false;
    }
    instance = &self;
    self.node().DontDestroyOnLoad();
    return true;
}
