// UIManager, end screens: the win and lose screens, the model offer and the topic-progress popup.

#include <spdlog/spdlog.h>

#include "battle/character/Player.h"
#include "battle/gameplay/GamePlayManager.h"
#include "battle/ui/GetModelUI.h"
#include "battle/ui/UIManager.h"
#include "battle/ui/UiRules.h"
#include "battle/ui/UiTweens.h"
#include "battle/widgets/MultiRewardRuby.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/defs/ClipName.h"
#include "foundation/util/JsonFields.h"
#include "services/adpolicy/MyAdController.h"

using eng::Ease;
namespace tween = eng::tween;

namespace {

eng::Tweens& TweensOf(eng::Component& c) { return c.world().Service<eng::Tweens>(); }

void Show(const eng::Ref<eng::Node>& node, bool on) {
    if (eng::Node* n = node.Get()) n->SetActive(on);
}

// Activates the node as well as scaling it, so it brings back a screen hidden either way: the win
// screen is hidden by scale 0, the lose screen by deactivating it.
void SetScale(const eng::Ref<eng::Node>& node, float s) {
    if (eng::Node* n = node.Get()) {
        n->SetActive(true);
        n->SetLocalScale(s);
    }
}

std::string EndScreenPlacement(float multiplier) {
    return fmt::format("EndScreen Watch Ads Claim x{0} Diamon", ui_rules::ShortNumber(multiplier));
}

}  // namespace

// ---- Win screen

void UIManager::ThrowUIWinData(const std::string& /*stars*/, int rubies) {
    if (eng::ui::Text* t = winRubyRewardTmp.Get()) t->text = "+" + std::to_string(rubies);
    // The needle gets the plain amount as its base; the label shows the same amount before any
    // multiplier, so 50 reads "+50".
    if (MultiRewardRuby* needle = uiMultiRewardRuby.Get()) needle->defaultRubyReward = rubies;
}

void UIManager::ShowUIWin() {
    // Opens the screen for one new answer. Without the reset, the buttons would stay dead after
    // the first win.
    winAnswered_ = false;
    SetScale(uiWin, 1);
    if (eng::Node* decline = noThanksBtn.Get()) {
        // The decline button starts at nothing and grows only after 2.5 s, reaching full size at 3
        // s, so for a while the rewarded ad is the visible choice.
        decline->SetLocalScale(0.0f);
        tween::Scale(*decline, 1.0f, 0.5f).SetDelay(2.5f);
    }
}

void UIManager::HideUIWin() {
    // Hidden by scale alone, so the node stays active until ShowUIWin scales it up again. The like
    // counter is then called in and sent off.
    if (eng::Node* win = uiWin.Get()) win->SetLocalScale(0.0f);
    ShowLike();
    LikeMoving();
}

void UIManager::OnClickGoToStep4() {
    if (winAnswered_) return;  // the rubies are paid once, whichever button came first
    // Set before the payout, so an ad still running for this screen finds it answered and pays
    // nothing more.
    winAnswered_ = true;
    if (GamePlayManager* g = gamePlayManager.Get()) {
        g->GetRuby();
        g->GotoStep4();
    }
    HideUIWin();
}

float UIManager::NeedleMultiplier() const {
    const MultiRewardRuby* needle = uiMultiRewardRuby.Get();
    return needle ? needle->GetMultiplication() : 1.5f;
}

void UIManager::AskEndScreenAd(bool UIManager::*answered, std::function<void()> grant) {
    // The flag comes as a pointer to member, so the win and lose screens share this path while
    // each keeps its own answer. It is tested here to avoid a needless ad and again when the
    // reward arrives, since the other button may have been used in between.
    if (this->*answered) return;
    MyAdController::Instance().ShowRewardedAd(EndScreenPlacement(NeedleMultiplier()),
                                              MyAdController::AdAction(this,
                                                                       [this, answered, grant] {
                                                                           // One reward, however many
                                                                           // ads were asked for.
                                                                           if (this->*answered) return;
                                                                           // Set only on success, so an ad that gives no reward
                                                                           // leaves the screen's buttons working. It is set
                                                                           // before grant runs, so nothing called from there
                                                                           // can earn a second reward.
                                                                           this->*answered = true;
                                                                           grant();
                                                                       }),
                                              {});
}

void UIManager::OnClickGoToStep4Ads() {
    AskEndScreenAd(&UIManager::winAnswered_, [this] {
        if (GamePlayManager* g = gamePlayManager.Get()) {
            g->GetRubyReward(NeedleMultiplier());  // read again: the needle may have moved meanwhile
            g->GotoStep4();
        }
        HideUIWin();
    });
}

// ---- Lose screen

