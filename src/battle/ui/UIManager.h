#pragma once
// UIManager: the screens of the home and catwalk scene. The home side: first-game hints, the battle and
// ruby counters, the upgrade buttons, the reward buttons and popups, settings, the connectivity check and
// the popups that answer a refused rewarded ad. The battle side: the topic banner, the stop timer, likes
// and reactions, the judges' cards, the pre-battle reward popups, the win photo, the win and lose screens,
// the model offer and the topic progress. GamePlayManager drives it and it calls back into it; it is a
// plain component of the scene, reached through `GamePlayManager::uiManager`.
//
// The home side's bodies are in UIManagerHome.cpp, the battle side's in UIManagerBattle.cpp and the end
// screens' in UIManagerEnd.cpp. The rules they show (ruby texts, upgrade faces, reward cards, progress
// numbers) are plain functions in UiRules.h.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Timers.h"
#include "foundation/defs/AllModelData.h"
#include "foundation/defs/CustomizeData.h"
#include "foundation/defs/Enums.h"
#include "foundation/messaging/Notification.h"
#include "foundation/util/AssetLinkUtils.h"

namespace eng {
class Node;
struct Template;
namespace ui {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace ui
}  // namespace eng

class UserData;
class GamePlayManager;
class OnOffButton;
class RetryInternet;
class MultiRewardRuby;
class GetModelUI;

class UIManager : public eng::Component {
  public:
    using Sprite = std::shared_ptr<eng::ui::Sprite>;

    eng::Ref<GamePlayManager> gamePlayManager;

    // ---- Home side
    eng::Ref<eng::Node> uiHome;  // its children are the home screen's parts, in order
    eng::Ref<eng::Node> tapToPlayTmp, fingerAnim;
    eng::Ref<eng::ui::Text> battleCount, tmpTopicBattleCount;
    std::vector<eng::Ref<eng::ui::Text>> rubyTmp;
    eng::Ref<eng::Node> rubtTrans;
    eng::Ref<eng::Node> suggestCustomizeUI;
    eng::Ref<eng::Node> btnDaily, btnOnline, btnAchi;
    eng::Ref<eng::Node> uiDailyReward, uiOnlineReward, uiAchievement;
    eng::Ref<eng::Node> upgradeRubyRuby, upgradeRubyAds, upgradeLikeRuby, upgradeLikeAds;
    eng::Ref<eng::ui::Text> upgradeRubyTmp, upgradeLikeTmp, bonusRubyLevel, bonusLikeLevel;
    eng::Ref<eng::Node> uiSetting;
    eng::Ref<OnOffButton> btnSound, btnMusic;
    eng::Ref<eng::ui::Button> modifyConsenflowBtn;
    eng::Ref<RetryInternet> lostInternet;
    eng::Ref<eng::Node> noVideo;
    eng::Ref<eng::Node> uiNoInternetLoginTime;
    eng::Ref<eng::ui::Button> retryInternetBtn;
    bool justLostInternet = false;

    // ---- Battle side
    eng::Ref<eng::ui::Image> choseTimeFill;
    eng::Ref<eng::Node> uiTopic, uiTopicSoul;
    std::function<void()> uiTopicAnim;  // the banner's own flourish once it has arrived
    eng::Ref<eng::ui::Text> tmpTopic;
    std::vector<Sprite> topicRandomImage;
    eng::Ref<eng::ui::Image> topicIcon;
    eng::Ref<eng::Node> pointHolder, point1, point2, point3;
    eng::Ref<eng::ui::Text> tmpPoint1, tmpPoint2, tmpPoint3;
    eng::Ref<eng::Node> sessionLike;
    eng::Ref<eng::ui::Text> tmpSessionLike;
    // The like counter's bursts: likes from a pick, likes from time.
    std::function<void()> sessionLikeChoseEffect, sessionLikeCircleEffect;
    eng::Ref<eng::ui::Image> reactionTmp, selectReactionImg;
    std::vector<Sprite> reactionIcon;  // entry 4 is the neutral face
    eng::Ref<eng::Node> attackTutUI;
    std::shared_ptr<const eng::Template> gamePlayRewardItemPrefab;  // carries a GamePlayGetRewardItem
    eng::Ref<eng::Node> gamePlayRewardParent, gamePlayRewardUI, gamePlayPetUI, petpanel;
    eng::Ref<eng::ui::Image> petIcon;
    eng::Ref<eng::Node> petParent;
    eng::Ref<eng::Node> uiWin, noThanksBtn;
    eng::Ref<eng::ui::Text> winRubyRewardTmp;
    eng::Ref<MultiRewardRuby> uiMultiRewardRuby;
    eng::Ref<eng::Node> uiLose;
    eng::Ref<GetModelUI> getModelUIPrefab;
    eng::Ref<eng::Node> modelBlackPanel;
    eng::Ref<eng::Node> uiNextTopic;
    eng::Ref<eng::ui::Text> topicProgressTmp;
    eng::Ref<eng::Node> topicProgressBgImg;
    eng::Ref<eng::ui::Image> topicProgressHide, topicProgressFill, nextTopicImg;
    eng::Ref<eng::Node> topicAdsUnlockButton, topicNothanksBtn, topicUnlockButton;
    eng::Ref<eng::Node> uiInsta;
    eng::Ref<eng::ui::Image> whitePanel;
    eng::Ref<eng::Node> instaResult;
    eng::Ref<eng::ui::Image> captureImage;
    eng::Ref<eng::Node> captureObj, iconPos;
    int petRewardID = -1;
    std::string tempTopicImg, tempTopicName;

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
    void InternetChecking();
    void OnClickRetryInternet();
    void OnRewardedAdNotAvailable(const Tovan::Utilities::Notification& message);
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
    void ShowPoint(int p1, int p2, int p3);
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
    void ShowUiOpenNextTopic(const std::string& topicName, const std::string& topicImg);
    void ShowLikeAnim();

    /// A pre-battle reward popup has begun to close: its buttons grant nothing more.
    bool rewardPopupClosing() const { return rewardPopupClosing_; }

    UIManager();

  protected:
    void Start() override;
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;

  private:
    void ShowUpgrade(eng::Node* rubyFace, eng::Node* adsFace, eng::ui::Text* priceLabel,
                     eng::ui::Text* levelLabel, bool rubyEnough, int price, int level);
    void ToggleRewardPopup(eng::Node* popup, bool state, const char* visitEvent);
    /// The reward popups' buttons give the battle its time back before they animate.
    void UnfreezeBattle();
    void SwapReactionFace(int index, float delay);
    void PopIn(eng::Node& popup, bool freezeAfter);
    void ClosePopupReward(eng::Node& popup);
    /// Shows the picture stored under `key` in `image` once it has loaded.
    void LoadSprite(eng::ui::Image* image, const std::string& key);
    void CountProgress(float from, float to);
    void AfterProgressFilled(float nextProgress, const std::string& topicName);
    void PulseUnlockButton();
    /// The needle's multiplier now (1.5 without a needle).
    float NeedleMultiplier() const;
    /// The end screens' rewarded ad, placement by the needle; `grant` runs once, on the first success.
    void AskEndScreenAd(bool UIManager::*answered, std::function<void()> grant);

    eng::TimerId internetCheck_ = 0;
    bool rewardPopupClosing_ = false;
    bool winAnswered_ = false, loseAnswered_ = false, progressUnlocked_ = false;
    float pointHolderHomeY_ = 0;
    bool pointHolderHomeSet_ = false;
};
