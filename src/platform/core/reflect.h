/*
 * Builds type-erased tables from C++ member pointers. While T::Describe runs, a TypeInfo<T>
 * gathers entries that pair a name with a Codec and a callable or address leading to the member.
 * CodecFor picks the codec for a member's type, which forwards to the matching CodecTraits; the
 * list and record traits call codecs again for their parts, so nested data is read, written,
 * copied and hashed recursively. RegisterType runs Describe, moves the tables into a ComponentType
 * and hands that to TypeRegistry. Scene references are only queued while reading, with the address
 * to fill in later, so the data read must not move before the queue has run.
 */
#pragma once
// Describing a component type for the registry:
//
//   class HandleShooting final : public Behaviour {
//       ...
//       static void Describe(TypeInfo<HandleShooting>& t) {
//           t.Field("fireRate", &HandleShooting::fireRate)
//            .Field("bulletSpawnPoint", &HandleShooting::bulletSpawnPoint)
//            .Operation("ReloadWaitFunc", &HandleShooting::ReloadWaitFunc);
//       }
//       static void ResetStatics();   // optional: process-wide state back to its start values
//   };
//   RegisterType<HandleShooting>("HandleShooting");   // in the module's registration function
//
// Plain records nested in fields (a difficulty row, a weapon's stats) describe themselves the
// same way with Describe(TypeInfo<Record>&). Field types: bool, int, float, double,
// std::string, enums (as integers), Vec2/3/4, Quat (Euler degrees), Color, LayerMask,
// Ref<T> (scene references), described records, and std::vector of any of these.
#include <concepts>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/core/state_hash.h"
#include "platform/core/type_registry.h"

namespace tf {

template <class T>
class TypeInfo;

template <class T>
struct CodecTraits;  // specialised below

template <class T>
const Codec& CodecFor();

// Holds when T::Describe accepts a TypeInfo<T>&. It selects the record codec below, guards
// Inherit, and lets RegisterType skip Describe for components that have none.
template <class T>
concept Describable = requires(TypeInfo<T>& t) {
    T::Describe(t);
};

template <class T>
class TypeInfo {
public:
    // B is deduced apart from T because a pointer to an inherited member has the base's type:
    // &Derived::x is an M Base::* when x is declared in Base.
    template <class B, class M>
    requires std::is_base_of_v<B, T> || std::is_same_v<B, T> TypeInfo& Field(std::string name,
                                                                             M B::*member) {
        // The callable casts straight from void*, which adjusts nothing, so self must have been a
        // T* when it became a void*. A Component* passed directly could give a wrong address.
        fields.push_back({std::move(name), &CodecFor<M>(), [member](void* self) -> void* {
                              return &(static_cast<T*>(self)->*member);
                          }});
        return *this;
    }

    // Limits the numbers of the field described last: content outside [min, max] is an
    // error, and the field keeps its value.
    TypeInfo& Range(double min, double max) {
        // Needs at least one field described before it, since back() on an empty vector is
        // undefined. Right after Inherit it would change the copy of the last inherited field, not
        // the base's own entry.
        fields.back().min = min;
        fields.back().max = max;
        return *this;
    }

    // Checks each name the field described last holds (see FieldInfo::checkName).
    TypeInfo& CheckName(std::string (*check)(const std::string& name)) {
        fields.back().checkName = check;
        return *this;
    }

    template <class B, class R>
    requires std::is_base_of_v<B, T> || std::is_same_v<B, T> TypeInfo& Operation(std::string name,
                                                                                 R (B::*fn)()) {
        // The empty argument type marks an operation without an argument. A value passed anyway is
        // ignored, and whatever fn returns is dropped.
        operations.push_back({std::move(name), "",
                              [fn](void* self, const Value*) { (static_cast<T*>(self)->*fn)(); }});
        return *this;
    }

