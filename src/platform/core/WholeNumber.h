#pragma once
// Reading a whole number from JSON into an integer type without truncation: 4294967298 is no
// int (it is not 2), 2.5 is no count, and 1e300 is nothing an integer holds.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace lk {

template <class T>
bool ReadWholeNumber(const nlohmann::json& j, T& out) {
    using Limits = std::numeric_limits<T>;
    if (j.is_number_unsigned()) {
        const uint64_t v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(Limits::max())) return false;
        out = static_cast<T>(v);
        return true;
    }
    if (j.is_number_integer()) {  // negative
        const int64_t v = j.get<int64_t>();
        if (v < static_cast<int64_t>(Limits::min())) return false;
        out = static_cast<T>(v);
        return true;
    }
    if (!j.is_number_float()) return false;
    const double d = j.get<double>();
    // max() + 1 is a power of two, so exact as a double.
    if (d != std::floor(d) || d < static_cast<double>(Limits::min()) ||
        d >= static_cast<double>(Limits::max()) + 1.0) {
        return false;
    }
    out = static_cast<T>(d);
    return true;
}

}  // namespace lk
