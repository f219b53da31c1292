#pragma once
// Achievements: one row a topic with two gifts, one for playing the topic three times and one for owning
// its five collectible items. Rows of unlocked topics come first, locked ones follow under a lock. The
// badge on the home button shows while a gift is ready. A claim is free: it marks the gift claimed, pays
// it and shows what it gave.
//
// AchievementManager builds the rows on every home load (AchievementGetData) and pays the claims that the
// rows announce; AchievenmentItem is a row; SubAchievementItem one collectible slot. Rows hear of items
// granted by the daily and online rewards, which open their slots while the list exists.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/defs/AchievementData.h"
#include "foundation/defs/Enums.h"

namespace eng {
class Node;
struct Template;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace eng
class GamePlayManager;
class UserData;

/// One collectible slot: its picture, under a lock while the item is not owned.
class SubAchievementItem : public eng::Component {
  public:
    eng::Ref<eng::Node> uiLock;
    eng::Ref<eng::ui::Image> itemIcon;

    /// The slot's picture, loaded by key once the slot is on screen: a list of every topic's pieces
    /// draws them when it is opened, not while the home screen starts.
    void LoadIcon(const std::string& pictureKey);

  protected:
    void OnEnable() override;

  private:
    std::string pendingIcon_;
};

class AchievenmentItem : public eng::Component {
  public:
    // ---- Set by the scene builder
    eng::Ref<eng::ui::Text> topicName, progressTmp, lockTmp;
    eng::Ref<eng::ui::Image> progressFill, characterImg;
    std::array<eng::Ref<SubAchievementItem>, 5> collectItem;
    eng::Ref<eng::Node> playTimeGiftNomal, playTimeGiftReady, playTimeGiftClaimed;
    eng::Ref<eng::Node> collectItemGiftNomal, collectItemGiftReady, collectItemGiftClaimed;
    eng::Ref<eng::Node> locking;
    // ---- State
    std::array<std::string, 5> collectItemName;
    Achievement achievement;
    UserData* userData = nullptr;
    int openItemCount = 0;
    int topicIndex = 0;

    /// A gift of some row became ready.
    static eng::Event<> sendNotiHadReward;
    /// A gift was claimed: the topic and which gift.
    static eng::Event<int, WhatIsAchievementReward> sendNotiClaimReward;

    /// Fills the row for topic `topicIdex` with its play count (−1 once its play gift is claimed).
    void AchievenmentItemLoadData(UserData& record, const Achievement& definition, int topicIdex,
                                  int playeTime, bool locked);
    /// An item granted elsewhere: opens its slot, and the collection gift once all five are open.
    void UnlockNewItem(const std::string& itemName);
    /// Opens the collection gift when more than four slots are open.
    void CheckCollectRewardReady();
    /// The row's model picture, loaded by key once the row is on screen, as its slots' pictures are.
    void LoadModelImg(const std::string& pictureKey);

    // ---- The row's buttons
    void OnClickClaimPlaytimeReward();
    void OnClickClaimItemReward();

  protected:
    void OnEnable() override;

  private:
    void LoadSubItem();
    void OpenItemCollectReward();
    std::string pendingModelImg_;
};

class AchievementManager : public eng::Component {
  public:
    // ---- Set by the scene builder
    std::shared_ptr<const AchievementData> achievementData;
    std::shared_ptr<const eng::Template> achievementPrefap;  ///< a row, carrying an AchievenmentItem
    eng::Ref<eng::Node> achievementParent;
    eng::Ref<eng::Node> noti;  ///< the badge on the home button
    std::shared_ptr<const eng::Template> itemRewardPrefap;
    eng::Ref<eng::Node> itemRewardParent;
    eng::Ref<eng::Node> uiPopupReward;
    // ---- State
    std::vector<eng::Ref<eng::Node>> activeAchi, deActiveAchi;
    int rewardCount = 0;
    UserData* userData = nullptr;
    eng::Ref<GamePlayManager> gamePlayManager;
    bool spawnActiveAchiDone = false;

    /// Every home load: listens to the rows, keeps the record and the controller, builds the rows.
    void AchievementGetData(UserData& record, GamePlayManager& game);
    /// A gift became ready: one more, and the badge.
    void AddReward();
    /// The badge shows exactly while a gift is ready.
    void CheckingReward();
    /// Pays gift `whatIsReward` of topic `topicIndex` once, and shows what it gave.
    void ClaimReward(int topicIndex, WhatIsAchievementReward whatIsReward);
    /// Closes the received-reward popup.
    void OnClickCloseReward();

  protected:
    void OnDisable() override;

  private:
    void SpawnAchievement();
    eng::SubscriptionId hadReward_ = 0, claimReward_ = 0;
};
