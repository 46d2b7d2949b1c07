// A behaviour that keeps its object alive across scene loads, from its creation on.
// Two classes of this name exist (one in the core namespace, one global), as scenes
// may use either; they behave the same.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace Vellmark::Core {

class DontDestroyOnLoad : public engine::Behaviour {
public:
    void Awake() override { engine::DontDestroyOnLoad(gameObject()); }
};

}  // namespace Vellmark::Core

class DontDestroyOnLoad : public engine::Behaviour {
public:
    void Awake() override { engine::DontDestroyOnLoad(gameObject()); }
};
