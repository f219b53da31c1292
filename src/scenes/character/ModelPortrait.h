#pragma once
// A model's portrait: her painted face on her skin, under her hair colour. The preview's skin list shows
// it, and the photo feed serves it as the model's avatar, "Model/<name>_avatar.png".

#include <string>

namespace eng {
class World;
}

namespace scenes {

/// The portrait as SVG text of art::figure::kFaceWidth x kFaceHeight units; "" for a name the wardrobe
/// does not know.
std::string ModelPortraitSvg(eng::World& world, const std::string& owner);

/// Serves "Model/<name>_avatar.png" (the models' `modelAvatar` keys) as pictures of their portraits.
void ProvideModelAvatars(eng::World& world);

}  // namespace scenes
