/*
 * Turns a trigger entry into a transition on the one CamTransitionHandler, passing the ease that
 * belongs to the handler's mode at that moment.
 */
#include "cameras/CamTransitionTrigger.h"

#include <stdexcept>

#include "cameras/CamTransitionHandler.h"

namespace VellmarkPackages::CameraTransition {

void CamTransitionTrigger::OnTriggerEnter(engine::Collider&) {
    CamTransitionHandler& handler = CamTransitionHandler::I();
    switch (handler.cameraMode) {
        case CameraMode::Standard:
            handler.CamTransitionStandard(camID, transitionTime, transitionEase);
            return;
        case CameraMode::Virtual:
            handler.CamTransitionVirtual(camID, transitionTime, virtualTransitionEase);
            return;
    }
    // Reached only when cameraMode holds a value that is neither enumerator, since both cases
    // return.
    throw std::out_of_range("CameraMode outside its members");
}

}  // namespace VellmarkPackages::CameraTransition
