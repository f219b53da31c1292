// UIManager, battle side: the topic banner, the like counter, the stop timer, the reaction face and text
// reactions, the judges' cards, the pre-battle reward popups, the finisher tutorial, the win photo and
// the ruby panel.

#include <spdlog/spdlog.h>

#include "battle/gameplay/GamePlayManager.h"
#include "battle/ui/GamePlayGetRewardItem.h"
#include "battle/ui/UIManager.h"
#include "battle/ui/UiRules.h"
#include "battle/ui/UiTweens.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/save/UserData.h"
#include "foundation/util/Utils.h"
#include "progression/pets/PetManager.h"
#include "services/adpolicy/MyAdController.h"

using eng::Ease;
namespace tween = eng::tween;

namespace {

// Index into reactionIcon. SwapReactionFace checks it against the list's size, so a shorter list
// keeps the current face instead of reading past the end.
constexpr int kNeutralFace = 4;
// From below the bottom edge to just over the finisher picker, which is up while the judges show their
// cards after a win: below it the cards would be hidden behind it.
constexpr float kCardRise = 990;

eng::Tweens& TweensOf(eng::Component& c) { return c.world().Service<eng::Tweens>(); }

// An unassigned or dead reference is skipped, so callers can pass scene parts without checking
// them first.
void Show(const eng::Ref<eng::Node>& node, bool on) {
    if (eng::Node* n = node.Get()) n->SetActive(on);
}

}  // namespace

// Returns before the picture is there: the sprite is set later, from the load's callback. A null
// image or an empty key leaves the current sprite in place. The image is held through a Ref
// because it may be destroyed while the load is running.
void UIManager::LoadSprite(eng::ui::Image* image, const std::string& key) {
    if (!image || key.empty()) return;
    eng::Ref<eng::ui::Image> target(image);
    world().Service<eng::AssetStore>().LoadAsync<eng::Image>(
        key, this, [this, target, key](std::shared_ptr<eng::Image> picture) {
            eng::ui::Image* img = target.Get();
            if (!img || !picture) return;  // the drawn stand-in stays
            img->sprite = world().Service<eng::ui::UiSystem>().sprites().FromImage(key, *picture);
        });
}

// ---- Topic banner and like counter

void UIManager::ShowTopic(const std::string& topic, const std::string& icon) {
    // Draws a backdrop, fills in the text and icon, then slides the banner to its place. The
    // backdrop comes from cosmeticRandom, apart from the random() that the reward popups below
    // draw from.
    eng::Node* banner = uiTopic.Get();
    if (!banner) return;
    if (!topicRandomImage.empty())
        if (auto* img = banner->Get<eng::ui::Image>())
            img->sprite = topicRandomImage[static_cast<std::size_t>(
                world().cosmeticRandom().Range(0, static_cast<int>(topicRandomImage.size())))];
    if (eng::ui::Text* t = tmpTopic.Get()) t->text = topic;
    LoadSprite(topicIcon.Get(), icon);
    banner->SetActive(true);
    // The target is measured from uiTopicSoul and not from the banner, so a repeated call ends at
    // the same height: with the soul at y = 1000 the banner comes to rest at 350. Without a soul
    // the banner's own height is the base, and each call then moves it 650 further down.
    const float soulY = uiTopicSoul ? uiTopicSoul->localPosition().y : banner->localPosition().y;
    tween::LocalMoveY(*banner, soulY - 650, 0.5f).OnComplete([this] {
        if (uiTopicAnim) uiTopicAnim();
    });
}

void UIManager::TurnOffTopic() {
    if (eng::Node* banner = uiTopic.Get()) {
        eng::Ref<eng::Node> ref(banner);
        tween::Scale(*banner, 0.0f, 0.5f).OnComplete([ref] {
            if (ref) ref->SetActive(false);
        });
    }
    // Outside the banner check, so the like counter leaves even when no banner is assigned.
    HideLike();
}

