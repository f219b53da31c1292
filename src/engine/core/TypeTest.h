#pragma once
// Component lookups for the hot walks (layout, hit-testing, the interface's queries): the same answers as
// Node::Get and Node::GetAll, but whether a component's type is a T is worked out once a type, so that
// the many components that are not pass by without a dynamic_cast.

#include <cstdint>
#include <typeinfo>

#include "engine/core/Node.h"

namespace eng {

/// Whether `c` is a T (a dynamic_cast would succeed), remembered for its dynamic type in a small table
/// by the type's address: two types that share a place take turns in it.
template <class T>
bool IsA(const Component& c) {
    struct Known {
        const std::type_info* type;
        bool is;
    };
    thread_local Known known[256] = {};
    const std::type_info* type = &typeid(c);
    Known& k = known[(reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 56];
    if (k.type != type) k = {type, dynamic_cast<const T*>(&c) != nullptr};
    return k.is;
}

/// The first component of `n` that is a T, as `n.Get<T>()`.
template <class T>
T* FirstOf(const Node& n) {
    for (const auto& c : n.components())
        if (IsA<T>(*c)) return dynamic_cast<T*>(c.get());
    return nullptr;
}

/// Calls `f` with every component of `n` that is a T, in order, as a loop over `n.GetAll<T>()`.
template <class T, class F>
void EachOf(const Node& n, F&& f) {
    for (const auto& c : n.components())
        if (IsA<T>(*c)) f(dynamic_cast<T*>(c.get()));
}

}  // namespace eng
