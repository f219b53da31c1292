#pragma once
// The rules the scene's screens show, as plain functions: the ruby counter's text, the faces of an
// upgrade button, the cards of the pre-battle reward popups and the numbers of the topic-progress popup.

#include <optional>
#include <string>
#include <vector>

#include "foundation/defs/CustomizeData.h"
#include "foundation/defs/Enums.h"

namespace eng {
class Random;
}
class UserData;

namespace ui_rules {

/// The balance truncated toward zero: up to 999999 as it is, then whole millions ("1M"), then whole
/// billions ("2B"). A balance past the int range counts as the smallest int; negatives show plainly.
std::string RubyText(float rubies);

/// Which faces an upgrade button shows. An affordable upgrade shows its pay-with-rubies face and its price;
/// otherwise only the watch-an-ad face shows and the price is left alone. The button never loses both.
struct UpgradeFaces {
    bool rubyFace = false;
    bool adsFace = false;
    bool writePrice = false;
};
UpgradeFaces UpgradeFacesFor(bool rubyEnough);

/// One card of the item reward popup.
struct RewardCard {
    GamePlayRewardItem kind = GamePlayRewardItem::EFFECT;
    std::string name;  // "Effect" or "Walk"
    std::string picture;
    int id = 0;
    EffectType effectType = EffectType::Body;
    friend bool operator==(const RewardCard&, const RewardCard&) = default;
};

/// The cards, in order: an effect the player lacks, a walk she lacks, then a second effect when one is left.
/// Empty when there is nothing to win. Draws from `random`.
std::vector<RewardCard> ChooseRewardCards(const UserData& userData, const CustomizeData& customizeData,
                                          eng::Random& random);

/// The pets the player does not own yet, in catalogue order.
std::vector<int> PetCandidates(const UserData& userData, const CustomizeData& customizeData);

/// What the topic-progress popup shows for `nextProgress` (50 or 100): the bar's start and end and the
/// percentages the label counts between; at 100 the next topic opens instead of the unlock offer.
struct ProgressNumbers {
    float startFill = 0;
    float endFill = 0;
    int startPercent = 0;
    int endPercent = 0;
    bool opensTopic = false;
};
ProgressNumbers ProgressFor(float nextProgress);
std::string PercentText(int percent);

/// A multiplier as ad placements write it: 1.5, 2, 3.
std::string ShortNumber(float value);

}  // namespace ui_rules
