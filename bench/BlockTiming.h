#pragma once

// What every audio benchmark shares: the block it times (512 samples at 48 kHz), a clock that times
// only the work and not the preparation of its input, and the real-time factor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <random>
#include <vector>

namespace cvl::bench
{
constexpr double sampleRate = 48000.0;
constexpr std::size_t blockSize = 512;
constexpr int blockSizeInt = static_cast<int> (blockSize);

// The distortion's types in the order of their index, for the labels of the benchmarks that take one.
constexpr std::array<const char*, 6> distortionTypeNames{ "Bitcrush", "SampleAndHold", "SoftClip",
                                                          "HardClip", "Sine",          "Rectify" };

// Sums the time of the measured sections of one iteration and hands it to the benchmark, which must be
// registered with UseManualTime(). PauseTiming and ResumeTiming cost about 0.6 µs a pair (they read the
// thread's CPU clock through a system call), as much as a small kernel's whole block, and were counted
// in the time of every iteration that used them.
class SectionClock
{
public:
    explicit SectionClock (benchmark::State& benchmarkState) : state (benchmarkState) {}

    template <typename Work>
    void measure (Work&& work)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        elapsed += std::chrono::steady_clock::now() - start;
    }

    void finishIteration()
    {
        state.SetIterationTime (std::chrono::duration<double> (elapsed).count());
        elapsed = {};
    }

private:
    benchmark::State& state;
    std::chrono::steady_clock::duration elapsed{};
};

// Input blocks, made once and handed out in turn, so that preparing an input costs a copy and not a
// random number per sample (which, untimed, would still stretch a run of a fast kernel to minutes).
// Each block is a level drawn from -level ... level for the whole block plus noise of the spread's
// amplitude, so voices filled from consecutive blocks are alike but not equal. The count of blocks is
// prime: voices and channels meet other blocks on every pass.
class NoiseBlocks
{
public:
    NoiseBlocks (float level, float spread) : samples (numBlocks * blockSize)
    {
        std::mt19937 random (1);
        std::uniform_real_distribution<float> unit (-1.0f, 1.0f);
        for (std::size_t b = 0; b < numBlocks; ++b)
        {
            const auto x = level * unit (random);
            for (std::size_t i = 0; i < blockSize; ++i)
                samples[b * blockSize + i] = x + spread * unit (random);
        }
    }

    // The next numSamples (at most a block) into destination.
    void fill (float* destination, std::size_t numSamples)
    {
        const auto* block = samples.data() + (next++ % numBlocks) * blockSize;
        std::copy_n (block, std::min (numSamples, blockSize), destination);
    }

private:
    static constexpr std::size_t numBlocks = 97;
    std::vector<float> samples;
    std::size_t next = 0;
};

// "rt_factor": seconds of audio per second of processing, each iteration being one block.
inline void reportRealTimeFactor (benchmark::State& state)
{
    state.counters["rt_factor"] = benchmark::Counter (static_cast<double> (blockSize) / sampleRate,
                                                      benchmark::Counter::kIsIterationInvariantRate);
}
} // namespace cvl::bench
