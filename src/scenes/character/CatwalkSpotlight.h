#pragma once
// The runway spotlight over a model: a soft beam from above her head (it swings onto her when shown and
// away before it goes) and the pool of light it throws round her feet.

namespace eng {
class Node;
}
class CharactorCatwalkLight;

namespace scenes {

/// Builds the spotlight under `character` (her root, facing +z), both lights hidden.
CharactorCatwalkLight& BuildCatwalkSpotlight(eng::Node& character);

}  // namespace scenes
