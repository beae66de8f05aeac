#include "reference/ReferenceFilters.h"

#include <exl_dsp/exl_dsp.h>
#include <gtest/gtest.h>

#include <random>

namespace
{
using cvl::reference::Section;
using exl::dsp::StateVariableBank;

// A random stable design: a low pass somewhere between 30 Hz and 18 kHz.
Section randomDesign (std::mt19937& random)
{
    std::uniform_real_distribution<double> hz (30.0, 18000.0);
    return cvl::reference::butterworth (cvl::reference::FilterType::LowPass, hz (random), 48000.0, 1).front();
}

StateVariableBank::Values targetsOf (const Section& design)
{
    return exl::dsp::StateVariableCoefficients::fromDirectForm (design.first, design.second);
}
} // namespace

// Every lane is its own cascade: sections with the same targets in the plain model give the same
// samples, whatever the number of lanes, the block lengths and the glides in flight. While coefficients
// glide, the bank does the section's own arithmetic, bit for bit; once they hold still it runs the
// section's state-space map, which rounds differently in double precision by parts in 10^16, far below
// what a float sample resolves, so the samples here are still equal bit for bit.
TEST (StateVariableBank, EveryLaneComputesExactlyWhatOnePlainCascadeComputes)
{
    for (const std::size_t lanes : { 1u, 3u, 4u, 5u, 16u })
        for (const std::size_t stages : { 1u, 2u, 4u })
        {
            std::mt19937 random (static_cast<unsigned> (lanes * 10 + stages));
            StateVariableBank bank;
            bank.setNumStages (stages);
            bank.setGlideSteps (240);
            std::vector<cvl::reference::VoiceCascade> plain (lanes);
            for (auto& cascade : plain)
            {
                cascade.setStages (stages);
                cascade.setSampleRate (48000.0);
            }

            std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
            for (const std::size_t length : { 64u, 100u, 1u, 511u, 0u, 300u })
            {
                for (std::size_t lane = 0; lane < lanes; ++lane)
                {
                    std::vector<Section> sections;
                    for (std::size_t s = 0; s < stages; ++s)
                    {
                        sections.push_back (randomDesign (random));
                        bank.setTargets (lane, s, targetsOf (sections.back()));
                    }
                    plain[lane].design (sections);
                }

                std::vector<std::vector<float>> buffers (lanes, std::vector<float> (length));
                for (auto& buffer : buffers)
                    for (auto& x : buffer)
                        x = noise (random);
                auto expected = buffers;
                std::vector<float*> pointers;
                for (auto& buffer : buffers)
                    pointers.push_back (buffer.data());
                bank.process (pointers, length);
                for (std::size_t lane = 0; lane < lanes; ++lane)
                    for (auto& x : expected[lane])
                        x = plain[lane].process (x);
                for (std::size_t lane = 0; lane < lanes; ++lane)
                    ASSERT_EQ (buffers[lane], expected[lane])
                        << lanes << " lanes, " << stages << " stages, lane " << lane;
            }
        }
}

// A second of noise through steady sections at the ends of the range, where the state-space map's
// entries lie closest to 1 (20 Hz) and its gains are largest (near half the rate): no drift away from
// the plain section builds up. The map rounds differently, so the samples may differ in their last
// bits: within 1e-6 of full scale.
TEST (StateVariableBank, SteadySectionsStayOnThePlainSectionOverLongRunsAtTheEndsOfTheRange)
{
    using cvl::reference::FilterType;
    const std::pair<FilterType, double> designs[] = {
        { FilterType::LowPass, 20.0 },     { FilterType::HighPass, 20.0 },
        { FilterType::BandPass, 20.0 },    { FilterType::LowPass, 20000.0 },
        { FilterType::HighPass, 20000.0 }, { FilterType::BandStop, 20000.0 },
    };
    constexpr double rate = 44100.0;
    for (const auto& [type, hz] : designs)
    {
        const auto sections = cvl::reference::butterworth (type, hz, rate, 2);
        StateVariableBank bank;
        bank.setNumStages (sections.size());
        bank.setGlideSteps (static_cast<int> (std::floor (0.005 * rate)));
        cvl::reference::VoiceCascade plain;
        plain.setStages (sections.size());
        plain.setSampleRate (rate);
        plain.design (sections);
        for (std::size_t s = 0; s < sections.size(); ++s)
            bank.setTargets (0, s, targetsOf (sections[s]));

        std::mt19937 random (5);
        std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
        std::vector<float> block (512);
        float* pointer = block.data();
        for (int b = 0; b < 86; ++b)
        {
            for (auto& x : block)
                x = noise (random);
            auto expected = block;
            bank.process ({ &pointer, 1 }, block.size());
            for (auto& x : expected)
                x = plain.process (x);
            for (std::size_t i = 0; i < block.size(); ++i)
                ASSERT_NEAR (block[i], expected[i], 1.0e-6f) << hz << " Hz, block " << b << ", sample " << i;
        }
    }
}

