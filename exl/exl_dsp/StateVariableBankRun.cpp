#include "InstructionSet.h"
#include "StateVariableBank.h"

#include <cstring>

// The bank's run: its lanes transposed into chunks of samples side by side, every section of the chunk
// in vectors, and back.
namespace exl::dsp
{
namespace
{
    using Doubles = StateVariableBank::Doubles;

    void keepWhere (Doubles& value, const Doubles& saved, const LaneBits<Doubles>& keep) noexcept
    {
        value = keep ? saved : value;
    }
} // namespace

namespace
{
    // One sample of one group of sections, from the coefficients' current values: the state-variable
    // section's own arithmetic, with its division.
    [[gnu::always_inline]] inline void tick (Doubles& x, Doubles& s1, Doubles& s2, const Doubles& g,
                                             const Doubles& r, const Doubles& highPass,
                                             const Doubles& bandPass, const Doubles& lowPass) noexcept
    {
        const Doubles hp = (x - (g + 2.0 * r) * s1 - s2) / (1.0 + 2.0 * r * g + g * g);
        const Doubles bp = g * hp + s1;
        const Doubles lp = g * bp + s2;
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
    const Doubles steps = zeroLanes + static_cast<double> (count);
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
            const Doubles next = glide.remaining - 1.0;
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
        Doubles d, c1, c2, b1, a11, a12, b2, a21, a22;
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
        const Doubles k = 1.0 / (1.0 + 2.0 * r * g + g * g);
        const Doubles f = g + 2.0 * r;
        const Doubles gk = g * k;
        const Doubles bandFromState1 = 1.0 - gk * f;
        const Doubles lowFromInput = g * gk;
        const Doubles lowFromState1 = g * bandFromState1;
        const Doubles lowFromState2 = 1.0 - g * gk;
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
            const Doubles s1 = group.s1;
            const Doubles s2 = group.s2;
            group.s1 = map.b1 * x + map.a11 * s1 + map.a12 * s2;
            group.s2 = map.b2 * x + map.a21 * s1 + map.a22 * s2;
            x = map.d * x + map.c1 * s1 + map.c2 * s2;
        }
}

// Stage by stage over the chunk: while coefficients glide, the state-variable section sample by
// sample (the step in which a glide ends separately, so that the others need no choice per
// coefficient); once nothing glides, the steady map. Within a sample the groups are independent,
// which hides the latency of each group's chain.
void StateVariableBank::runChunk (std::size_t numGroups, std::size_t numSamples) noexcept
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
        auto r0 = loadLanes<Quad> (in[0] + i), r1 = loadLanes<Quad> (in[1] + i),
             r2 = loadLanes<Quad> (in[2] + i), r3 = loadLanes<Quad> (in[3] + i);
        transposeQuads (r0, r1, r2, r3);
        chunk[(i + 0) * maxGroups + group] = __builtin_convertvector(r0, Doubles);
        chunk[(i + 1) * maxGroups + group] = __builtin_convertvector(r1, Doubles);
        chunk[(i + 2) * maxGroups + group] = __builtin_convertvector(r2, Doubles);
        chunk[(i + 3) * maxGroups + group] = __builtin_convertvector(r3, Doubles);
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
        auto v0 = __builtin_convertvector(chunk[(i + 0) * maxGroups + group], Quad);
        auto v1 = __builtin_convertvector(chunk[(i + 1) * maxGroups + group], Quad);
        auto v2 = __builtin_convertvector(chunk[(i + 2) * maxGroups + group], Quad);
        auto v3 = __builtin_convertvector(chunk[(i + 3) * maxGroups + group], Quad);
        transposeQuads (v0, v1, v2, v3);
        storeLanes (v0, out[0] + i);
        storeLanes (v1, out[1] + i);
        storeLanes (v2, out[2] + i);
        storeLanes (v3, out[3] + i);
    }
    for (; i < length; ++i)
        for (std::size_t l = 0; l < lanesPerGroup; ++l)
            out[l][i] = static_cast<float> (chunk[i * maxGroups + group][static_cast<int> (l)]);
}

void StateVariableBank::run (std::span<float* const> voices, std::size_t numSamples) noexcept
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

    // Doubles without a voice read silence and write nowhere.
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

// Compiled for each instruction set, so that the transpositions use its registers.
struct StateVariableBank::Process
{
    template <typename Isa>
    [[gnu::always_inline]] static void run (StateVariableBank& bank, std::span<float* const> voices,
                                            std::size_t numSamples) noexcept
    {
        bank.run (voices, numSamples);
    }
};

void StateVariableBank::process (std::span<float* const> voices, std::size_t numSamples) noexcept
{
    runKernel<Process> (*this, voices, numSamples);
}
} // namespace exl::dsp