void UIManager::ShowLike() {
    if (eng::Node* like = sessionLike.Get()) {
        like->SetActive(true);
        if (auto* group = like->Get<eng::ui::CanvasGroup>()) {
            // A fade started by HideLike may still be running; left alive, it would pull the alpha
            // back down to 0 after it is set to 1 here.
            TweensOf(*this).Kill(*group);
            group->alpha = 1;
        }
        // The 600 is an offset and not a position, and HideLike takes the same distance back, so
        // the two must be called in turn. From x = -300 a show ends at 300 and a hide at -300
        // again, but two shows in a row would end at 900.
        tween::LocalMoveX(*like, 600, 0.5f).SetRelative();
    }
}

void UIManager::HideLike() {
    eng::Node* like = sessionLike.Get();
    if (!like) return;
    // Beyond the left edge of a 9:16 screen; a wider one would still show it there, so it goes away once
    // it has come to rest out of sight (unless it was called back meanwhile).
    const float hiddenX = like->localPosition().x - 600;
    // It fades as it goes, so that on a wide screen it does not sweep across her head and name.
    if (auto* group = like->Get<eng::ui::CanvasGroup>()) ui_tweens::Fade(*group, 0, 0.5f);
    eng::Ref<eng::Node> ref(like);
    tween::LocalMoveX(*like, -600, 0.5f).SetRelative().OnComplete([ref, hiddenX] {
        // The margin of 1 absorbs float rounding: a counter that left from x = 300 has hiddenX =
        // -300, and anything up to -299 counts as out of sight.
        if (ref && ref->localPosition().x <= hiddenX + 1) ref->SetActive(false);
    });
}

void UIManager::LikeMoving() {
    // HideUIWin calls this right after ShowLike, whose slide takes 0.5 s, so the 1 s delay lets
    // the counter arrive and stand for another 0.5 s before it shrinks.
    if (eng::Node* like = sessionLike.Get()) tween::Scale(*like, 0.0f, 0.5f).SetDelay(1);
}

void UIManager::RenderLike(int likes) {
    if (eng::ui::Text* t = tmpSessionLike.Get()) t->text = fmt::format("{0} LIKE", likes);
}

void UIManager::RenderLikeEffect(bool byTime) {
    const auto& effect = byTime ? sessionLikeCircleEffect : sessionLikeChoseEffect;
    // Either burst may be unset, and calling an empty std::function throws, hence the test.
    if (effect) effect();
    eng::Node* like = sessionLike.Get();
    if (!like) return;
    // Swells to 1.15 and settles within 0.75 s. The last step goes to scale 1 outright, whatever
    // the scale was at the start, so the pulse also brings back a counter that LikeMoving had
    // shrunk to 0.
    auto pulse = TweensOf(*this).NewSequence(like);
    pulse.Append(tween::Scale(*like, 1.15f, 0.25f));
    pulse.Append(tween::Scale(*like, 1.0f, 0.5f));
}

// ---- Choice stops

void UIManager::ShowChoseTime(float seconds) {
    eng::ui::Image* fill = choseTimeFill.Get();
    if (!fill) return;
    // The countdown of an earlier stop may still be running and would go on driving the same bar.
    // After the kill the bar starts full: with seconds = 4 it stands at 0.5 after 2 s.
    TweensOf(*this).Kill(*fill);
    fill->fillAmount = 1;
    // Linear, so that the bar tells the time left honestly.
    ui_tweens::Fill(*fill, 0, seconds).SetEase(Ease::Linear);
}

void UIManager::OnClickEquipNow() {
    if (GamePlayManager* g = gamePlayManager.Get()) g->EquipItemNow();
}

