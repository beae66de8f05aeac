#include "support/ProcessorHarness.h"
#include "support/SlotTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

// A cutoff that moves every block must glide in every section of a cascade, or each block's jump of
// coefficients clicks: zipper noise far above the sine that goes through.
namespace
{
using Complex = std::complex<double>;

// In place, radix 2, in double precision so that its own rounding stays far below what is measured.
void transform (std::vector<Complex>& x)
{
    const auto n = x.size();
    for (std::size_t i = 1, j = 0; i < n; ++i)
    {
        auto bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap (x[i], x[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1)
    {
        const auto step =
            std::polar (1.0, -juce::MathConstants<double>::twoPi / static_cast<double> (length));
        for (std::size_t start = 0; start < n; start += length)
        {
            Complex w = 1.0;
            for (std::size_t k = 0; k < length / 2; ++k, w *= step)
            {
                const auto even = x[start + k];
                const auto odd = w * x[start + k + length / 2];
                x[start + k] = even + odd;
                x[start + k + length / 2] = even - odd;
            }
        }
    }
}

// The energy above `hz` against the whole, in dB, of the last `length` samples of a channel, through a
// Kaiser window (beta 20) whose side lobes lie far below what is measured.
double energyAboveInDb (const std::vector<float>& signal, double hz, double rate, std::size_t length)
{
    constexpr double beta = 20.0;
    std::vector<Complex> x (length);
    const auto first = signal.size() - length;
    const auto norm = std::cyl_bessel_i (0.0, beta);
    for (std::size_t i = 0; i < length; ++i)
    {
        const auto t = 2.0 * static_cast<double> (i) / static_cast<double> (length - 1) - 1.0;
        x[i] = static_cast<double> (signal[first + i]) *
               std::cyl_bessel_i (0.0, beta * std::sqrt (1.0 - t * t)) / norm;
    }
    transform (x);
    double above = 0.0, total = 0.0;
    for (std::size_t k = 0; k <= length / 2; ++k)
    {
        const auto power = std::norm (x[k]);
        total += power;
        if (static_cast<double> (k) * rate / static_cast<double> (length) > hz)
            above += power;
    }
    return 10.0 * std::log10 (above / total);
}
} // namespace

// A 100 Hz sine at 48 kHz through a slot whose cutoff moves every 512-sample block: above 3 kHz at most
// -110 dB against the sine, for every number of all-pass sections and both filter slopes.
TEST (CutoffGlide, EverySectionGlidesSoThatMovingCutoffsMakeNoZipperNoise)
{
    constexpr double rate = 48000.0;
    constexpr int block = 512;
    constexpr int blocks = 140;
    constexpr std::size_t analysed = 32768;
    struct Case
    {
        const char* name;
        cvl::IEffectProcessor::Type slotType;
        const char* orderId;
        float order;
        const char* cutoffId;
    };
    constexpr auto allpass = cvl::IEffectProcessor::Type::Allpass;
    constexpr auto filter = cvl::IEffectProcessor::Type::Filter;
    const Case cases[] = {
        { "all-pass, 1 section", allpass, "AllpassOrder0_Effect", 0.0f, "AllpassCutoff0_Effect" },
        { "all-pass, 2 sections", allpass, "AllpassOrder0_Effect", 1.0f / 3.0f, "AllpassCutoff0_Effect" },
        { "all-pass, 3 sections", allpass, "AllpassOrder0_Effect", 2.0f / 3.0f, "AllpassCutoff0_Effect" },
        { "all-pass, 4 sections", allpass, "AllpassOrder0_Effect", 1.0f, "AllpassCutoff0_Effect" },
        { "low pass, 12 dB/octave", filter, "FilterOrder0_Effect", 0.0f, "FilterCutoff0_Effect" },
        { "low pass, 24 dB/octave", filter, "FilterOrder0_Effect", 1.0f, "FilterCutoff0_Effect" },
    };
    const auto sine = cvl::test::sine (100.0, 0.5f, rate);
    for (const auto& c : cases)
    {
        cvl::test::ProcessorHarness harness (rate, block);
        harness.set ("ProcessorType1", cvl::test::slotTypeValue (c.slotType));
        harness.set ("ProcessorType2", 0.0f);
        harness.set ("ProcessorType3", 0.0f);
        harness.set ("Mix", 1.0f);
        harness.set ("FilterType0_Effect", 0.0f);
        harness.set (c.orderId, c.order);
        std::vector<float> output;
        for (int b = 0; b < blocks; ++b)
        {
            // From about 530 Hz to 5.7 kHz and back, a new value every block.
            const auto phase = juce::MathConstants<double>::twoPi * b / 37.0;
            harness.set (c.cutoffId, static_cast<float> (0.6 + 0.2 * std::sin (phase)));
            const auto out = harness.process (block, sine);
            output.insert (output.end(), out.getReadPointer (0), out.getReadPointer (0) + block);
        }
        const auto db = energyAboveInDb (output, 3000.0, rate, analysed);
        EXPECT_LE (db, -110.0) << c.name;
    }
}
