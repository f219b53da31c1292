/*
 * Runs the screen around the queen road: the progress panel with its buttons, the ad offer, the
 * queen's speech box and the congratulations for a hundred. QueenEventManager calls in when the
 * player has been placed or has arrived, and this class calls back for the voices, the repeated
 * advance and the way home. The save is read through the manager. Most motion is queued as tweens,
 * so a method returns before its effect is finished.
 */
#include "progression/queen/QueenEventUIManager.h"

#include <fmt/format.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/flow/GameManager.h"
#include "foundation/save/UserData.h"
#include "progression/queen/QueenEventManager.h"
#include "progression/queen/QueenRules.h"
#include "services/adpolicy/MyAdController.h"

namespace tween = eng::tween;

namespace {

// Lets callers switch optional parts without testing each reference first.
void Show(const eng::Ref<eng::Node>& node, bool on) {
    if (node) node->SetActive(on);
}

}  // namespace

void QueenEventUIManager::RenderRuby(float ruby) {
    if (rubyTmp) rubyTmp->text = queen::RubyText(ruby);
}

// The button grows a little and settles, to catch the eye.
void QueenEventUIManager::PopIn(eng::Node& node, float delay, bool show) {
    // Waits for the delay, swells to 1.1 and settles at 1. Only with show set does it also
    // activate the node, after the delay; otherwise a hidden node stays hidden.
    eng::Sequence seq = world().Service<eng::Tweens>().NewSequence(eng::Ref<eng::Object>(&node));
    seq.AppendInterval(delay);
    if (show)
        seq.AppendCallback([n = eng::Ref<eng::Node>(&node)] {
            if (n) n->SetActive(true);
        });
    seq.Append(tween::Scale(node, 1.1f, 0.25f));
    seq.Append(tween::Scale(node, 1.0f, 0.05f));
}

void QueenEventUIManager::ShowQueenProgress(float time) {
    GameManager* game = GameManager::Instance.Get();
    const UserData* save = queenEventManager ? queenEventManager->userData : nullptr;
    // Straight after a battle the star offer is shown; on other visits just the button for a new
    // battle.
    if (game && game->justPlayGame) {
        Show(uiNormalBtn, true);
        Show(uiNoThanksBtn, true);
        if (adStarTmp && save)
            adStarTmp->text = fmt::format("+{0}", queen::StarTotal(save->newStar, save->bonusLikeCost));
    } else {
        Show(uiNormalNewBattleBtn, true);
    }
    // Cleared once used, so the arrival after the ad's extra advance shows the new battle button
    // instead of offering the ad again.
    if (game) game->justPlayGame = false;
    // The panel waits out of sight to the right; on a screen wider than 3:4 its edge would show there.
    if (uiNormalProgress) {
        uiNormalProgress->SetActive(true);
        tween::LocalMoveX(*uiNormalProgress, -500, time);
    }
    if (uiNormalBtn) PopIn(*uiNormalBtn, 0);
}

void QueenEventUIManager::OnClickAddStartByAds() {
    eng::Ref<QueenEventUIManager> self(this);
    MyAdController::Instance().ShowRewardedAd(
        "Queen Watch Ads Claim Star",
        MyAdController::AdAction(this,
                                 [self] {
                                     // The reward can come long after the click, so the screen is
                                     // looked up again. The old line is hidden first, then the
                                     // advance is repeated and the offer's buttons go, so that it
                                     // cannot be taken twice.
                                     QueenEventUIManager* ui = self.Get();
                                     if (!ui) return;
                                     ui->HideTextBox();
                                     if (QueenEventManager* m = ui->queenEventManager.Get()) m->AddMoreStar();
                                     Show(ui->uiNormalBtn, false);
                                     Show(ui->uiNoThanksBtn, false);
                                     // The way home comes back once the road has set off again.
                                     if (eng::Node* battle = ui->uiNormalNewBattleBtn.Get())
                                         ui->PopIn(*battle, 2.0f, true);
                                 }),
        {});
}

// ---- The queen's lines

void QueenEventUIManager::ShowLine(const std::string& line, float delay, float typing, eng::Ease ease) {
    eng::Node* box = textBox.Get();
    if (!box) return;
    eng::ui::Text* label = text.Get();
    auto& tweens = world().Service<eng::Tweens>();
    // Ends a line still being shown, whose scaling would otherwise compete with the new one on the
    // same box.
    tweens.Kill(*box);
    eng::Sequence seq = tweens.NewSequence(eng::Ref<eng::Object>(box));
    seq.AppendInterval(delay);
    // The x scale is negative throughout, so the box ends mirrored at -1, 1, 1. With a delay of
    // 0.5 and typing of 1.5 the line is complete after 0.5 + 0.15 + 0.05 + 1.5 = 2.2 s.
    seq.Append(tween::Scale(*box, glm::vec3(-1.1f, 1.1f, 1.1f), 0.15f).SetEase(ease));
    seq.Append(tween::Scale(*box, glm::vec3(-1, 1, 1), 0.05f).SetEase(ease));
    if (label)
        seq.Append(tweens
                       .Text(eng::Ref<eng::Object>(label), line, typing,
                             [label](const std::string& s) { label->text = s; })
                       .SetEase(ease));
}

