/*
 * Assembles a character's node tree and fills in the component's references to it. BuildPlayer and
 * BuildBot both go through Build, which adds the root component, mover and figure, empties the
 * figure's clothes holders, maps holders and zones to the enums, and then adds the spotlight and
 * the canvases of OverHead. The two callers add what differs between them afterwards, relying on
 * the references Build has set. Several tables here are indexed by enum value, so their order has
 * to follow the enums.
 */
#include "scenes/character/CharacterBuilder.h"

#include <array>

#include "art/figure/Figure.h"
#include "art/figure/FigureRecipe.h"
#include "art/wardrobe/Wardrobe.h"
#include "battle/character/Bot2.h"
#include "battle/character/CallPlayerTriggerGround.h"
#include "battle/character/Player.h"
#include "battle/widgets/CharactorCatwalkLight.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiSystem.h"
#include "foundation/ui/WorldCanvasView.h"
#include "foundation/util/Utils.h"
#include "scenes/character/CatwalkSpotlight.h"
#include "scenes/kit/Kit.h"
#include "scenes/kit/KitArt.h"

namespace scenes {
namespace {

/// The reaction faces by tier: a shrug, a smile, heart eyes, a crowned star.
std::string ReactionFace(int tier) {
    // The index is the tier, and the same number names the sprite "reaction.<tier>" in OverHead.
    static const char* kFaces[] = {
        R"(<circle cx="50" cy="50" r="44" fill="#c9bfd6" stroke="#7d6a93" stroke-width="5"/>
           <circle cx="35" cy="42" r="6" fill="#5b4770"/><circle cx="65" cy="42" r="6" fill="#5b4770"/>
           <path d="M32 68 L68 64" stroke="#5b4770" stroke-width="6" stroke-linecap="round"/>)",
        R"(<circle cx="50" cy="50" r="44" fill="#ffe27a" stroke="#e59a12" stroke-width="5"/>
           <circle cx="35" cy="42" r="6" fill="#6b3a10"/><circle cx="65" cy="42" r="6" fill="#6b3a10"/>
           <path d="M30 60 Q50 80 70 60" stroke="#6b3a10" stroke-width="6" fill="none" stroke-linecap="round"/>)",
        R"(<circle cx="50" cy="50" r="44" fill="#ff9ccd" stroke="#d81b77" stroke-width="5"/>
           <path d="M35 48 l-9 -9 a6 6 0 0 1 9 -6 a6 6 0 0 1 9 6 z" fill="#e0115f"/>
           <path d="M65 48 l-9 -9 a6 6 0 0 1 9 -6 a6 6 0 0 1 9 6 z" fill="#e0115f"/>
           <path d="M30 60 Q50 84 70 60 Z" fill="#8a1040"/>)",
        R"(<path d="M50 6 L61 36 L94 38 L68 58 L78 90 L50 72 L22 90 L32 58 L6 38 L39 36 Z" fill="#ffd23f"
                 stroke="#d98a00" stroke-width="5" stroke-linejoin="round"/>
           <circle cx="41" cy="48" r="5" fill="#7a4300"/><circle cx="59" cy="48" r="5" fill="#7a4300"/>
           <path d="M40 60 Q50 70 60 60" stroke="#7a4300" stroke-width="5" fill="none" stroke-linecap="round"/>)",
    };
    // Tiers outside the table take the nearest face: -1 gives the shrug and 7 the star.
    return kit::art::Svg(100, 100, kFaces[std::clamp(tier, 0, 3)]);
}

// Adds a one-shot star burst under `parent` and returns its component, which the new node owns.
// With playOnAwake off it stays still until something plays it, and with the rate at zero its
// particles come from the burst entry alone.
eng::ParticleSystem& Sparkle(eng::Node& parent, const char* name, glm::vec3 at) {
    auto& p = parent.AddChild(name).Add<eng::ParticleSystem>();
    p.node().SetLocalPosition(at);
    p.playOnAwake = false;
    p.looping = false;
    p.duration = 0.6f;
    p.rateOverTime = 0;
    p.bursts = {{0, 26}};
    p.shape = eng::ParticleSystem::Shape::Sphere;
    p.radius = 0.25f;
    p.sprite = eng::ParticleSystem::Sprite::Star;
    p.startLifetime = {0.5f, 0.9f};
    p.startSpeed = {0.2f, 0.6f};
    p.startSize = {0.04f, 0.09f};
    p.startColor = {1, 0.95f, 0.7f, 1};
    p.startColor2 = {1, 0.6f, 0.9f, 1};
    // Each star swells from 0.3 of its size to full at 0.3 of its life, then shrinks to nothing,
    // so none pops out of sight.
    p.sizeOverLife = {{0, 0.3f}, {0.3f, 1}, {1, 0}};
    return p;
}

