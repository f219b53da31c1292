#pragma once
// ScoreManager: the battle's scores. The player's picks add up to at most 30; the opponent's total is
// copied in when the judging starts. It draws the three judges' cards from a total and decides the
// winner, ties going to the player.

#include <functional>

#include "engine/core/Component.h"

/// Three judges' cards drawn from one total.
struct JudgesCards {
    int first = 0, second = 0, third = 0;
    bool operator==(const JudgesCards&) const = default;
};

/// The judges' cards for `total`. `range(a, b)` draws a whole number from a to b - 1 (a when the two
/// are equal). From 2 to 30 the cards add up to the total and each lies between 0 and 10; 0 and 1,
/// which leave the draws without a range, give (0, 0, 0) and (1, 0, 0), so the cards still add up.
JudgesCards DrawJudgesCards(int total, const std::function<int(int, int)>& range);

class ScoreManager : public eng::Component {
  public:
    static constexpr int kMaxPlayerScore = 30;

    int playerScore = 0;
    int botScore = 0;
    int subScore1 = 0, subScore2 = 0, subScore3 = 0;

    /// Adds a pick's score, capped at 30.
    void CalculatePlayerScore(int score);
    /// The player's total as the cards show it: 3 when she scored nothing.
    int PlayerScore() const;
    /// Draws the three judges' cards for `total` into the sub scores.
    void RandomSubScore(int total);
    /// The win test on the raw totals with each side's bonus; a tie is a win.
    bool IsPlayerWin(int playerBonus, int botBonus) const;
    int FindMin(int total, int n) const;
    int FindMax(int total, int n) const;
};
