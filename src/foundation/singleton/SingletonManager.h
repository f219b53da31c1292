#pragma once
// The base of a service singleton that starts once: its loader runs when the object starts.

#include <spdlog/spdlog.h>

#include "engine/core/Routine.h"
#include "foundation/singleton/SingletonComponent.h"

namespace Tovan::Utilities {

enum class ManagerStatus { Idle, Starting, Finished };

/// Runs the subclass's `Loader` at most once per object: `status` leaves Idle at the first start and
/// never comes back. The subclass calls `OnFinished` when its work is done.
template <class T>
class SingletonManager : public SingletonComponent<T> {
  public:
    ManagerStatus GetManagerStatus() const { return status; }

    virtual void OnFinished() {
        spdlog::info("{} was finished", this->name());
        status = ManagerStatus::Finished;
    }

  protected:
    ManagerStatus status = ManagerStatus::Idle;

    void Start() override { this->StartRoutine(StartManager()); }
    virtual eng::Routine Loader() = 0;

  private:
    eng::Routine StartManager() {
        if (status != ManagerStatus::Idle) co_return;
        status = ManagerStatus::Starting;
        spdlog::info("{} is starting...", this->name());
        co_await eng::Play(Loader());
    }
};

}  // namespace Tovan::Utilities
