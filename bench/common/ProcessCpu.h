// The CPU time of the whole process (every thread, a software rasteriser's too), so a frame's
// cost is not read off the main thread's clock alone.
#pragma once

namespace benchutil {

double ProcessCpuSeconds();

}  // namespace benchutil
