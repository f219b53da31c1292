#pragma once
// OnlineRewardManager: gifts for time spent in the game, a fixed row of stages. Each stage's wait runs
// from the launch or, after a claim, from that claim; once it is over the home button reads "CLAIM!" and
// the stage is claimed by watching a rewarded ad. A claim pays its rewards, shows them in the
// received-reward popup, tells the achievement rows about items (`sendNotiUnlockItem`) and starts the
// next stage's wait. After the last stage the popup shows that all are claimed.
//
// The wait's start (`GameManager::requireTime`) is not saved: a relaunch before a stage is due starts its
// wait again, while a stage that was due stays claimable (`UserData::onlineCountdownDone`).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/storage/DateText.h"
#include "foundation/defs/Enums.h"

namespace eng {
class Node;
struct Template;
namespace ui {
class Text;
}
}  // namespace eng
struct OnlineRewardData;
class GamePlayManager;
class UserData;

class OnlineRewardManager : public eng::Component {
  public:
    /// The online gifts of the home scene: the first one created in a scene takes it.
    static eng::Ref<OnlineRewardManager> Instance;

    // ---- Set by the scene builder
    std::shared_ptr<const OnlineRewardData> onlineRewardData;
    std::shared_ptr<const eng::Template> itemPrefab;  ///< a reward card
    eng::Ref<eng::Node> itemParent;                   ///< the current stage's cards
    eng::Ref<eng::Node> rewardReady;                  ///< the badge on the home button
    eng::Ref<eng::ui::Text> countDownTimeTmpHome, countDownTimeTmpPopup;
    eng::Ref<eng::Node> tmpClaimIn, btnClaim, imgClaimed;
    eng::Ref<eng::Node> uiOnlineReward, uiClaimAll, rewardPopup, rewardItemContain;
    eng::Ref<eng::ui::Text> title1, title2;
    /// One mark a stage on the popup's strip; each has children "done" and "current".
    std::vector<eng::Ref<eng::Node>> stageMarks;

    // ---- State
    UserData* userData = nullptr;
    eng::Ref<GamePlayManager> gamePlayManager;
    eng::DateTime requireTime{};  ///< when the current stage is due
    bool triggerShowLoadingTime = false;
    bool justClaimReward = false;
    eng::Event<const std::string&> sendNotiUnlockItem;

    /// Stores the record and the controller, sets the due time and shows the current stage.
    void OnlineRewardGetData(UserData& record, GamePlayManager& gamePlayManager);
    /// The claim button: asks for the rewarded ad that pays the current stage.
    void OnClickClaim();
    void OnClickClose();
    /// Closes the received-reward popup.
    void OnClickCloseReward();
    void SendNotiHadReward(const std::string& itemName);

    static eng::DateTime AddedTime(eng::DateTime currentDatetime, float hours, float minutes, float second);
    void LoadRewardItem(int stage);
    void LoadRewardCountDownTime();
    void ReadyToClaim();
    void ClickClaimReward(int stage);
    void UnlockEffect(int id, EffectType type);
    void ResetOnlineReward();

  protected:
    void Awake() override;
    void FixedUpdate() override;

  private:
    static eng::Routine ResetWhenClosePopup(eng::Ref<OnlineRewardManager> self);
    void ShowStageMarks(int stage);
    void Save();
    eng::DateTime WallNow() const;
};
