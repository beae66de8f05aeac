#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// Every kernel is compiled for three instruction sets, and one choice, made once at start-up, says which
// of them runs: the widest the processor has, or a narrower one forced through the environment variable
// CORVANE_SIMD (baseline, avx2 or avx512), so that every variant can be tested on any machine.
//
// - baseline: x86-64 (SSE2), 4 floats to a register; the only variant on other processors.
// - avx2: the x86-64-v3 features, 8 floats to a register.
// - avx512: the x86-64-v4 features, 16 floats to a register; with AVX512F alone the compiler would fall
//   back to scalar code for vector comparisons, hence the whole set.
//
// The features are spelled out rather than named as a level, so that every supported compiler takes
// them. Every variant rounds alike, because the build never fuses a multiply and an add.
//
// A kernel is a class with a static member template `run<Isa>`, marked [[gnu::always_inline]], whose
// body is written once; Isa::floatLanes is the register width in floats, for kernels whose vectors
// follow it (wider vectors would have their selections taken apart into scalar code). runKernel<Kernel>
// calls the chosen variant: one choice per call, never per sample.
#if defined(__x86_64__) || defined(__i386__)
#define EXL_HAS_X86_VARIANTS 1
#define EXL_AVX2_FEATURES "avx,avx2,fma,bmi,bmi2,f16c,lzcnt,movbe,xsave,popcnt,sse3,ssse3,sse4.1,sse4.2"
#define EXL_TARGET_AVX2 gnu::target (EXL_AVX2_FEATURES)
#define EXL_TARGET_AVX512 gnu::target (EXL_AVX2_FEATURES ",avx512f,avx512bw,avx512cd,avx512dq,avx512vl")
#else
#define EXL_HAS_X86_VARIANTS 0
#endif

namespace exl::dsp
{
enum class InstructionSet
{
    baseline,
    avx2,
    avx512
};

struct Baseline
{
    static constexpr InstructionSet set = InstructionSet::baseline;
    static constexpr std::size_t floatLanes = 4;
};

struct Avx2
{
    static constexpr InstructionSet set = InstructionSet::avx2;
    static constexpr std::size_t floatLanes = 8;
};

struct Avx512
{
    static constexpr InstructionSet set = InstructionSet::avx512;
    static constexpr std::size_t floatLanes = 16;
};

// The name CORVANE_SIMD takes for the set, and the set of a name (none for an unknown name).
[[nodiscard]] std::string_view nameOf (InstructionSet set) noexcept;
[[nodiscard]] std::optional<InstructionSet> instructionSetNamed (std::string_view name) noexcept;

// The widest set this processor (and its operating system) runs.
[[nodiscard]] InstructionSet bestSupportedInstructionSet() noexcept;

// What runs for a request (the variable's value, or null when it is not set) on a processor whose best
// set is `best`: the requested set when the processor has it, otherwise `best`. An unknown or too wide
// request is written to the error stream, once, by the choice at start-up.
[[nodiscard]] InstructionSet chooseInstructionSet (const char* request, InstructionSet best) noexcept;

// The set every kernel runs, chosen before main from the processor and CORVANE_SIMD. Any thread.
[[nodiscard]] InstructionSet activeInstructionSet() noexcept;

namespace instruction_set_detail
{
#if EXL_HAS_X86_VARIANTS
    template <typename Kernel, typename... Args>
    [[EXL_TARGET_AVX512]] void runAvx512 (Args&&... args) noexcept
    {
        Kernel::template run<Avx512> (static_cast<Args&&> (args)...);
    }

    template <typename Kernel, typename... Args>
    [[EXL_TARGET_AVX2]] void runAvx2 (Args&&... args) noexcept
    {
        Kernel::template run<Avx2> (static_cast<Args&&> (args)...);
    }
#endif

    template <typename Kernel, typename... Args>
    void runBaseline (Args&&... args) noexcept
    {
        Kernel::template run<Baseline> (static_cast<Args&&> (args)...);
    }
} // namespace instruction_set_detail

// Kernel::run<Isa> (args...) for the active instruction set.
template <typename Kernel, typename... Args>
void runKernel (Args&&... args) noexcept
{
#if EXL_HAS_X86_VARIANTS
    switch (activeInstructionSet())
    {
        case InstructionSet::avx512:
            instruction_set_detail::runAvx512<Kernel> (static_cast<Args&&> (args)...);
            return;
        case InstructionSet::avx2:
            instruction_set_detail::runAvx2<Kernel> (static_cast<Args&&> (args)...);
            return;
        case InstructionSet::baseline:
            break;
    }
#endif
    instruction_set_detail::runBaseline<Kernel> (static_cast<Args&&> (args)...);
}
} // namespace exl::dsp
