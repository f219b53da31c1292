// Character: walking, idles, dances, the slowed stops and the finishing animation. Every operation
// drives the body's animator and, the same way, the animators of what it wears.

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <charconv>

#include "battle/character/BattleStage.h"
#include "battle/character/Bot2.h"
#include "battle/character/Character.h"
#include "battle/character/CharacterManager.h"
#include "battle/character/Finisher.h"
#include "battle/character/Player.h"
#include "battle/widgets/CharactorCatwalkLight.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/tween/NodeTweens.h"
#include "foundation/flow/GameManager.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/util/Utils.h"

namespace {

/// Calls `f` on every item animator that still exists (worn items and the pet).
template <class F>
void EachItemAnim(std::vector<eng::Ref<eng::Animator>>& list, F&& f) {
    // Indexing with the size read on each round stays valid even if `f` makes the list grow, where
    // iterators could dangle.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (eng::Animator* a = list[i].Get()) f(*a);
}

}  // namespace

// `number` is both input and output. If 7 is asked for and "Win 7" is missing, the record of "Win
// 0" comes back and `number` becomes 0, so the caller's clip name agrees with the record. The
// result points into the table and is nullptr when there is no table or "Win 0" is missing too.
const MyAnim* FinisherRecord(const AnimUsing* table, int& number) {
    if (!table) return nullptr;
    auto it = table->anims.find(fmt::format("Win {}", number));
    if (it != table->anims.end()) return &it->second;
    // A finisher that is gone would leave a won battle standing for ever: play the first one.
    spdlog::warn("Character: no finisher \"Win {}\", playing \"Win 0\"", number);
    number = 0;
    it = table->anims.find("Win 0");
    return it == table->anims.end() ? nullptr : &it->second;
}

// AnimMoveForward turns this movement on and the stops turn it off. With a direction of length 1,
// a frame of 0.02 seconds and speed 0.15, the step is 0.003 units.
void Character::LateUpdate() {
    if (!move) return;
    const glm::vec3 delta = moveDirection * world().clock().deltaTime() * speed;
    if (characterController)
        characterController->Move(delta);
    else
        node().Translate(delta, true);
}

void Character::CharacterLoadAnim(std::string idleAnim, std::string danceAnim, std::string catwalkAnim) {
    // The idle flag has to be set before the next line moves the string away. The three stored
    // names are what the later walk, idle and dance calls use.
    if (anim) anim->SetBool(idleAnim, true);
    idleAnimName = std::move(idleAnim);
    danceAnimName = std::move(danceAnim);
    catwalkAnimName = std::move(catwalkAnim);
}

// Needs the names from CharacterLoadAnim. Worn items get a "Speed" of 0.5 and the body 1; the
// ground covered depends on the `speed` field instead.
void Character::AnimMoveForward() {
    EachItemAnim(itemAnim, [&](eng::Animator& a) {
        a.SetTrigger(catwalkAnimName);
        a.SetFloat("Speed", 0.5f);
        a.SetBool(idleAnimName, false);
    });
    if (anim) {
        anim->SetTrigger(catwalkAnimName);
        anim->SetFloat("Speed", 1);
        anim->SetBool(idleAnimName, false);
    }
    move = true;
}

void Character::AnimStop() {
    move = false;
    float t = 0;
    if (anim) {
        anim->SetFloat("Speed", 0);
        // Stopped before her clips are chosen (an opponent still being set up), she keeps her pose.
        if (!idleAnimName.empty()) anim->Play(idleAnimName, anim->normalizedTime());
        // A zero step lets the animator take up the new state without time passing, before its
        // position is read for the items. Without a body the items start at 0.
        anim->Advance(0);
        t = anim->normalizedTime();
    }
    ItemsToIdle(t);
}

// A change of clothes during a walk must not halt it. When she stands, stopping again brings newly
// worn items into the same idle phase as the body.
void Character::IdleAfterDressing() {
    if (!move) AnimStop();
}

