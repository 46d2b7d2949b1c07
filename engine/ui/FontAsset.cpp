/*
 * Describes fonts to the content registry with hand-built fields, whose lambdas receive the owning
 * object as an untyped pointer and cast it back. One field stores a font asset's path; the other
 * joins the label type and refers to such an asset.
 */
#include "engine/ui/FontAsset.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/content/Codec.h"
#include "engine/content/ReadContext.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/WriteContext.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using content::Json;

content::FieldInfo FontFileField() {
    content::FieldInfo field;
    field.name = "file";
    field.typeName = DottedTypeName(typeid(std::string));
    field.read = [](void* self, const Json& j, content::ReadContext& ctx, const std::string& at) {
        std::string file;
        if (!content::Codec<std::string>::Read(file, j, ctx, at)) return false;
        // The error_code overload reports a failed lookup as false instead of throwing, so an
        // unreadable path also ends in the warning.
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error))
            Log::Warning(ctx.file() + ": " + at + ": no font file '" + file +
                         "' (is its Debian package installed?); its labels use the default font");
        // The path is kept even when no file was found, so writing the asset gives back what was
        // read.
        static_cast<FontAsset*>(self)->file = std::move(file);
        return true;
    };
    field.write = [](const void* self, content::WriteContext& ctx) {
        return content::Codec<std::string>::Write(static_cast<const FontAsset*>(self)->file, ctx);
    };
    return field;
}

content::FieldInfo TextFontField() {
    using Held = std::shared_ptr<FontAsset>;
    content::FieldInfo field;
    field.name = "font";
    field.typeName = DottedTypeName(typeid(Held));
    field.read = [](void* self, const Json& j, content::ReadContext& ctx, const std::string& at) {
        // Decoding into a local leaves the label's current font untouched when the read fails.
        Held font;
        if (!content::Codec<Held>::Read(font, j, ctx, at)) return false;
        static_cast<Text*>(self)->font = std::move(font);
        return true;
    };
    field.write = [](const void* self, content::WriteContext& ctx) {
        // A label with no font, or with one that is not a FontAsset, yields null here, and that
        // null is what gets written.
        auto font =
            std::dynamic_pointer_cast<const FontAsset>(static_cast<const Text*>(self)->font);
        return content::Codec<Held>::Write(std::const_pointer_cast<FontAsset>(font), ctx);
    };
    return field;
}

}  // namespace

void RegisterFontAssetType() {
    content::TypeRegistry& registry = content::TypeRegistry::Instance();
    // Repeated calls add the type only once.
    if (!registry.Find(std::type_index(typeid(FontAsset)))) {
        content::ClassType type;
        type.name = "FontAsset";
        type.type = typeid(FontAsset);
        type.kind = content::TypeKind::Asset;
        type.makeAsset = [] {
            return std::static_pointer_cast<content::Asset>(std::make_shared<FontAsset>());
        };
        // FontAsset has two bases, so the Asset pointer is cast to the full type before it becomes
        // void*; the field lambdas cast that address straight back to FontAsset.
        type.fromAsset = [](content::Asset* a) -> void* { return dynamic_cast<FontAsset*>(a); };
        type.fields.push_back(FontFileField());
        registry.Add(std::move(type));
    }
}

// The label's type is registered with the other UI types; its font field joins it here.
void AddTextFontField(content::ClassType& textType) {
    // Pass only the type that describes Text, since the field's lambdas cast the object to Text
    // unchecked.
    textType.fields.push_back(TextFontField());
}

}  // namespace engine
