#pragma once
// A list of key/value pairs that assets and the save record store as they are.

#include <utility>
#include <vector>

/// Pairs kept in insertion order and searched from the front. A key may occur more than once; the
/// first pair with it wins. Stored as the pair list itself: `[{"Key": k, "Value": v}, ...]`.
template <class TKey, class TValue>
class NewDictionary {
  public:
    struct Dict {
        TKey Key{};
        TValue Value{};

        bool operator==(const Dict&) const = default;

        template <class F>
        friend void VisitFields(Dict& self, F&& visit) {
            visit("Key", self.Key);
            visit("Value", self.Value);
        }
        template <class F>
        friend void VisitFields(const Dict& self, F&& visit) {
            visit("Key", self.Key);
            visit("Value", self.Value);
        }
    };

    std::vector<Dict> dicts;

    /// The value of the first pair with `key`, or a default value when there is none.
    TValue GetValueByKey(const TKey& key) const {
        const Dict* pair = Find(key);
        return pair ? pair->Value : TValue{};
    }

    /// Changes the first pair with `key`; a missing key adds nothing.
    void SetValueByKey(const TKey& key, TValue value) {
        if (Dict* pair = Find(key)) pair->Value = std::move(value);
    }

    /// Appends a pair without looking for the key, which may then occur twice.
    void Add(TKey key, TValue value) { dicts.push_back(Dict{std::move(key), std::move(value)}); }

    bool Contains(const TKey& key) const { return Find(key) != nullptr; }

    bool operator==(const NewDictionary&) const = default;

  private:
    const Dict* Find(const TKey& key) const {
        for (const Dict& pair : dicts)
            if (pair.Key == key) return &pair;
        return nullptr;
    }
    Dict* Find(const TKey& key) { return const_cast<Dict*>(std::as_const(*this).Find(key)); }
};
