// Cost of the blurred fill per photo: a 3:2 landscape and a 2:3 portrait photo,
// fitted to a 1080p and a 4K screen.
#include "raster/BlurredFill.h"

#include <benchmark/benchmark.h>

using namespace vm;

namespace {

Bitmap Photo(int w, int h)
{
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.Row(y)[x] = Pixel(x * 7 + y * 13) * 0x010101u;
    return b;
}

void BM_BlurredFill(benchmark::State& state)
{
    const int sw = int(state.range(0)), sh = int(state.range(1));
    const bool portrait = state.range(2) != 0;
    const Bitmap photo = portrait ? Photo(sh * 2 / 3, sh) : Photo(sh * 3 / 2, sh);
    for (auto _ : state)
        benchmark::DoNotOptimize(FillScreenWithBlur(photo, sw, sh));
}

} // namespace

BENCHMARK(BM_BlurredFill)
    ->ArgNames({"screenW", "screenH", "portrait"})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Args({3840, 2160, 0})
    ->Args({3840, 2160, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
