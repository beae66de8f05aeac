#pragma once

#include "Lanes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

// Elementary functions on every lane of a GCC vector of doubles (4 or 8 lanes, whatever the caller
// uses), for kernels that shape audio in vectors and must still give what the float library gives.
// Each is accurate to a few units in the last place of a double, so a result rounded to float is the
// correctly rounded value in nearly all cases, which is what the library's float functions return
// nearly always too. No lane takes a branch, and no lane is ever converted to an integer (integers are
// read from the bits of a sum with a large constant instead), so every input is defined: NaN
// propagates and the infinities give the library's limits.
//
// The functions replace their argument's lanes in place. A vector passed or returned by value is
// passed differently with and without the wider instruction sets, and these are inlined into kernels
// cloned for several of them, where by-value vectors would only earn ABI warnings.
namespace exl::dsp
{
// A cast from one vector type to another of the same size keeps the bits, as std::bit_cast would
// without the call.

// Beyond this magnitude applySin's reduction by pi / 2 is no longer accurate: callers keep their
// arguments within it.
constexpr double sinReductionLimit = 0x1p19;

namespace vector_math_detail
{
    // Adding 1.5 * 2^52 to a double of magnitude below 2^51 rounds it to an integer, which then sits in
    // the low bits of the sum's representation, in two's complement.
    constexpr double integerShift = 0x1.8p52;

    constexpr double inverseLn2 = 0x1.71547652b82fep+0;
    // ln 2 in two parts: the first has 32 significant bits, so k times it is exact for |k| < 2^21.
    constexpr double ln2High = 0x1.62e42feep-1;
    constexpr double ln2Low = 0x1.a39ef35793c76p-33;
    // e^x overflows above about 709.78 and is 0 below about -745.13; clamping to just beyond keeps the
    // reduction exact and still gives +inf and 0 there.
    constexpr double expArgumentMax = 710.0;
    constexpr double expArgumentMin = -746.0;
    constexpr std::int64_t exponentBias = 1023;
    constexpr int mantissaBits = 52;

    constexpr double twoOverPi = 0x1.45f306dc9c883p-1;
    // pi / 2 in three parts of which the first two have 33 significant bits, so k times them is exact
    // for |k| < 2^20, which sinReductionLimit keeps to.
    constexpr double halfPiHigh = 0x1.921fb544p+0;
    constexpr double halfPiMiddle = 0x1.0b4611a6p-34;
    constexpr double halfPiLow = 0x1.3198a2e037p-69;

    // Taylor coefficients 1 / k! for k = first, first + stride, ...; with `alternating` every second one
    // is negative, as in the series of sin and cos.
    template <std::size_t count>
    constexpr std::array<double, count> taylorCoefficients (std::size_t first, std::size_t stride,
                                                            bool alternating)
    {
        std::array<double, count> coefficients{};
        for (std::size_t i = 0; i < count; ++i)
        {
            const auto k = first + i * stride;
            double factorial = 1.0;
            for (std::size_t j = 2; j <= k; ++j)
                factorial *= static_cast<double> (j);
            coefficients[i] = (alternating && i % 2 == 1 ? -1.0 : 1.0) / factorial;
        }
        return coefficients;
    }

    // e^r - 1 = r (1 + r / 2! + ... + r^12 / 13!): for |r| <= ln 2 / 2 the first term left out is below
    // 2^-56 of the sum.
    constexpr auto expExcessCoefficients = taylorCoefficients<13> (1, 1, false);
    // sin r = r - r^3 / 3! + ... - r^15 / 15! and cos r = 1 - r^2 / 2! + ... + r^16 / 16!: for
    // |r| <= pi / 4 the first terms left out are below 2^-54.
    constexpr auto sinCoefficients = taylorCoefficients<8> (1, 2, true);
    constexpr auto cosCoefficients = taylorCoefficients<9> (0, 2, true);

    // x becomes the polynomial's value, by Estrin's scheme: neighbouring terms in pairs, the pairs'
    // sums in pairs with x^2, those with x^4 and so on. That is about as many operations as Horner's
    // rule, in a chain of dependent steps a third as long, which is what bounds these kernels.
    template <typename Vector, std::size_t count>
    [[gnu::always_inline]] inline void
    applyPolynomial (Vector& x, const std::array<double, count>& coefficients) noexcept
    {
        std::array<Vector, (count + 1) / 2> terms;
        for (std::size_t i = 0; i < terms.size(); ++i)
            terms[i] = 2 * i + 1 < count ? coefficients[2 * i] + coefficients[2 * i + 1] * x
                                         : Vector{} + coefficients[2 * i];
        Vector power = x * x;
        for (auto size = terms.size(); size > 1; size = (size + 1) / 2)
        {
            for (std::size_t i = 0; i < size / 2; ++i)
                terms[i] = terms[2 * i] + terms[2 * i + 1] * power;
            if (size % 2 == 1)
                terms[size / 2] = terms[size - 1];
            if (size > 2)
                power *= power;
        }
        x = terms[0];
    }

    template <typename Doubles>
    [[gnu::always_inline]] inline void applyMagnitude (Doubles& x) noexcept
    {
        constexpr auto magnitudeBits = std::numeric_limits<std::int64_t>::max();
        x = (Doubles)((LaneBits<Doubles>)(x)&magnitudeBits);
    }

