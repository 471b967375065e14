#include "player/Items.h"

#include "core/ConstName.h"
#include "platform/scene/Reflection.h"

LK_REGISTER_COMPONENT(Items) {
    type.Field("IdItem", &Items::IdItem);
    type.Field("IdPopUp", &Items::IdPopUp);
    type.Field("EnumGetGift", &Items::EnumGetGift);
    type.Field("IdCard", &Items::IdCard);
    type.Field("mats", &Items::mats);
    type.Field("meshCard", &Items::meshCard);
    type.Field("DayDien", &Items::DayDien);
    type.Field("IdRoom", &Items::IdRoom);
    type.Field("IdItemMap2", &Items::IdItemMap2);
    type.Field("IdLightDone", &Items::IdLightDone);
}

void Items::Start() {
    lk::MeshRenderer* mesh = meshCard.get();
    if (!mesh) return;
    const size_t face = static_cast<size_t>(IdCard);
    if (face >= mats.size()) return;  // no face for this number: the mesh keeps its look
    // A list of the same length with only the card face set.
    std::vector<lk::MaterialRef> list(std::max<size_t>(mesh->materials.size(), 1));
    list[0] = mats[face];
    mesh->materials = std::move(list);
}

std::string Items::Reward() const {
    const size_t index = static_cast<size_t>(EnumGetGift);
    const auto& rewards = ConstName::CheckWatchAdsPopUp;
    return index < rewards.size() ? rewards[index] : rewards[0];
}
