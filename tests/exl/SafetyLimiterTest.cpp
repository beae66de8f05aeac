#include "reference/ReferenceLimiter.h"

#include <exl_dsp/exl_dsp.h>
#include <gtest/gtest.h>

#include <bit>
#include <deque>

namespace
{
using cvl::reference::fixedPower;
using cvl::reference::levelOfSum;
using cvl::reference::powerScale;
using cvl::reference::ReferenceLimiter;

using Signal = std::function<std::pair<float, float> (int)>;

struct LimiterRun
{
    std::vector<float> left, right, referenceLeft, referenceRight;
};

LimiterRun runBoth (double sampleRate, int numSamples, const Signal& signal, int blockSize = 256)
{
    exl::dsp::SafetyLimiter limiter;
    limiter.prepare (sampleRate);
    ReferenceLimiter reference (sampleRate);
    LimiterRun run;
    for (int i = 0; i < numSamples; ++i)
    {
        const auto [l, r] = signal (i);
        run.left.push_back (l);
        run.right.push_back (r);
        const auto [refL, refR] = reference.process (l, r);
        run.referenceLeft.push_back (refL);
        run.referenceRight.push_back (refR);
    }
    for (int start = 0; start < numSamples; start += blockSize)
    {
        const auto length = std::min (blockSize, numSamples - start);
        limiter.process (run.left.data() + start, run.right.data() + start, length);
    }
    return run;
}

void expectMatchesReference (const LimiterRun& run)
{
    for (std::size_t i = 0; i < run.left.size(); ++i)
    {
        ASSERT_NEAR (run.left[i], run.referenceLeft[i], 1e-6f) << "left sample " << i;
        ASSERT_NEAR (run.right[i], run.referenceRight[i], 1e-6f) << "right sample " << i;
    }
}

float sineAt (int i, double hz, double sampleRate, float amplitude)
{
    return amplitude *
           static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * hz * i / sampleRate));
}

// Stereo noise whose amplitude each sample of the envelope gives.
Signal noiseWith (std::function<float (int)> amplitude, int numSamples, int seed)
{
    juce::Random random (seed);
    auto samples = std::make_shared<std::vector<std::pair<float, float>>>();
    for (int i = 0; i < numSamples; ++i)
    {
        const auto a = amplitude (i);
        samples->emplace_back (a * (random.nextFloat() * 2.0f - 1.0f),
                               a * (random.nextFloat() * 2.0f - 1.0f));
    }
    return [samples] (int i) { return (*samples)[static_cast<std::size_t> (i)]; };
}

// Quiet noise with loud bursts of random lengths at random distances: the level crosses the threshold
// both ways at every phase of the level updates, and a new burst often cuts a release short.
Signal shortBursts (int numSamples, int seed)
{
    juce::Random random (seed);
    std::vector<float> amplitudes;
    while (static_cast<int> (amplitudes.size()) < numSamples)
    {
        amplitudes.insert (amplitudes.end(), static_cast<std::size_t> (50 + random.nextInt (9000)), 0.2f);
        amplitudes.insert (amplitudes.end(), static_cast<std::size_t> (10 + random.nextInt (600)), 8.0f);
    }
    return noiseWith ([amplitudes] (int i) { return amplitudes[static_cast<std::size_t> (i)]; }, numSamples,
                      seed);
}

struct NamedSignal
{
    const char* name;
    int numSamples;
    Signal signal;
};