void QueenEventUIManager::RenderTextBox() {
    eng::Node* box = textBox.Get();
    if (!box || !textData) return;
    if (text) text->text.clear();
    box->SetActive(true);
    // Active but scaled to nothing, the box stays unseen until ShowLine pops it open.
    box->SetLocalScale(0.0f);
    const UserData* save = queenEventManager ? queenEventManager->userData : nullptr;
    const std::vector<std::string>& lines =
        save && save->newStar != 0 ? textData->visitText : textData->winText;
    if (lines.empty()) return;
    // One draw serves both the voice and the text; separate draws would let the queen say one line
    // and show another.
    const int i = world().random().Range(0, static_cast<int>(lines.size()));
    if (QueenEventManager* m = queenEventManager.Get()) m->PlaySFXQueenTextBox(i);
    ShowLine(lines[static_cast<std::size_t>(i)], 0.5f, 1.5f, eng::Ease::Linear);
}

void QueenEventUIManager::RenderCongratTextBox() {
    eng::Node* box = textBox.Get();
    if (!box || !textData || textData->congratText.empty()) return;
    if (text) text->text.clear();
    box->SetActive(true);
    box->SetLocalScale(0.0f);
    // The final line has its own place and tilt for the box, set before it pops open.
    box->SetLocalPosition({-540.86f, 1201, -0.18f});
    box->SetLocalEulerAngles({0, -6.1f, 0});
    const int i = world().random().Range(0, static_cast<int>(textData->congratText.size()));
    // The voice is the seventh clip whichever line was drawn, so this list is not bound by the
    // number of clips.
    if (QueenEventManager* m = queenEventManager.Get()) m->PlaySFXQueenTextBox(6);
    // The final line pops and types with the default ease, unlike the visit's even one.
    ShowLine(textData->congratText[static_cast<std::size_t>(i)], 2.0f, 2.5f, eng::kDefaultEase);
}

void QueenEventUIManager::HideTextBox() { Show(textBox, false); }

// ---- A hundred reached

void QueenEventUIManager::ShowUiCongrats(const std::string& key) {
    eng::Ref<eng::ui::Image> picture = uiCongratsImg;
    // The picture loads alongside the animation below, which does not wait for it. If loading
    // fails, the image keeps what it had.
    world().Service<eng::AssetStore>().LoadAsync<eng::Image>(
        key, eng::Ref<eng::Object>(this), [this, picture, key](std::shared_ptr<eng::Image> loaded) {
            eng::ui::Image* img = picture.Get();
            if (!loaded || !img) return;
            img->sprite = world().Service<eng::ui::UiSystem>().sprites().FromImage(key, *loaded);
        });
    Show(uiNoThanksBtn, false);
    Show(uiNormalBtn, false);
    Show(uiNormalNewBattleBtn, false);
    eng::Node* panel = uiNormalProgress.Get();
    eng::Node* header = uiCongratsHeader.Get();
    eng::Node* button = uiCongratsBtn.Get();
    eng::Ref<eng::Node> panelRef(panel), headerRef(header), buttonRef(button);
    // Runs once the panel has left, or at once when there is none, so the header and the button
    // appear either way. With a panel, the button is full size 0.5 + 2.5 + 0.5 = 3.5 s after the
    // call. References are held because the nodes may be gone by then.
    auto after = [panelRef, headerRef, buttonRef] {
        // Gone to the left, the panel is put away, or a wide screen would keep its edge in view.
        if (eng::Node* p = panelRef.Get()) p->SetActive(false);
        if (eng::Node* h = headerRef.Get()) tween::LocalMoveY(*h, 800, 0.5f).SetDelay(1.0f);
        if (eng::Node* b = buttonRef.Get()) {
            b->SetActive(true);
            tween::Scale(*b, 1.0f, 0.5f).SetDelay(2.5f);
        }
    };
    if (panel)
        tween::LocalMoveX(*panel, -1000, 0.5f).OnComplete(after);
    else
        after();
}

void QueenEventUIManager::OnClickGoHome() {
    if (QueenEventManager* m = queenEventManager.Get()) m->BackToHomeScene();
}
