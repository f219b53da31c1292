#pragma once
// GamePlayManager: the controller of the home and catwalk scene. It builds the home screen from the save
// record, turns it into a battle when the player taps start (or at once for a replay), runs the five
// choice stops, the judging and the finisher, pays the battle out and leaves the scene. It decides;
// UIManager draws. It stands on the scene object tagged "GamePlayManager", where the game manager finds
// it when the scene has loaded.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "battle/character/BattleStage.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Timers.h"
#include "engine/storage/DateText.h"
#include "foundation/defs/AllModelData.h"
#include "foundation/defs/ClipName.h"
#include "foundation/defs/CustomizeData.h"
#include "foundation/defs/Enums.h"
#include "foundation/defs/QueenEventData.h"
#include "foundation/defs/TopicData.h"
#include "services/ads/AdAction.h"

namespace Tovan {
class GameSettings;
}
namespace eng {
class Camera;
class Node;
struct Template;
namespace ui {
class Button;
struct Sprite;
}  // namespace ui
}  // namespace eng

class UserData;
class GameManager;
class CharacterManager;
class Character;
class Player;
class Bot2;
class ItemManager;
class ScoreManager;
class UIManager;
class MapManager;
class Map;
class GamePlaySound;
class MyCameraShake;
class UiAttackAnimPanel;
class FakeLiveManager;
class CrownEvent;
class UINextConceptHome;
class MapBanner;
class ScreenshotHandler;
class DailyRewardManager;
class OnlineRewardManager;
class AchievementManager;

/// The map banners: one record a map that can be advertised.
struct MapBP {
    int id = 0;
    std::string mapName;
    std::string spr;  // the banner picture's asset key
};

struct BannerPopupSO {
    std::vector<MapBP> mapBanner;
};

class GamePlayManager : public eng::Component, public BattleStage {
  public:
    std::shared_ptr<const TopicData> topicData;
    Topic topic;
    Tovan::GameSettings* gameSettings = nullptr;
    std::shared_ptr<const QueenEventData> queenEventData;
    eng::Ref<CharacterManager> characterManager;
    eng::Ref<ItemManager> itemManager;
    eng::Ref<ScoreManager> scoreManager;
    eng::Ref<UIManager> uiManager;
    eng::Ref<MapManager> mapManager;
    eng::Ref<GamePlaySound> gamePlaySound;
    std::shared_ptr<const CustomizeData> customizeData;
    eng::Ref<DailyRewardManager> dailyRewardManager;
    eng::Ref<OnlineRewardManager> onlineRewardManager;
    eng::Ref<AchievementManager> achievementManager;
    eng::Ref<eng::Node> _playerCamera;
    float characterShowTime = 0.5f;
    eng::Ref<Bot2> bot;
    eng::Ref<Player> player;
    std::vector<eng::Ref<eng::Node>> botPos;
    float choseTime = 8;
    std::vector<eng::Ref<eng::Node>> uiItems;  // the four slots on screen
    std::vector<glm::vec3> itemPos;            // the four slot positions, dealt anew at each stop
    std::vector<eng::Ref<eng::Node>> uiItemsHolder;
    eng::Ref<eng::Node> uiItemPanel;
    eng::Ref<eng::Node> uiLockItemPanel;
    std::shared_ptr<const AllModelData> allModelData;
    std::vector<std::shared_ptr<eng::ui::Sprite>> characterNameImg;  // 0 the player's plate, 1 the bot's
    eng::Ref<eng::Node> winPosition;
    eng::Ref<UiAttackAnimPanel> uiAttackAnim;
    eng::Ref<MyCameraShake> myCameraShake;
    eng::Ref<eng::Node> deleteHolder;
    eng::Ref<FakeLiveManager> fakeLiveManager;
    eng::Ref<CrownEvent> crownEvent;
    eng::Ref<UINextConceptHome> uiNextConceptHome;
    bool isLiveGame = false;
    bool isReplayGame = false;
    bool isSpecialGame = false;
    std::vector<BotIQ> botIQs;
    std::vector<std::string> botNameCloneList;
    eng::Ref<GameManager> gameManager;
    UserData* userData = nullptr;  // the game manager's record
    bool loadMapDone = false;
    bool hadInternet = false;
    int popup_reward_time = 0;
    int popup_reward_win_time = 0;
    bool popup_reward_state = false;
    eng::DateTime startGameTime{};
    int logChoseItemFirstTime = 0;
    bool fakeLoadingDone = false;
    bool onShowEndGameHintPopup = false;
    eng::Ref<Map> currentMap;
    int bonusStar = 0;
    eng::TimerId choseItemRoutine = 0;
    int tempIndex = -1;
    int tempItemScore = -1;
    int sessionRuby = 0;
    std::shared_ptr<const eng::Template> rubyPrefab;
    eng::Ref<eng::Node> spawnPos, walletPos;
    glm::vec3 wayPoints[2]{};
    std::shared_ptr<const eng::Template> starPrefab;
    eng::Ref<eng::Node> StarContent;
    eng::Ref<eng::Camera> worldCam, uiCam;
    eng::Ref<eng::Node> starEndPos;
    int like = 0;
    eng::TimerId addLike = 0;
    bool showUIDone = false;
    eng::Ref<eng::ui::Button> dressRoomBtn, instaBtn;
    eng::Ref<ScreenshotHandler> screenshot;
    std::shared_ptr<const BannerPopupSO> bannerPopup;
    eng::Ref<MapBanner> mapBanner;