// A 560 unit wide canvas thus spans about 0.62 world units.
constexpr float kCanvasScale = 0.0011f;  // world units per canvas unit over her head

/// A small canvas standing in the world at `at` (world units, her space), `size` canvas units.
eng::Node& WorldCanvas(eng::Node& parent, const char* name, glm::vec3 at, glm::vec2 size) {
    eng::Node& n = parent.AddChild(name);
    n.Add<eng::ui::Canvas>().renderMode = eng::ui::RenderMode::World;
    n.Add<WorldCanvasView>().faceCamera = true;
    kit::Place(n, {0, 0}, size);
    // Placed after its size: a UI node's anchored position is its local position. Turned to read from
    // in front of her, where the camera stands (a canvas faces along its node's -z).
    n.SetLocalPosition(at);
    n.SetLocalScale(kCanvasScale);
    n.SetLocalEulerAngles({0, 180, 0});
    return n;
}

/// The name, the name tag, the score and the reaction icons over her head, each on a world canvas of
/// its own so that they move in her units.
void OverHead(Character& c, eng::Node& root) {
    auto& ui = root.world().Service<eng::ui::UiSystem>();
    // A default font set earlier is kept; the bold one goes in just where there is none.
    if (!ui.defaultFont()) ui.SetDefaultFont(kit::BoldFont(root.world()));
    constexpr float kTop = 1.68f;
    // Turns an offset in canvas units into a place in her space: above(30) is 1.713 high,
    // above(-75) is 1.5975 and above(150) is 1.845.
    auto above = [](float canvasUnits) { return glm::vec3(0, kTop + canvasUnits * kCanvasScale, 0); };

    // A glossy plate as wide as her name, white letters outlined dark on either plate colour.
    eng::Node& name = WorldCanvas(root, "characterName", above(30), {560, 110});
    eng::Node& plate = name.AddChild("plate");
    kit::Place(plate, {0, 0}, {240, 110});
    auto& bg = plate.Add<eng::ui::Image>();
    bg.sprite =
        ui.sprites().Svg("plate.pink", kit::art::Plate("#ff8fd0", "#f0318e"), {120, 80}, {40, 40, 40, 40});
    // Slicing keeps the 40 unit borders in shape while the plate's middle stretches with the name.
    bg.type = eng::ui::Image::Type::Sliced;
    // The layout group and the fitter size the plate together: its width becomes the label's
    // preferred width plus 58 on each side, in place of the 240 set above. No vertical fit is set,
    // so the height stays 110.
    auto& row = plate.Add<eng::ui::HorizontalLayoutGroup>();
    row.padding = {58, 58, 6, 14};
    row.childAlignment = eng::ui::Alignment::Center;
    row.childControlHeight = false;
    plate.Add<eng::ui::ContentSizeFitter>().horizontalFit = eng::ui::ContentSizeFitter::Fit::PreferredSize;
    c.characterNameBgImg = &bg;
    c.characterNameTmp =
        &kit::Label(plate, "characterNameTmp", "", {0, 0}, {400, 90}, 60, kit::kWhite, 6, kit::kPlum);
    // Kept on one line, so that the preferred width the fitter reads is that of the whole name.
    c.characterNameTmp->wrap = false;
    c.characterName = &name;
    name.SetActive(false);  // until she has a name

    // The tag hangs under her name, over her head, clear of the lines a screen keeps above the name.
    eng::Node& tag = WorldCanvas(root, "characterNameTag", above(-75), {320, 120});
    auto& tagImg = tag.Add<eng::ui::Image>();
    tagImg.preserveAspect = true;
    // The image has no sprite yet, so it is switched off by itself while its node stays active.
    tagImg.SetEnabled(false);
    c.characterNameTagImg = &tagImg;
    c.characterNameTag = &tag;

    eng::Node& last = WorldCanvas(root, "uiLastGame", above(150), {300, 130});
    auto& star = last.AddChild("star").Add<eng::ui::Image>();
    kit::Place(star.node(), {-80, 0}, {110, 110});
    star.sprite = ui.sprites().Svg("reaction.3", ReactionFace(3), {100, 100});
    c.score = &kit::Label(last, "score", "0", {50, 0}, {180, 110}, 84, kit::kWhite, 6, kit::kMagenta);
    last.SetActive(false);
    c.uiLastGame = &last;

    // The tier is the index into `icon`. This has to come before the reaction icons below, which
    // start with icon[0].
    for (int tier = 0; tier < 4; ++tier)
        c.icon.push_back(
            ui.sprites().Svg("reaction." + std::to_string(tier), ReactionFace(tier), {100, 100}));
    eng::Node& icons = WorldCanvas(root, "iconReactionRoot", above(-90), {880, 90});
    for (int i = 0; i < EnumSize(WhatIsItem{}); ++i) {
        // Effects get no reaction icon.
        if (static_cast<WhatIsItem>(i) == WhatIsItem::Effect) continue;
        eng::Node& n = icons.AddChild("icon" + std::to_string(i));
        // Placed by the number of icons made so far and not by i, so the skipped category leaves
        // no gap: the first stands at -400, the second at -312, and a tenth would stand at 392,
        // inside the 880 wide canvas.
        kit::Place(n, {-400.0f + 88.0f * static_cast<float>(c.iconReaction.size()), 0}, {80, 80});
        n.Add<eng::ui::Image>().sprite = c.icon[0];
        auto& fill = n.AddChild("fill").Add<eng::ui::Image>();
        kit::Place(fill.node(), {0, 0}, {80, 80});
        fill.sprite = ui.sprites().Svg("reaction.glow", kit::art::Sparkle("#fff6a8"), {100, 100});
        fill.type = eng::ui::Image::Type::Filled;
        fill.fillMethod = eng::ui::Image::FillMethod::Radial360;
        // The glow starts empty and is swept round the icon as fillAmount rises to 1.
        fill.fillAmount = 0;
        // At scale zero the icon stays unseen even when iconReactionRoot is switched on, until
        // something scales it up.
        n.SetLocalScale(0);
        c.iconReaction.push_back({static_cast<WhatIsItem>(i), &n});
    }
    // Hidden only after the icons are in place; showing them takes both this root being active and
    // each icon having a scale above zero.
    icons.SetActive(false);
    c.iconReactionRoot = &icons;

    // The pick reaction flies in her units from beside her waist to over her shoulder; the template is
    // a canvas of its own that grows to a thousandth of a unit per canvas unit.
    eng::Node& reactions = root.AddChild("SelectReactionParent");
    reactions.SetLocalPosition({0, 1.05f, 0.3f});
    c.SelectReactionParent = &reactions;
    auto reaction = std::make_shared<eng::Template>();
    reaction->name = "SelectReaction";
    // Captures nothing, so the template holds no pointer to this character or her nodes. The
    // instance starts at scale zero, without a sprite.
    reaction->build = [](eng::Node& n) {
        n.name = "SelectReaction";
        n.Add<eng::ui::Canvas>().renderMode = eng::ui::RenderMode::World;
        n.Add<WorldCanvasView>().faceCamera = true;
        kit::Place(n, {0, 0}, {180, 180});
        n.SetLocalScale(0);
        n.Add<eng::ui::Image>();
    };
    c.SelectReaction = reaction;
}

