#pragma once
// The text reactions' pictures ("Reaction/gorgeous.png"): the word in bold Lobster on a starburst of
// its tier's colour, drawn on a worker thread the first time each is asked for. Any "Reaction/NAME.png"
// key is served, NAME's underscores becoming spaces.

#include <optional>
#include <string>

#include "engine/render/Image.h"

namespace eng {
class World;
}

namespace scenes {

/// Serves the reaction pictures in `world`'s asset store; once per world, later calls do nothing.
void ProvideReactionPictures(eng::World& world);

/// "not_bad" -> "Not bad!".
std::string ReactionWord(const std::string& name);

/// The picture of `word` with the starburst of `tier` (3 the best, 0 the plainest); nullopt when the
/// font cannot be read.
std::optional<eng::Image> DrawReaction(const std::string& word, int tier);

}  // namespace scenes
