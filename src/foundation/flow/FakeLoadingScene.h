#pragma once
// FakeLoadingScene: the loading overlay of the home scene. It stays until the game is online, the ad
// policy has started, the map and the player's model are ready and, once a run, an app-open ad has had
// up to 7 s to load; then it fills its bar, hands the map over and raises its completion event. A map
// or model that never comes is waited for at most `readyTimeLimit` seconds, then the overlay goes.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng::ui {
class Image;
}
class GamePlayManager;

class FakeLoadingScene : public eng::Component {
  public:
    /// Raised once an overlay closes; the game manager shows the banner then.
    static inline eng::Event<> onFakeLoadingDone;

    eng::Ref<eng::Node> fakeLoadingCanvas;
    eng::Ref<eng::ui::Image> fakeFill;
    /// The scene's listener object, off while the overlay shows.
    eng::Ref<eng::Node> mainAudioListener;
    eng::Ref<GamePlayManager> gamePlayManager;
    /// The ad policy's object, inactive until the game is online.
    eng::Ref<eng::Node> myAdController;
    bool skip = false;
    /// Game seconds the overlay waits for the map and the model before it goes without them.
    float readyTimeLimit = 15;

  protected:
    void Start() override;

  private:
    static eng::Routine Closing(eng::Ref<FakeLoadingScene> self);
    void FillTo(float value, float seconds);
    void Close();
};
