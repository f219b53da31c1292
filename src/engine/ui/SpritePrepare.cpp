// SpriteCache's pictures drawn ahead of their first use, each on a thread of its own.

#include <numeric>

#include "engine/ui/Sprite.h"

namespace eng::ui {

// A key already made or already waiting is skipped, so no key has two drawings under way.
void SpriteCache::Prepare(const std::string& key, const std::string& svg, glm::vec2 size) {
    if (sprites_.count(key) || prepared_.count(key)) return;
    const glm::ivec2 px = SvgPixels(size);
    const std::size_t waiting = std::accumulate(
        prepared_.begin(), prepared_.end(), std::size_t{0}, [](std::size_t sum, const auto& p) {
            return sum + static_cast<std::size_t>(p.second.pixels.x) * p.second.pixels.y * 4;
        });
    // At four bytes a pixel, one picture of 1024 by 2048 fills the budget exactly and is still
    // accepted when nothing else waits.
    if (waiting + static_cast<std::size_t>(px.x) * px.y * 4 > kPreparedBytes) return;
    // The task owns copies of the text and size, so it refers to neither the cache nor the
    // caller's string.
    prepared_.emplace(key, Prepared{svg, px, std::async(std::launch::async, [svg, px] {
                                        return eng::Image::FromSvg(svg, px.x, px.y);
                                    })});
}

std::optional<eng::Image> SpriteCache::TakePrepared(const std::string& key, const std::string& svg,
                                                    glm::ivec2 pixels) {
    auto it = prepared_.find(key);
    if (it == prepared_.end()) return std::nullopt;
    Prepared p = std::move(it->second);
    prepared_.erase(it);
    // Blocks until the thread is done, even when the picture then turns out not to match.
    std::optional<eng::Image> picture = p.picture.get();
    if (p.svg != svg || p.pixels != pixels) return std::nullopt;  // asked for differently after all
    return picture;
}

}  // namespace eng::ui
