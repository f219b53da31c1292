#pragma once
// Bot2: the opponent. It picks its items by its strength and keeps its own running score.

#include <functional>

#include "battle/character/Character.h"
#include "foundation/defs/TopicData.h"

class Bot2 : public Character {
  public:
    BotIQ botIQ{};
    int botAutoCalScore = 0;
    int botWinAnim = 0;
    eng::Ref<eng::Node> itemSpawn;
    eng::Ref<eng::ParticleSystem> spawnEffect;  // may be absent
    eng::Ref<eng::ui::Text> characterNameTmpScore;

    void LoseAction() override;
    void BeHitAction(std::string loseAnimName) override;
    void SetCharacterName(std::string name) override;
    int WinAnimNumber() const override { return botWinAnim; }

    /// The pick at the stop `itemToEquip`; `itemIndex` is the slot the facade drew from 0, 1, 2.
    void BotSelectItemByIQ(const TopicItem& itemToEquip, int itemIndex);
    void FindItem(const std::string& itemPath);
    void BotAutoCalScore(int score);
    void PlaySpawnEffect();

  protected:
    void Start() override;
};

/// What the opponent takes at a stop: the slot (-1 for none), its points and the tier of its stop icon.
struct BotPick {
    int slot = -1;
    int points = 0;
    int tier = 0;
};

/// The opponent's pick for strength `iq` when offered `slot` (0, 1 or 2). `range(a, b)` draws a whole
/// number from a to b - 1: first the roll from 1 to 99 (no roll for Genius), then the points where two
/// values are possible.
BotPick PickByIQ(BotIQ iq, int slot, const std::function<int(int, int)>& range);
