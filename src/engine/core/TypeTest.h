#pragma once
// Component lookups for the hot walks (layout, hit-testing, the interface's queries): the same answers as
// Node::Get and Node::GetAll, but whether a component's type is a T is worked out once a type, so that
// the many components that are not pass by without a dynamic_cast.

#include <typeinfo>
#include <unordered_map>

#include "engine/core/Node.h"

namespace eng {

/// Whether `c` is a T (a dynamic_cast would succeed), remembered for its dynamic type.
template <class T>
bool IsA(const Component& c) {
    thread_local std::unordered_map<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(c);
    if (auto it = known.find(type); it != known.end()) return it->second;
    const bool is = dynamic_cast<const T*>(&c) != nullptr;
    known.emplace(type, is);
    return is;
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
