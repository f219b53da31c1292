#pragma once
// Records list their fields once (`JSON_FIELDS`); these templates write them as JSON and read
// them back member by member, so one bad member costs only itself.

#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/storage/DateText.h"

#define JF_PARENS ()
#define JF_EXPAND(...) JF_EXPAND4(JF_EXPAND4(JF_EXPAND4(JF_EXPAND4(__VA_ARGS__))))
#define JF_EXPAND4(...) JF_EXPAND3(JF_EXPAND3(JF_EXPAND3(JF_EXPAND3(__VA_ARGS__))))
#define JF_EXPAND3(...) JF_EXPAND2(JF_EXPAND2(JF_EXPAND2(JF_EXPAND2(__VA_ARGS__))))
#define JF_EXPAND2(...) JF_EXPAND1(JF_EXPAND1(JF_EXPAND1(JF_EXPAND1(__VA_ARGS__))))
#define JF_EXPAND1(...) __VA_ARGS__
#define JF_FOR_EACH(macro, ...) __VA_OPT__(JF_EXPAND(JF_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define JF_FOR_EACH_HELPER(macro, a1, ...) \
    macro(a1) __VA_OPT__(JF_FOR_EACH_AGAIN JF_PARENS(macro, __VA_ARGS__))
#define JF_FOR_EACH_AGAIN() JF_FOR_EACH_HELPER
#define JF_VISIT_FIELD(field) visit(#field, self.field);

/// Lists the stored fields of `Type`, in declaration order, under their own names. Place it after
/// the record, in the record's namespace.
#define JSON_FIELDS(Type, ...)                             \
    template <class F>                                     \
    inline void VisitFields(Type& self, F&& visit) {       \
        JF_FOR_EACH(JF_VISIT_FIELD, __VA_ARGS__)           \
    }                                                      \
    template <class F>                                     \
    inline void VisitFields(const Type& self, F&& visit) { \
        JF_FOR_EACH(JF_VISIT_FIELD, __VA_ARGS__)           \
    }

