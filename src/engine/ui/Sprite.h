#pragma once
// Sprite: a rectangle of a UiTexture with an optional nine-slice border, and how many of its pixels make
// one canvas unit. SpriteCache: sprites by key, drawn from SVG text or pictures into the shared atlas.

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/UiTexture.h"

namespace eng::ui {

struct Sprite {
    std::shared_ptr<UiTexture> texture;
    Rect pixels;              // x right, y down from the texture's top left
    glm::vec4 border{0};      // left, bottom, right, top, in pixels: the parts a sliced image keeps unscaled
    float pixelsPerUnit = 1;  // pixels per canvas unit
    unsigned lastDrawn = 0;   // the atlas frame it was last drawn in
    bool evicted = false;     // moved off the shared pages onto a texture of its own until drawn again

    /// The natural size in canvas units.
    glm::vec2 size() const { return pixels.size() / pixelsPerUnit; }
    glm::vec4 borderUnits() const { return border / pixelsPerUnit; }
    /// Texture coordinates of a point given as fractions of the sprite (0..1, y up).
    glm::vec2 UvAt(glm::vec2 t) const {
        return texture->Uv({pixels.min.x + t.x * pixels.width(), pixels.max.y - t.y * pixels.height()});
    }
};

class SpriteCache {
  public:
    SpriteCache(UiAtlas& atlas, float resolution);

    /// The sprite stored under `key`, or nullptr.
    std::shared_ptr<Sprite> Find(std::string_view key) const;
    void Put(const std::string& key, std::shared_ptr<Sprite> sprite);
    /// The sprite under `key`; made the first time from SVG text drawn at `size` canvas units at the
    /// current resolution, with `border` (left, bottom, right, top) in canvas units. nullptr, and an error
    /// line, when the text does not render. Give gradient coordinates units (x2="100%" or user space):
    /// the SVG reader takes a bare x2="1" as one pixel.
    std::shared_ptr<Sprite> Svg(const std::string& key, const std::string& svg, glm::vec2 size,
                                glm::vec4 border = glm::vec4(0));
    /// Starts drawing the SVG sprite `key` on a thread of its own, so that the Svg call that first asks
    /// for it (with the same text and size) only places the picture. For a few large pictures known ahead
    /// (a full-screen ad's backdrop): at most kPreparedBytes of pictures wait at a time; beyond that, or
    /// for a key already made, it does nothing.
    void Prepare(const std::string& key, const std::string& svg, glm::vec2 size);
    static constexpr std::size_t kPreparedBytes = 8u << 20;
    /// The sprite under `key`; made the first time from a straight-alpha picture.
    std::shared_ptr<Sprite> FromImage(const std::string& key, const eng::Image& image,
                                      float pixelsPerUnit = 1, glm::vec4 borderPixels = glm::vec4(0));

    /// Pixels per canvas unit that SVG sprites are drawn at. A change redraws them in place, so images that
    /// hold them stay crisp at the new screen size.
    void SetResolution(float pixelsPerUnit);
    float resolution() const { return resolution_; }
    std::size_t size() const { return sprites_.size(); }

    /// Before the atlas is packed anew: forgets the sprites that nothing but the cache holds (they are made
    /// again when next asked for), moves those not drawn since atlas frame `drawnSince` onto textures of
    /// their own (`evicted`: they come back to the pages when next drawn), and adds the rest to `out`.
    void KeepHeld(std::vector<UiAtlas::Resident>& out, unsigned drawnSince);

  private:
    struct SvgSource {
        std::string svg;
        glm::vec2 size;
        glm::vec4 border;
    };
    /// `drawn`: the picture, already rasterised at the current resolution; drawn here when absent.
    bool DrawSvg(Sprite& into, const SvgSource& src, std::optional<eng::Image> drawn = std::nullopt);
    struct Prepared {
        std::string svg;
        glm::ivec2 pixels;
        std::future<std::optional<eng::Image>> picture;
    };
    /// The prepared picture of `key`, waiting for it if it is still being drawn, when it was made from the
    /// same text at the same size; it leaves the waiting list either way.
    std::optional<eng::Image> TakePrepared(const std::string& key, const std::string& svg, glm::ivec2 pixels);
    glm::ivec2 SvgPixels(glm::vec2 size) const;

    UiAtlas& atlas_;
    float resolution_;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
    std::unordered_map<std::string, SvgSource> svgSources_;
    std::unordered_map<std::string, Prepared> prepared_;  // joined in the destructor, as futures are
};

}  // namespace eng::ui
