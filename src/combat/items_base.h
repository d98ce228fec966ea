#pragma once
// Every pickup: a trigger volume that arms the player's ItemPickupBehaviour while the player
// stands in it, and the kind of item. One of WeaponItem, AmmoItem or HealthItem sits beside.
#include <string>

#include "platform/core/reflect.h"

namespace tf {

enum class ItemType { weapon = 0, health = 1, ammo = 2 };

template <>
struct CodecTraits<ItemType> {
    static std::string Name() { return "item type"; }
    static void Read(const Value& v, ItemType& out, ReadContext& ctx);
    static Value Write(const ItemType& in);
};

class ItemsBase : public Behaviour {
public:
    ItemType itemType = ItemType::weapon;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(TypeInfo<ItemsBase>& t) { t.Field("itemType", &ItemsBase::itemType); }
};

class WeaponItem : public Behaviour {
public:
    std::string weaponId;  // the weaponID of the record it gives
    static void Describe(TypeInfo<WeaponItem>& t) { t.Field("weaponId", &WeaponItem::weaponId); }
};

class AmmoItem : public Behaviour {
public:
    std::string weaponId;  // not used by the pickup
    int ammoAmount = 40;   // not used by the pickup
    static void Describe(TypeInfo<AmmoItem>& t) {
        t.Field("weaponId", &AmmoItem::weaponId).Field("ammoAmount", &AmmoItem::ammoAmount);
    }
};

class HealthItem : public Behaviour {
public:
    float HealthFill = 0.5f;  // added to the health bar's fill
    static void Describe(TypeInfo<HealthItem>& t) {
        t.Field("HealthFill", &HealthItem::HealthFill);
    }
};

}  // namespace tf
