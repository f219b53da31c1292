#pragma once
// Utils: static helpers that screens of every scene share.

namespace eng {
class Node;
class World;
}  // namespace eng

class Utils {
  public:
    Utils() = delete;

    /// Opens the system's Wi-Fi settings screen (the connectivity popups' retry buttons).
    static void OpenWiFiSettings(eng::World& world);
    /// Destroys every child of `parent` now; afterwards it has none. Refs to them read empty at once.
    static void DestroyAllChild(eng::Node& parent);
};
