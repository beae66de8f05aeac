#include "LookaheadDelay.h"

#include "InstructionSet.h"
#include "Lanes.h"
#include "LimiterSignal.h"

#include <algorithm>

namespace exl::dsp::limiter
{
namespace
{
    // Eight lanes: sixteen would come apart into single floats for the reversal in the AVX2 variant,
    // which reverses eight in one permutation (the baseline still goes through memory for it).
    using Floats = Lanes<8>::Floats;
    constexpr std::size_t lanes = laneCountOf<Floats>;

    // x within the input limit, NaN as 0 (it is the only value unequal to itself).
    [[gnu::always_inline]] inline void bound (Floats& x, const Floats& lower, const Floats& upper) noexcept
    {
        x = x == x ? x : Floats{};
        applyLimits (x, lower, upper);
    }

    // The ring is written backwards, so writing and reading a run is each a reversed copy of it, done in
    // pieces that do not cross the ring's end.
    struct Pass
    {
        // Sample i of the run goes to (writeIndex - i) & mask, bounded.
        [[gnu::always_inline]] static void write (float* ring, std::uint32_t mask, std::uint32_t writeIndex,
                                                  const float* samples, std::size_t numSamples) noexcept
        {
            Floats lower, upper;
            broadcast (-inputLimit, lower);
            broadcast (inputLimit, upper);
            for (std::size_t i = 0; i < numSamples;)
            {
                const auto top = (writeIndex - static_cast<std::uint32_t> (i)) & mask;
                const auto length = std::min<std::size_t> (numSamples - i, std::size_t{ top } + 1);
                // destination[j] = source[length - 1 - j]
                auto* destination = ring + (top + 1 - length);
                const auto* source = samples + i;
                std::size_t j = 0;
                for (; j + lanes <= length; j += lanes)
                {
                    auto x = reversedLanes (loadLanes<Floats> (source + length - j - lanes));
                    bound (x, lower, upper);
                    storeLanes (x, destination + j);
                }
                for (; j < length; ++j)
                    destination[j] = bounded (source[length - 1 - j]);
                i += length;
            }
        }

        // Sample i of the run interpolates between a = ring[(writeIndex - i + delay - 1) & mask] and the
        // sample one position further, b: a + fraction (b - a), clipped.
        [[gnu::always_inline]] static void read (const float* ring, std::uint32_t mask,
                                                 std::uint32_t writeIndex, std::uint32_t delay,
                                                 float fraction, float ceiling, float* samples,
                                                 std::size_t numSamples) noexcept
        {
            Floats fractions, lower, upper;
            broadcast (fraction, fractions);
            broadcast (-ceiling, lower);
            broadcast (ceiling, upper);
            for (std::size_t i = 0; i < numSamples;)
            {
                const auto top = (writeIndex - static_cast<std::uint32_t> (i) + delay - 1) & mask;
                if (top == mask)
                {
                    const auto a = ring[mask];
                    samples[i++] = juce::jlimit (-ceiling, ceiling, a + fraction * (ring[0] - a));
                    continue;
                }
                const auto length = std::min<std::size_t> (numSamples - i, std::size_t{ top } + 1);
                // The pair of destination[length - 1 - j] starts at source[j].
                const auto* source = ring + (top + 1 - length);
                auto* destination = samples + i;
                std::size_t j = 0;
                for (; j + lanes <= length; j += lanes)
                {
                    const auto a = loadLanes<Floats> (source + j);
                    const auto b = loadLanes<Floats> (source + j + 1);
                    Floats y = a + fractions * (b - a);
                    applyLimits (y, lower, upper);
                    storeLanes (reversedLanes (y), destination + length - j - lanes);
                }
                for (; j < length; ++j)
                {
                    const auto a = source[j];
                    destination[length - 1 - j] =
                        juce::jlimit (-ceiling, ceiling, a + fraction * (source[j + 1] - a));
                }
                i += length;
            }
        }

        template <typename Isa>
        [[gnu::always_inline]] static void run (LookaheadDelay& ring, float* samples, std::size_t numSamples,
                                                std::uint32_t delay, float fraction, float ceiling) noexcept
        {
            write (ring.samples.data(), ring.mask, ring.writeIndex, samples, numSamples);
            read (ring.samples.data(), ring.mask, ring.writeIndex, delay, fraction, ceiling, samples,
                  numSamples);
        }
    };
} // namespace

void LookaheadDelay::resize (double sampleRate)
{
    samples.resize (static_cast<std::size_t> (juce::nextPowerOfTwo (static_cast<int> (sampleRate))), 0.0f);
    mask = static_cast<std::uint32_t> (samples.size() - 1);
}

void LookaheadDelay::pass (float* run, std::size_t numSamples, std::uint32_t delay, float fraction,
                           float ceiling) noexcept
{
    runKernel<Pass> (*this, run, numSamples, delay, fraction, ceiling);
    writeIndex -= static_cast<std::uint32_t> (numSamples);
}
} // namespace exl::dsp::limiter
