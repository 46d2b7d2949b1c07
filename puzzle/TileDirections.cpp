/*
 * Walks the level's nodes once and pairs each front check with the tile on its direct parent. For
 * a pair, the check takes the mirror of the tile's direction, stays as it is, or adds an error
 * that turns the result false. Which one depends on whether the directions read as names and on
 * which file stated them.
 */
#include "puzzle/TileDirections.h"

#include <optional>
#include <unordered_map>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "puzzle/Direction.h"

namespace {

using engine::content::FieldValue;
using engine::content::Template;
using engine::content::TemplateComponent;
using engine::content::TemplateNode;

constexpr const char* kTileType = "TileController";
constexpr const char* kTileField = "moveDirection";
constexpr const char* kCheckerType = "FrontChecker";
constexpr const char* kCheckerField = "direction";

TemplateComponent* ComponentOf(TemplateNode& node, const char* typeName) {
    for (TemplateComponent& c : node.components)
        if (c.type && c.type->name == typeName) return &c;
    return nullptr;
}

// Only a name decodes here; anything else is left to the field's own reader to report.
std::optional<Direction> Decode(const FieldValue& value) {
    if (!value.value().is_string()) return std::nullopt;
    const std::string& text = value.value().get_ref<const std::string&>();
    // Relies on the enumerators running without gaps from 0 to Backward; a direction numbered
    // after it would never match.
    for (int i = 0; i <= static_cast<int>(DirectionEnum::Backward); ++i) {
        Direction d(static_cast<DirectionEnum>(i));
        if (d.Name() == text) return d;
    }
    return std::nullopt;
}

// The new value carries the file and pointer of the tile's value, so it is traced to where the
// tile's direction was written.
void Assign(TemplateComponent& checker, Direction direction, const FieldValue& from) {
    const nlohmann::ordered_json text = std::string(direction.Name());
    FieldValue value{checker.type->FindField(kCheckerField),
                     std::make_shared<const nlohmann::ordered_json>(text), from.file, from.pointer,
                     true};
    if (FieldValue* existing = checker.FindValue(kCheckerField))
        *existing = value;
    else
        checker.values.push_back(value);
    // The decoded form holds the field too and would otherwise keep the old direction.
    if (checker.decoded) checker.decoded = checker.decoded->With(kCheckerField, text);
}

std::string Disagreement(const std::string& tileName, Direction slides, Direction cast) {
    const std::string tile = std::string(kTileType) + "." + kTileField;
    const std::string checker = std::string(kCheckerType) + "." + kCheckerField;
    return "tile '" + tileName + "' states its slide direction twice and they disagree: its " +
           tile + " is \"" + std::string(slides.Name()) + "\", so its " + checker + " must be \"" +
           std::string(slides.Mirrored().Name()) + "\" or left out, not \"" +
           std::string(cast.Name()) + "\"";
}

// Serves one Settle call and changes the level in place, so checks already assigned stay assigned
// even when another pair disagrees.
class Settler {
public:
    Settler(Template& level, const std::string& path, std::vector<engine::content::Error>& errors)
        : level_(level), file_(engine::content::AssetDatabase::Normalize(path)), errors_(errors) {}

    bool Run() {
        bool agreed = true;
        for (TemplateNode& node : level_.nodes) {
            if (node.parent < 0) continue;
            TemplateNode& owner = level_.nodes[node.parent];
            TemplateComponent* tile = ComponentOf(owner, kTileType);
            TemplateComponent* checker = tile ? ComponentOf(node, kCheckerType) : nullptr;
            // SettleOne stands before the && so that it still runs, and reports, after an earlier
            // disagreement.
            if (checker) agreed = SettleOne(owner.name, *tile, *checker) && agreed;
        }
        return agreed;
    }

private:
    // The values of one file share its name, so each name is normalized once.
    bool StatedHere(const FieldValue* value) {
        // A value with no recorded file counts as stated elsewhere, so it yields to a tile
        // direction from the level file.
        if (!value || !value->file) return false;
        auto [at, added] = statedHere_.try_emplace(value->file.get(), false);
        if (added) at->second = engine::content::AssetDatabase::Normalize(*value->file) == file_;
        return at->second;
    }

    bool SettleOne(const std::string& tileName, TemplateComponent& tile,
                   TemplateComponent& checker) {
        const FieldValue* slide = tile.FindValue(kTileField);
        std::optional<Direction> slides = slide ? Decode(*slide) : std::nullopt;
        if (!slides) return true;
        const Direction wanted = slides->Mirrored();
        const FieldValue* rays = checker.FindValue(kCheckerField);
        // The level's own word outranks an inherited one: a tile direction from the level replaces
        // a check direction from a template. With the check in the level and the tile in a
        // template, or both from the same file, nothing is replaced and the two are compared
        // below.
        if (!rays || (StatedHere(slide) && !StatedHere(rays))) {
            Assign(checker, wanted, *slide);
            return true;
        }
        std::optional<Direction> cast = Decode(*rays);
        // A check direction that is no known name passes here, neither replaced nor counted as a
        // disagreement.
        if (!cast || *cast == wanted) return true;
        errors_.push_back({rays->file ? *rays->file : file_, rays->pointer ? *rays->pointer : "",
                           Disagreement(tileName, *slides, *cast)});
        return false;
    }

    Template& level_;
    std::string file_;
    std::vector<engine::content::Error>& errors_;
    std::unordered_map<const std::string*, bool> statedHere_;
};

}  // namespace

bool TileDirections::Settle(Template& level, const std::string& path,
                            std::vector<engine::content::Error>& errors) {
    return Settler(level, path, errors).Run();
}
