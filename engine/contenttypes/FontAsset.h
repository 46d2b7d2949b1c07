// FontAsset: a font as content names it, {"kind": "asset", "type": "FontAsset", "file": PATH},
// where PATH is a TrueType file installed on the machine (the fonts come from Debian
// packages). Labels take one in their "font" field. A file that is not there is an error of
// the asset's file at load.
#pragma once

#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/TextFont.h"

namespace engine {

class FontAsset : public content::Asset, public TextFont {};

// Registers FontAsset and the labels' font field (called by RegisterEngineContentTypes).
void RegisterFontContentTypes();
// Adds the labels' "font" field to the Text type being registered.
void AddTextFontField(content::ClassType& textType);

}  // namespace engine
