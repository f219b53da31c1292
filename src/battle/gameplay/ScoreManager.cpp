/*
 * Keeps the running totals and splits a total over three cards in turn, bounding each draw so that
 * the remainder still fits on the cards to come.
 */
#include "battle/gameplay/ScoreManager.h"

#include <algorithm>

#include "engine/core/World.h"

JudgesCards DrawJudgesCards(int total, const std::function<int(int, int)>& range) {
    if (total <= 0) return {};
    if (total == 1) return {1, 0, 0};
    const int q = total / 3;
    const int m = total - 3 * q;
    JudgesCards cards;
    // For a total of 20, q is 6 and m is 2, so the first card is drawn from 4 to 9. A 4 leaves 16,
    // the second then comes from 6 to 9, and the third takes the remaining 10 to 7.
    cards.first = range(std::max(1, m + 2 * q - 10), std::min(total, 10));
    const int rest = total - cards.first;
    cards.second = range(std::max(1, rest - 10), std::min(rest, 10));
    cards.third = rest - cards.second;
    return cards;
}

void ScoreManager::CalculatePlayerScore(int score) {
    playerScore = std::min(playerScore + score, kMaxPlayerScore);
}

int ScoreManager::PlayerScore() const { return playerScore < 1 ? 3 : playerScore; }

void ScoreManager::RandomSubScore(int total) {
    eng::Random& random = world().random();
    const JudgesCards cards = DrawJudgesCards(total, [&random](int a, int b) { return random.Range(a, b); });
    subScore1 = cards.first;
    subScore2 = cards.second;
    subScore3 = cards.third;
}

bool ScoreManager::IsPlayerWin(int playerBonus, int botBonus) const {
    return playerScore + playerBonus >= botScore + botBonus;
}

// With n = 3 this is the first card's lower bound: a total of 20 gives 2 + 12 - 10 = 4. n must not
// be 0.
int ScoreManager::FindMin(int total, int n) const { return std::max(1, total % n + 2 * (total / n) - 10); }

int ScoreManager::FindMax(int total, int /*n*/) const { return std::min(total, 10); }
