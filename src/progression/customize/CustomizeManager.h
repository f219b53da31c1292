#pragma once
// CustomizeManager: the controller of the customize scene. It dresses the player's model on the stage,
// builds the tiles for models, effects, win dances, walks and pets, and carries out every choice made
// there: selecting an owned thing (worn and saved at once), previewing any thing (worn, never saved),
// unlocking a thing for rubies or by a rewarded ad, the random ruby model, and the stage's map.
//
// Every ruby spend ends in `changeRubyAction`, which each still-locked priced tile listens to so that
// its price button shows whether the new balance still covers it.
//
//     manager.GetData(gameManager.userData, gameManager);
//     manager.StartShowData();

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Timers.h"
#include "foundation/defs/AllModelData.h"
#include "foundation/defs/CustomizeData.h"
#include "foundation/defs/Enums.h"
#include "services/ads/AdAction.h"

namespace eng {
class Animator;
class ParticleSystem;
struct Template;
namespace ui {
struct Sprite;
}
}  // namespace eng

class CharacterManager;
class CustomizeUiManager;
class CustomizeMapUiItem;
class ModelUiItem;
class EffectUiManager;
class AnimUiItem;
class PetUiItem;
class GameManager;
class UserData;

class CustomizeManager : public eng::Component {
  public:
    // ---- Wired by the scene builder
    eng::Ref<CustomizeUiManager> uiManager;
    std::shared_ptr<const CustomizeData> customizeData;
    eng::Ref<CharacterManager> characterManager;
    std::shared_ptr<const AllModelData> allModelData;
    std::shared_ptr<const eng::Template> modelPrefab;  // carries a ModelUiItem
    eng::Ref<eng::Node> basicModelContainer, rubyModelContainer, adsModelContainer;
    eng::Ref<eng::ParticleSystem> changModelEffect;
    std::vector<eng::Ref<CustomizeMapUiItem>> mapItem;
    eng::Ref<eng::Node> mapHolder;
    std::shared_ptr<const eng::Template> notEnoughRubyEffect;  // carries a NotEnoughRubyEffect
    eng::Ref<eng::Node> notiHolder;
    /// Tile backgrounds for FREE, RUBY and ADS models.
    std::array<std::shared_ptr<eng::ui::Sprite>, 3> modelImg;
    std::shared_ptr<const eng::Template> animUiItemPrefab;  // carries an AnimUiItem
    eng::Ref<eng::Node> winItemContainer;
    std::shared_ptr<const eng::Template> petUiItemPrefab;  // carries a PetUiItem
    eng::Ref<eng::Node> petItemContainer;
    eng::Ref<eng::Node> walkItemContainer;
    std::shared_ptr<const eng::Template> effectItemPrefab;  // carries an EffectUiManager
    eng::Ref<eng::Node> bodyEffectItemContainer, blinkEffectItemContainer, footEffectItemContainer;

    // ---- Set by GetData
    GameManager* gameManager = nullptr;
    UserData* userData = nullptr;

    // ---- State
    /// The price refreshers of the still-locked priced tiles.
    eng::Event<> changeRubyAction;
    /// Tiles of RUBY models not yet owned: what the random buy draws from.
    std::vector<eng::Ref<ModelUiItem>> rubyModelList;
    eng::Ref<ModelUiItem> rubyModelToUnlock;
    eng::Ref<ModelUiItem> tempRubyModel;
    bool checkRandomDone = false;
    int randomTime = 15;
    /// Set once the model tiles are built; the loading overlay waits for it.
    bool loadMapDone = false;
    eng::Ref<eng::Node> currentMap;
    eng::Ref<ModelUiItem> tempSelectedItem;
    eng::Ref<ModelUiItem> tempDemoItem;
    int tempIdleId = 0;
    eng::Ref<AnimUiItem> tempWinItem, tempDemoWinItem;
    eng::Ref<PetUiItem> currentPetItem, currentDemoPetItem;
    eng::Ref<AnimUiItem> tempWalkItem, tempDemoWalkItem;
    eng::TimerId delayStopWalk = 0;
    eng::Ref<EffectUiManager> tempItemEffectBody, tempItemEffectBlink, tempItemEffectFoot;
    eng::Ref<EffectUiManager> tempDemoItemEffectBody, tempDemoItemEffectBlink, tempDemoItemEffectFoot;
    bool justSpawnNoti = false;

    /// Every rewarded ad of the scene asks through ShowRewardedAd; tests put their own ad here.
    std::function<bool(const std::string& placement, Tovan::AdsManager::AdAction success)> rewardedAds;

