#pragma once
// AdAction: what the game hands the ad layer to do later (grant a reward, get ready for a show). It has
// an owner and does nothing once the owner is gone, so a reward earned after its screen has closed
// never reaches a dead screen.
//
//     MyAdController::Instance().ShowRewardedAd("Home Watch Ads Upgrade Ruby Bonus",
//                                               AdAction(this, [this] { UpgradeRuby(); }), {});

#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Tovan::AdsManager {

class AdAction {
  public:
    /// None: calling it does nothing.
    AdAction() = default;
    AdAction(std::nullptr_t) {}
    /// Runs `fn` while `owner` lives. An empty owner stands for nobody: the action always runs.
    AdAction(eng::Ref<eng::Object> owner, std::function<void()> fn)
        : owner_(owner), owned_(static_cast<bool>(owner)), fn_(std::move(fn)) {}

    /// An action was given (its owner may have gone since).
    explicit operator bool() const { return static_cast<bool>(fn_); }
    /// Whether calling it now would run it.
    bool Live() const { return fn_ && (!owned_ || owner_.Alive()); }
    void operator()() const {
        if (Live()) fn_();
    }

  private:
    eng::Ref<eng::Object> owner_;
    bool owned_ = false;
    std::function<void()> fn_;
};

}  // namespace Tovan::AdsManager
