#pragma once
// TilePhotographer: takes the customize tiles' pictures of models, win dances and walks from a model of
// its own, dressed exactly as the game dresses her, on a stage out of every camera's sight. Each model
// is photographed standing in her own clothes; each dance and walk at a telling moment on the first
// model. A picture goes into the sprite cache under the key its tile names, and onto the tiles already
// built; the studio goes when the last is taken.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/defs/AllModelData.h"

namespace eng {
class Scene;
}

class CustomizeManager;
class Player;

namespace scenes {

class TilePhotographer : public eng::Component {
  public:
    eng::Ref<CustomizeManager> customizeManager;
    /// The studio's model, and the stage she stands on (a node at the world's top).
    eng::Ref<Player> model;
    eng::Ref<eng::Node> stage;
    int pictureSize = 256;

  protected:
    void Start() override;

  private:
    static eng::Routine TakePictures(eng::Ref<TilePhotographer> self);
    /// Puts `data` on the studio's model and waits until she is dressed.
    static eng::Routine Dress(eng::Ref<TilePhotographer> self, ModelData data);
};

/// A studio far from the stage with its model and photographer.
TilePhotographer& BuildTilePhotographer(eng::Scene& scene, CustomizeManager& manager);

}  // namespace scenes
