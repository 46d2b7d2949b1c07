/*
 * Both functions read a POSIX CPU-time clock through one helper, which folds seconds and
 * nanoseconds into a double: 2 s and 500,000,000 ns give 2.5.
 */
#include "bench/common/ProcessCpu.h"

#include <time.h>

namespace benchutil {

namespace {

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

double ProcessCpuSeconds() {
    return Seconds(CLOCK_PROCESS_CPUTIME_ID);
}

double ThreadCpuSeconds() {
    return Seconds(CLOCK_THREAD_CPUTIME_ID);
}

}  // namespace benchutil
