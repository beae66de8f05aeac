#pragma once

#include "effects/IDistortionType.h"

namespace cvl
{
// The six waveshapers. With a = amount, m = mix and x the input, each outputs x (1 - m) + m y, where
// the drive D = 1 + 49 a scales the input of the clipping and folding shapes. y is bounded for any
// input: beyond +-1 each shape takes its value at +-1, or continues in a bounded way (the sine keeps
// folding, the soft clip keeps saturating, the hard clip clips).

// The stateless shapers run in vectors of samples, the sample-and-hold run by run, and each gives the
// plain formula's float result: bit for bit where the formula is made of float products, sums and
// roundings; where it calls tanh, pow or sin, those are computed in double precision and rounded once,
// to the correctly rounded value in nearly all cases.

// y = x, limited to +-1, quantised to L = (1 - sqrt a) 60 + 4 levels per unit, halves rounded away from
// zero: with the step s = 1 / L and its reciprocal r = 1 / s, y = round (x r) s.
class BitCrush final : public IDistortionType
{
public:
    void process (float* samples, std::size_t numSamples, float amount, float mix) noexcept override;
};

// y = the input, limited to +-1, held for int (31.9 a + 0.1) samples; the hold runs on across blocks.
class SampleAndHold final : public IDistortionType
{
public:
    static constexpr float holdScale = 31.9f;
    static constexpr float holdOffset = 0.1f;

    void process (float* samples, std::size_t numSamples, float amount, float mix) noexcept override;

private:
    float held = 0.0f;
    int counter = 0;
};

// y = tanh (D x) (1 + 3 a) / D^(1 - min (|x|, 1)).
class SoftClip final : public IDistortionType
{
public:
    void process (float* samples, std::size_t numSamples, float amount, float mix) noexcept override;
};

// y = D x clamped to -1 ... 1.
class HardClip final : public IDistortionType
{
public:
    void process (float* samples, std::size_t numSamples, float amount, float mix) noexcept override;
};

// y = sin (D x), levelled by the measured compensation for a; x is held within +-8192, far beyond any
// signal, so that D x stays finite and within the vector sine's range.
class Sine final : public IDistortionType
{
public:
    void process (float* samples, std::size_t numSamples, float amount, float mix) noexcept override;
};

// y = |D x|, x limited to +-1, levelled by the measured compensation for a.
class Rectify final : public IDistortionType
{
public:
    void process (float* samples, std::size_t numSamples, float amount, float mix) noexcept override;
};
} // namespace cvl
