#include <exl_dsp/exl_dsp.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
using exl::dsp::InstructionSet;

TEST (InstructionSet, ARequestIsMetUpToWhatTheProcessorHas)
{
    struct Case
    {
        const char* request;
        InstructionSet best;
        InstructionSet expected;
    };
    const Case cases[] = {
        { nullptr, InstructionSet::avx512, InstructionSet::avx512 },
        { nullptr, InstructionSet::baseline, InstructionSet::baseline },
        { "baseline", InstructionSet::avx512, InstructionSet::baseline },
        { "avx2", InstructionSet::avx512, InstructionSet::avx2 },
        { "avx512", InstructionSet::avx512, InstructionSet::avx512 },
        // Asking for more than the processor has gives the best it has.
        { "avx512", InstructionSet::avx2, InstructionSet::avx2 },
        { "avx2", InstructionSet::baseline, InstructionSet::baseline },
        // An unknown name is ignored.
        { "", InstructionSet::avx2, InstructionSet::avx2 },
        { "AVX2", InstructionSet::avx512, InstructionSet::avx512 },
        { "sse", InstructionSet::avx2, InstructionSet::avx2 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (exl::dsp::chooseInstructionSet (c.request, c.best), c.expected)
            << (c.request == nullptr ? "(unset)" : c.request) << " on " << exl::dsp::nameOf (c.best);
}

TEST (InstructionSet, NamesAreTheOnesTheVariableTakes)
{
    for (const auto set : { InstructionSet::baseline, InstructionSet::avx2, InstructionSet::avx512 })
        EXPECT_EQ (exl::dsp::instructionSetNamed (exl::dsp::nameOf (set)), set);
    EXPECT_EQ (exl::dsp::nameOf (InstructionSet::avx2), "avx2");
}

// Run by ctest with CORVANE_SIMD set to each narrower set, so that the other tests of that run are known
// to exercise it; without the variable, the widest set of this processor runs.
TEST (InstructionSet, KernelsRunTheSetForcedThroughTheEnvironment)
{
    const auto* forced = std::getenv ("CORVANE_SIMD");
    const auto best = exl::dsp::bestSupportedInstructionSet();
    const auto active = exl::dsp::activeInstructionSet();
    if (forced == nullptr)
    {
        EXPECT_EQ (active, best);
        return;
    }
    const auto requested = exl::dsp::instructionSetNamed (forced);
    ASSERT_TRUE (requested.has_value()) << forced;
    EXPECT_EQ (active, std::min (*requested, best));
    EXPECT_LE (active, best);
}
} // namespace
