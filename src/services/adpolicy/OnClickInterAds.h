#pragma once
// OnClickInterAds: makes a button show an interstitial on its way, when the player has played long
// enough for interstitials, the launch is far enough behind, one is ready and the scene allows it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameManager;

/// The scene whose setting gates an interstitial button.
enum class WhatIsScene { Home = 0, Customize = 1 };

class OnClickInterAds : public eng::Component {
  public:
    /// Gate by the scene's setting and put the logo splash before the ad.
    bool useRemoteconfig = false;
    WhatIsScene whatIsScene = WhatIsScene::Home;
    /// The interstitial placement.
    std::string paramName;
    eng::Ref<GameManager> gameManager;

    void OnClick();

  protected:
    /// Listens to the button on its own node.
    void Start() override;
};