// Signals for both sample rates; the long ones wrap the delay rings.
std::vector<NamedSignal> limiterSignals (double sampleRate)
{
    return {
        { "quiet sines", 20000,
          [sampleRate] (int i) {
              return std::pair{ sineAt (i, 440.0, sampleRate, 0.8f), sineAt (i, 660.0, sampleRate, -0.5f) };
          } },
        { "loud after silence", 20000,
          [] (int i) {
              return i < 2000 ? std::pair{ 0.0f, 0.0f } : std::pair{ 2.0f, 2.0f };
          } },
        { "noise bursts", 70000,
          noiseWith ([] (int i) { return (i / 3000) % 2 == 0 ? 0.3f : 4.0f; }, 70000, 7) },
        { "level sweeping across the threshold", 40000,
          [sampleRate] (int i)
          {
              const auto amplitude = 2.0f + 0.4f * std::sin (static_cast<float> (i) * 0.0009f);
              return std::pair{ sineAt (i, 440.0, sampleRate, amplitude),
                                sineAt (i, 330.0, sampleRate, amplitude) };
          } },
        { "short loud bursts", 140000, shortBursts (140000, 3) },
        { "peaks above the ceiling", 8000,
          [] (int i) {
              return i % 1000 == 100 ? std::pair{ 5.0f, -4.0f } : std::pair{ 0.1f, 0.1f };
          } },
        { "huge and non-finite samples among loud and quiet ones", 30000,
          [] (int i)
          {
              const float odd[] = { 1.0e30f,
                                    -3.4e38f,
                                    std::numeric_limits<float>::quiet_NaN(),
                                    40000.0f,
                                    -std::numeric_limits<float>::infinity(),
                                    2.0e5f,
                                    32768.0f };
              const auto k = static_cast<std::size_t> (i) % std::size (odd);
              if ((i / 2500) % 4 == 1 && i % 3 != 0)
                  return std::pair{ odd[k], odd[(k + 2) % std::size (odd)] };
              const auto level = (i / 2500) % 4 == 2 ? 2.0f : 0.2f;
              return std::pair{ level, -level };
          } },
    };
}

// How the limiter is fed: the length of each call, and new preparations at chosen samples.
struct Feed
{
    std::function<int (int call)> blockLength;
    std::vector<std::pair<int, double>> preparations{}; // sample, sample rate
};

Feed fixedBlocks (int length)
{
    return { [length] (int) { return length; } };
}

Feed randomBlocks (int seed)
{
    auto random = std::make_shared<juce::Random> (seed);
    return { [random] (int) { return 1 + random->nextInt (512); } };
}

std::uint32_t bitsOf (float sample) { return std::bit_cast<std::uint32_t> (sample); }

// The limiter in the blocks of the feed against the model sample by sample: the same bits.
void expectSampleExact (double sampleRate, const NamedSignal& input, const Feed& feed,
                        const std::string& what)
{
    exl::dsp::SafetyLimiter limiter;
    limiter.prepare (sampleRate);
    ReferenceLimiter reference (sampleRate);
    std::vector<float> left, right;
    for (int i = 0; i < input.numSamples; ++i)
    {
        const auto [l, r] = input.signal (i);
        left.push_back (l);
        right.push_back (r);
    }

    auto preparation = feed.preparations.begin();
    for (int start = 0, call = 0; start < input.numSamples; ++call)
    {
        auto length = std::min (feed.blockLength (call), input.numSamples - start);
        if (preparation != feed.preparations.end())
        {
            if (preparation->first <= start)
            {
                limiter.prepare (preparation->second);
                reference.prepare (preparation->second);
                ++preparation;
            }
            else
                length = std::min (length, preparation->first - start);
        }
        std::vector<std::pair<float, float>> expected;
        for (int i = start; i < start + length; ++i)
            expected.push_back (
                reference.process (left[static_cast<std::size_t> (i)], right[static_cast<std::size_t> (i)]));
        limiter.process (left.data() + start, right.data() + start, length);
        for (int i = 0; i < length; ++i)
        {
            const auto n = static_cast<std::size_t> (start + i);
            const auto [l, r] = expected[static_cast<std::size_t> (i)];
            ASSERT_EQ (bitsOf (left[n]), bitsOf (l))
                << what << ", " << input.name << ": left sample " << n << " " << left[n] << " vs " << l;
            ASSERT_EQ (bitsOf (right[n]), bitsOf (r))
                << what << ", " << input.name << ": right sample " << n << " " << right[n] << " vs " << r;
        }
        start += length;
    }
}
} // namespace

