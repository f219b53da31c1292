#pragma once
// DailyRewardDay: one tile of the daily calendar, and DailyDayItem, one reward line inside it. A tile
// shows its day's state: received (a tick), claimable (a button), claimable for an ad (a gold button),
// the next day (a countdown to midnight, after which it turns claimable) or further ahead (a lock).

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/storage/DateText.h"

namespace eng {
class Node;
struct Template;
namespace ui {
class Image;
class Text;
struct Sprite;
}  // namespace ui
}  // namespace eng
class DailyRewardManager;

/// How a tile shows its day.
enum class DailyState { Received, Claim, Reward, Waiting, None };

class DailyDayItem : public eng::Component {
  public:
    eng::Ref<eng::ui::Image> itemIcon;
    eng::Ref<eng::ui::Image> rubyIcon;
    eng::Ref<eng::ui::Text> rubyTmp;
    eng::Ref<eng::ui::Text> nameTmp;

    /// A picture reward: its picture, loaded by key, and its caption.
    void SetItemReward(const std::string& pictureKey, const std::string& caption);
    /// Rubies: the ruby icon, the amount and "Diamonds".
    void SetRubyReward(const std::string& amount);
};

class DailyRewardDay : public eng::Component {
  public:
    eng::Ref<DailyRewardManager> dailyRewardManager;
    int dayIndex = 0;
    // ---- Set by the scene builder: what each state shows
    eng::Ref<eng::Node> receivedImg, claimBtn, rewardAds, claimIn, lockImg;
    eng::Ref<eng::ui::Text> timeTmp;
    eng::Ref<eng::ui::Text> dayName;
    std::shared_ptr<const eng::Template> dayItemPrefab;  ///< a reward line, carrying a DailyDayItem
    eng::Ref<eng::Node> dayItemHolder;
    eng::Ref<eng::Node> selectedMark;  ///< the outline of the tile whose rewards show
    // ---- State
    bool activeWaitingTime = false;
    eng::DateTime endDay{};
    DailyState currentState = DailyState::None;

    /// Fills the tile for day `dayIndex`: its number, its reward lines and its state.
    void LoadDayData(int dayIndex, DailyRewardManager& manager);
    void LoadDayItem();
    /// The state of the day's saved claim state (the next day waits, later ones are locked).
    void ReloadDay();
    void LoadDayState(DailyState state);
    void LoadWaitingTime();
    void SetSelected(bool on);

    // ---- The tile's buttons
    void OnClickSelect();
    void OnClickClaim();
    void OnClickRewardAds();

  protected:
    void FixedUpdate() override;
};