    template <class B, class R, class A>
    requires std::is_base_of_v<B, T> || std::is_same_v<B, T> TypeInfo& Operation(std::string name,
                                                                                 R (B::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        // Capturing this pointer is sound because CodecFor returns a function-local static, which
        // outlives the TypeInfo.
        const Codec* codec = &CodecFor<Arg>();
        operations.push_back(
            {std::move(name), codec->TypeName(), [fn, codec](void* self, const Value* arg) {
                 // Value-initialised, so a call with a null arg still runs the operation: an int
                 // parameter then receives 0 and a std::string parameter an empty string.
                 Arg a{};
                 if (arg) {
                     ReadContext ctx;
                     codec->Read(*arg, &a, ctx);
                 }
                 (static_cast<T*>(self)->*fn)(a);
             }});
        return *this;
    }

    // A static of the class, listed in the state dump under "statics" ("InputHandler.Aim").
    template <class M>
    TypeInfo& Static(std::string name, M* address) {
        // The address is kept, not the value, so it must point at something with static lifetime;
        // readers see the value current at the time of the dump.
        statics.push_back({std::move(name), &CodecFor<M>(), address});
        return *this;
    }

    // Run-time state that is not a field, for the state dump (under the component's "state").
    template <class F>
    TypeInfo& DumpState(F fn) {
        // The cast to a reference throws std::bad_cast when the component is not a T, so fn never
        // sees an object of another class. A second call replaces the first function.
        dumpState = [fn](const Component& c) -> Value { return fn(dynamic_cast<const T&>(c)); };
        return *this;
    }

    // Takes over the fields and operations of a described base class (not its statics: they
    // are listed once, under the base).
    template <class Base>
    requires std::is_base_of_v<Base, T> && Describable<Base> TypeInfo& Inherit() {
        // The base is described afresh into a temporary, and its entries are appended where
        // Inherit is called, so that position in Describe sets the field order. The base's
        // dumpState is not taken over.
        TypeInfo<Base> base;
        Base::Describe(base);
        for (auto& f : base.fields) {
            // Copied by value because the base's tables are gone once Inherit returns.
            auto inner = f.address;
            fields.push_back({f.name, f.codec,
                              [inner](void* self) -> void* {
                                  // The inner callable expects a Base* behind its void*, so the
                                  // pointer goes through T* first to let the compiler adjust it.
                                  // If Base sits 16 bytes into T, a self of 0x100 must arrive as
                                  // 0x110.
                                  return inner(static_cast<Base*>(static_cast<T*>(self)));
                              },
                              f.min, f.max, f.checkName});
        }
        for (auto& o : base.operations) {
            auto inner = o.call;
            operations.push_back({o.name, o.argType, [inner](void* self, const Value* arg) {
                                      inner(static_cast<Base*>(static_cast<T*>(self)), arg);
                                  }});
        }
        return *this;
    }

    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<StaticInfo> statics;
    std::function<Value(const Component&)> dumpState;
};

// ---------------------------------------------------------------- codecs

// Helpers shared by the codec implementations (reflect.cpp).
namespace codec_detail {
bool ReadNumber(const Value& v, double& out, ReadContext& ctx, const char* what);
// The checks a field's description adds (its range, its name check), made before the codec
// reads `v`; false (with the message) when `v` fails them.
bool CheckFieldValue(const FieldInfo& f, const Value& v, ReadContext& ctx);
bool ReadFloats(const Value& v, float* out, int n, ReadContext& ctx, const char* what);
Value WriteFloats(const float* in, int n);
// Scene-reference paths, as written in content and dumps.
Value WriteRef(const Object* target);
// Used by the Ref codec: assign receives the object and, if the reference names a component, that
// component, otherwise null. It returns false when the target does not fit the wanted type.
void QueueRef(const Value& v, ReadContext& ctx, std::string wanted,
              std::function<bool(SceneObject*, Component*)> assign);
}  // namespace codec_detail

// Bridges the virtual Codec interface to the static functions of CodecTraits<T>. It holds no
// state, and the void pointers it gets must point at a T, as nothing checks them.
template <class T>
class BasicCodec final : public Codec {
public:
    std::string TypeName() const override { return CodecTraits<T>::Name(); }
    void Read(const Value& v, void* dst, ReadContext& ctx) const override {
        CodecTraits<T>::Read(v, *static_cast<T*>(dst), ctx);
    }
    Value Write(const void* src) const override {
        return CodecTraits<T>::Write(*static_cast<const T*>(src));
    }
    void Copy(void* dst, const void* src, const CloneMap& map) const override {
        // Traits with their own Copy (lists, records, references) get the clone map, so references
        // nested inside them can be remapped. Other types are plainly assigned.
        if constexpr (requires(T & d, const T& s) { CodecTraits<T>::Copy(d, s, map); }) {
            CodecTraits<T>::Copy(*static_cast<T*>(dst), *static_cast<const T*>(src), map);
        } else {
            *static_cast<T*>(dst) = *static_cast<const T*>(src);
        }
    }
    void Hash(const void* src, StateHash& h) const override {
        const T& v = *static_cast<const T*>(src);
        // The traits' own Hash comes first, then strings by content, then trivially copyable
        // values. Pointers are kept out because an address differs from run to run. A type that
        // fits no branch adds nothing to the hash.
        if constexpr (requires(StateHash & s) { CodecTraits<T>::Hash(v, s); }) {
            CodecTraits<T>::Hash(v, h);
        } else if constexpr (std::is_same_v<T, std::string>) {
            h.AddString(v);
        } else if constexpr (std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>) {
            h.AddValue(v);
        }
    }
};

template <class T>
const Codec& CodecFor() {
    // One instance per type, created on first use. Its address stays the same for the whole run,
    // which is why field and operation entries can hold plain pointers to it.
    static const BasicCodec<T> codec;
    return codec;
}

// Declares the three functions only; they need a definition in a source file for each type listed.
// With no Copy or Hash here, these types use the fallbacks in BasicCodec.
#define TF_SIMPLE_CODEC(T)                                          \
    template <>                                                     \
    struct CodecTraits<T> {                                         \
        static std::string Name();                                  \
        static void Read(const Value& v, T& out, ReadContext& ctx); \
        static Value Write(const T& in);                            \
    }
TF_SIMPLE_CODEC(bool);
TF_SIMPLE_CODEC(int);
TF_SIMPLE_CODEC(float);
TF_SIMPLE_CODEC(double);
TF_SIMPLE_CODEC(std::string);
TF_SIMPLE_CODEC(Vec2);
TF_SIMPLE_CODEC(Vec3);
TF_SIMPLE_CODEC(Vec4);
TF_SIMPLE_CODEC(Quat);
TF_SIMPLE_CODEC(Color);
TF_SIMPLE_CODEC(LayerMask);
#undef TF_SIMPLE_CODEC

template <class E>
requires std::is_enum_v<E>
struct CodecTraits<E> {
    static std::string Name() { return "int"; }
    static void Read(const Value& v, E& out, ReadContext& ctx) {
        int i = static_cast<int>(out);
        // A failed int read shows only as a longer error list, so the count is compared before and
        // after. With enumerators 0 to 2, content 7 reads as an int but fails the name test, and
        // out keeps its old value.
        std::size_t errors = ctx.errors.size();
        CodecTraits<int>::Read(v, i, ctx);
        if (ctx.errors.size() != errors) return;
        if (!enum_names::IsNamed<E>(i)) {
            ctx.Error(v.line(),
                      std::to_string(i) + " is not one of the values " + enum_names::List<E>());
            return;
        }
        out = static_cast<E>(i);
    }
    static Value Write(const E& in) { return Value(static_cast<int>(in)); }
};

template <class T>
struct CodecTraits<std::vector<T>> {
    static std::string Name() { return "list of " + CodecFor<T>().TypeName(); }
    static void Read(const Value& v, std::vector<T>& out, ReadContext& ctx) {
        if (!v.IsArray()) {
            ctx.Error(v.line(), "expected " + Name() + ", found " + v.KindName());
            return;
        }
        // Clearing first makes every element start from its default, so a record in the list does
        // not keep values from the element formerly at that index.
        out.clear();
        // Sized once, before any element is read: a reference element queues its own address, and
        // growing the vector later would move it. The list must also keep its size until the
        // queued references are resolved.
        out.resize(v.items().size());
        for (std::size_t i = 0; i < v.items().size(); ++i)
            CodecFor<T>().Read(v.items()[i], &out[i], ctx);
    }
    static Value Write(const std::vector<T>& in) {
        Value a = Value::MakeArray();
        for (const T& e : in) a.Push(CodecFor<T>().Write(&e));
        return a;
    }
    // The two lists must be different objects, because dst is emptied before src is read.
    static void Copy(std::vector<T>& dst, const std::vector<T>& src, const CloneMap& map) {
        dst.clear();
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) CodecFor<T>().Copy(&dst[i], &src[i], map);
    }
    static void Hash(const std::vector<T>& in, StateHash& h) {
        // The length goes in first so that neighbouring lists cannot blur together: [1],[2,3] and
        // [1,2],[3] hold the same elements in the same order but hash different lengths.
        h.AddValue(static_cast<std::uint64_t>(in.size()));
        if constexpr (std::is_same_v<T, bool>) {
            for (bool b : in) h.AddValue(b);
        } else {
            for (const T& e : in) CodecFor<T>().Hash(&e, h);
        }
    }
};

// A described plain record, read from an object of its fields.
template <class T>
requires(Describable<T> && !std::is_base_of_v<Component, T>) struct CodecTraits<T> {
    // Describe runs once per record type, on first use. Describing a field only takes the address
    // of its codec, so a record holding a list of its own type does not re-enter this initialiser.
    static const TypeInfo<T>& Info() {
        static const TypeInfo<T> info = [] {
            TypeInfo<T> t;
            T::Describe(t);
            return t;
        }();
        return info;
    }
    static std::string Name() { return "record"; }
    // Driven by the members in the content, not by the described fields, so a field that the
    // content leaves out keeps the value it had.
    static void Read(const Value& v, T& out, ReadContext& ctx) {
        if (!v.IsObject()) {
            ctx.Error(v.line(), std::string("expected an object of fields, found ") + v.KindName());
            return;
        }
        for (const auto& [key, val] : v.members()) {
            // The search does not stop at the first match: if two fields share a name, the one
            // described last gets the value.
            const FieldInfo* f = nullptr;
            for (const auto& fi : Info().fields)
                if (fi.name == key) f = &fi;
            if (!f) {
                // An unknown key is an error but does not end the read, so one pass reports every
                // bad key and still fills the good fields.
                ctx.Error(val.line(), "unknown field '" + key + "'");
                continue;
            }
            if (codec_detail::CheckFieldValue(*f, val, ctx))
                f->codec->Read(val, f->address(&out), ctx);
        }
    }
    static Value Write(const T& in) {
        Value o = Value::MakeObject();
        // The address callable takes a mutable void*, hence the const_cast; the codec receives the
        // result as a const pointer and only reads it.
        for (const auto& f : Info().fields)
            o.Set(f.name, f.codec->Write(f.address(const_cast<T*>(&in))));
        return o;
    }
    // Copies described fields only. Other members of dst keep what they held, which for list
    // elements is their default, as the list copy creates them anew.
    static void Copy(T& dst, const T& src, const CloneMap& map) {
        for (const auto& f : Info().fields)
            f.codec->Copy(f.address(&dst), f.address(const_cast<T*>(&src)), map);
    }
    // Field names are not hashed, only values in the order of description, so reordering the Field
    // calls changes the hash of the same data.
    static void Hash(const T& in, StateHash& h) {
        for (const auto& f : Info().fields) f.codec->Hash(f.address(const_cast<T*>(&in)), h);
    }
};

// What a reference field may point at, for messages and resolution.
template <class T>
struct RefTarget {
    static std::string Name() {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return "a scene object";
        } else if constexpr (std::is_same_v<T, Transform>) {
            return "a transform";
        } else {
            // Looked up at call time, so the wording depends on registration: a type registered as
            // "Door" gives "a Door", and one not yet registered gives "a component".
            const ComponentType* t = TypeRegistry::Get().Find(std::type_index(typeid(T)));
            return t ? "a " + t->name : "a component";
        }
    }
    // A null comp means the reference names the object itself; obj must then be valid, since its
    // transform or first matching component is fetched. A reference that names a component never
    // resolves to a SceneObject field.
    static T* Resolve(SceneObject* obj, Component* comp) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return comp ? nullptr : obj;
        } else if constexpr (std::is_same_v<T, Transform>) {
            return comp ? dynamic_cast<Transform*>(comp) : &obj->transform();
        } else {
            return comp ? dynamic_cast<T*>(comp) : obj->template GetComponent<T>();
        }
    }
};

