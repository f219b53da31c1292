#include "scenes/flow/FlowScenes.h"

#include "art/sound/SoundLibrary.h"
#include "engine/assets/AssetFolder.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/Audio.h"
#include "foundation/defs/GameDefinitions.h"
#include "foundation/flow/GameManager.h"
#include "foundation/flow/SceneLoaders.h"
#include "foundation/props/SceneProps.h"
#include "foundation/settings/GameSettings.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/ui/TextLinkEventHandler.h"
#include "progression/notifications/AndroidNotificationsManager.h"
#include "progression/pets/PetManager.h"
#include "scenes/ads/AdObjects.h"
#include "scenes/kit/Kit.h"
#include "services/analytics/LogFirebaseManager.h"
#include "services/attribution/AppsFlyerManager.h"
#include "services/attribution/AppsFlyerObjectScript.h"
#include "services/connectivity/InternetConnectionCheck.h"
#include "services/consent/ConsentFlow.h"
#include "services/firebase/FirebaseManager.h"

namespace scenes {
namespace {

SoundManager& BuildSoundManager(eng::Scene& scene, const GameContent& content) {
    eng::World& world = scene.world();
    // Without a sound device nobody hears the clips: they are made only to keep time.
    art::ProvideSounds(
        world.Service<eng::AssetStore>(), eng::AssetFolder(),
        world.Service<eng::Audio>().hasDevice() ? art::Synthesis::Heard : art::Synthesis::Timed);
    eng::Node& n = scene.CreateNode("SoundManager");
    auto& sm = n.Add<SoundManager>();
    sm.music = &n.AddChild("music").Add<eng::AudioSource>();
    sm.music->loop = true;
    sm.sound = &n.AddChild("sound").Add<eng::AudioSource>();
    sm.clipReferenceData = content.sounds;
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
struct LoadingScreen {
    eng::Node& canvas;
    eng::ui::Image& fill;
};

LoadingScreen BuildLoadingScreen(eng::Scene& scene, const char* canvasName, float logoWidth) {
    eng::Node& canvas = kit::ScreenCanvas(scene, canvasName, 100);
    kit::Background(canvas);
    kit::Logo(canvas, {0, 260}, logoWidth);
    kit::Label(canvas, "maker", "by Tovan", {0, -880}, {400, 60}, 40, kit::kWhite, 0);
    return {canvas, kit::LoadingBar(canvas, "fill", {0, -560}, {720, 84})};
}

// The privacy-policy panel over every screen, with the policy link in its text, and the consent step.
void BuildConsentFlow(eng::Scene& scene) {
    auto& flow = scene.CreateNode("ConsentFlow").Add<Tovan::UMP::ConsentFlow>();
    flow.dontDestroyOnLoad = true;
    eng::Node& canvas = kit::ScreenCanvas(scene, "ConsentCanvas", 500);
    canvas.DontDestroyOnLoad();
    eng::Node& panel = kit::Popup(canvas, "privacyPolicy", "Welcome!", {900, 960});
    eng::Node& popup = *panel.parent();
    // Over every screen, popups included (the no-connection one may open beneath it): nearly opaque.
    popup.Get<eng::ui::Image>()->color = eng::ui::Rgba(0x2a0a3ae8);
    auto& title = kit::Label(panel, "privacyPolicyTitle", "", {0, 40}, {760, 440}, 56);
    title.richText = true;
    auto& links = title.node().Add<TextLinkEventHandler>();
    eng::Ref<Tovan::UMP::ConsentFlow> flowRef(&flow);
    links.onLinkClick.Subscribe(eng::Ref<eng::Object>(&flow),
                                [flowRef](const std::string& id, const std::string& text, int index) {
                                    if (auto* f = flowRef.Get()) f->OnPolicyLinkClick(id, text, index);
                                });
    auto& continueBtn = kit::PinkButton(panel, "btnContinue", "Continue", {0, -320}, {560, 180});
    continueBtn.node().Add<ButtonSound>().clipName = ClipName::ButtonClick;
    flow.canvasContainer = &popup;
    flow.privacyPolicyTitle = &title;
    flow.btnContinue = &continueBtn;
    popup.SetActive(true);  // shown at every launch, until Continue
}

// The services that start themselves and live for the whole run.
void BuildServices(eng::Scene& scene) {
    scene.CreateNode("FirebaseManager").Add<Tovan::Firebase::FirebaseManager>().dontDestroyOnLoad = true;
    eng::Node& attributionNode = scene.CreateNode("AppsFlyerManager");
    auto& attribution = attributionNode.Add<Tovan::AppsFlyerManager::AppsFlyerManager>();
    attribution.dontDestroyOnLoad = true;
    eng::Node& sdk = attributionNode.AddChild("AppsFlyerObject");
    sdk.SetActive(false);  // switched on by the manager, which starts the service
    attribution._appsFlyerObjectScript = &sdk.Add<Tovan::AppsFlyerManager::AppsFlyerObjectScript>();
    scene.CreateNode("LogFirebaseManager").Add<LogFirebaseManager>();
    scene.CreateNode("InternetConnectionCheck").Add<InternetConnectionCheck>();
    BuildConsentFlow(scene);
}

// The pet loader, which every scene that shows a model with her pet asks.
void BuildPetManager(eng::Scene& scene, const GameContent& content) {
    scene.CreateNode("PetManager").Add<PetManager>().petData = content.definitions->petData;
}

}  // namespace

void BuildBootScene(eng::Scene& scene, const GameContent& content) {
    SoundManager& sound = BuildSoundManager(scene, content);
    GameManager& game = BuildGameManager(scene, content, sound);
    LoadingScreen screen = BuildLoadingScreen(scene, "BootCanvas", 860);
    auto& loader = scene.CreateNode("LoadingSceneManager").Add<LoadingSceneManager>();
    loader.fill = &screen.fill;
    game.loadingSceneManager = &loader;
    BuildServices(scene);
    BuildPetManager(scene, content);
    // Books the invitations back to the game, once per save record.
    scene.CreateNode("AndroidNotificationsManager").Add<AndroidNotificationsManager>();
    BuildAdObjects(scene);
}

void BuildTransitionScene(eng::Scene& scene) {
    LoadingScreen screen = BuildLoadingScreen(scene, "TransitionCanvas", 640);
    screen.fill.fillAmount = 1;
    // The bar stands still; a turning sparkle shows the game is at work.
    auto& spinner = kit::Sparkle(screen.canvas, "spinner", {-190, -440}, 80);
    spinner.node().Add<Autorotate>().rotationSpeed = {0, 0, -180};
    kit::Label(screen.canvas, "loadingText", "Loading...", {20, -440}, {360, 80}, 54, kit::kWhite, 5);
    eng::Node& manager = scene.CreateNode("ChangeSceneManager");
    manager.tag = "ChangeSceneManager";
    manager.Add<ChangeSceneManager>().fill = &screen.fill;
}

}  // namespace scenes