    // x takes the sign of `sign`.
    template <typename Doubles>
    [[gnu::always_inline]] inline void applySignOf (Doubles& x, const Doubles& sign) noexcept
    {
        constexpr auto signBit = std::numeric_limits<std::int64_t>::min();
        using Bits = LaneBits<Doubles>;
        x = (Doubles)(((Bits)(x) & ~signBit) | ((Bits)(sign)&signBit));
    }
} // namespace vector_math_detail

namespace vector_math_detail
{
    // e^x = 2^k (1 + q): `excess` becomes q = e^r - 1 for x = k ln 2 + r with |r| <= ln 2 / 2, which
    // keeps its relative accuracy as r goes to 0, and 2^k = firstFactor secondFactor: two powers of two
    // near 2^(k/2), each a normal number all the way from the overflow to below the smallest subnormal,
    // so that only the last product of a result rounds.
    template <typename Doubles>
    [[gnu::always_inline]] inline void splitExp (const Doubles& x, Doubles& excess, Doubles& firstFactor,
                                                 Doubles& secondFactor) noexcept
    {
        using Bits = LaneBits<Doubles>;
        Doubles clamped = x > expArgumentMax ? Doubles{} + expArgumentMax : x;
        clamped = clamped < expArgumentMin ? Doubles{} + expArgumentMin : clamped;

        // r in two steps, so that it keeps the bits that the first cancels.
        const Doubles shifted = clamped * inverseLn2 + integerShift;
        const Doubles k = shifted - integerShift;
        const Doubles r = (clamped - k * ln2High) - k * ln2Low;
        excess = r;
        applyPolynomial (excess, expExcessCoefficients);
        excess *= r;

        const Bits shiftBits = (Bits)(Doubles{} + integerShift);
        const Bits wholeK = (Bits)(shifted)-shiftBits;
        const Bits halfK = (Bits)(k * 0.5 + integerShift) - shiftBits;
        firstFactor = (Doubles)((halfK + exponentBias) << mantissaBits);
        secondFactor = (Doubles)((wholeK - halfK + exponentBias) << mantissaBits);
    }
} // namespace vector_math_detail

// x becomes e^x.
template <typename Doubles>
[[gnu::always_inline]] inline void applyExp (Doubles& x) noexcept
{
    Doubles excess, firstFactor, secondFactor;
    vector_math_detail::splitExp (x, excess, firstFactor, secondFactor);
    x = (1.0 + excess) * firstFactor * secondFactor;
}

// z becomes tanh z = -E / (2 + E) with E = e^-2|z| - 1, and z's sign. E comes as 2^k q + (2^k - 1)
// from the parts of e^-2|z| (k <= 0, so 2^k never overflows), without the cancellation of forming
// e^-2|z| first and subtracting 1: for small |z|, k = 0 and E is q itself. So one formula is accurate
// from the subnormals to where tanh rounds to 1, and no separate series is needed near 0.
template <typename Doubles>
[[gnu::always_inline]] inline void applyTanh (Doubles& z) noexcept
{
    using namespace vector_math_detail;
    Doubles magnitude = z;
    applyMagnitude (magnitude);
    Doubles excess, firstFactor, secondFactor;
    splitExp (-2.0 * magnitude, excess, firstFactor, secondFactor);
    const Doubles powerOfTwo = firstFactor * secondFactor;
    const Doubles decay = excess * powerOfTwo + (powerOfTwo - 1.0);
    Doubles result = -decay / (2.0 + decay);
    applySignOf (result, z);
    z = result;
}

// exponent becomes base^exponent for a positive base given by its natural logarithm, computed once
// outside the loop. A base of 1 gives 1 for every exponent, NaN and the infinities too, as std::pow.
template <typename Doubles>
[[gnu::always_inline]] inline void applyPow (Doubles& exponent, double lnBase) noexcept
{
    using Bits = LaneBits<Doubles>;
    // A mask rather than a choice, so that the loop that calls this does not branch on lnBase.
    const Bits keep = Bits{} + (lnBase == 0.0 ? 0 : -1);
    exponent = (Doubles)((Bits)(exponent * lnBase) & keep);
    applyExp (exponent);
}

// x becomes sin x, for |x| <= sinReductionLimit; NaN and the infinities give NaN.
template <typename Doubles>
[[gnu::always_inline]] inline void applySin (Doubles& x) noexcept
{
    using namespace vector_math_detail;
    using Bits = LaneBits<Doubles>;
    // x = k pi / 2 + r with |r| <= pi / 4; k's last two bits name the quadrant.
    const Doubles shifted = x * twoOverPi + integerShift;
    const Doubles k = shifted - integerShift;
    const Doubles r = ((x - k * halfPiHigh) - k * halfPiMiddle) - k * halfPiLow;
    const Bits quadrant = (Bits)(shifted);

    const Doubles square = r * r;
    Doubles sine = square;
    applyPolynomial (sine, sinCoefficients);
    sine *= r;
    Doubles cosine = square;
    applyPolynomial (cosine, cosCoefficients);

    const Doubles result = (quadrant & 1) != 0 ? cosine : sine;
    x = (quadrant & 2) != 0 ? -result : result;
}

// x becomes std::round (x) (halves away from zero), on the lanes of a vector of floats.
template <typename Floats>
[[gnu::always_inline]] inline void applyRoundHalfAwayFromZero (Floats& x) noexcept
{
    using Bits = LaneBits<Floats>;
    // From 2^23 on every float is whole; below, adding 2^23 rounds to a whole number (halves to even,
    // corrected below), and the difference from the magnitude is exact.
    constexpr float wholeFrom = 0x1p23f;
    constexpr auto signBit = std::numeric_limits<std::int32_t>::min();
    const Bits bits = (Bits)(x);
    const Floats magnitude = (Floats)(bits & ~signBit);
    const Floats nearest = (magnitude + wholeFrom) - wholeFrom;
    const Floats away = magnitude - nearest == 0.5f ? nearest + 1.0f : nearest;
    const Floats rounded = magnitude < wholeFrom ? away : magnitude;
    x = (Floats)((Bits)(rounded) | (bits & signBit));
}
} // namespace exl::dsp
