/*
 * Builds a dress-up preview: a lit stage, one model, and panels for choosing clothes, skins, faces
 * and animations. BuildPreviewScene runs the steps in order, and they meet in one DemoScene
 * component, which receives the player, the item templates, the materials and the controls. The
 * model comes before the fields copied from it. Clicks go from the widgets to DemoScene, directly
 * or through a small component on the button.
 */
#include "scenes/preview/PreviewScene.h"

#include <fmt/format.h>

#include <array>

#include "art/figure/FaceArt.h"
#include "art/figure/FigureRecipe.h"
#include "art/stage/Stage.h"
#include "art/wardrobe/Wardrobe.h"
#include "battle/character/CharacterManager.h"
#include "battle/character/Player.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "foundation/defs/AllItemSO.h"
#include "foundation/defs/AllModelData.h"
#include "foundation/defs/Item.h"
#include "progression/preview/DemoScene.h"
#include "progression/preview/DemoSceneAnim.h"
#include "progression/preview/DemoSceneItem.h"
#include "progression/preview/LightRotation.h"
#include "scenes/character/CharacterBuilder.h"
#include "scenes/character/ModelPortrait.h"
#include "scenes/kit/Kit.h"
#include "scenes/kit/KitLayout.h"

namespace scenes {
namespace {

// The canvas is 1080 x 1920. The item panel runs down the left edge and the animation panel down the
// right one, between the top bar and the controls at the bottom; the model stands in the gap.
constexpr float kTopBar = 130;
// Height reserved at the bottom. The control panel is 16 shorter, 454, and stands 8 up, which
// leaves 8 free below and above it.
constexpr float kControls = 470;
// On a 1080 wide canvas the two side panels take 640 together and leave 440 for the model.
constexpr float kItemTabWidth = 340;
constexpr float kAnimTabWidth = 300;
// Used both for the list button and for the grid's cell, so the two sizes stay equal.
constexpr glm::vec2 kTile{280, 250};

/// The catalogue's categories in the order of the lists, with their page names.
struct ListSpec {
    // Compared with the catalogue's keys in FillItemLists, so the spelling must match exactly.
    const char* category;
    const char* page;
};
// Entry i goes with lists[i] in FillItemLists and with page i of the dropdown. Reordering this
// table alone would file items under the wrong page.
constexpr std::array<ListSpec, DemoScene::kItemLists> kLists = {{{"FullDress", "Dress"},
                                                                 {"Shirt", "Shirt"},
                                                                 {"Skirt", "Skirt"},
                                                                 {"Hat", "Hat"},
                                                                 {"Wing", "Wing"},
                                                                 {"Glass", "Glasses"},
                                                                 {"Hair", "Hair"},
                                                                 {"Shoe", "Shoes"},
                                                                 {"Neck", "Neck"}}};

/// The animation buttons: the figure's states by kind.
struct AnimGroup {
    const char* title;
    // Handed to DemoSceneAnim::OnClickPlayAnim on a click, and used to name the group's title
    // node.
    const char* kind;
    // The state's name without its number: "CatWalk" with button 2 makes "CatWalk 2".
    const char* state;
    // Numbers start at 0, so 4 gives states 0 to 3.
    int count;
};
constexpr std::array<AnimGroup, 4> kAnimGroups = {{{"Win", "Win", "Win", 4},
                                                   {"Idle", "Idle", "Idle", 3},
                                                   {"Walk", "Walk", "CatWalk", 3},
                                                   {"Dance", "Dance", "Win Dance", 6}}};

/// A model's portrait for the skin list.
std::shared_ptr<eng::ui::Sprite> Portrait(eng::World& world, const std::string& owner) {
    const std::string svg = ModelPortraitSvg(world, owner);
    // A model without a drawing gets a null portrait; FillMaterials still stores it, so the icons
    // stay in line with the names.
    if (svg.empty()) return nullptr;
    return world.Service<eng::ui::UiSystem>().sprites().Svg(
        "preview.portrait." + owner, svg,
        {art::figure::kFaceWidth * 0.36f, art::figure::kFaceHeight * 0.36f});
}

/// "Skin/mia.mat" gives "mia".
std::string OwnerOf(const std::string& materialKey) {
    // Without a slash the whole key is used. The rest is cut at the first underscore or dot, so
    // "Skin/mia_face.mat" also gives "mia"; with neither, nothing is cut.
    const std::size_t slash = materialKey.find('/');
    std::string rest = materialKey.substr(slash == std::string::npos ? 0 : slash + 1);
    return rest.substr(0, rest.find_first_of("_."));
}

// ---- The stage, the model and the light

eng::Camera& BuildCamera(eng::Scene& scene) {
    eng::Node& cam = scene.CreateNode("Main Camera");
    cam.tag = "MainCamera";
    cam.SetLocalPosition({0.0f, 1.02f, -4.9f});
    // Looking from height 1.02 to 0.66 across 4.9 units tilts the view down by about 4 degrees.
    cam.LookAt({0.0f, 0.66f, 0.0f});
    auto& camera = cam.Add<eng::Camera>();
    camera.fieldOfView = 31;
    camera.backgroundColor = {0.2f, 0.08f, 0.3f, 1};
    return camera;
}

/// The stage with its key light on a turning arm, so that the light circles the model.
void BuildStage(eng::Scene& scene) {
    eng::Node& stage = scene.CreateNode("Stage");
    art::BuildStage(stage, {});
    // The arm is separate from the stage, so turning it moves the light and leaves the scenery
    // still.
    eng::Node& arm = scene.CreateNode("Directional Light");
    arm.SetLocalEulerAngles({38, 20, 0});
    arm.Add<LightRotation>();
    if (eng::Node* key = stage.FindDeep("key light")) {
        // The local position and angles are set after the move, since they are then measured from
        // the arm. A stage without a "key light" is left as built.
        key->SetParent(&arm, false);
        key->SetLocalPosition({0, 0, 0});
        key->SetLocalEulerAngles({16, 0, 0});  // off the arm's axis: the turn sweeps it round
    }
    // Ambient light belongs to the world's Renderer service, not to a node of this scene.
    scene.world().Service<eng::Renderer>().ambientColor = {0.12f, 0.07f, 0.14f};
}

Player& BuildModel(eng::Scene& scene, CharacterManager& manager, const AllModelData& models) {
    eng::Node& stand = scene.CreateNode("Model");
    stand.SetLocalEulerAngles({0, 180, 0});  // she faces the camera
    Player& player = BuildPlayer(stand, "Player");
    // The preview is about the clothes: no name over her head.
    if (player.characterName) player.characterName->SetActive(false);
    // Manager and player are linked both ways before the first outfit, because that call goes
    // through the manager.
    manager.player = &player;
    player.WhoIsManager(manager);
    // The starting states use the same names and numbering as the animation buttons.
    player.CharacterLoadAnim("Idle 0", "Win Dance 0", "CatWalk 0");
    // She comes dressed as the first model, as the scene was saved.
    if (!models.modelData.empty()) manager.CallPlayerEquipModel(models.modelData.front(), true);
    return player;
}

// ---- The lists

/// A list button: the item's picture over its name on a white card; a material button's `matBtn`
/// covers the card and takes its taps.
std::shared_ptr<const eng::Template> ItemButton() {
    auto t = std::make_shared<eng::Template>();
    t->name = "DemoSceneItem";
    // Runs on the root of each copy made from the template, so every button gets its own picture,
    // label and handlers.
    t->build = [](eng::Node& n) {
        kit::Place(n, {0, 0}, kTile);
        auto& card = kit::Card(n);
        auto& button = n.Add<eng::ui::Button>();
        button.targetGraphic = &card;
        auto& item = n.Add<DemoSceneItem>();
        eng::Node& icon = n.AddChild("itemImage");
        kit::Place(icon, {0, 30}, {160, 160});
        auto& image = icon.Add<eng::ui::Image>();
        image.preserveAspect = true;
        // The picture takes no taps, so a touch on it counts for the card beneath; the name label
        // is set the same way.
        image.raycastTarget = false;
        image.color = glm::vec4(0);  // until the picture arrives
        item.itemImage = &image;
        // Long names wrap at their underscores.
        auto& name = kit::Label(n, "tmpName", "", {0, -84}, {256, 66}, 30);
        name.lineSpacing = 0.9f;
        name.raycastTarget = false;
        item.tmpName = &name;
        eng::Node& mat = n.AddChild("matBtn");
        eng::ui::Rt(mat).Stretch();
        // Invisible through zero alpha, yet still an image that the button can be tapped on.
        mat.Add<eng::ui::Image>().color = glm::vec4(0);
        mat.Add<eng::ui::Button>().OnClick(item, &DemoSceneItem::OnClickLoadMat);
        // Off at first, so the card's own button gets the taps and OnClickItem runs. Once matBtn
        // is switched on, it lies over the card and OnClickLoadMat runs instead.
        mat.SetActive(false);
        item.matBtn = &mat;
        button.OnClick(item, &DemoSceneItem::OnClickItem);
    };
    return t;
}

/// The item templates of the lists, made once from the catalogue and kept inactive, like the
/// templates an editor scene refers to.
void FillItemLists(eng::Scene& scene, DemoScene& demo, const AllItemSO& catalogue) {
    eng::Node& library = scene.CreateNode("itemTemplates");
    // Switched off before anything is put under it, so the templates are never shown from here.
    library.SetActive(false);
    auto& store = scene.world().Service<eng::AssetStore>();
    // Must follow the order of kLists, because both are read with the same index below.
    std::vector<eng::Ref<eng::Node>>* lists[DemoScene::kItemLists] = {&demo.dress, &demo.shirt, &demo.skirt,
                                                                      &demo.hat,   &demo.wing,  &demo.glass,
                                                                      &demo.hair,  &demo.shoe,  &demo.neck};
    for (const auto& pair : catalogue.itemsPath.dicts) {
        // Stays null for a category that kLists does not name. Its items still go into allItems
        // but appear in no page's list.
        std::vector<eng::Ref<eng::Node>>* list = nullptr;
        for (std::size_t i = 0; i < kLists.size(); ++i)
            if (pair.Key == kLists[i].category) list = lists[i];
        for (const std::string& key : pair.Value) {
            auto t = store.LoadNow<eng::Template>(key);
            // A key that does not load is passed over, so the lists can be shorter than the
            // catalogue.
            if (!t) continue;
            eng::Node& item = scene.world().Instantiate(*t, &library);
            demo.allItems.emplace_back(&item);
            if (list) list->emplace_back(&item);
        }
    }
}

void FillMaterials(eng::World& world, DemoScene& demo, const AllModelData& models) {
    auto& store = world.Service<eng::AssetStore>();
    for (const ModelData& m : models.modelData) {
        // All five materials of a model go into one common list; those that fail to load are left
        // out.
        for (const std::string* key :
             {&m.skinMat, &m.skinMatNoUnterwear, &m.skinFace, &m.emotionMat, &m.emotionMatClose})
            if (auto mat = store.LoadNow<eng::Material>(*key)) demo.allMatItems.push_back(mat);
        // Made once per model and shared by its skin and face entries.
        auto portrait = Portrait(world, OwnerOf(m.skinMat));
        // Material, icon and name are pushed together, so one index fits all three lists. A
        // missing material skips all three.
        if (auto skin = store.LoadNow<eng::Material>(m.skinMatNoUnterwear)) {
            demo.skinMat.push_back(skin);
            demo.skinIcon.push_back(portrait);
            demo.skinName.push_back(m.modelName);
        }
        // Checked apart from the skin, so the lists may differ in length: if the second of three
        // models has no emotion material, face 1 belongs to the third model while skin 1 belongs
        // to the second.
        if (auto face = store.LoadNow<eng::Material>(m.emotionMat)) {
            demo.faceMat.push_back(face);
            demo.faceIcon.push_back(portrait);
            demo.faceName.push_back(m.modelName);
        }
    }
}

// ---- The panels

void BuildItemTab(eng::Node& canvas, DemoScene& demo) {
    eng::Node& tab = kit::Panel(canvas, "itemTab", {0, 0}, {kItemTabWidth, 0});
    auto& rt = eng::ui::Rt(tab);
    // Anchored along the whole left edge, so the height follows the screen. The offsets then cut
    // off the top bar and the controls: 1920 - 130 - 470 leaves 1320.
    rt.SetAnchors({0, 0}, {0, 1});
    rt.pivot = {0, 0.5f};
    rt.SetOffsetMin({0, kControls});
    rt.SetOffsetMax({kItemTabWidth, -kTopBar});
    demo.itemTab = &tab;

    std::vector<std::string> pages;
    pages.reserve(kLists.size() + 1);
    for (const ListSpec& l : kLists) pages.push_back(l.page);
    // Last, after the nine item categories, which gives it index 9.
    pages.push_back("Skin");
    auto& dropdown = kit::Dropdown(tab, "pageDropdown", pages, {0, 0}, {292, 116});
    kit::Anchor(dropdown.node(), {0.5f, 1}, {0.5f, 1}, {0, -26}, {292, 116});
    // A Ref, so the handler can test whether the dropdown still exists before using it.
    eng::Ref<eng::Node> dropdownNode(&dropdown.node());
    // The new index is ignored here; OnChangeItem receives the dropdown's node instead.
    dropdown.onValueChanged.Subscribe(eng::Ref<eng::Object>(&demo), [&demo, dropdownNode](int) {
        if (dropdownNode) demo.OnChangeItem(*dropdownNode);
    });

    // This bound is the DemoScene constant, not the kLists table of this file. Holder and content
    // are added in pairs, so index n in both vectors is the same page.
    for (int list = 0; list < DemoScene::kLists; ++list) {
        eng::Node& page = tab.AddChild(fmt::format("itemUIHolder{}", list));
        // The 158 clears the dropdown: 26 down, 116 tall and 16 of space.
        eng::ui::Rt(page).Stretch({20, 22, 20, 158});
        eng::Node& content = kit::ScrollGrid(page, "scroll", {0, 0, 0, 0}, kTile, 1, 10);
        content.name = fmt::format("itemContent{}", list);
        demo.itemUIHolder.emplace_back(&page);
        demo.itemContent.emplace_back(&content);
    }
}

void BuildAnimTab(eng::Node& canvas, DemoScene& demo) {
    eng::Node& tab = kit::Panel(canvas, "animTab", {0, 0}, {kAnimTabWidth, 0});
    demo.animTab = &tab;

    constexpr glm::vec2 kButton{124, 110};
    constexpr float kGap = 8, kHeader = 54;
    // A running position that grows more negative downwards. Each group takes its header and rows
    // from it, and the final value sets the panel's height.
    float y = -22;  // from the panel's top edge
    for (const AnimGroup& group : kAnimGroups) {
        auto& title = kit::Label(tab, fmt::format("{}Title", group.kind), group.title, {0, 0}, {260, kHeader},
                                 42, kit::kPlum);
        kit::Anchor(title.node(), {0.5f, 1}, {0.5f, 1}, {0, y}, {260, kHeader});
        y -= kHeader;
        for (int i = 0; i < group.count; ++i) {
            const std::string state = fmt::format("{} {}", group.state, i);
            std::string name = state;
            // Spaces are dropped for the node's name only: "Win Dance 0" gives "animWinDance0",
            // while animName keeps the spaces.
            std::erase(name, ' ');
            auto& button = kit::PinkButton(tab, "anim" + name, std::to_string(i), {0, 0}, kButton);
            const int row = i / 2;  // two buttons a row
            // The columns stand 66 to either side of the middle, half of 124 + 8, which leaves the
            // 8 unit gap between them.
            const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (kButton.x + kGap) / 2;
            kit::Anchor(button.node(), {0.5f, 1}, {0.5f, 1},
                        {x, y - static_cast<float>(row) * (kButton.y + kGap)}, kButton);
            auto& anim = button.node().Add<DemoSceneAnim>();
            anim.demoScene = &demo;
            anim.animName = state;
            eng::Ref<DemoSceneAnim> ref(&anim);
            const std::string kind = group.kind;
            // The kind is captured as a string of its own, and the Ref is tested before the call
            // in case the component is gone.
            button.OnClick(eng::Ref<eng::Object>(&anim), [ref, kind] {
                if (ref) ref->OnClickPlayAnim(kind);
            });
        }
        // Rounds up, so an odd last button still gets a row: 3 buttons take 2 rows and 6 take 3.
        const int rows = (group.count + 1) / 2;  // two buttons a row
        // The Win group goes from -22 to -76 with its header, then two rows of 118 and 6 of space
        // bring it to -318. After all four groups y is -1324, so the panel becomes 1340 tall.
        y -= static_cast<float>(rows) * (kButton.y + kGap) + 6;
    }
    // Hung under the top bar, as tall as its buttons: a tall screen shows no empty foot.
    kit::Anchor(tab, {1, 1}, {1, 1}, {0, -kTopBar}, {kAnimTabWidth, 16 - y});
}

/// Writes the number in `field` moved by `step` (never below 0) back into it.
void Step(eng::ui::InputField& field, int step) {
    // A field with no number counts as 0, so plus writes 1 and minus writes 0.
    const int now = FieldNumber(field.text()).value_or(0);
    field.SetText(std::to_string(std::max(0, now + step)));
}

/// A number field with a caption on its left and − and + buttons on its right, in a row at height `y`.
eng::ui::InputField& NumberRow(eng::Node& panel, const std::string& name, const std::string& caption,
                               const std::string& placeholder, float y) {
    kit::Label(panel, name + "Caption", caption, {-430, y}, {150, 100}, 46);
    auto& field = kit::TextField(panel, name, placeholder, {-255, y}, {190, 120});
    field.contentType = eng::ui::InputField::ContentType::IntegerNumber;
    field.textComponent->alignment = eng::ui::Alignment::Center;
    field.characterLimit = 4;
    eng::Ref<eng::ui::InputField> ref(&field);
    // One pass makes each button. The step is captured by value, so each handler keeps its own
    // sign.
    for (int step : {-1, 1}) {
        auto& b = kit::PinkButton(panel, name + (step < 0 ? "Down" : "Up"), step < 0 ? "-" : "+",
                                  {step < 0 ? -88.0f : 42.0f, y}, {120, 120});
        b.OnClick(eng::Ref<eng::Object>(&field), [ref, step] {
            if (ref) Step(*ref, step);
        });
    }
    return field;
}

// Fills the bottom panel with three rows: model number, pose number and search by name. The first
// two rows share NumberRow, and the positions are measured inside the panel.
void BuildControls(eng::Node& canvas, DemoScene& demo) {
    eng::Node& panel = kit::Panel(canvas, "controlPanel", {0, 0}, {1064, kControls - 16});
    kit::Anchor(panel, {0.5f, 0}, {0.5f, 0}, {0, 8}, {1064, kControls - 16});

    const float row1 = 142, row2 = 4, row3 = -138;
    // Stores the field's node, whereas tmpInput below stores the InputField itself. The names are
    // close but the two are different controls.
    demo.inputTmp = &NumberRow(panel, "inputTmp", "Model", "0", row1).node();
    kit::PinkButton(panel, "btnChangeModel", "Change", {310, row1}, {330, 124})
        .OnClick(demo, &DemoScene::OnClickChangeModel);

    demo.idleAnimIndex = &NumberRow(panel, "idleAnimIndex", "Pose", "0", row2).node();
    demo.btnReset = &kit::PinkButton(panel, "btnReset", "Reset", {310, row2}, {330, 124});

    demo.tmpInput = &kit::TextField(panel, "tmpInput", "Name to find", {-322, row3}, {376, 120});
    // Each label is paired with the DemoScene method its button calls, so another search needs one
    // more entry and room in the row.
    const std::array<std::pair<const char*, void (DemoScene::*)()>, 3> searches = {
        {{"Item", &DemoScene::EquipItemByName},
         {"Skin", &DemoScene::EquipSkin},
         {"Face", &DemoScene::EquipEmotion}}};
    float x = -14;
    for (const auto& [label, call] : searches) {
        kit::PinkButton(panel, fmt::format("btn{}Search", label), label, {x, row3}, {200, 124})
            .OnClick(demo, call);
        // A 200 wide button and 12 of space.
        x += 212;
    }
}

// The buttons end 122 below the top edge and the title 128, both within the 130 that the side
// panels leave free.
void BuildTopBar(eng::Node& canvas, DemoScene& demo) {
    auto& items = kit::PinkButton(canvas, "btnControlItemTab", "Items", {0, 0}, {250, 114});
    kit::Anchor(items.node(), {0, 1}, {0, 1}, {14, -8}, {250, 114});
    // DemoScene receives this button itself, while the Moves button is connected to its method
    // here.
    demo.btnControlItemTab = &items;
    auto& moves = kit::PinkButton(canvas, "btnAnimTab", "Moves", {0, 0}, {250, 114});
    kit::Anchor(moves.node(), {1, 1}, {1, 1}, {-14, -8}, {250, 114});
    moves.OnClick(demo, &DemoScene::OnShowHideAnimTab);
    auto& title = kit::Title(canvas, "title", "Preview", {0, 0}, {500, 124}, 96);
    kit::Anchor(title.node(), {0.5f, 1}, {0.5f, 1}, {0, -4}, {500, 124});
}

}  // namespace

// Both pointers must be non-null, since they are dereferenced without a test. The item catalogue
// is read only while building; the model data is also handed to DemoScene.
void BuildPreviewScene(eng::Scene& scene, std::shared_ptr<const AllItemSO> items,
                       std::shared_ptr<const AllModelData> models) {
    eng::World& world = scene.world();
    BuildStage(scene);
    BuildCamera(scene);

    eng::Node& controller = scene.CreateNode("DemoScene");
    auto& manager = controller.Add<CharacterManager>();
    auto& demo = controller.Add<DemoScene>();
    demo.allModelData = models;
    demo.characterManager = &manager;
    Player& player = BuildModel(scene, manager, *models);
    demo.player = &player;
    // These come from the finished player, so BuildModel has to run first.
    demo.playerFace = player.face;
    demo.playerSkin = player.skinMest;
    // Appended after the assignment, which would otherwise overwrite it. The face's skin thus
    // joins the body parts in one list.
    demo.playerSkin.push_back(player.faceSkin);
    demo.itemPrefab = ItemButton();
    FillItemLists(scene, demo, *items);
    FillMaterials(world, demo, *models);

    eng::Node& canvas = kit::ScreenCanvas(scene, "PreviewCanvas");
    BuildItemTab(canvas, demo);
    BuildAnimTab(canvas, demo);
    BuildControls(canvas, demo);
    BuildTopBar(canvas, demo);
}

}  // namespace scenes
