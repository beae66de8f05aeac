#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

// The vector vocabulary of every kernel: vectors of lanes (one value per voice, or a run of samples) as
// the compiler's vector extension, mapped onto whatever registers the instruction set of the calling
// kernel has (see InstructionSet.h), and the few operations on them that the kernels share.
//
// Wide vectors go by reference: a vector passed or returned by value is passed differently with and
// without the wider instruction sets, and these operations are inlined into kernels compiled for several
// of them. Operations that also take plain floats (select, interpolate, rampTowards) are the scalar and
// the vector form at once, so that a kernel's scalar tail computes exactly what its lanes compute.
namespace exl::dsp
{
template <typename Value, std::size_t Count>
struct VectorOf
{
    using type [[gnu::vector_size (Count * sizeof (Value))]] = Value;
};

// Count lanes of floats, of 32-bit integers (what comparing floats gives), of indices and of doubles.
template <std::size_t Count>
struct Lanes
{
    static constexpr std::size_t count = Count;
    using Floats = typename VectorOf<float, Count>::type;
    using Ints = typename VectorOf<std::int32_t, Count>::type;
    using Indices = typename VectorOf<std::uint32_t, Count>::type;
    using Doubles = typename VectorOf<double, Count>::type;
};

// The integer vector with a lane for each lane of Vector and of the same width: what comparing two
// Vectors gives. For a plain float, the integer of its bits.
template <typename Vector>
using LaneBits = std::conditional_t<
    std::is_same_v<Vector, float>, std::int32_t,
    std::conditional_t<std::is_same_v<Vector, double>, std::int64_t, decltype (Vector{} < Vector{})>>;

namespace lanes_detail
{
    template <typename Vector, bool = std::is_arithmetic_v<Vector>>
    struct Shape
    {
        static constexpr std::size_t count = sizeof (Vector) / sizeof (Vector{}[0]);
        using Indices = typename Lanes<count>::Indices;
    };

