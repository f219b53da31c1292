/*
 * Assembles the rating popup and the "Rate us" button that leads to it. One RatingAppManager sits
 * on the popup's root, and each node built here goes into one of its fields or forwards a tap to
 * it. The vote, the feedback form and the thanks share the middle of the panel, so just the vote
 * starts visible. Tap handlers hold an eng::Ref and test it on every call instead of keeping a
 * bare reference.
 */
#include "scenes/progression/RatingPanel.h"

#include <cmath>

#include "battle/ui/UIManager.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "foundation/sound/SoundManager.h"
#include "progression/rating/RatingAppManager.h"
#include "scenes/kit/GameIcons.h"
#include "scenes/kit/Kit.h"

namespace scenes {
namespace {

using glm::vec2;

/// A star: its dim outline always, the lit star over it when `lit` is shown.
eng::Node& Star(eng::Node& parent, const std::string& name, vec2 at, float size) {
    // The star node carries the dim outline and its child "starOn" the lit picture. The child is
    // what comes back, so callers switch the star on and off with it and reach the whole star
    // through parent().
    eng::Node& n = parent.AddChild(name);
    kit::Place(n, at, {size, size});
    auto& dim = n.Add<eng::ui::Image>();
    dim.sprite = kit::GameIcon(n, "star");
    dim.preserveAspect = true;
    dim.color = {0.55f, 0.42f, 0.65f, 0.45f};
    eng::Node& lit = n.AddChild("starOn");
    eng::ui::Rt(lit).Stretch();
    auto& on = lit.Add<eng::ui::Image>();
    on.sprite = dim.sprite;
    on.preserveAspect = true;
    // The lit star covers the outline completely. It must not take the ray, since the vote's
    // button uses the outline as its target graphic.
    on.raycastTarget = false;
    return lit;
}

}  // namespace

void BuildRatingPanel(eng::Node& canvas, eng::Node& settingsPanel, UIManager& ui, vec2 at) {
    eng::Node& panel = kit::Popup(canvas, "uiRating", "Rate us", {840, 900});
    eng::Node& popup = *panel.parent();
    auto& rating = popup.Add<RatingAppManager>();
    eng::Ref<RatingAppManager> ref(&rating);

    eng::Node& top = panel.AddChild("top");
    // An ornament under the title: small lit stars on an arch, so that it does not read as a second row
    // of stars to tap.
    kit::Place(top, {0, 285}, {760, 120});
    for (int i = 0; i < 5; ++i) {
        // off runs from -2 to 2. The middle star sits at y 14 with size 72, its neighbours at y 5
        // with size 64, and the outer two at y -22 with size 56, which makes the arch.
        const float off = static_cast<float>(i - 2);
        eng::Node& lit = Star(top, "star", {72 * off, 14 - 9 * off * off}, 72 - 8 * std::abs(off));
        rating.starOns2[static_cast<std::size_t>(i)] = &lit;
    }
    rating.top = &top;

    // The vote: five stars to tap.
    eng::Node& voting = panel.AddChild("bgVoting");
    kit::Place(voting, {0, 0}, {800, 500});
    rating.tmpRateNow = &kit::Label(voting, "tmpRateNow", "Enjoying Lumevia? Tap a star to rate us!",
                                    {0, 140}, {720, 130}, 50)
                             .node();
    for (int i = 0; i < 5; ++i) {
        eng::Node& lit = Star(voting, "btnStar" + std::to_string(i + 1),
                              {-290.0f + 145 * static_cast<float>(i), -40}, 130);
        // Hidden at first, so no vote is shown yet; the ornament's stars above are left lit.
        lit.SetActive(false);
        rating.starOns[static_cast<std::size_t>(i)] = &lit;
        // The button goes on the star node, not on the lit child: a button on the hidden child
        // could not be tapped before the first vote.
        auto& tap = lit.parent()->Add<eng::ui::Button>();
        tap.targetGraphic = lit.parent()->Get<eng::ui::Image>();
        // i is captured by value and counts from zero, while the node names count from one:
        // tapping "btnStar3" calls OnBtnClickStar(2).
        kit::OnTap(tap, rating, [ref, i] {
            if (RatingAppManager* r = ref.Get()) r->OnBtnClickStar(i);
        });
    }
    rating.bgVoting = &voting;

    // Fewer than five stars: what could be better.
    eng::Node& feedback = panel.AddChild("bgHighRate");
    kit::Place(feedback, {0, -20}, {800, 560});
    kit::Label(feedback, "ask", "What would make it better?", {0, 190}, {720, 80}, 52, kit::kMagenta);
    eng::Node& block = feedback.AddChild("block");
    kit::Place(block, {0, 40}, {700, 150});
    kit::TextField(block, "feedbackField", "Tell us here...", {0, 0}, {700, 150});
    // The block holds the text field alone. The Send button is its sibling, so hiding the block
    // leaves the button in place.
    rating.block = &block;
    auto& submit = kit::PinkButton(feedback, "submitBtn", "Send", {0, -140}, {460, 160});
    kit::OnTap(submit, rating, [ref] {
        if (RatingAppManager* r = ref.Get()) r->OnClickSubmit();
    });
    feedback.SetActive(false);
    rating.bgHighRate = &feedback;

    auto& thanks = kit::Label(panel, "tmpThanks", "Thank you! Every word helps us make Lumevia lovelier.",
                              {0, 0}, {720, 200}, 56, kit::kMagenta);
    thanks.node().SetActive(false);
    rating.tmpThanks = &thanks.node();

    auto& close = kit::TextButton(panel, "closeBtn", "Not now", {0, -350}, kit::kPlum);
    kit::OnTap(close, rating, [ref] {
        if (RatingAppManager* r = ref.Get()) r->OnClickClose();
    });

    auto& open = kit::PinkButton(settingsPanel, "rateBtn", "Rate us", at, {600, 150});
    eng::Ref<UIManager> uiRef(&ui);
    kit::OnTap(open, ui, [ref, uiRef] {
        // The settings close before the panel opens. Each Ref is tested by itself, so one missing
        // manager does not stop the other call.
        if (UIManager* u = uiRef.Get()) u->OnClickSetting(false);
        if (RatingAppManager* r = ref.Get()) r->OnOpen();
    });
}

}  // namespace scenes
