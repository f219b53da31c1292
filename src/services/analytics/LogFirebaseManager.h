#pragma once
// LogFirebaseManager: sends each numbered checkpoint at most once per installation. A checkpoint's key
// ("CHECK_POINT_{prefix}_{index}") is kept in the preference store once the checkpoint has been
// reached, also when the platform was not ready and the event was dropped, so it is never sent later.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LogFirebaseManager : public eng::Component {
  public:
    /// The first copy made; it survives scene loads. A later copy removes its own component.
    static inline eng::Ref<LogFirebaseManager> instance;

    std::string checkPointKey = "CHECK_POINT_{0}_{1}";

    void LogCheckPoint(int prefix, int index);

  protected:
    void Awake() override;
};
