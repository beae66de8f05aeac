#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// Plain models of the delay and the diffuser: the samples written kept in order (as many as the longest
// delay reads), delays read as "so many samples ago", delay lengths moving in equal steps towards each
// new target.
namespace cvl::reference
{
// The latest samples written, read as "so many samples ago"; older ones than the capacity are gone.
class History
{
public:
    explicit History (std::size_t capacityInSamples = 1) { resize (capacityInSamples); }

    void resize (std::size_t capacityInSamples)
    {
        std::size_t size = 1;
        while (size < capacityInSamples)
            size *= 2;
        samples.assign (size, 0.0f);
        written = 0;
    }

    void push (float x)
    {
        samples[written & (samples.size() - 1)] = x;
        ++written;
    }

    // 1 is the latest sample; a sample not written yet (or 0 ago) reads as silence.
    [[nodiscard]] float ago (std::size_t count) const
    {
        if (count == 0 || count > written)
            return 0.0f;
        return samples[(written - count) & (samples.size() - 1)];
    }

private:
    std::vector<float> samples;
    std::size_t written = 0;
};

struct VoiceSettings
{
    float time, feedback, mix;
};

// The sample between a (f = 0) and b: across a sign change (or a zero) as two products; otherwise as
// one product, kept from passing b.
inline float interpolated (float a, float b, float f)
{
    if ((a <= 0.0f && b >= 0.0f) || (a >= 0.0f && b <= 0.0f))
        return f * b + (1.0f - f) * a;
    return b > a ? std::min (a + f * (b - a), b) : std::max (a + f * (b - a), b);
}

// A plain model of one voice: the samples written kept in order, the delay read as "so many samples
// ago", the length moving in equal steps towards each new target.
class ReferenceDelay
{
public:
    explicit ReferenceDelay (float sampleRateHz) : rate (sampleRateHz)
    {
        // The line holds the smallest power of two of samples that covers 50 ms.
        lineLength = 1;
        while (lineLength < static_cast<std::size_t> (rate / 1000.0f * 50.0f))
            lineLength *= 2;
        history.resize (lineLength);
    }

    void set (const VoiceSettings& settings)
    {
        const auto newTarget = settings.time * (rate / 1000.0f * 49.0f) + 1.0f;
        if (newTarget != target)
        {
            target = newTarget;
            step = std::abs (target - current) / (rate * 0.001f * rampMs);
        }
        feedback = settings.feedback;
        mix = settings.mix;
    }

    void process (std::vector<float>& block)
    {
        for (auto& x : block)
        {
            if (current < target)
                current = std::min (current + step, target);
            else if (current > target)
                current = std::max (current - step, target);
            const auto whole = static_cast<std::size_t> (current);
            const auto f = current - static_cast<float> (whole);
            const auto y = interpolated (writtenAgo (whole), writtenAgo (whole + 1), f);
            history.push (x + feedback * y);
            x = x * (1.0f - mix) + y * mix;
        }
        rampMs = 1000.0f / rate * static_cast<float> (block.size());
        step = std::abs (target - current) / (rate * 0.001f * rampMs);
    }

private:
    // 1 is the latest sample; 0 reads the sample a whole line ago, about to be overwritten.
    float writtenAgo (std::size_t samples) const { return history.ago (samples == 0 ? lineLength : samples); }

    float rate;
    std::size_t lineLength;
    History history;
    float current = 0.0f, target = 0.0f, step = 0.0f, rampMs = 4.0f, feedback = 0.0f, mix = 0.0f;
};

// The network written out plainly: lines as histories of the latest samples, the Hadamard matrix by
// recursion on its sign pattern, the delay moving linearly by a fixed step towards its target.
class ReferenceDiffuser
{
public:
    ReferenceDiffuser (double fs, std::size_t voices)
        : rate (static_cast<float> (fs)),
          histories (voices, History (static_cast<std::size_t> (rate / 1000.0f * 50.0f) + 2)),
          current (voices, 0.0f), target (voices, 0.0f), step (voices, 0.0f), feedback (voices), mix (voices),
          out (voices)
    {
    }

    void setVoice (std::size_t j, float time, float fb, float m)
    {
        const auto span = rate / 1000.0f * 49.0f; // 49 ms in samples
        const auto t = time * span + 1.0f;
        if (t != target[j])
        {
            target[j] = t;
            step[j] = std::abs (t - current[j]) / (rate * 0.001f * 4.0f);
        }
        feedback[j] = fb;
        mix[j] = m;
    }

    static float hadamard (std::size_t order, std::size_t row, std::size_t column)
    {
        if (order == 1)
            return 1.0f;
        const auto half = order / 2;
        const auto sign = row >= half && column >= half ? -1.0f : 1.0f;
        return sign * hadamard (half, row % half, column % half);
    }

    void process (std::vector<std::vector<float>>& voices)
    {
        const auto v = voices.size();
        std::size_t n = 1;
        while (n < v)
            n *= 2;
        const auto e = 1.0f / std::sqrt (static_cast<float> (n));
        matrix.resize (v * v);
        for (std::size_t j = 0; j < v; ++j)
            for (std::size_t k = 0; k < v; ++k)
                matrix[j * v + k] = hadamard (n, j, k) * e;
        for (std::size_t t = 0; t < voices[0].size(); ++t)
        {
            for (std::size_t j = 0; j < v; ++j)
            {
                current[j] = current[j] < target[j] ? std::min (current[j] + step[j], target[j])
                                                    : std::max (current[j] - step[j], target[j]);
                const auto whole = static_cast<std::size_t> (current[j]);
                const auto f = current[j] - static_cast<float> (whole);
                out[j] = interpolated (histories[j].ago (whole), histories[j].ago (whole + 1), f);
            }
            for (std::size_t j = 0; j < v; ++j)
            {
                const auto x = voices[j][t];
                auto s = x;
                for (std::size_t k = 0; k < v; ++k)
                    s += matrix[j * v + k] * out[k];
                histories[j].push (feedback[j] * s + x);
                voices[j][t] = x * (1.0f - mix[j]) + mix[j] * out[j];
            }
        }
    }

private:
    float rate;
    std::vector<History> histories;
    std::vector<float> current, target, step, feedback, mix, out, matrix;
};
} // namespace cvl::reference
