#include "scenes/home/HomeScene.h"

#include <fmt/format.h>

#include "battle/character/CharacterManager.h"
#include "battle/character/Player.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "foundation/defs/GameDefinitions.h"
#include "foundation/flow/GameManager.h"
#include "foundation/settings/EnvironmentDebug.h"
#include "foundation/sound/OnOffButton.h"
#include "foundation/sound/SoundManager.h"
#include "scenes/character/CharacterBuilder.h"
#include "scenes/connectivity/ConnectionPopups.h"
#include "scenes/kit/Kit.h"

namespace scenes {
namespace {

void ClickSound(eng::ui::Button& b) { b.node().Add<ButtonSound>().clipName = ClipName::ButtonClick; }

// The settings popup: the music and sound switches.
void BuildSettings(eng::Node& canvas) {
    eng::Node& panel = kit::Popup(canvas, "uiSetting", "Settings", {860, 900});
    eng::Node& popup = *panel.parent();
    kit::Label(panel, "musicLabel", "Music", {-170, 130}, {340, 100}, 70);
    kit::Label(panel, "soundLabel", "Sound", {-170, -60}, {340, 100}, 70);
    OnOffButton& music = kit::Switch(panel, "btnMusic", {200, 130});
    OnOffButton& sound = kit::Switch(panel, "btnSound", {200, -60});
    for (OnOffButton* sw : {&music, &sound}) {
        const bool isMusic = sw == &music;
        auto flip = [isMusic] {
            if (SoundManager* s = SoundManager::Instance.Get()) {
                if (isMusic)
                    s->ChangeStatusMusic();
                else
                    s->ChangeStatusSound();
            }
        };
        sw->onClickOn.Subscribe(eng::Ref<eng::Object>(sw), flip);
        sw->onClickOff.Subscribe(eng::Ref<eng::Object>(sw), flip);
        sw->LoadSavedState(isMusic ? SoundManager::IsMusicOn() : SoundManager::IsSoundOn());
        ClickSound(*sw->clickBtn);
    }
    auto& close = kit::PinkButton(panel, "closeBtn", "OK", {0, -300}, {420, 170});
    ClickSound(close);
    eng::Ref<eng::Node> popupRef(&popup);
    close.OnClick(eng::Ref<eng::Object>(&popup), [popupRef] {
        if (popupRef) popupRef->SetActive(false);
    });
    auto& open = kit::IconButton(canvas, "settingBtn", "gear", {0, 0});
    auto& ort = eng::ui::Rt(open.node());
    ort.SetAnchors({1, 1}, {1, 1});
    ort.SetAnchoredPosition({-100, -110});
    ClickSound(open);
    open.OnClick(eng::Ref<eng::Object>(&popup), [popupRef] {
        if (popupRef) popupRef->SetActive(true);
    });
    popup.SetAsLastSibling();
}

// Names the build in the top-left corner; it switches itself off outside development builds.
void BuildEnvironmentLabel(eng::Node& canvas) {
    auto& label = kit::Label(canvas, "environmentText", "", {0, 0}, {520, 56}, 34, kit::kWhite, 2.5f);
    label.alignment = eng::ui::Alignment::Left;
    auto& rt = eng::ui::Rt(label.node());
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetAnchoredPosition({300, -50});
    label.node().Add<Tovan::EnvironmentDebug>().text = &label;
}

// Dresses the player's model as the save says: the model with her hair, her pet and effects, her
// poses, and a second later the outfit from the dress room.
void DressFromSave(Player& player, const GameDefinitions& defs) {
    GameManager* game = GameManager::Instance.Get();
    if (!game || !defs.allModelData) return;
    const UserData& save = game->userData;
    const auto& models = defs.allModelData->modelData;
    if (!models.empty())
        player.CallEquipModel(models[static_cast<std::size_t>(std::clamp<int>(
                                  save.currentModel, 0, static_cast<int>(models.size()) - 1))],
                              true);
    player.EquipPet(save.currentPet);
    const std::pair<EffectType, int> effects[] = {{EffectType::Body, save.currentEffectBody},
                                                  {EffectType::Blink, save.currentEffectBlink},
                                                  {EffectType::Foot, save.currentEffectFoot}};
    static constexpr const char* kEffectKeys[] = {"BodyEffect/ef_{0}.prefab", "BlinkEffect/ef_{0}.prefab",
                                                  "FootEffect/ef_{0}.prefab"};
    for (const auto& [type, id] : effects)
        if (id != -1)
            player.SpawnEffect(type, fmt::format(fmt::runtime(kEffectKeys[static_cast<int>(type)]), id));
    player.CharacterLoadAnim("Idle 1", fmt::format("Win Dance {0}", save.currentDanceAnim),
                             fmt::format("CatWalk {0}", save.currentWalkAnim));
    eng::Ref<Player> ref(&player);
    player.world().timers().After(ref, 1.0, [ref] {
        if (Player* p = ref.Get()) p->EquipCustomClothing();
    });
}

}  // namespace

void BuildHomeScene(eng::Scene& scene, const GameDefinitions& defs) {
    // The model; the game manager places the map she stands on.
    eng::Node& stand = scene.CreateNode("PlayerStand");
    stand.SetLocalEulerAngles({0, 180, 0});  // she faces the camera
    Player& player = BuildPlayer(stand);
    auto& manager = scene.CreateNode("CharacterManager").Add<CharacterManager>();
    manager.player = &player;
    player.WhoIsManager(manager);
    DressFromSave(player, defs);
    eng::Node& cam = scene.CreateNode("Main Camera");
    cam.tag = "MainCamera";
    // Framed so that the head sits below the logo.
    cam.SetLocalPosition({0.05f, 1.0f, -3.3f});
    cam.LookAt({0, 0.86f, 0});
    auto& camera = cam.Add<eng::Camera>();
    camera.fieldOfView = 38;
    camera.backgroundColor = {0.2f, 0.08f, 0.3f, 1};
    scene.world().Service<eng::Renderer>().ambientColor = {0.1f, 0.06f, 0.12f};

    eng::Node& canvas = kit::ScreenCanvas(scene, "HomeCanvas");
    kit::Logo(canvas, {0, 790}, 480);
    BuildSettings(canvas);
    BuildEnvironmentLabel(canvas);
    // No screen of this scene answers a refused rewarded ad itself yet, so the scene's chooser does. A
    // screen controller that answers it takes the popups into its own fields instead, and the chooser
    // goes: two answers would stack two popups.
    BuildCheckingInternetManager(scene);
}

}  // namespace scenes
