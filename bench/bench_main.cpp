// The entry point of every benchmark. Fresh pages cost over 10 us each to
// fault in on the virtual machines this project runs on, which would swamp the
// code being measured: freed memory is kept in the heap, so that every
// iteration after the first reuses it.
#include <benchmark/benchmark.h>
#include <malloc.h>

int main(int argc, char** argv) {
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
