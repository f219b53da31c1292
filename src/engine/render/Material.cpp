/*
 * Picks the draw queue: an explicit one wins, otherwise the blend mode decides.
 */
#include "engine/render/Material.h"

namespace eng {

int Material::renderQueue() const {
    if (queue) return *queue;
    return blend == Blend::Opaque ? kGeometry : kTransparent;
}

}  // namespace eng
