// The output safety limiter alone, per 512-sample stereo block at 48 kHz.
#include "BlockTiming.h"

#include <exl_dsp/exl_dsp.h>

#include <benchmark/benchmark.h>

namespace
{
using cvl::bench::sampleRate;
constexpr int blockSize = cvl::bench::blockSizeInt;

// Noise of one amplitude, fed block after block from prepared blocks so that each block is new to the
// limiter; the copy into the block is timed along and is small beside the limiter's work. A second of
// the input goes through first: quiet input is then only delayed, loud input limited all the time.
void safetyLimiter (benchmark::State& state, float amplitude)
{
    exl::dsp::SafetyLimiter limiter;
    limiter.prepare (sampleRate);
    cvl::bench::NoiseBlocks noise (0.0f, amplitude);
    std::vector<float> left (cvl::bench::blockSize), right (cvl::bench::blockSize);
    const auto nextBlock = [&]
    {
        noise.fill (left.data(), left.size());
        noise.fill (right.data(), right.size());
    };
    for (int settle = 0; settle < static_cast<int> (sampleRate) / blockSize; ++settle)
    {
        nextBlock();
        limiter.process (left.data(), right.data(), blockSize);
    }
    for (auto _ : state)
    {
        nextBlock();
        limiter.process (left.data(), right.data(), blockSize);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    cvl::bench::reportRealTimeFactor (state);
}
BENCHMARK_CAPTURE (safetyLimiter, quiet, 0.25f)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (safetyLimiter, loud, 4.0f)->Unit (benchmark::kMicrosecond);
} // namespace
