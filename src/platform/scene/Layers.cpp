/*
 * Keeps one shared table from layer index to name, which the lookups read and Define and the reset
 * overwrite in place.
 */
#include "platform/scene/Layers.h"

namespace lk {

std::array<std::string, Layers::kCount>& Layers::Names() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static std::array<std::string, kCount> names = [] {
        std::array<std::string, kCount> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kCount ? Names()[layer] : none;
}

int Layers::Mask(std::initializer_list<std::string_view> names) {
    // Each name sets the bit of its index: "Default" (0) and "UI" (5) give 1 | 32 = 33.
    int mask = 0;
    for (auto name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1 << layer;
    return mask;
}

bool Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return false;
    Names()[layer] = std::move(name);
    return true;
}

void Layers::ResetToBuiltIn() {
    auto& names = Names();
    // Clears all names first, so those set through Define go too.
    names = {};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

}  // namespace lk
