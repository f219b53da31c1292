#pragma once
// The characters' effects: the body auras, face twinkles and footstep bursts a player wears, and the
// finishers' effects and ripples, made from the recipes in assets/effects/effects.json. An effect is a
// stack of particle layers; its root carries a silent system that starts and stops them all, so that
// playing the first system found in a copy plays the whole effect:
//
//     "FootEffect/ef_0.prefab": {"name": "Star Step", "playOnAwake": false, "layers": [
//         {"sprite": ["starGold", "starPink"], "blend": "alpha", "space": "world", "loop": false,
//          "duration": 0.1, "bursts": [[0, 9]], "shape": "circle", "radius": 0.04, "coneAngle": 45, ...}]}
//
// Sprites are pictures of assets/effects/sprites/*.svg gathered into one texture; "dot", "spark" and
// "heartDot" name the particle shader's own shapes. Every other layer field names a particle-system
// setting (see Configure in Effects.cpp). Icons ("Icon/BodyEffect/ef_0.png") are rendered from the
// effect in front of a badge that shows where it is worn.
//
// Effects (World::Service<Effects>()) builds templates on first use; they need a current GL context for
// the sprite texture. Main thread, but for the sprite pictures PrepareSprites draws beforehand.

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace eng {
class ParticleSystem;
class Texture;
class World;
struct Template;
}  // namespace eng

namespace art {

/// The recipes, read once.
struct EffectBook {
    std::vector<std::string> sprites;               ///< sprite names, in the texture's tile order
    std::map<std::string, nlohmann::json> recipes;  ///< by asset key
    std::filesystem::path spriteDir;

    static std::shared_ptr<const EffectBook> Load(const std::filesystem::path& dir);
    /// The game's own, from the asset folder; read on first use.
    static std::shared_ptr<const EffectBook> Default();
};

class Effects {
  public:
    static constexpr int kTile = 128;      ///< pixels of one sprite in the texture
    static constexpr int kColumns = 8;     ///< sprites in a row of the texture
    static constexpr int kIconLayer = 30;  ///< the layer icons are drawn on, away from every scene

    explicit Effects(eng::World& world);
    ~Effects();

    std::shared_ptr<const EffectBook> book;

    /// True for an effect key of the book, or the icon key of one.
    bool Has(const std::string& key) const;
    /// The effect's template, built the first time; nullptr for a key without a recipe.
    std::shared_ptr<eng::Template> Template(const std::string& key);
    /// The pictures an icon's badge is made of (its backdrop, frame and mask), which need no graphics
    /// card: drawn on any thread beforehand, so that Icon only renders the effect.
    struct BadgePictures {
        int size = 0;
        std::optional<eng::Image> backdrop, frame, mask;
    };
    static std::shared_ptr<BadgePictures> DrawBadge(const std::string& iconKey, int size);
    /// "Icon/<kind>/<name>.png" for the effect "<kind>/<name>.prefab": the effect a moment in, on a
    /// badge (drawn here unless `badge` holds it at this size). Empty when there is no such effect.
    std::optional<eng::Image> Icon(const std::string& key, int size = 256,
                                   const BadgePictures* badge = nullptr);
    /// Starts drawing the sprite pictures on a thread of their own, so that the first effect built
    /// finds them drawn.
    void PrepareSprites();
    /// The sprite pictures as one texture (tiles of kTile pixels, kColumns a row).
    std::shared_ptr<eng::Texture> SpriteTexture();
    /// The sprite pictures as one image, as the texture holds them.
    const eng::Image& SpriteSheet();

    /// The largest number of particles an effect can show at once: each layer's cap, or what its bursts
    /// and rate can put up within its particles' longest life.
    static int ParticleBudget(const nlohmann::json& recipe);

  private:
    void Configure(eng::ParticleSystem& ps, const nlohmann::json& layer);

    eng::World& world_;
    std::map<std::string, std::shared_ptr<eng::Template>> templates_;
    std::optional<eng::Image> sheet_;
    std::future<eng::Image> drawing_;  ///< the sheet being drawn, after PrepareSprites
    std::shared_ptr<eng::Texture> texture_;
};

}  // namespace art
