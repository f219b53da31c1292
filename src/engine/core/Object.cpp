/*
 * Keeps a table of slots that turns handles into live objects: the constructor takes a slot, the
 * destructor frees it for reuse.
 */
#include "engine/core/Object.h"

#include <vector>

namespace eng {
namespace {

using object_detail::Slot;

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
        // The push_back may have moved the array, so the address that Resolve reads is renewed.
        object_detail::slots = t.slots.data();
        object_detail::slotCount = static_cast<std::uint32_t>(t.slots.size());
    }
    t.slots[index].object = this;
    handle_ = {index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    Table& t = table();
    Slot& slot = t.slots[handle_.index];
    slot.object = nullptr;
    // Old handles stop matching: one with generation 1 finds 2 and resolves to nullptr, even after
    // reuse.
    ++slot.generation;
    t.free.push_back(handle_.index);
    --t.live;
}

std::size_t Object::LiveCount() { return table().live; }

}  // namespace eng
