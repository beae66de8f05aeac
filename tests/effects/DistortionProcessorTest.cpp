#include "effects/DistortionProcessor.h"
#include "effects/DistortionTypeLuts.h"
#include "effects/VoiceSet.h"
#include "reference/ReferenceShapers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using cvl::DistortionType;

namespace
{
using cvl::reference::ReferenceShaper;

// The reference names the shapes in the order of the production enumeration.
cvl::reference::Shape shapeOf (DistortionType type) { return static_cast<cvl::reference::Shape> (type); }

// The plain model of a type at an amount, with the production's measured level for the folding shapes:
// the tables are production data that the model does not have (the test below checks them apart).
ReferenceShaper modelOf (DistortionType type, float amount)
{
    ReferenceShaper reference{ shapeOf (type), amount };
    if (const auto* table = cvl::DistortionTypeLuts::find (type))
        reference.level = cvl::DistortionTypeLuts::lookUp (*table, amount);
    return reference;
}

// How far the processor may be from the plain model, as a share of the two terms x (1 - m) and m y it
// adds. Where the processor does the model's own float arithmetic, nothing. SoftClip computes tanh and
// the power in double precision and rounds each once, the model calls std::tanh and std::pow in float,
// which are off by up to two units in the last place now and then: a few float ulps of y in all.
// Sine computes sin in double precision, the model std::sin in float: at most one float ulp of y.
float allowedShare (DistortionType type)
{
    switch (type)
    {
        case DistortionType::SoftClip:
            return 1.0e-6f;
        case DistortionType::Sine:
            return 0x1p-22f;
        case DistortionType::Bitcrush:
        case DistortionType::SampleAndHold:
        case DistortionType::HardClip:
        case DistortionType::Rectify:
            break;
    }
    return 0.0f;
}

// The processor's sample against the model's for the input x: the same bits (or both NaN) where the
// arithmetic is the same, otherwise within the type's share of the terms.
::testing::AssertionResult matchesModel (DistortionType type, float actual, float x, float mix, float shaped)
{
    const auto expected = x * (1.0f - mix) + mix * shaped;
    if (std::isnan (actual) && std::isnan (expected))
        return ::testing::AssertionSuccess();
    if (std::bit_cast<std::uint32_t> (actual) == std::bit_cast<std::uint32_t> (expected))
        return ::testing::AssertionSuccess();
    const auto bound = allowedShare (type) * (std::abs (x * (1.0f - mix)) + std::abs (mix * shaped));
    if (std::isfinite (expected) && std::abs (actual - expected) <= bound)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " instead of " << expected << " (input " << x << ")";
}

float testSignal (std::size_t n)
{
    return 1.2f * std::sin (0.0173f * static_cast<float> (n)) * std::cos (0.0031f * static_cast<float> (n));
}
} // namespace

// Blocks of every length class: one sample, fewer than a vector, a few vectors and a rest, whole blocks.
TEST (DistortionProcessor, EveryTypeFollowsItsPlainFormula)
{
    const float amounts[] = { 0.0f, 0.005f, 0.37f, 0.5f, 1.0f };
    const float mixes[] = { 1.0f, 0.3f };
    const std::size_t blockLengths[] = { 512, 1, 7, 77, 100, 512 };

    for (std::size_t t = 0; t < cvl::DistortionProcessor::numTypes; ++t)
        for (const auto amount : amounts)
            for (const auto mix : mixes)
            {
                const auto type = static_cast<DistortionType> (t);
                cvl::DistortionProcessor processor;
                processor.setSampleRate (48000.0);
                processor.setType (type);
                processor.setVoice (0, amount, mix);
                processor.setVoice (1, amount, 0.0f); // dry: passes its input unchanged
                auto reference = modelOf (type, amount);
                std::size_t start = 0;
                for (const auto length : blockLengths)
                {
                    cvl::test::VoiceSet voices (2, length);
                    for (std::size_t i = 0; i < length; ++i)
                        voices.buffers[0][i] = voices.buffers[1][i] = testSignal (start + i);
                    const auto input = voices.buffers[0];
                    auto view = voices.view();
                    processor.process (view);
                    for (std::size_t i = 0; i < length; ++i)
                    {
                        const auto x = input[i];
                        ASSERT_TRUE (
                            matchesModel (type, voices.buffers[0][i], x, mix, reference.shape (x, start + i)))
                            << cvl::ParameterHelpers::enumName (type) << ", amount " << amount << ", mix "
                            << mix << ", sample " << start + i;
                        ASSERT_EQ (voices.buffers[1][i], x);
                    }
                    start += length;
                }
            }
}

