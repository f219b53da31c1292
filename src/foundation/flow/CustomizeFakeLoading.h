#pragma once
// CustomizeFakeLoading: the loading overlay of the customize scene. Its bar fills over `fillTime`; a
// moment later, once the controller has built its model tiles, the overlay goes and raises its event.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng::ui {
class Image;
}
class CustomizeManager;

class CustomizeFakeLoading : public eng::Component {
  public:
    /// Raised once the overlay closes; the game manager shows the banner then.
    static inline eng::Event<> onFakeLoadingDone;

    eng::Ref<eng::Node> fakeLoadingCanvas;
    eng::Ref<eng::ui::Image> fakeFill;
    eng::Ref<eng::Node> mainAudioListener;
    eng::Ref<CustomizeManager> customizeManager;
    float fillTime = 3;

  protected:
    void Start() override;

  private:
    static eng::Routine Closing(eng::Ref<CustomizeFakeLoading> self);
};
