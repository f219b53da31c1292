#pragma once
// TabItem: one main tab of the customize screen; its button opens its page.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng::ui {
class Button;
}
class CustomizeUiManager;

class TabItem : public eng::Component {
  public:
    eng::Ref<CustomizeUiManager> uiManager;
    eng::Ref<eng::Node> tabOn;
    eng::Ref<eng::Node> tabOff;
    eng::Ref<eng::ui::Button> btnOn;
    int tabIndex = 0;

    void OnClickOnTab();
    void IsTabOn();
    void IsTabOff();

  protected:
    void Awake() override;
};
