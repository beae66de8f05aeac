/*
 * Designs direct-form coefficients for a cascade of second-order sections and hands each section
 * to its Stage through setStage. calculateCoefficients holds the frequency below 0.49 of the rate
 * and dispatches on the filter type. Low- and high-pass designs come from ButterFilter's
 * tan-prewarped bilinear formula. Band designs come from designBandPoles, which maps the
 * first-order prototype's poles to 2·numStages z-plane poles that the sections pair outer with
 * inner. Every design reads numStages and sampleRate, so setNumStages and setSampleRate come
 * before a design. AllpassFilter::designSection is a standalone static design.
 */
namespace exl::dsp
{
namespace
{
    constexpr double pi = juce::MathConstants<double>::pi;
    constexpr double lowestBandEdge = 20.0;
    constexpr double highestLowerEdge = 19000.0;
    constexpr double highestUpperEdge = 20000.0;
    constexpr double hertzPerKilohertz = 1000.0;
    // 1/sqrt(2) in single precision, the all-pass sections' Q.
    constexpr double allpassQ = static_cast<double> (0.70710677f);
    // Designs stay below Nyquist: at rates under 40 kHz a 20 kHz cutoff would turn tan(pi f / fs)
    // negative and the sections unstable.
    constexpr double highestDesignRatio = 0.49;

    // Example: at 32 kHz a 20 kHz request becomes 0.49 × 32000 = 15,680 Hz.
    double belowNyquist (double frequency, double sampleRate) noexcept
    {
        return std::min (frequency, highestDesignRatio * sampleRate);
    }

    // Divides both polynomials by a0 when it is not zero.
    void normalise (CascadedIIRFilter::Coefficients& b, CascadedIIRFilter::Coefficients& a) noexcept
    {
        const auto a0 = a[0];
        // With a0 at zero the polynomials are left as they are rather than divided.
        if (a0 == 0.0)
            return;
        for (auto* x : { &b[0], &b[1], &b[2], &a[0], &a[1], &a[2] })
            *x /= a0;
    }