template <class T>
struct CodecTraits<Ref<T>> {
    static std::string Name() { return "reference to " + RefTarget<T>::Name(); }
    static void Read(const Value& v, Ref<T>& out, ReadContext& ctx) {
        if (v.IsNull()) {
            out.reset();
            return;
        }
        // The callback runs after Read has returned, so the Ref must still be at this address by
        // then. Until that moment it keeps its former target; a target of the wrong type leaves it
        // null and returns false.
        Ref<T>* dst = &out;
        codec_detail::QueueRef(v, ctx, RefTarget<T>::Name(), [dst](SceneObject* o, Component* c) {
            T* t = RefTarget<T>::Resolve(o, c);
            *dst = Ref<T>(t);
            return t != nullptr;
        });
    }
    static Value Write(const Ref<T>& in) { return codec_detail::WriteRef(in.get()); }
    static void Copy(Ref<T>& dst, const Ref<T>& src, const CloneMap& map) {
        T* s = src.get();
        if (!s) {
            dst.reset();
            return;
        }
        // The downcast is unchecked and relies on Remap answering with an object of the same class
        // as the one it was given.
        dst = Ref<T>(static_cast<T*>(static_cast<Object*>(map.Remap(s))));
    }
    // By the target's object name, never its address: addresses differ from run to run.
    static void Hash(const Ref<T>& in, StateHash& h) {
        const T* t = in.get();
        // Hashed before the name so that an empty reference differs from one to an object with an
        // empty name. Two targets with equal names hash alike.
        h.AddValue(t != nullptr);
        if (!t) return;
        if constexpr (std::is_same_v<T, SceneObject>)
            h.AddString(t->name());
        else
            h.AddString(t->object().name());
    }
};