TEST (SafetyLimiter, QuietSignalIsOnlyDelayed)
{
    for (const auto& [rate, lookahead] : { std::pair{ 44100.0, 440 }, std::pair{ 48000.0, 479 } })
    {
        // Plain copies: a lambda may not capture a structured binding before C++20's later rules.
        const auto sampleRate = rate;
        const auto delay = lookahead;
        const auto run = runBoth (
            sampleRate, 4000,
            [&] (int i) {
                return std::pair{ sineAt (i, 440.0, sampleRate, 0.8f), sineAt (i, 660.0, sampleRate, -0.5f) };
            });
        for (int i = delay; i < 4000; ++i)
        {
            ASSERT_NEAR (run.left[static_cast<std::size_t> (i)], sineAt (i - delay, 440.0, sampleRate, 0.8f),
                         1e-6f)
                << i;
            ASSERT_NEAR (run.right[static_cast<std::size_t> (i)],
                         sineAt (i - delay, 660.0, sampleRate, -0.5f), 1e-6f)
                << i;
        }
        for (int i = 0; i < delay; ++i)
            ASSERT_EQ (run.left[static_cast<std::size_t> (i)], 0.0f);
        expectMatchesReference (run);
    }
}

TEST (SafetyLimiter, LoudConstantSignalSettlesAtTheThreshold)
{
    constexpr double sampleRate = 44100.0;
    const auto run = runBoth (sampleRate, 20000,
                              [] (int i) {
                                  return i < 2000 ? std::pair{ 0.0f, 0.0f } : std::pair{ 2.0f, 2.0f };
                              });
    expectMatchesReference (run);
    // Right after the onset leaves the delay line the level has barely risen: still unscaled.
    EXPECT_FLOAT_EQ (run.left[2000 + 440], 2.0f);
    // Once the window holds only the loud signal and the ramp has run: +3 dB, about 1.41.
    for (std::size_t i = 2000 + 440 + 3000; i < 20000; ++i)
        ASSERT_NEAR (run.left[i], std::sqrt (2.0f), 0.01f) << i;
}

TEST (SafetyLimiter, SinglePeakIsClippedButNotReduced)
{
    constexpr double sampleRate = 48000.0;
    const auto run = runBoth (sampleRate, 3000,
                              [] (int i) {
                                  return i == 100 ? std::pair{ 5.0f, -4.0f } : std::pair{ 0.1f, 0.1f };
                              });
    expectMatchesReference (run);
    EXPECT_FLOAT_EQ (run.left[100 + 479], 2.8183830f);
    EXPECT_FLOAT_EQ (run.right[100 + 479], -2.8183830f);
    EXPECT_FLOAT_EQ (run.left[101 + 479], 0.1f);
}

TEST (SafetyLimiter, GainRampStartsFromZeroAfterTheFirstPreparation)
{
    constexpr double sampleRate = 44100.0;
    exl::dsp::SafetyLimiter limiter;
    limiter.prepare (sampleRate);
    EXPECT_EQ (limiter.getCurrentGain(), 0.0f);
    // Below the threshold the gain heads for 1 over the 1 ms ramp, starting from 0.
    float left = 0.1f, right = 0.1f;
    limiter.process (&left, &right, 1);
    EXPECT_FLOAT_EQ (limiter.getCurrentGain(), 1.0f / 44.1f);

    // A start loud enough to cross the threshold at the first level update ramps down from there.
    const auto run = runBoth (sampleRate, 3000, [] (int) { return std::pair{ 100.0f, 100.0f }; });
    expectMatchesReference (run);
}

