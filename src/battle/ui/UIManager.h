#pragma once
// UIManager: the screens of the home and catwalk scene. The home side: first-game hints, the battle and
// ruby counters, the upgrade buttons, the reward buttons and popups, settings, the connectivity check and
// the popups that answer a refused rewarded ad. The battle side: the topic banner, the stop timer, likes
// and reactions, the judges' cards, the pre-battle reward popups, the win photo, the win and lose screens,
// the model offer and the topic progress. GamePlayManager drives it and it calls back into it; it is a
// plain component of the scene, reached through `GamePlayManager::uiManager`.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/defs/AllModelData.h"
#include "foundation/defs/CustomizeData.h"
#include "foundation/defs/Enums.h"
#include "foundation/util/AssetLinkUtils.h"

namespace eng {
class Node;
class ParticleSystem;
namespace ui {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace ui
}  // namespace eng

struct UserData;
class GamePlayManager;
class OnOffButton;
class RetryInternet;
class MultiRewardRuby;
class GetModelUI;

class UIManager : public eng::Component {
  public:
    eng::Ref<GamePlayManager> gamePlayManager;

    // ---- Home side (fields the battle controller and its neighbours touch)
    eng::Ref<eng::Node> uiHome;
    eng::Ref<eng::Node> uiDailyReward, uiOnlineReward, uiAchievement;
    eng::Ref<OnOffButton> btnSound, btnMusic;
    eng::Ref<RetryInternet> lostInternet;
    eng::Ref<eng::Node> noVideo;
    eng::Ref<eng::Node> uiNoInternetLoginTime;
    bool justLostInternet = false;

    // ---- Battle side
    eng::Ref<MultiRewardRuby> uiMultiRewardRuby;
    eng::Ref<GetModelUI> getModelUIPrefab;
    int petRewardID = -1;

    // ---- Home screen
    void ShowUIFirstTime();
    void ShowSuggestCustomizeUI();
    void OnClickSuggestCustomizeUI();
    void ShowSetting(bool sound, bool music);
    void RenderUserData(const UserData& userData);
    void RenderRuby(float rubies);
    void ShowUpgradeRuby(bool rubyEnough, int price, int level);
    void ShowUpgradeLike(bool rubyEnough, int price, int level);
    void OnClickUpgradeRuby(bool ads);
    void OnClickUpgradeLike(bool ads);
    void ActiveDaily();
    void ActiveOnline();
    void ActiveAchi();
    void OnClickDailyReward(bool state);
    void OnClickOnlineReward(bool state);
    void OnClickAchievement(bool state);
    void HideHomeUI();
    void OnClickStartGame();
    void OnClickGoHome();
    void OnClickGoCustomize();
    void OnClickGoQueenEvent();
    void OnClickSetting(bool state);
    void OnClickSound(bool turnOn);
    void OnClickVibra(bool turnOn);
    void ModifyConsenflow();
    void StartCheckingInternet();
    void OnClickRetryInternet();
    void ShowPopupLostInternet(bool state);
    void ShowPopupNoVideo(bool state);
    void SkipNextOpenAds();
    void FakeHidebannerActive(bool /*active*/) {}

    // ---- Battle and end screens
    void ShowTopic(const std::string& topic, const std::string& icon);
    void TurnOffTopic();
    void ShowLike();
    void HideLike();
    void LikeMoving();
    void ShowChoseTime(float seconds);
    void OnClickEquipNow();
    void RenderLike(int likes);
    void RenderLikeEffect(bool byTime);
    void SelectReaction(int index);
    void ResetSelectReaction();
    void ShowSelectReaction() {}
    void HideSelectReaction() {}
    void LoadReachtionTmp(const Tovan::Utilities::AssetReference& sprite);
    void ShowPoint(int point1, int point2, int point3);
    void LoadRewardItem(UserData& userData, const CustomizeData& customizeData);
    void LoadRewardPet(UserData& userData, const CustomizeData& customizeData);
    void OnClickClaimInGameReward(GamePlayRewardItem kind, int id, EffectType effectType);
    void OnClickNothankInGameReward();
    void OnClickPickPet();
    void OnClickIgnorePet();
    void ShowAttackTut();
    void OnClickAttackTutUI();
    void CaptureScreenEffect();
    void ShowCaptureScreenResult(std::shared_ptr<eng::ui::Sprite> photo);
    void ShowRuby();
    void HideRuby();
    void ThrowUIWinData(const std::string& stars, int rubies);
    void ShowUIWin();
    void HideUIWin();
    void ShowUILost();
    void OnClickGoToStep4();
    void OnClickGoToStep4Ads();
    void OnClickReplay();
    void OnClickNothankReplay();
    void ShowPopupGetModel(const ModelData& model);
    void ShowUINextTopicProgress(float nextProgress, const std::string& hideImg,
                                 const std::string& progressImg, const std::string& topicHideImg,
                                 const std::string& topicName);
    void OnClickUnlockTopicByAds();
    void ShowLikeAnim();
};
