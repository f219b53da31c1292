#pragma once
// OnOffButton: the settings popup's animated two-state switch. Its `offUI` bar is 100 units wide when on
// and 40 when off; a tap animates the width over 0.25 s and then raises onClickOn or onClickOff.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng::ui {
class RectTransform;
class Button;
}  // namespace eng::ui

class OnOffButton : public eng::Component {
  public:
    static constexpr float kOnWidth = 100;
    static constexpr float kOffWidth = 40;
    static constexpr float kFlipSeconds = 0.25f;

    eng::Ref<eng::ui::RectTransform> offUI;
    eng::Ref<eng::ui::Button> clickBtn;
    bool buttonState = true;
    bool isChangeState = false;
    eng::Event<> onClickOn;
    eng::Event<> onClickOff;

    /// Shows a state at once, without animation.
    void LoadSavedState(bool state);
    /// The flip; ignored while one runs.
    void OnClick();

  protected:
    void Start() override;

  private:
    void SetWidth(float w);
};
