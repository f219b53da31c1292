// Character: the name over the head, the runway spotlight, the reaction icons and the score counter.
// Timings are in game time.

#include <spdlog/spdlog.h>

#include "battle/character/Character.h"
#include "battle/widgets/CharactorCatwalkLight.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

/// The pick reaction's flight, in the local space of where it appears.
const std::vector<glm::vec3> kReactionPath = {
    {0.414f, 0.215f, -0.346f}, {0.316f, 0.21f, -0.282f}, {0.28f, 0.532f, -0.258f}};

// The getter and setter hold a bare pointer to the image, so the image must still exist whenever
// the tween runs them. Fade is built the same way.
eng::Tween Fill(eng::ui::Image& image, float to, float seconds) {
    return image.world().Service<eng::Tweens>().To<float>(
        image, [p = &image] { return p->fillAmount; }, [p = &image](float v) { p->fillAmount = v; }, to,
        seconds);
}

eng::Tween Fade(eng::ui::Image& image, float alpha, float seconds) {
    return image.world().Service<eng::Tweens>().To<float>(
        image, [p = &image] { return p->color.a; }, [p = &image](float a) { p->color.a = a; }, alpha,
        seconds);
}

}  // namespace

// Both parts are optional. The emptiness test has to come before the text assignment, because that
// assignment moves the string out of name.
void Character::SetCharacterName(std::string name) {
    // A plate with nothing on it would float over her head: it shows with a name only.
    if (characterName) characterName->SetActive(!name.empty());
    if (characterNameTmp) characterNameTmp->text = std::move(name);
}

// The tag changes only when the load reports back. Until then, and after a failed load, it keeps
// its former sprite and stays shown or hidden as it was.
void Character::SetCharacterNameTag(const std::string& key) {
    world().Service<eng::AssetStore>().LoadAsync<eng::Image>(
        key, eng::Ref<eng::Object>(this), [this, key](std::shared_ptr<eng::Image> picture) {
            if (!picture || !characterNameTagImg) return;
            characterNameTagImg->sprite =
                world().Service<eng::ui::UiSystem>().sprites().FromImage(key, *picture);
            characterNameTagImg->SetEnabled(true);
        });
}

void Character::HideCharacterNameTag() {
    if (characterNameTagImg) characterNameTagImg->SetEnabled(false);
}

void Character::CharacterLoadNameImg(std::shared_ptr<eng::ui::Sprite> picture) {
    if (characterNameBgImg) characterNameBgImg->sprite = std::move(picture);
}

// Each node starts shrinking one second after the call and reaches scale zero half a second later,
// at 1.5 s. The nodes stay active, so showing them again takes a change of scale.
void Character::TurnOffName() {
    for (const eng::Ref<eng::Node>& n : {characterName, characterNameTag})
        if (n) eng::tween::Scale(*n, 0.0f, 0.5f).SetDelay(1.0f);
}

void Character::ShowLight() {
    if (catwalkLight) catwalkLight->ShowLight();
}

void Character::HideLight() {
    if (catwalkLight) catwalkLight->HideLight();
}

// ---- Reaction icons

void Character::AddSesstionIcon(WhatIsItem category, int tier) {
    // The first entry for the category wins. A category with no entry, or one without a node,
    // queues nothing.
    auto it = std::find_if(iconReaction.begin(), iconReaction.end(),
                           [&](const IconReaction& r) { return r.whatIsItem == category; });
    if (it == iconReaction.end() || !it->iconTrans) return;
    eng::Node& iconNode = *it->iconTrans;
    // The two lists grow together, so one index names an icon and its fill. An icon without a
    // child gets a null fill to keep them in step.
    sesstionIcon.emplace_back(&iconNode);
    sesstionIconFill.emplace_back(iconNode.childCount() > 0 ? iconNode.child(0).Get<eng::ui::Image>()
                                                            : nullptr);
    // A tier outside the icon list leaves the sprite as it was, and the icon is still queued.
    if (auto* picture = iconNode.Get<eng::ui::Image>())
        if (tier >= 0 && tier < static_cast<int>(icon.size()))
            picture->sprite = icon[static_cast<std::size_t>(tier)];
}

void Character::CallShowIcon() {
    if (iconReactionRoot) iconReactionRoot->SetActive(true);
    for (std::size_t i = 0; i < sesstionIcon.size(); ++i) {
        eng::Ref<eng::Node> iconNode = sesstionIcon[i];
        eng::Ref<eng::ui::Image> fill = i < sesstionIconFill.size() ? sesstionIconFill[i] : nullptr;
        // The icons start one after another: the first after 0.08 s, the third after 0.24 s. The
        // callback takes refs because a node may be gone by the time its turn comes.
        world().timers().After(eng::Ref<eng::Object>(this), 0.08 * static_cast<double>(i + 1),
                               [this, iconNode, fill] {
                                   if (iconNode) ShowIcon(*iconNode, fill.Get());
                               });
    }
}