// Starts the items at the body's phase so that clothing and body move together: at 0.4 they enter
// the idle 40 percent of the way through. Without an idle name they keep their current state.
void Character::ItemsToIdle(float normalizedTime) {
    if (idleAnimName.empty()) return;
    EachItemAnim(itemAnim, [&](eng::Animator& a) {
        a.SetBool(idleAnimName, true);
        a.SetFloat("Speed", 0);
        a.Play(idleAnimName, normalizedTime);
        a.Advance(0);
    });
}

void Character::AnimStop2() {
    move = false;
    float t = 0;
    if (anim) {
        anim->SetBool(idleAnimName, false);
        anim->SetBool("Idle 2", true);
        anim->SetFloat("Speed", 0);
        anim->Play("Idle 2", anim->normalizedTime());
        // The slow rate remains until another call such as SetAnimSpeed or StopChoseItemEvent
        // changes it.
        anim->speed = 0.3f;
        t = anim->normalizedTime();
    }
    ItemsToIdle(t);
    EachItemAnim(itemAnim, [](eng::Animator& a) { a.speed = 0.3f; });
}

// Body and items receive the same flag and trigger, so the clothes follow the body into the dance.
// ShowPlayer and FinisherClosing both end here.
void Character::AnimDance() {
    auto dance = [&](eng::Animator& a) {
        a.SetBool(danceAnimName, true);
        a.SetTrigger("WinDanceTrigger");
    };
    EachItemAnim(itemAnim, dance);
    if (anim) dance(*anim);
}

void Character::AnimShow() {
    EachItemAnim(itemAnim, [](eng::Animator& a) { a.SetTrigger("CuteTrigger"); });
    if (anim) anim->SetTrigger("CuteTrigger");
}

void Character::AnimLost(std::string loseAnimName) {
    auto lose = [&](eng::Animator& a) {
        a.SetBool(loseAnimName, true);
        a.SetTrigger("LoseTrigger");
    };
    EachItemAnim(itemAnim, lose);
    if (anim) lose(*anim);
}

void Character::CharacterChangeWinAnim(std::string winAnim) {
    auto win = [&](eng::Animator& a) {
        a.SetTrigger("WinTrigger");
        a.SetBool(winAnim, true);
    };
    EachItemAnim(itemAnim, win);
    if (anim) win(*anim);
}

// Resets animators alone; the walking `speed` is restored by StopChoseItemEvent.
void Character::SetAnimSpeed(float) {
    // Both callers pass 1, the speed everything returns to after the last line.
    if (anim) anim->speed = 1;
    EachItemAnim(itemAnim, [](eng::Animator& a) { a.speed = 1; });
}

// Animation and walking are slowed by the same factor, so the steps keep matching the ground
// covered. She goes on moving during the choice, at 0.15 of the normal pace.
void Character::StartChoseItemEvent() {
    if (anim) anim->speed = 0.15f;
    speed = 0.15f;
    EachItemAnim(itemAnim, [](eng::Animator& a) { a.speed = 0.15f; });
}

// A third of the pace of StartChoseItemEvent; StopChoseItemEvent ends either slowdown.
void Character::ChoseCrownEvent() {
    if (anim) anim->speed = 0.05f;
    speed = 0.05f;
    EachItemAnim(itemAnim, [](eng::Animator& a) { a.speed = 0.05f; });
}

void Character::StopChoseItemEvent(WhatIsCharacter character) {
    if (anim) anim->speed = 1;
    speed = 1;
    if (character == WhatIsCharacter::Player)
        AddItemAnimToList();
    else
        // The opponent's item arrives by a load that may not have finished.
        StartRoutine(WaitForPendingItem(eng::Ref<Character>(this)));
    // Comes after the player's branch so that an animator added there is reset as well.
    EachItemAnim(itemAnim, [](eng::Animator& a) { a.speed = 1; });
    currentItem = nullptr;
}

// Checks until `tempItem` exists and then takes it over; until that moment the list of item
// animators is not touched by this routine.
eng::Routine Character::WaitForPendingItem(eng::Ref<Character> self) {
    Character* c = self.Get();
    co_await eng::WaitUntil([c] { return c->tempItem.Alive(); });
    c->AddItemAnimToList();
}

