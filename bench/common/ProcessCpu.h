// CPU clocks: the whole process's (every thread, a software rasteriser's too), so a frame's
// cost is not read off the main thread's clock alone; and the calling thread's, which a busy
// machine's preemption does not inflate.
#pragma once

namespace benchutil {

double ProcessCpuSeconds();
double ThreadCpuSeconds();

}  // namespace benchutil
