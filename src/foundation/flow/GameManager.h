#pragma once
// GameManager: the one long-lived hub of the game. It keeps the save record, drives the road between
// scenes (every change passes through the transition scene), hands each main scene's controller the
// record and itself, and holds the per-run state that other parts read. None of that state is saved.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/storage/DateText.h"
#include "foundation/defs/GameDefinitions.h"
#include "foundation/flow/TopicChoice.h"
#include "foundation/save/UserData.h"

namespace Tovan {
class GameSettings;
}
namespace eng {
class Scene;
}
class SoundManager;
class ChangeSceneManager;
class LoadingSceneManager;
class Map;
class GamePlayManager;
class QueenEventManager;
class CustomizeManager;

class GameManager : public eng::Component {
  public:
    /// Scene build indices and the tags their controllers carry.
    static constexpr int kBootScene = 0, kHomeScene = 1, kCustomizeScene = 2, kQueenEventScene = 3,
                         kTransitionScene = 4, kDressRoomScene = 5, kPhotoFeedScene = 6;

    static eng::Ref<GameManager> Instance;

    // ---- Wired by the scene builder, except where said
    eng::Ref<GamePlayManager> gamePlayManager;        // set when the home scene loads
    eng::Ref<QueenEventManager> queenEventManager;    // set when the queen road loads
    eng::Ref<CustomizeManager> customizeManager;      // set when the customize scene loads
    eng::Ref<ChangeSceneManager> changeSceneManager;  // set when the transition scene loads
    eng::Ref<LoadingSceneManager> loadingSceneManager;
    eng::Ref<SoundManager> soundManager;
    std::shared_ptr<const TopicData> topicData;
    Tovan::GameSettings* gameSettings = nullptr;
    std::shared_ptr<const QueenEventData> queenEventData;
    /// The save record, loaded at creation.
    UserData userData;
    std::shared_ptr<const AnimUsing> animUsings;

    // ---- Per-run state
    eng::DateTime loginAppTime{};
    bool loginApp = false;
    bool fakeLoading = false;
    eng::DateTime requireTime{};
    bool enablePopupDaily = false;
    bool justPlayGame = false;
    bool aoaShow = false;
    int tempSceneIndex = 1;
    int playCount = 0;
    /// The `Map` on the root of the home scene's instantiated map, once loaded.
    eng::Ref<Map> currentMap;
    int mapIdSelected = 0;
    bool startShowMapTab = false;

    /// Whether `userData` has been loaded.
    bool hasUserData = false;
    /// Bounds the save record's ids are repaired against when it is loaded.
    UserData::Limits saveLimits;

    // ---- Operations
    /// Stores the whole record; does nothing until it has been loaded.
    void SaveUserData();
    /// Loads the record (a first-launch one when none is stored) and logs it whole as JSON.
    void LoadUserData();
    /// Stores the target and opens the transition scene, which then opens the target.
    void CallLoadScene(int sceneIndex);
    /// The road to `tempSceneIndex`: opens the transition scene, which then opens the target. Callers
    /// that set `tempSceneIndex` themselves start it on the game manager (or call StartLoadLoadingScene).
    static eng::Routine LoadLoadingScene(eng::Ref<GameManager> self);
    void StartLoadLoadingScene();
    void MapBannerGetNow(int mapId);
    /// Updates the topic pools and picks the next battle's topic (see TopicChoice.h).
    TopicChoice SelectTopic();
    /// Loads "Map/Map_{id}.prefab" and places it; a failed map other than 1 falls back once to map 1.
    void LoadMap(int mapId);
    int RandomTopic(int maxValue);
    /// Offers the locked-map banner once every `play_count_show_banner_map` battles of a run.
    void ShowMapBanner();
    /// Asks the ad policy to show the banner.
    void ToggleBannerOn();
    /// The queen road's hand-over: its controller gets the record and this, then shows and builds.
    static eng::Routine SendQueenEventData(eng::Ref<GameManager> self);
    void ShowQueenEvenData();
    void ShowQueenEvenMap();
    /// The customize scene's screen, built from the record.
    void ShowCustomizeData();
    /// Opens the customize scene's map tab on the map the banner offered, once.
    void ShowMapTab();

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

  private:
    /// What the home scene is given each time it loads: the session mark, its map, the next topic and
    /// the map's music.
    static eng::Routine HomeHandOver(eng::Ref<GameManager> self);
    /// What the customize scene is given each time it loads: the record, then its screen and, when the
    /// map banner sent the player, the map tab.
    static eng::Routine SendCustomizeData(eng::Ref<GameManager> self);
    void OnSceneLoaded(eng::Scene& scene);
    void ReleaseOtherMaps();
    eng::DateTime Now() const;

    bool kept_ = false;
    std::uint64_t sceneLoadedSubscription_ = 0;
    std::uint64_t bannerEventSubscription_ = 0;
    std::uint64_t sceneLoads_ = 0;  // scenes loaded so far: tells a late map load from a current one
};
