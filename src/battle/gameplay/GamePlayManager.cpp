/*
 * Gives GamePlayManager operations, from the battle's start to the way home, bodies that return at
 * once. A caller goes straight on to its next step: no field changes, no timer or routine starts
 * and nothing is saved here. The parameters keep their names, which is why the unused-parameter
 * warning is turned off.
 */
#include "battle/gameplay/GamePlayManager.h"

// Not built yet: every operation does nothing.
#pragma GCC diagnostic ignored "-Wunused-parameter"
void GamePlayManager::ShowMapBanner() {}
void GamePlayManager::StartGame() {}
void GamePlayManager::UpgradeRubyBonus(bool ads) {}
void GamePlayManager::UpgradeLikeBonus(bool ads) {}
void GamePlayManager::ShowSuggestCustomizeDone() {}
void GamePlayManager::LoadPlayerModel(bool loadHair) {}
// ClaimInGameReward calls this after it has written the new effect to the record, so the claim is
// still saved.
void GamePlayManager::LoadPlayerEffect() {}
void GamePlayManager::LoadPlayerAnim() {}
void GamePlayManager::ChangeSoundState(bool state) {}
void GamePlayManager::ChangeMusicState(bool state) {}
// The judging asks for its time-up, win and lose clips through here; the request ends without
// touching gamePlaySound.
void GamePlayManager::PlaySound(ClipName clip) {}
void GamePlayManager::PlayerReady() {}
void GamePlayManager::ResetPlayerMoldel() {}
void GamePlayManager::ClosePopupReward() {}
void GamePlayManager::ClaimInGameReward(GamePlayRewardItem kind, int id, EffectType effectType) {}
void GamePlayManager::StartChoseEvent() {}
void GamePlayManager::ClickedItem(eng::Node* item, int order, int slot) {}
void GamePlayManager::EquipItemNow() {}
void GamePlayManager::AddItemToIventory(const std::string& itemName) {}
void GamePlayManager::AddItemToFreeInventory(const std::string& itemName) {}
void GamePlayManager::AddLikeByItem(int score, int likeLevel) {}
void GamePlayManager::EndChoseItem() {}
void GamePlayManager::ChoseWithCeleb() {}
void GamePlayManager::RateFashionEvent() {}
void GamePlayManager::SpawnStar(Character& character, int startKind, glm::vec3 startPosition) {}
void GamePlayManager::PlayerWin() {}
void GamePlayManager::ShowAttackTut() {}
void GamePlayManager::ShowAttackTutDone() {}
// WinActionEvent's timer lands here, 10 s after a win or 5 s after a loss, and summaryDone_ stays
// as it was.
void GamePlayManager::SummaryGamePlaySession() {}
void GamePlayManager::WinHandle() {}
void GamePlayManager::GetRuby() {}
void GamePlayManager::GetRubyReward(float multiplier) {}
void GamePlayManager::GotoStep4() {}
void GamePlayManager::ClaimModelReward(int modelId) {}
void GamePlayManager::SummaryGamePlaySessionDone() {}
void GamePlayManager::UnlockTopicByAds() {}
void GamePlayManager::ReplayTopic() {}
void GamePlayManager::CombackHome() {}
void GamePlayManager::GoCustomize() {}
void GamePlayManager::GoQueenEvent() {}
void GamePlayManager::LoseGame() {}
void GamePlayManager::UICallClaimWinReward(int kind, int index, EffectType effectType, int animKind) {}
void GamePlayManager::GetData(UserData& userData, GameManager& gameManager, Tovan::GameSettings& gameSettings,
                              int popupRewardTime, int popupRewardWinTime, bool popupRewardState) {}