    // |H(e^jw)| of one section.
    double magnitudeAt (const CascadedIIRFilter::Coefficients& b, const CascadedIIRFilter::Coefficients& a,
                        double omega) noexcept
    {
        // Evaluates both polynomials at z⁻¹ = e^(−jω), so ω is in radians per sample.
        const auto z1 = std::polar (1.0, -omega);
        const auto z2 = z1 * z1;
        return std::abs ((b[0] + b[1] * z1 + b[2] * z2) / (a[0] + a[1] * z1 + a[2] * z2));
    }
} // namespace

CascadedIIRFilter::CascadedIIRFilter() noexcept
{
    // At the default 48 kHz each section glides over floor(0.005 × 48000) = 240 steps.
    for (auto& stage : stages)
        stage.coefficients.setGlideSteps (CascadedIIRFilter::glideStepsAt (sampleRate));
}

void CascadedIIRFilter::reset() noexcept
{
    for (auto& stage : stages)
        stage.input = stage.s1 = stage.s2 = stage.output = 0.0;
}

void CascadedIIRFilter::setSampleRate (double rate) noexcept
{
    sampleRate = rate;
    for (auto& stage : stages)
        stage.coefficients.setGlideSteps (CascadedIIRFilter::glideStepsAt (rate));
}

void CascadedIIRFilter::setNumStages (std::size_t count) noexcept
{
    // 0 becomes 1 and anything above Stage::maximumCount becomes that maximum. Only sections from
    // the old count up to the new one are rebuilt, so growing from 2 to 4 resets sections 2 and 3.
    // Their coefficients jump, so the first design after joining does not glide from zero.
    count = std::clamp<std::size_t> (count, 1, Stage::maximumCount);
    for (auto i = numStages; i < count; ++i)
    {
        stages[i] = Stage{};
        stages[i].coefficients.setGlideSteps (CascadedIIRFilter::glideStepsAt (sampleRate));
        stages[i].coefficients.jumpToNextTargets();
    }
    numStages = count;
}

void CascadedIIRFilter::calculateCoefficients (double frequency, double q) noexcept
{
    frequency = belowNyquist (frequency, sampleRate);
    switch (filterType)
    {
        case Type::LowPass:
            calculateLowPassCoefficients (frequency, q);
            break;
        case Type::HighPass:
            calculateHighPassCoefficients (frequency, q);
            break;
        case Type::BandPass:
            calculateBandPassCoefficients (frequency, q);
            break;
        case Type::BandStop:
            calculateBandStopCoefficients (frequency, q);
            break;
    }
}

void CascadedIIRFilter::designBandPoles (double frequency, double q, bool stop) noexcept
{
    // q is a half width in kHz. Example: a 1000 Hz centre with q = 0.5 gives a half width of 500
    // Hz and edges at 500 and 1500 Hz. The lower edge stays within 20 to 19,000 Hz, the upper
    // within 20,000 Hz.
    const auto halfWidth = hertzPerKilohertz * q;
    const auto lower = frequency - halfWidth < lowestBandEdge
                           ? lowestBandEdge
                           : std::min (frequency - halfWidth, highestLowerEdge);
    // The edges stay below Nyquist as the centre does: at rates under about 41 kHz the upper edge of a
    // band near the top would pass it, and its prewarped width would turn the sections unstable. The
    // lower edge lies below the centre, which is already held there.
    const auto upper =
        belowNyquist (frequency < lowestBandEdge ? halfWidth + lowestBandEdge
                                                 : std::min (frequency + halfWidth, highestUpperEdge),
                      sampleRate);
    // Bilinear prewarping, fs/π · tan(πx/fs), so the band edges land where asked after the
    // transform.
    const auto warp = [this] (double x) { return sampleRate / pi * std::tan (pi * x / sampleRate); };
    bandCentre = warp (frequency);
    bandWidth = warp (upper) - warp (lower);
    const auto relativeWidth = bandWidth / (2.0 * bandCentre);
    // scale is π·centre/fs, which puts the prototype's normalised poles back at the prewarped
    // centre before the bilinear map.
    const auto scale = 2.0 * pi * bandCentre / (2.0 * sampleRate);

    std::size_t next = 0;
    for (std::size_t k = 1; k <= numStages; ++k)
    {
        const auto prototype = calculateFoSPole (k, q);
        // The pass design scales the prototype pole by half the relative width; the stop design
        // inverts it, which turns the band into a notch.
        const auto u =
            stop ? Complex (bandWidth) / (2.0 * bandCentre * prototype) : relativeWidth * prototype;
        const auto root = std::sqrt (1.0 - u * u);
        // Each prototype pole yields the pair u ± j√(1−u²). Each is scaled and mapped through
        // (1+s)/(1−s), so numStages sections fill 2·numStages entries of poles.
        for (const auto s : { u + Complex (0.0, 1.0) * root, u - Complex (0.0, 1.0) * root })
        {
            const auto scaled = s * scale;
            poles[next++] = (1.0 + scaled) / (1.0 - scaled);
        }
    }
}

void CascadedIIRFilter::calculateBandPassCoefficients (double frequency, double q) noexcept
{
    designBandPoles (frequency, q, false);
    const auto omega = 2.0 * pi * frequency / sampleRate;
    for (std::size_t i = 0; i < numStages; ++i)
    {
        const auto p = poles[i];
        // Pole i is paired with pole 2n−1−i; for n = 2 the sections take poles (0, 3) and (1, 2).
        // Each section's a coefficients come from that pair's sum and product.
        const auto r = poles[2 * numStages - 1 - i];
        Coefficients b{ 1.0, 0.0, -1.0 };
        const Coefficients a{ 1.0, -(p.real() + r.real()), (p * r).real() };
        // The numerator puts zeros at DC and Nyquist; dividing by the magnitude at the centre
        // makes each section's gain 1 there.
        const auto gain = magnitudeAt (b, a, omega);
        for (auto& x : b)
            x /= gain;
        setStage (i, b, a);
    }
}

void CascadedIIRFilter::calculateBandStopCoefficients (double frequency, double q) noexcept
{
    designBandPoles (frequency, q, true);
    const auto cosOmega = std::cos (2.0 * pi * frequency / sampleRate);
    for (std::size_t i = 0; i < numStages; ++i)
    {
        const auto p = poles[i];
        const auto r = poles[2 * numStages - 1 - i];
        const Coefficients a{ 1.0, -(p.real() + r.real()), (p * r).real() };
        // Unit gain at DC.
        const auto k = (1.0 + a[1] + a[2]) / (2.0 - 2.0 * cosOmega);
        const Coefficients b{ k, -2.0 * cosOmega * k, k };
        setStage (i, b, a);
    }
}

void ButterFilter::calculateLowPassCoefficients (double frequency, double q) noexcept
{
    calculateLowOrHighPass (frequency, q, false);
}

void ButterFilter::calculateHighPassCoefficients (double frequency, double q) noexcept
{
    calculateLowOrHighPass (frequency, q, true);
}

void ButterFilter::calculateLowOrHighPass (double frequency, double q, bool highPass) noexcept
{
    const auto stageCount = getNumStages();
    // Example for one section: order 2 gives angles 3π/4 and 5π/4 and h = −√2, so a = {1 + √2c +
    // c², 2c² − 2, 1 − √2c + c²}.
    const auto order = static_cast<double> (2 * stageCount);
    const auto c = std::tan (pi * frequency / sampleRate);
    const auto c2 = c * c;
    for (std::size_t i = 0; i < stageCount; ++i)
    {
        const auto index = static_cast<double> (i);
        const auto theta1 = (2.0 * (2.0 * index + 1.0) + order - 1.0) * pi / (2.0 * order);
        const auto theta2 = (2.0 * (order - 2.0 * index) + order - 1.0) * pi / (2.0 * order);
        const auto h = std::cos (theta1) + std::cos (theta2);
        // The divisor is q² for the first section, q^(2/4) for the second and q^(2/27) for the
        // third; q = 1 leaves every section unchanged.
        const auto divisor = std::pow (q * q, 1.0 / std::pow (index + 1.0, index + 1.0));
        const auto rho = c * h / divisor;
        Coefficients a{ 1.0 - rho + c2, 2.0 * c2 - 2.0, 1.0 + rho + c2 };
        // Example: 12 kHz at 48 kHz gives c = 1, so the low-pass b = {1, 2, 1} over a = {2 + √2,
        // 0, 2 − √2} before normalising.
        Coefficients b = highPass ? Coefficients{ 1.0, -2.0, 1.0 } : Coefficients{ c2, 2.0 * c2, c2 };
        normalise (b, a);
        setStage (i, b, a);
    }
}

std::pair<CascadedIIRFilter::Complex, CascadedIIRFilter::Complex>
ButterFilter::calculateSoSPole (std::size_t k, double) const noexcept
{
    const auto order = static_cast<double> (2 * getNumStages());
    const auto index = static_cast<double> (k);
    const auto first = (2.0 * index + order - 1.0) * pi / (2.0 * order);
    const auto second = (2.0 * (order - index + 1.0) + order - 1.0) * pi / (2.0 * order);
    return { std::polar (1.0, first), std::polar (1.0, second) };
}

CascadedIIRFilter::Complex ButterFilter::calculateFoSPole (std::size_t k, double) const noexcept
{
    const auto order = static_cast<double> (getNumStages());
    // The first-order prototype has numStages poles on the unit circle, with k counting from 1;
    // for one stage, k = 1 gives angle π, the pole at −1.
    return std::polar (1.0, (2.0 * static_cast<double> (k) + order - 1.0) * pi / (2.0 * order));
}

std::pair<std::array<double, 3>, std::array<double, 3>>
AllpassFilter::designSection (double frequency, double sampleRate) noexcept
{
    // d is the tan-prewarped frequency held below 0.49 of the rate.
    const auto d = std::tan (pi * belowNyquist (frequency, sampleRate) / sampleRate);
    const auto a0 = 1.0 + d / allpassQ + d * d;
    auto a2 = 1.0 - d / allpassQ + d * d;
    auto a1 = 2.0 * d * d - 2.0;
    if (a0 != 0.0)
    {
        a1 /= a0;
        a2 /= a0;
    }
    // b is a reversed, so the section's magnitude is 1 at every frequency and only its phase
    // changes around the centre.
    return { { a2, a1, 1.0 }, { 1.0, a1, a2 } };
}
} // namespace exl::dsp
