// GameLevelData: one level as content — the template of its whole board.
#pragma once

#include <memory>

#include "engine/content/Asset.h"
#include "engine/content/Template.h"

namespace Vellmark::SO {

class GameLevelData : public engine::content::Asset {
public:
    std::shared_ptr<engine::content::Template> levelTemplate;
};

}  // namespace Vellmark::SO
