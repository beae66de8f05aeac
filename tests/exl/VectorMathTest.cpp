#include <exl_dsp/exl_dsp.h>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace
{
using Doubles4 = exl::dsp::Lanes<4>::Doubles;
using Doubles8 = exl::dsp::Lanes<8>::Doubles;
using Floats8 = exl::dsp::Lanes<8>::Floats;

constexpr auto infinity = std::numeric_limits<double>::infinity();
constexpr auto notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr auto smallestSubnormal = std::numeric_limits<double>::denorm_min();

// Units in the last place between two doubles of the same sign; NaN and NaN are no distance apart.
std::uint64_t ulpsBetween (double a, double b)
{
    if (std::isnan (a) || std::isnan (b))
        return std::isnan (a) && std::isnan (b) ? 0 : std::numeric_limits<std::uint64_t>::max();
    if (a == b)
        return 0;
    if (std::signbit (a) != std::signbit (b))
        return std::numeric_limits<std::uint64_t>::max();
    const auto ia = std::bit_cast<std::int64_t> (a), ib = std::bit_cast<std::int64_t> (b);
    return static_cast<std::uint64_t> (ia > ib ? ia - ib : ib - ia);
}

std::uint32_t floatUlpsBetween (float a, float b)
{
    const auto ia = std::bit_cast<std::int32_t> (a), ib = std::bit_cast<std::int32_t> (b);
    return static_cast<std::uint32_t> (ia > ib ? ia - ib : ib - ia);
}

// The vector function on every value, a vector's lanes at a time (the last vector padded with zeros).
template <typename Doubles>
std::vector<double> applyInVectors (const std::vector<double>& values, void (*function) (Doubles&))
{
    constexpr auto lanes = sizeof (Doubles) / sizeof (double);
    std::vector<double> results (values.size());
    for (std::size_t i = 0; i < values.size(); i += lanes)
    {
        Doubles x{};
        for (std::size_t l = 0; l < lanes && i + l < values.size(); ++l)
            x[l] = values[i + l];
        function (x);
        for (std::size_t l = 0; l < lanes && i + l < values.size(); ++l)
            results[i + l] = x[l];
    }
    return results;
}

std::vector<double> sweep (double from, double to, std::size_t count)
{
    std::vector<double> values (count);
    for (std::size_t i = 0; i < count; ++i)
        values[i] = from + (to - from) * static_cast<double> (i) / static_cast<double> (count - 1);
    return values;
}

// A function's values at the sweeps and the edge cases against the library's double function.
struct FunctionCase
{
    const char* name;
    void (*inFours) (Doubles4&);
    void (*inEights) (Doubles8&);
    double (*library) (double);
    std::vector<std::vector<double>> sweeps;
    std::vector<double> edges;
};

template <typename Doubles>
void exp (Doubles& x)
{
    exl::dsp::applyExp (x);
}

template <typename Doubles>
void tanh (Doubles& x)
{
    exl::dsp::applyTanh (x);
}

template <typename Doubles>
void sin (Doubles& x)
{
    exl::dsp::applySin (x);
}

std::vector<FunctionCase> functionCases()
{
    const auto largestFiniteExp = std::log (std::numeric_limits<double>::max());
    const auto smallestNonZeroExp = std::log (smallestSubnormal);
    return {
        { "exp",
          exp<Doubles4>,
          exp<Doubles8>,
          [] (double x) { return std::exp (x); },
          { sweep (-750.0, 712.0, 200001), sweep (-1.0, 1.0, 100001) },
          { 0.0,
            -0.0,
            1.0e-300,
            -smallestSubnormal,
            1.0e-18,
            std::nextafter (largestFiniteExp, 0.0),
            largestFiniteExp,
            std::nextafter (largestFiniteExp, 1000.0),
            -708.4,
            -740.0,
            std::nextafter (smallestNonZeroExp, 0.0),
            smallestNonZeroExp - 0.5,
            -746.0,
            1.0e10,
            -1.0e10,
            1.0e308,
            -1.0e308,
            infinity,
            -infinity,
            notANumber } },
        { "tanh",
          tanh<Doubles4>,
          tanh<Doubles8>,
          [] (double x) { return std::tanh (x); },
          { sweep (-25.0, 25.0, 200001), sweep (-0.5, 0.5, 100001), sweep (-1.0e-6, 1.0e-6, 1001) },
          { 0.0, -0.0, 1.0e-300, -1.0e-300, smallestSubnormal, -smallestSubnormal, 1.0e-9, 0.34657359, 19.0,
            19.1, -19.1, 400.0, 1.0e300, -1.0e300, infinity, -infinity, notANumber } },
        { "sin",
          sin<Doubles4>,
          sin<Doubles8>,
          [] (double x) { return std::sin (x); },
          { sweep (-100.0, 100.0, 200001),
            sweep (-exl::dsp::sinReductionLimit, exl::dsp::sinReductionLimit, 100001) },
          // With near-multiples of pi / 2 (355 / 113 is close to pi), where the reduction cancels most.
          { 0.0, -0.0, 1.0e-300, smallestSubnormal, -smallestSubnormal, 1.0e-9, std::numbers::pi,
            std::numbers::pi / 2.0, 355.0, -355.0, 103993.0, 80143857.0 / 51021164.0, 1.0e5, -400000.0,
            exl::dsp::sinReductionLimit, -exl::dsp::sinReductionLimit, infinity, -infinity, notANumber } },
    };
}

// Two units in the last place from the library for exp, three for sin, four for tanh (its E / (2 + E)
// adds the division's rounding to E's): a few, as the shapers need for float results.
std::uint64_t ulpsAllowed (const FunctionCase& c)
{
    return c.name == std::string_view ("exp") ? 2 : c.name == std::string_view ("sin") ? 3 : 4;
}

TEST (VectorMath, ElementaryFunctionsFollowTheLibraryWithinAFewUlps)
{
    for (const auto& c : functionCases())
    {
        auto values = c.edges;
        for (const auto& s : c.sweeps)
            values.insert (values.end(), s.begin(), s.end());
        const auto inFours = applyInVectors (values, c.inFours);
        const auto inEights = applyInVectors (values, c.inEights);
        for (std::size_t i = 0; i < values.size(); ++i)
        {
            const auto expected = c.library (values[i]);
            ASSERT_LE (ulpsBetween (inFours[i], expected), ulpsAllowed (c))
                << c.name << " (" << values[i] << ") = " << inFours[i] << " instead of " << expected;
            // The lane count changes nothing: every lane does the same operations.
            ASSERT_EQ (std::bit_cast<std::uint64_t> (inEights[i]), std::bit_cast<std::uint64_t> (inFours[i]))
                << c.name << " (" << values[i] << ")";
        }
    }
}

// base^exponent as e^(exponent ln base), with the logarithm computed once as the shapers do.
TEST (VectorMath, PowerFollowsTheLibraryWithinAFewUlps)
{
    const double bases[] = { 1.0 + 1.0e-7, 1.5, 2.0, 25.5, 50.0 };
    auto exponents = sweep (-30.0, 30.0, 60001);
    exponents.insert (exponents.end(),
                      { 0.0, -0.0, 1.0, 200.0, -200.0, 1.0e30, -1.0e30, infinity, -infinity, notANumber });
    for (const auto base : bases)
    {
        const auto lnBase = std::log (base);
        for (const auto exponent : exponents)
        {
            Doubles4 x = Doubles4{} + exponent;
            exl::dsp::applyPow (x, lnBase);
            // y = exponent ln base carries the roundings of ln base and of the product, each up to
            // |y| 2^-53 of e^y: up to |y| units in the last place apiece, on top of e^y's own two.
            const auto slack = 2 + static_cast<std::uint64_t> (2.0 * std::abs (exponent * lnBase));
            ASSERT_LE (ulpsBetween (x[0], std::pow (base, exponent)), slack) << base << " ^ " << exponent;
        }
    }
}

TEST (VectorMath, PowerOfOneIsOneForEveryExponent)
{
    for (const auto exponent : { 0.0, 3.0, -1.0e300, infinity, -infinity, notANumber })
    {
        Doubles4 x = Doubles4{} + exponent;
        exl::dsp::applyPow (x, std::log (1.0));
        EXPECT_EQ (x[0], std::pow (1.0, exponent)) << exponent;
    }
}

// Rounded to float, the results are the correctly rounded values (the library's double results rounded
// once) in nearly all cases, over the arguments the shapers give them: drive 1 ... 50 times inputs of up
// to 1.5. The library's float functions are not always correctly rounded themselves (its tanhf is off
// by up to two units, sinf and powf by one, on a few percent of arguments), so against them only the
// distance is bounded.
TEST (VectorMath, RoundedToFloatTheyAreTheCorrectlyRoundedValuesNearlyAlways)
{
    struct Case
    {
        const char* name;
        std::function<float (float, float)> vector, correctlyRounded, libraryFloat;
        std::uint32_t libraryUlps;
    };
    const auto inDoubles = [] (double value, void (*function) (Doubles4&))
    {
        Doubles4 x = Doubles4{} + value;
        function (x);
        return static_cast<float> (x[0]);
    };
    const Case cases[] = {
        { "tanh", [&] (float d, float x) { return inDoubles (d * x, tanh<Doubles4>); },
          [] (float d, float x) { return static_cast<float> (std::tanh (static_cast<double> (d * x))); },
          [] (float d, float x) { return std::tanh (d * x); }, 2 },
        { "sin", [&] (float d, float x) { return inDoubles (d * x, sin<Doubles4>); },
          [] (float d, float x) { return static_cast<float> (std::sin (static_cast<double> (d * x))); },
          [] (float d, float x) { return std::sin (d * x); }, 1 },
        { "pow",
          [] (float d, float x)
          {
              Doubles4 e = Doubles4{} + static_cast<double> (1.0f - std::abs (x));
              exl::dsp::applyPow (e, std::log (static_cast<double> (d)));
              return static_cast<float> (e[0]);
          },
          [] (float d, float x)
          {
              return static_cast<float> (
                  std::pow (static_cast<double> (d), static_cast<double> (1.0f - std::abs (x))));
          },
          [] (float d, float x) { return std::pow (d, 1.0f - std::abs (x)); }, 1 },
    };
    constexpr int count = 400000;
    for (const auto& c : cases)
    {
        std::mt19937 random (7);
        std::uniform_real_distribution<float> drive (1.0f, 50.0f), input (-1.5f, 1.5f);
        int mismatches = 0;
        for (int i = 0; i < count; ++i)
        {
            const auto d = drive (random), x = input (random);
            const auto actual = c.vector (d, x);
            if (actual != c.correctlyRounded (d, x))
                ++mismatches;
            ASSERT_LE (floatUlpsBetween (actual, c.libraryFloat (d, x)), c.libraryUlps)
                << c.name << " at " << d * x;
        }
        EXPECT_LE (mismatches, count / 100000) << c.name;
    }
}

TEST (VectorMath, RoundingIsTheLibraryRoundForEveryKindOfValue)
{
    constexpr auto floatInfinity = std::numeric_limits<float>::infinity();
    std::vector<float> values = { 0.0f,          -0.0f,          0.5f,
                                  -0.5f,         1.5f,           -1.5f,
                                  2.5f,          -2.5f,          0.49999997f,
                                  -0.49999997f,  4194304.5f,     8388607.5f,
                                  8388608.0f,    -8388609.0f,    1.0e30f,
                                  -1.0e30f,      1.0e-40f,       -1.0e-40f,
                                  floatInfinity, -floatInfinity, std::numeric_limits<float>::quiet_NaN() };
    // From -70 to 70 in steps of 2^-12, the range the crusher's levels reach.
    for (auto x = -70.0f; x <= 70.0f; x += 1.0f / 4096.0f)
        values.push_back (x);
    for (std::size_t i = 0; i < values.size(); i += 8)
    {
        Floats8 x{};
        for (std::size_t l = 0; l < 8 && i + l < values.size(); ++l)
            x[l] = values[i + l];
        exl::dsp::applyRoundHalfAwayFromZero (x);
        for (std::size_t l = 0; l < 8 && i + l < values.size(); ++l)
        {
            const auto expected = std::round (values[i + l]);
            if (std::isnan (expected))
                EXPECT_TRUE (std::isnan (x[l]));
            else
                ASSERT_EQ (std::bit_cast<std::uint32_t> (x[l]), std::bit_cast<std::uint32_t> (expected))
                    << values[i + l];
        }
    }
}
} // namespace
