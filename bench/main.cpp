// One main for every benchmark of bench/.

#include <benchmark/benchmark.h>

#include "Scenes/Assets.h"

int main(int argc, char** argv) {
    // The benchmarks run from bench/, not beside the assets: use the build's own copy.
    Scenes::setAssetDir(GLOWCRATER_ASSET_DIR);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