    template <typename Value>
    struct Shape<Value, true>
    {
        static constexpr std::size_t count = 1;
        using Indices = std::uint32_t;
    };
} // namespace lanes_detail

// How many lanes a vector has (1 for a plain value), and the indices with as many lanes.
template <typename Vector>
constexpr std::size_t laneCountOf = lanes_detail::Shape<Vector>::count;

template <typename Vector>
using IndicesFor = typename lanes_detail::Shape<Vector>::Indices;

// The first lanes of a vector from an array, and back.
template <typename Vector, typename Value>
[[gnu::always_inline]] inline Vector loadLanes (const Value* values) noexcept
{
    Vector vector;
    std::memcpy (&vector, values, sizeof vector);
    return vector;
}

template <typename Vector, typename Value>
[[gnu::always_inline]] inline void storeLanes (const Vector& vector, Value* values) noexcept
{
    std::memcpy (values, &vector, sizeof vector);
}

// Every lane's value of one array at its own index, and the way back. Through plain arrays: element
// access on a whole vector compiles to far slower code than scalar loads and stores from memory.
template <typename Floats, typename Indices>
[[gnu::always_inline]] inline Floats gatherLanes (const float* base, const Indices& indices) noexcept
{
    constexpr auto width = laneCountOf<Indices>;
    alignas (sizeof (Indices)) std::array<std::uint32_t, width> at;
    storeLanes (indices, at.data());
    alignas (sizeof (Floats)) std::array<float, width> values;
    for (std::size_t j = 0; j < width; ++j)
        values[j] = base[at[j]];
    return loadLanes<Floats> (values.data());
}

template <typename Floats, typename Indices>
[[gnu::always_inline]] inline void scatterLanes (float* base, const Indices& indices,
                                                 const Floats& values) noexcept
{
    constexpr auto width = laneCountOf<Indices>;
    alignas (sizeof (Indices)) std::array<std::uint32_t, width> at;
    storeLanes (indices, at.data());
    alignas (sizeof (Floats)) std::array<float, width> from;
    storeLanes (values, from.data());
    for (std::size_t j = 0; j < width; ++j)
        base[at[j]] = from[j];
}

// 0, 1, 2, ... in the lanes.
template <typename Vector, std::size_t... lane>
[[gnu::always_inline]] inline Vector laneNumbersOf (std::index_sequence<lane...>) noexcept
{
    return Vector{ lane... };
}

template <typename Vector>
[[gnu::always_inline]] inline Vector laneNumbersOf() noexcept
{
    return laneNumbersOf<Vector> (std::make_index_sequence<laneCountOf<Vector>>{});
}

// The lanes in the opposite order.
template <typename Vector, std::size_t... lane>
[[gnu::always_inline]] inline Vector reversedLanes (const Vector& vector,
                                                    std::index_sequence<lane...>) noexcept
{
    return __builtin_shufflevector (vector, vector, (sizeof...(lane) - 1 - lane)...);
}

template <typename Vector>
[[gnu::always_inline]] inline Vector reversedLanes (const Vector& vector) noexcept
{
    return reversedLanes (vector, std::make_index_sequence<laneCountOf<Vector>>{});
}

// Four vectors of four lanes as the rows of a matrix, transposed by shuffles: lane j of row i becomes
// lane i of row j.
template <typename Quad>
[[gnu::always_inline]] inline void transposeQuads (Quad& r0, Quad& r1, Quad& r2, Quad& r3) noexcept
{
    const Quad t0 = __builtin_shufflevector (r0, r1, 0, 4, 1, 5);
    const Quad t1 = __builtin_shufflevector (r2, r3, 0, 4, 1, 5);
    const Quad t2 = __builtin_shufflevector (r0, r1, 2, 6, 3, 7);
    const Quad t3 = __builtin_shufflevector (r2, r3, 2, 6, 3, 7);
    r0 = __builtin_shufflevector (t0, t1, 0, 1, 4, 5);
    r1 = __builtin_shufflevector (t0, t1, 2, 3, 6, 7);
    r2 = __builtin_shufflevector (t2, t3, 0, 1, 4, 5);
    r3 = __builtin_shufflevector (t2, t3, 2, 3, 6, 7);
}

// x in every lane (a sum with zero lanes would turn -0 into +0).
template <typename Vector, typename Value>
[[gnu::always_inline]] inline void broadcast (Value x, Vector& v) noexcept
{
    for (std::size_t k = 0; k < laneCountOf<Vector>; ++k)
        v[k] = x;
}

// x within lower ... upper in every lane, by the same comparisons and choices as juce::jlimit (NaN stays).
template <typename Vector>
[[gnu::always_inline]] inline void applyLimits (Vector& x, const Vector& lower, const Vector& upper) noexcept
{
    x = x < lower ? lower : x;
    x = upper < x ? upper : x;
}

// x where it is finite, else 0: x - x is 0 exactly when x is finite.
template <typename Floats>
[[gnu::always_inline]] inline void keepFinite (Floats& x) noexcept
{
    using Bits = LaneBits<Floats>;
    const Bits finite = x - x == Floats{};
    x = (Floats)((Bits)x & finite); // vector casts keep the bits
}

// a where the condition holds, otherwise b, lane by lane. For plain values by bit masks: a choice made
// on the signal must not cost a branch that the signal's randomness would mispredict.
template <typename Condition, typename Value>
[[gnu::always_inline]] inline Value select (const Condition& condition, const Value& a,
                                            const Value& b) noexcept
{
    if constexpr (std::is_arithmetic_v<Value>)
    {
        using Bits = std::make_unsigned_t<LaneBits<std::conditional_t<sizeof (Value) == 8, double, float>>>;
        const auto mask = static_cast<Bits> (-static_cast<std::make_signed_t<Bits>> (condition));
        return std::bit_cast<Value> ((std::bit_cast<Bits> (a) & mask) | (std::bit_cast<Bits> (b) & ~mask));
    }
    else
    {
        return condition ? a : b;
    }
}

// Linear interpolation from a (at f = 0) towards b, for 0 <= f < 1, in every lane. Across a sign change
// (or a zero) the two-product form is exact at both ends; otherwise the one-product form is used and kept
// from overshooting b by rounding. Both forms are computed and one chosen per lane. "Across zero" is
// worked out on the bits, in one comparison: the signs differ when a ^ b is negative, and the smaller
// magnitude less one is negative only at zero. A combination of several vector comparisons would be
// taken apart into scalar code by the compiler.
template <typename Floats>
[[gnu::always_inline]] inline Floats interpolate (const Floats& a, const Floats& b, const Floats& f) noexcept
{
    using Bits = LaneBits<Floats>;
    constexpr auto magnitude = 0x7fffffff;
    const auto bitsA = std::bit_cast<Bits> (a);
    const auto bitsB = std::bit_cast<Bits> (b);
    const Bits magnitudeA = bitsA & magnitude;
    const Bits magnitudeB = bitsB & magnitude;
    const Bits smaller = select (magnitudeA < magnitudeB, magnitudeA, magnitudeB);
    const Bits acrossZero = (bitsA ^ bitsB) | (smaller - 1);

    const Floats twoProducts = f * b + (1.0f - f) * a;
    const Floats y = a + f * (b - a);
    const Floats towardsHigher = select (b < y, b, y);
    const Floats towardsLower = select (y < b, b, y);
    const Floats kept = select (b > a, towardsHigher, towardsLower);
    return select (acrossZero < 0, twoProducts, kept);
}

// One step of a value moving towards its target by a fixed step, never past it, in every lane.
template <typename Floats>
[[gnu::always_inline]] inline Floats rampTowards (const Floats& current, const Floats& target,
                                                  const Floats& step) noexcept
{
    const Floats up = current + step;
    const Floats down = current - step;
    const Floats raised = select (target < up, target, up);
    const Floats lowered = select (down < target, target, down);
    return select (current < target, raised, select (current > target, lowered, current));
}
} // namespace exl::dsp
