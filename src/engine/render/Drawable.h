#pragma once
// Drawable: the base of every component the Renderer draws (meshes, skinned meshes, lines, particles).
// While it is enabled on an active node it is drawn by every camera whose culling mask has its node's
// layer.

#include <cstdint>

#include "engine/core/Component.h"

namespace eng {

struct DrawItem;
struct DrawList;

class Drawable : public Component {
  public:
    /// False hides it without disabling it (its behaviour goes on).
    bool visible = true;
    /// Also drawn mirrored under reflective floors (so is everything below a node with `Reflected`).
    bool reflect = false;

    /// Engine use: adds what it draws for the camera of `list`.
    virtual void Submit(DrawList& list) = 0;
    /// Engine use: how many of `item`'s triangles its mirrored copy under a floor at height `planeY` needs,
    /// when the copy has faded out `reach` below the floor (negative: all; 0: none).
    virtual std::int64_t MirroredTriangles(const DrawItem& item, float planeY, float reach) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Marks a node whose drawables all show mirrored in reflective floors: a figure, whatever it wears.
class Reflected final : public Component {
  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
