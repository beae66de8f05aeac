#include "StateVariableBank.h"

#include <cstring>

namespace exl::dsp
{
namespace
{
    using Lanes = StateVariableBank::Lanes;
    using LaneMask = long long __attribute__ ((vector_size (4 * sizeof (long long))));

    constexpr Lanes zeroLanes{};

    std::array<double StateVariableBank::Values::*, 5> valueFields() noexcept
    {
        using V = StateVariableBank::Values;
        return { &V::g, &V::r, &V::highPass, &V::bandPass, &V::lowPass };
    }

    void keepWhere (Lanes& value, const Lanes& saved, const LaneMask& keep) noexcept
    {
        value = keep ? saved : value;
    }
} // namespace

StateVariableBank::StateVariableBank (std::size_t initialStages) noexcept
    : numStages (std::min (initialStages, maxStages))
{
}

void StateVariableBank::setGlideSteps (int steps) noexcept
{
    glideSteps = steps;
    for (auto& section : sections)
    {
        section.configuredSteps = steps;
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
    constexpr auto everyLane = (std::uint32_t{ 1 } << maxLanes) - 1;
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
    const auto atOnce = section.configuredSteps <= 0 || (section.joiningLanes & laneBit) != 0;
    section.joiningLanes &= ~laneBit;
    for (std::size_t k = 0; k < numCoefficients; ++k)
    {
        auto& glide = group.coefficients[k];
        const auto value = targets.*fields[k];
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
            glide.step[l] = (value - glide.current[l]) / steps;
        }
    }
}

// One pass over the states of the lanes about to run: a few vector comparisons per sub-block.
void StateVariableBank::recoverRunaways (std::size_t numLanes) noexcept
{
    const Lanes limit = zeroLanes + static_cast<double> (runawayLevel);
    const Lanes minusLimit = zeroLanes - static_cast<double> (runawayLevel);
    const auto numGroups = (numLanes + lanesPerGroup - 1) / lanesPerGroup;
    for (std::size_t gi = 0; gi < numGroups; ++gi)
    {
        // Lanes without a voice count as within, so that they stay exactly as they are.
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
        for (std::size_t l = 1; l < lanesPerGroup; ++l)
            all[0] &= within[static_cast<int> (l)];
        if (all[0] != 0)
            continue;
        for (std::size_t s = 0; s < numStages; ++s)
        {
            auto& group = sections[s].groups[gi];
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

namespace
{
    // One sample of one group of sections, from the coefficients' current values: the state-variable
    // section's own arithmetic, with its division.
    [[gnu::always_inline]] inline void tick (Lanes& x, Lanes& s1, Lanes& s2, const Lanes& g, const Lanes& r,
                                             const Lanes& highPass, const Lanes& bandPass,
                                             const Lanes& lowPass) noexcept
    {
        const Lanes hp = (x - (g + 2.0 * r) * s1 - s2) / (1.0 + 2.0 * r * g + g * g);
        const Lanes bp = g * hp + s1;
        const Lanes lp = g * bp + s2;
        s1 += 2.0 * g * hp;
        s2 += 2.0 * g * bp;
        x = highPass * hp + bandPass * bp + lowPass * lp;
    }
} // namespace

// Samples in which no glide ends: every coefficient adds its step (those that do not glide have step 0
// and sit at their targets), exactly the sum the gliding step makes.
void StateVariableBank::glideFreely (Section& section, std::size_t numGroups, std::size_t from,
                                     std::size_t count) noexcept
{
    for (auto i = from; i < from + count; ++i)
        for (std::size_t gi = 0; gi < numGroups; ++gi)
        {
            auto& group = section.groups[gi];
            auto& c = group.coefficients;
            for (auto& glide : c)
                glide.current += glide.step;
            tick (chunk[i * maxGroups + gi], group.s1, group.s2, c[0].current, c[1].current, c[2].current,
                  c[3].current, c[4].current);
        }
    const Lanes steps = zeroLanes + static_cast<double> (count);
    for (std::size_t gi = 0; gi < numGroups; ++gi)
        for (auto& glide : section.groups[gi].coefficients)
            glide.remaining = glide.remaining > zeroLanes ? glide.remaining - steps : zeroLanes;
}

// The sample in which some glide ends: a coefficient on its last step lands on its target and stops.
void StateVariableBank::glideOneStep (Section& section, std::size_t numGroups, std::size_t at) noexcept
{
    for (std::size_t gi = 0; gi < numGroups; ++gi)
    {
        auto& group = section.groups[gi];
        auto& c = group.coefficients;
        for (auto& glide : c)
        {
            const Lanes next = glide.remaining - 1.0;
            glide.remaining = next > zeroLanes ? next : zeroLanes;
            glide.current = glide.remaining > zeroLanes ? glide.current + glide.step : glide.target;
            glide.step = glide.remaining > zeroLanes ? glide.step : zeroLanes;
        }
        tick (chunk[at * maxGroups + gi], group.s1, group.s2, c[0].current, c[1].current, c[2].current,
              c[3].current, c[4].current);
    }
}

// With constant coefficients the section is a fixed linear map of its two states and its input, so it
// runs as one: y = D x + C1 s1 + C2 s2, s1' = B1 x + A11 s1 + A12 s2, s2' = B2 x + A21 s1 + A22 s2,
// the matrices formed once from the coefficients. Same section, no division per sample and a third of
// the dependency chain; it rounds differently from the state-variable form, by parts in 10^16.
void StateVariableBank::runSteady (Section& section, std::size_t numGroups, std::size_t from,
                                   std::size_t to) noexcept
{
    struct Map
    {
        Lanes d, c1, c2, b1, a11, a12, b2, a21, a22;
    };
    std::array<Map, maxGroups> maps;
    for (std::size_t gi = 0; gi < numGroups; ++gi)
    {
        const auto& c = section.groups[gi].coefficients;
        const auto& g = c[0].current;
        const auto& r = c[1].current;
        const auto& highPass = c[2].current;
        const auto& bandPass = c[3].current;
        const auto& lowPass = c[4].current;
        // hp = k x - kF s1 - k s2; bp = g hp + s1; lp = g bp + s2; s1' = s1 + 2g hp; s2' = s2 + 2g bp.
        const Lanes k = 1.0 / (1.0 + 2.0 * r * g + g * g);
        const Lanes f = g + 2.0 * r;
        const Lanes gk = g * k;
        const Lanes bandFromState1 = 1.0 - gk * f;
        const Lanes lowFromInput = g * gk;
        const Lanes lowFromState1 = g * bandFromState1;
        const Lanes lowFromState2 = 1.0 - g * gk;
        auto& map = maps[gi];
        map.d = highPass * k + bandPass * gk + lowPass * lowFromInput;
        map.c1 = bandPass * bandFromState1 + lowPass * lowFromState1 - highPass * (k * f);
        map.c2 = lowPass * lowFromState2 - highPass * k - bandPass * gk;
        map.b1 = 2.0 * gk;
        map.a11 = 1.0 - 2.0 * gk * f;
        map.a12 = -2.0 * gk;
        map.b2 = 2.0 * lowFromInput;
        map.a21 = 2.0 * lowFromState1;
        map.a22 = 1.0 - 2.0 * g * gk;
    }
    for (auto i = from; i < to; ++i)
        for (std::size_t gi = 0; gi < numGroups; ++gi)
        {
            auto& group = section.groups[gi];
            const auto& map = maps[gi];
            auto& x = chunk[i * maxGroups + gi];
            const Lanes s1 = group.s1;
            const Lanes s2 = group.s2;
            group.s1 = map.b1 * x + map.a11 * s1 + map.a12 * s2;
            group.s2 = map.b2 * x + map.a21 * s1 + map.a22 * s2;
            x = map.d * x + map.c1 * s1 + map.c2 * s2;
        }
}

// Stage by stage over the chunk: while coefficients glide, the state-variable section sample by
// sample (the step in which a glide ends separately, so that the others need no choice per
// coefficient); once nothing glides, the steady map. Within a sample the groups are independent,
// which hides the latency of each group's chain.
[[EXL_VECTOR_CLONES]] void StateVariableBank::runChunk (std::size_t numGroups,
                                                        std::size_t numSamples) noexcept
{
    for (std::size_t s = 0; s < numStages; ++s)
    {
        auto& section = sections[s];
        std::size_t i = 0;
        for (auto span = glideSpan (s, numGroups); span.longest > 0 && i < numSamples;
             span = glideSpan (s, numGroups))
        {
            const auto free = std::min (span.shortest - 1, numSamples - i);
            glideFreely (section, numGroups, i, free);
            i += free;
            if (i == numSamples)
                break;
            glideOneStep (section, numGroups, i);
            ++i;
        }
        if (i < numSamples)
            runSteady (section, numGroups, i, numSamples);
    }
}

// Four samples of four voices at a time: a 4 x 4 transpose by shuffles, widened to double.
void StateVariableBank::transposeIn (const std::array<const float*, lanesPerGroup>& in, std::size_t group,
                                     std::size_t length) noexcept
{
    std::size_t i = 0;
    for (; i + 4 <= length; i += 4)
    {
        Quad r0, r1, r2, r3;
        std::memcpy (&r0, in[0] + i, sizeof r0);
        std::memcpy (&r1, in[1] + i, sizeof r1);
        std::memcpy (&r2, in[2] + i, sizeof r2);
        std::memcpy (&r3, in[3] + i, sizeof r3);
        const Quad t0 = __builtin_shufflevector (r0, r1, 0, 4, 1, 5);
        const Quad t1 = __builtin_shufflevector (r2, r3, 0, 4, 1, 5);
        const Quad t2 = __builtin_shufflevector (r0, r1, 2, 6, 3, 7);
        const Quad t3 = __builtin_shufflevector (r2, r3, 2, 6, 3, 7);
        chunk[(i + 0) * maxGroups + group] =
            __builtin_convertvector(__builtin_shufflevector (t0, t1, 0, 1, 4, 5), Lanes);
        chunk[(i + 1) * maxGroups + group] =
            __builtin_convertvector(__builtin_shufflevector (t0, t1, 2, 3, 6, 7), Lanes);
        chunk[(i + 2) * maxGroups + group] =
            __builtin_convertvector(__builtin_shufflevector (t2, t3, 0, 1, 4, 5), Lanes);
        chunk[(i + 3) * maxGroups + group] =
            __builtin_convertvector(__builtin_shufflevector (t2, t3, 2, 3, 6, 7), Lanes);
    }
    for (; i < length; ++i)
        for (std::size_t l = 0; l < lanesPerGroup; ++l)
            chunk[i * maxGroups + group][static_cast<int> (l)] = static_cast<double> (in[l][i]);
}

// The way back: each lane rounded to float, four samples of four voices at a time.
void StateVariableBank::transposeOut (const std::array<float*, lanesPerGroup>& out, std::size_t group,
                                      std::size_t length) noexcept
{
    std::size_t i = 0;
    for (; i + 4 <= length; i += 4)
    {
        const auto c0 = __builtin_convertvector(chunk[(i + 0) * maxGroups + group], Quad);
        const auto c1 = __builtin_convertvector(chunk[(i + 1) * maxGroups + group], Quad);
        const auto c2 = __builtin_convertvector(chunk[(i + 2) * maxGroups + group], Quad);
        const auto c3 = __builtin_convertvector(chunk[(i + 3) * maxGroups + group], Quad);
        const Quad t0 = __builtin_shufflevector (c0, c1, 0, 4, 1, 5);
        const Quad t1 = __builtin_shufflevector (c2, c3, 0, 4, 1, 5);
        const Quad t2 = __builtin_shufflevector (c0, c1, 2, 6, 3, 7);
        const Quad t3 = __builtin_shufflevector (c2, c3, 2, 6, 3, 7);
        const Quad v0 = __builtin_shufflevector (t0, t1, 0, 1, 4, 5);
        const Quad v1 = __builtin_shufflevector (t0, t1, 2, 3, 6, 7);
        const Quad v2 = __builtin_shufflevector (t2, t3, 0, 1, 4, 5);
        const Quad v3 = __builtin_shufflevector (t2, t3, 2, 3, 6, 7);
        std::memcpy (out[0] + i, &v0, sizeof v0);
        std::memcpy (out[1] + i, &v1, sizeof v1);
        std::memcpy (out[2] + i, &v2, sizeof v2);
        std::memcpy (out[3] + i, &v3, sizeof v3);
    }
    for (; i < length; ++i)
        for (std::size_t l = 0; l < lanesPerGroup; ++l)
            out[l][i] = static_cast<float> (chunk[i * maxGroups + group][static_cast<int> (l)]);
}

// Compiled for each instruction set, so that the transpositions use its registers.
[[EXL_VECTOR_CLONES]] void StateVariableBank::process (std::span<float* const> voices,
                                                       std::size_t numSamples) noexcept
{
    const auto numLanes = std::min (voices.size(), maxLanes);
    if (numLanes == 0 || numStages == 0)
        return;
    recoverRunaways (numLanes);
    const auto numGroups = (numLanes + lanesPerGroup - 1) / lanesPerGroup;

    // The unused lanes of the last group run along on silence; what they change is put back afterwards.
    const auto lastGroup = numGroups - 1;
    std::array<Group, maxStages> saved;
    for (std::size_t s = 0; s < numStages; ++s)
        saved[s] = sections[s].groups[lastGroup];

    // Lanes without a voice read silence and write nowhere.
    static constexpr std::array<float, chunkLength> silence{};
    std::array<float, chunkLength> discard;
    for (std::size_t start = 0; start < numSamples; start += chunkLength)
    {
        const auto length = std::min (chunkLength, numSamples - start);
        for (std::size_t gi = 0; gi < numGroups; ++gi)
        {
            std::array<const float*, lanesPerGroup> in;
            for (std::size_t l = 0; l < lanesPerGroup; ++l)
            {
                const auto lane = gi * lanesPerGroup + l;
                in[l] = lane < numLanes ? voices[lane] + start : silence.data();
            }
            transposeIn (in, gi, length);
        }

        runChunk (numGroups, length);

        for (std::size_t gi = 0; gi < numGroups; ++gi)
        {
            std::array<float*, lanesPerGroup> out;
            for (std::size_t l = 0; l < lanesPerGroup; ++l)
            {
                const auto lane = gi * lanesPerGroup + l;
                out[l] = lane < numLanes ? voices[lane] + start : discard.data();
            }
            transposeOut (out, gi, length);
        }
    }

    const auto usedInLastGroup = numLanes - lastGroup * lanesPerGroup;
    if (usedInLastGroup == lanesPerGroup)
        return;
    LaneMask keepSaved{};
    for (std::size_t l = usedInLastGroup; l < lanesPerGroup; ++l)
        keepSaved[static_cast<int> (l)] = -1;
    for (std::size_t s = 0; s < numStages; ++s)
    {
        auto& group = sections[s].groups[lastGroup];
        keepWhere (group.s1, saved[s].s1, keepSaved);
        keepWhere (group.s2, saved[s].s2, keepSaved);
        for (std::size_t k = 0; k < numCoefficients; ++k)
        {
            auto& glide = group.coefficients[k];
            const auto& old = saved[s].coefficients[k];
            keepWhere (glide.current, old.current, keepSaved);
            keepWhere (glide.step, old.step, keepSaved);
            keepWhere (glide.target, old.target, keepSaved);
            keepWhere (glide.remaining, old.remaining, keepSaved);
        }
    }
}

double StateVariableBank::getState1 (std::size_t stage, std::size_t lane) const noexcept
{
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
