/*
 * Holds the bank's bookkeeping outside the sample loop. The setters write one lane's coefficient
 * glides, and glideSpan tells the chunk runner how many samples it can take before a glide ends.
 * recoverRunaways zeros the states of lanes that left the finite range before a run. Lane n lives
 * in group n / 4, element n % 4.
 */
#include "StateVariableBank.h"

#include <cstring>

namespace exl::dsp
{
namespace
{
    // The order must match the coefficient index k: g, r, highPass, bandPass, lowPass. getTargets
    // rebuilds Values from c[0] to c[4] in this same order.
    std::array<double StateVariableBank::Values::*, 5> valueFields() noexcept
    {
        using V = StateVariableBank::Values;
        return { &V::g, &V::r, &V::highPass, &V::bandPass, &V::lowPass };
    }
} // namespace

// A request above maxStages is clamped. 0 is kept, so process returns without touching any lane.
StateVariableBank::StateVariableBank (std::size_t initialStages) noexcept
    : numStages (std::min (initialStages, maxStages))
{
}

void StateVariableBank::setGlideSteps (int steps) noexcept
{
    glideSteps = steps;
    // Every section is changed, including those above numStages, so sections that join later share
    // the same glide length.
    for (auto& section : sections)
    {
        section.configuredSteps = steps;
        // Current values have just jumped to their targets, so a joining lane has a value to glide
        // from and no longer needs to take its next targets at once.
        section.joiningLanes = 0;
        for (auto& group : section.groups)
            for (auto& glide : group.coefficients)
            {
                glide.current = glide.target;
                glide.step = glide.remaining = zeroLanes;
            }
    }
}

void StateVariableBank::setNumStages (std::size_t count) noexcept
{
    count = std::clamp<std::size_t> (count, 1, maxStages);
    // Sets one bit per lane, so every lane of a joining section takes its first targets at once.
    constexpr auto everyLane = (std::uint32_t{ 1 } << maxLanes) - 1;
    // Only sections above the old count are reinitialised. For example, going from 2 to 4 stages
    // resets sections 2 and 3, while shrinking leaves the dropped sections' state in place.
    for (auto i = numStages; i < count; ++i)
        sections[i] = Section{ {}, glideSteps, everyLane };
    numStages = count;
}

void StateVariableBank::setTargets (std::size_t lane, std::size_t stage, const Values& targets) noexcept
{
    if (lane >= maxLanes || stage >= maxStages)
        return;
    auto& section = sections[stage];
    auto& group = section.groups[lane / lanesPerGroup];
    const auto l = static_cast<int> (lane % lanesPerGroup);
    const auto fields = valueFields();
    const auto laneBit = std::uint32_t{ 1 } << lane;
    // The lane jumps straight to its targets when gliding is off (steps <= 0) or when these are
    // its first targets since joining. The joining bit is cleared in both cases.
    const auto atOnce = section.configuredSteps <= 0 || (section.joiningLanes & laneBit) != 0;
    section.joiningLanes &= ~laneBit;
    for (std::size_t k = 0; k < numCoefficients; ++k)
    {
        auto& glide = group.coefficients[k];
        const auto value = targets.*fields[k];
        // Skipping an unchanged target keeps its step and remaining count.
        if (StateVariableCoefficients::isSameTarget (glide.target[l], value))
            continue;
        glide.target[l] = value;
        if (atOnce)
        {
            glide.current[l] = value;
            glide.step[l] = glide.remaining[l] = 0.0;
        }
        else
        {
            const auto steps = static_cast<double> (section.configuredSteps);
            glide.remaining[l] = steps;
            // For example, current 0.2, target 0.5 and 3 steps give step 0.1 and remaining 3. On
            // the last of those steps, glideOneStep sets current to the target exactly.
            glide.step[l] = (value - glide.current[l]) / steps;
        }
    }
}

// One pass over the states of the lanes about to run: a few vector comparisons per sub-block.
void StateVariableBank::recoverRunaways (std::size_t numLanes) noexcept
{
    const Doubles limit = zeroLanes + static_cast<double> (runawayLevel);
    const Doubles minusLimit = zeroLanes - static_cast<double> (runawayLevel);
    const auto numGroups = (numLanes + lanesPerGroup - 1) / lanesPerGroup;
    for (std::size_t gi = 0; gi < numGroups; ++gi)
    {
        // Doubles without a voice count as within, so that they stay exactly as they are.
        LaneMask within{};
        for (std::size_t l = 0; l < lanesPerGroup; ++l)
            within[static_cast<int> (l)] = gi * lanesPerGroup + l < numLanes ? 0 : -1;
        LaneMask finite = zeroLanes == zeroLanes;
        for (std::size_t s = 0; s < numStages; ++s)
        {
            const auto& group = sections[s].groups[gi];
            // Every comparison fails for NaN.
            finite &= (group.s1 <= limit) & (group.s1 >= minusLimit) & (group.s2 <= limit) &
                      (group.s2 >= minusLimit);
        }
        within |= finite;
        LaneMask all = within;
        // ANDs every lane into element 0. If all lanes are within range, the group's states are
        // left unwritten.
        for (std::size_t l = 1; l < lanesPerGroup; ++l)
            all[0] &= within[static_cast<int> (l)];
        if (all[0] != 0)
            continue;
        for (std::size_t s = 0; s < numStages; ++s)
        {
            auto& group = sections[s].groups[gi];
            // Only lanes that ran away restart from zero, in every section. Their coefficients and
            // glides are kept.
            group.s1 = within ? group.s1 : zeroLanes;
            group.s2 = within ? group.s2 : zeroLanes;
        }
    }
}

void StateVariableBank::reset() noexcept
{
    for (auto& section : sections)
        for (auto& group : section.groups)
            group.s1 = group.s2 = zeroLanes;
}

// The most steps any lane of the first groups still has to glide, and the fewest of those still gliding
// (0 when none is).
StateVariableBank::GlideSpan StateVariableBank::glideSpan (std::size_t stage,
                                                           std::size_t numGroups) const noexcept
{
    GlideSpan span;
    for (std::size_t g = 0; g < numGroups; ++g)
        for (const auto& glide : sections[stage].groups[g].coefficients)
            for (std::size_t l = 0; l < lanesPerGroup; ++l)
            {
                const auto remaining = static_cast<std::size_t> (glide.remaining[static_cast<int> (l)]);
                span.longest = std::max (span.longest, remaining);
                if (remaining > 0)
                    span.shortest = span.shortest == 0 ? remaining : std::min (span.shortest, remaining);
            }
    return span;
}

double StateVariableBank::getState1 (std::size_t stage, std::size_t lane) const noexcept
{
    // There is no bounds check, so the caller keeps stage below maxStages and lane below maxLanes.
    return sections[stage].groups[lane / lanesPerGroup].s1[static_cast<int> (lane % lanesPerGroup)];
}

double StateVariableBank::getState2 (std::size_t stage, std::size_t lane) const noexcept
{
    return sections[stage].groups[lane / lanesPerGroup].s2[static_cast<int> (lane % lanesPerGroup)];
}

StateVariableBank::Values StateVariableBank::getTargets (std::size_t stage, std::size_t lane) const noexcept
{
    const auto& c = sections[stage].groups[lane / lanesPerGroup].coefficients;
    const auto l = static_cast<int> (lane % lanesPerGroup);
    return { c[0].target[l], c[1].target[l], c[2].target[l], c[3].target[l], c[4].target[l] };
}

bool StateVariableBank::isGliding (std::size_t stage, std::size_t lane) const noexcept
{
    const auto l = static_cast<int> (lane % lanesPerGroup);
    for (const auto& glide : sections[stage].groups[lane / lanesPerGroup].coefficients)
        if (glide.remaining[l] > 0.0)
            return true;
    return false;
}
} // namespace exl::dsp
