#pragma once
// The battle's rules that need no scene: prices, likes, rewards, the opponent's strength, the model
// offer. GamePlayManager calls them; tables test them.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Random.h"
#include "engine/storage/DateText.h"
#include "foundation/defs/AllModelData.h"
#include "foundation/defs/CustomizeData.h"
#include "foundation/defs/Enums.h"
#include "foundation/save/UserData.h"

/// "BodyEffect/ef_{id}.prefab", "BlinkEffect/..." or "FootEffect/...".
std::string EffectKey(EffectType type, int id);

/// Whether map `mapId` is still locked: short of its ad count for a map unlocked by many ads, else
/// never unlocked.
bool MapLocked(const CustomizeData& customize, const UserData& save, int mapId);

struct UpgradePrices {
    int ruby = 0;
    int like = 0;
};
/// The two home upgrades' prices at the record's levels: 10 a level + 50, and 10 a level + 42.
UpgradePrices UpgradePricesOf(const UserData& save);

/// Likes a pick of `score` adds at like level `likeLevel`.
int LikesForPick(int score, int likeLevel);

/// Rubies a battle pays: 10 a ruby level, plus 200 for a win.
int RubyReward(bool won, int rubyLevel);

/// Whether the pre-battle reward popup is offered at battle `playTime`.
bool RewardPopupOffered(bool popupOn, int period, int playTime);

/// The opponent's strength at battle `playTime`; `coin()` is a fair 0 or 1.
BotIQ BotIQFor(int playTime, const std::function<int()>& coin);

/// The model offered after a battle, or -1 for none. `range(a, b)` draws from a to b - 1. Raises
/// `fromFixedList` when the offer came from the models suggested first.
int ModelOfferFor(const UserData& save, const AllModelData& models, const std::function<int(int, int)>& range,
                  bool& fromFixedList);

/// The local day of the month, 1 to 31.
int DayOfMonth(std::chrono::system_clock::time_point moment);

/// The flying icons' random bends are drawn in world units; on a canvas a unit is this many.
inline constexpr float kCanvasUnitsPerUnit = 400;

/// The two-point bend a flying star or ruby takes from `from`: a sideways swing a, a rise b and a lift
/// h, scaled by `scale`.
std::array<glm::vec3, 2> IconBend(eng::Random& random, glm::vec3 from, float scale);
