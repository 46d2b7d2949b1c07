// The listener list type of UI controls (onClick, onValueChanged, onEndEdit).
//
// With the content module in the build it is content::CallbackList, so panels written in
// content files can wire their controls to game methods; without it, the plain engine Event.
#pragma once

#if defined(ENGINE_UI_CALLBACK_LIST)
#include "engine/content/CallbackList.h"
#else
#include "engine/base/Event.h"
#endif

namespace engine {

#if defined(ENGINE_UI_CALLBACK_LIST)
template <class... Args>
using UiEvent = content::CallbackList<Args...>;
#else
template <class... Args>
using UiEvent = Event<Args...>;
#endif

}  // namespace engine
