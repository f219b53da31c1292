#include "engine/core/Object.h"

#include <vector>

namespace eng {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a default Handle is empty
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

Object::Object() {
    Table& t = table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = this;
    handle_ = {index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    Table& t = table();
    Slot& slot = t.slots[handle_.index];
    slot.object = nullptr;
    ++slot.generation;
    t.free.push_back(handle_.index);
    --t.live;
}

Object* Object::Resolve(Handle h) {
    const Table& t = table();
    if (h.index == 0 || h.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[h.index];
    return slot.generation == h.generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() { return table().live; }

}  // namespace eng
