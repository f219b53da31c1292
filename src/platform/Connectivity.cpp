#include "platform/Connectivity.h"

namespace platform {

std::string WebRequest::error() const {
    std::lock_guard guard(errorLock_);
    return error_;
}

void WebRequest::Finish(WebResult result, long status, std::string error) {
    {
        std::lock_guard guard(errorLock_);
        error_ = std::move(error);
    }
    status_.store(status);
    result_.store(result);  // last: a poller that sees the result sees the rest
}

}  // namespace platform
