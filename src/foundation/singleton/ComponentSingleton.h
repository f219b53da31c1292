#pragma once
// The base of a singleton made on first use that survives scene loads, with a loader that can be
// (re)started after a delay.

#include <spdlog/spdlog.h>

#include "engine/core/Routine.h"
#include "foundation/singleton/SingletonLife.h"

/// `class InternetConnectionCheck : public ComponentSingleton<InternetConnectionCheck>`. Unlike the
/// scene singleton, `Instance` never searches the scenes.
template <class T>
class ComponentSingleton : public singleton_detail::SingletonLife<T> {
  public:
    /// The live instance, or a new object named after T carrying one. Main thread only.
    static T& Instance() {
        using Life = singleton_detail::SingletonLife<T>;
        if (T* live = Life::_instance.Get()) return *live;
        return Life::Create();
    }

    /// (Re)starts `Loader` after `delay` seconds of real time; an earlier start still waiting or
    /// running is stopped first.
    void Instantiate(float delay) {
        if (_initDelayRoutine) {
            spdlog::info("{} was stopped", TypeName<T>());
            this->StopRoutine(_initDelayRoutine);
            _initDelayRoutine = 0;
            if (_loaderRoutine) {
                this->StopRoutine(_loaderRoutine);
                _loaderRoutine = 0;
            }
        }
        _initDelayRoutine = this->StartRoutine(StartAfter(delay));
    }

    bool dontDestroyOnLoad = true;

  protected:
    void Awake() final { this->Adopt(dontDestroyOnLoad); }
    virtual eng::Routine Loader() = 0;

  private:
    eng::Routine StartAfter(float delay) {
        if (delay <= 0) {
            StartLoader();
            co_return;
        }
        spdlog::info("{} will start in {} seconds", TypeName<T>(), delay);
        co_await eng::RealSeconds(delay);
        StartLoader();
    }

    void StartLoader() {
        spdlog::info("{} is starting...", TypeName<T>());
        _loaderRoutine = this->StartRoutine(Loader());
        spdlog::info("{} is started", TypeName<T>());
    }

    eng::RoutineId _initDelayRoutine = 0;
    eng::RoutineId _loaderRoutine = 0;
};
