#pragma once
// The characters' effects served by asset key: "BodyEffect/ef_{id}.prefab", "BlinkEffect/ef_{id}.prefab",
// "FootEffect/ef_{id}.prefab", the finishers' "FinishEffect/<name>.prefab" and ripples, and each worn
// effect's icon "Icon/<kind>/ef_{id}.png" rendered from the effect.

namespace eng {
class World;
}

namespace scenes {

/// Registers the effects' keys with the world's asset store. Templates and icons are made on first
/// load (on the main thread: they need the GL context).
void ProvideEffects(eng::World& world);

}  // namespace scenes
