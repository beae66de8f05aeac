#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>

namespace exl::dsp
{
namespace
{
    // The float nearest to 10^(9/20).
    constexpr float ceilingGain = 2.8183830f;
    constexpr float thresholdDb = 3.0f;
    constexpr float ratio = 1000.0f;
    constexpr float attackMs = 0.001f;
    constexpr float decayMs = 0.0f;
    constexpr float sustainLevel = 1.0f;
    constexpr float releaseMs = 100.0f;
    constexpr float rampMs = 1.0f;
    constexpr float peakOffsetDb = 12.0f;
    constexpr float lookaheadMs = 10.0f;
    constexpr int windowMs = 10;
    // The level is measured on every sixth sample.
    constexpr std::uint64_t samplesPerLevelUpdate = 6;
    constexpr float silenceDb = -3.4028235e38f;
    // A window whose mean power stays below this has a level below 1.35, 2.6 dB, so far under
    // the threshold that no rounding of the decibel conversion can bring it there: its level updates
    // can neither start the envelope nor reduce the gain, and need no decibels.
    constexpr float quietMeanPower = 1.8f;
    // The most samples one run takes at once.
    constexpr std::size_t longestQuietRun = 4096;
    // Samples enter at most this far from zero (+90 dBFS), and NaN enters as silence: a huge value
    // cannot overflow the power, and neighbours in the delay line cannot interpolate to infinity or NaN.
    // Nothing that loud passes the ceiling anyway.
    constexpr float inputLimit = 32768.0f;
    // Powers are kept in fixed point with 20 fraction bits, so that the window's running sum is exact:
    // adding and removing the same entries always gives the same sum, whatever came and went before,
    // and it cannot drift or stay poisoned by a huge value that has left the window. An entry is at most
    // 2^30 x 2^20, so sums of windows of up to 2^14 entries (rates up to 1.6 MHz) fit in 64 bits.
    constexpr float powerScale = 0x1p20f;
    constexpr float powerUnit = 0x1p-20f;
    constexpr std::size_t longestWindow = std::size_t{ 1 } << 14;

    float toDecibels (float linear) noexcept
    {
        return linear == 0.0f ? silenceDb : 20.0f * std::log10 (std::abs (linear));
    }

    float bounded (float x) noexcept { return x == x ? juce::jlimit (-inputLimit, inputLimit, x) : 0.0f; }

    // (l^2 + r^2) / 2 in fixed point, rounded to the nearest unit. The conversions go through signed
    // integers, which x86 converts in one instruction (every value here is far below 2^63).
    std::uint64_t powerOf (float l, float r) noexcept
    {
        const auto power = (l * l + r * r) / 2.0f;
        return static_cast<std::uint64_t> (static_cast<std::int64_t> (power * powerScale + 0.5f));
    }

    // The RMS level of a window whose powers sum to `sum`.
    float levelOf (std::uint64_t sum, std::size_t entries) noexcept
    {
        return std::sqrt (static_cast<float> (static_cast<std::int64_t> (sum)) * powerUnit /
                          static_cast<float> (entries));
    }
} // namespace

namespace detail
{
    // A sample ring written backwards, so that (index + k) & mask is the sample of k samples ago.
    struct DelayRing
    {
        std::uint32_t writeIndex = 0;
        std::uint32_t mask = 0;
        std::vector<float> samples;

        void resize (double sampleRate)
        {
            samples.resize (static_cast<std::size_t> (juce::nextPowerOfTwo (static_cast<int> (sampleRate))),
                            0.0f);
            mask = static_cast<std::uint32_t> (samples.size() - 1);
        }

        std::uint32_t push (float sample) noexcept
        {
            const auto index = writeIndex & mask;
            samples[index] = sample;
            --writeIndex;
            return index;
        }

        // Linear interpolation between the samples stored d - 1 and d samples before index w.
        float read (std::uint32_t w, std::uint32_t d, float fraction) const noexcept
        {
            const auto a = samples[(w + d - 1) & mask];
            const auto b = samples[(w + d) & mask];
            return a + fraction * (b - a);
        }
    };

    // The most recent power values in fixed point, oldest first, in a fixed ring: replacing the oldest
    // entry is the only operation on the audio thread.
    struct PowerWindow
    {
        std::vector<std::uint64_t> entries;
        std::size_t oldest = 0;

        // Keeps the oldest entries in order, appends zeros or drops the newest ones.
        void resize (std::size_t size)
        {
            std::vector<std::uint64_t> ordered (size, 0);
            for (std::size_t i = 0; i < std::min (size, entries.size()); ++i)
                ordered[i] = entries[(oldest + i) % entries.size()];
            entries = std::move (ordered);
            oldest = 0;
        }

