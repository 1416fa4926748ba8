// Orientation folded into the fitted decode, against the baseline of decoding
// the full picture and turning it afterwards, in the same run:
// - a 24-megapixel portrait JPEG stored on its side (EXIF orientation 6) against
//   the same portrait stored upright, both to 1920 x 1080;
// - the baseline: full decode of the orientation-6 file, turn, then fit.
// A 12-megapixel HEIC to 1920 x 1080: `--heif` reports the time and peak memory
// of our decode beside `heif-convert` of the same file, each in a child process.
#include "photos/JpegDecoder.h"
#include "photos/Orientation.h"
#include "photos/PhotoDecoders.h"
#include "photos/PhotoFile.h"
#include "raster/StretchCopy.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <libheif/heif.h>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// The bound that every decode in this file fits its picture into.
const vm::PictureSize kScreen{1920, 1080};

// Photo-like detail (gradients, edges, noise) at upright (x, y) of a w x h picture.
void PhotoPixel(int x, int y, int w, int h, uint32_t noise, uint8_t* rgb)
{
    // A checkerboard of 300 x 200 tiles adds 40 to red on alternate tiles, and & 0xFF wraps any
    // sum past 255. For example, at (0, 0) the tile test is true, so red is noise % 24 + 40.
    const bool edge = ((x / 300) + (y / 200)) % 2 == 0;
    rgb[0] = uint8_t((x * 255 / w + int(noise % 24) + (edge ? 40 : 0)) & 0xFF);
    rgb[1] = uint8_t((y * 255 / h + int(noise % 24)) & 0xFF);
    rgb[2] = uint8_t(((x + y) * 128 / (w + h) + int(noise % 48)) & 0xFF);
}

// The 4000 x 6000 portrait, stored upright (orientation 1) or on its side (6).
std::string MakePortraitJpeg(int orientation)
{
    // One file per orientation, kept in /tmp. If it is already readable it is reused, so the
    // 24-megapixel encode happens only on the first run.
    const std::string path = "/tmp/vistamoor-bench-portrait-o" + std::to_string(orientation) + ".jpg";
    if (access(path.c_str(), R_OK) == 0)
        return path;
    const int uw = 4000, uh = 6000;
    const bool side = orientation == 6;
    // Orientation 6 stores the 4000 x 6000 portrait as a 6000 x 4000 picture. Any other
    // orientation stores it upright.
    const int w = side ? uh : uw, h = side ? uw : uh;
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    FILE* out = std::fopen(path.c_str(), "wb");
    jpeg_stdio_dest(&c, out);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    jpeg_start_compress(&c, TRUE);
    // libjpeg accepts extra markers only after jpeg_start_compress and before the first scanline.
    // That is why the APP1 block carrying the orientation is written here.
    const uint8_t app1[] = {'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3,
                            0, 0, 0, 1, 0, uint8_t(orientation), 0, 0, 0, 0, 0, 0};
    jpeg_write_marker(&c, JPEG_APP0 + 1, app1, sizeof app1);
    std::mt19937 rng(42);
    std::vector<JSAMPLE> row(size_t(w) * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Stored (x, y) of orientation 6 shows at upright (h - 1 - y, x).
            PhotoPixel(side ? h - 1 - y : x, side ? x : y, uw, uh, rng(), &row[size_t(x) * 3]);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    std::fclose(out);
    jpeg_destroy_compress(&c);
    return path;
}

// The baseline: every pixel decoded, the whole picture turned upright, then fitted.
vm::Bitmap FullDecodeThenTurn(const std::string& path)
{
    jpeg_decompress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&c);
    FILE* in = std::fopen(path.c_str(), "rb");
    jpeg_stdio_src(&c, in);
    jpeg_read_header(&c, TRUE);
    // JCS_EXT_BGRX makes libjpeg-turbo emit four bytes per pixel, so each scanline decodes
    // straight into a Bitmap row with no conversion step.
    c.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&c);
    vm::Bitmap full(int(c.output_width), int(c.output_height));
    while (c.output_scanline < c.output_height) {
        JSAMPROW rows[1] = {reinterpret_cast<JSAMPROW>(full.Row(int(c.output_scanline)))};
        jpeg_read_scanlines(&c, rows, 1);
    }
    jpeg_finish_decompress(&c);
    jpeg_destroy_decompress(&c);
    std::fclose(in);
    const vm::PictureSize stored{full.Width(), full.Height()};
    // Width and height swap: the stored 6000 x 4000 becomes an upright 4000 x 6000.
    vm::Bitmap turned(stored.height, stored.width); // orientation 6
    for (int y = 0; y < turned.Height(); ++y)
        for (int x = 0; x < turned.Width(); ++x) {
            // Each upright target pixel gathers its source from the stored picture. The whole
            // full-size copy is the cost the fitted decode avoids.
            const vm::StoredPoint p = vm::StoredPointOf(x, y, stored, 6);
            turned.Set(x, y, full.At(p.x, p.y));
        }
    const vm::PictureSize fitted = vm::FittedSize({turned.Width(), turned.Height()}, kScreen);
    vm::Bitmap target(fitted.width, fitted.height);
    vm::StretchBlt(target, 0, 0, fitted.width, fitted.height, turned, 0, 0, turned.Width(), turned.Height());
    return target;
}

