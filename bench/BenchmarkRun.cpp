#include "bench/BenchmarkRun.h"

#include <algorithm>
#include <cstdlib>

namespace BenchmarkRun {

int Repetitions(int argc, char* argv[], int fallback) {
    return argc > 1 ? std::max(1, std::atoi(argv[1])) : fallback;
}

void OffscreenWithoutDisplay() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

} // namespace BenchmarkRun
