/*
 * Looks up the node's RectTransform, on request and at Awake.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace eng::ui {

RectTransform& Graphic::rectTransform() const { return Rt(node()); }

void Graphic::Awake() { Rt(node()); }

}  // namespace eng::ui
