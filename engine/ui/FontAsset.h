// FontAsset: a font as content names it, {"kind": "asset", "type": "FontAsset", "file": PATH},
// where PATH is a TrueType file installed on the machine (the fonts come from Debian
// packages). Labels take one in their "font" field. A file that is not there (a machine
// without the package, a browser build that did not embed it) is warned about at load, naming
// the asset, and its labels draw in the default font: a font never keeps a scene from loading.
#pragma once

#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/TextFont.h"

namespace engine {

class FontAsset : public content::Asset, public TextFont {};

// Registers the FontAsset type (called by RegisterUiContentTypes).
void RegisterFontAssetType();
// Adds the labels' "font" field to the Text type being registered.
void AddTextFontField(content::ClassType& textType);

}  // namespace engine
