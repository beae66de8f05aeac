/*
 * Builds reference second-order sections and runs them through gliding state-variable sections.
 * butterworth limits the frequency to 0.49 fs, then hands it to lowOrHighPass or band, which
 * return one direct-form Section per stage; allpassSection returns a single section. VoiceCascade
 * feeds each Section to one StateVariableSection, whose setTargets turns it into five Glide
 * coefficients; process passes each sample through every section's tick in turn. setStages must
 * come before design, since design only fills sections that already exist and ignores any extra
 * designs.
 */
#include "ReferenceFilters.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

namespace cvl::reference
{
namespace
{
    const double pi = std::acos (-1.0);
    using Complex = std::complex<double>;

    // Bilinear prewarp: hz = fs/4 gives tan(pi/4) = 1, so the result is fs/pi.
    double warp (double hz, double fs) { return fs / pi * std::tan (pi * hz / fs); }

    Section normalised (Polynomial b, Polynomial a)
    {
        // When a[0] is zero, both polynomials are returned unscaled.
        if (a[0] != 0.0)
        {
            // a[0] is copied first because the second loop divides a[0] itself; reading it in
            // place would leave a[1] and a[2] divided by 1.
            const auto a0 = a[0];
            for (auto& x : b)
                x /= a0;
            for (auto& x : a)
                x /= a0;
        }
        return { b, a };
    }

    std::vector<Section> lowOrHighPass (double hz, double fs, int stages, bool high)
    {
        std::vector<Section> result;
        const double n = 2.0 * stages;
        const double c = std::tan (pi * hz / fs);
        for (int i = 0; i < stages; ++i)
        {
            // With one stage, n = 2 and both cosines are cos(3pi/4) and cos(5pi/4), so h is about
            // -1.414. The divisor is designQ² (about 0.5), so rho is about -2.83c.
            const double h = std::cos ((2.0 * (2 * i + 1) + n - 1.0) * pi / (2.0 * n)) +
                             std::cos ((2.0 * (n - 2 * i) + n - 1.0) * pi / (2.0 * n));
            // The divisor's exponent falls quickly with the stage: 1, 1/4, 1/27 and so on. Later
            // stages divide by values close to 1.
            const double rho = c * h / std::pow (designQ * designQ, 1.0 / std::pow (i + 1.0, i + 1.0));
            const Polynomial a{ 1.0 - rho + c * c, 2.0 * c * c - 2.0, 1.0 + rho + c * c };
            // The high-pass numerator is zero at z = 1, because 1 - 2 + 1 = 0. The low-pass
            // numerator c²(1, 2, 1) is zero at z = -1.
            const Polynomial b =
                high ? Polynomial{ 1.0, -2.0, 1.0 } : Polynomial{ c * c, 2.0 * c * c, c * c };
            result.push_back (normalised (b, a));
        }
        return result;
    }

