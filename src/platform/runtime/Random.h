#pragma once
// The engine's one random source. Seeded with --seed so that headless runs repeat exactly; the
// distributions are written here (not std::) so the same seed gives the same numbers everywhere.
#include <cstdint>
#include <glm/vec3.hpp>

namespace lk {

struct Random {
    static void Seed(uint64_t seed);
    static int Range(int min, int max);        // [min, max); min when max <= min
    static float Range(float min, float max);  // [min, max]
    static float value();                      // [0, 1]
    static glm::vec3 InsideUnitSphere();       // uniform in the unit ball
};

}  // namespace lk
