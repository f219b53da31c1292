#pragma once
// How the game reaches the phone's and the outside world's services. Each service is a narrow interface
// in this folder; each build supplies one implementation of it (local/ on the desktop) by defining
// Make<Interface>. The world keeps the one made on first use for its whole life:
//
//     platform::Get<platform::Device>(world).OpenSettings("android.settings.WIFI_SETTINGS");

#include <memory>

#include "engine/core/World.h"

namespace platform {

/// This build's implementation of `I`. Declared for each interface in its header and defined once by the
/// build's implementation.
template <class I>
std::unique_ptr<I> Make(eng::World& world);

/// The world service that holds the implementation of `I`.
template <class I>
class Port {
  public:
    explicit Port(eng::World& world) : impl_(Make<I>(world)) {}
    I& get() const { return *impl_; }
    void Replace(std::unique_ptr<I> impl) { impl_ = std::move(impl); }

  private:
    std::unique_ptr<I> impl_;
};

/// The world's implementation of `I`, made on first use.
template <class I>
I& Get(eng::World& world) {
    return world.Service<Port<I>>().get();
}

/// Puts `impl` in the place of the world's implementation of `I`: tests use it for stand-ins.
template <class I>
I& Install(eng::World& world, std::unique_ptr<I> impl) {
    world.Service<Port<I>>().Replace(std::move(impl));
    return Get<I>(world);
}

}  // namespace platform
