#pragma once
// The queen road's rules that need no scene: tiers, star totals, how far a gain carries the player,
// the rivals' star counts, the name tag a rank earns and the ruby counter's short text.

#include <string>

namespace queen {

inline constexpr int kLastRank = 500;
inline constexpr int kRanksPerTier = 100;

/// The player's tier: rank / 100, 0..5.
int Tier(int rank);

/// Stars with the like upgrade: each level adds 5 %, truncated (s + trunc(float(s * level) * 0.05)).
int StarTotal(int stars, int bonusLikeCost);

/// The star count the rivals ahead start from, by the player's tier.
int BotStarBase(int currentStar, int tier);

/// Where a gain of `total` stars (already with the like upgrade) carries a player at `currentRank`: a
/// stretch that passes a hundred stops at the highest hundred reached, and nothing passes the last rank.
int AdvanceRank(int currentRank, int total);

/// The name-tag entry a player holding `nameTagIndex` has after an advance from `fromRank` to `toRank`:
/// landing on a hundred gives the next entry, so a gain that skips a hundred skips no tag; staying where
/// she is gives none. Never past the last of `tagCount` entries.
int NameTagIndexAfter(int nameTagIndex, int fromRank, int toRank, int tagCount);

/// The ruby counter: "9999", "10K", "999K", "1M", "2B".
std::string RubyText(float ruby);

}  // namespace queen
