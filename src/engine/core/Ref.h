#pragma once
// Ref<T>: a versioned handle to a node or component. It never dangles: once the target is destroyed
// it reads as empty. Copy it freely; store it instead of raw pointers anywhere that may outlive the target.

#include <cassert>
#include <type_traits>

#include "engine/core/Object.h"

namespace eng {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or nullptr when it is gone or was never set.
    T* Get() const { return static_cast<T*>(static_cast<Object*>(Object::Resolve(handle_))); }
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferencing an empty Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Alive() const { return Get() != nullptr; }
    void Reset() { handle_ = {}; }
    Handle handle() const { return handle_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

  private:
    Handle handle_;
};

/// A checked downcast: empty when the target is gone or is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.Get()));
}

}  // namespace eng
