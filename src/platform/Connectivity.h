#pragma once
// Connectivity: whether the device has a network at all, and a web GET to learn whether it really
// reaches the internet. A request never blocks the frame: poll it, and drop it to cancel it.
//
//     auto request = platform::Get<platform::Connectivity>(world).Get(uri, std::chrono::seconds(10));
//     co_await eng::WaitUntil([r = request.get()] { return r->done(); });
//
// Reach it with platform::Get<platform::Connectivity>(world).

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "platform/Port.h"

namespace platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

enum class WebResult { InProgress, Success, ConnectionError, ProtocolError };

/// One GET. Its owner polls `done`; destroying it cancels a transfer still running.
class WebRequest {
  public:
    virtual ~WebRequest() = default;
    bool done() const { return result_.load() != WebResult::InProgress; }
    /// Success only for a status from 200 to 299; ProtocolError for any other status; ConnectionError
    /// when no answer came (refused, unreachable, timed out, an address that is not http or https).
    WebResult result() const { return result_.load(); }
    long status() const { return status_.load(); }
    std::string error() const;

  protected:
    void Finish(WebResult result, long status, std::string error);

  private:
    std::atomic<WebResult> result_{WebResult::InProgress};
    std::atomic<long> status_{0};
    mutable std::mutex errorLock_;
    std::string error_;
};

class Connectivity {
  public:
    virtual ~Connectivity() = default;
    virtual NetworkReachability internetReachability() const = 0;
    /// Starts a GET of `url` that gives up after `timeLimit`. Only http and https addresses are fetched.
    virtual std::shared_ptr<WebRequest> Get(const std::string& url, std::chrono::milliseconds timeLimit) = 0;
};

template <>
std::unique_ptr<Connectivity> Make<Connectivity>(eng::World& world);

}  // namespace platform
