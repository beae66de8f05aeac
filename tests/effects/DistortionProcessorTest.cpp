#include "effects/DistortionProcessor.h"
#include "effects/DistortionAlgorithms.h"
#include "effects/VoiceSet.h"
#include "reference/ReferenceShapers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

using cvl::DistortionType;

namespace
{
using cvl::reference::ReferenceShaper;

// The reference names the shapes in the order of the production enumeration.
cvl::reference::Shape shapeOf (DistortionType type) { return static_cast<cvl::reference::Shape> (type); }

// The rectifier's table follows 1 / drive to within 0.00006.
float tolerance (const ReferenceShaper& reference, float x, float mix)
{
    return reference.type == cvl::reference::Shape::Rectify
               ? 6.0e-5f * std::abs (reference.drive() * x) * mix + 1.0e-6f
               : 2.0e-5f;
}

float testSignal (std::size_t n)
{
    return 1.2f * std::sin (0.0173f * static_cast<float> (n)) * std::cos (0.0031f * static_cast<float> (n));
}
} // namespace

TEST (DistortionProcessor, EveryTypeFollowsItsPlainFormula)
{
    const float amounts[] = { 0.0f, 0.005f, 0.5f, 1.0f };
    const float mixes[] = { 1.0f, 0.3f };
    const std::size_t blockLengths[] = { 512, 100, 77, 512 };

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
                ReferenceShaper reference{ shapeOf (type), amount };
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
                        const auto expected = x * (1.0f - mix) + mix * reference.shape (x, start + i);
                        ASSERT_NEAR (voices.buffers[0][i], expected, tolerance (reference, x, mix))
                            << cvl::ParameterHelpers::enumName (type) << ", amount " << amount << ", mix "
                            << mix << ", sample " << start + i;
                        ASSERT_EQ (voices.buffers[1][i], x);
                    }
                    start += length;
                }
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
                ASSERT_FLOAT_EQ (voices.buffers[0][i], expected) << "sample " << start + i;
            }
            heldStart += 100;
        }
        start += 100;
    }
}

TEST (DistortionAlgorithms, RoundingFromTruncationIsTheLibraryRoundForEveryKindOfValue)
{
    const float special[] = { 0.0f,
                              -0.0f,
                              0.5f,
                              -0.5f,
                              1.5f,
                              -1.5f,
                              2.5f,
                              -2.5f,
                              0.49999997f,
                              -0.49999997f,
                              8388607.5f,
                              8388608.0f,
                              1.0e30f,
                              -1.0e30f,
                              1.0e-40f,
                              -1.0e-40f,
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity() };
    for (const auto x : special)
    {
        const auto expected = std::round (x);
        const auto actual = cvl::roundHalfAwayFromZero (x);
        EXPECT_EQ (std::bit_cast<std::uint32_t> (actual), std::bit_cast<std::uint32_t> (expected)) << x;
    }
    EXPECT_TRUE (std::isnan (cvl::roundHalfAwayFromZero (std::numeric_limits<float>::quiet_NaN())));
    // From -70 to 70 in steps of 2^-12, the range the crusher's levels reach.
    for (auto x = -70.0f; x <= 70.0f; x += 1.0f / 4096.0f)
        ASSERT_EQ (std::bit_cast<std::uint32_t> (cvl::roundHalfAwayFromZero (x)),
                   std::bit_cast<std::uint32_t> (std::round (x)))
            << x;
}