    bool isPlayGame() const { return isPlayGame_; }

    // ---- Rewarded ads: every reward of the battle asks through here
    /// Asks for a rewarded ad; true when a show was queued. Empty: the game's ad policy.
    std::function<bool(const std::string& placement, Tovan::AdsManager::AdAction success)> rewardedAds;
    bool ShowRewardedAd(const std::string& placement, eng::Ref<eng::Object> owner,
                        std::function<void()> success);

    // ---- Home load and battle start
    void GetData(UserData& record, GameManager& gameManager, Tovan::GameSettings& gameSettings,
                 int popupRewardTime, int popupRewardWinTime, bool popupRewardState);
    void GetTopicData(const Topic* topic, std::shared_ptr<const TopicData> topics,
                      std::shared_ptr<const QueenEventData> queenEventData);
    void ShowMapBanner();
    void StartGame();
    void UpgradeRubyBonus(bool ads);
    void UpgradeLikeBonus(bool ads);
    void ShowSuggestCustomizeDone();
    void LoadPlayerModel(bool loadHair);
    void LoadPlayerEffect();
    void LoadPlayerAnim();
    void ShowMapProgress() {}

    // ---- Sounds
    void ChangeSoundState(bool state);
    void ChangeMusicState(bool state);
    void PlaySound(ClipName clip);

    // ---- Battle opening
    void PlayerReady();
    void ResetPlayerMoldel();
    void ClosePopupReward();
    void ClaimInGameReward(GamePlayRewardItem kind, int id, EffectType effectType);

    // ---- Choice stops
    void StartChoseEvent();
    void ClickedItem(eng::Node* item, int order, int slot);
    void EquipItemNow();
    void AddItemToIventory(const std::string& itemName);
    /// Adds the items a stop offers for free to the record's list, saving it once when any was new.
    void AddItemsToFreeInventory(const std::vector<std::string>& itemNames);
    void AddLikeByItem(int score, int likeLevel);
    void EndChoseItem();
    void ChoseWithCeleb();

    // ---- Judging and finisher
    void RateFashionEvent();
    void SpawnStar(Character& character, int startKind, glm::vec3 startPosition);
    void PlayerWin();
    void ShowAttackTut();
    void ShowAttackTutDone();

    // ---- Battle end
    void SummaryGamePlaySession();
    void WinHandle();
    void GetRuby();
    void GetRubyReward(float multiplier);
    void GotoStep4();
    void ClaimModelReward(int modelId);
    void SummaryGamePlaySessionDone();
    void UnlockTopicByAds();
    void ReplayTopic();
    void CombackHome();
    void GoCustomize();
    void GoQueenEvent();
    void LoseGame();
    void UICallClaimWinReward(int kind, int index, EffectType effectType, int animKind);

