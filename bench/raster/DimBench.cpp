// Cost of dimming a whole screen in quiet hours: a 1080p and a 4K frame, by the
// vectorised bytes and by the plain per-pixel path.
#include "raster/Dim.h"
#include "raster/FastPaths.h"

#include <benchmark/benchmark.h>

using namespace vm;

namespace {

Bitmap Frame(int w, int h)
{
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.Row(y)[x] = (Pixel(x * 7 + y * 13) * 0x010301u) & 0xFFFFFFu;
    return b;
}

void BM_Dim(benchmark::State& state)
{
    Bitmap frame = Frame(int(state.range(0)), int(state.range(1)));
    FastPathsScope fast(state.range(2) != 0);
    // The frame darkens run after run; the cost doesn't depend on the pixels.
    for (auto _ : state) {
        Dim(frame, 60);
        benchmark::DoNotOptimize(frame.Data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(frame.ByteCount()));
}

} // namespace

BENCHMARK(BM_Dim)
    ->ArgNames({"w", "h", "fast"})
    ->Args({1920, 1080, 1})
    ->Args({3840, 2160, 1})
    ->Args({3840, 2160, 0})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
