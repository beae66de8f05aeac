// The output safety limiter alone, per 512-sample stereo block at 48 kHz.
#include "BlockTiming.h"

#include <exl_dsp/exl_dsp.h>

#include <benchmark/benchmark.h>

namespace
{
using cvl::bench::sampleRate;
constexpr int blockSize = cvl::bench::blockSizeInt;
constexpr int noiseBlocks = 64;

// Noise of one amplitude, fed block after block from a table so that each block is new to the
// limiter; the copy into the block is timed along and is small beside the limiter's work. A second of
// the input goes through first: quiet input is then only delayed, loud input limited all the time.
void safetyLimiter (benchmark::State& state, float amplitude)
{
    exl::dsp::SafetyLimiter limiter;
    limiter.prepare (sampleRate);
    juce::Random random (1);
    std::vector<float> noiseLeft (blockSize * noiseBlocks), noiseRight (blockSize * noiseBlocks);
    for (auto* noise : { &noiseLeft, &noiseRight })
        for (auto& sample : *noise)
            sample = amplitude * (random.nextFloat() * 2.0f - 1.0f);
    std::vector<float> left (blockSize), right (blockSize);
    int block = 0;
    const auto nextBlock = [&]
    {
        const auto offset = static_cast<std::size_t> ((block++ % noiseBlocks) * blockSize);
        std::copy_n (noiseLeft.begin() + static_cast<std::ptrdiff_t> (offset), blockSize, left.begin());
        std::copy_n (noiseRight.begin() + static_cast<std::ptrdiff_t> (offset), blockSize, right.begin());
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
