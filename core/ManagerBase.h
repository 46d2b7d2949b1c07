// ManagerBase<T, TStateType>: a singleton manager holding one state of an enum.
//
// SetState stores the state, then announces it through OnStateChange (no value is
// passed: listeners read the state themselves). Setting the same state again
// announces again. Writing State(value) directly stores without announcing.
// OnStateChange is shared by every instance of one manager class.
#pragma once

#include "core/Singleton.h"
#include "core/States.h"
#include "engine/base/Event.h"

namespace Managers {

template <class T, class TStateType>
class ManagerBase : public Vellmark::Core::Singleton<T> {
public:
    using OnStateChangeHandler = engine::Delegate<>;

    TStateType State() const { return state_; }
    void State(TStateType value) { state_ = value; }

    virtual void SetState(TStateType newState) {
        state_ = newState;
        if (OnStateChange.HasListeners()) OnStateChange.Invoke();
    }

    static inline engine::Event<> OnStateChange;

private:
    TStateType state_{};
};

}  // namespace Managers
