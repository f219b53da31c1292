#pragma once
// Small components of the scene's screens: a tap that hides or shows a whole screen (HideUI), a marker
// that does nothing (GDPRScript), and the finisher tutorial that closes on any touch (UITutAttack).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Pointer.h"

namespace eng::ui {
class CanvasGroup;
}
class UIManager;

/// Each tap on its node shows the canvas group if it is fully transparent, else makes it so.
class HideUI : public eng::Component, public eng::ui::PointerListener {
  public:
    eng::Ref<eng::ui::CanvasGroup> canvas;
    unsigned pointerEvents() const override { return eng::ui::kPointerClick; }
    void OnPointerClick(eng::ui::PointerData& data) override;
};

/// Stands on scene objects and does nothing.
class GDPRScript : public eng::Component {};

/// Closes the finisher tutorial in every frame in which the screen is touched.
class UITutAttack : public eng::Component {
  public:
    eng::Ref<UIManager> uiManager;

  protected:
    void Update() override;
};