void UIManager::SwapReactionFace(int index, float delay) {
    // Changes the face like a turning card: the width shrinks to 0, the sprite is swapped while
    // nothing can be seen, and the width grows back. Without delay this takes 3 x 0.13 = 0.39 s.
    eng::ui::Image* face = selectReactionImg.Get();
    if (!face) return;
    eng::Node& n = face->node();
    // Drops a swap still under way or still waiting. The new one starts from whatever width the
    // old one left and always ends at 1, so an interrupted face is not left narrow.
    TweensOf(*this).Kill(n);
    auto scaleX = [&n](float x, float seconds) {
        return n.world().Service<eng::Tweens>().To<glm::vec3>(
            &n, [p = &n] { return p->localScale(); }, [p = &n](glm::vec3 s) { p->SetLocalScale(s); },
            glm::vec3(x, n.localScale().y, n.localScale().z), seconds);
    };
    eng::Ref<eng::ui::Image> ref(face);
    auto seq = TweensOf(*this).NewSequence(&n);
    seq.AppendInterval(delay);
    seq.Append(scaleX(0, 0.13f));
    // The index is tested only here, so one out of range still plays the turn but keeps the old
    // sprite.
    seq.AppendCallback([this, ref, index] {
        if (ref && index >= 0 && static_cast<std::size_t>(index) < reactionIcon.size())
            ref->sprite = reactionIcon[static_cast<std::size_t>(index)];
    });
    seq.AppendInterval(0.13f);
    seq.Append(scaleX(1, 0.13f));
}

void UIManager::SelectReaction(int index) { SwapReactionFace(index, 0); }

// The half second leaves the chosen face readable. Both calls share one node, so a SelectReaction
// made during the wait cancels the pending reset.
void UIManager::ResetSelectReaction() { SwapReactionFace(kNeutralFace, 0.5f); }

void UIManager::LoadReachtionTmp(const Tovan::Utilities::AssetReference& sprite) {
    const std::string& key = sprite.RuntimeKey();
    eng::AssetStore& store = world().Service<eng::AssetStore>();
    // The lambda takes its own copy of the key, since the AssetReference behind it may be gone
    // when the load ends. The same key later names the asset to release.
    store.LoadAsync<eng::Image>(key, this, [this, key](std::shared_ptr<eng::Image> picture) {
        eng::ui::Image* shown = reactionTmp.Get();
        // Tested before the image, so a failed load is logged even when there is no image to show
        // it in.
        if (!picture) {
            spdlog::error("AssetReference failed to load.");
            return;
        }
        if (!shown) return;
        shown->sprite = world().Service<eng::ui::UiSystem>().sprites().FromImage(key, *picture);
        eng::Node& n = shown->node();
        TweensOf(*this).Kill(n);
        auto seq = TweensOf(*this).NewSequence(&n);
        // Pops in at the centre, holds, tilts there and back, then flies off while shrinking. The
        // times are 0.15 + 0.15 + 2 x 0.75 + 0.15 = 1.95 s, after which the picture has scale 0.
        seq.Append(tween::Scale(n, 1.0f, 0.15f));
        seq.Join(tween::LocalMove(n, {0, 0, 0}, 0.1f));
        seq.AppendInterval(0.15f);
        seq.Append(tween::LocalRotate(n, {5, 10, 0}, 0.75f).SetLoops(2, eng::LoopType::Yoyo));
        seq.Append(tween::LocalMove(n, {1000, 800, -400}, 0.1f));
        seq.Join(tween::Scale(n, 0.0f, 0.15f));
        seq.AppendInterval(0.5f);
        // Comes last, half a second after the picture has shrunk away, at about 2.45 s, so the
        // asset is not given up while it is still on screen.
        seq.AppendCallback([this, key] { world().Service<eng::AssetStore>().Release(key); });
    });
}

// ---- Judges' cards