// NaN, the infinities, values whose drive overflows or whose sine lies beyond the vector reduction, and
// the tiny ones, spread over a vector and a rest: nothing crashes, and each gives what the model gives.
TEST (DistortionProcessor, NonFiniteAndHugeInputsGiveWhatThePlainModelGives)
{
    constexpr auto infinity = std::numeric_limits<float>::infinity();
    const std::vector<float> inputs = { std::numeric_limits<float>::quiet_NaN(),
                                        infinity,
                                        -infinity,
                                        std::numeric_limits<float>::max(),
                                        -3.0e38f,
                                        1.0e30f,
                                        -1.0e7f,
                                        2.0e5f,
                                        0.25f,
                                        1.0e-40f,
                                        -0.0f,
                                        0.0f,
                                        -0.75f };
    const float amounts[] = { 0.0f, 0.5f, 1.0f };
    const float mixes[] = { 1.0f, 0.3f };
    for (std::size_t t = 0; t < cvl::DistortionProcessor::numTypes; ++t)
        for (const auto amount : amounts)
            for (const auto mix : mixes)
            {
                const auto type = static_cast<DistortionType> (t);
                cvl::DistortionProcessor processor;
                processor.setType (type);
                processor.setVoice (0, amount, mix);
                auto reference = modelOf (type, amount);
                cvl::test::VoiceSet voices (1, inputs.size());
                voices.buffers[0] = inputs;
                auto view = voices.view();
                processor.process (view);
                for (std::size_t i = 0; i < inputs.size(); ++i)
                    EXPECT_TRUE (matchesModel (type, voices.buffers[0][i], inputs[i], mix,
                                               reference.shape (inputs[i], i)))
                        << cvl::ParameterHelpers::enumName (type) << ", amount " << amount << ", mix " << mix;
            }
}

// The measured levels of the folding shapes against the model's: the sine's table entries and the
// rectifier's 1 / drive, which the table follows to within 0.00006.
TEST (DistortionProcessor, CompensationTablesFollowTheModelsLevels)
{
    struct Case
    {
        DistortionType type;
        float relativeTolerance;
    };
    const Case cases[] = { { DistortionType::Sine, 1.0e-6f }, { DistortionType::Rectify, 6.0e-5f } };
    const float amounts[] = { 0.0f, 0.005f, 0.5f, 1.0f };
    for (const auto& c : cases)
        for (const auto amount : amounts)
        {
            const ReferenceShaper model{ shapeOf (c.type), amount };
            const auto expected = c.type == DistortionType::Sine ? model.sineLevel() : model.rectifyLevel();
            const auto measured =
                cvl::DistortionTypeLuts::lookUp (*cvl::DistortionTypeLuts::find (c.type), amount);
            EXPECT_NEAR (measured, expected, c.relativeTolerance * expected)
                << cvl::ParameterHelpers::enumName (c.type) << " at " << amount;
        }
}

TEST (DistortionProcessor, KnownPointsOfTheShapes)
{
    struct Case
    {
        DistortionType type;
        float amount, x, expected;
    };
    const Case cases[] = {
        { DistortionType::Bitcrush, 1.0f, 0.1f, 0.0f },    { DistortionType::Bitcrush, 1.0f, 0.2f, 0.25f },
        { DistortionType::Bitcrush, 1.0f, -0.2f, -0.25f }, { DistortionType::HardClip, 1.0f, 0.019f, 0.95f },
        { DistortionType::HardClip, 1.0f, 0.021f, 1.0f },  { DistortionType::HardClip, 1.0f, -0.5f, -1.0f },
        { DistortionType::Rectify, 0.0f, -0.3f, 0.3f },    { DistortionType::Rectify, 0.0f, 0.3f, 0.3f },
    };
    for (const auto& c : cases)
    {
        cvl::DistortionProcessor processor;
        processor.setType (c.type);
        processor.setVoice (0, c.amount, 1.0f);
        cvl::test::VoiceSet voices (1, 1);
        voices.buffers[0][0] = c.x;
        auto view = voices.view();
        processor.process (view);
        EXPECT_NEAR (voices.buffers[0][0], c.expected, 1.0e-6f)
            << cvl::ParameterHelpers::enumName (c.type) << " at " << c.x;
    }
}

