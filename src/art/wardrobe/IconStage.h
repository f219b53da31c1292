#pragma once
// A photo of one thing on a stage of its own: what item and pet icons are rendered with. The subject is
// lit by the stage's own light from the front while the scene's lights step aside, and framed by its
// meshes' bind-pose bounds, on a clear background.

#include <glm/glm.hpp>
#include <memory>
#include <optional>

#include "engine/render/Image.h"

namespace eng {
class Node;
class RenderTarget;
class Texture;
class World;
}  // namespace eng

namespace art {

/// The render layer icon stages are drawn on (no scene camera sees it).
inline constexpr int kIconLayer = 31;

/// Renders `subject` (below `stage`, a node at the world's top) into a `size`-pixel square, the camera
/// looking at its bounds' centre from `viewDirection`, `distance` bounding radii away. Every node below
/// `stage` is put on the icon layer. Empty when the subject has no mesh. Main thread, with a current GL
/// context.
std::optional<eng::Image> RenderIcon(eng::World& world, eng::Node& stage, eng::Node& subject, int size,
                                     glm::vec3 viewDirection = {0.35f, 0.3f, 1}, float distance = 2.9f);
/// The same picture left on the graphics card (its texture, top row first, straight alpha): nothing waits
/// for it to be drawn. Empty when the subject has no mesh.
std::shared_ptr<eng::Texture> RenderIconTexture(eng::World& world, eng::Node& stage, eng::Node& subject,
                                                int size, glm::vec3 viewDirection = {0.35f, 0.3f, 1},
                                                float distance = 2.9f);

/// Draws a throwaway icon of the kinds of surface items are made of (plain or patterned, with glitter or
/// without, opaque or see-through), so that the graphics driver has built its shaders for them before the
/// first icon that needs one: a first use costs several milliseconds. Main thread, with a current GL
/// context; meant for a frame that may take long, such as a scene's activation.
void PrepareIconShaders(eng::World& world);

}  // namespace art