// The same LoadJpegFitted call as BM_PortraitOrientation6, so the gap between the two is what the
// orientation adds.
void BM_PortraitUpright(benchmark::State& state)
{
    const std::string path = MakePortraitJpeg(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(vm::LoadJpegFitted(path, kScreen));
}
// Five repetitions, of which only the mean, median and deviation are reported.
BENCHMARK(BM_PortraitUpright)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PortraitOrientation6(benchmark::State& state)
{
    const std::string path = MakePortraitJpeg(6);
    for (auto _ : state)
        benchmark::DoNotOptimize(vm::LoadJpegFitted(path, kScreen));
}
BENCHMARK(BM_PortraitOrientation6)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Baseline_Orientation6FullDecodeThenTurn(benchmark::State& state)
{
    const std::string path = MakePortraitJpeg(6);
    for (auto _ : state)
        benchmark::DoNotOptimize(FullDecodeThenTurn(path));
}
BENCHMARK(BM_Baseline_Orientation6FullDecodeThenTurn)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A 4000 x 3000 HEIC, encoded once by libheif's HEVC encoder.
std::string MakeHeic()
{
    // Cached in /tmp like the JPEGs, so the slow HEVC encode happens only once.
    const std::string path = "/tmp/vistamoor-bench-12mp-420.heic";
    if (access(path.c_str(), R_OK) == 0)
        return path;
    const int w = 4000, h = 3000;
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder);
    heif_encoder_set_lossy_quality(encoder, 80);
    heif_encoder_set_parameter_string(encoder, "chroma", "420"); // as cameras and phones code it
    heif_image* image = nullptr;
    heif_image_create(w, h, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    // Adds one interleaved 8-bit RGB plane. The plane's stride may exceed w * 3, so each row below
    // is addressed through the stride.
    heif_image_add_plane(image, heif_channel_interleaved, w, h, 8);
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    std::mt19937 rng(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            PhotoPixel(x, y, w, h, rng() % 4, plane + size_t(y) * size_t(stride) + size_t(x) * 3);
    heif_context_encode_image(context, image, encoder, nullptr, nullptr);
    heif_context_write_to_file(context, path.c_str());
    heif_encoder_release(encoder);
    heif_image_release(image);
    heif_context_free(context);
    return path;
}

vm::Bitmap LoadHeic(const std::string& path)
{
    // Goes through the same file open and read as photo loading, then decodes with the screen as
    // the bound.
    const vm::RegularFile file = vm::OpenPhotoFile(path);
    const std::vector<uint8_t> bytes = vm::ReadPhotoFile(file);
    return vm::DecodeHeif(bytes.data(), bytes.size(), kScreen);
}

void BM_Heic12MegapixelTo1920x1080(benchmark::State& state)
{
    const std::string path = MakeHeic();
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadHeic(path));
}
BENCHMARK(BM_Heic12MegapixelTo1920x1080)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

struct ChildRun {
    // Time from just before fork until the child has been reaped.
    double seconds;
    // The child's ru_maxrss, which is kilobytes on Linux, divided by 1024.
    double peakMiB;
};

// Wall time and peak resident memory of `run` in a fresh child process.
template <typename Run>
ChildRun InChild(Run run)
{
    // The clock starts before fork, so seconds includes process creation, startup and the wait.
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        run();
        // _exit ends the child without running atexit handlers or static destructors.
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    // wait4 blocks until this child ends and fills in its resource usage, including the peak
    // resident size.
    wait4(child, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {seconds, double(usage.ru_maxrss) / 1024.0};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--heif") == 0) {
        const std::string path = MakeHeic();
        // Three rounds, each running our decode and then the tool.
        for (int round = 0; round < 3; ++round) {
            const ChildRun ours = InChild([&] { LoadHeic(path); });
            const ChildRun tool = InChild([&] {
                const int devnull = open("/dev/null", O_WRONLY);
                // Sends the tool's stdout and stderr to /dev/null so only the summary lines print.
                dup2(devnull, 1), dup2(devnull, 2);
                execlp("heif-convert", "heif-convert", path.c_str(), "/tmp/vistamoor-bench-12mp.y4m", nullptr);
                // Reached only if execlp fails to start the tool.
                _exit(127);
            });
            std::printf("12 MP HEIC: ours to 1920 x 1080 %.3f s, peak %.1f MiB; heif-convert (full size, y4m) %.3f s, "
                        "peak %.1f MiB\n", ours.seconds, ours.peakMiB, tool.seconds, tool.peakMiB);
        }
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--memory") == 0) {
        const std::string upright = MakePortraitJpeg(1), side = MakePortraitJpeg(6);
        // Each decode runs in its own child, so the three peaks do not mix.
        const ChildRun a = InChild([&] { vm::LoadJpegFitted(upright, kScreen); });
        const ChildRun b = InChild([&] { vm::LoadJpegFitted(side, kScreen); });
        const ChildRun c = InChild([&] { FullDecodeThenTurn(side); });
        std::printf("peak memory (MiB): upright %.1f, orientation 6 %.1f, baseline full decode then turn %.1f\n",
                    a.peakMiB, b.peakMiB, c.peakMiB);
        return 0;
    }
    // With neither flag, the registered benchmarks run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
