// Codec<T>: how a field of type T is read from a file value and written back.
//
// Supported: bool, int, float, std::string, glm::vec2/vec3/vec4 (a vec4 also reads colours
// "#RRGGBB" and "#RRGGBBAA"), glm::quat (Euler degrees), enums (by member name, see
// ENGINE_ENUM), Ref<T> to an object or component of the same file, std::shared_ptr<T> to an
// asset (AssetRef<T> in AssetRef.h for one loaded later), std::vector of any of these,
// registered records (ENGINE_RECORD) and CallbackList (CallbackList.h). Another library adds a
// value type by specialising Codec for it.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Limits.h"
#include "engine/content/ReadContext.h"
#include "engine/content/TypeRegistry.h"
#include "engine/content/WriteContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::content {

using Json = nlohmann::ordered_json;

// Floats are written as the shortest decimal that reads back to the same float, so files
// stay readable ("0.1", not "0.10000000149011612") and round trips are exact.
Json WriteFloat(float value);
// Numbers a field cannot hold (past 32 bits, NaN, beyond a float) are errors, not wrapped.
bool ReadInt(const Json& j, int& out, ReadContext& ctx, const std::string& ptr);
// `out` must have room for `count` floats. The codecs below pass 1 for a float, 3 for Euler angles
// and N for a vector.
bool ReadFloats(const Json& j, float* out, int count, ReadContext& ctx, const std::string& ptr);
// Takes no context, so a false result carries no message and the caller has to report it.
bool ReadColour(const std::string& text, glm::vec4& out);
Json WriteEuler(glm::quat rotation);
glm::quat ReadEuler(const float degrees[3]);
std::string TypeLabel(const std::type_info& type);  // a registered name, else the C++ name

// Records: plain structs registered with ENGINE_RECORD, written as objects of their fields.
template <class T>
struct Codec {
    // Enums, Ref, vectors and asset pointers match the specialisations below, so a non-class type
    // that arrives here has no codec. A `double` field, for instance, stops the build at this line
    // instead of failing when a file is read.
    static_assert(std::is_class_v<T>, "no content codec for this field type");
    // Walks the keys of the file, not the registered fields: a field the file leaves out keeps the
    // value `out` already had, and nothing is reported for it. After a failure `out` may be partly
    // changed, since the fields that did read have been set.
    static bool Read(T& out, const Json& j, ReadContext& ctx, const std::string& ptr) {
        const ClassType* type = TypeRegistry::Instance().Find(std::type_index(typeid(T)));
        if (!type || type->kind != TypeKind::Record)
            return ctx.Fail(ptr, "the record type " + TypeLabel(typeid(T)) + " is not registered");
        if (!j.is_object()) return ctx.Fail(ptr, "expected an object of " + type->name + " fields");
        bool ok = true;
        for (const auto& [key, value] : j.items()) {
            const FieldInfo* field = type->FindField(key);
            std::string at = PointerJoin(ptr, key);
            if (!field) {
                ok = ctx.Fail(at, type->name + " has no field '" + key + "'");
                continue;
            }
            // The read stands before `&& ok` so that an earlier failure cannot short-circuit it.
            // If the first of three fields is bad, the other two are still read and report their
            // own errors, and the result stays false.
            ok = field->read(&out, value, ctx, at) && ok;
        }
        return ok;
    }
    static Json Write(const T& value, WriteContext& ctx) {
        Json out = Json::object();
        const ClassType* type = TypeRegistry::Instance().Find(std::type_index(typeid(T)));
        // Writing has no way to report a failure, so an unregistered record comes out as an empty
        // object, while Read refuses the same type with an error.
        if (!type) return out;
        for (const FieldInfo& field : type->fields)
            out[field.name] = field.write(&value, ctx);
        return out;
    }
};

template <>
struct Codec<bool> {
    static bool Read(bool& out, const Json& j, ReadContext& ctx, const std::string& ptr) {
        // Nothing is converted: 0, 1 and "true" are refused as well.
        if (!j.is_boolean()) return ctx.Fail(ptr, "expected true or false");
        out = j.get<bool>();
        return true;
    }
    static Json Write(bool v, WriteContext&) { return v; }
};