        [[nodiscard]] std::uint64_t total() const noexcept
        {
            return std::accumulate (entries.begin(), entries.end(), std::uint64_t{ 0 });
        }

        [[nodiscard]] std::uint64_t getOldest() const noexcept { return entries[oldest]; }

        std::uint64_t replaceOldest (std::uint64_t power) noexcept
        {
            const auto removed = entries[oldest];
            entries[oldest] = power;
            oldest = oldest + 1 == entries.size() ? 0 : oldest + 1;
            return removed;
        }
    };
} // namespace detail

// The runs' vector work. The delay line: a whole run goes into the ring first, then comes out of it
// delayed and clipped. The ring is written backwards, so each is a reversed copy of the run, done in
// pieces that do not cross the ring's end.
namespace runKernels
{
    // Eight lanes: sixteen would come apart into single floats for the reversal in the AVX2 clone, which
    // reverses eight in one permutation (the default clone still goes through memory for it).
    using Floats = float __attribute__ ((vector_size (32)));
    constexpr std::size_t lanes = sizeof (Floats) / sizeof (float);

    // Vectors go by reference: a wide vector passed by value would change the calling convention
    // between the clones.
    [[gnu::always_inline]] inline void reverse (Floats& x) noexcept
    {
        x = __builtin_shufflevector (x, x, 7, 6, 5, 4, 3, 2, 1, 0);
    }

    [[gnu::always_inline]] inline void broadcast (float x, Floats& v) noexcept
    {
        for (std::size_t k = 0; k < lanes; ++k)
            v[k] = x;
    }

    // The same comparisons and choices as juce::jlimit.
    [[gnu::always_inline]] inline void clip (Floats& y, const Floats& lower, const Floats& upper) noexcept
    {
        y = y < lower ? lower : y;
        y = upper < y ? upper : y;
    }

    // x within the input limit, NaN as 0 (it is the only value unequal to itself).
    [[gnu::always_inline]] inline void bound (Floats& x, const Floats& lower, const Floats& upper) noexcept
    {
        x = x == x ? x : Floats{};
        clip (x, lower, upper);
    }

    // Sample i of the run goes to (writeIndex - i) & mask, bounded.
    [[gnu::always_inline]] inline void write (float* ring, std::uint32_t mask, std::uint32_t writeIndex,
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
                Floats x;
                std::memcpy (&x, source + length - j - lanes, sizeof x);
                reverse (x);
                bound (x, lower, upper);
                std::memcpy (destination + j, &x, sizeof x);
            }
            for (; j < length; ++j)
                destination[j] = bounded (source[length - 1 - j]);
            i += length;
        }
    }

    // Sample i of the run interpolates between a = ring[(writeIndex - i + delay - 1) & mask] and the
    // sample one position further, b: a + fraction (b - a), clipped.
    [[gnu::always_inline]] inline void read (const float* ring, std::uint32_t mask, std::uint32_t writeIndex,
                                             std::uint32_t delay, float fraction, float ceiling,
                                             float* samples, std::size_t numSamples) noexcept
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
                Floats a, b;
                std::memcpy (&a, source + j, sizeof a);
                std::memcpy (&b, source + j + 1, sizeof b);
                Floats y = a + fractions * (b - a);
                clip (y, lower, upper);
                reverse (y);
                std::memcpy (destination + length - j - lanes, &y, sizeof y);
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

    // Every sample the run reads is one it has written already or one it does not overwrite: the delay
    // is at least one sample and the run at most the ring's size less the delay.
    [[EXL_VECTOR_CLONES]] void pass (detail::DelayRing& ring, float* samples, std::size_t numSamples,
                                     std::uint32_t delay, float fraction, float ceiling) noexcept
    {
        write (ring.samples.data(), ring.mask, ring.writeIndex, samples, numSamples);
        read (ring.samples.data(), ring.mask, ring.writeIndex, delay, fraction, ceiling, samples, numSamples);
        ring.writeIndex -= static_cast<std::uint32_t> (numSamples);
    }

    // samples[i] times gains[i], clipped.
    [[EXL_VECTOR_CLONES]] void applyGains (float* samples, const float* gains, std::size_t numSamples,
                                           float ceiling) noexcept
    {
        Floats lower, upper;
        broadcast (-ceiling, lower);
        broadcast (ceiling, upper);
        std::size_t i = 0;
        for (; i + lanes <= numSamples; i += lanes)
        {
            Floats x, g;
            std::memcpy (&x, samples + i, sizeof x);
            std::memcpy (&g, gains + i, sizeof g);
            x = x * g;
            clip (x, lower, upper);
            std::memcpy (samples + i, &x, sizeof x);
        }
        for (; i < numSamples; ++i)
            samples[i] = juce::jlimit (-ceiling, ceiling, samples[i] * gains[i]);
    }
} // namespace runKernels

