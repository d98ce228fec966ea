#include "combat/items_base.h"

#include "combat/item_pickup_behaviour.h"
#include "platform/physics/collider.h"

namespace tf {

void CodecTraits<ItemType>::Read(const Value& v, ItemType& out, ReadContext& ctx) {
    if (v.IsString()) {
        const std::string& s = v.AsString();
        if (s == "weapon") return void(out = ItemType::weapon);
        if (s == "health") return void(out = ItemType::health);
        if (s == "ammo") return void(out = ItemType::ammo);
    }
    ctx.Error(v.line(), "expected an item type (weapon, health or ammo)");
}

Value CodecTraits<ItemType>::Write(const ItemType& in) {
    return Value(in == ItemType::weapon ? "weapon" : in == ItemType::health ? "health" : "ammo");
}

namespace {

// The player's pickup component on the object that owns `other` (the player's capsule sits
// on its root; children colliders count too).
ItemPickupBehaviour* PickerOf(Collider& other) {
    return other.object().GetComponentInParent<ItemPickupBehaviour>();
}

}  // namespace

void ItemsBase::OnTriggerEnter(Collider& other) {
    if (ItemPickupBehaviour* p = PickerOf(other)) p->itemToPickup = this;
}

void ItemsBase::OnTriggerExit(Collider& other) {
    if (ItemPickupBehaviour* p = PickerOf(other))
        if (p->itemToPickup.get() == this) p->itemToPickup.reset();
}

}  // namespace tf
