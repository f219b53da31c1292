/*
 * Runs the rating panel by switching its views on and off and writing the answer to the user
 * record. OnOpen resets the views, a star tap then leads either to the store review or to the
 * feedback view, and the close and submit buttons end the visit. The review is a chain of
 * callbacks: a one-second timer, the request, then the launch with the info the request returned.
 */
#include "progression/rating/RatingAppManager.h"

#include <spdlog/spdlog.h>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "foundation/flow/GameManager.h"
#include "platform/Rating.h"

namespace {

void Show(const eng::Ref<eng::Node>& node, bool on) {
    if (eng::Node* n = node.Get()) n->SetActive(on);
}

void Save() {
    if (GameManager* game = GameManager::Instance.Get()) game->SaveUserData();
}

/// The review's steps after the first: each answer comes on a later frame, and the world is all they
/// need, so that they go on whatever becomes of the panel.
void LaunchReview(eng::World& world, platform::ReviewInfo info) {
    spdlog::info("ie_RequestReview 3");
    platform::Get<platform::Rating>(world).LaunchReviewFlow(info, [](platform::ReviewError error) {
        spdlog::info("ie_RequestReview 4");
        if (error != platform::ReviewError::NoError) spdlog::info("{}", platform::ReviewErrorName(error));
    });
}

void RequestReview(eng::World& world) {
    spdlog::info("ie_RequestReview 1");
    eng::World* w = &world;
    platform::Get<platform::Rating>(world).RequestReviewFlow(
        [w](platform::ReviewError error, platform::ReviewInfo info) {
            spdlog::info("ie_RequestReview 2");
            if (error != platform::ReviewError::NoError) {
                spdlog::info("{}", platform::ReviewErrorName(error));
                return;
            }
            // Launching needs the info from a request that succeeded, so it happens here and not
            // beside the request.
            LaunchReview(*w, std::move(info));
        });
}

}  // namespace

eng::Node* RatingAppManager::Panel() { return panel ? panel.Get() : &node(); }

void RatingAppManager::OnOpen() {
    // Each opening starts at the vote, whatever the last one ended on.
    for (int i = 0; i < 5; ++i) Show(starOns[static_cast<std::size_t>(i)], false);
    for (auto* n : {&bgVoting, &tmpRateNow, &block, &top}) Show(*n, true);
    Show(bgHighRate, false);
    Show(tmpThanks, false);
    if (eng::Node* p = Panel()) p->SetActive(true);
}

void RatingAppManager::OnClose() {
    if (eng::Node* p = Panel()) p->SetActive(false);
}

void RatingAppManager::OnBtnClickStar(int temp) {
    for (int i = 0; i < 5; ++i) {
        // A tap on the third star passes 2 and lights indexes 0 to 2.
        Show(starOns[static_cast<std::size_t>(i)], i <= temp);
        Show(starOns2[static_cast<std::size_t>(i)], true);
    }
    // Only the fifth star, index 4, goes on to the store; the others swap the vote for the
    // feedback view and save nothing yet.
    if (temp != 4) {
        Show(bgHighRate, true);
        Show(bgVoting, false);
        return;
    }
    // Marked and saved before the store answers, so the flag stands whatever the review flow
    // reports.
    if (GameManager* game = GameManager::Instance.Get()) game->userData.isRated = true;
    Save();
    ie_RequestReview();
    eng::Ref<RatingAppManager> self(this);
    // The timer belongs to this component and checks the reference again before closing, as the
    // panel may be gone by then.
    world().timers().After(eng::Ref<eng::Object>(this), 1.0, [self] {
        if (RatingAppManager* m = self.Get()) m->OnClose();
    });
}

void RatingAppManager::ie_RequestReview() {
    eng::World* w = &world();
    // The empty owner ties this timer to no object, and the lambda holds the world instead of the
    // component.
    world().timers().After({}, 1.0, [w] { RequestReview(*w); });
}

void RatingAppManager::OnClickClose() {
    if (GameManager* game = GameManager::Instance.Get()) {
        game->userData.ignoreLevel = game->userData.playTime;
        Save();
    }
    OnClose();
}

void RatingAppManager::OnClickSubmit() {
    if (GameManager* game = GameManager::Instance.Get()) game->userData.isRated = true;
    Save();
    for (auto* n : {&tmpRateNow, &bgHighRate, &bgVoting, &block, &top}) Show(*n, false);
    Show(tmpThanks, true);
}
