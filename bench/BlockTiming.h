#pragma once

// What every audio benchmark shares: the block it times (512 samples at 48 kHz), a clock that times
// only the work and not the preparation of its input, and the real-time factor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <ctime>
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

// Sums the audio thread's CPU time of the measured sections of one iteration and hands it to the
// benchmark, which must be registered with UseManualTime(). CPU time, not wall-clock time: a loaded
// machine that takes the core away between two reads must not make the work look slower. Reading the
// thread's CPU clock is a system call (0.1 to 0.3 µs, as much as a small kernel's share of a block), so
// the cost of one pair of reads, measured once as the least of many, is taken off every section.
// PauseTiming and ResumeTiming would read the same clock and count that cost in every iteration.
class SectionClock
{
public:
    explicit SectionClock (benchmark::State& benchmarkState) : state (benchmarkState) {}

    template <typename Work>
    void measure (Work&& work)
    {
        const auto start = threadSeconds();
        work();
        elapsed += std::max (0.0, threadSeconds() - start - readingCost());
    }

    void finishIteration()
    {
        state.SetIterationTime (elapsed);
        elapsed = 0.0;
    }

    static double threadSeconds() noexcept
    {
        timespec now{};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double> (now.tv_sec) + 1.0e-9 * static_cast<double> (now.tv_nsec);
    }

private:
    static double readingCost()
    {
        static const double cost = []
        {
            auto least = 1.0;
            for (int i = 0; i < 2000; ++i)
            {
                const auto start = threadSeconds();
                least = std::min (least, threadSeconds() - start);
            }
            return least;
        }();
        return cost;
    }

    benchmark::State& state;
    double elapsed = 0.0;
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

    // The next numSamples into destination, a block at a time.
    void fill (float* destination, std::size_t numSamples)
    {
        for (std::size_t done = 0; done < numSamples; done += blockSize)
        {
            const auto* block = samples.data() + (next++ % numBlocks) * blockSize;
            std::copy_n (block, std::min (numSamples - done, blockSize), destination + done);
        }
    }

private:
    static constexpr std::size_t numBlocks = 97;
    std::vector<float> samples;
    std::size_t next = 0;
};

// "rt_factor": seconds of audio per second of processing, each iteration being one block of the given
// size.
inline void reportRealTimeFactor (benchmark::State& state, std::size_t samplesPerBlock = blockSize)
{
    state.counters["rt_factor"] = benchmark::Counter (static_cast<double> (samplesPerBlock) / sampleRate,
                                                      benchmark::Counter::kIsIterationInvariantRate);
}
} // namespace cvl::bench
