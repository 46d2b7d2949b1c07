// The interface's panels, for the code that switches them by class.
#pragma once

#include "ui/GamePanelView.h"
#include "ui/GesturePanelView.h"
#include "ui/LostPanelView.h"
#include "ui/SettingsPanelView.h"
#include "ui/WinPanelView.h"