// The hold keeps its phase through a dry stretch and through a switch to another type and back.
TEST (DistortionProcessor, SampleAndHoldRunsOnWhileDryAndWhileSwitchedAway)
{
    cvl::DistortionProcessor processor;
    processor.setType (DistortionType::SampleAndHold);
    ReferenceShaper reference{ cvl::reference::Shape::SampleAndHold, 0.5f };
    std::size_t start = 0;
    const std::pair<DistortionType, float> blocks[] = { { DistortionType::SampleAndHold, 0.0f },
                                                        { DistortionType::SampleAndHold, 1.0f },
                                                        { DistortionType::SoftClip, 1.0f },
                                                        { DistortionType::SampleAndHold, 1.0f } };
    std::size_t heldStart = 0; // samples the sample-and-hold instance has seen
    for (const auto& [type, mix] : blocks)
    {
        processor.setType (type);
        processor.setVoice (0, 0.5f, mix);
        cvl::test::VoiceSet voices (1, 100);
        for (std::size_t i = 0; i < 100; ++i)
            voices.buffers[0][i] = testSignal (start + i);
        auto view = voices.view();
        processor.process (view);
        if (type == DistortionType::SampleAndHold)
        {
            for (std::size_t i = 0; i < 100; ++i)
            {
                const auto x = testSignal (start + i);
                const auto expected = x * (1.0f - mix) + mix * reference.shape (x, heldStart + i);
                ASSERT_EQ (voices.buffers[0][i], expected) << "sample " << start + i;
            }
            heldStart += 100;
        }
        start += 100;
    }
}

// Beyond +-1 no shape grows with its input: each stays within what it reaches inside +-1 (the soft
// clip within its make-up 1 + 3a, which its saturation approaches, the sine within its level), for hot
// inputs and huge ones, so that two shapers in series cannot multiply a hot signal up (1.3 through two
// soft clips at amount 1 once came out near 1e21). The mix is 1, so the dry term does not carry the input
// through. (Non-finite inputs stay non-finite through the dry term x (1 - m) alone: the slot's caller
// keeps them out.)
TEST (DistortionProcessor, EveryTypeIsBoundedBeyondUnitInputs)
{
    std::vector<float> hot = {
        1.0f, 1.0001f, 1.2f, 1.3f, 1.5f, 2.0f, 4.0f, 100.0f, 2.0e5f, 1.0e30f, 3.4e38f
    };
    const auto positives = hot.size();
    for (std::size_t i = 0; i < positives; ++i)
        hot.push_back (-hot[i]);
    std::vector<float> inside;
    for (int i = -2000; i <= 2000; ++i)
        inside.push_back (static_cast<float> (i) / 2000.0f);

    const auto run = [] (cvl::DistortionProcessor& processor, const std::vector<float>& input)
    {
        cvl::test::VoiceSet voices (1, input.size());
        voices.buffers[0] = input;
        auto view = voices.view();
        processor.process (view);
        return voices.buffers[0];
    };
    for (std::size_t t = 0; t < cvl::DistortionProcessor::numTypes; ++t)
        for (const auto amount : { 0.0f, 0.5f, 1.0f })
        {
            const auto type = static_cast<DistortionType> (t);
            cvl::DistortionProcessor processor;
            processor.setType (type);
            processor.setVoice (0, amount, 1.0f);
            auto bound = 0.0f;
            for (const auto y : run (processor, inside))
                bound = std::max (bound, std::abs (y));
            if (type == DistortionType::SoftClip)
                bound = 1.0f + 3.0f * amount;
            if (type == DistortionType::Sine)
                bound = *modelOf (type, amount).level;
            if (type == DistortionType::SampleAndHold) // it takes only some of the ramp's samples
                bound = 1.0f;
            const auto output = run (processor, hot);
            for (std::size_t i = 0; i < hot.size(); ++i)
                EXPECT_TRUE (std::abs (output[i]) <= bound)
                    << cvl::ParameterHelpers::enumName (type) << ", amount " << amount << ": " << hot[i]
                    << " gives " << output[i] << ", beyond " << bound;

            // Two in series at once: a hot signal stays where one shaper leaves it.
            auto twice = run (processor, run (processor, hot));
            for (std::size_t i = 0; i < hot.size(); ++i)
                EXPECT_TRUE (std::abs (twice[i]) <= bound)
                    << cvl::ParameterHelpers::enumName (type) << ", amount " << amount
                    << ", twice: " << hot[i] << " gives " << twice[i];
        }
}
