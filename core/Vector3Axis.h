// Vector3Axis: which components of a 3-vector an edit touches.
#pragma once

#include <cstdint>

enum class Vector3Axis : int32_t { None = 0, X = 1, Y = 2, Z = 3, XY = 4, XZ = 5, YZ = 6, XYZ = 7 };

// The member's name ("XZ"), or the number for a value outside the members.
const char* Vector3AxisName(Vector3Axis axis);
