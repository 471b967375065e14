#pragma once
// Scenes and templates as data: JSON files under resources/ that describe object trees.
//
//     {"objects": [
//       {"name": "Door1", "tag": "item", "layer": "Default", "active": true,
//        "position": [0, 0, 4], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//        "components": [{"type": "Items", "IdItem": "Card"},
//                       {"type": "Door", "panel": "Door1/Panel", "onOpen": [...]}],
//        "children": [{"name": "Panel"}]},
//       {"name": "Door2", "prefab": "Prefabs/Door", "position": [3, 0, 4],
//        "components": [{"type": "Door", "speed": 2}],
//        "overrides": {"Panel": {"active": false}}}]}
//
// References are object paths from the file's top level ("Door1/Panel"). A prefab instance
// starts as a copy of the named template; its "components" entries change the component of that
// type (or add one) and "overrides" change objects inside it by path. Keys starting with "//"
// are comments. docs/scene-format.md has the whole format.
//
// Every fault is reported with file, object path and field; a file with any fault builds
// nothing.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace lk {

struct LoadFault {
    std::string file;
    std::string object;  // object path inside the file, "" for the file itself
    std::string field;   // "component.field", "" when not about a field
    std::string message;
    std::string ToString() const;
};

struct LoadResult {
    std::vector<std::unique_ptr<GameObject>> roots;  // detached; nothing has run yet
    std::vector<LoadFault> faults;
    bool ok() const { return faults.empty(); }
};

class SceneLoader {
public:
    LoadResult LoadFile(const std::filesystem::path& file) const;
    LoadResult LoadText(const std::string& text, const std::string& fileLabel) const;
};

// Templates and other data by resource path ("Maps/Map1" is resources/Maps/Map1.json).
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // A folder searched before the root (test fixtures standing in for content not authored
    // yet); empty for none. Clears the cache.
    static void SetOverlay(std::filesystem::path folder);
    static std::filesystem::path PathOf(std::string_view resourcePath);  // adds ".json"
    // The template's root object (parsed once and kept), or null with the faults logged.
    static const GameObject* Load(std::string_view resourcePath);
    // Faults of the last failed Load of this path (for the checker).
    static std::vector<LoadFault> FaultsOf(std::string_view resourcePath);
    static void ClearCache();
};

}  // namespace lk