void UIManager::ShowUILost() {
    loseAnswered_ = false;
    SetScale(uiLose, 1);
}

void UIManager::OnClickReplay() {
    // The lose screen goes away as soon as the ad has paid off, and the replay starts 2 s later.
    // The placement text is the shared one, with the needle's multiplier in it, though no rubies
    // are paid here.
    AskEndScreenAd(&UIManager::loseAnswered_, [this] {
        Show(uiLose, false);
        world().timers().After(this, 2, [this] {
            if (GamePlayManager* g = gamePlayManager.Get()) g->ReplayTopic();
        });
    });
}

void UIManager::OnClickNothankReplay() {
    if (loseAnswered_) return;
    // An ad asked for earlier may still succeed after this; the flag then keeps it from starting a
    // replay once the game has moved on to step 4.
    loseAnswered_ = true;
    Show(uiLose, false);
    if (GamePlayManager* g = gamePlayManager.Get()) g->GotoStep4();
}

// ---- Model offer

void UIManager::ShowPopupGetModel(const ModelData& model) {
    spdlog::info("{}", JsonFields::Write(model).dump());
    GetModelUI* offer = getModelUIPrefab.Get();
    Show(modelBlackPanel, true);
    if (!offer) return;
    eng::Node& popup = offer->node();
    popup.SetActive(true);
    // Active but at scale 0, so the model can be equipped and start dancing below before the popup
    // is seen.
    popup.SetLocalScale(0.0f);
    if (Player* shown = offer->showPlayerModel.Get()) {
        shown->CallEquipModel(model, true);
        shown->CharacterLoadAnim("Idle 1", "Win Dance 0", "CatWalk 0");
        shown->danceAnimName = "Win Dance 0";
        shown->AnimDance();
    }
    // The offer is told its model and its GamePlayManager before it grows into view, so both are
    // set by the time it can be tapped.
    offer->modelID = model.modelID;
    offer->gamePlayManager = gamePlayManager;
    auto seq = TweensOf(*this).NewSequence(&popup);
    // The second at scale 0 gives the model time to dress. The popup then swells and settles,
    // standing at full size after 1.2 s.
    seq.AppendInterval(1);
    seq.Append(tween::Scale(popup, 1.1f, 0.15f).SetEase(Ease::Linear));
    seq.Append(tween::Scale(popup, 1.0f, 0.05f).SetEase(Ease::Linear));
}

// ---- Topic progress

void UIManager::CountProgress(float from, float to) {
    eng::Ref<eng::ui::Text> label = topicProgressTmp;
    // The running value is cut to a whole number, so counting from 20 to 45 shows 32 at the
    // midpoint, 32.5. It runs linearly for 0.5 s and writes only the label; the bar is filled
    // separately.
    TweensOf(*this)
        .Number(this, from, to, 0.5f,
                [label](float v) {
                    if (label) label->text = ui_rules::PercentText(static_cast<int>(v));
                })
        .SetEase(Ease::Linear);
}

void UIManager::ShowUINextTopicProgress(float nextProgress, const std::string& hideImg,
                                        const std::string& progressImg, const std::string& topicHideImg,
                                        const std::string& topicName) {
    const ui_rules::ProgressNumbers n = ui_rules::ProgressFor(nextProgress);
    eng::ui::Image* fill = topicProgressFill.Get();
    eng::ui::Text* label = topicProgressTmp.Get();
    if (fill) fill->fillAmount = n.startFill;
    if (label) label->text = ui_rules::PercentText(n.startPercent);
    // Kept for OnClickUnlockTopicByAds, which may run long after this call. Despite the name
    // topicHideImg, this is the picture that is revealed in nextTopicImg when the topic opens.
    tempTopicImg = topicHideImg;
    tempTopicName = topicName;
    LoadSprite(topicProgressHide.Get(), hideImg);
    LoadSprite(fill, progressImg);
    progressUnlocked_ = false;
    if (label) label->color.a = 0;
    // As the popup first stands: the bar's frame up, the revealed picture and every button away.
    for (const auto& button : {topicAdsUnlockButton, topicNothanksBtn, topicUnlockButton})
        Show(button, false);
    if (eng::Node* frame = topicProgressBgImg.Get()) frame->SetLocalScale(1.0f);
    if (eng::ui::Image* revealed = nextTopicImg.Get()) revealed->node().SetLocalScale(0.0f);
    // The popup appears 1 s later, so the lambda copies the text and numbers it needs instead of
    // holding references to the caller's strings. The bar then waits 0.5 s and fills for 0.75 s,
    // so AfterProgressFilled runs 2.25 s after this call.
    world().timers().After(this, 1, [this, n, nextProgress, topicName] {
        SetScale(uiNextTopic, 1);
        MyAdController::Instance().ToggleBanner(true);
        if (eng::ui::Text* l = topicProgressTmp.Get()) ui_tweens::Fade(*l, 1, 0.75f).SetDelay(0.5f);
        CountProgress(static_cast<float>(n.startPercent), static_cast<float>(n.endPercent));
        if (eng::ui::Image* f = topicProgressFill.Get())
            ui_tweens::Fill(*f, n.endFill, 0.75f).SetDelay(0.5f).OnComplete([this, nextProgress, topicName] {
                AfterProgressFilled(nextProgress, topicName);
            });
    });
}

