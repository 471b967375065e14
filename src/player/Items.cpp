/*
 * Puts the right face on a key card when the object starts and looks up the reward key of an
 * item's pop-up. Both use an enum value as an index and check it against its table first.
 */
#include "player/Items.h"

#include "core/ConstName.h"
#include "platform/core/EntryAt.h"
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
    const int face = static_cast<int>(IdCard);
    if (!lk::EntryAt(mats, face, "Items.mats")) return;  // no face: the mesh keeps its look
    // A list of the same length with only the card face set.
    std::vector<lk::MaterialRef> list(std::max<size_t>(mesh->materials.size(), 1));
    // The list has at least one slot, so this write is valid even for a mesh without materials.
    // Card3, for example, puts mats[2] here.
    list[0] = mats[face];
    mesh->materials = std::move(list);
}

std::string Items::Reward() const {
    const char* const* reward =
        lk::EntryAt(ConstName::CheckWatchAdsPopUp, static_cast<int>(EnumGetGift),
                    "ConstName.CheckWatchAdsPopUp");
    return reward ? *reward : ConstName::CheckWatchAdsPopUp[0];
}