// The shared part of both builders. T has to convert to Character, as OverHead takes one, and the
// returned reference belongs to the new root node.
template <class T>
T& Build(eng::Node& parent, const std::string& name) {
    eng::World& world = parent.world();
    // Held until the function returns, so the nodes and components made here are all added within
    // one scope. What BuildPlayer and BuildBot add comes after it has ended.
    eng::World::BuildScope scope(world);
    eng::Node& root = parent.AddChild(name);
    T& c = root.Add<T>();
    auto& mover = root.Add<eng::CharacterController>();
    mover.radius = 0.16f;
    mover.height = 1.5f;
    // Half the height is 0.75, so 0.76 puts the lower end 0.01 above her origin.
    mover.center = {0, 0.76f, 0};
    c.characterController = &mover;

    // The figure and the sparkles hang under this node, while the spotlight, the canvases and the
    // photo camera's holder hang under the root, so moving or hiding the figure alone leaves those
    // as they are.
    eng::Node& render = root.AddChild("characterRender");
    c.characterRender = &render;
    eng::Node& figureNode = art::BuildFigure(render, {});
    auto& body = *figureNode.Get<art::FigureBody>();
    // The figure comes in her own clothes and hair; the character dresses her from the wardrobe.
    for (const char* holder : {"FullDress", "Shirt", "Skirt", "Hair", "Shoe"})
        if (eng::Node* h = body.Holder(holder)) Utils::DestroyAllChild(*h);

    c.anim = body.animator;
    // The position in this list is the WhatIsItem value, so it has to follow the enum's order;
    // CategoryOf in WardrobeAssets.cpp keeps the same list. A holder the body lacks gets no entry
    // in the map.
    static constexpr std::array<const char*, EnumSize(WhatIsItem{})> kHolders = {
        "FullDress", "Shirt", "Skirt", "Hair", "Glass", "Shoe", "Hat", "Neck", "Wing", "Effect", "Bag"};
    for (std::size_t i = 0; i < kHolders.size(); ++i)
        if (eng::Node* h = body.Holder(kHolders[i])) c.itemsHolder[static_cast<WhatIsItem>(i)] = h;
    // The zone number is cast straight to WhereInvisible, as ItemTemplate does for the zones an
    // item hides, so both sides name the same mesh. Empty zones get no entry.
    for (int z = 0; z < art::figure::kBodyZones; ++z)
        if (auto& r = body.zones[static_cast<std::size_t>(z)])
            c.clothMeshDictionary[static_cast<WhereInvisible>(z)] = r;
    c.face = body.zones[art::figure::kFaceZone];
    c.faceSkin = body.zones[art::figure::kHeadSkinZone];
    for (auto* r : body.Group("shirt")) c.shirtsMest.emplace_back(r);
    for (auto* r : body.Group("skirt")) c.skirtsMest.emplace_back(r);
    for (auto* r : body.Group("skin")) c.skinMest.emplace_back(r);
    // Listed in the order of EffectHolder, as the index is cast to it: "HAND" is 0 and "LIP" is 3.
    static constexpr std::array<const char*, EnumSize(EffectHolder{})> kEffects = {"HAND", "FOOT", "NONE",
                                                                                   "LIP", "BUTT"};
    for (std::size_t i = 0; i < kEffects.size(); ++i)
        if (eng::Node* h = body.Holder(kEffects[i])) c.effectHolders[static_cast<EffectHolder>(i)] = h;
    // These five are stored as Holder returns them, so one the body lacks is null here rather than
    // left out as in the maps above.
    c.bodeEffectHolder = body.Holder("BodyEffect");
    c.blinkEffectHolder = body.Holder("BlinkEffect");
    c.leftFootEffectHolder = body.Holder("LeftFootEffect");
    c.rightFootEffectHolder = body.Holder("RightFootEffect");
    c.petHolder = body.Holder("Pet");
    // Comes after the holders were emptied, so that the clearing cannot touch these shoes. A
    // shoe's item template carries no mesh of its own, which makes these the ones that are seen.
    for (auto& [shoe, n] : world.Service<art::Wardrobe>().AddShoes(body)) c.shoeList.emplace_back(shoe, n);
    for (const char* side : {"FootTrigger_L", "FootTrigger_R"})
        if (eng::Node* t = figureNode.FindDeep(side)) {
            auto& trigger = t->Add<CallPlayerTriggerGround>();
            trigger.character = &c;
            // True for the right foot, false for the left.
            trigger.whatIsFoot = std::string(side).ends_with("_R");
        }
    eng::Node& photo = root.AddChild("endGameCameraHolder");
    // In front of her, as she faces +z, a little to one side and at about chest height.
    photo.SetLocalPosition({0.35f, 1.1f, 1.9f});
    c.endGameCameraHolder = &photo;
    c.equipParticle = &Sparkle(render, "equipParticle", {0, 0.9f, 0});
    c.catwalkLight = &BuildCatwalkSpotlight(root);
    OverHead(c, root);
    return c;
}

}  // namespace