    // Band designs: each pole of an S-th order prototype becomes a pair around the prewarped centre.
    std::vector<Section> band (double hz, double fs, int stages, bool stop)
    {
        // The edges sit about 707 Hz either side of hz. For example, hz = 1000 gives f1 ≈ 292.9
        // and f2 ≈ 1707.1. f1 never falls below 20, and f2 never exceeds 20000 or 0.49 fs.
        const double d = 1000.0 * designQ;
        const double f1 = hz - d < 20.0 ? 20.0 : std::min (hz - d, 19000.0);
        const double f2 = std::min (hz < 20.0 ? d + 20.0 : std::min (hz + d, 20000.0), 0.49 * fs);
        const double w0 = warp (hz, fs);
        const double width = warp (f2, fs) - warp (f1, fs);

        std::vector<Complex> poles;
        for (int k = 1; k <= stages; ++k)
        {
            // These are prototype poles on the unit circle; with one stage, the single pole is at
            // angle pi, so p = -1.
            const auto p = std::polar (1.0, (2.0 * k + stages - 1.0) * pi / (2.0 * stages));
            // A band-pass scales p by width/(2 w0), while a band-stop divides by p. Each u then
            // yields the two roots u ± j·sqrt(1 - u²), so 2·stages poles are pushed in pairs.
            const Complex u = stop ? Complex (width) / (2.0 * w0 * p) : width / (2.0 * w0) * p;
            const auto root = std::sqrt (1.0 - u * u);
            for (const auto s : { u + Complex (0.0, 1.0) * root, u - Complex (0.0, 1.0) * root })
            {
                // Each root is scaled by pi·w0/fs and mapped to the z-plane through (1 + s)/(1 -
                // s).
                const auto scaled = s * (2.0 * pi * w0 / (2.0 * fs));
                poles.push_back ((1.0 + scaled) / (1.0 - scaled));
            }
        }

        const double omega = 2.0 * pi * hz / fs;
        std::vector<Section> result;
        for (int i = 0; i < stages; ++i)
        {
            // Pole i is paired with pole 2S-1-i. With one stage, that pairs the two roots of the
            // same prototype pole. The imaginary parts are discarded by the real-part calls.
            const auto p = poles[static_cast<std::size_t> (i)];
            const auto q = poles[static_cast<std::size_t> (2 * stages - 1 - i)];
            const Polynomial a{ 1.0, -(p.real() + q.real()), (p * q).real() };
            if (stop)
            {
                // The zeros lie at e^{±jω}. k makes the gain at z = 1 equal to 1, because the
                // numerator there is k(2 - 2 cos ω).
                const double k = (1.0 + a[1] + a[2]) / (2.0 - 2.0 * std::cos (omega));
                result.push_back ({ { k, -2.0 * std::cos (omega) * k, k }, a });
            }
            else
            {
                // The zeros are at DC and Nyquist. Both polynomials are evaluated at z⁻¹ =
                // e^{-jω}, and b is divided by that magnitude so the centre has unit gain.
                Polynomial b{ 1.0, 0.0, -1.0 };
                const auto z1 = std::polar (1.0, -omega);
                const auto gain =
                    std::abs ((b[0] + b[1] * z1 + b[2] * z1 * z1) / (a[0] + a[1] * z1 + a[2] * z1 * z1));
                for (auto& x : b)
                    x /= gain;
                result.push_back ({ b, a });
            }
        }
        return result;
    }

