/*
 * Reads and writes materials, shading choices and generated meshes as JSON. The shading and mesh
 * readers fill a local value and assign it at the end if nothing failed, so a failed read leaves
 * the target as it was. They carry on past a bad key, so one load reports the errors of the whole
 * object. A material reference is read as a MaterialAsset, whose render::Material is built once
 * and noted in Owners; writing uses that note to get from a bare material back to its asset.
 */
#include "engine/graphics/MaterialAsset.h"

#include <map>

#include "engine/content/ReadContext.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/WriteContext.h"
#include "engine/graphics/ArtRegistry.h"

namespace engine {
namespace {

// The pointers are weak, so being listed here does not keep an asset alive.
std::map<const render::Material*, std::weak_ptr<MaterialAsset>>& Owners() {
    static std::map<const render::Material*, std::weak_ptr<MaterialAsset>> owners;
    return owners;
}

// A template because it serves both shading parameters and mesh parameters; it needs just a range
// whose elements have a string name.
template <class Params>
std::string ParamNamesOf(const Params& params) {
    std::string out;
    for (const auto& p : params)
        out += (out.empty() ? "" : ", ") + p.name;
    return out.empty() ? "none" : out;
}

}  // namespace

ENGINE_ASSET(MaterialAsset, "Material") {
    type.Field("color", &MaterialAsset::color);
    type.Field("shading", &MaterialAsset::shading);
    type.Field("castsShadow", &MaterialAsset::castsShadow);
}

// The fields are copied into the material on the first call, so changing them afterwards does not
// reach the material already handed out. shading.kind must not be null here; it starts as Metal.
const std::shared_ptr<render::Material>& MaterialAsset::material() {
    if (!material_) {
        auto m = std::make_shared<render::Material>(*shading.kind, color);
        m->values = shading.values;
        m->castsShadow = castsShadow;
        material_ = m;
    }
    return material_;
}

// Null for a material that was not read through the codec below, and for one whose asset is gone.
std::shared_ptr<MaterialAsset> MaterialAsset::AssetOf(const render::Material* material) {
    auto it = Owners().find(material);
    return it == Owners().end() ? nullptr : it->second.lock();
}

}  // namespace engine

namespace engine::content {

bool Codec<ShadingChoice>::Read(ShadingChoice& out, const Json& j, ReadContext& ctx,
                                const std::string& ptr) {
    auto named = j.is_object() ? j.find("kind") : j.end();
    // For "Metal" the name is j itself, for {"kind": "Metal"} it is that member, and for a number,
    // or an object without "kind", it stays null and the read fails.
    const Json* name = j.is_string() ? &j : (named != j.end() ? &*named : nullptr);
    if (!name || !name->is_string()) {
        return ctx.Fail(ptr, "expected a shading kind: \"Metal\" or {\"kind\": \"Metal\", ...}");
    }
    const std::string kindName = name->get<std::string>();
    const render::Shading* kind = ArtRegistry::Instance().FindShading(kindName);
    if (!kind) {
        // The error points at the string itself in the short form and at its "kind" member in the
        // object form.
        return ctx.Fail(j.is_string() ? ptr : PointerJoin(ptr, "kind"),
                        "no shading kind '" + kindName +
                            "' (known: " + ArtRegistry::Instance().ShadingNames() + ")");
    }
    // Starting from the kind's defaults lets a file leave parameters out: {"kind": "Metal",
    // "roughness": 0.2} changes roughness alone.
    ShadingChoice choice{kind, kind->defaults()};
    bool ok = true;
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            if (key == "kind") continue;
            const std::string at = PointerJoin(ptr, key);
            const int index = kind->Find(key);
            if (index < 0) {
                ok = ctx.Fail(at, "not a parameter of the " + kind->name() + " shading (" +
                                      ParamNamesOf(kind->params()) + ")");
                continue;
            }
            glm::vec4 v(0.0f);
            // A scalar parameter travels in x with the other components 0, the same layout Write
            // below takes it from.
            bool read = kind->params()[index].vector ? Codec<glm::vec4>::Read(v, value, ctx, at)
                                                     : Codec<float>::Read(v.x, value, ctx, at);
            if (read) kind->Write(choice.values, index, v);
            // Combined with the old value, so a good parameter after a bad one does not turn the
            // result back to success.
            ok = read && ok;
        }
    }
    if (ok) out = choice;
    return ok;
}

