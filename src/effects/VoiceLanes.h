#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace cvl
{
// Vectors of one value per voice, for the effects that run their voices side by side: 4, 8 or 16 lanes,
// mapped by the compiler onto whatever registers the instruction set of the calling clone has.
template <std::size_t Width>
struct Lanes;

template <>
struct Lanes<4>
{
    using Floats = float __attribute__ ((vector_size (16)));
    using Ints = std::int32_t __attribute__ ((vector_size (16)));
    using Indices = std::uint32_t __attribute__ ((vector_size (16)));
};

template <>
struct Lanes<8>
{
    using Floats = float __attribute__ ((vector_size (32)));
    using Ints = std::int32_t __attribute__ ((vector_size (32)));
    using Indices = std::uint32_t __attribute__ ((vector_size (32)));
};

template <>
struct Lanes<16>
{
    using Floats = float __attribute__ ((vector_size (64)));
    using Ints = std::int32_t __attribute__ ((vector_size (64)));
    using Indices = std::uint32_t __attribute__ ((vector_size (64)));
};

// The narrowest lane count that holds this many voices.
[[nodiscard]] constexpr std::size_t laneWidthFor (std::size_t voices) noexcept
{
    return voices <= 4 ? 4 : (voices <= 8 ? 8 : 16);
}

// The first lanes of a vector from an array of per-voice values, and back.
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
    constexpr auto width = sizeof (Indices) / sizeof (std::uint32_t);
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
    constexpr auto width = sizeof (Indices) / sizeof (std::uint32_t);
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
    return laneNumbersOf<Vector> (std::make_index_sequence<sizeof (Vector) / sizeof (std::uint32_t)>{});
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
    return reversedLanes (vector, std::make_index_sequence<sizeof (Vector) / sizeof (vector[0])>{});
}

// Every lane's delay one step towards its target, never past it: the vector form of rampTowards.
template <typename Floats>
[[gnu::always_inline]] inline Floats rampLanes (const Floats& current, const Floats& target,
                                                const Floats& step) noexcept
{
    const Floats up = current + step;
    const Floats down = current - step;
    const Floats raised = target < up ? target : up;
    const Floats lowered = down < target ? target : down;
    return current < target ? raised : (current > target ? lowered : current);
}

// Linear interpolation from a (at f = 0) towards b in every lane: the vector form of interpolate, both
// forms computed and one chosen per lane. "Across zero" (a and b of opposite signs, or either of them
// zero) is worked out on the bits, in one comparison: the signs differ when a ^ b is negative, and the
// smaller magnitude less one is negative only at zero. A combination of several vector comparisons
// would be taken apart into scalar code by the compiler.
template <typename Floats>
[[gnu::always_inline]] inline Floats interpolateLanes (const Floats& a, const Floats& b,
                                                       const Floats& f) noexcept
{
    using Bits = decltype (a < b);
    constexpr auto magnitude = 0x7fffffff;
    const auto bitsA = std::bit_cast<Bits> (a);
    const auto bitsB = std::bit_cast<Bits> (b);
    const Bits magnitudeA = bitsA & magnitude;
    const Bits magnitudeB = bitsB & magnitude;
    const Bits smaller = magnitudeA < magnitudeB ? magnitudeA : magnitudeB;
    const Bits acrossZero = (bitsA ^ bitsB) | (smaller - 1);

    const Floats twoProducts = f * b + (1.0f - f) * a;
    const Floats y = a + f * (b - a);
    const Floats towardsHigher = b < y ? b : y;
    const Floats towardsLower = y < b ? b : y;
    const Floats kept = b > a ? towardsHigher : towardsLower;
    return acrossZero < 0 ? twoProducts : kept;
}
} // namespace cvl