// Builds the shared character, then adds the camera holder under her root and two more sparkles
// beside equipParticle under characterRender, which Build has set by then.
Player& BuildPlayer(eng::Node& parent, const std::string& name) {
    Player& p = Build<Player>(parent, name);
    p.cameraHolder = &p.node().AddChild("cameraHolder");
    p.spawnEffect = &Sparkle(*p.characterRender, "spawnEffect", {0, 0.8f, 0});
    p.upgradeEffect = &Sparkle(*p.characterRender, "upgradeEffect", {0, 0.8f, 0});
    return p;
}

// Builds the shared character, then adds her spawn sparkle and a second name label. That label
// hangs under uiLastGame, which OverHead leaves inactive, so it appears together with the score.
Bot2& BuildBot(eng::Node& parent, const std::string& name) {
    Bot2& b = Build<Bot2>(parent, name);
    b.spawnEffect = &Sparkle(*b.characterRender, "spawnEffect", {0, 0.8f, 0});
    // Her name again under her judged score, for when the plate over her head has gone.
    if (eng::Node* last = b.uiLastGame.Get())
        b.characterNameTmpScore = &kit::Label(*last, "characterNameTmpScore", "", {0, -95}, {420, 60}, 40,
                                              kit::kWhite, 5, kit::kPlum);
    return b;
}

}  // namespace scenes
