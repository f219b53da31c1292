#pragma once
// DailyRewardManager: the login calendar of the home screen. One tile a day, counted by local date from
// the day the save record was made; each day that has come can be claimed once, in any order, some of
// them for a rewarded ad. A claim pays its rewards, shows them in the received-rewards popup and tells
// the achievement rows about every item it gave (`sendNotiUnlockItem`).
//
// The battle controller hands the record over on every home load (DailyRewardGetData), which opens the
// days that have come and builds the tiles. The scene builder provides the templates and nodes.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/defs/Enums.h"

namespace eng {
class Node;
struct Template;
}  // namespace eng
struct DailyRewardData;
class DailyRewardDay;
class GamePlayManager;
class UserData;

/// The callback of a granted item: its name.
using NotifyUnlockItem = void(const std::string& itemName);

class DailyRewardManager : public eng::Component {
  public:
    /// The calendar of the home scene: the first one created in a scene takes it.
    static eng::Ref<DailyRewardManager> Instance;

    // ---- Set by the scene builder
    std::shared_ptr<const DailyRewardData> dailyRewardData;
    std::shared_ptr<const eng::Template> dayPrefab;  ///< a tile, carrying a DailyRewardDay
    eng::Ref<eng::Node> dayParent;
    eng::Ref<eng::Node> dayItemParent;  ///< the selected day's reward cards
    std::shared_ptr<const eng::Template> rewardItem;
    eng::Ref<eng::Node> rewardReady;  ///< the ready badge on the home button
    eng::Ref<eng::Node> itemRewardParent;
    eng::Ref<eng::Node> uiPopupReward;

    // ---- State
    std::vector<eng::Ref<DailyRewardDay>> dailyRewardDays;
    eng::Ref<DailyRewardDay> selectedDay;
    UserData* userData = nullptr;
    eng::Ref<GamePlayManager> gamePlayManager;
    eng::Event<const std::string&> sendNotiUnlockItem;

    /// Stores the record and the controller and builds the calendar (every home load). The days that
    /// have come are opened here but saved only with the record's next save.
    void DailyRewardGetData(UserData& record, GamePlayManager& gamePlayManager);
    /// Shows day `dayIndex`'s rewards as cards.
    void LoadSelectedDayReward(int dayIndex);
    /// Pays day `dayIndex`, marks it received and shows the received-rewards popup.
    void ClickClaimReward(int dayIndex);
    /// Closes the received-rewards popup.
    void OnClickCloseReward();
    void UnlockEffect(int id, EffectType type);
    /// Raises `sendNotiUnlockItem` with `itemName`.
    void SendNotiHadReward(const std::string& itemName);
    /// Today's index in the calendar (negative when the clock lies before the record's creation).
    int Today() const;

  protected:
    void Awake() override;

  private:
    void LoadDayReward();
    void RefreshBadge();
};
