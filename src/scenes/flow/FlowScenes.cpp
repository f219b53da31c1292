#include "scenes/flow/FlowScenes.h"

#include "art/sound/SoundLibrary.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/Audio.h"
#include "foundation/defs/GameDefinitions.h"
#include "foundation/flow/GameManager.h"
#include "foundation/flow/SceneLoaders.h"
#include "foundation/props/SceneProps.h"
#include "foundation/settings/GameSettings.h"
#include "foundation/sound/SoundManager.h"
#include "scenes/ads/AdObjects.h"
#include "scenes/kit/Kit.h"

namespace scenes {
namespace {

// The music tracks are made on worker threads; each joins the sound asset when it is ready.
void LoadMusic(eng::World& world, SoundManager& sound, const std::shared_ptr<AudioClipData>& data) {
    data->bgClips.assign(data->bgAudioClips.size(), nullptr);
    for (std::size_t i = 0; i < data->bgAudioClips.size(); ++i) {
        world.Service<eng::AssetStore>().LoadAsync<eng::AudioClip>(
            data->bgAudioClips[i], eng::Ref<eng::Object>(&sound),
            [data, i](std::shared_ptr<eng::AudioClip> clip) { data->bgClips[i] = std::move(clip); });
    }
}

SoundManager& BuildSoundManager(eng::Scene& scene, const GameContent& content) {
    eng::World& world = scene.world();
    art::ProvideSounds(world.Service<eng::AssetStore>(), LUMEVIA_ASSET_DIR);
    eng::Node& n = scene.CreateNode("SoundManager");
    auto& sm = n.Add<SoundManager>();
    sm.music = &n.AddChild("music").Add<eng::AudioSource>();
    sm.music->loop = true;
    sm.sound = &n.AddChild("sound").Add<eng::AudioSource>();
    sm.clipReferenceData = content.sounds;
    if (content.sounds && content.sounds->bgClips.empty()) LoadMusic(world, sm, content.sounds);
    return sm;
}

GameManager& BuildGameManager(eng::Scene& scene, const GameContent& content, SoundManager& sound) {
    eng::Node& n = scene.CreateNode("GameManager");
    auto& gm = n.Add<GameManager>();
    const GameDefinitions& defs = *content.definitions;
    gm.topicData = defs.topicData;
    gm.queenEventData = defs.queenEventData;
    gm.animUsings = defs.animUsing;
    gm.gameSettings = Tovan::GameSettings::Instance();
    gm.saveLimits = UserData::LimitsOf(defs);
    gm.soundManager = &sound;
    return gm;
}

// A loading screen: the sky, the logo, and a bar.
eng::ui::Image& LoadingScreen(eng::Scene& scene, const char* canvasName, float logoWidth) {
    eng::Node& canvas = kit::ScreenCanvas(scene, canvasName, 100);
    kit::Background(canvas);
    kit::Logo(canvas, {0, 260}, logoWidth);
    kit::Label(canvas, "maker", "by Tovan", {0, -880}, {400, 60}, 40, kit::kWhite, 0);
    return kit::LoadingBar(canvas, "fill", {0, -560}, {720, 84});
}

}  // namespace

void BuildBootScene(eng::Scene& scene, const GameContent& content) {
    SoundManager& sound = BuildSoundManager(scene, content);
    GameManager& game = BuildGameManager(scene, content, sound);
    eng::ui::Image& bar = LoadingScreen(scene, "BootCanvas", 860);
    auto& loader = scene.CreateNode("LoadingSceneManager").Add<LoadingSceneManager>();
    loader.fill = &bar;
    game.loadingSceneManager = &loader;
    BuildAdObjects(scene);
}

void BuildTransitionScene(eng::Scene& scene) {
    eng::ui::Image& bar = LoadingScreen(scene, "TransitionCanvas", 640);
    bar.fillAmount = 1;
    // The bar stands still; a turning sparkle shows the game is at work.
    auto& spinner = kit::Sparkle(*bar.node().parent(), "spinner", {0, -400}, 90);
    spinner.node().Add<Autorotate>().rotationSpeed = {0, 0, -180};
    kit::Label(*bar.node().parent(), "loadingText", "Loading...", {0, -480}, {500, 70}, 50, kit::kWhite, 5);
    eng::Node& manager = scene.CreateNode("ChangeSceneManager");
    manager.tag = "ChangeSceneManager";
    manager.Add<ChangeSceneManager>().fill = &bar;
}

}  // namespace scenes
