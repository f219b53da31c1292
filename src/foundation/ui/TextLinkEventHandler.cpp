/*
 * Finds a label's links by hit-testing the pointer: LateUpdate polls for hovering and remembers
 * the index it last reported, while OnPointerClick tests the tap's own position and leaves that
 * index alone. Both rely on the label looked up in Awake and do nothing without one.
 */
#include "foundation/ui/TextLinkEventHandler.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void TextLinkEventHandler::Awake() {
    m_TextComponent = node().Get<eng::ui::Text>();
    // Taps reach a component only through a graphic that takes them.
    if (m_TextComponent) m_TextComponent->raycastTarget = true;
    m_Canvas = node().GetInParent<eng::ui::Canvas>();
    m_Camera = nullptr;
    if (m_Canvas && m_Canvas->renderMode == eng::ui::RenderMode::World)
        if (eng::Node* cam = world().FindWithTag("MainCamera")) m_Camera = cam->Get<eng::Camera>();
}

void TextLinkEventHandler::LateUpdate() {
    eng::ui::Text* label = m_TextComponent.Get();
    const glm::vec2 pointer = world().input().pointerPosition();
    if (!label || !onLinkSelection.HasHandlers() || !label->rectTransform().ContainsScreenPoint(pointer)) {
        m_selectedLink = -1;
        return;
    }
    const std::optional<eng::ui::TextLink> link = label->LinkAt(pointer);
    // Over plain text the remembered index is kept, so moving from link 0 to a gap and back
    // reports nothing; leaving the label resets it to -1, and link 0 is then reported again.
    if (!link || link->index == m_selectedLink) return;
    m_selectedLink = link->index;
    onLinkSelection.Invoke(link->id, link->text, link->index);
}

void TextLinkEventHandler::OnPointerClick(eng::ui::PointerData& pointer) {
    eng::ui::Text* label = m_TextComponent.Get();
    if (!label) return;
    const std::optional<eng::ui::TextLink> link = label->LinkAt(pointer.position);
    if (link) onLinkClick.Invoke(link->id, link->text, link->index);
}
