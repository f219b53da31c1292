#pragma once
// The pictures of the customize scene's map tiles, "Customize/map_<id>.png": each map's stage as the
// map banner draws it. (The models', dances' and walks' pictures are photographed in the scene.)

#include <string>

namespace eng {
class World;
}

namespace scenes {

/// Registers the map pictures with the world's asset store, once; they are drawn on workers.
void ProvideMapPictures(eng::World& world);

/// The key of map `id`'s tile picture.
std::string MapPictureKey(int id);

}  // namespace scenes
