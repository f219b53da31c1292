#pragma once
// Every node and component is an Object. An Object is known to the world by a versioned handle,
// so that references to it read as empty once it is gone (see Ref.h).

#include <cstdint>
#include <string>

namespace eng {

/// Index into the object table plus the generation the slot had when the object took it.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(Handle, Handle) = default;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    /// The live object behind a handle, or nullptr once it has been destroyed. Main thread only.
    static Object* Resolve(Handle h);
    /// How many objects are alive (nodes and components).
    static std::size_t LiveCount();

  private:
    Handle handle_;
};

namespace object_detail {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
/// The object table's slots as Object.cpp keeps them, read by Resolve without a call.
inline Slot* slots = nullptr;
inline std::uint32_t slotCount = 0;
}  // namespace object_detail

inline Object* Object::Resolve(Handle h) {
    if (h.index == 0 || h.index >= object_detail::slotCount) return nullptr;
    const object_detail::Slot& slot = object_detail::slots[h.index];
    return slot.generation == h.generation ? slot.object : nullptr;
}

}  // namespace eng
