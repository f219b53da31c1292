#pragma once
// InternetConnectionCheck: knows whether the device really reaches the internet, by fetching `uri`.
// It checks when it is created, each time the app comes back to the front (a player back from the
// Wi-Fi settings) and whenever asked; `hasConnection` holds the result of the last check that ended
// (false before any), which the answers to a refused rewarded ad read. Checks run side by side, and
// the last to end decides. It lives for the whole run.

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "foundation/singleton/ComponentSingleton.h"

class InternetConnectionCheck : public ComponentSingleton<InternetConnectionCheck> {
  public:
    /// What the check fetches: a public page that answers quickly.
    std::string uri = "https://example.com/";
    /// Seconds a check waits for an answer.
    float timeLimit = 10;
    bool hasConnection = false;

    /// Starts a check.
    void ConnectionCheck();
    /// Starts a check and calls `done` with its result on the main thread once it ends, while
    /// `owner` lives: at once when the device has no network at all.
    void ConnectionCheck(eng::Ref<eng::Object> owner, std::function<void(bool)> done);

  protected:
    void OnAwake() override { ConnectionCheck(); }
    void OnApplicationPause(bool paused) override {
        if (!paused) ConnectionCheck();
    }
    eng::Routine Loader() override;

  private:
    eng::Routine Check(std::string url, eng::Ref<eng::Object> owner, std::function<void(bool)> done);
};
