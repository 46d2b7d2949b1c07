// GesturePanelView: the panel of gesture hints; a class of its own, so the view
// manager can switch it apart from the others.
#pragma once

#include "ui/ViewBase.h"

class GesturePanelView : public Vellmark::UIViewManager::ViewBase {};
