// PersistentSingleton<T>: like Singleton<T>, and the instance I() finds or creates is
// kept across scene loads.
#pragma once

#include "core/Singleton.h"

namespace Vellmark::Core {

template <class T>
class PersistentSingleton : public detail::SingletonBase<T, true> {};

}  // namespace Vellmark::Core
