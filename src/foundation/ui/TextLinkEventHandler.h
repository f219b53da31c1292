#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Text.h"

/// Turns the links of the rich-text label on its object into events: a link under the pointer (checked
/// once a frame, after the other per-frame work) and a tap on a link. Used by the consent screen.
class TextLinkEventHandler : public eng::Component, public eng::ui::PointerListener {
  public:
    /// A link's id (from <link="id">), its shown text and its index among the label's links.
    using LinkEvent = eng::Event<std::string, std::string, int>;

    /// Raised when the pointer comes onto a link other than the one reported last. Hovering is watched
    /// only while something listens here.
    LinkEvent onLinkSelection;
    /// Raised when a tap lands on a link; a tap beside every link raises nothing.
    LinkEvent onLinkClick;
    /// The index of the link last reported as hovered; -1 once the pointer has left the label.
    int m_selectedLink = -1;

    eng::Ref<eng::ui::Text> m_TextComponent;
    /// The canvas above the label. Its projection carries the hit tests into the label.
    eng::Ref<eng::ui::Canvas> m_Canvas;
    /// The camera that looks at a label standing in the world (tagged "MainCamera"); none for a label on
    /// a screen canvas, which overlays the screen.
    eng::Ref<eng::Camera> m_Camera;

    unsigned pointerEvents() const override { return eng::ui::kPointerClick; }
    void OnPointerClick(eng::ui::PointerData& pointer) override;

  protected:
    void Awake() override;
    void LateUpdate() override;
};
