#include "reference/ReferenceChain.h"
#include "reference/ReferenceFilters.h"
#include "support/ProcessorHarness.h"
#include "support/SlotTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <random>

// Every effect type at the ends of its settings, at every sample rate from 8 to 384 kHz, fed full-scale
// noise and then noise peaking at 4: the output stays finite and within the limiter's ceiling, and a
// 1 kHz sine that follows comes out as it does from a processor that never heard the noise, so no slot
// is left dead or ringing; for the filter and the all-pass, whose every voice is the same section here,
// also as the plain model of the design says. The delay and the diffuser recirculate without decay at
// feedback 1, so before the sine their feedback is turned down, as a user would.
namespace
{
constexpr float ceiling = 2.8183830f;
constexpr double hostileSeconds = 0.05;
// The sine lasts until what the hostile input left has gone: the longest delay line (50 ms) has been
// written afresh, the limiter's window (60 ms) and its lookahead (10 ms) have moved on.
constexpr double sineSeconds = 0.16;
constexpr double measuredSeconds = 0.03; // the end of the sine
constexpr double sineHz = 1000.0;
constexpr float sineAmplitude = 0.5f;

struct Setting
{
    juce::String id;
    float normalised;
};

struct Case
{
    juce::String name;
    std::vector<Setting> settings;
    std::vector<Setting> beforeSine;            // settings changed after the hostile input
    std::function<double (double rate)> gain{}; // the modelled gain at 1 kHz, where there is one
};

// |H| at 1 kHz of a cascade of sections.
double gainAtSine (const std::vector<cvl::reference::Section>& sections, double rate)
{
    const auto z1 = std::polar (1.0, -juce::MathConstants<double>::twoPi * sineHz / rate);
    std::complex<double> h = 1.0;
    for (const auto& [b, a] : sections)
        h *= (b[0] + b[1] * z1 + b[2] * z1 * z1) / (a[0] + a[1] * z1 + a[2] * z1 * z1);
    return std::abs (h);
}

// The index of a choice of `count` entries as the host's normalised value.
float choice (int index, int count) { return static_cast<float> (index) / static_cast<float> (count - 1); }

std::vector<Case> casesFor (const juce::String& type)
{
    const float cutoffs[] = { 0.0f, 0.5f, 0.9f, 0.97f, 1.0f };
    std::vector<Case> cases;
    const auto add = [&] (juce::String name, std::vector<Setting> settings,
                          std::vector<Setting> beforeSine = {}, std::function<double (double)> gain = {}) {
        cases.push_back (
            { type + " " + name, std::move (settings), std::move (beforeSine), std::move (gain) });
    };

    if (type == "Filter")
        for (int filterType = 0; filterType < 4; ++filterType)
            for (int order = 0; order < 2; ++order)
                for (const auto cutoff : cutoffs)
                    add ("type " + juce::String (filterType) + " order " + juce::String (order) + " cutoff " +
                             juce::String (cutoff),
                         { { "FilterType0_Effect", choice (filterType, 4) },
                           { "FilterOrder0_Effect", choice (order, 2) },
                           { "FilterCutoff0_Effect", cutoff } },
                         {},
                         [=] (double rate)
                         {
                             const auto hz =
                                 static_cast<double> (cvl::reference::ReferenceChain::toHz (cutoff));
                             return gainAtSine (cvl::reference::butterworth (
                                                    static_cast<cvl::reference::FilterType> (filterType), hz,
                                                    rate, order + 1),
                                                rate);
                         });
    if (type == "Allpass")
        for (int order = 0; order < 4; ++order)
            for (const auto cutoff : cutoffs)
                add ("order " + juce::String (order) + " cutoff " + juce::String (cutoff),
                     { { "AllpassOrder0_Effect", choice (order, 4) }, { "AllpassCutoff0_Effect", cutoff } },
                     {}, [] (double) { return 1.0; });
    if (type == "Delay" || type == "Diffuser")
    {
        const auto time = type == "Delay" ? "DelayTime0_Effect" : "DiffuserDelayTime0_Effect";
        const auto feedback = type + "Feedback0_Effect";
        for (const auto t : { 0.0f, 1.0f })
            for (const auto f : { 0.0f, 1.0f })
                add ("time " + juce::String (t) + " feedback " + juce::String (f),
                     { { time, t }, { feedback, f }, { type + "Mix0_Effect", 1.0f } },
                     { { feedback, 0.0f } });
    }
    if (type == "Distortion")
        for (int shape = 0; shape < 6; ++shape)
            for (const auto amount : { 0.0f, 1.0f })
                add ("type " + juce::String (shape) + " amount " + juce::String (amount),
                     { { "DistortionType0_Effect", choice (shape, 6) },
                       { "DistortionAmount0_Effect", amount },
                       { "DistortionMix0_Effect", 1.0f } });
    if (type == "Balance")
        for (const auto pan : { 0.0f, 1.0f })
            for (const auto gain : { 0.0f, 1.0f })
                add ("pan " + juce::String (pan) + " gain " + juce::String (gain),
                     { { "BalancePan0_Effect", pan }, { "BalanceGain0_Effect", gain } });
    // A type without cases of its own still meets the hostile input, at its defaults.
    if (cases.empty())
        add ("defaults", {});
    return cases;
}

int slotTypeIndex (const juce::String& type)
{
    const auto names = cvl::test::effectTypeNames();
    return static_cast<int> (std::find (names.begin(), names.end(), type.toStdString()) - names.begin()) + 1;
}

// Every type of the effect table, by name.
std::vector<const char*> everyType()
{
    std::vector<const char*> names;
    for (const auto& entry : cvl::effectTypes())
        names.push_back (entry.name.data()); // the table's names are string literals
    return names;
}

std::unique_ptr<cvl::test::ProcessorHarness> prepared (double rate, const juce::String& type)
{
    auto harness = std::make_unique<cvl::test::ProcessorHarness> (rate, 512);
    harness->set ("ProcessorType1", cvl::test::slotTypeValue (slotTypeIndex (type)));
    harness->set ("ProcessorType2", 0.0f);
    harness->set ("ProcessorType3", 0.0f);
    harness->set ("Mix", 1.0f);
    return harness;
}

// The amplitude of the 1 kHz part of the end of a channel: a least-squares fit of a sine, a cosine and
// a constant, which leaves out what the slot adds below and above it.
double sineAmplitudeAtEnd (const juce::AudioBuffer<float>& output, int channel, double rate)
{
    const auto length = output.getNumSamples();
    const auto count = static_cast<int> (measuredSeconds * rate);
    double m[3][3]{}, v[3]{};
    for (int i = length - count; i < length; ++i)
    {
        const auto phase = juce::MathConstants<double>::twoPi * sineHz * i / rate;
        const double basis[3] = { std::sin (phase), std::cos (phase), 1.0 };
        const auto y = static_cast<double> (output.getSample (channel, i));
        for (int r = 0; r < 3; ++r)
        {
            v[r] += basis[r] * y;
            for (int k = 0; k < 3; ++k)
                m[r][k] += basis[r] * basis[k];
        }
    }
    // Cramer's rule for the two sine coefficients.
    const auto det = [] (const double a[3][3])
    {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
               a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const auto whole = det (m);
    double coefficients[2];
    for (int k = 0; k < 2; ++k)
    {
        double replaced[3][3];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                replaced[r][c] = c == k ? v[r] : m[r][c];
        coefficients[k] = det (replaced) / whole;
    }
    return std::hypot (coefficients[0], coefficients[1]);
}

cvl::test::ProcessorHarness::Signal startingAt (juce::int64 start, cvl::test::ProcessorHarness::Signal signal)
{
    return [start, signal] (int c, juce::int64 n) { return signal (c, n - start); };
}

cvl::test::ProcessorHarness::Signal noise (float peak, unsigned seed)
{
    auto random = std::make_shared<std::mt19937> (seed);
    return [random, peak] (int, juce::int64)
    { return peak * std::uniform_real_distribution<float> (-1.0f, 1.0f) (*random); };
}

using Parameters = std::tuple<double, const char*>;

// "FilterAt32000"
std::string caseName (const ::testing::TestParamInfo<Parameters>& parameters)
{
    return std::get<1> (parameters.param) + std::string ("At") +
           std::to_string (static_cast<int> (std::get<0> (parameters.param)));
}

class ExtremeSettings : public ::testing::TestWithParam<Parameters>
{
};
} // namespace

// Two processors per rate and type go through every case in turn, along the same timeline (whatever
// moves with time, such as the starter state's modulation, moves alike in both): one hears the hostile
// input, the other silence in its place.
TEST_P (ExtremeSettings, HostileInputLeavesTheOutputBoundedAndTheSlotRecovered)
{
    const auto [rate, typeName] = GetParam();
    const juce::String type (typeName);
    const auto hostileLength = static_cast<juce::int64> (hostileSeconds * rate);
    const auto sineLength = static_cast<juce::int64> (sineSeconds * rate);
    const auto sine = cvl::test::sine (sineHz, sineAmplitude, rate);

    auto harness = prepared (rate, type);
    auto fresh = prepared (rate, type);
    juce::int64 done = 0;
    const auto apply = [&] (const std::vector<Setting>& settings)
    {
        for (const auto& s : settings)
        {
            harness->set (s.id, s.normalised);
            fresh->set (s.id, s.normalised);
        }
    };
    for (const auto& c : casesFor (type))
    {
        for (const auto peak : { 1.0f, 4.0f })
        {
            apply (c.settings);
            const auto hostile = harness->process (hostileLength, noise (peak, 7));
            fresh->process (hostileLength, cvl::test::ProcessorHarness::silence);
            done += hostileLength;
            apply (c.beforeSine);
            const auto recovered = harness->process (sineLength, startingAt (done, sine));
            const auto expected = fresh->process (sineLength, startingAt (done, sine));
            done += sineLength;

            for (const auto* output : { &hostile, &recovered })
                for (int ch = 0; ch < output->getNumChannels(); ++ch)
                    for (int i = 0; i < output->getNumSamples(); ++i)
                    {
                        const auto y = output->getSample (ch, i);
                        ASSERT_TRUE (std::abs (y) <= ceiling)
                            << c.name << " at " << rate << " Hz, peak " << peak << ": " << y << " at " << i;
                    }
            for (int ch = 0; ch < 2; ++ch)
            {
                auto want = sineAmplitudeAtEnd (expected, ch, rate);
                if (c.gain)
                {
                    const auto modelled = sineAmplitude * c.gain (rate);
                    EXPECT_NEAR (want, modelled, 0.02 * modelled + 1.0e-4 * sineAmplitude)
                        << c.name << " at " << rate << " Hz without noise, channel " << ch;
                    want = modelled;
                }
                const auto got = sineAmplitudeAtEnd (recovered, ch, rate);
                // 2 % of the level, or -80 dB below the input's sine where the slot lets little through.
                EXPECT_NEAR (got, want, 0.02 * want + 1.0e-4 * sineAmplitude)
                    << c.name << " at " << rate << " Hz after noise peaking at " << peak << ", channel "
                    << ch;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P (EveryRateAndType, ExtremeSettings,
                          ::testing::Combine (::testing::Values (8000.0, 22050.0, 32000.0, 44100.0, 48000.0,
                                                                 88200.0, 96000.0, 192000.0, 384000.0),
                                              ::testing::ValuesIn (everyType())),
                          caseName);
