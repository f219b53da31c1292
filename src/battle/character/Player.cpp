/*
 * Animates the user's model, from the walk-in through the moves along the stage to the loss
 * reaction, and fills the item buttons held in celebItemUI. The preview operations share one path:
 * equip an item, collect the item animators, then start an animation routine. Tweens and load
 * callbacks run after the method that set them up has returned, so references that may have gone
 * by then are checked again inside them.
 */
#include "battle/character/Player.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "battle/widgets/CelebUiItem.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Image.h"
#include "foundation/flow/GameManager.h"

void Player::Start() {
    characterController = node().Get<eng::CharacterController>();
    moveDirection = node().forward();
}

int Player::WinAnimNumber() const {
    GameManager* game = GameManager::Instance.Get();
    return game ? game->userData.currentAttackAnim : 0;
}

void Player::ShowStartGame(eng::Node& mainCamera) {
    SetGameReady(1);
    if (cameraHolder) mainCamera.SetParent(cameraHolder.Get(), true);
    if (characterNameTagImg) eng::tween::LocalRotate(characterNameTagImg->node(), {0, 180, 0}, 0.5f);
    eng::Ref<eng::Node> camera(&mainCamera);
    // Runs when the half-second turn ends, or at once when there is no model to turn. The camera
    // is held as a Ref because it may be gone by then; the walk goes ahead without it.
    auto walkIn = [this, camera] {
        AnimMoveForward();
        if (!camera) return;
        eng::tween::LocalMove(*camera, {0.865f, 0.87f, 1.652f}, 2.2f);
        eng::tween::LocalRotate(*camera, {1.767f, 207.867f, 1.675f}, 2.2f);
    };
    if (characterRender)
        eng::tween::LocalRotate(*characterRender, {0, 0, 0}, 0.5f).OnComplete(walkIn);
    else
        walkIn();
}

void Player::PlaySpawnEffect() {
    if (spawnEffect) spawnEffect->Play();
}

void Player::ShowUpgradeEffect() {
    if (upgradeEffect) upgradeEffect->Play();
}

void Player::ShowAnimCheckMapProgress() {
    if (anim) anim->SetTrigger("DanceTrigger");
}

// The handle is kept so that StopMovingUp can end the move before it has run its course.
void Player::StartMovingUp(float moveValue) { movingUpTween = MoveAlong(1, moveValue, 1.5f).SetDelay(0.65f); }

void Player::StopMovingUp() { movingUpTween.Kill(); }

void Player::LoseAction() {
    Character::LoseAction();
    if (characterRender)
        eng::tween::LocalRotate(*characterRender, {0, -90, 0}, 0.5f).SetEase(eng::Ease::Linear);
}

void Player::BeHitAction(std::string loseAnimName) {
    AnimLost(std::move(loseAnimName));
    MoveAlong(0, 5.0f, 2.0f).SetEase(eng::Ease::Linear);
}

void Player::LoadCelebUI(Item& item) {
    // An item whose category has no button is skipped. The button keeps a pointer to `item`, so
    // the item must live as long as the button uses it.
    auto it = celebItemUI.find(item._whatIsItem);
    if (it == celebItemUI.end() || !it->second) return;
    CelebUiItem& button = *it->second;
    button.node().SetActive(true);
    button.item = &item;
    button.ActiveItem();
    GameManager* game = GameManager::Instance.Get();
    // The two branches differ in kind, so this is a copy of the list, kept alive by the reference.
    // Without a game the list is empty and the item shows as locked.
    const auto& owned = game ? game->userData.inventoryNameList : std::vector<std::string>{};
    if (std::find(owned.begin(), owned.end(), item.node().name) == owned.end()) button.LockItem();
}

void Player::HideCelebUI() {
    for (auto& [category, button] : celebItemUI)
        if (button) button->node().SetActive(false);
}

// ---- The preview scene

eng::Routine Player::ResetAnim(int animIdex) { co_await eng::Play(RAnim(animIdex)); }

void Player::SyncAnim(int animIdex) { StartRoutine(ResetAnim(animIdex)); }

void Player::DemoSceneEquipItemByPath(const std::string& itemPath, int animIdex) {
    LoadCopy(itemPath, "Failed to load!", [this, animIdex](eng::Node* copy) {
        if (!copy) return;
        EquipItem(copy);
        AddItemAnimToList();
        StartRoutine(ResetAnim(animIdex));
        // Comes last because EquipItem still reads the copy.
        world().DestroyImmediate(*copy);
    });
}

void Player::EquipItemByPrefab(eng::Node& item) {
    EquipItem(&item);
    AddItemAnimToList();
    StartRoutine(ResetAnim(0));
    // The caller's node is gone after this, so `item` must not be used once the call returns.
    world().DestroyImmediate(item);
}

void Player::PlayAnim(std::string animName, std::string anim_) {
    // `anim_` picks the mode and `animName` the state to play; any other mode does nothing. In the
    // dance mode `animName` also names a bool parameter on the item animators.
    if (anim_ == "Win" || anim_ == "Idle") {
        if (anim) anim->Play(animName, 0.0f);
        for (auto& a : itemAnim)
            if (a) a->Play(animName, 0.0f);
    } else if (anim_ == "Walk") {
        if (anim) {
            anim->SetFloat("Speed", 0.5f);
            anim->Play(animName, 0.0f);
        }
        for (auto& a : itemAnim)
            if (a) {
                a->SetFloat("Speed", 0.5f);
                a->Play(animName, 0.0f);
            }
    } else if (anim_ == "Dance") {
        if (anim) anim->Play(animName, 0.0f);
        for (auto& a : itemAnim)
            if (a) {
                a->SetBool(animName, true);
                a->SetTrigger("WinDanceTrigger");
                spdlog::error("{}", animName);
            }
    }
}