template <>
struct Codec<int> {
    static bool Read(int& out, const Json& j, ReadContext& ctx, const std::string& ptr) {
        return ReadInt(j, out, ctx, ptr);
    }
    static Json Write(int v, WriteContext&) { return v; }
};

template <>
struct Codec<float> {
    static bool Read(float& out, const Json& j, ReadContext& ctx, const std::string& ptr) {
        // A single number is wrapped in a one-item list so that it passes the same checks as
        // vector components. Anything else is handed on as null, not as itself; otherwise the list
        // [2.5] would look just like a wrapped number and be taken for a float.
        return ReadFloats(j.is_number() ? Json::array({j}) : Json(), &out, 1, ctx, ptr);
    }
    static Json Write(float v, WriteContext&) { return WriteFloat(v); }
};

template <>
struct Codec<std::string> {
    static bool Read(std::string& out, const Json& j, ReadContext& ctx, const std::string& ptr) {
        // The check has to come first, because get<std::string>() throws on a value of another
        // type.
        if (!j.is_string()) return ctx.Fail(ptr, "expected a string");
        out = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v, WriteContext&) { return v; }
};

// Shared by the three vector specialisations below, which inherit Read and Write unchanged.
template <int N>
struct VecCodec {
    using Vec = glm::vec<N, float, glm::defaultp>;
    static bool Read(Vec& out, const Json& j, ReadContext& ctx, const std::string& ptr) {
        // Has to be `if constexpr`: ReadColour takes a glm::vec4, so this branch would not compile
        // for N of 2 or 3.
        if constexpr (N == 4) {
            if (j.is_string()) {
                if (ReadColour(j.get<std::string>(), out)) return true;
                return ctx.Fail(ptr, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            }
        }
        return ReadFloats(j, &out[0], N, ctx, ptr);
    }
    // The form the value was read from is not remembered: a vec4 given as "#RRGGBB" is written
    // back as a list of four numbers.
    static Json Write(const Vec& v, WriteContext&) {
        Json out = Json::array();
        for (int i = 0; i < N; ++i)
            out.push_back(WriteFloat(v[i]));
        return out;
    }
};
template <>
struct Codec<glm::vec2> : VecCodec<2> {};
template <>
struct Codec<glm::vec3> : VecCodec<3> {};
template <>
struct Codec<glm::vec4> : VecCodec<4> {};

template <>
struct Codec<glm::quat> {
    static bool Read(glm::quat& out, const Json& j, ReadContext& ctx, const std::string& ptr) {
        // The angles go into a local array first, so a list that fails to read leaves `out` as it
        // was.
        float degrees[3];
        if (!ReadFloats(j, degrees, 3, ctx, ptr)) return false;
        out = ReadEuler(degrees);
        return true;
    }
    static Json Write(const glm::quat& q, WriteContext&) { return WriteEuler(q); }
};

template <class E>
requires std::is_enum_v<E>
struct Codec<E> {
    static bool Read(E& out, const Json& j, ReadContext& ctx, const std::string& ptr) {
        const EnumType* type = TypeRegistry::Instance().FindEnum(std::type_index(typeid(E)));
        if (!type) return ctx.Fail(ptr, "the enum " + TypeLabel(typeid(E)) + " is not registered");
        if (!j.is_string()) return ctx.Fail(ptr, "expected a member name of " + type->name);
        // Members of any enum pass through the registry as long long, whatever the underlying type
        // of E, and are cast back once the name is found.
        long long value = 0;
        if (!type->ValueOf(j.get<std::string>(), value))
            return ctx.Fail(ptr, "'" + j.get<std::string>() + "' is not a member of " + type->name);
        out = static_cast<E>(value);
        return true;
    }
    static Json Write(E v, WriteContext&) {
        const EnumType* type = TypeRegistry::Instance().FindEnum(std::type_index(typeid(E)));
        const std::string* name = type ? type->NameOf(static_cast<long long>(v)) : nullptr;
        if (name) return *name;
        return static_cast<long long>(v);  // outside the members: kept as a number, read fails
    }
};

template <class T>
struct Codec<Ref<T>> {
    // ResolveRef is virtual and so cannot be a template; this function's address carries the test
    // for T to it. A null object gives false.
    static bool Accepts(const Object* o) { return dynamic_cast<const T*>(o) != nullptr; }
    static bool Read(Ref<T>& out, const Json& j, ReadContext& ctx, const std::string& ptr) {
        if (j.is_null()) {
            out.Reset();
            return true;
        }
        // The first member tells a reference to the game object itself from one to a component or
        // other type.
        RefRequest want{std::is_same_v<T, GameObject>, &Accepts, "a", &typeid(T)};
        Object* target = nullptr;
        // On failure `out` keeps its earlier target; just an explicit null in the file clears it.
        if (!ctx.ResolveRef(j, want, ptr, target)) return false;
        out = Ref<T>(dynamic_cast<T*>(target));
        return true;
    }
    static Json Write(const Ref<T>& v, WriteContext& ctx) { return ctx.WriteRef(v.Get()); }
};

// A shared_ptr to a type not derived from Asset falls back to the record codec above. It compiles,
// since shared_ptr is a class, but reading it fails unless that pointer type is registered as a
// record.
template <class T>
requires std::is_base_of_v<Asset, T>
struct Codec<std::shared_ptr<T>> {
    static bool Read(std::shared_ptr<T>& out, const Json& j, ReadContext& ctx,
                     const std::string& ptr) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        // The order matters: `j` is const, and operator[] on a const object must not be given a
        // missing key, so contains() goes before it. The size test refuses extra members, such as
        // {"asset": "a", "scale": 2}.
        if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string() || j.size() != 1)
            return ctx.Fail(ptr, "expected an asset {\"asset\": \"path\"} or null");
        std::shared_ptr<Asset> asset;
        std::string at = PointerJoin(ptr, "asset");
        if (!ctx.ResolveAsset(j["asset"].get<std::string>(), at, asset)) return false;
        out = std::dynamic_pointer_cast<T>(asset);
        // Two cases leave `out` null here. If `asset` is null too, the context accepted the path
        // without supplying an object, and the read succeeds with a null pointer. If `asset` is
        // set, it is of another class and that is an error; `out` has already lost its former
        // value by then.
        if (!out && asset) {
            // typeid on a reference to a polymorphic object gives its actual class, so the message
            // names what was found and not just Asset.
            const Asset& found = *asset;
            return ctx.Fail(at, "'" + j["asset"].get<std::string>() + "' is a " +
                                    TypeLabel(typeid(found)) + ", not a " + TypeLabel(typeid(T)));
        }
        return true;
    }
    static Json Write(const std::shared_ptr<T>& v, WriteContext& ctx) {
        return ctx.WriteAsset(std::static_pointer_cast<Asset>(v));
    }
};

