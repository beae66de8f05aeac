#pragma once

#include <cstddef>

namespace cvl
{
// The drive D = 1 + maxExtraDrive a of the clipping and folding shapes, for amounts a in 0 ... 1.
constexpr float maxExtraDrive = 49.0f;

// The stateless waveshapers' kernels, in vectors of samples at the register width of the instruction set
// in use; each gives the plain formula's float result (see DistortionAlgorithms.h).
enum class ShapeKernel
{
    crush,
    softClip,
    hardClip,
    fold,
    rectify
};

// What a kernel needs of a shaper: the shape, the mix and the values derived from the amount.
struct ShapeSettings
{
    ShapeKernel kernel;
    float mix;
    float scale;        // the crusher's levels per unit, the drive of the others
    float level = 1.0f; // the crusher's step, the soft clipper's make-up, the folding shapes' compensation
};

// samples[i] becomes x (1 - mix) + mix y, y the shape of x. Audio thread.
void shape (float* samples, std::size_t numSamples, const ShapeSettings& settings) noexcept;
} // namespace cvl
