#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

// Plain models of the effects that scale or shape each sample on its own: the waveshapers of the
// distortion and the level and side of the balance, one voice and one sample at a time.
namespace cvl::reference
{
enum class Shape
{
    Bitcrush,
    SampleAndHold,
    SoftClip,
    HardClip,
    Sine,
    Rectify
};

// The plain maths of each shaper, one sample at a time. `n` counts samples from the start of the run.
struct ReferenceShaper
{
    Shape type;
    float a;
    float held = 0.0f;
    // The level of the folding shapes, where a test supplies one (the production's measured table);
    // otherwise the levels below.
    std::optional<float> level = std::nullopt;

    float drive() const { return 1.0f + 49.0f * a; }

    // Level compensation of the sine shape at the amounts the tests use: the measured table's
    // entries 0, 0 and 1 halfway, 50 and 100.
    float sineLevel() const
    {
        if (a == 0.0f)
            return 1.00396f;
        if (a == 0.005f)
            return 0.5f * (1.00396f + 0.677059f);
        if (a == 0.5f)
            return 0.169014f;
        return 0.173226f;
    }

    // The rectifier's table is 1 / drive at every whole percent, read linearly in between.
    float rectifyLevel() const
    {
        const auto percent = 100.0f * a;
        const auto lower = std::floor (percent), upper = std::ceil (percent), f = percent - lower;
        return (1.0f - f) / (1.0f + 0.49f * lower) + f / (1.0f + 0.49f * upper);
    }

    // Inputs beyond +-1 count as +-1 for the shapes that would follow them without bound.
    static float limited (float x) { return x < -1.0f ? -1.0f : (1.0f < x ? 1.0f : x); }

    float shape (float x, std::size_t n)
    {
        switch (type)
        {
            case Shape::Bitcrush:
            {
                // (1 - sqrt a) 60 + 4 levels per unit, through the step and its reciprocal.
                const auto step = 1.0f / ((1.0f - std::pow (a, 0.5f)) * 60.0f + 4.0f);
                return std::round (limited (x) * (1.0f / step)) * step;
            }
            case Shape::SampleAndHold:
            {
                // A new sample is taken at the end of every hold period.
                const auto hold = static_cast<std::size_t> (31.9f * a + 0.1f);
                if (hold <= 1 || (n + 1) % hold == 0)
                    held = limited (x);
                return held;
            }
            case Shape::SoftClip:
                // Beyond +-1 the divisor stays 1: tanh (D x) (1 + 3a).
                return std::tanh (drive() * x) * (1.0f + 3.0f * a) /
                       std::pow (drive(), 1.0f - std::min (std::abs (x), 1.0f));
            case Shape::HardClip:
                return std::max (-1.0f, std::min (1.0f, drive() * x));
            case Shape::Sine:
            {
                // The fold goes on beyond +-1, held at +-8192 so that the driven input stays finite.
                const auto folded = std::clamp (x, -8192.0f, 8192.0f);
                return std::sin (drive() * folded) * level.value_or (sineLevel());
            }
            case Shape::Rectify:
                return std::abs (drive() * limited (x)) * level.value_or (rectifyLevel());
        }
        return x;
    }

    // x (1 - mix) + mix y, sample by sample.
    void process (std::vector<float>& block, float mix, std::size_t start)
    {
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = block[i] * (1.0f - mix) + mix * shape (block[i], start + i);
    }
};

// One voice of the balance on one channel: channel 0 fades out towards the right, every other channel
// towards the left; the level is relative to the normalised gain 0.8.
struct ReferenceBalance
{
    static float factor (int channel, float panValue, float gainValue)
    {
        const auto pan = 2.0f * panValue - 1.0f;
        const auto side = channel == 0 ? (pan < 0.0f ? 1.0f : 1.0f - std::min (pan, 1.0f))
                                       : (pan < -1.0f ? 0.0f : 1.0f + std::min (pan, 0.0f));
        return side * (gainValue / 0.8f);
    }

    static void process (std::vector<float>& block, int channel, float panValue, float gainValue)
    {
        const auto k = factor (channel, panValue, gainValue);
        for (auto& x : block)
            x *= k;
    }
};
} // namespace cvl::reference
