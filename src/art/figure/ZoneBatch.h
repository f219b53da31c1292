#pragma once
// ZoneBatch: draws the figure's body zones that share a material as one piece. The zones stay what the
// dressing code shows, hides and paints; each frame the batch compares what they show with what it last
// built and, when that changed, joins the shown zones again, one submesh a material. The face, which
// changes material at every blink, is drawn on its own.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Material;
class SkinnedMeshRenderer;
}  // namespace eng

namespace art {

class FigureBody;

class ZoneBatch final : public eng::Component {
  public:
    eng::Ref<FigureBody> body;
    /// The renderer that draws the joined zones, on a child node of its own.
    eng::Ref<eng::SkinnedMeshRenderer> renderer;

    /// How many times the zones have been joined (for tests).
    int rebuilds() const { return rebuilds_; }
    /// Joins the zones now if what they show changed since the last time.
    void Refresh();

  protected:
    void LateUpdate() override;

  private:
    struct Shown {
        const void* mesh = nullptr;
        const eng::Material* material = nullptr;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown_;
    std::vector<Shown> next_;
    int rebuilds_ = 0;
};

/// Adds the batch to a figure whose zones are built (BuildFigure calls it).
ZoneBatch& AddZoneBatch(FigureBody& body);

}  // namespace art