void UIManager::ShowPoint(int p1, int p2, int p3) {
    eng::Node* holder = pointHolder.Get();
    if (!holder) return;
    const int points[] = {p1, p2, p3};
    eng::ui::Text* labels[] = {tmpPoint1.Get(), tmpPoint2.Get(), tmpPoint3.Get()};
    eng::Node* cards[] = {point1.Get(), point2.Get(), point3.Get()};
    for (int i = 0; i < 3; ++i)
        if (labels[i]) labels[i]->text = std::to_string(points[i]);
    // The two reveals of a judging overlap: the second starts while the holder is still up. The cards
    // always come back to where they rested before the first reveal, never to a height mid-rise.
    if (!pointHolderHomeSet_) {
        pointHolderHomeY_ = holder->localPosition().y;
        pointHolderHomeSet_ = true;
    }
    // The holder and the cards are stopped separately, then the cards are turned away again, so
    // that a second reveal starts from the same pose however far the first had got.
    TweensOf(*this).Kill(*holder);
    for (eng::Node* card : cards)
        if (card) {
            TweensOf(*this).Kill(*card);
            card->SetLocalEulerAngles({0, 180, 0});
        }
    const float home = pointHolderHomeY_;
    auto seq = TweensOf(*this).NewSequence(holder);
    // The holder rises, the cards turn one after another, and the holder goes down: 0.5 + 3 x 1 +
    // 0.5 = 4 s with three cards. A missing card drops its second from the sequence. With a home
    // height of -1200 the holder stops at -210.
    seq.Append(tween::LocalMoveY(*holder, home + kCardRise, 0.5f));
    for (eng::Node* card : cards)
        if (card) seq.Append(tween::LocalRotate(*card, {0, 0, 0}, 1));
    seq.Append(tween::LocalMoveY(*holder, home, 0.5f));
    eng::Ref<eng::Node> c1(cards[0]), c2(cards[1]), c3(cards[2]);
    // The cards turn back only once the holder is down again, so the turn is not seen.
    seq.AppendCallback([c1, c2, c3] {
        for (eng::Node* card : {c1.Get(), c2.Get(), c3.Get()})
            if (card) card->SetLocalEulerAngles({0, 180, 0});
    });
}

// ---- Pre-battle reward popups

void UIManager::PopIn(eng::Node& popup, bool freezeAfter) {
    // Scaled to 0 before it is activated, so the popup is not seen at full size before it grows.
    popup.SetLocalScale(0.0f);
    popup.SetActive(true);
    auto seq = TweensOf(*this).NewSequence(&popup);
    seq.Append(tween::Scale(popup, 1.1f, 0.25f).SetEase(Ease::Linear));
    seq.Append(tween::Scale(popup, 1.0f, 0.15f).SetEase(Ease::Linear));
    // The pop-in takes 0.4 s, and a button may be tapped within it. ClosePopupReward then kills
    // this sequence and sets the flag tested below; either way time is not stopped after the tap
    // has set it running again.
    if (freezeAfter)
        seq.AppendCallback([this] {
            // Only once it has appeared does the popup freeze the battle behind it.
            if (!rewardPopupClosing_) world().clock().SetTimeScale(0);
        });
}

void UIManager::LoadRewardItem(UserData& userData, const CustomizeData& customizeData) {
    GamePlayManager* game = gamePlayManager.Get();
    const std::vector<ui_rules::RewardCard> cards =
        ui_rules::ChooseRewardCards(userData, customizeData, world().random());
    // With nothing to offer no popup will be answered, so the flag that says one is up must be
    // cleared here.
    if (cards.empty()) {
        if (game) game->onShowEndGameHintPopup = false;
        return;
    }
    eng::Node* popup = gamePlayRewardUI.Get();
    eng::Node* parent = gamePlayRewardParent.Get();
    if (!popup || !parent || !gamePlayRewardItemPrefab) return;
    // Cards from an earlier offer are removed first, so the popup holds just the ones made below.
    Utils::DestroyAllChild(*parent);
    for (const ui_rules::RewardCard& card : cards) {
        eng::Node& made = world().Instantiate(*gamePlayRewardItemPrefab, parent);
        GamePlayGetRewardItem* item = made.Get<GamePlayGetRewardItem>();
        if (!item) continue;
        item->uiManager = this;
        // Kind, effect and id are what OnClickClaimInGameReward takes, so each card carries all
        // that its claim needs.
        item->rewardType = card.kind;
        item->effectType = card.effectType;
        item->itemRewardID = card.id;
        if (eng::ui::Text* name = item->itemName.Get()) name->text = card.name;
        LoadSprite(item->itemIcon.Get(), card.picture);
    }
    // Still true from the last popup that closed. It has to be cleared before PopIn, or the
    // buttons would ignore taps and the freeze would be skipped.
    rewardPopupClosing_ = false;
    PopIn(*popup, true);
}