// A kind without parameters is written as its bare name, otherwise as an object with every
// parameter, defaults included. Read accepts both forms.
Json Codec<ShadingChoice>::Write(const ShadingChoice& v, WriteContext& ctx) {
    if (v.kind->params().empty()) return v.kind->name();
    Json out = Json::object();
    out["kind"] = v.kind->name();
    for (std::size_t i = 0; i < v.kind->params().size(); ++i) {
        const render::ShadingParam& param = v.kind->params()[i];
        glm::vec4 value = v.kind->Read(v.values, static_cast<int>(i));
        out[param.name] = param.vector ? Codec<glm::vec4>::Write(value, ctx) : WriteFloat(value.x);
    }
    return out;
}

bool Codec<std::shared_ptr<render::Material>>::Read(std::shared_ptr<render::Material>& out,
                                                    const Json& j, ReadContext& ctx,
                                                    const std::string& ptr) {
    std::shared_ptr<MaterialAsset> asset;
    if (!Codec<std::shared_ptr<MaterialAsset>>::Read(asset, j, ctx, ptr)) return false;
    // A null reference is valid content: it clears the field and counts as success.
    if (!asset) {
        out.reset();
        return true;
    }
    out = asset->material();
    // Assigning through the index replaces an entry left by an earlier, freed material that had
    // the same address.
    Owners()[out.get()] = asset;
    return true;
}

Json Codec<std::shared_ptr<render::Material>>::Write(const std::shared_ptr<render::Material>& v,
                                                     WriteContext& ctx) {
    // A null material, or one without a living asset, is passed on as a null asset.
    return ctx.WriteAsset(MaterialAsset::AssetOf(v.get()));
}

bool Codec<MeshAsset>::Read(MeshAsset& out, const Json& j, ReadContext& ctx,
                            const std::string& ptr) {
    // The counterpart of Write, which gives null for a mesh without a generator; such a mesh draws
    // nothing.
    if (j.is_null()) {
        out = {};
        return true;
    }
    auto named = j.is_object() ? j.find("generator") : j.end();
    if (named == j.end() || !named->is_string())
        return ctx.Fail(ptr, "expected a mesh {\"generator\": \"Cylinder\", ...}");
    const std::string name = named->get<std::string>();
    const MeshGenerator* generator = ArtRegistry::Instance().FindGenerator(name);
    if (!generator) {
        return ctx.Fail(PointerJoin(ptr, "generator"),
                        "no mesh generator '" + name +
                            "' (known: " + ArtRegistry::Instance().GeneratorNames() + ")");
    }
    // Parameters the file omits keep the generator's defaults.
    MeshAsset mesh = MeshAsset::Of(*generator);
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
        if (key == "generator") continue;
        const std::string at = PointerJoin(ptr, key);
        const int index = generator->Find(key);
        if (index < 0) {
            ok = ctx.Fail(at, "not a parameter of the " + name + " generator (" +
                                  ParamNamesOf(generator->params) + ")");
            continue;
        }
        const MeshParam& param = generator->params[index];
        float number = 0.0f;
        // The range check includes both ends: with limits 0 and 100, 100 passes and 100.5 fails.
        // It is written as a negated "inside" test so that NaN, for which both comparisons are
        // false, is rejected too.
        if (!Codec<float>::Read(number, value, ctx, at)) {
            ok = false;
        } else if (!(number >= param.min && number <= param.max)) {
            ok = ctx.Fail(at, "'" + key + "' lies in " + WriteFloat(param.min).dump() + " to " +
                                  WriteFloat(param.max).dump());
        } else {
            mesh.params[index] = number;
        }
    }
    if (ok) out = mesh;
    return ok;
}

// Parameters are written by name, pairing v.params[i] with the generator's i-th entry, so the file
// does not depend on their order.
Json Codec<MeshAsset>::Write(const MeshAsset& v, WriteContext&) {
    if (!v.generator) return nullptr;
    Json out = Json::object();
    out["generator"] = v.generator->name;
    for (std::size_t i = 0; i < v.generator->params.size(); ++i)
        out[v.generator->params[i].name] = WriteFloat(v.params[i]);
    return out;
}

}  // namespace engine::content