namespace JsonFields {

using Json = nlohmann::ordered_json;

/// What reading does with a member it cannot use. `reject` hears the member's path (such as
/// "topics[2].topicItem[0].itemPath") and the problem; it may throw. If it returns, the member keeps
/// the value it had and reading goes on with the next one.
struct Reader {
    std::function<void(const std::string& path, const std::string& problem)> reject;
    bool rejectUnknownMembers = false;  // a member that is no field of its record is a problem too
    /// A record nested in the one being read is replaced by one made afresh from its JSON instead of
    /// being filled member by member, so its absent members take their defaults.
    bool replaceNestedRecords = false;
};

// ---- what the templates recognise -------------------------------------------------------------

/// A type with a JSON form of its own specialises this with `static Json Write(const T&)` and
/// `static bool Read(const Json&, T&, std::string& problem)`.
template <class T, class = void>
struct Converter {};

template <class T>
concept Converted = requires(const T& in, T& out, const Json& j, std::string& problem) {
    { Converter<T>::Write(in) } -> std::convertible_to<Json>;
    { Converter<T>::Read(j, out, problem) } -> std::convertible_to<bool>;
};

template <class T>
concept Record = requires(T& t) {
    VisitFields(t, [](const char*, auto&) {});
};

template <class T>
concept PairList = requires(T& t) {
    typename T::Dict;
    t.dicts;
};

/// An enumeration whose values are 0 up to `EnumSize(E{})`, excluded; others are refused.
template <class E>
concept CountedEnum = std::is_enum_v<E> && requires {
    EnumSize(E{});
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

template <class>
inline constexpr bool kUnsupported = false;

// ---- helpers ----------------------------------------------------------------------------------

inline std::string Child(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}
inline std::string Index(const std::string& path, size_t i) { return fmt::format("{}[{}]", path, i); }

inline bool Reject(const Reader& reader, const std::string& path, const std::string& problem) {
    reader.reject(path, problem);
    return false;
}

inline std::string Found(const Json& j) { return std::string("found ") + j.type_name(); }

/// A whole number, also when written as 3.0.
inline bool WholeNumber(const Json& j, long long& out) {
    if (j.is_number_unsigned()) {
        if (j.get<unsigned long long>() >
            static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
            return false;
        out = j.get<long long>();
        return true;
    }
    if (j.is_number_integer()) {
        out = j.get<long long>();
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > 9.0e18) return false;
        out = static_cast<long long>(d);
        return true;
    }
    return false;
}

template <class T>
std::string KeyText(const T& key) {
    if constexpr (std::is_same_v<T, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(key));
    } else {
        return std::to_string(key);
    }
}

// ---- writing ----------------------------------------------------------------------------------

/// The JSON form of `value`: records as objects in field order, enumerations as numbers, lists and
/// arrays as arrays, pair lists as their pairs, maps as objects, moments as local ISO 8601 text.
/// A number that is not finite is written as null, which reads back as the default.
template <class T>
Json Write(const T& value) {
    if constexpr (Converted<T>) {
        return Converter<T>::Write(value);
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<long long>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Json(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return Json(nullptr);
        // The shortest text that reads back as the same float, so 0.1f is stored as 0.1.
        char text[64];
        auto end = std::to_chars(text, text + sizeof text, value).ptr;
        return Json(std::strtod(std::string(text, end).c_str(), nullptr));
    } else if constexpr (std::is_same_v<T, eng::DateTime>) {
        return Json(eng::FormatDateTime(value));
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return Json::array({Write(value.x), Write(value.y), Write(value.z)});
    } else if constexpr (PairList<T>) {
        return Write(value.dicts);
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        Json out = Json::array();
        for (const auto& element : value) out.push_back(Write(element));
        return out;
    } else if constexpr (IsMap<T>::value) {
        Json out = Json::object();
        for (const auto& [key, element] : value) out[KeyText(key)] = Write(element);
        return out;
    } else if constexpr (Record<T>) {
        Json out = Json::object();
        VisitFields(value, [&](const char* name, const auto& member) { out[name] = Write(member); });
        return out;
    } else {
        static_assert(kUnsupported<T>, "no JSON form for this type");
    }
}

// ---- reading ----------------------------------------------------------------------------------

/// Reads `j` into `out`. Records are filled member by member: members in `j` replace fields, absent
/// ones keep their values (nested records too, unless `reader.replaceNestedRecords`), and lists
/// present in `j` replace the whole list. A fixed array keeps its
/// size (a short one keeps its own tail). A member of the wrong type, a number out of range or not
/// finite, or an unknown enumeration value goes to `reader.reject`; a bad list element is left out,
/// a bad array element keeps its value. Returns false when `out` was left as it was.
template <class T>
bool Read(const Reader& reader, const Json& j, T& out, const std::string& path = "") {
    if constexpr (Converted<T>) {
        std::string problem;
        if (!Converter<T>::Read(j, out, problem)) return Reject(reader, path, problem);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return Reject(reader, path, "expected true or false, " + Found(j));
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        long long v = 0;
        if (!WholeNumber(j, v)) return Reject(reader, path, "expected a whole number, " + Found(j));
        if constexpr (CountedEnum<T>) {
            if (v < 0 || v >= EnumSize(T{}))
                return Reject(reader, path,
                              fmt::format("{} is not a value from 0 to {}", v, EnumSize(T{}) - 1));
        } else if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            return Reject(reader, path, fmt::format("{} is out of range", v));
        }
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        long long v = 0;
        if (!WholeNumber(j, v)) return Reject(reader, path, "expected a whole number, " + Found(j));
        if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
            v > static_cast<long long>(std::numeric_limits<T>::max()))
            return Reject(reader, path, fmt::format("{} is out of range", v));
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return Reject(reader, path, "expected a number, " + Found(j));
        T v = j.get<T>();
        if (!std::isfinite(v)) return Reject(reader, path, "is not a finite number");
        out = v;
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return Reject(reader, path, "expected a text, " + Found(j));
        out = j.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, eng::DateTime>) {
        auto moment = j.is_string() ? eng::ParseDateTime(j.get_ref<const std::string&>()) : std::nullopt;
        if (!moment) return Reject(reader, path, "expected a date and time like 2027-03-28T10:00:00+02:00");
        out = *moment;
        return true;
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        glm::vec3 v{};
        bool ok = j.is_array() && j.size() == 3;
        for (int i = 0; ok && i < 3; ++i) {
            ok = j[i].is_number() && std::isfinite(j[i].get<float>());
            if (ok) v[i] = j[i].get<float>();
        }
        if (!ok) return Reject(reader, path, "expected [x, y, z] of finite numbers");
        out = v;
        return true;
    } else if constexpr (PairList<T>) {
        return Read(reader, j, out.dicts, path);
    } else if constexpr (IsArray<T>::value) {
        if (!j.is_array()) return Reject(reader, path, "expected a list, " + Found(j));
        if (j.size() != out.size())
            reader.reject(path, fmt::format("has {} elements, expected {}", j.size(), out.size()));
        for (size_t i = 0; i < out.size() && i < j.size(); ++i) Read(reader, j[i], out[i], Index(path, i));
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return Reject(reader, path, "expected a list, " + Found(j));
        T result;
        result.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type element{};
            if (Read(reader, j[i], element, Index(path, i))) result.push_back(std::move(element));
        }
        out = std::move(result);
        return true;
    } else if constexpr (IsMap<T>::value) {
        if (!j.is_object()) return Reject(reader, path, "expected an object, " + Found(j));
        T result;
        for (const auto& [text, element] : j.items()) {
            std::string at = Child(path, text);
            typename T::key_type key{};
            if constexpr (std::is_same_v<typename T::key_type, std::string>) {
                key = text;
            } else {
                long long number = 0;
                auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
                if (error != std::errc() || end != text.data() + text.size()) {
                    reader.reject(at, "the key is not a number");
                    continue;
                }
                if (!Read(reader, Json(number), key, at)) continue;
            }
            typename T::mapped_type value{};
            if (Read(reader, element, value, at)) result[key] = std::move(value);
        }
        out = std::move(result);
        return true;
    } else if constexpr (Record<T>) {
        if (!j.is_object()) return Reject(reader, path, "expected an object, " + Found(j));
        auto fill = [&](T& target) {
            VisitFields(target, [&](const char* name, auto& member) {
                auto found = j.find(name);
                if (found != j.end()) Read(reader, *found, member, Child(path, name));
            });
        };
        if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>) {
            if (reader.replaceNestedRecords && !path.empty()) {
                T fresh{};
                fill(fresh);
                out = std::move(fresh);
            } else {
                fill(out);
            }
        } else {
            fill(out);
        }
        if (reader.rejectUnknownMembers) {
            for (const auto& member : j.items()) {
                const std::string& name = member.key();
                bool known = false;
                VisitFields(out, [&](const char* field, auto&) { known = known || name == field; });
                if (!known) reader.reject(Child(path, name), "is not a field of this record");
            }
        }
        return true;
    } else {
        static_assert(kUnsupported<T>, "no JSON form for this type");
    }
}

}  // namespace JsonFields