// ---------------------------------------------------------------- registration

template <class T>
concept HasResetStatics = requires {
    T::ResetStatics();
};

// Adds a component class to the registry under `name`. Idempotent.
template <class T>
const ComponentType& RegisterType(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    // A second call for the same class returns the first entry and ignores the new name, so
    // references handed out earlier stay valid.
    if (const ComponentType* existing = TypeRegistry::Get().Find(std::type_index(typeid(T))))
        return *existing;
    auto type = std::make_unique<ComponentType>();
    type->name = std::move(name);
    type->cpp = std::type_index(typeid(T));
    // Abstract classes and those without a default constructor are still registered, but with an
    // empty create, which callers must test for before using it.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        type->create = [] { return std::unique_ptr<Component>(new T()); };
    }
    // Yields the exact T* that the field and operation callables expect behind their void*, or
    // null when the component is of another class.
    type->cast = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
    TypeInfo<T> info;
    // Added here and not in any Describe, so it comes first in the table and Inherit cannot bring
    // in a second copy from a base behaviour.
    if constexpr (std::is_base_of_v<Behaviour, T>) info.Field("enabled", Behaviour::EnabledField());
    if constexpr (Describable<T>) T::Describe(info);
    type->fields = std::move(info.fields);
    type->operations = std::move(info.operations);
    type->statics = std::move(info.statics);
    type->dumpState = std::move(info.dumpState);
    if constexpr (HasResetStatics<T>) type->resetStatics = [] { T::ResetStatics(); };
    return TypeRegistry::Get().Add(std::move(type));
}

// Registers the platform core's own types (Transform). Called by the engine.
void RegisterCoreTypes();

}  // namespace tf