// Waits for the first item animator so that body and clothes start the idle together at 0. An
// `animIdex` of 2 plays "Idle 2". While the list stays empty, the body is not changed either.
eng::Routine Character::RAnim(int animIdex) {
    co_await eng::WaitUntil([this] { return !itemAnim.empty(); });
    const std::string idle = fmt::format("Idle {}", animIdex);
    if (anim) {
        anim->SetFloat("Speed", 0);
        anim->Play(idle, 0.0f);
    }
    EachItemAnim(itemAnim, [&](eng::Animator& a) {
        a.SetFloat("Speed", 0);
        a.Play(idle, 0.0f);
    });
}

// `axis` is 0, 1 or 2 for x, y or z. Each step reads the position afresh and replaces one
// component, so movement along the other two axes can go on meanwhile. The tween is returned so
// that a caller can chain easing or a completion.
eng::Tween Character::MoveAlong(int axis, float to, float seconds) {
    eng::Node* n = &node();
    return world().Service<eng::Tweens>().To<float>(
        node(), [n, axis] { return n->position()[axis]; },
        [n, axis](float v) {
            glm::vec3 p = n->position();
            p[axis] = v;
            n->SetPosition(p);
        },
        to, seconds);
}

// `y` is the height to reach, not an offset.
void Character::TranformByRating(float y) { MoveAlong(1, y, 1.0f); }

// ---- Win and lose

void Character::WinAction(glm::vec3 winPosition) { AnimWin(winPosition); }

// Runs the ending as a chain: find the record, turn the body, walk to `winPosition` if the record
// asks for it, then FinishHim. Each link is started by the completion of the one before.
void Character::AnimWin(glm::vec3 winPosition) {
    GameManager* game = GameManager::Instance.Get();
    int number = WinAnimNumber();
    const MyAnim* found = FinisherRecord(game ? game->animUsings.get() : nullptr, number);
    if (!found) {
        spdlog::error("Character: there is no finisher to play");
        return;
    }
    // Copied because the callbacks below run later and must not depend on a pointer into the
    // table.
    const MyAnim record = *found;
    // Built after the lookup, which may have changed `number` to 0.
    const std::string winName = fmt::format("Win {}", number);
    const glm::vec3 facing{0, TurnTowardsOpponent(), 0};
    // The pet turns alongside the body, but nothing waits for it.
    if (currentPet) eng::tween::LocalRotate(currentPet->node(), facing, 0.5f).SetEase(eng::Ease::Linear);
    // Captures by value, since this function has returned by the time the turn completes.
    auto afterTurn = [this, record, winName, winPosition] {
        if (!record.moveToCast) {
            FinishHim(record, winName);
            return;
        }
        EachItemAnim(itemAnim, [&](eng::Animator& a) {
            a.SetTrigger(catwalkAnimName);
            a.SetFloat("Speed", 0.5f);
        });
        if (anim) {
            anim->SetTrigger(catwalkAnimName);
            anim->SetFloat("Speed", 1);
        }
        // The tween carries the node here, so `move` is not set and LateUpdate adds nothing of its
        // own. The catwalk animation ends with the AnimStop at the start of FinishHim.
        eng::tween::Move(node(), winPosition, 1.0f)
            .SetEase(eng::Ease::Linear)
            .OnComplete([this, record, winName] { FinishHim(record, winName); });
    };
    // Without a body there is no turn to wait for, so the next step is called directly and the
    // ending still goes on.
    if (characterRender)
        eng::tween::LocalRotate(*characterRender, facing, 0.5f)
            .SetEase(eng::Ease::Linear)
            .OnComplete(afterTurn);
    else
        afterTurn();
}

void Character::LoseAction() {
    if (catwalkLight) catwalkLight->node().SetActive(true);
}

void Character::BeHitAction(std::string) {}

// ---- The finisher

