// GamePanelView: the playing screen's panel; a class of its own, so the view
// manager can switch it apart from the others.
#pragma once

#include "ui/ViewBase.h"

class GamePanelView : public Vellmark::UIViewManager::ViewBase {};
