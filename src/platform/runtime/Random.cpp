/*
 * Draws every number from one process-wide generator. Each call advances the state that later
 * calls see, so adding, removing or reordering draws changes all that follow for the same seed.
 */
#include "platform/runtime/Random.h"

namespace lk {
namespace {
// xoshiro256** seeded through splitmix64: small, fast, and fully specified.
struct Xoshiro {
    uint64_t s[4];
    static uint64_t SplitMix(uint64_t& x) {
        uint64_t z = (x += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    void Seed(uint64_t seed) {
        // SplitMix advances seed through its reference, so the four words differ. Even seed 0
        // cannot leave them all zero, a state Next() would never get out of.
        for (auto& word : s) word = SplitMix(seed);
    }
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t Next() {
        const uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};
Xoshiro& Source() {
    static Xoshiro source = [] {
        // A fixed start makes runs that never call Random::Seed repeat as well.
        Xoshiro x{};
        x.Seed(0x5eed);
        return x;
    }();
    return source;
}
// Uniform in [0, 1) with 24 bits, exactly representable as float.
float Unit() {
    return static_cast<float>(Source().Next() >> 40) * (1.0f / 16777216.0f);
}
}  // namespace

void Random::Seed(uint64_t seed) {
    Source().Seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widening to 64 bits first keeps the span from overflowing when min is very negative and max
    // very large.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // For Range(3, 7) the span is 4; a draw of 10 leaves 2 and returns 5.
    return static_cast<int>(min + static_cast<int64_t>(Source().Next() % span));
}

float Random::value() {
    // Dividing by 2^24 - 1 lets the highest draw give exactly 1, which Unit() never reaches.
    return static_cast<float>(Source().Next() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {  // rejection sampling: about 1.9 tries on average
        glm::vec3 p(Unit() * 2 - 1, Unit() * 2 - 1, Unit() * 2 - 1);
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) return p;
    }
}

}  // namespace lk
