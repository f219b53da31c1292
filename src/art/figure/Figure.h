#pragma once
// The game's model: one skeleton about 1.47 units tall, skinned smoothly, with a painted face, hair and
// the model's own outfit, built from the recipes in assets/figure/. She stands at her node's origin and
// faces its +z.
//
//     eng::Node& model = art::BuildFigure(stage, art::FigureLook::Named("Mia"));
//     auto& body = *model.Get<art::FigureBody>();
//     body.animator->Play("Idle 0");
//     body.SetZoneVisible(10, false);   // "Leg_L_2_Main", under a boot
//     body.Holder("Hat");                                            // where a hat hangs
//
// The root holds the Animator (states "Idle 0".."Idle 2", "CatWalk n", "Win Dance n", "Win n",
// "Lose n", "Pose n", with the parameters the game drives), a HairSway and a FigureBody. Below it:
// the bones (by name: "Hips", "Spine", "Chest", "Neck", "Head", "Shoulder_L", "UpperArm_L",
// "LowerArm_L", "Hand_L", finger bones "Thumb1_L".."Pinky2_L", "UpperLeg_L", "LowerLeg_L", "Foot_L",
// "Toes_L", the same with _R, hair bones), one node per body zone named as the zone, the face, the
// holders and two foot triggers. Meshes, face pictures and clips are cached per world, so the second
// figure of a look costs only its nodes. The face is a texture: built without a current GL context the
// figure works (logic tests) but shows no face.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "art/figure/FigureRecipe.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Node;
class Animator;
class Material;
class SkinnedMeshRenderer;
}  // namespace eng

namespace art {

/// What makes one model look like herself; each name picks a recipe of assets/figure/ (an unknown name
/// takes the first of its kind).
struct FigureLook {
    std::string skin = "rose";
    std::string eyes = "blue";
    std::string makeUp = "rose";
    std::string hair = "longWaves";
    std::string hairColor = "honey";
    std::string outfit = "pinkParty";

    /// A look of looks.json by model name; the default look for a name it lacks.
    static FigureLook Named(std::string_view name);
};

/// The built figure's parts, for the scenes and the character that drives it.
class FigureBody final : public eng::Component {
  public:
    eng::Animator* animator = nullptr;
    /// Renderers by zone: the 27 body zones in the game's numbering, then the face and the rest of the
    /// head (figure::ZoneName gives their names).
    std::array<eng::Ref<eng::SkinnedMeshRenderer>, figure::kZoneCount> zones;

    /// The look's materials: bare skin (what covered zones are painted with), the face with open and
    /// with closed eyes, and the skin of the head round the face.
    std::shared_ptr<eng::Material> skin, faceOpen, faceClosed, headSkin;

    /// Shows or hides one zone (hidden zones let an item's own mesh take their place).
    void SetZoneVisible(int zone, bool visible);
    bool ZoneVisible(int zone) const;
    /// The renderers of a group of zones, as the dressing code paints them: "shirt" (the torso under a
    /// top and both arms), "skirt" (the hips and both legs), "skin" (everything else but the head).
    std::vector<eng::SkinnedMeshRenderer*> Group(std::string_view group) const;
    /// Closes or opens the eyes (a blink is a close and an open 0.25 s later).
    void SetEyesOpen(bool open);

    /// A holder by name: an item category ("FullDress", "Shirt", "Skirt", "Hair", "Glass", "Shoe",
    /// "Hat", "Neck", "Wing", "Effect", "Bag"), a finisher's effect holder ("HAND", "FOOT", "NONE",
    /// "LIP", "BUTT"), or "BodyEffect", "BlinkEffect", "LeftFootEffect", "RightFootEffect", "Pet",
    /// "HeadTop". Null for any other name.
    eng::Node* Holder(std::string_view name) const;
    eng::Node* Bone(std::string_view name) const;

    /// Skins a mesh built on the bind pose (the figure's own space) to this figure's bones.
    void Bind(eng::SkinnedMeshRenderer& renderer) const;
    /// Binds every skinned renderer under `item` (a garment just hung in a holder); returns how many.
    int BindAll(eng::Node& item) const;

    /// Triangles of every renderer below the figure that is switched on.
    std::int64_t VisibleTriangles() const;

    // ---- Set by the builder
    std::vector<eng::Ref<eng::Node>> bones;
    std::vector<glm::mat4> inverseBind;
    std::vector<std::pair<std::string, eng::Ref<eng::Node>>> holders;
    std::shared_ptr<const figure::Library> library;
};

namespace figure {
/// Adds the body's bones under `root` at their bind positions (no rotation), parents before children;
/// returns them in the body's order and appends each one's inverse bind matrix to `inverseBind`.
std::vector<eng::Node*> AddSkeleton(eng::Node& root, const Body& body, std::vector<glm::mat4>& inverseBind);
}  // namespace figure

/// Builds a figure under `parent` dressed as `look`, standing in "Idle 0". Returns its root node
/// ("Figure").
eng::Node& BuildFigure(eng::Node& parent, const FigureLook& look);

}  // namespace art
