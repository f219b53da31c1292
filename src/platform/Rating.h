#pragma once
// Rating: the store's in-app review flow. Asking for it is two steps, each answered later on the main
// thread: request the flow, then launch it with what the request returned. Reach it with
// platform::Get<platform::Rating>(world).

#include <functional>
#include <memory>
#include <string>

#include "platform/Port.h"

namespace platform {

/// The review service's answer codes.
enum class ReviewError { NoError, ServiceUnavailable, PlayStoreNotFound, NetworkError, Unknown };

/// "NoError", "ServiceUnavailable", ...
const char* ReviewErrorName(ReviewError error);

/// What a review request returned, for launching the flow.
struct ReviewInfo {
    std::string token;
};

class Rating {
  public:
    virtual ~Rating() = default;
    /// Asks for a review flow; `done` gets its information, or an error other than NoError.
    virtual void RequestReviewFlow(std::function<void(ReviewError, ReviewInfo)> done) = 0;
    /// Shows the review flow; `done` is told when the player has left it, or why it did not show.
    virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewError)> done) = 0;
};

template <>
std::unique_ptr<Rating> Make<Rating>(eng::World& world);

}  // namespace platform