TEST (SafetyLimiter, ReleaseSwitchesBackToTheUnscaledSignalAtOnce)
{
    constexpr double sampleRate = 44100.0;
    const auto loud = [] (int i) { return i < 6000 ? std::pair{ 2.5f, 2.5f } : std::pair{ 0.2f, -0.2f }; };
    const auto run = runBoth (sampleRate, 14000, loud, 64);
    expectMatchesReference (run);
    // The quiet part leaves the delay line reduced while the window still holds loud entries; the
    // sample at which the level drops below the threshold comes out unscaled, with no ramp back.
    const auto firstUnscaled = std::find (run.left.begin() + 6440, run.left.end(), 0.2f);
    ASSERT_NE (firstUnscaled, run.left.end());
    EXPECT_LT (*(firstUnscaled - 1), 0.2f);
    EXPECT_TRUE (std::all_of (firstUnscaled, run.left.end(), [] (float s) { return s == 0.2f; }));
}

TEST (SafetyLimiter, MatchesTheReferenceOnNoiseBurstsAndRepeatedPreparation)
{
    juce::Random random (7);
    std::vector<std::pair<float, float>> noise;
    for (int i = 0; i < 30000; ++i)
    {
        const auto amplitude = (i / 3000) % 2 == 0 ? 0.3f : 4.0f;
        noise.emplace_back (amplitude * (random.nextFloat() * 2.0f - 1.0f),
                            amplitude * (random.nextFloat() * 2.0f - 1.0f));
    }
    const auto run = runBoth (
        96000.0, 30000, [&] (int i) { return noise[static_cast<std::size_t> (i)]; }, 441);
    expectMatchesReference (run);

    exl::dsp::SafetyLimiter limiter;
    limiter.prepare (44100.0);
    limiter.prepare (44100.0);
    EXPECT_EQ (limiter.getLatencyInSamples(), 440);
    EXPECT_FLOAT_EQ (limiter.getCeiling(), 2.8183830f);
    limiter.prepare (48000.0);
    EXPECT_EQ (limiter.getLatencyInSamples(), 479);
}

// Whatever the block lengths, the output is the model's, bit for bit: through quiet passages, loud
// ones, the switches between them, the release and the rings' wrap. At 22.05 kHz the lookahead is
// 220.5 samples, so the delayed samples are interpolated.
TEST (SafetyLimiter, IsSampleExactWithTheModelForAnyBlockLengths)
{
    for (const auto sampleRate : { 22050.0, 44100.0, 48000.0 })
        for (const auto& input : limiterSignals (sampleRate))
        {
            expectSampleExact (sampleRate, input, randomBlocks (1), "random blocks");
            for (const auto length : { 1, 6, 7, 64, 441, 512 })
                expectSampleExact (sampleRate, input, fixedBlocks (length),
                                   "blocks of " + std::to_string (length));
        }
}

TEST (SafetyLimiter, IsSampleExactForEveryBlockLengthUpTo512)
{
    const NamedSignal input{ "short loud bursts", 6000, shortBursts (6000, 11) };
    for (int length = 1; length <= 512; ++length)
        expectSampleExact (48000.0, input, fixedBlocks (length), "blocks of " + std::to_string (length));
}

// A burst moved one sample at a time over 96 samples, every phase of the level updates (each sixth
// sample) against the block boundaries (every 32), for the switch to loud and the one back.
TEST (SafetyLimiter, IsSampleExactWhereverTheSwitchesFallInTheBlock)
{
    for (int shift = 0; shift < 96; ++shift)
    {
        const auto onset = 2000 + shift;
        const NamedSignal input{ "burst", 12000,
                                 noiseWith ([onset] (int i)
                                            { return i >= onset && i < onset + 1500 ? 6.0f : 0.25f; },
                                            12000, shift) };
        expectSampleExact (48000.0, input, fixedBlocks (32), "onset at " + std::to_string (onset));
    }
}

