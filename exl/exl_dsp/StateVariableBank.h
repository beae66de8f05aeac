#pragma once

#include "Lanes.h"
#include "Stage.h"

#include <cstdint>
#include <span>

namespace exl::dsp
{
// Up to 16 cascades of up to four state-variable sections, one cascade per lane (voice), run side by
// side: the sample loop is outside, the lanes inside, and every state and coefficient is kept in
// vectors of four lanes, so that each step is one vector operation per group of four voices. Each lane
// computes, bit for bit, what a Stage with the same targets computes: the same operations in the same
// order, in double precision, with each coefficient gliding linearly over the configured steps.
// Audio thread only; nothing here allocates.
class StateVariableBank
{
public:
    using Values = StateVariableCoefficients::Values;

    static constexpr std::size_t maxLanes = 16;
    static constexpr std::size_t maxStages = Stage::maximumCount;

    // `initialStages` sections run until setNumStages is called (0 passes every lane through).
    explicit StateVariableBank (std::size_t initialStages = 1) noexcept;

    // Glide length in samples for every section; current values jump to their targets.
    void setGlideSteps (int steps) noexcept;
    // 1 ... 4 sections; sections that join start from zero state and zero targets and take each lane's
    // first targets at once (there is nothing to glide from); after that they glide like every other.
    void setNumStages (std::size_t count) noexcept;
    // New targets for one section of one lane; a target unchanged within rounding keeps its glide.
    void setTargets (std::size_t lane, std::size_t stage, const Values& targets) noexcept;
    // Zero integrator states; coefficients are kept.
    void reset() noexcept;

    // Runs the first voices.size() lanes (at most 16) through the cascade, each buffer in place;
    // lanes above them are left exactly as they are. A lane whose state has run away (runawayLevel)
    // starts again from zero state first, in every section, keeping its coefficients.
    void process (std::span<float* const> voices, std::size_t numSamples) noexcept;

    [[nodiscard]] std::size_t getNumStages() const noexcept { return numStages; }
    [[nodiscard]] double getState1 (std::size_t stage, std::size_t lane) const noexcept;
    [[nodiscard]] double getState2 (std::size_t stage, std::size_t lane) const noexcept;
    [[nodiscard]] Values getTargets (std::size_t stage, std::size_t lane) const noexcept;
    [[nodiscard]] bool isGliding (std::size_t stage, std::size_t lane) const noexcept;

    // Four lanes of doubles; the compiler maps them to whatever vector registers the target has.
    using Doubles = exl::dsp::Lanes<4>::Doubles;
    static constexpr std::size_t lanesPerGroup = 4;
    static constexpr std::size_t maxGroups = maxLanes / lanesPerGroup;

private:
    // g, R, c_hp, c_bp, c_lp
    static constexpr std::size_t numCoefficients = 5;
    // Samples per transposed chunk: small enough that a chunk of 16 lanes stays in the first cache.
    static constexpr std::size_t chunkLength = 64;

    struct Glide
    {
        Doubles current{}, step{}, target{}, remaining{};
    };

    struct Group
    {
        Doubles s1{}, s2{};
        std::array<Glide, numCoefficients> coefficients{};
    };

    struct Section
    {
        std::array<Group, maxGroups> groups{};
        int configuredSteps = 0;
        std::uint32_t joiningLanes = 0; // bit l: lane l takes its next targets at once
    };

    using Quad = exl::dsp::Lanes<4>::Floats;
    using LaneMask = LaneBits<Doubles>;
    static constexpr Doubles zeroLanes{};
    // Runs the bank for the chosen instruction set.
    struct Process;

    [[gnu::always_inline]] inline void transposeIn (const std::array<const float*, lanesPerGroup>& in,
                                                    std::size_t group, std::size_t length) noexcept;
    [[gnu::always_inline]] inline void transposeOut (const std::array<float*, lanesPerGroup>& out,
                                                     std::size_t group, std::size_t length) noexcept;
    struct GlideSpan
    {
        std::size_t longest = 0, shortest = 0;
    };

    [[gnu::always_inline]] inline void run (std::span<float* const> voices, std::size_t numSamples) noexcept;
    [[gnu::always_inline]] inline void runChunk (std::size_t numGroups, std::size_t numSamples) noexcept;
    void recoverRunaways (std::size_t numLanes) noexcept;
    [[nodiscard]] GlideSpan glideSpan (std::size_t stage, std::size_t numGroups) const noexcept;
    // Parts of run, inlined into each of its versions for the instruction sets.
    [[gnu::always_inline]] inline void glideFreely (Section& section, std::size_t numGroups, std::size_t from,
                                                    std::size_t count) noexcept;
    [[gnu::always_inline]] inline void glideOneStep (Section& section, std::size_t numGroups,
                                                     std::size_t at) noexcept;
    [[gnu::always_inline]] inline void runSteady (Section& section, std::size_t numGroups, std::size_t from,
                                                  std::size_t to) noexcept;

    std::array<Section, maxStages> sections{};
    std::size_t numStages = 1;
    int glideSteps = 0;
    std::array<Doubles, chunkLength * maxGroups> chunk{};
};
} // namespace exl::dsp
