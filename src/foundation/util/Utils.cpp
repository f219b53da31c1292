#include "foundation/util/Utils.h"

#include <vector>

#include "engine/core/World.h"
#include "platform/Device.h"

void Utils::OpenWiFiSettings(eng::World& world) {
    platform::Get<platform::Device>(world).OpenSettings("android.settings.WIFI_SETTINGS");
}

void Utils::DestroyAllChild(eng::Node& parent) {
    // Destroying a child may run code that changes the parent's list, so walk a copy.
    std::vector<eng::Ref<eng::Node>> children;
    for (const auto& child : parent.children()) children.emplace_back(child.get());
    for (const eng::Ref<eng::Node>& child : children)
        if (eng::Node* n = child.Get()) parent.world().DestroyImmediate(*n);
}