// Preparing again keeps the delay lines, the window, the level and the gains and resets the
// envelope: at the same rate or the other one, while quiet, while limiting and during the release.
TEST (SafetyLimiter, IsSampleExactAcrossRepeatedPreparation)
{
    const auto input = limiterSignals (48000.0)[4]; // short loud bursts
    Feed feed = randomBlocks (5);
    for (int at = 3000; at < input.numSamples; at += 2371)
        feed.preparations.emplace_back (at, (at / 2371) % 3 == 0 ? 44100.0 : 48000.0);
    expectSampleExact (48000.0, input, feed, "preparations every 2371 samples");

    Feed again = fixedBlocks (128);
    again.preparations = { { 1000, 96000.0 }, { 1200, 96000.0 }, { 1300, 96000.0 } };
    expectSampleExact (96000.0, limiterSignals (96000.0)[2], again, "the same rate again");
}

// A level update that lands exactly on the threshold: while limiting it starts no release and, with
// no reduction, that sample comes out unscaled while the gain heads back for 1; from below, only a peak
// above +15 dB coming out of the delay then starts the attack, which a later loud part shows. The input
// is a steady level just above or below the threshold and one sample chosen so that the window's sum
// gives the one level whose decibels are exactly the threshold's; the window's arithmetic is done here
// only to choose it.
TEST (SafetyLimiter, ALevelUpdateExactlyAtTheThresholdIsTakenSampleBySample)
{
    constexpr double sampleRate = 48000.0;
    constexpr std::size_t entries = 480, delay = 479;
    const auto toDb = [] (float x) { return 20.0f * std::log10 (std::abs (x)); };
    auto level = 1.41f;
    while (toDb (level) < 3.0f)
        level = std::nextafter (level, 2.0f);
    ASSERT_EQ (toDb (level), 3.0f);
    auto targetSum = 950.0f; // a window sum whose level is that one
    while (std::sqrt (targetSum / static_cast<float> (entries)) < level)
        targetSum = std::nextafter (targetSum, 2000.0f);
    ASSERT_EQ (std::sqrt (targetSum / static_cast<float> (entries)), level);

    struct Case
    {
        const char* name;
        float steadyEntries; // the steady level's power is the target sum over this
        float before;        // the first 6000 samples
        bool limiting;
    };
    for (const auto& c : { Case{ "from above, limiting", 479.5f, 2.5f, true },
                           Case{ "from below, with a peak", 480.5f, 0.0f, false } })
    {
        const auto steady = std::sqrt (targetSum / c.steadyEntries);
        std::vector<float> input (20000, steady);
        std::fill_n (input.begin(), 6000, c.before > 0.0f ? c.before : steady);
        std::deque<std::uint64_t> window (entries, 0);
        std::uint64_t sum = 0;
        std::size_t steered = 0;
        // The level is updated on every sixth sample from the fifth on, with p = (l^2 + r^2) / 2.
        for (std::size_t i = 5; i < input.size() && steered == 0; i += 6)
        {
            auto x = input[i];
            if (i >= 6000 + 6 * entries)
            {
                // The square whose sum lands on the target, searched from below.
                const auto rest = sum - window.front();
                x = std::sqrt (std::max (targetSum - static_cast<float> (rest) / powerScale, 0.0f)) * 0.999f;
                while (levelOfSum (rest + fixedPower (x, x), entries) < level)
                    x = std::nextafter (x, 2.0f);
                input[i] = x;
                steered = i;
            }
            const auto power = fixedPower (x, x);
            sum = sum - window.front() + power;
            window.pop_front();
            window.push_back (power);
        }
        ASSERT_NE (steered, 0u) << c.name;
        if (! c.limiting)
        {
            input[steered + 2 - delay] = 6.0f; // out of the delay two samples after the update
            std::fill (input.begin() + static_cast<std::ptrdiff_t> (steered + 1500),
                       input.begin() + static_cast<std::ptrdiff_t> (steered + 4000), 2.5f);
        }

        ReferenceLimiter reference (sampleRate);
        std::vector<float> expected;
        for (std::size_t i = 0; i < input.size(); ++i)
        {
            expected.push_back (reference.process (input[i], input[i]).first);
            if (i == steered)
            {
                ASSERT_EQ (reference.lastLevelDb, 3.0f) << c.name << ": the steered update misses";
                EXPECT_EQ (reference.gain < 1.0f, c.limiting) << c.name;
            }
        }
        for (const auto length : { 1, 7, 64, 512 })
        {
            exl::dsp::SafetyLimiter limiter;
            limiter.prepare (sampleRate);
            auto left = input, right = input;
            for (std::size_t start = 0; start < input.size(); start += static_cast<std::size_t> (length))
            {
                const auto n = std::min (static_cast<std::size_t> (length), input.size() - start);
                limiter.process (left.data() + start, right.data() + start, static_cast<int> (n));
            }
            for (std::size_t i = 0; i < input.size(); ++i)
                ASSERT_EQ (bitsOf (left[i]), bitsOf (expected[i]))
                    << c.name << ", blocks of " << length << ", sample " << i;
        }
    }
}

