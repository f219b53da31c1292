#pragma once
// The customize tiles' pictures that no other part of the game serves, each rendered from the thing it
// shows: a model standing in her own clothes ("Model/<name>_tile.png", the models asset's `modelUiImg`),
// a moment of each win dance and walk on the first model ("Icon/Dance/<name>.png", "Icon/Walk/<name>.png",
// the customize asset's pictures), and the maps' pictures ("Customize/map_<id>.png").

#include <memory>

namespace eng {
class World;
}
struct AllModelData;
struct CustomizeData;

namespace scenes {

/// Registers those keys with the world's asset store, once. The figures are posed and photographed on
/// the main thread when a picture is first asked for (a GL context must be current then).
void ProvideCustomizePictures(eng::World& world, std::shared_ptr<const AllModelData> models,
                              std::shared_ptr<const CustomizeData> catalogue);

/// The key of map `id`'s tile picture.
std::string MapPictureKey(int id);

}  // namespace scenes
