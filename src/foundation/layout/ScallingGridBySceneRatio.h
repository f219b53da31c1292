#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng::ui {
class GridLayoutGroup;
}

/// When it starts, narrows the spacing of the grid on its object by what the cells would lose if the
/// grid scaled with the screen's shape against the design screen's; the cells keep their size.
class ScallingGridBySceneRatio : public eng::Component {
  public:
    /// The grid on the same object, found when it starts.
    eng::Ref<eng::ui::GridLayoutGroup> grid;
    float defaultScreenWidth = 0;
    float defaultScreenHeight = 0;
    /// Recomputed from the two sizes when it starts.
    float defaultSceneRatio = 0;

  protected:
    void Start() override;
};