// Huge samples, finite or not, cannot poison the limiter: they enter bounded, so the power window's sum
// neither overflows nor keeps a trace of them once they have left it, and the lookahead never
// interpolates between them into NaN. A constant 2.0 that follows settles at the threshold, about 1.41,
// within one window (W entries, one every sixth sample) and the 1 ms ramp, as after silence.
TEST (SafetyLimiter, HugeSamplesCannotPoisonTheGainReduction)
{
    constexpr auto infinity = std::numeric_limits<float>::infinity();
    for (const auto sampleRate : { 44100.0, 48000.0, 96000.0 })
    {
        const auto windowSamples = 6 * static_cast<int> (sampleRate / 1000.0) * 10;
        const auto ramp = static_cast<int> (sampleRate / 1000.0);
        constexpr int quiet = 3000, hostile = 400;
        const auto total = quiet + hostile + 3 * windowSamples;
        const float huge[] = { 1.0e30f,
                               -3.4e38f,
                               3.4e38f,
                               std::numeric_limits<float>::max(),
                               -1.0e30f,
                               infinity,
                               std::numeric_limits<float>::quiet_NaN(),
                               -infinity };
        std::vector<float> left (static_cast<std::size_t> (total)), right (left.size());
        for (int i = 0; i < total; ++i)
        {
            const auto n = static_cast<std::size_t> (i);
            if (i < quiet)
                left[n] = right[n] = 0.1f;
            else if (i < quiet + hostile)
            {
                left[n] = huge[n % std::size (huge)];
                right[n] = huge[(n + 3) % std::size (huge)];
            }
            else
                left[n] = right[n] = 2.0f;
        }

        exl::dsp::SafetyLimiter limiter;
        limiter.prepare (sampleRate);
        for (int start = 0; start < total; start += 256)
            limiter.process (left.data() + start, right.data() + start, std::min (256, total - start));

        for (int i = 0; i < total; ++i)
        {
            const auto n = static_cast<std::size_t> (i);
            ASSERT_TRUE (std::abs (left[n]) <= 2.8183830f && std::abs (right[n]) <= 2.8183830f)
                << sampleRate << " Hz, sample " << i << ": " << left[n] << ", " << right[n];
        }
        // Once the last huge entry has left the window and the ramp has run.
        for (auto i = quiet + hostile + windowSamples + ramp + 6; i < total; ++i)
        {
            const auto n = static_cast<std::size_t> (i);
            ASSERT_NEAR (left[n], std::sqrt (2.0f), 0.01f) << sampleRate << " Hz, sample " << i;
            ASSERT_NEAR (right[n], std::sqrt (2.0f), 0.01f) << sampleRate << " Hz, sample " << i;
        }
    }
}
