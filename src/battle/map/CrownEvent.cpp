/*
 * Runs one timed stop that offers the best items still listed in ItemManager's adsItem. The
 * player's collider starts it: both characters are told, a celebrity is shown and the panel slides
 * in. While isChostTime is set, Update counts the time down; running out and the skip button both
 * lead to StopChoseTime, which clears the flag, releases the characters and slides the panel away.
 * The time bar is a separate tween, restarted together with the countdown.
 */
#include "battle/map/CrownEvent.h"

#include <filesystem>

#include "battle/character/Bot2.h"
#include "battle/character/CharacterManager.h"
#include "battle/character/Player.h"
#include "battle/gameplay/GamePlayManager.h"
#include "battle/gameplay/ItemManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Image.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

void CrownEvent::OnTriggerEnter(eng::Collider& other) {
    if (other.node().tag == "Player") StartChoseTime();
}

void CrownEvent::StartChoseTime() {
    GamePlayManager* battle = gamePlayManager.Get();
    // Once a battle, and only with something to offer.
    if (opened_ || !battle || !battle->itemManager || battle->itemManager->adsItem.empty()) return;
    opened_ = true;
    if (crownEffect) crownEffect->SetActive(false);
    isChostTime = true;
    // The countdown already runs while the panel slides in; OnClickEquipCelebItem sets it back to
    // the full time when the panel arrives.
    currentChostTime = choseTime;
    if (battle->player) battle->player->ChoseCrownEvent();
    if (battle->bot) battle->bot->ChoseCrownEvent();
    battle->ChoseWithCeleb();
    if (battle->isSpecialGame)
        ShowCelebrity(battle->topic.topicAvatar);
    else if (!randomAvatar.empty())
        ShowCelebrity(world().random().Pick(randomAvatar));
    ShowUI();
}

std::string CelebrityName(const std::string& pictureKey) {
    // The picture's own name, as a name reads: "Topic/avatar/coco.png" is Coco.
    std::string name = std::filesystem::path(pictureKey).stem().string();
    constexpr std::string_view kSuffix = "_avatar";
    // The size test leaves a picture named only "_avatar" with its name instead of none.
    // "red_star_avatar" becomes "red_star" here and "Red Star" after the loop.
    if (name.size() > kSuffix.size() && name.ends_with(kSuffix)) name.resize(name.size() - kSuffix.size());
    bool wordStart = true;
    for (char& c : name) {
        if (c == '_') c = ' ';
        // Only a to z are raised, so digits, capitals and bytes outside ASCII pass unchanged.
        if (wordStart && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        wordStart = c == ' ';
    }
    return name;
}

void CrownEvent::ShowCelebrity(const std::string& pictureKey) {
    if (celebName) celebName->text = CelebrityName(pictureKey);
    if (!celebAvatar || pictureKey.empty()) return;
    // The callback tests this reference because the image may be gone when the picture arrives. A
    // failed load leaves the sprite as it was, under the new name.
    eng::Ref<eng::ui::Image> avatar = celebAvatar;
    world().Service<eng::AssetStore>().LoadAsync<eng::Image>(
        pictureKey, eng::Ref<eng::Object>(this),
        [this, avatar, pictureKey](std::shared_ptr<eng::Image> picture) {
            if (picture && avatar)
                avatar->sprite =
                    world().Service<eng::ui::UiSystem>().sprites().FromImage(pictureKey, *picture);
        });
}

void CrownEvent::ShowUI() {
    if (skipBtn && !skipWired_) {
        // Keeps a repeated ShowUI from adding the skip handler again.
        skipWired_ = true;
        skipBtn->OnClick(*this, &CrownEvent::OnClickSkip);
    }
    if (crownUI) crownUI->SetActive(true);
    const int offered = gamePlayManager && gamePlayManager->itemManager
                            ? static_cast<int>(gamePlayManager->itemManager->adsItem.size())
                            : 0;
    // The panel's tween belongs to the panel, so the arrival checks that the crown stop is still there.
    auto arrived = [self = eng::Ref<CrownEvent>(this), offered] {
        CrownEvent* crown = self.Get();
        if (!crown) return;
        crown->OnClickEquipCelebItem();
        // The text goes by the number of items offered at opening: three items use des[2]. With
        // none, -1 turns into a huge unsigned index and fails the bounds test below.
        const auto index = static_cast<std::size_t>(offered - 1);
        if (crown->celebDes && index < crown->des.size()) {
            eng::ui::Text* label = crown->celebDes.Get();
            crown->world().Service<eng::Tweens>().Text(eng::Ref<eng::Object>(label), crown->des[index], 0.5f,
                                                       [label](const std::string& t) { label->text = t; });
        }
    };
    // Without a panel to slide, the arrival steps run at once, so the bar and the description
    // still start.
    if (uiTime)
        eng::tween::LocalMoveY(*uiTime, kPanelRise, kPanelSeconds)
            .SetRelative()
            .SetEase(eng::Ease::Linear)
            .OnComplete(arrived);
    else
        arrived();
}

// Gives the full time again: the bar and the countdown both restart from choseTime, so they run
// out together. ShowUI's arrival step uses it as well.
void CrownEvent::OnClickEquipCelebItem() {
    // The running tween goes first, or two tweens would write the same fillAmount.
    currentTween.Kill();
    if (timeFill) {
        eng::ui::Image* bar = timeFill.Get();
        bar->fillAmount = 1;
        currentTween = world()
                           .Service<eng::Tweens>()
                           .To<float>(
                               eng::Ref<eng::Object>(bar), [bar] { return bar->fillAmount; },
                               [bar](float v) { bar->fillAmount = v; }, 0.0f, choseTime)
                           .SetEase(eng::Ease::Linear);
    }
    currentChostTime = choseTime;
}

void CrownEvent::OnClickSkip() { StopChoseTime(); }

void CrownEvent::Update() {
    if (!isChostTime) return;
    if (currentChostTime > 0)
        currentChostTime -= world().clock().deltaTime();
    else
        StopChoseTime();
}

void CrownEvent::StopChoseTime() {
    // The skip button and the timeout can both call this. The second call stops here, which
    // matters because the slide below is relative and would lower the panel twice.
    if (!isChostTime) return;
    isChostTime = false;
    currentTween.Kill();
    if (GamePlayManager* battle = gamePlayManager.Get()) {
        if (battle->player) battle->player->StopChoseItemEvent(WhatIsCharacter::Player);
        if (battle->bot) battle->bot->StopChoseItemEvent(WhatIsCharacter::Bot);
        if (battle->player) battle->player->HideCelebUI();
    }
    // The completion step holds the screen by its own reference and not through this object, so it
    // can hide the screen even if the crown stop has gone by then.
    eng::Ref<eng::Node> screen = crownUI;
    if (uiTime)
        eng::tween::LocalMoveY(*uiTime, -kPanelRise, kPanelSeconds)
            .SetRelative()
            .SetEase(eng::Ease::Linear)
            .OnComplete([screen] {
                if (screen) screen->SetActive(false);
            });
    else if (screen)
        screen->SetActive(false);
}
