#pragma once
// Enumerations shared by the definitions and the save record. They are stored as numbers, so the
// numbering never changes. `EnumSize` tells readers how many values each has.

enum class WhatIsItem { FullDress, Shirt, Skirt, Hair, Glass, Shoe, Hat, Neck, Wing, Effect, Bag };
constexpr int EnumSize(WhatIsItem) { return 11; }

/// A body zone that an item may hide.
enum class WhereInvisible {
    Main_Body,
    Shirt_Body,
    Skirt_Body,
    Arm_L_1_Main,
    Arm_L_2_Main,
    Arm_R_1_Main,
    Arm_R_2_Main,
    Hand_L_Main,
    Hand_R_Main,
    Leg_L_1_Main,
    Leg_L_2_Main,
    Leg_R_1_Main,
    Leg_R_2_Main,
    Foot_R_Main,
    Foot_L_Main,
    Arm_L_1_Skin,
    Arm_L_2_Skin,
    Arm_R_1_Skin,
    Arm_R_2_Skin,
    Hand_L_Skin,
    Hand_R_Skin,
    Leg_L_1_Skin,
    Leg_L_2_Skin,
    Leg_R_1_Skin,
    Leg_R_2_Skin,
    Foot_R_Skin,
    Foot_L_Skin,
};
constexpr int EnumSize(WhereInvisible) { return 27; }

/// How a thing is unlocked.
enum class PayType { FREE, RUBY, ADS };
constexpr int EnumSize(PayType) { return 3; }

enum class WhatIsReward { Ruby, Item, Effect, Model, Anim };
constexpr int EnumSize(WhatIsReward) { return 5; }

/// The slot an effect takes.
enum class EffectType { Body, Blink, Foot };
constexpr int EnumSize(EffectType) { return 3; }

/// Where a finishing animation's effect attaches.
enum class EffectHolder { HAND, FOOT, NONE, LIP, BUTT };
constexpr int EnumSize(EffectHolder) { return 5; }

/// The kind of an animation tile.
enum class AnimType { Win, Walk, Dance };
constexpr int EnumSize(AnimType) { return 3; }

/// How well the opponent picks.
enum class BotIQ { Disability, Down, Verylow, Low, Medium, High, Genius };
constexpr int EnumSize(BotIQ) { return 7; }

enum class WhatIsAchievementReward { PlayTime, ItemCollect };
constexpr int EnumSize(WhatIsAchievementReward) { return 2; }

/// Which of the two models a stop handler concerns.
enum class WhatIsCharacter { Bot, Player };
constexpr int EnumSize(WhatIsCharacter) { return 2; }

/// The kind of a pre-battle reward card. Its name enters the rewarded-ad placement.
enum class GamePlayRewardItem { MODEL, WALK, EFFECT, WIN, PET };
constexpr int EnumSize(GamePlayRewardItem) { return 5; }

/// "MODEL", "WALK", "EFFECT", "WIN" or "PET"; "" for any other value.
constexpr const char* EnumName(GamePlayRewardItem kind) {
    switch (kind) {
        case GamePlayRewardItem::MODEL:
            return "MODEL";
        case GamePlayRewardItem::WALK:
            return "WALK";
        case GamePlayRewardItem::EFFECT:
            return "EFFECT";
        case GamePlayRewardItem::WIN:
            return "WIN";
        case GamePlayRewardItem::PET:
            return "PET";
    }
    return "";
}
