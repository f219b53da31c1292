#include "battle/ui/UIManager.h"

// Not built yet: every operation does nothing.
#pragma GCC diagnostic ignored "-Wunused-parameter"
void UIManager::ShowUIFirstTime() {}
void UIManager::ShowSuggestCustomizeUI() {}
void UIManager::OnClickSuggestCustomizeUI() {}
void UIManager::ShowSetting(bool sound, bool music) {}
void UIManager::RenderUserData(const UserData& userData) {}
void UIManager::RenderRuby(float rubies) {}
void UIManager::ShowUpgradeRuby(bool rubyEnough, int price, int level) {}
void UIManager::ShowUpgradeLike(bool rubyEnough, int price, int level) {}
void UIManager::OnClickUpgradeRuby(bool ads) {}
void UIManager::OnClickUpgradeLike(bool ads) {}
void UIManager::ActiveDaily() {}
void UIManager::ActiveOnline() {}
void UIManager::ActiveAchi() {}
void UIManager::OnClickDailyReward(bool state) {}
void UIManager::OnClickOnlineReward(bool state) {}
void UIManager::OnClickAchievement(bool state) {}
void UIManager::HideHomeUI() {}
void UIManager::OnClickStartGame() {}
void UIManager::OnClickGoHome() {}
void UIManager::OnClickGoCustomize() {}
void UIManager::OnClickGoQueenEvent() {}
void UIManager::OnClickSetting(bool state) {}
void UIManager::OnClickSound(bool turnOn) {}
void UIManager::OnClickVibra(bool turnOn) {}
void UIManager::ModifyConsenflow() {}
void UIManager::StartCheckingInternet() {}
void UIManager::OnClickRetryInternet() {}
void UIManager::ShowPopupLostInternet(bool state) {}
void UIManager::ShowPopupNoVideo(bool state) {}
void UIManager::SkipNextOpenAds() {}
void UIManager::ShowTopic(const std::string& topic, const std::string& icon) {}
void UIManager::TurnOffTopic() {}
void UIManager::ShowLike() {}
void UIManager::HideLike() {}
void UIManager::LikeMoving() {}
void UIManager::ShowChoseTime(float seconds) {}
void UIManager::OnClickEquipNow() {}
void UIManager::RenderLike(int likes) {}
void UIManager::RenderLikeEffect(bool byTime) {}
void UIManager::SelectReaction(int index) {}
void UIManager::ResetSelectReaction() {}
void UIManager::LoadReachtionTmp(const Tovan::Utilities::AssetReference& sprite) {}
void UIManager::ShowPoint(int point1, int point2, int point3) {}
// Neither reward loader touches onShowEndGameHintPopup, petRewardID or the time scale, so the
// battle is not frozen and GamePlayManager is not told whether there was anything to offer.
void UIManager::LoadRewardItem(UserData& userData, const CustomizeData& customizeData) {}
void UIManager::LoadRewardPet(UserData& userData, const CustomizeData& customizeData) {}
void UIManager::OnClickClaimInGameReward(GamePlayRewardItem kind, int id, EffectType effectType) {}
void UIManager::OnClickNothankInGameReward() {}
void UIManager::OnClickPickPet() {}
void UIManager::OnClickIgnorePet() {}
void UIManager::ShowAttackTut() {}
void UIManager::OnClickAttackTutUI() {}
void UIManager::CaptureScreenEffect() {}
// The photo comes by value, so this call's share of the sprite is given up on return and
// captureImage keeps what it had.
void UIManager::ShowCaptureScreenResult(std::shared_ptr<eng::ui::Sprite> photo) {}
void UIManager::ShowRuby() {}
void UIManager::HideRuby() {}
void UIManager::ThrowUIWinData(const std::string& stars, int rubies) {}
void UIManager::ShowUIWin() {}
void UIManager::HideUIWin() {}
void UIManager::ShowUILost() {}
void UIManager::OnClickGoToStep4() {}
void UIManager::OnClickGoToStep4Ads() {}
void UIManager::OnClickReplay() {}
void UIManager::OnClickNothankReplay() {}
void UIManager::ShowPopupGetModel(const ModelData& model) {}
void UIManager::OnClickUnlockTopicByAds() {}
void UIManager::ShowLikeAnim() {}
// None of the texts is copied, so tempTopicImg and tempTopicName keep whatever they held before
// the call.
void UIManager::ShowUINextTopicProgress(float nextProgress, const std::string& hideImg,
                                        const std::string& progressImg, const std::string& topicHideImg,
                                        const std::string& topicName) {}
