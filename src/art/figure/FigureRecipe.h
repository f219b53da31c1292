#pragma once
// The figure's recipes, read from assets/figure/: the skeleton and the body's tubes (body.json), skin
// tones, eye colours, make-ups, hair colours (looks.json), hair styles (hair.json), outfits
// (outfits.json) and motion (clips/*.json). Parts given for the left side only are mirrored to the
// right: x negated, "_L" names turned into "_R".
//
// A library is read once and then shared read-only; a file that is missing or does not parse is logged
// and leaves its part empty (a figure built from it lacks those pieces, it does not fail).

#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "art/figure/Surface.h"

namespace art::figure {

/// Zones: the 27 body zones an item may hide, numbered as the game's items name them (0 "Main_Body"
/// to 26 "Foot_L_Skin"), then the head's two pieces: the painted front and the rest.
constexpr int kFaceZone = 27;
constexpr int kHeadSkinZone = 28;
constexpr int kBodyZones = 27;
constexpr int kZoneCount = 29;
/// "Main_Body", ..., "Face", "Head_Skin"; empty past the end.
const std::string& ZoneName(int zone);
/// The zone of that name, or -1.
int ZoneOf(std::string_view name);
/// The inner skin zone under a limb's outer zone ("Arm_L_1_Main" -> "Arm_L_1_Skin"), or -1.
int SkinZoneUnder(int zone);

struct BoneRecipe {
    std::string name;
    std::string parent;  ///< empty for the root bone
    glm::vec3 at{0};     ///< bind position in the figure's space
};

struct PartRecipe {
    std::string name;
    TubeShape tube;
    std::vector<Influence> influences;
    bool innerSkin = false;  ///< also build the coarse skin layer under its outer zones
    std::string material;    ///< for models drawn in several materials (pets): the one this part wears
};

struct Body {
    std::vector<BoneRecipe> bones;
    std::vector<PartRecipe> parts;
    /// The face's painted square in the head's bind pose: centre and size (x, y).
    glm::vec2 faceCenter{0, 1.335f};
    glm::vec2 faceSize{0.21f, 0.24f};
    int Bone(std::string_view name) const;
};

struct SkinTone {
    std::string name;
    glm::vec4 color{1};
    glm::vec3 shadow{0.74f, 0.56f, 0.72f};
    glm::vec4 blush{1, 0.45f, 0.55f, 0.5f};
    glm::vec4 lip{0.85f, 0.3f, 0.4f, 1};
    float gloss = 0.14f;
};

struct EyeColor {
    std::string name;
    glm::vec4 light{1}, mid{1}, dark{1};
};

struct MakeUp {
    std::string name;
    glm::vec4 shadow{0};  ///< eyeshadow, alpha its strength
    glm::vec4 lip{0};     ///< alpha 0: the skin tone's own lip colour
    glm::vec4 blush{0};   ///< alpha 0: the skin tone's own
    float wing = 1;       ///< how far the lash line sweeps out
    bool lashes = true;
};

struct HairColor {
    std::string name;
    glm::vec4 top{1}, bottom{1};
    glm::vec4 brow{0.35f, 0.2f, 0.15f, 1};
};

struct HairStyle {
    std::string name;
    nlohmann::json recipe;  ///< cap, fringe, locks, buns: read by the hair builder
};

struct Outfit {
    std::string name;
    nlohmann::json recipe;  ///< top, skirt, shoes
};

struct ClipRecipe {
    std::string name;
    nlohmann::json recipe;
};

class Library {
  public:
    /// Reads every recipe under `dir` (assets/figure).
    static std::shared_ptr<const Library> Load(const std::filesystem::path& dir);
    /// The game's own, from the asset folder; read on first use.
    static std::shared_ptr<const Library> Default();

    Body body;
    std::vector<SkinTone> skins;
    std::vector<EyeColor> eyes;
    std::vector<MakeUp> makeUps;
    std::vector<HairColor> hairColors;
    std::vector<HairStyle> hairStyles;
    std::vector<Outfit> outfits;
    std::vector<ClipRecipe> clips;
    /// Named looks ("Mia", ...): skin, eyes, makeUp, hair, hairColor, outfit.
    std::map<std::string, nlohmann::json> looks;

    /// By name, else the first entry (null when the list is empty).
    const SkinTone* Skin(std::string_view name) const;
    const EyeColor* Eyes(std::string_view name) const;
    const MakeUp* Make(std::string_view name) const;
    const HairColor* HairTint(std::string_view name) const;
    const HairStyle* Hair(std::string_view name) const;
    const Outfit* Dress(std::string_view name) const;
};

/// A recipe file's JSON; nullopt, with a log line that starts with `who`, when it is missing or broken.
std::optional<nlohmann::json> ReadRecipe(const std::filesystem::path& file, std::string_view who);
/// The field as an array or object, or an empty one when it is missing or of another kind.
const nlohmann::json& ArrayField(const nlohmann::json& j, const char* key);
const nlohmann::json& ObjectField(const nlohmann::json& j, const char* key);

/// "#rrggbb" or "#rrggbbaa" (or [r, g, b, a] in 0..1); `fallback` for anything else.
glm::vec4 ParseColor(const nlohmann::json& j, glm::vec4 fallback = glm::vec4(1));
glm::vec3 ParseVec3(const nlohmann::json& j, glm::vec3 fallback = glm::vec3(0));
/// A tube from its recipe: keys of {at, w, d, bone | bones, zone, lift} and the tube's own fields.
TubeShape ParseTube(const nlohmann::json& j, const Body& body);
/// The same with x negated and left names turned right (bones, zones).
PartRecipe Mirror(const PartRecipe& part, const Body& body);
/// A skeleton and its tubes from a body recipe: {bones: [[name, parent, at]], face, parts: [{name, keys,
/// influences, mirror, material, ...}]}. Left-side bones, and parts marked "mirror", gain a right twin.
Body ParseBody(const nlohmann::json& j);
/// "Ear_L" -> "Ear_R", "Arm_L_1" -> "Arm_R_1"; other names as they are.
std::string LeftToRight(std::string name);

}  // namespace art::figure
