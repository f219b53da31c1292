/*
 * Keeps sprites by key and places their pictures in the atlas. Sprites made from SVG text also
 * keep that text in svgSources_, so SetResolution can draw them again into the same Sprite objects
 * that images hold. KeepHeld prunes both maps and sorts the remaining sprites before the atlas is
 * repacked.
 */
#include "engine/ui/Sprite.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace eng::ui {

SpriteCache::SpriteCache(UiAtlas& atlas, float resolution) : atlas_(atlas), resolution_(resolution) {}

std::shared_ptr<Sprite> SpriteCache::Find(std::string_view key) const {
    auto it = sprites_.find(std::string(key));
    return it == sprites_.end() ? nullptr : it->second;
}

void SpriteCache::Put(const std::string& key, std::shared_ptr<Sprite> sprite) {
    // Without its old source, the new sprite cannot be drawn over by a later SetResolution.
    svgSources_.erase(key);
    sprites_[key] = std::move(sprite);
}

// Rounds to whole pixels but never below one: 0.2 units at resolution 2 is 0.4, which rounds to 0
// and becomes 1.
glm::ivec2 SpriteCache::SvgPixels(glm::vec2 size) const {
    return {std::max(1, static_cast<int>(std::lround(size.x * resolution_))),
            std::max(1, static_cast<int>(std::lround(size.y * resolution_)))};
}

bool SpriteCache::DrawSvg(Sprite& into, const SvgSource& src, std::optional<eng::Image> drawn) {
    const glm::ivec2 px = SvgPixels(src.size);
    auto img = drawn ? std::move(drawn) : eng::Image::FromSvg(src.svg, px.x, px.y);
    // Fails before touching `into`, so a redraw that does not render leaves the old picture in
    // place.
    if (!img || img->empty()) return false;
    const UiAtlas::Slot slot = atlas_.Place(*img);
    into.texture = slot.page;
    into.pixels = slot.pixels;
    into.evicted = false;
    // Measured from the drawn width, since rounding moves it off resolution_: 10.3 units at 2 give
    // 21 pixels, so 2.039 per unit.
    into.pixelsPerUnit = static_cast<float>(img->width) / std::max(src.size.x, 1e-3f);
    into.border = src.border * into.pixelsPerUnit;
    return true;
}

std::shared_ptr<Sprite> SpriteCache::Svg(const std::string& key, const std::string& svg, glm::vec2 size,
                                         glm::vec4 border) {
    // The key alone decides: a later call with other text or another size still gets the first
    // sprite.
    if (auto found = Find(key)) return found;
    SvgSource src{svg, size, border};
    auto sprite = std::make_shared<Sprite>();
    if (!DrawSvg(*sprite, src, TakePrepared(key, svg, SvgPixels(size)))) {
        spdlog::error("SpriteCache: SVG sprite '{}' does not render", key);
        return nullptr;
    }
    sprites_[key] = sprite;
    svgSources_[key] = std::move(src);
    return sprite;
}

std::shared_ptr<Sprite> SpriteCache::FromImage(const std::string& key, const eng::Image& image,
                                               float pixelsPerUnit, glm::vec4 borderPixels) {
    if (auto found = Find(key)) return found;
    if (image.empty()) return nullptr;
    const UiAtlas::Slot slot = atlas_.Place(image);
    auto sprite = std::make_shared<Sprite>(Sprite{slot.page, slot.pixels, borderPixels, pixelsPerUnit});
    sprites_[key] = sprite;
    return sprite;
}

void SpriteCache::SetResolution(float pixelsPerUnit) {
    if (pixelsPerUnit <= 0 || std::abs(pixelsPerUnit - resolution_) < 1e-4f * resolution_) return;
    resolution_ = pixelsPerUnit;
    for (auto& [key, src] : svgSources_)
        if (auto it = sprites_.find(key); it != sprites_.end()) DrawSvg(*it->second, src);
}

void SpriteCache::KeepHeld(std::vector<UiAtlas::Resident>& out, unsigned drawnSince) {
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        // A count of one is the map's own pointer. The source goes first, because erasing the
        // sprite also destroys the key that `it` refers to.
        if (it->second.use_count() == 1) {
            svgSources_.erase(it->first);
            it = sprites_.erase(it);
            continue;
        }
        Sprite& sprite = *it->second;
        // An idle sprite for which Shares is false is still listed. The listed pointers reach into
        // the Sprite, so it must outlive their use.
        if (sprite.lastDrawn < drawnSince && atlas_.Shares(sprite.texture))
            sprite.evicted = atlas_.Evict(sprite.texture, sprite.pixels);
        else
            out.push_back({&sprite.texture, &sprite.pixels, 2, sprite.lastDrawn});
        ++it;
    }
}

}  // namespace eng::ui
