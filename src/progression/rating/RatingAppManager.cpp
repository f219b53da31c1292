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

/// What the review routine waits on: the service's answers come on later frames.
struct ReviewAnswers {
    bool requested = false, launched = false;
    platform::ReviewError requestError = platform::ReviewError::NoError;
    platform::ReviewError launchError = platform::ReviewError::NoError;
    platform::ReviewInfo info;
};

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
        Show(starOns[static_cast<std::size_t>(i)], i <= temp);
        Show(starOns2[static_cast<std::size_t>(i)], true);
    }
    if (temp != 4) {
        Show(bgHighRate, true);
        Show(bgVoting, false);
        return;
    }
    if (GameManager* game = GameManager::Instance.Get()) game->userData.isRated = true;
    Save();
    // The routine belongs to the game manager, which outlives the panel and the scene.
    if (GameManager* game = GameManager::Instance.Get())
        game->StartRoutine(ie_RequestReview(this));
    else
        StartRoutine(ie_RequestReview(this));
    eng::Ref<RatingAppManager> self(this);
    world().timers().After(eng::Ref<eng::Object>(this), 1.0, [self] {
        if (RatingAppManager* m = self.Get()) m->OnClose();
    });
}

eng::Routine RatingAppManager::ie_RequestReview(eng::Ref<RatingAppManager> self) {
    RatingAppManager* m = self.Get();
    if (!m) co_return;
    eng::World* world = &m->world();
    auto answers = std::make_shared<ReviewAnswers>();
    ReviewAnswers* a = answers.get();
    co_await eng::Seconds(1.0f);
    spdlog::info("ie_RequestReview 1");
    auto& review = platform::Get<platform::Rating>(*world);
    review.RequestReviewFlow([answers](platform::ReviewError error, platform::ReviewInfo info) {
        answers->requestError = error;
        answers->info = std::move(info);
        answers->requested = true;
    });
    co_await eng::WaitUntil([a] { return a->requested; });
    spdlog::info("ie_RequestReview 2");
    if (a->requestError != platform::ReviewError::NoError) {
        spdlog::info("{}", platform::ReviewErrorName(a->requestError));
        co_return;
    }
    spdlog::info("ie_RequestReview 3");
    review.LaunchReviewFlow(a->info, [answers](platform::ReviewError error) {
        answers->launchError = error;
        answers->launched = true;
    });
    co_await eng::WaitUntil([a] { return a->launched; });
    spdlog::info("ie_RequestReview 4");
    if (a->launchError != platform::ReviewError::NoError)
        spdlog::info("{}", platform::ReviewErrorName(a->launchError));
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
