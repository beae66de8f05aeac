#include "DistortionShapes.h"

#include <exl_dsp/exl_dsp.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace cvl
{
namespace
{
    // The vectors of one instruction set: a register of floats, and the doubles that tanh, the power
    // and sin are computed in, half as many to a register, so that a vector of floats is worked on in two
    // halves. Every kernel is built once per register width: vectors wider than the target's registers
    // would have their comparisons and selections taken apart into scalar code.
    template <std::size_t lanes>
    struct Vectors
    {
        using Floats = typename exl::dsp::Lanes<lanes>::Floats;
        using HalfFloats = typename exl::dsp::Lanes<lanes / 2>::Floats;
        using Doubles = typename exl::dsp::Lanes<lanes / 2>::Doubles;
    };

    // Inputs beyond +-1 take the value at +-1: the shapes that would otherwise follow a hot input
    // (or, for the soft clip, grow with it) stay bounded. Within +-1 nothing changes; NaN stays NaN.
    template <typename Floats>
    [[gnu::always_inline]] inline void applyUnitBound (Floats& x) noexcept
    {
        exl::dsp::applyLimits (x, Floats{} - 1.0f, Floats{} + 1.0f);
    }

    template <typename Floats>
    [[gnu::always_inline]] inline void applyMagnitude (Floats& x) noexcept
    {
        constexpr auto magnitudeBits = std::numeric_limits<std::int32_t>::max();
        x = (Floats)((exl::dsp::LaneBits<Floats>)(x)&magnitudeBits);
    }

    template <typename V, std::size_t... lane>
    [[gnu::always_inline]] inline void widen (const typename V::Floats& x, typename V::Doubles& low,
                                              typename V::Doubles& high,
                                              std::index_sequence<lane...>) noexcept
    {
        constexpr auto half = sizeof...(lane);
        low = __builtin_convertvector(__builtin_shufflevector (x, x, lane...), typename V::Doubles);
        high = __builtin_convertvector(__builtin_shufflevector (x, x, (half + lane)...), typename V::Doubles);
    }

    template <typename V>
    [[gnu::always_inline]] inline void widen (const typename V::Floats& x, typename V::Doubles& low,
                                              typename V::Doubles& high) noexcept
    {
        widen<V> (x, low, high, std::make_index_sequence<exl::dsp::laneCountOf<typename V::Floats> / 2>{});
    }

    // Each double rounded to float once.
    template <typename V, std::size_t... lane>
    [[gnu::always_inline]] inline void narrow (const typename V::Doubles& low,
                                               const typename V::Doubles& high, typename V::Floats& x,
                                               std::index_sequence<lane...>) noexcept
    {
        x = __builtin_shufflevector (__builtin_convertvector(low, typename V::HalfFloats),
                                     __builtin_convertvector(high, typename V::HalfFloats), lane...);
    }

    template <typename V>
    [[gnu::always_inline]] inline void
    narrow (const typename V::Doubles& low, const typename V::Doubles& high, typename V::Floats& x) noexcept
    {
        narrow<V> (low, high, x, std::make_index_sequence<exl::dsp::laneCountOf<typename V::Floats>>{});
    }

    // x becomes x (1 - mix) + mix y, where `shape` turns a copy of x into y.
    template <typename Floats, typename Shape>
    [[gnu::always_inline]] inline void shapeAndMix (Floats& x, const Floats& dry, const Floats& wet,
                                                    const Shape& shape) noexcept
    {
        Floats y = x;
        shape (y);
        x = x * dry + wet * y;
    }

    // The shape over the samples, a vector at a time; the last few go through a vector padded with
    // zeros, so that they are computed exactly as the others.
    template <typename Floats, typename Shape>
    [[gnu::always_inline]] inline void shapeInVectors (float* samples, std::size_t numSamples, float mix,
                                                       const Shape& shape) noexcept
    {
        constexpr auto lanes = exl::dsp::laneCountOf<Floats>;
        const auto dry = Floats{} + (1.0f - mix);
        const auto wet = Floats{} + mix;
        std::size_t i = 0;
        for (; i + lanes <= numSamples; i += lanes)
        {
            Floats x;
            std::memcpy (&x, samples + i, sizeof x);
            shapeAndMix (x, dry, wet, shape);
            std::memcpy (samples + i, &x, sizeof x);
        }
        if (i < numSamples)
        {
            const auto rest = (numSamples - i) * sizeof (float);
            Floats x{};
            std::memcpy (&x, samples + i, rest);
            shapeAndMix (x, dry, wet, shape);
            std::memcpy (samples + i, &x, rest);
        }
    }

    // The shapes, each turning x into y. Their float steps are the plain formulas' own, in the same
    // order, so that they round alike.

    // Scaled up by the levels per unit, rounded, and scaled down by the step, the levels' reciprocal.
    template <typename V>
    struct Crush
    {
        typename V::Floats levels, step;

        [[gnu::always_inline]] void operator() (typename V::Floats& x) const noexcept
        {
            applyUnitBound (x);
            x *= levels;
            exl::dsp::applyRoundHalfAwayFromZero (x);
            x *= step;
        }
    };

    // tanh and the power in double precision, each rounded to float once: the values std::tanh and
    // std::pow give in float in nearly all cases.
    template <typename V>
    struct SoftClipShape
    {
        typename V::Floats drive, makeUp;
        double lnDrive;

        [[gnu::always_inline]] void operator() (typename V::Floats& x) const noexcept
        {
            typename V::Doubles saturatedLow, saturatedHigh, attenuationLow, attenuationHigh;
            widen<V> (drive * x, saturatedLow, saturatedHigh);
            exl::dsp::applyTanh (saturatedLow);
            exl::dsp::applyTanh (saturatedHigh);
            // Beyond +-1 the attenuation stays at its value there, 1, instead of turning into a gain
            // that grows as D^(|x| - 1): tanh (D x) (1 + 3 a) is the bounded continuation.
            auto magnitude = x;
            applyMagnitude (magnitude);
            const auto one = typename V::Floats{} + 1.0f;
            magnitude = one < magnitude ? one : magnitude;
            widen<V> (1.0f - magnitude, attenuationLow, attenuationHigh);
            exl::dsp::applyPow (attenuationLow, lnDrive);
            exl::dsp::applyPow (attenuationHigh, lnDrive);
            typename V::Floats saturated, attenuation;
            narrow<V> (saturatedLow, saturatedHigh, saturated);
            narrow<V> (attenuationLow, attenuationHigh, attenuation);
            x = saturated * makeUp / attenuation;
        }
    };

    // min (1, D x) and then max (-1, ...), in that order, so that NaN becomes what the plain formula
    // makes of it.
    template <typename V>
    struct Clip
    {
        typename V::Floats drive;

        [[gnu::always_inline]] void operator() (typename V::Floats& x) const noexcept
        {
            using Floats = typename V::Floats;
            const auto one = Floats{} + 1.0f;
            const auto minusOne = Floats{} - 1.0f;
            const Floats driven = drive * x;
            const Floats belowOne = driven < one ? driven : one;
            x = minusOne < belowOne ? belowOne : minusOne;
        }
    };

    // The sine keeps folding beyond +-1, up to an input so far out that no signal reaches it; beyond
    // that it holds, so that the driven input stays within the vector sine's range (and never overflows).
    constexpr float foldInputLimit = 8192.0f;
    static_assert ((1.0f + maxExtraDrive) * foldInputLimit <= exl::dsp::sinReductionLimit);

    template <typename V>
    struct Fold
    {
        typename V::Floats drive, level;

        [[gnu::always_inline]] void operator() (typename V::Floats& x) const noexcept
        {
            using Floats = typename V::Floats;
            const auto limit = Floats{} + foldInputLimit;
            x = x < -limit ? -limit : x;
            x = limit < x ? limit : x;
            typename V::Doubles low, high;
            widen<V> (drive * x, low, high);
            exl::dsp::applySin (low);
            exl::dsp::applySin (high);
            narrow<V> (low, high, x);
            x *= level;
        }
    };

    template <typename V>
    struct Rectification
    {
        typename V::Floats drive, level;

        [[gnu::always_inline]] void operator() (typename V::Floats& x) const noexcept
        {
            applyUnitBound (x);
            x *= drive;
            applyMagnitude (x);
            x *= level;
        }
    };

    template <typename V>
    [[gnu::always_inline]] inline void runShape (float* samples, std::size_t numSamples,
                                                 const ShapeSettings& settings) noexcept
    {
        using Floats = typename V::Floats;
        const auto scale = Floats{} + settings.scale;
        const auto level = Floats{} + settings.level;
        switch (settings.kernel)
        {
            case ShapeKernel::crush:
                shapeInVectors<Floats> (samples, numSamples, settings.mix, Crush<V>{ scale, level });
                break;
            case ShapeKernel::softClip:
                shapeInVectors<Floats> (
                    samples, numSamples, settings.mix,
                    SoftClipShape<V>{ scale, level, std::log (static_cast<double> (settings.scale)) });
                break;
            case ShapeKernel::hardClip:
                shapeInVectors<Floats> (samples, numSamples, settings.mix, Clip<V>{ scale });
                break;
            case ShapeKernel::fold:
                shapeInVectors<Floats> (samples, numSamples, settings.mix, Fold<V>{ scale, level });
                break;
            case ShapeKernel::rectify:
                shapeInVectors<Floats> (samples, numSamples, settings.mix, Rectification<V>{ scale, level });
                break;
        }
    }

    // At the register width of the instruction set.
    struct Shape
    {
        template <typename Isa>
        [[gnu::always_inline]] static void run (float* samples, std::size_t numSamples,
                                                const ShapeSettings& settings) noexcept
        {
            runShape<Vectors<Isa::floatLanes>> (samples, numSamples, settings);
        }
    };

} // namespace

void shape (float* samples, std::size_t numSamples, const ShapeSettings& settings) noexcept
{
    exl::dsp::runKernel<Shape> (samples, numSamples, settings);
}
} // namespace cvl
