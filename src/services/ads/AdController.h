#pragma once
// AdController<T>: the base of a game's ad policy, reached as T::Instance(). It fixes what a policy
// answers (may an ad show now, show it) and how it hears that a full-screen ad has ended: when its
// object starts, it registers on the ad hub for the names in `observerEvents`, the three end messages
// among them.

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/singleton/SingletonComponent.h"
#include "services/ads/AdAction.h"
#include "services/ads/AdsManager.h"
#include "services/ads/IAdsManagerObserver.h"

namespace Tovan::AdsManager {

template <class T>
class AdController : public Utilities::SingletonComponent<T>, public IAdsManagerObserver {
  public:
    virtual bool CanShowInterAd() = 0;
    virtual bool ShowInterAd(const std::string& placement, AdAction preShowAction) = 0;
    virtual bool CanShowRewardedAd() = 0;
    /// The reward is whatever `successAction` does; it runs once the reward is earned.
    virtual bool ShowRewardedAd(const std::string& placement, AdAction successAction,
                                AdAction preShowAction) = 0;

  protected:
    AdController() { HandleAdMessages(*this); }

    void Start() override { this->StartRoutine(Starting()); }
    /// Registers the policy on the ad hub; a policy that overrides it runs it first.
    virtual eng::Routine Starting() {
        observerEvents.push_back(Events::OnAppOpenAdClose);
        observerEvents.push_back(Events::OnInterAdClosed);
        observerEvents.push_back(Events::OnRewardedAdReceivedReward);
        if (Utilities::NotificationCenter* hub = AdsManager::NotificationCenter())
            for (const std::string& name : observerEvents) hub->AddObserver(*this, name);
        co_return;
    }

    virtual bool CanShowAppOpenAd() = 0;
    void OnAppOpenAdClose(const Utilities::Notification& notification) override = 0;
    void OnInterAdClosed(const Utilities::Notification& notification) override = 0;
    void OnRewardedAdReceivedReward(const Utilities::Notification& notification) override = 0;

    std::vector<std::string> observerEvents;
};

}  // namespace Tovan::AdsManager
