// The desktop's review flow: nothing is shown. The request and the launch are written to the outbox
// ("review": "request", "launch") and answered a moment later, as the store answers, with success.

#include <spdlog/spdlog.h>

#include "platform/Rating.h"
#include "platform/local/Outbox.h"
#include "platform/local/Schedule.h"

namespace platform {

const char* ReviewErrorName(ReviewError error) {
    switch (error) {
        case ReviewError::NoError:
            return "NoError";
        case ReviewError::ServiceUnavailable:
            return "ServiceUnavailable";
        case ReviewError::PlayStoreNotFound:
            return "PlayStoreNotFound";
        case ReviewError::NetworkError:
            return "NetworkError";
        case ReviewError::Unknown:
            break;
    }
    return "Unknown";
}

namespace {

class LocalRating final : public Rating {
  public:
    // The world's schedule, not one of its own: an answer still due when this is replaced finds nothing
    // of it gone.
    explicit LocalRating(eng::World& world)
        : outbox_(world.Service<local::Outbox>()), schedule_(world.Service<local::Schedule>()) {}

    void RequestReviewFlow(std::function<void(ReviewError, ReviewInfo)> done) override {
        outbox_.Post("review", "request");
        schedule_.Later(kAnswerSeconds, [done = std::move(done)] {
            if (done) done(ReviewError::NoError, ReviewInfo{"local-review"});
        });
    }

    void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewError)> done) override {
        outbox_.Post("review", "launch", {{"token", info.token}});
        schedule_.Later(kAnswerSeconds, [done = std::move(done)] {
            if (done) done(ReviewError::NoError);
        });
    }

  private:
    static constexpr double kAnswerSeconds = 0.3;
    local::Outbox& outbox_;
    local::Schedule& schedule_;
};

}  // namespace

template <>
std::unique_ptr<Rating> Make<Rating>(eng::World& world) {
    return std::make_unique<LocalRating>(world);
}

}  // namespace platform
