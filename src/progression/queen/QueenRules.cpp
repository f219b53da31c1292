/*
 * Pure arithmetic for the road, without state or scene access. Tier picks the scale that
 * BotStarBase and AdvanceRank apply, and the rank AdvanceRank returns is what NameTagIndexAfter
 * tests for a landing on a hundred.
 */
#include "progression/queen/QueenRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace queen {

int Tier(int rank) { return std::clamp(rank, 0, kLastRank) / kRanksPerTier; }

int StarTotal(int stars, int bonusLikeCost) {
    return stars + static_cast<int>(static_cast<float>(stars * bonusLikeCost) * 0.05f);
}

int BotStarBase(int currentStar, int tier) {
    switch (tier) {
        case 0:
            return static_cast<int>(static_cast<float>(currentStar) * 0.6f);
        case 1:
        case 2:
        case 3:
        case 4:
            return currentStar * tier;
        // Of the values Tier returns, only 5 gets here, the last rank, where the count stays
        // unscaled.
        default:
            return currentStar;
    }
}

int AdvanceRank(int currentRank, int total) {
    const int tier = Tier(currentRank);
    int newRank = currentRank;
    if (tier == 0)
        newRank = static_cast<int>(static_cast<float>(total) / 0.6f + static_cast<float>(currentRank));
    else if (tier == 1)
        newRank = currentRank + total;
    else if (tier < 5)
        newRank = currentRank + total / tier;
    // From rank 80, 60 stars give 60 / 0.6 = 100 steps to 180, which is cut back to 100.
    if (newRank / kRanksPerTier > currentRank / kRanksPerTier)
        newRank = newRank / kRanksPerTier * kRanksPerTier;
    return std::min(newRank, kLastRank);
}

int NameTagIndexAfter(int nameTagIndex, int fromRank, int toRank, int tagCount) {
    const bool landed = toRank > fromRank && toRank > 0 && toRank % kRanksPerTier == 0;
    if (landed) nameTagIndex = std::min(nameTagIndex + 1, tagCount - 1);
    return nameTagIndex;
}

std::string RubyText(float ruby) {
    const double r = ruby;
    // Amounts are cut, not rounded: 12,900 reads "12K".
    if (r >= 1e9) return fmt::format("{}B", static_cast<long long>(r / 1e9));
    if (r >= 1e6) return fmt::format("{}M", static_cast<long long>(r / 1e6));
    if (r >= 1e4) return fmt::format("{}K", static_cast<long long>(r / 1e3));
    return fmt::format("{}", ruby);
}

}  // namespace queen