void UIManager::LoadRewardPet(UserData& userData, const CustomizeData& customizeData) {
    GamePlayManager* game = gamePlayManager.Get();
    const std::vector<int> pets = ui_rules::PetCandidates(userData, customizeData);
    // Besides clearing the flag, the empty case calls ResetPlayerMoldel, which otherwise happens
    // when the popup has closed.
    if (pets.empty()) {
        if (game) {
            game->ResetPlayerMoldel();
            game->onShowEndGameHintPopup = false;
        }
        return;
    }
    const int id = pets[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(pets.size())))];
    if (PetManager* loader = PetManager::Instance.Get(); loader && petParent)
        loader->LoadPetReward(*petParent, id);
    if (id >= 0 && static_cast<std::size_t>(id) < customizeData.petItems.size())
        LoadSprite(petIcon.Get(), customizeData.petItems[static_cast<std::size_t>(id)].icon);
    // Kept in a field because OnClickPickPet needs it later, when the rewarded ad has been
    // watched.
    petRewardID = id;
    rewardPopupClosing_ = false;
    Show(petpanel, true);
    // Unlike the item popup, this one does not freeze the battle. Its buttons still call
    // UnfreezeBattle, which then only sets the time scale to 1.
    if (eng::Node* popup = gamePlayPetUI.Get()) PopIn(*popup, false);
}

void UIManager::ClosePopupReward(eng::Node& popup) {
    // Set before anything moves and left set until the next offer is loaded, so further taps are
    // ignored both during the closing animation and after it.
    rewardPopupClosing_ = true;
    // Also drops the pop-in's pending freeze, which is part of the same sequence.
    TweensOf(*this).Kill(popup);
    eng::Ref<eng::Node> ref(&popup);
    auto seq = TweensOf(*this).NewSequence(&popup);
    seq.Append(tween::Scale(popup, 1.1f, 0.15f).SetEase(Ease::Linear));
    seq.Append(tween::Scale(popup, 0.0f, 0.25f).SetEase(Ease::Linear));
    // GamePlayManager hears of the closing only here, 0.4 s after the tap, when the popup has
    // shrunk to nothing. Both popups share this ending, so the pet panel is hidden after an item
    // offer too.
    seq.AppendCallback([this, ref] {
        if (ref) ref->SetActive(false);
        Show(petpanel, false);
        if (GamePlayManager* g = gamePlayManager.Get()) {
            g->ClosePopupReward();
            g->ResetPlayerMoldel();
        }
    });
}

void UIManager::UnfreezeBattle() { world().clock().SetTimeScale(1); }

void UIManager::OnClickClaimInGameReward(GamePlayRewardItem kind, int id, EffectType effectType) {
    if (rewardPopupClosing_) return;  // the popup already closes: nothing is granted twice
    eng::Node* popup = kind == GamePlayRewardItem::PET ? gamePlayPetUI.Get() : gamePlayRewardUI.Get();
    // Time is restored before the reward is handed over and the popup animates, and also when the
    // popup itself is not assigned.
    UnfreezeBattle();
    if (GamePlayManager* g = gamePlayManager.Get()) g->ClaimInGameReward(kind, id, effectType);
    if (popup) ClosePopupReward(*popup);
}

void UIManager::OnClickNothankInGameReward() {
    if (rewardPopupClosing_) return;
    UnfreezeBattle();
    if (eng::Node* popup = gamePlayRewardUI.Get()) ClosePopupReward(*popup);
}