namespace {

/// The effect and ripple templates of one finisher, loaded when it starts and used when their moment
/// comes (or as soon as they arrive, when the moment came first).
struct FinisherParts {
    std::shared_ptr<eng::Template> effect, ripple;
    // The loaded flags are separate from the pointers because a load can finish with an empty
    // template; a null pointer alone would not tell that from one still under way.
    bool effectDue = false, rippleDue = false, effectLoaded = false, rippleLoaded = false;
};

// Reads the digits after the last space: "Win 12" gives 12. A name without a space, or without a
// number after it, gives 0.
int FinisherNumber(const std::string& winAnim) {
    int n = 0;
    const auto space = winAnim.rfind(' ');
    if (space == std::string::npos) return 0;
    std::from_chars(winAnim.data() + space + 1, winAnim.data() + winAnim.size(), n);
    return n;
}

}  // namespace

// Two clocks run here. The effect's delay counts from this call, whereas the hit, sound, shake and
// closing delays count from the attack, which begins after the half-second turn. With
// spawnEffectTime and hitTime both 0.3, the effect is due at 0.3 seconds and the hit at about 0.8.
void Character::FinishHim(MyAnim r, std::string winAnim) {
    AnimStop();
    const int number = FinisherNumber(winAnim);
    // Shared by the load callbacks and timers, which outlive this call; the last of them to go
    // releases it.
    auto parts = std::make_shared<FinisherParts>();
    const eng::Ref<eng::Object> self(this);
    auto& timers = world().timers();
    auto& store = world().Service<eng::AssetStore>();

    auto spawnEffect = [this, r, parts] {
        if (parts->effect) SpawnFinisherEffect(r, parts->effect);
    };
    auto spawnRipple = [this, parts] {
        if (!parts->ripple) return;
        eng::Node& ripple = world().Instantiate(*parts->ripple);
        ripple.SetParent(&node(), true);
        ripple.SetLocalPosition({0, 0, 0});
    };
    // Whichever comes second, template or moment, spawns the effect. Due at 1 second and loaded at
    // 1.5, it appears at 1.5; loaded at 0.4, it waits for the timer at 1. The ripple works the
    // same way with the hit as its moment.
    store.LoadAsync<eng::Template>(r.usingEffect, self,
                                   [parts, spawnEffect](std::shared_ptr<eng::Template> t) {
                                       parts->effect = std::move(t);
                                       parts->effectLoaded = true;
                                       if (parts->effectDue) spawnEffect();
                                   });
    store.LoadAsync<eng::Template>(r.rippleAttack, self,
                                   [parts, spawnRipple](std::shared_ptr<eng::Template> t) {
                                       parts->ripple = std::move(t);
                                       parts->rippleLoaded = true;
                                       if (parts->rippleDue) spawnRipple();
                                   });

    if (currentPet)
        eng::tween::LocalRotate(currentPet->node(), r.rotateCharactor, 0.5f).SetEase(eng::Ease::Linear);

    timers.After(
        self, r.spawnEffectTime,
        [parts, spawnEffect] {
            if (parts->effectLoaded)
                spawnEffect();
            else
                parts->effectDue = true;
        },
        eng::TimeKind::Real);

    // Starts the winning clip on body and items, then sets the timers that are measured from it.
    auto attack = [this, r, winAnim, number, parts, spawnRipple] {
        auto win = [&](eng::Animator& a) {
            a.SetBool(winAnim, true);
            a.SetTrigger("WinTrigger");
        };
        EachItemAnim(itemAnim, win);
        if (anim) win(*anim);
        const eng::Ref<eng::Object> owner(this);
        auto& t = world().timers();
        t.After(
            owner, r.animTime, [this] { FinisherClosing(); }, eng::TimeKind::Real);
        // Zero means that this finisher has no camera shake.
        if (r.timeScaleActionTime != 0)
            t.After(
                owner, r.timeScaleActionTime,
                [this] {
                    // The stage is looked up when the timer fires, and without a battle the shake
                    // is skipped.
                    if (BattleStage* stage = manager ? manager->stage() : nullptr) stage->PlayCameraShake();
                },
                eng::TimeKind::Real);
        t.After(
            owner, r.hitTime,
            [this, number, parts, spawnRipple, audio = r.attackAudio] {
                SoundManager::PlayOneShot(audio);
                FinisherHit(number);
                if (parts->rippleLoaded)
                    spawnRipple();
                else
                    parts->rippleDue = true;
            },
            eng::TimeKind::Real);
        t.After(
            owner, r.playSoundTime, [audio = r.attackAudio] { SoundManager::PlayOneShot(audio); },
            eng::TimeKind::Real);
    };
    // The attack starts when the turn of the body ends.
    if (characterRender)
        eng::tween::LocalRotate(*characterRender, r.rotateCharactor, 0.5f).OnComplete(attack);
    else
        timers.After(self, 0.5, attack);
}