TEST (StateVariableBank, LanesAboveTheProcessedOnesKeepTheirStateAndGlides)
{
    StateVariableBank bank;
    bank.setGlideSteps (240);
    std::mt19937 random (7);
    for (std::size_t lane = 0; lane < StateVariableBank::maxLanes; ++lane)
        bank.setTargets (lane, 0, targetsOf (randomDesign (random)));

    std::vector<std::vector<float>> buffers (StateVariableBank::maxLanes, std::vector<float> (150, 0.5f));
    std::vector<float*> pointers;
    for (auto& buffer : buffers)
        pointers.push_back (buffer.data());
    bank.process (pointers, 100);

    std::vector<double> s1, s2;
    for (std::size_t lane = 0; lane < StateVariableBank::maxLanes; ++lane)
    {
        s1.push_back (bank.getState1 (0, lane));
        s2.push_back (bank.getState2 (0, lane));
    }
    // Six lanes: the second group is half used, the third and fourth not at all. The processed lanes
    // finish their 240-step glides; the others stay 100 steps in.
    bank.process (std::span<float* const> (pointers.data(), 6), 150);
    for (std::size_t lane = 0; lane < StateVariableBank::maxLanes; ++lane)
    {
        const bool processed = lane < 6;
        EXPECT_EQ (bank.getState1 (0, lane) != s1[lane], processed) << lane;
        EXPECT_EQ (bank.getState2 (0, lane) != s2[lane], processed) << lane;
        EXPECT_EQ (bank.isGliding (0, lane), ! processed) << lane;
    }
}

TEST (StateVariableBank, JoiningSectionsStartFromZeroAndTakeTheirFirstTargetsAtOnce)
{
    StateVariableBank bank;
    bank.setGlideSteps (240);
    std::mt19937 random (11);
    const auto first = targetsOf (randomDesign (random));
    bank.setTargets (0, 0, first);
    std::vector<float> samples (64, 1.0f);
    float* pointer = samples.data();
    bank.process ({ &pointer, 1 }, 64);

    bank.setNumStages (2);
    EXPECT_EQ (bank.getState1 (1, 0), 0.0);
    EXPECT_EQ (bank.getState2 (1, 0), 0.0);
    bank.setTargets (0, 1, first);
    EXPECT_FALSE (bank.isGliding (1, 0));
    EXPECT_TRUE (bank.isGliding (0, 0));
}

// A section that joins takes its first targets at once, and from then on every section glides alike:
// a later design is reached over the configured steps in each of them, not at once in the joined ones.
TEST (StateVariableBank, JoinedSectionsGlideToEveryLaterDesignLikeTheFirst)
{
    StateVariableBank bank;
    bank.setGlideSteps (240);
    bank.setNumStages (4);
    std::mt19937 random (13);
    for (std::size_t s = 0; s < 4; ++s)
        bank.setTargets (0, s, targetsOf (randomDesign (random)));
    for (std::size_t s = 1; s < 4; ++s)
        EXPECT_FALSE (bank.isGliding (s, 0)) << s;

    std::vector<float> samples (300, 0.25f);
    float* pointer = samples.data();
    bank.process ({ &pointer, 1 }, 300);
    const auto next = targetsOf (randomDesign (random));
    for (std::size_t s = 0; s < 4; ++s)
        bank.setTargets (0, s, next);
    bank.process ({ &pointer, 1 }, 239);
    for (std::size_t s = 0; s < 4; ++s)
        EXPECT_TRUE (bank.isGliding (s, 0)) << s;
    bank.process ({ &pointer, 1 }, 1);
    for (std::size_t s = 0; s < 4; ++s)
        EXPECT_FALSE (bank.isGliding (s, 0)) << s;
}

// A lane whose state has run away (here a huge input drove it past any stable section's reach) starts again
// from zero at the next call, keeping its coefficients: from then on it computes what a fresh lane computes.
// The other lanes never notice.
TEST (StateVariableBank, ALaneThatRanAwayStartsAgainAtTheNextCall)
{
    constexpr std::size_t lanes = 6, poisoned = 3, length = 128;
    std::mt19937 random (17);
    std::vector<Section> designs;
    for (std::size_t lane = 0; lane < lanes; ++lane)
        designs.push_back (randomDesign (random));
    const auto configured = [&] (StateVariableBank& bank)
    {
        bank.setNumStages (2);
        for (std::size_t lane = 0; lane < lanes; ++lane)
            for (std::size_t s = 0; s < 2; ++s)
                bank.setTargets (lane, s, targetsOf (designs[lane]));
    };
    StateVariableBank hit, untouched, fresh;
    configured (hit);
    configured (untouched);
    configured (fresh);

    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    const auto block = [&]
    {
        std::vector<std::vector<float>> b (lanes, std::vector<float> (length));
        for (auto& buffer : b)
            for (auto& x : buffer)
                x = noise (random);
        return b;
    };
    const auto run = [] (StateVariableBank& bank, std::vector<std::vector<float>> b)
    {
        std::vector<float*> pointers;
        for (auto& buffer : b)
            pointers.push_back (buffer.data());
        bank.process (pointers, length);
        return b;
    };

    auto first = block();
    run (untouched, first);
    first[poisoned][10] = 3.4e38f;
    first[poisoned][11] = -3.4e38f;
    const auto hitOutput = run (hit, first);
    EXPECT_FALSE (std::abs (hitOutput[poisoned][20]) < 1.0e8f); // run away, or not a number at all

    // `fresh` starts here, with no history: what the restarted lane must compute.
    for (int b = 0; b < 3; ++b)
    {
        const auto input = block();
        const auto recovered = run (hit, input);
        const auto expected = run (untouched, input);
        const auto restarted = run (fresh, input);
        for (std::size_t lane = 0; lane < lanes; ++lane)
            ASSERT_EQ (recovered[lane], lane == poisoned ? restarted[lane] : expected[lane])
                << "lane " << lane << ", block " << b;
    }
}
