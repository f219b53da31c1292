#pragma once
// The world's seeded random source. Integer ranges exclude their upper bound (and give `a` when a == b);
// float ranges include both bounds.

#include <cstdint>
#include <random>
#include <vector>

namespace eng {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    int Range(int a, int b) {
        if (b <= a) return a;
        return std::uniform_int_distribution<int>(a, b - 1)(engine_);
    }
    float Range(float a, float b) {
        if (b <= a) return a;
        return a + (b - a) * Value();
    }
    /// Uniform in [0, 1].
    float Value() { return static_cast<float>(engine_() >> 40) / static_cast<float>((1u << 24) - 1); }
    bool Chance(float p) { return Value() < p; }
    template <class T>
    const T& Pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Range(0, static_cast<int>(items.size())))];
    }

  private:
    std::mt19937_64 engine_;
};

}  // namespace eng
