#pragma once
// Mutations of the files the game keeps in its data folder, for launching it on damaged files: bits
// flipped, the file cut short, a stretch overwritten, or (for JSON that still parses) one value swapped for
// a hostile one or removed. A case is fully given by its seed, so a failing one can be replayed alone.

#include <cstdint>
#include <string>

namespace playtest {

struct Mutation {
    std::string bytes;  // the damaged file
    std::string what;   // how it was damaged, for the report
};

/// Damages `original` in one of several ways chosen by `seed`.
Mutation Mutate(const std::string& original, std::uint64_t seed);

}  // namespace playtest
