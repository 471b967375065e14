/*
 * Keeps a text's string in step with the current language while it is enabled, and turns it into
 * bounds and a draw item. Both come from worldText(), so culling and drawing work from the same
 * string, size and alignment.
 */
#include "platform/render/TextMesh.h"

#include "platform/render/SceneEnums.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Reflection.h"
#include "platform/services/Localization.h"

namespace lk {

TextMesh::~TextMesh() {
    Localization::RemoveListener(listener_);
}

void TextMesh::OnEnable() {
    Renderer::OnEnable();
    // The language may have changed while the text was off and not listening, so it is looked up
    // afresh on each enable.
    Localize();
    listener_ = Localization::AddListener([this] { Localize(); });
}

void TextMesh::OnDisable() {
    Renderer::OnDisable();
    Localization::RemoveListener(listener_);
    // The destructor passes this field on again, so the id already given back is cleared.
    listener_ = 0;
}

void TextMesh::Localize() {
    if (!key.empty()) text = Localization::Get(key);
}

WorldText TextMesh::worldText() const {
    return {text, characterSize, alignment, anchor};
}

Bounds TextMesh::localBounds() const {
    return LayoutWorldText(worldText()).bounds;
}

DrawItem TextMesh::MakeDrawItem() const {
    DrawItem item = Renderer::MakeDrawItem();
    item.mesh = MeshKind::Text;
    item.text = worldText();
    // A material that is set keeps its own unlit flag, but its colour is still replaced below.
    if (!visibleMaterial()) item.material.unlit = true;
    item.material.color = color;
    return item;
}

LK_REGISTER_COMPONENT(TextMesh) {
    type.Field("text", &TextMesh::text);
    type.Field("key", &TextMesh::key);
    type.Field("characterSize", &TextMesh::characterSize);
    type.Field("color", &TextMesh::color);
    type.Field("alignment", &TextMesh::alignment);
    type.Field("anchor", &TextMesh::anchor);
    type.Field("materials", &TextMesh::materials);
    type.Field("sortingOrder", &TextMesh::sortingOrder);
}

}  // namespace lk
