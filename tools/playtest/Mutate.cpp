/*
 * Turns one file's bytes and a seed into a damaged copy with a short description of the damage.
 * Mutate tries to parse the input, then draws a kind: 0 to 3 work on the raw bytes, 4 and 5 on the
 * parsed tree, where Collect lists the candidate places and Hostile supplies replacement values.
 * All draws come from one generator in sequence, so adding or reordering a draw changes what
 * existing seeds produce.
 */
#include "Mutate.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

namespace playtest {
namespace {

using Json = nlohmann::json;

// Adds a place before its children, so the root's empty pointer comes first and `out` always gets
// at least one entry.
void Collect(const Json& j, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
    out.push_back(at);
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) Collect(*it, at / it.key(), out);
    else if (j.is_array() && !j.empty()) {
        // A long table's entries are alike: its first, middle and last stand for the rest, or they would
        // take nearly every case.
        std::vector<std::size_t> picks{0, j.size() / 2, j.size() - 1};
        // Size 1 gives 0, 0, 0 and size 2 gives 0, 1, 1: the picks ascend, so equal ones are
        // neighbours and need no sort.
        picks.erase(std::unique(picks.begin(), picks.end()), picks.end());
        for (std::size_t i : picks) Collect(j[i], at / i, out);
    }
}

/// Values a careless or hostile editor of the file might leave in place of a good one.
Json Hostile(std::mt19937_64& rng) {
    switch (std::uniform_int_distribution<int>(0, 13)(rng)) {
        case 0:
            return -1;
        case 1:
            return 0;
        case 2:
            return std::numeric_limits<std::int32_t>::max();
        case 3:
            return std::numeric_limits<std::int32_t>::min();
        case 4:
            return std::numeric_limits<std::int64_t>::max();
        case 5:
            return 1e308;
        case 6:
            return -0.5;
        case 7:
            return nullptr;
        case 8:
            return "x";
        case 9:
            return std::string(100000, 'a');
        case 10:
            return Json::array();
        case 11:
            return Json::object();
        case 12:
            return true;
        default:
            return "../../../../etc/passwd";
    }
}

}  // namespace

Mutation Mutate(const std::string& original, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    auto pick = [&](std::size_t n) {
        return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(rng) : 0;
    };
    Mutation m{original, {}};
    Json parsed = Json::parse(original, nullptr, false);
    // A file holding a bare scalar such as 12 parses too, but gets byte damage only.
    const bool json = !parsed.is_discarded() && (parsed.is_object() || parsed.is_array());
    // JSON files get value mutations half the time: byte damage alone rarely gets past the parser.
    const int kind = json && pick(2) == 0 ? 4 + static_cast<int>(pick(2)) : static_cast<int>(pick(4));
    // For JSON, kinds 4 and 5 come up a quarter of the time each and 0 to 3 an eighth each; other
    // files get 0 to 3 evenly.
    switch (kind) {
        case 0: {
            const std::size_t flips = 1 + pick(8);
            for (std::size_t i = 0; i < flips && !m.bytes.empty(); ++i)
                m.bytes[pick(m.bytes.size())] ^= static_cast<char>(1u << pick(8));
            m.what = fmt::format("{} bit(s) flipped", flips);
            break;
        }
        case 1: {
            const std::size_t keep = pick(m.bytes.size() + 1);
            m.bytes.resize(keep);
            m.what = fmt::format("cut to {} of {} bytes", keep, original.size());
            break;
        }
        case 2: {
            const std::size_t at = pick(m.bytes.size() + 1), n = 1 + pick(64);
            std::string noise(n, '\0');
            for (char& c : noise) c = static_cast<char>(pick(256));
            // Near the end the file grows: with 10 bytes, at = 8 and n = 5, two bytes are replaced
            // by five, leaving 13.
            m.bytes.replace(at, std::min(n, m.bytes.size() - at), noise);
            m.what = fmt::format("{} random bytes at {}", n, at);
            break;
        }
        case 3:
            m.bytes.clear();
            m.what = "emptied";
            break;
        case 4:
        case 5: {
            std::vector<Json::json_pointer> places;
            Collect(parsed, Json::json_pointer{}, places);
            const Json::json_pointer at = places[pick(places.size())];
            // The root has no parent to be erased from, so a removal that lands on it becomes a
            // replacement.
            if (kind == 5 && !at.empty()) {
                Json& parent = parsed.at(at.parent_pointer());
                // The pointer's last step is text; an array needs it as a number.
                if (parent.is_object())
                    parent.erase(at.back());
                else
                    parent.erase(static_cast<std::size_t>(std::stoul(at.back())));
                m.what = fmt::format("{} removed", at.to_string());
            } else {
                Json value = Hostile(rng);
                // Described before the move below empties `value`, and cut to 40 characters
                // because one hostile string is 100000 long.
                m.what =
                    fmt::format("{} = {}", at.empty() ? "/" : at.to_string(), value.dump().substr(0, 40));
                parsed.at(at) = std::move(value);
            }
            m.bytes = parsed.dump();
            break;
        }
    }
    return m;
}

}  // namespace playtest
