#pragma once
// Toggle: a switch. A tap flips isOn and raises onValueChanged; `onGraphic` shows while on and
// `offGraphic` while off.

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {

class Toggle : public Selectable {
  public:
    Ref<Node> onGraphic;
    Ref<Node> offGraphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(PointerData&) override;

  protected:
    void Start() override { SetIsOnWithoutNotify(isOn_); }

  private:
    bool isOn_ = false;
};

}  // namespace eng::ui
