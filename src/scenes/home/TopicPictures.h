#pragma once
// The topics' pictures, drawn here from each theme's palette and emblem: "Topic/candy_icon.png" (a round
// badge), "_image.png" (the topic's card), "_progress.png" (the same card, which the progress bar
// reveals) and "_hidden.png" (its locked silhouette); the topic's celebrity is served under her first
// name, "Topic/avatar/coco.png", since the crown stop reads her name from the picture's. Every topic's
// theme word has its own palette and emblem; any other word gets the candy ones.

#include <string>

namespace eng {
class World;
}

namespace scenes {

/// Serves the topic pictures in `world`'s asset store; once per world.
void ProvideTopicPictures(eng::World& world);

/// The picture key of `theme`'s celebrity, "Topic/avatar/coco.png"; "" for a word with none.
std::string CelebrityPictureKey(const std::string& theme);

/// The SVG of one picture, and its size; "" for an unknown kind.
std::string TopicPictureSvg(const std::string& theme, const std::string& kind, int* width, int* height);

}  // namespace scenes