    bool unchanged (double a, double b)
    {
        const auto difference = std::abs (a - b);
        // The absolute limit catches differences near zero; otherwise the test is relative. For
        // example, 1.0 and 1.0 + 1e-17 count as unchanged.
        return difference <= std::numeric_limits<double>::min() ||
               difference <= std::numeric_limits<double>::epsilon() * std::max (std::abs (a), std::abs (b));
    }
} // namespace

std::vector<Section> butterworth (FilterType type, double hz, double fs, int stages)
{
    // The cap keeps tan finite: at 0.49 fs, tan(0.49 pi) ≈ 31.8.
    hz = std::min (hz, 0.49 * fs);
    switch (type)
    {
        case FilterType::LowPass:
            return lowOrHighPass (hz, fs, stages, false);
        case FilterType::HighPass:
            return lowOrHighPass (hz, fs, stages, true);
        case FilterType::BandPass:
            return band (hz, fs, stages, false);
        case FilterType::BandStop:
            return band (hz, fs, stages, true);
    }
    // This line is only reached for a value outside the four enumerators.
    return {};
}

Section allpassSection (double hz, double fs)
{
    const double d = std::tan (pi * std::min (hz, 0.49 * fs) / fs);
    const double a0 = 1.0 + d / designQ + d * d;
    const double a1 = (2.0 * d * d - 2.0) / a0;
    const double a2 = (1.0 - d / designQ + d * d) / a0;
    // The numerator is the denominator reversed, so the magnitude is 1 at every frequency.
    return { { a2, a1, 1.0 }, { 1.0, a1, a2 } };
}

void Glide::retarget (double value, int steps)
{
    // An equal target returns early, so a glide already in flight keeps its step and remaining
    // count.
    if (unchanged (target, value))
        return;
    target = value;
    if (steps <= 0)
    {
        current = value;
        remaining = 0;
        return;
    }
    remaining = steps;
    // For example, from 0 to 1 over 4 steps, step = 0.25.
    step = (target - current) / steps;
}

double Glide::next()
{
    if (remaining == 0)
        return target;
    --remaining;
    // The last step returns target itself rather than an accumulated sum. The example above yields
    // 0.25, 0.5, 0.75, then exactly 1.
    current = remaining > 0 ? current + step : target;
    return current;
}

// The direct form's state-variable equivalent, through complex square roots of real numbers.
void StateVariableSection::setTargets (const Section& design)
{
    const auto& [b, a] = design;
    // Complex roots are used because either argument may be negative. The order of values matches
    // tick: g, R, then the weights, evaluated at z = -1 (high) and z = 1 (low).
    const auto p = std::sqrt (Complex (-1.0 - a[1] - a[2]));
    const auto q = std::sqrt (Complex (a[1] - 1.0 - a[2]));
    const double values[] = { (p / q).real(), ((a[2] - 1.0) / (p * q)).real(),
                              (b[0] - b[1] + b[2]) / (1.0 - a[1] + a[2]),
                              (-2.0 * (b[0] - b[2]) / (p * q)).real(),
                              (b[0] + b[1] + b[2]) / (1.0 + a[1] + a[2]) };
    for (std::size_t k = 0; k < coefficients.size(); ++k)
        coefficients[k].retarget (values[k], joined ? 0 : steps);
    joined = false;
}

double StateVariableSection::tick (double x)
{
    const double g = coefficients[0].next();
    const double r = coefficients[1].next();
    const double highWeight = coefficients[2].next();
    const double bandWeight = coefficients[3].next();
    const double lowWeight = coefficients[4].next();
    // hp is solved in closed form from both states so that bp and lp in the same sample agree with
    // it. The states then advance by 2g times bp and hp.
    const double hp = (x - (g + 2.0 * r) * s1 - s2) / (1.0 + 2.0 * r * g + g * g);
    const double bp = g * hp + s1;
    const double lp = g * bp + s2;
    s1 += 2.0 * g * hp;
    s2 += 2.0 * g * bp;
    return highWeight * hp + bandWeight * bp + lowWeight * lp;
}

void VoiceCascade::setSampleRate (double fs)
{
    // At 48 kHz this gives 240 steps. Coefficients snap to their targets, s1 and s2 are kept, and
    // joined is cleared, so the next design glides from the snapped values.
    glideSteps = static_cast<int> (std::floor (0.005 * fs));
    for (auto& section : sections)
    {
        section.steps = glideSteps;
        section.joined = false;
        for (auto& c : section.coefficients)
        {
            c.current = c.target;
            c.remaining = 0;
        }
    }
}

void VoiceCascade::setStages (std::size_t count)
{
    StateVariableSection joining;
    joining.steps = glideSteps;
    // Added sections copy this one, so their states and coefficients start at zero. Shrinking
    // drops the highest sections, and kept sections retain their state.
    joining.joined = true;
    if (count > sections.size())
        sections.resize (count, joining);
    else
        sections.resize (count);
}

void VoiceCascade::design (const std::vector<Section>& designs)
{
    for (std::size_t i = 0; i < sections.size() && i < designs.size(); ++i)
        sections[i].setTargets (designs[i]);
}

float VoiceCascade::process (float x)
{
    // The cascade runs in double precision, and the result is rounded to float only once, at the
    // end.
    double y = x;
    for (auto& section : sections)
        y = section.tick (y);
    return static_cast<float> (y);
}
} // namespace cvl::reference
