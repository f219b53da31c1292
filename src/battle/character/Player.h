#pragma once
// Player: the user's model. It opens the show with a camera move, holds the crown-stop item buttons and
// serves the preview scene.

#include <map>

#include "battle/character/Character.h"
#include "engine/tween/Tween.h"

class CelebUiItem;

class Player : public Character {
  public:
    eng::Ref<eng::Node> cameraHolder;
    eng::Ref<eng::ParticleSystem> upgradeEffect;  // may be absent
    eng::Ref<eng::ParticleSystem> spawnEffect;    // may be absent
    eng::Tween movingUpTween;
    std::map<WhatIsItem, eng::Ref<CelebUiItem>> celebItemUI;

    void LoseAction() override;
    void BeHitAction(std::string loseAnimName) override;
    int WinAnimNumber() const override;
    float TurnTowardsOpponent() const override { return -90.0f; }

    /// The walk-in at the start of a battle; `mainCamera` follows her.
    void ShowStartGame(eng::Node& mainCamera);
    void PlaySpawnEffect();
    void ShowUpgradeEffect();
    void ShowAnimCheckMapProgress();
    void StartMovingUp(float moveValue);
    void StopMovingUp();
    void LoadCelebUI(Item& item);
    void HideCelebUI();

    // The preview scene's operations.
    void DemoSceneEquipItemByPath(const std::string& itemPath, int animIdex);
    void EquipItemByPrefab(eng::Node& item);
    void SyncAnim(int animIdex);
    eng::Routine ResetAnim(int animIdex);
    void PlayAnim(std::string animName, std::string anim);

  protected:
    void Start() override;
};
