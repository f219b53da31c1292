#pragma once
// The plain name of a type, without its namespaces: what singletons name the objects they create and
// the files they load ("GameSettings" for Tovan::GameSettings).

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace TypeNames {

/// "Tovan::Utilities::Foo<Bar::Baz>" -> "Foo<Bar::Baz>": the namespaces before the outermost name go.
inline std::string WithoutNamespaces(const std::string& full) {
    size_t cut = 0;
    int depth = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        if (full[i] == '>') --depth;
        if (depth == 0 && full[i] == ':' && full[i + 1] == ':') cut = i + 2;
    }
    return full.substr(cut);
}

inline std::string Demangled(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace TypeNames

template <class T>
const std::string& TypeName() {
    static const std::string name = TypeNames::WithoutNamespaces(TypeNames::Demangled(typeid(T)));
    return name;
}
