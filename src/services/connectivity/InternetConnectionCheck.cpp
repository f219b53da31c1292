/*
 * A check first asks the device whether it has a network at all and, only if so, fetches the page
 * in a routine. Both paths store the result before they call back.
 */
#include "services/connectivity/InternetConnectionCheck.h"

#include <spdlog/spdlog.h>

#include <chrono>

#include "engine/core/World.h"
#include "platform/Connectivity.h"

void InternetConnectionCheck::ConnectionCheck() { ConnectionCheck({}, nullptr); }

void InternetConnectionCheck::ConnectionCheck(eng::Ref<eng::Object> owner, std::function<void(bool)> done) {
    spdlog::info("InternetConnectionCheck: ConnectionCheck");
    if (platform::Get<platform::Connectivity>(world()).internetReachability() ==
        platform::NetworkReachability::NotReachable) {
        hasConnection = false;
        // Runs before ConnectionCheck returns, so the caller must be ready for its callback by
        // then.
        if (done && owner) done(false);
        return;
    }
    StartRoutine(Check(uri, owner, std::move(done)));
}

eng::Routine InternetConnectionCheck::Loader() {
    ConnectionCheck();
    co_return;
}

// Takes its arguments by value because the routine outlives the call that started it; a later
// change of `uri` does not affect a running check.
eng::Routine InternetConnectionCheck::Check(std::string url, eng::Ref<eng::Object> owner,
                                            std::function<void(bool)> done) {
    // Held by this routine: stopping it early drops the request, which cancels the transfer.
    std::shared_ptr<platform::WebRequest> request = platform::Get<platform::Connectivity>(world()).Get(
        url, std::chrono::milliseconds(static_cast<long long>(timeLimit * 1000)));
    const platform::WebRequest* pending = request.get();
    co_await eng::WaitUntil([pending] { return pending->done(); });
    // Any result other than Success counts as offline.
    const bool connected = request->result() == platform::WebResult::Success;
    if (connected)
        spdlog::info("InternetConnectionCheck: has internet connection");
    else
        spdlog::info("InternetConnectionCheck: no internet connection");
    // Stored before the callback, so code that reads the field from there sees this check's
    // result.
    hasConnection = connected;
    request.reset();
    if (done && owner) done(connected);
}