void UIManager::OnClickPickPet() {
    if (rewardPopupClosing_) return;
    // The popup stays open while the ad is shown and closes through the claim. The claim tests the
    // closing flag again, so a pet declined meanwhile is not granted, and two ads asked for by two
    // taps grant it once.
    MyAdController::Instance().ShowRewardedAd(
        fmt::format("Popup Sale Watch Ads Claim {0}", EnumName(GamePlayRewardItem::PET)),
        MyAdController::AdAction(
            this,
            [this] { OnClickClaimInGameReward(GamePlayRewardItem::PET, petRewardID, EffectType::Body); }),
        {});
}

void UIManager::OnClickIgnorePet() {
    if (rewardPopupClosing_) return;
    UnfreezeBattle();
    if (eng::Node* popup = gamePlayPetUI.Get()) ClosePopupReward(*popup);
}

// ---- Finisher tutorial

void UIManager::ShowAttackTut() { Show(attackTutUI, true); }

void UIManager::OnClickAttackTutUI() {
    Show(attackTutUI, false);
    // Reported on each call, even if the panel was already hidden, so GamePlayManager may hear it
    // more than once for one tutorial.
    if (GamePlayManager* g = gamePlayManager.Get()) g->ShowAttackTutDone();
}

// ---- Win photo

void UIManager::CaptureScreenEffect() {
    // First half of the photo effect: the screen turns white within 0.15 s, and
    // ShowCaptureScreenResult clears it again. The photo's scale is reset because that second half
    // ends with it at 0.05.
    Show(uiInsta, true);
    Show(instaResult, false);
    if (eng::Node* photo = captureObj.Get()) photo->SetLocalScale(1.0f);
    if (eng::ui::Image* white = whitePanel.Get()) {
        white->color = {1, 1, 1, 0};
        ui_tweens::Fade(*white, 1, 0.15f);
    }
}

void UIManager::ShowCaptureScreenResult(std::shared_ptr<eng::ui::Sprite> photo) {
    Show(instaResult, true);
    if (eng::ui::Image* image = captureImage.Get()) {
        // Without a photo (it could not be taken) the frame stays empty rather than white.
        image->color.a = photo ? 1.0f : 0.0f;
        // Must follow the alpha line above: after the move the pointer is empty and the test would
        // always find no photo.
        image->sprite = std::move(photo);
        image->preserveAspect = true;
    }
    auto seq = TweensOf(*this).NewSequence(this);
    if (eng::ui::Image* white = whitePanel.Get()) seq.Append(ui_tweens::Fade(*white, 0, 0.5f));
    // Shrinks the photo while it flies to the icon, both within the same second. The two ends are
    // read once at the start: from (0, 0) to (400, 800), t = 0.25 puts it at (100, 200).
    if (eng::Node* obj = captureObj.Get(); obj && iconPos) {
        auto& rt = eng::ui::Rt(*obj);
        const glm::vec2 from = rt.CanvasPosition();
        const glm::vec2 to = eng::ui::Rt(*iconPos).CanvasPosition();
        seq.Append(tween::Scale(*obj, 0.05f, 1));
        seq.Join(TweensOf(*this).Custom(
            obj, 1, [p = &rt, from, to](float t) { p->SetCanvasPosition(from + (to - from) * t); }));
    }
    // The win goes on from this callback, after 0.5 s of fading and 1 s of flight. The steps above
    // are optional and this one is not, so missing scene parts shorten the wait but do not hold up
    // WinHandle.
    seq.AppendCallback([this] {
        Show(uiInsta, false);
        if (GamePlayManager* g = gamePlayManager.Get()) g->WinHandle();
    });
}

// ---- Ruby panel

void UIManager::ShowRuby() {
    // The 390, like the 1000 in HideRuby, is a fixed position, so unlike the like counter's moves
    // these may be repeated without the panel drifting.
    if (eng::Node* panel = rubtTrans.Get()) tween::LocalMoveX(*panel, 390, 0.5f);
}

void UIManager::HideRuby() {
    if (eng::Node* panel = rubtTrans.Get()) tween::LocalMoveX(*panel, 1000, 0.5f);
}

void UIManager::ShowLikeAnim() { spdlog::info("Show Like Anim ne"); }
