#pragma once

#include <vector>

// What the benchmarks share: how a run is asked for and how its samples are summed up.
namespace BenchmarkRun {

// The number of repetitions given as the first argument, at least 1; fallback without one.
int Repetitions(int argc, char* argv[], int fallback);
// Headless machines measure on Qt's offscreen platform; called before the application is made.
void OffscreenWithoutDisplay();
double Median(std::vector<double> samples);

} // namespace BenchmarkRun
