#pragma once
// An ad layer over a scripted adapter, with a listener on its hub: what the ad-layer and ad-policy tests
// stand on. The adapter answers readiness as told and writes down each load and show with the game time.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "foundation/messaging/MainThreadDispatcher.h"
#include "foundation/messaging/NotificationCenter.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsMediation.h"
#include "services/ads/IAdsManagerObserver.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace ads_test {

using namespace Tovan::AdsManager;
using Tovan::Utilities::Notification;
using Tovan::Utilities::NotificationCenter;

constexpr float kFrame = 1.0f / 60;

class ScriptedMediation : public AdsMediation {
  public:
    bool appOpenReady = false, interReady = false, rewardedReady = false;
    /// "load INTER", "show REWARDED Shop", "banner on"...
    std::vector<std::string> calls;
    std::vector<double> callTimes;  // game time of each call
    std::function<void()> initialized;

    void Initialize(std::function<void()> callback) override {
        SetupAds();
        initialized = std::move(callback);
    }
    bool IsAppOpenAdReady() override { return appOpenReady; }
    void ShowAppOpenAd() override { Call("show APPOPEN"); }
    void LoadAppOpenAd() override { Call("load APPOPEN"); }
    void ShowBanner(bool isShow) override { Call(isShow ? "banner on" : "banner off"); }
    bool IsInterAdReady() override { return interReady; }
    void ShowInterAd(const std::string& placement) override { Call("show INTER " + placement); }
    void LoadInterAd() override { Call("load INTER"); }
    void ShowMRec(bool isShow) override { Call(isShow ? "mrec on" : "mrec off"); }
    bool IsRewardedAdReady() override { return rewardedReady; }
    void ShowRewardedAd(const std::string& placement) override { Call("show REWARDED " + placement); }
    void LoadRewardedAd() override { Call("load REWARDED"); }

    /// The calls that start with `prefix`.
    std::vector<double> TimesOf(const std::string& prefix) const {
        std::vector<double> out;
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].rfind(prefix, 0) == 0) out.push_back(callTimes[i]);
        return out;
    }

  protected:
    void SetupAppOpenAds() override {}
    void SetupBannerAds() override {}
    void SetupInterAds() override {}
    void SetupMRecAds() override {}
    void SetupRewardedAds() override {}

  private:
    void Call(std::string what) {
        calls.push_back(std::move(what));
        callTimes.push_back(world().clock().time());
    }
};

/// Writes down what it hears on the hub it is registered with, as "<message>" or "<message> <text>"
/// for messages that carry a text, into a log it may share.
struct AdListener : eng::Component {
    std::vector<std::string>* log = &own;
    std::vector<std::string> own;
    std::vector<AdAction> offered;  // the actions of refused rewarded requests
    void Hear(const Notification& n) {
        std::string line = n.name;
        if (const auto* text = n.Data<std::string>()) line += " " + *text;
        if (const auto* action = n.Data<AdAction>()) offered.push_back(*action);
        log->push_back(line);
    }
    void ListenTo(NotificationCenter& hub, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            Tovan::Utilities::HandleNotification(*this, name, [this](const Notification& n) { Hear(n); });
            hub.AddObserver(*this, name);
        }
    }
};

class AdLayerTest : public ::testing::Test {
  protected:
    TempFolder folder;
    eng::World world{eng::World::Options{.dataDir = folder.path()}};
    LogCapture log;
    AdsManager* ads = nullptr;
    ScriptedMediation* adapter = nullptr;
    NotificationCenter* hub = nullptr;
    AdListener* listener = nullptr;

    AdLayerTest() {
        eng::World::BuildScope scope(world);
        eng::Node& root = world.CreateNode("AdsManager");
        ads = &root.Add<AdsManager>();
        hub = &root.AddChild("hub").Add<NotificationCenter>();
        ads->_notificationCenter = hub;
        eng::Node& adapterNode = root.AddChild("adapter");
        adapter = &adapterNode.Add<ScriptedMediation>();
        adapterNode.SetActive(false);
        ads->adsMediation = adapter;
        listener = &world.CreateNode("listener").Add<AdListener>();
    }

    void Frame() {
        if (world.paused())
            world.PausedFrame(kFrame);
        else
            world.Frame(kFrame);
        world.EndFrame();
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Frame();
    }
    /// The ad layer starts and the service reports that it has.
    void Start() {
        Frame();
        ASSERT_TRUE(adapter->initialized) << "the ad layer asked the adapter to start";
        adapter->initialized();
    }
    float FixedTime() const { return static_cast<float>(world.clock().fixedTime()); }
};

}  // namespace ads_test
