/*
 * Models a stereo limiter. Each process call bounds the input and appends it to full histories.
 * The output is read back delayed by the lookahead with linear interpolation. Every sixth sample,
 * an RMS level is refreshed from a window of fixed-point powers. That level drives an envelope
 * through off, attack, decay, sustain and release, and the envelope scales a dB reduction that a 1
 * ms gain ramp follows. prepare, which the constructor calls, sizes the window, sets the lookahead
 * and resets the envelope.
 */
#include "ReferenceLimiter.h"

#include <algorithm>
#include <numeric>

namespace cvl::reference
{
void ReferenceLimiter::prepare (double sampleRate)
{
    sr = static_cast<float> (sampleRate);
    // The window holds ten entries per whole millisecond: 480 at 48 kHz, covering 2880 samples at
    // one entry every sixth sample. resize keeps the oldest entries.
    window.resize (static_cast<std::size_t> (static_cast<int> (sampleRate / 1000.0) * 10), 0);
    lookahead = static_cast<float> (sampleRate / 1000.0 * 10.0);
    stage = Stage::off;
    attackPosition = attackProgress = releasePosition = releaseProgress = 0.0f;
    // The ramp covers the gap in sr·0.001 samples, which is 48 samples at 48 kHz.
    gainStep = std::abs (target - gain) / (sr * 0.001f * 1.0f);
}

std::pair<float, float> ReferenceLimiter::process (float l, float r)
{
    const auto bound = [] (float x) { return std::isnan (x) ? 0.0f : std::clamp (x, -32768.0f, 32768.0f); };
    l = bound (l);
    r = bound (r);
    historyL.push_back (l);
    historyR.push_back (r);
    // written indexes the sample just pushed. For a lookahead of 220.5, d = 220 and f = 0.5, so
    // the result is the midpoint of the samples 219 and 220 back. Reads before the start of the
    // history give 0.
    const auto d = static_cast<std::size_t> (lookahead);
    const auto f = lookahead - static_cast<float> (d);
    const auto delayed = [&] (const std::vector<float>& h)
    {
        const auto a = written + 1 >= d ? h[written + 1 - d] : 0.0f;
        const auto b = written >= d ? h[written - d] : 0.0f;
        return a + f * (b - a);
    };
    const auto yL = delayed (historyL);
    const auto yR = delayed (historyR);
    ++written;

    // counter runs from 0 to 5, so the level updates on every sixth call.
    if (counter++ >= 5)
    {
        window.pop_front();
        window.push_back (fixedPower (l, r));
        counter = 0;
        level =
            levelOfSum (std::accumulate (window.begin(), window.end(), std::uint64_t{ 0 }), window.size());
    }
    const auto toDb = [] (float x) { return x == 0.0f ? -3.4028235e38f : 20.0f * std::log10 (std::abs (x)); };
    const auto levelDb = toDb (level);
    lastLevelDb = levelDb;
    const auto peakDb = toDb (std::max (std::abs (yL), std::abs (yR)));
    const auto over = levelDb - 3.0f;
    // For example, levelDb = 9 gives over = 6 and reduction = 5.994 dB.
    const auto reduction = over - over / 1000.0f;

    const auto attackStarted = stage == Stage::attack || stage == Stage::decay || stage == Stage::sustain;
    if (levelDb < 3.0f && attackStarted)
    {
        // An unfinished attack releases from its current value; otherwise the release starts from
        // 1.
        releaseStart = stage == Stage::attack && attackProgress < 1.0f ? attackValue : 1.0f;
        releaseValue = releaseStart;
        releasePosition = 0.0f;
        releaseProgress = 0.0f;
        stage = Stage::release;
    }
    else if (levelDb >= 3.0f && ! attackStarted && (levelDb > 3.0f || peakDb > 15.0f))
    {
        // Starting from releaseValue lets a new attack resume from wherever the release had
        // reached.
        attackStart = releaseValue;
        attackValue = attackStart;
        attackPosition = 0.0f;
        attackProgress = 0.0f;
        stage = Stage::attack;
    }

    auto e = 0.0f;
    // This length is sr·1e-6 samples, just 0.048 at 48 kHz. The second attack sample therefore
    // already clamps progress to 1, and the third call moves on to decay.
    const auto attackLength = 0.001f * sr / 1000.0f;
    const auto releaseLength = 100.0f * sr / 1000.0f;
    if (stage == Stage::attack)
    {
        if (attackProgress >= 1.0f)
        {
            stage = Stage::decay;
            e = 1.0f; // the decay lasts zero samples and ends at the sustain level 1
        }
        else
        {
            // Progress is computed before the position advances, so the first attack sample
            // outputs attackStart.
            attackProgress = std::clamp (std::sqrt (attackPosition / attackLength), 0.0f, 1.0f);
            attackPosition += 1.0f;
            attackValue = attackStart + (1.0f - attackStart) * attackProgress;
            e = attackValue;
        }
    }
    else if (stage == Stage::decay)
    {
        stage = Stage::sustain;
        e = 1.0f;
    }
    else if (stage == Stage::sustain)
        e = 1.0f;
    else if (stage == Stage::release)
    {
        if (releaseProgress >= 1.0f)
        {
            stage = Stage::off;
            e = 0.0f;
        }
        else
        {
            const auto x = releasePosition / releaseLength;
            // The curve is quadratic over 100 ms. At 48 kHz, halfway (2400 of 4800) gives progress
            // 0.25 and a value of 0.75·releaseStart.
            releaseProgress = std::clamp (x * x, 0.0f, 1.0f);
            releasePosition += 1.0f;
            releaseValue = releaseStart - releaseStart * releaseProgress;
            e = releaseValue;
        }
    }

    auto outL = yL, outR = yR;
    const auto retarget = [&] (float g)
    {
        target = g;
        gainStep = std::abs (target - gain) / (sr * 0.001f * 1.0f);
    };
    const auto moveGain = [&]
    { gain = gain < target ? std::min (gain + gainStep, target) : std::max (gain - gainStep, target); };
    if (reduction > 0.0f)
    {
        // For example, e = 1 and reduction 5.994 give about 0.501.
        const auto g = static_cast<float> (
            std::clamp (std::pow (10.0, -static_cast<double> (e * reduction) / 20.0), 0.0, 1.0));
        if (g != target)
            retarget (g);
        moveGain();
        outL *= gain;
        outR *= gain;
    }
    else
    {
        // Without a reduction, the gain still ramps back towards 1, but the outputs are not scaled
        // by it.
        if (target != 1.0f)
            retarget (1.0f);
        moveGain();
    }
    const auto ceiling = 2.8183830f;
    return { std::clamp (outL, -ceiling, ceiling), std::clamp (outR, -ceiling, ceiling) };
}
} // namespace cvl::reference
