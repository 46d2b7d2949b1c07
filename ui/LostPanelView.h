// LostPanelView: the panel shown when a level is lost; a class of its own, so the view
// manager can switch it apart from the others.
#pragma once

#include "ui/ViewBase.h"

class LostPanelView : public Vellmark::UIViewManager::ViewBase {};