struct SafetyLimiter::Impl
{
    float ceiling = 0.0f;
    float threshold = thresholdDb;
    detail::DelayRing left, right;
    detail::PowerWindow window;
    std::uint64_t updateCounter = 0;
    std::uint64_t powerSum = 0; // of the window's entries, exactly
    float level = 0.0f;
    float levelDb = silenceDb; // of level, updated with it
    Adsr envelope{ attackMs, decayMs, sustainLevel, releaseMs };
    float envelopeValue = 0.0f;
    float sampleRate = 0.0f;
    float currentGain = 0.0f;
    float targetGain = 0.0f;
    float gainStep = 0.0f;
    float rampTime = 0.0f;
    float lookahead = 0.0f;
    std::uint64_t quietPowerSum = 0; // quietMeanPower times the window's length
    // The gain of the last envelope-times-reduction product; while limiting it stays the same between
    // level updates, and the power is the dearest part of a sample.
    float cachedExponent = std::numeric_limits<float>::quiet_NaN();
    float cachedGain = 0.0f;
    // A limiting run's reductions: the one it starts with, then the one of each level update it takes.
    std::array<float, longestQuietRun / samplesPerLevelUpdate + 2> reductions{};
    std::size_t numReductions = 0;
    std::size_t firstUpdate = 0;                // the run's first level update, from its start
    std::array<float, longestQuietRun> gains{}; // a limiting run's gain, sample by sample

    void setTarget (float gain) noexcept
    {
        targetGain = gain;
        gainStep = std::abs (targetGain - currentGain) / (sampleRate * 0.001f * rampTime);
    }

    void moveGainTowardTarget() noexcept
    {
        if (currentGain < targetGain)
            currentGain = std::min (currentGain + gainStep, targetGain);
        else if (currentGain > targetGain)
            currentGain = std::max (currentGain - gainStep, targetGain);
    }

    void measureLevel (float l, float r) noexcept
    {
        if (updateCounter++ < samplesPerLevelUpdate - 1 || window.entries.empty())
            return;
        const auto power = powerOf (l, r);
        const auto removed = window.replaceOldest (power);
        powerSum = powerSum - removed + power;
        updateCounter = 0;
        level = levelOf (powerSum, window.entries.size());
        levelDb = toDecibels (level);
    }

    [[nodiscard]] float gainFor (float exponent) noexcept
    {
        if (exponent != cachedExponent)
        {
            cachedExponent = exponent;
            cachedGain = static_cast<float> (
                juce::jlimit (0.0, 1.0, std::pow (10.0, -static_cast<double> (exponent) / 20.0)));
        }
        return cachedGain;
    }

    // The peak's level in dB is only needed at the threshold itself, so it is computed only there.
    void triggerEnvelope (float peak) noexcept
    {
        const auto attackIdle = envelope.getState (Adsr::attack) == Adsr::State::idle;
        if (levelDb < threshold && ! attackIdle)
            envelope.startRelease();
        else if (levelDb >= threshold && attackIdle &&
                 (levelDb > threshold || toDecibels (peak) > threshold + peakOffsetDb))
            envelope.startAttack();
    }

    // One sample through every step: the delay line, the level, the envelope, the gain and the clip.
    void processSample (float& leftSample, float& rightSample, std::uint32_t delay, float fraction) noexcept
    {
        const auto l = bounded (leftSample);
        const auto r = bounded (rightSample);

        const auto w = left.push (l);
        right.push (r);
        const auto yL = left.read (w, delay, fraction);
        const auto yR = right.read (w, delay, fraction);

        measureLevel (l, r);
        const auto over = levelDb - threshold;
        const auto reduction = over - over / ratio;

        triggerEnvelope (std::max (std::abs (yL), std::abs (yR)));
        envelopeValue = envelope.step();

        auto outL = yL;
        auto outR = yR;
        if (reduction > 0.0f)
        {
            const auto g = gainFor (envelopeValue * reduction);
            if (g != targetGain)
                setTarget (g);
            moveGainTowardTarget();
            outL *= currentGain;
            outR *= currentGain;
        }
        else
        {
            if (targetGain != 1.0f)
                setTarget (1.0f);
            moveGainTowardTarget();
        }

        leftSample = juce::jlimit (-ceiling, ceiling, outL);
        rightSample = juce::jlimit (-ceiling, ceiling, outR);
    }

