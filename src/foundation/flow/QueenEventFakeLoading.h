#pragma once
// QueenEventFakeLoading: the loading overlay of the queen road. Its bar fills over 3 s; it stays at least
// 2 s and until the road is built, then tells the road it is gone and raises its completion event.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng::ui {
class Image;
}
class QueenEventManager;

class QueenEventFakeLoading : public eng::Component {
  public:
    /// Raised once the overlay closes; the game manager shows the banner then.
    static inline eng::Event<> onFakeLoadingDone;

    eng::Ref<QueenEventManager> queenEventManager;
    eng::Ref<eng::ui::Image> fakeFill;
    eng::Ref<eng::Node> fakeLoadingCanvas;
    /// The scene's listener object, off while the overlay shows.
    eng::Ref<eng::Node> mainAudioListener;

  protected:
    void Start() override;

  private:
    static eng::Routine Closing(eng::Ref<QueenEventFakeLoading> self);
};
