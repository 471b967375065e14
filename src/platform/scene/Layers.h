#pragma once
// The 32 named layers. "Default" is 0 and "Ignore Raycast" 2; the game's own names are set at
// start-up from resources/settings/layers.json (and by tests through Define).
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace lk {

class Layers {
public:
    static constexpr int kCount = 32;
    static int NameToLayer(std::string_view name);     // -1 when no layer has that name
    static const std::string& LayerToName(int layer);  // "" for an unnamed or invalid layer
    static int Mask(std::initializer_list<std::string_view> names);  // unknown names add nothing
    static bool Define(int layer, std::string name);                 // false for an invalid index
    static void ResetToBuiltIn();  // only the engine's own layers named

private:
    static std::array<std::string, kCount>& Names();
};

}  // namespace lk
