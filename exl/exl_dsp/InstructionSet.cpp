/*
 * Chooses once which SIMD variant every kernel runs. The choice comes from the CORVANE_SIMD
 * environment variable, capped at the widest set the processor supports. A function-local static
 * keeps the result, and a namespace-scope object forces that choice during static initialisation.
 * This way the environment is read, and any message written, before audio starts.
 */
#include "InstructionSet.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace exl::dsp
{
namespace
{
    constexpr auto variableName = "CORVANE_SIMD";
    // Indexed by the enum's value, so the order here must match InstructionSet.
    constexpr std::array<std::string_view, 3> names{ "baseline", "avx2", "avx512" };

    // Read once; the message for a request that cannot be met goes out here, before any audio runs.
    InstructionSet chooseAtStartUp() noexcept
    {
        const auto* request = std::getenv (variableName);
        const auto best = bestSupportedInstructionSet();
        const auto chosen = chooseInstructionSet (request, best);
        // Writes a message only when a request was given and something else runs. It tells an
        // unknown name apart from a set this processor lacks.
        if (request != nullptr && nameOf (chosen) != std::string_view (request))
            std::fprintf (stderr, "%s=%s: %s, running %s instead\n", variableName, request,
                          instructionSetNamed (request).has_value() ? "not available on this processor"
                                                                    : "not one of baseline, avx2, avx512",
                          nameOf (chosen).data());
        return chosen;
    }

    // Made before main, so that no audio thread ever makes it (or writes the message).
    [[maybe_unused]] const auto chosenAtStartUp = activeInstructionSet();
} // namespace

std::string_view nameOf (InstructionSet set) noexcept { return names[static_cast<std::size_t> (set)]; }

std::optional<InstructionSet> instructionSetNamed (std::string_view name) noexcept
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<InstructionSet> (i);
    return std::nullopt;
}

InstructionSet bestSupportedInstructionSet() noexcept
{
#if EXL_HAS_X86_VARIANTS
    // Must be called before the feature queries, which may run from static initialisation here.
    __builtin_cpu_init();
    const auto hasAvx2 = __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma") &&
                         __builtin_cpu_supports ("bmi") && __builtin_cpu_supports ("bmi2") &&
                         __builtin_cpu_supports ("popcnt") && __builtin_cpu_supports ("sse4.2");
    const auto hasAvx512 = hasAvx2 && __builtin_cpu_supports ("avx512f") &&
                           __builtin_cpu_supports ("avx512bw") && __builtin_cpu_supports ("avx512cd") &&
                           __builtin_cpu_supports ("avx512dq") && __builtin_cpu_supports ("avx512vl");
    // AVX-512 is accepted only on top of the full AVX2 feature list.
    return hasAvx512 ? InstructionSet::avx512 : (hasAvx2 ? InstructionSet::avx2 : InstructionSet::baseline);
#else
    return InstructionSet::baseline;
#endif
}

InstructionSet chooseInstructionSet (const char* request, InstructionSet best) noexcept
{
    if (request == nullptr)
        return best;
    const auto requested = instructionSetNamed (request);
    // Relies on the enum's order. Asking for avx512 on an avx2 machine gives avx2, while asking
    // for baseline is always allowed.
    return requested.has_value() && *requested <= best ? *requested : best;
}

InstructionSet activeInstructionSet() noexcept
{
    // Initialised once, and thread-safely, on the first call.
    static const auto chosen = chooseAtStartUp();
    return chosen;
}
} // namespace exl::dsp