    // ---- Spare operations: nothing in the battle calls them; they stay for controls and tools
    void LoadItem();                   // loads the next stop's items
    void ResetItem();                  // the item panel goes out
    void CharacterStartChoseEvent();   // both models slow down as at a stop
    void CharacterStopChoseEvent();    // and walk on at full speed
    void CameraStartShowEventStep2();  // the verdict at once
    void CameraStartShowEventDone() {}
    void RateFashionDoneNow() {}  // the wait it restarted never led anywhere
    /// Adds this battle's queen stars to the record at once.
    void GetStarReward();
    /// 10 rubies a level, plus 200 for an odd rank.
    static int GetExactlyRubyReward(int rank, int level);
    /// Plays the new-map clip once the end screens are finished.
    void PlayNextMapSound();
    void DelayTurnOffNative(float delay);
    /// Shows the native panel at its first battle place after `delay`.
    void DelayTurnOnNative(float delay);
    void CompareDone();
    void CameraStartShowEventStep4();
    /// Spins the opponent's name through the roulette again.
    void RandomBotModel();
    /// Sends the opponent off when no popup is up.
    void SpawnBotDone();
    /// A whole number from 0 to `max` - 1 other than the last one drawn (`tempIndex`), kept there.
    int randomIndex(int max);
    /// Fills `botIQs` with the strengths that suit the record's battle count.
    void AddBotType();

    // ---- BattleStage: what a finisher asks of the battle
    eng::Node* PlayerCamera() override;
    void PlayCameraShake() override;
    void CaptureScreen() override;

    // ---- Steps the operations above share (public for the screens' and the tests' sake)
    void RefreshUpgradeButtons();
    /// Whether the summary has run in this battle.
    bool summaryDone() const { return summaryDone_; }
    /// Rubies on their way to the wallet, not yet credited.
    float rubiesInFlight() const { return rubiesInFlight_; }
    /// Whether the verdict has been given, and whom it favoured.
    bool verdictGiven() const { return verdictGiven_; }
    bool playerWon() const;

  protected:
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

  private:
    // Home
    void HomeLoad();
    void OpenDailyPopupWhenLoaded();
    void GoToScene(int sceneIndex);
    void Save();
    /// Pays for an upgrade through the rewarded ad at `placement` or with `price` rubies, then runs
    /// `raise`; true when rubies were spent.
    bool PayForUpgrade(bool ads, const char* placement, int price, const char* what,
                       std::function<void()> raise);
    // Opening
    void LoadPopupReward();
    void SpawnBot(int spawnPoint);
    BotIQ RandomBotIQ();
    eng::Routine SpinBotName(int turns);
    void DressBotAs(const std::string& name);
    void LoadBotAnim();
    eng::Routine WalkOff();
    eng::Routine WalkOnWhenDressed();
    void AddLikeByTime();
    // Stops
    void EndStop();
    eng::Routine TextReaction(int score);
    // Judging
    void CameraTour();
    eng::Routine ShowPoints(int who);
    void WinActionEvent();
    // Ending
    void PayRubies(float total, int icons);
    void CreditInFlightRubies();
    void LoadGetModelReward();
    void GrantWinReward(int kind, int index, EffectType effectType, int animKind);
    void CheckPoint(int prefix, int index);

    bool isPlayGame_ = false;
    bool playerReady_ = false;
    bool walkOffStarted_ = false;
    bool walkingOff_ = false;  // the models have been sent down the runway
    bool judgingStarted_ = false;
    bool verdictGiven_ = false;
    bool summaryDone_ = false;
    bool summaryRaisedBasicTopic_ = false;
    bool stopOpen_ = false;
    bool photoTaken_ = false;
    bool wayOutDone_ = false;
    float rubiesInFlight_ = 0;
    int creditRound_ = 0;  // advances when the rubies in flight are credited before they land
    eng::TimerId summaryTimer_ = 0;
};
