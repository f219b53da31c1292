/*
 * Passes calls through the node to the world, and keeps an enabled flag and a table of message
 * handlers.
 */
#include "engine/core/Component.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace eng {

World& Component::world() const { return node_->world(); }
const std::string& Component::name() const { return node_->name; }

bool Component::isActiveAndEnabled() const { return enabled_ && node_ && node_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before Awake or under an inactive node the flag is merely stored, without telling the world.
    if (!awoken_ || !node_->activeInHierarchy()) return;
    node_->world().SetLive(*this, on);
}

RoutineId Component::StartRoutine(Routine r) { return world().StartRoutine(*this, std::move(r)); }
void Component::StopRoutine(RoutineId id) { world().StopRoutine(id); }

bool Component::ReceiveMessage(const std::string& message, const std::any& arg) {
    auto it = messages_.find(message);
    if (it == messages_.end()) return false;
    // Called through a copy, since the handler may replace its own entry.
    MessageHandler h = it->second;
    h(arg);
    return true;
}

}  // namespace eng