    // ---- Hand-over (the game manager, when the scene has loaded)
    void GetData(UserData& data, GameManager& manager);
    void StartShowData();
    /// Opens the map tab and lights the tile of `mapId` (the home screen's map banner sent the player).
    void OpenMapTab(int mapId);

    // ---- Models
    void CallChangeUserModel(const ModelData& modelData, ModelUiItem& modelUiItem);
    void CallViewDemoModel(const ModelData& modelData, ModelUiItem& modelUiItem);
    void OpenModelByAds(const ModelData& modelData, ModelUiItem& modelUiItem);
    /// A random not-owned RUBY model for `randomBuyCount` x 500 rubies, revealed after a roulette.
    void RandomBuyModel();
    static int RandomBuyPrice(int randomBuyCount) { return randomBuyCount * 500; }

    // ---- Effects
    void SelectEffect(int id, EffectType type, EffectUiManager& itemEffectManager);
    void UnSelectEffect(EffectType type);
    void SelectEffectDemo(int id, EffectType type, EffectUiManager& itemEffectManager);
    void UnlockEffect(int id, EffectType type, EffectUiManager& itemEffectManager);

    // ---- Win dances and walks
    void ChangeWinAnim(int index, AnimUiItem& item);
    void ShowDemoWinAnim(int index, AnimUiItem& item);
    void UnlockWinAnim(int index, AnimUiItem& item);
    /// The ruby unlock of a win-dance or walk tile, by the tile's kind.
    void UnlockWinAnimRuby(int index, AnimUiItem& item, int payValue);
    void ChangeWalkAnim(int index, AnimUiItem& item);
    void ShowDemoWalkAnim(int index, AnimUiItem& item);
    void UnlockWalkAnim(int index, AnimUiItem& item);
    void PlayWinAnim();
    void PlayWalkAnim();

    // ---- Pets
    void OnClickSelectPet(PetUiItem& item);
    void OnClickDemoPet(PetUiItem& item);
    void OnClickUnlockPet(PetUiItem& item);

    // ---- Maps
    void ChangeMap(int mapId);
    /// One more payment towards map `index`: owned at once, or after `adsWatchToUnlock` ads.
    void UnlockMap(int index);

    // ---- Rubies and the way home
    /// The floating notice, at most one each 0.25 s.
    void NotEnoughRuby();
    /// Takes `price` rubies when the balance covers it (equal is enough): the refreshers run, the
    /// record is saved and the counter redrawn. False, with the notice unless `quiet`, when short.
    bool SpendRubies(int price, bool quiet = false);
    void BackToHomeScene();

    /// Asks for a rewarded ad whose reward runs `success` while `owner` lives.
    bool ShowRewardedAd(const std::string& placement, eng::Ref<eng::Object> owner,
                        std::function<void()> success);
    void Save();
    float Balance() const;

  private:
    void LoadPlayerModel(const ModelData& modelData);
    void LoadPlayerAllEffect();
    void LoadSingleEffect(EffectType type);
    void LoadEffectDemo(EffectType type, int id);
    void RenderAllModelData();
    void SpawnEffectItem();
    void SpawnWinAnimItem();
    void SpawnWalkAnimItem();
    void SpawnPetItem();
    void OpenRubyModel(const ModelData& modelData, ModelUiItem& modelUiItem);
    void TurnOffWalk();
    void PlayIdle(int id);
    void StartWalk(int index);
    /// The dance just won, shown once: "Win {index}", then the show trigger.
    void ShowWonDance(int index);
    void SelectWinTile(int index, AnimUiItem& item);
    void SelectWalkTile(int index, AnimUiItem& item);
    eng::Animator* BodyAnimator() const;

    // Per effect kind: the owned array, the worn id and the selected and previewed tiles.
    int* CurrentEffect(EffectType type);
    int* ActiveEffect(EffectType type, int id);
    eng::Ref<EffectUiManager>* SelectedEffectTile(EffectType type);
    eng::Ref<EffectUiManager>* DemoEffectTile(EffectType type);

    static eng::Routine FlipIdleNextFrame(eng::Ref<CustomizeManager> self);
    static eng::Routine ShowRandom(eng::Ref<CustomizeManager> self, int steps);
    static eng::Routine UnLockRubyModel(eng::Ref<CustomizeManager> self);
};

/// "Body", "Blink" or "Foot".
const char* EffectKindName(EffectType type);
