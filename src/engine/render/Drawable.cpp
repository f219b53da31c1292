/*
 * Ties drawables, reflected nodes and reflective floors to their world's Renderer: enabling one
 * registers it, disabling takes it out again.
 */
#include "engine/render/Drawable.h"

#include "engine/core/World.h"
#include "engine/render/ReflectiveFloor.h"
#include "engine/render/Renderer.h"

namespace eng {

// Minus one asks for the whole mirrored copy; drawables that can tell which triangles matter
// override this.
std::int64_t Drawable::MirroredTriangles(const DrawItem&, float, float) const { return -1; }

void Drawable::OnEnable() { world().Service<Renderer>().Register(*this); }
void Drawable::OnDisable() { world().Service<Renderer>().Unregister(*this); }

void Reflected::OnEnable() { world().Service<Renderer>().AddReflected(node()); }
void Reflected::OnDisable() { world().Service<Renderer>().RemoveReflected(node()); }

void ReflectiveFloor::OnEnable() { world().Service<Renderer>().Register(*this); }
void ReflectiveFloor::OnDisable() { world().Service<Renderer>().Unregister(*this); }

}  // namespace eng