template <class E>
struct Codec<std::vector<E>> {
    static bool Read(std::vector<E>& out, const Json& j, ReadContext& ctx, const std::string& ptr) {
        if (!j.is_array()) return ctx.Fail(ptr, "expected a list");
        // Checked before the reserve below, so an oversized list is refused before memory is set
        // aside for it.
        if (j.size() > kMaxListItems)
            return ctx.Fail(ptr, "a list holds at most " + std::to_string(kMaxListItems) +
                                     " items, not " + std::to_string(j.size()));
        // Items are gathered apart and then replace the old contents, so reading never appends to
        // what `out` held. Only the two checks above leave `out` untouched; a list with a bad item
        // still replaces it.
        std::vector<E> items;
        items.reserve(j.size());
        bool ok = true;
        ItemPointers at(ptr);
        // A failed item is kept, with whatever its codec left in it, so later items keep their
        // index. For a list of ints [1, "x", 3], the error is placed at "<ptr>/1", the 3 is still
        // read, and the call returns false.
        for (size_t i = 0; i < j.size(); ++i) {
            E item{};
            // The pointer text is overwritten by the next At(), so it serves this one call. A
            // nested list starts its own ItemPointers from a copy of it.
            ok = Codec<E>::Read(item, j[i], ctx, at.At(i)) && ok;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return ok;
    }
    static Json Write(const std::vector<E>& v, WriteContext& ctx) {
        Json out = Json::array();
        for (const auto& item : v)
            out.push_back(Codec<E>::Write(item, ctx));
        return out;
    }
};

}  // namespace engine::content