    // Quiet: the attack is idle, so no release can start, and the level is below the threshold (or not a
    // number), so no attack can start and the gain is not applied. The output is then only the delayed
    // input, clipped, while the envelope and the gain go their own way.
    [[nodiscard]] bool isQuiet() const noexcept
    {
        return envelope.getState (Adsr::attack) == Adsr::State::idle && ! (levelDb >= threshold);
    }

    // Takes the level updates of up to numSamples samples, ending the run before the first update that
    // could bring the level to the threshold; returns the run's length, which may be 0.
    std::size_t takeQuietLevels (const float* l, const float* r, std::size_t numSamples) noexcept
    {
        if (window.entries.empty())
        {
            updateCounter += numSamples;
            return numSamples;
        }
        auto next = updateCounter >= samplesPerLevelUpdate - 1
                        ? std::size_t{ 0 }
                        : static_cast<std::size_t> (samplesPerLevelUpdate - 1 - updateCounter);
        auto end = numSamples;
        auto sum = powerSum;
        auto updated = false;
        std::size_t lastUpdate = 0;
        for (; next < numSamples; next += samplesPerLevelUpdate)
        {
            const auto power = powerOf (bounded (l[next]), bounded (r[next]));
            const auto nextSum = sum - window.getOldest() + power;
            if (nextSum >= quietPowerSum)
            {
                end = next;
                break;
            }
            window.replaceOldest (power);
            sum = nextSum;
            updated = true;
            lastUpdate = next;
        }
        powerSum = sum;
        if (updated)
        {
            updateCounter = end - 1 - lastUpdate;
            level = levelOf (powerSum, window.entries.size());
            levelDb = toDecibels (level);
        }
        else
        {
            updateCounter += end;
        }
        return end;
    }

    // Limiting: the attack has run and the sustain holds the envelope, and the level is above the
    // threshold. No release or attack can start, the envelope keeps its value, and the gain heads for
    // the one the last level update's reduction gives.
    [[nodiscard]] bool isLimiting() const noexcept
    {
        return envelope.getState (Adsr::attack) != Adsr::State::idle && envelope.isSustaining() &&
               levelDb > threshold;
    }

    [[nodiscard]] float reductionOf (float db) const noexcept
    {
        const auto over = db - threshold;
        return over - over / ratio;
    }

    // Takes the level updates of up to numSamples samples and keeps their reductions, ending the run
    // before the first update that leaves the level at the threshold or below; returns the run's length,
    // which may be 0.
    std::size_t takeLimitingLevels (const float* l, const float* r, std::size_t numSamples) noexcept
    {
        reductions[0] = reductionOf (levelDb);
        numReductions = 1;
        if (window.entries.empty())
        {
            firstUpdate = numSamples;
            updateCounter += numSamples;
            return numSamples;
        }
        auto next = updateCounter >= samplesPerLevelUpdate - 1
                        ? std::size_t{ 0 }
                        : static_cast<std::size_t> (samplesPerLevelUpdate - 1 - updateCounter);
        firstUpdate = next;
        auto end = numSamples;
        auto updated = false;
        std::size_t lastUpdate = 0;
        for (; next < numSamples; next += samplesPerLevelUpdate)
        {
            const auto power = powerOf (bounded (l[next]), bounded (r[next]));
            const auto nextSum = powerSum - window.getOldest() + power;
            const auto nextLevel = levelOf (nextSum, window.entries.size());
            const auto nextDb = toDecibels (nextLevel);
            if (! (nextDb > threshold))
            {
                end = next;
                break;
            }
            window.replaceOldest (power);
            powerSum = nextSum;
            level = nextLevel;
            levelDb = nextDb;
            reductions[numReductions++] = reductionOf (nextDb);
            updated = true;
            lastUpdate = next;
        }
        if (updated)
            updateCounter = end - 1 - lastUpdate;
        else
            updateCounter += end;
        return end;
    }

