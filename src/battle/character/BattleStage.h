#pragma once
// What the characters ask of the battle controller during a finisher. The battle controller implements
// it; the character facade holds it.

namespace eng {
class Node;
}

class BattleStage {
  public:
    /// The camera that follows the player, moved to the winner for the finish photo.
    virtual eng::Node* PlayerCamera() = 0;
    /// The battle's camera shake.
    virtual void PlayCameraShake() = 0;
    /// Takes the finish photo (the battle takes it only when the player has won).
    virtual void CaptureScreen() = 0;

  protected:
    ~BattleStage() = default;
};