void UIManager::AfterProgressFilled(float nextProgress, const std::string& topicName) {
    // While the progress does not open the topic, the player is offered an ad to unlock it or a
    // way to decline. Otherwise the topic is revealed at once and neither of those buttons
    // appears.
    if (!ui_rules::ProgressFor(nextProgress).opensTopic) {
        Show(topicAdsUnlockButton, true);
        Show(topicNothanksBtn, true);
        if (eng::Node* decline = topicNothanksBtn.Get(); decline && decline->childCount() > 0)
            if (auto* text = decline->child(0).Get<eng::ui::Text>()) {
                // Only the decline button's text is faded in, 1 s late; the button itself is
                // already active. The text is looked for in the first child and the fade is
                // skipped if it is not there.
                text->color.a = 0;
                ui_tweens::Fade(*text, 1, 0.75f).SetDelay(1);
            }
        return;
    }
    ShowUiOpenNextTopic(topicName, tempTopicImg);
    if (eng::ui::Text* l = topicProgressTmp.Get()) l->text = topicName;
    PulseUnlockButton();
}

void UIManager::PulseUnlockButton() {
    eng::Node* open = topicUnlockButton.Get();
    if (!open) return;
    // Both ways to open a topic, by progress and by ad, end here. The button swells to 1.15 and is
    // back at 1 after 0.3 s.
    open->SetActive(true);
    auto seq = TweensOf(*this).NewSequence(open);
    seq.Append(tween::Scale(*open, 1.15f, 0.15f));
    seq.Append(tween::Scale(*open, 1.0f, 0.15f));
}

void UIManager::OnClickUnlockTopicByAds() {
    if (progressUnlocked_) return;
    MyAdController::Instance().ShowRewardedAd(
        "EndScreen Watch Ads Claim Special Concept",
        MyAdController::AdAction(
            this,
            [this] {
                // Tested again because several ads may have been asked for before the first one
                // succeeded; just one of them unlocks the topic.
                if (progressUnlocked_) return;
                progressUnlocked_ = true;
                eng::ui::Image* fill = topicProgressFill.Get();
                // Held back until the bar is full, or run at once when there is no bar, so the
                // unlock does not depend on the image. The ad and decline buttons stay up during
                // the 0.75 s of filling, but a tap on the ad button is ignored because
                // progressUnlocked_ is already set.
                auto done = [this] {
                    ShowUiOpenNextTopic(tempTopicName, tempTopicImg);
                    if (GamePlayManager* g = gamePlayManager.Get()) g->UnlockTopicByAds();
                    Show(topicAdsUnlockButton, false);
                    Show(topicNothanksBtn, false);
                    PulseUnlockButton();
                };
                if (fill)
                    ui_tweens::Fill(*fill, 1, 0.75f).SetEase(Ease::Linear).OnComplete(done);
                else
                    done();
            }),
        {});
}

void UIManager::ShowUiOpenNextTopic(const std::string& topicName, const std::string& topicImg) {
    if (eng::ui::Text* l = topicProgressTmp.Get()) l->text = topicName;
    eng::ui::Image* revealed = nextTopicImg.Get();
    // Requested before the frame starts to shrink, which gives the picture 0.5 s to load before it
    // begins to grow. An empty key keeps the sprite already there.
    LoadSprite(revealed, topicImg);
    if (GamePlayManager* g = gamePlayManager.Get()) g->PlaySound(ClipName::UnlockNewConcept);
    // One after the other: the frame shrinks away in 0.5 s, then the picture grows to 1.1 and
    // settles at 1, for 1.15 s in all. The growth starts from the scale 0 set by
    // ShowUINextTopicProgress, which has to come first.
    auto seq = TweensOf(*this).NewSequence(this);
    if (eng::Node* frame = topicProgressBgImg.Get()) seq.Append(tween::Scale(*frame, 0.0f, 0.5f));
    if (revealed) {
        revealed->node().SetActive(true);
        seq.Append(tween::Scale(revealed->node(), 1.1f, 0.5f));
        seq.Append(tween::Scale(revealed->node(), 1.0f, 0.15f));
    }
}