    // The rest of a limiting run whose levels are taken: the delayed samples come out of the rings
    // unclipped (an infinite ceiling changes no value), then take their gains and the clip.
    void passLimiting (float* l, float* r, std::size_t numSamples, std::uint32_t delay,
                       float fraction) noexcept
    {
        constexpr auto noCeiling = std::numeric_limits<float>::infinity();
        runKernels::pass (left, l, numSamples, delay, fraction, noCeiling);
        runKernels::pass (right, r, numSamples, delay, fraction, noCeiling);
        envelopeValue = envelope.step();
        // Segment k runs on reductions[k] up to the next update taken; its gain is one value, so only
        // its first sample can set a new target. The ramp goes in locals, and apart from the samples.
        std::size_t i = 0;
        for (std::size_t k = 0; k < numReductions; ++k)
        {
            const auto end = k + 1 < numReductions ? firstUpdate + k * samplesPerLevelUpdate : numSamples;
            if (i == end)
                continue;
            const auto g = gainFor (envelopeValue * reductions[k]);
            if (g != targetGain)
                setTarget (g);
            const auto target = targetGain;
            const auto step = gainStep;
            auto current = currentGain;
            for (; i < end; ++i)
            {
                if (current < target)
                    current = std::min (current + step, target);
                else if (current > target)
                    current = std::max (current - step, target);
                gains[i] = current;
            }
            currentGain = current;
        }
        runKernels::applyGains (l, gains.data(), numSamples, ceiling);
        runKernels::applyGains (r, gains.data(), numSamples, ceiling);
    }

    // The rest of a quiet run whose levels are taken.
    void passQuietly (float* l, float* r, std::size_t numSamples, std::uint32_t delay,
                      float fraction) noexcept
    {
        runKernels::pass (left, l, numSamples, delay, fraction, ceiling);
        runKernels::pass (right, r, numSamples, delay, fraction, ceiling);
        envelopeValue = envelope.step (numSamples);
        if (targetGain != 1.0f)
            setTarget (1.0f);
        for (std::size_t i = 0; i < numSamples && currentGain != targetGain; ++i)
            moveGainTowardTarget();
    }
};

SafetyLimiter::SafetyLimiter() : impl (std::make_unique<Impl>()) {}
SafetyLimiter::~SafetyLimiter() = default;

void SafetyLimiter::prepare (double sampleRate)
{
    auto& s = *impl;
    const auto windowLength = static_cast<std::size_t> (static_cast<int> (sampleRate / 1000.0) * windowMs);
    jassert (windowLength <= longestWindow);
    s.window.resize (std::min (windowLength, longestWindow));
    // Entries removed from the back leave the sum with them.
    s.powerSum = s.window.total();
    s.lookahead = static_cast<float> (sampleRate / 1000.0 * lookaheadMs);
    s.left.resize (sampleRate);
    s.right.resize (sampleRate);
    s.envelope.setSampleRate (sampleRate);
    s.sampleRate = static_cast<float> (sampleRate);
    s.rampTime = rampMs;
    s.setTarget (s.targetGain);
    s.threshold = thresholdDb;
    s.ceiling = ceilingGain;
    s.quietPowerSum = static_cast<std::uint64_t> (quietMeanPower * powerScale) *
                      static_cast<std::uint64_t> (s.window.entries.size());
}

// Quiet and limiting stretches go through in runs, everything else sample by sample; all do the same
// arithmetic.
void SafetyLimiter::process (float* leftSamples, float* rightSamples, int numSamples) noexcept
{
    auto& s = *impl;
    const auto delay = static_cast<std::uint32_t> (s.lookahead);
    const auto fraction = s.lookahead - static_cast<float> (delay);
    const auto ringSize = s.left.samples.size();
    const auto longestRun = delay >= 1 && delay < ringSize ? std::min (ringSize - delay, longestQuietRun) : 0;
    const auto total = static_cast<std::size_t> (std::max (numSamples, 0));

    for (std::size_t i = 0; i < total;)
    {
        if (longestRun > 0 && s.isQuiet())
        {
            const auto run =
                s.takeQuietLevels (leftSamples + i, rightSamples + i, std::min (total - i, longestRun));
            if (run > 0)
            {
                s.passQuietly (leftSamples + i, rightSamples + i, run, delay, fraction);
                i += run;
                continue;
            }
        }
        else if (longestRun > 0 && s.isLimiting())
        {
            const auto run =
                s.takeLimitingLevels (leftSamples + i, rightSamples + i, std::min (total - i, longestRun));
            if (run > 0)
            {
                s.passLimiting (leftSamples + i, rightSamples + i, run, delay, fraction);
                i += run;
                continue;
            }
        }
        s.processSample (leftSamples[i], rightSamples[i], delay, fraction);
        ++i;
    }
}

int SafetyLimiter::getLatencyInSamples() const noexcept { return juce::roundToInt (impl->lookahead - 1.0f); }
float SafetyLimiter::getCeiling() const noexcept { return impl->ceiling; }
float SafetyLimiter::getCurrentGain() const noexcept { return impl->currentGain; }
} // namespace exl::dsp