void Character::SpawnFinisherEffect(MyAnim record, std::shared_ptr<eng::Template> effect) {
    // The record names the holder. If the name is unknown or the holder has gone, the finisher
    // continues without this effect.
    auto it = effectHolders.find(record.effectHolder);
    if (it == effectHolders.end() || !it->second) return;
    eng::Node& holder = *it->second;
    // The holder is emptied before the copy is attached, otherwise the new effect would be
    // destroyed with the old ones.
    if (record.setEffectIsChild) Utils::DestroyAllChild(holder);
    eng::Node& copy = world().Instantiate(*effect);
    if (record.setEffectIsChild) {
        copy.SetParent(&holder, true);
        copy.SetLocalPosition({0, 0, 0});
    } else {
        // A copy that is not a child stays where the holder was at this moment and does not follow
        // it.
        copy.SetPosition(holder.position());
    }
    // The copy may be destroyed before its time is up, for instance when the holder is emptied
    // again, so the timer tests the reference.
    eng::Ref<eng::Node> ref(&copy);
    world().timers().After(
        eng::Ref<eng::Object>(this), record.aliveEffectTime,
        [ref] {
            if (ref) ref->SetActive(false);
        },
        eng::TimeKind::Real);
}

void Character::FinisherHit(int number) {
    if (!manager) return;
    // The loser is the other side: the opponent if this is the manager's player, otherwise the
    // player. The casts give both branches one type, and a missing rival yields null.
    Character* loser = manager->player.Get() == this ? static_cast<Character*>(manager->bot.Get())
                                                     : static_cast<Character*>(manager->player.Get());
    if (loser) loser->BeHitAction(fmt::format("Lose {}", number));
}

// Turns the body back, brings the camera to its holder, then takes the picture and starts the
// dance. With body, camera and holder present, the capture comes about one second after this call.
void Character::FinisherClosing() {
    auto afterCamera = [this] {
        // The name tag is hidden before the capture is requested so that it stays out of the
        // picture; the score counter is hidden after that request.
        HideCharacterNameTag();
        if (BattleStage* stage = manager ? manager->stage() : nullptr) stage->CaptureScreen();
        SoundManager::PlayOneShot(ClipName::Capture_Screen);
        if (uiLastGame) uiLastGame->SetActive(false);
        // Returns body and items to a common idle phase before the dance is triggered on them.
        AnimStop();
        AnimDance();
    };
    auto afterTurn = [this, afterCamera] {
        BattleStage* stage = manager ? manager->stage() : nullptr;
        // With a stage, its camera is used even if that is null; the manager's own camera serves
        // where there is no stage.
        eng::Node* camera = stage ? stage->PlayerCamera() : (manager ? manager->playerCamera.Get() : nullptr);
        // Skips the camera move but not the closing steps, so the dance still follows.
        if (!camera || !endGameCameraHolder) {
            afterCamera();
            return;
        }
        // Parented first, so that moving to local zero means arriving at the holder.
        camera->SetParent(endGameCameraHolder.Get(), true);
        eng::tween::LocalMove(*camera, {0, 0, 0}, 0.5f).SetEase(eng::Ease::Linear).OnComplete(afterCamera);
    };
    if (characterRender)
        eng::tween::LocalRotate(*characterRender, {0, 0, 0}, 0.5f).OnComplete(afterTurn);
    else
        afterTurn();
}