void Character::ShowIcon(eng::Node& iconNode, eng::ui::Image* fill) {
    auto& tweens = world().Service<eng::Tweens>();
    eng::Sequence show = tweens.NewSequence(eng::Ref<eng::Object>(&iconNode));
    show.Append(eng::tween::Scale(iconNode, 1.1f, 0.5f)).Append(eng::tween::Scale(iconNode, 1.0f, 0.15f));
    if (!fill) return;
    eng::Ref<eng::Node> iconRef(&iconNode);
    eng::Ref<eng::ui::Image> fillRef(fill);
    show.AppendInterval(0.15f).Append(Fill(*fill, 1.0f, 0.25f)).OnComplete([this, iconRef, fillRef] {
        world().timers().After(eng::Ref<eng::Object>(this), 1.0, [this, iconRef, fillRef] {
            if (!iconRef || !fillRef) return;
            eng::Sequence hide =
                world().Service<eng::Tweens>().NewSequence(eng::Ref<eng::Object>(iconRef.Get()));
            hide.Append(Fill(*fillRef, 0.0f, 0.25f))
                .AppendInterval(0.15f)
                .Append(eng::tween::Scale(*iconRef, 1.1f, 0.15f))
                .Append(eng::tween::Scale(*iconRef, 0.0f, 0.5f));
        });
    });
}

// Every call flies a fresh copy of SelectReaction, so several reactions can be in the air at once.
// An index outside the icon list keeps the template's own picture.
void Character::CharacterSelectReaction(int reactionIndex) {
    if (!SelectReaction) return;
    eng::Node& copy = world().Instantiate(*SelectReaction, SelectReactionParent.Get());
    eng::ui::Image* picture = copy.GetInChildren<eng::ui::Image>(true);
    if (picture && reactionIndex >= 0 && reactionIndex < static_cast<int>(icon.size()))
        picture->sprite = icon[static_cast<std::size_t>(reactionIndex)];
    SelectReactionPath = kReactionPath;
    eng::PathOptions path;
    path.type = eng::PathType::CatmullRom;
    path.resolution = 10;
    eng::Sequence flight = world().Service<eng::Tweens>().NewSequence(eng::Ref<eng::Object>(&copy));
    flight.Insert(0, eng::tween::LocalPath(copy, SelectReactionPath, 5.0f, path));
    flight.Insert(0, eng::tween::Scale(copy, 0.001f, 0.15f));
    if (picture) flight.Insert(0.35f, Fade(*picture, 0.0f, 1.0f));
    eng::Ref<eng::Node> ref(&copy);
    // The fade runs from 0.35 s to 1.35 s, so the copy is already transparent when it is destroyed
    // at 2.35 s. The 5 s path is cut short there, a little before its halfway time.
    world().timers().After(eng::Ref<eng::Object>(this), 2.35, [ref] {
        if (ref) ref->world().Destroy(*ref);
    });
}

// ---- Score counter

void Character::RenderUILastGameSession(int judged) { StartRoutine(ShowScoreAfterJudging(judged)); }

// The lift is relative to where the name stands at that moment: a height of 2.0 becomes 2.25.
eng::Routine Character::ShowScoreAfterJudging(int judged) {
    co_await eng::Seconds(3.5);
    if (characterName) {
        glm::vec3 p = characterName->localPosition();
        p.y += 0.25f;
        characterName->SetLocalPosition(p);
    }
    if (uiLastGame) uiLastGame->SetActive(true);
    co_await eng::Play(CountTo(judged));
}

eng::Routine Character::AddBonusScore(int bonusScore) {
    co_await eng::Seconds(1.0);
    // The target is worked out after the wait, from the count reached by then: with tempScore at
    // 40 and a bonus of 3 it runs to 43.
    co_await eng::Play(CountTo(tempScore + bonusScore));
}

// Counts upwards only, one point per 0.025 s, so 80 points take about two seconds. A target at or
// below tempScore ends at once and leaves the text untouched. The count goes on even without a
// text to show it.
eng::Routine Character::CountTo(int target) {
    while (tempScore < target) {
        co_await eng::Seconds(0.025);
        ++tempScore;
        if (score) score->text = std::to_string(tempScore);
    }
}

// Null when there is no score text, so callers have to test the result.
eng::Node* Character::ScorePos() const { return score ? &score->node() : nullptr; }
