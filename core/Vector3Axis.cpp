/*
 * Turns an axis choice into fixed text; the pointers are to string literals, so callers never free
 * them.
 */
#include "core/Vector3Axis.h"

const char* Vector3AxisName(Vector3Axis axis) {
    switch (axis) {
        case Vector3Axis::None:
            return "None";
        case Vector3Axis::X:
            return "X";
        case Vector3Axis::Y:
            return "Y";
        case Vector3Axis::Z:
            return "Z";
        case Vector3Axis::XY:
            return "XY";
        case Vector3Axis::XZ:
            return "XZ";
        case Vector3Axis::YZ:
            return "YZ";
        case Vector3Axis::XYZ:
            return "XYZ";
    }
    // Reached by values cast from outside the members.
    return "an unknown axis";
}
