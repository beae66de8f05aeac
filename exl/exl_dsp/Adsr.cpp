/*
 * Produces a per-sample envelope in which the attack rises to 1 along a square-root curve, the
 * decay falls to the sustain level along a square curve, the sustain holds, and the release falls
 * to 0 along a square curve. Each Stage counts samples in position, maps position/length through
 * its curve to progress, and interpolates between its start and end levels. The states array marks
 * the running stage, and step() checks attack, decay, sustain and release in that order.
 * setSampleRate must run first, since it installs the curves and the rate. The caller starts
 * stages with startAttack and startRelease.
 */
namespace exl::dsp
{
namespace
{
    float squareRootCurve (float x) { return std::sqrt (x); }
    float squareCurve (float x) { return x * x; }
} // namespace

float Adsr::Stage::progressAt (float atPosition) const noexcept
{
    // A zero length gives x = 1, so the stage reaches its end level on its first step. Example: 10
    // ms at 48 kHz gives a length of 480; at position 120, x = 0.25 and the square-root curve
    // gives progress 0.5.
    const auto x = length == 0.0f ? 1.0f : atPosition / length;
    return juce::jlimit (0.0f, 1.0f, curve (x));
}

float Adsr::Stage::advance() noexcept
{
    progress = progressAt (position);
    // Progress is taken before position moves on, so the first advance returns the start level.
    position += 1.0f;
    value = startLevel + (endLevel - startLevel) * progress;
    return value;
}

void Adsr::Stage::start (float start, float end, float timeInMilliseconds) noexcept
{
    startLevel = start;
    endLevel = end;
    position = 0.0f;
    progress = 0.0f;
    length = timeInMilliseconds * samplesPerTimeUnit;
    value = start;
}

Adsr::Adsr (float attackMs, float decayMs, float sustainLevelToUse, float releaseMs) noexcept
    : attackTime (attackMs), decayTime (decayMs), sustainLevel (sustainLevelToUse), releaseTime (releaseMs)
{
    states.fill (State::idle);
}

void Adsr::setSampleRate (double sampleRate) noexcept
{
    // The sustain has no curve; its stage is never advanced, and step() returns sustainLevel
    // directly.
    constexpr Curve curves[stageCount] = { squareRootCurve, squareCurve, nullptr, squareCurve };
    for (int i = 0; i < stageCount; ++i)
    {
        states[static_cast<std::size_t> (i)] = State::idle;
        auto& stage = stages[static_cast<std::size_t> (i)];
        stage.position = 0.0f;
        stage.progress = 0.0f;
        stage.samplesPerTimeUnit = static_cast<float> (sampleRate / 1000.0);
        stage.curve = curves[i];
    }
}

void Adsr::startRelease() noexcept
{
    // Once the attack has completed, the release starts from the decay's last value (the sustain
    // level if the decay finished); otherwise it starts from wherever the attack got.
    const auto from = stages[attack].progress >= 1.0f ? stages[decay].value : stages[attack].value;
    states.fill (State::idle);
    states[release] = State::running;
    stages[release].start (from, 0.0f, releaseTime);
}

void Adsr::startAttack() noexcept
{
    states.fill (State::idle);
    states[attack] = State::running;
    // Starting from the release's value lets a retrigger during a release continue without a jump;
    // before any release has run, that value is 0.
    stages[attack].start (stages[release].value, 1.0f, attackTime);
}

float Adsr::step() noexcept
{
    if (states[attack] == State::running)
    {
        // The step that first sees progress at 1 hands over to the decay and returns the decay's
        // first value, 1.0, in the same sample.
        if (stages[attack].progress < 1.0f)
            return stages[attack].advance();
        states[attack] = State::finished;
        states[decay] = State::running;
        stages[decay].start (1.0f, sustainLevel, decayTime);
        return stages[decay].advance();
    }
    if (states[decay] == State::running)
    {
        if (stages[decay].progress < 1.0f)
            return stages[decay].advance();
        states[decay] = State::finished;
        states[sustain] = State::running;
        return sustainLevel;
    }
    if (states[sustain] == State::running)
        return sustainLevel;
    if (states[release] == State::running)
    {
        if (stages[release].progress < 1.0f)
            return stages[release].advance();
        states[release] = State::finished;
        // After the release ends, every step() returns 0 until a stage is started again.
        return 0.0f;
    }
    return 0.0f;
}

float Adsr::step (std::size_t count) noexcept
{
    const auto releaseOnly = states[attack] != State::running && states[decay] != State::running &&
                             states[sustain] != State::running;
    if (releaseOnly && states[release] != State::running)
        return 0.0f;
    if (releaseOnly && count > 1)
    {
        // Every one of the steps advances the release while the progress it had before the last one is
        // below 1; the progress never falls, as the release curve rises. Positions are whole numbers,
        // exact in a float up to 2^24.
        auto& stage = stages[release];
        // Example: position 100 and count 512 give last = 611. If progressAt(610) is below 1, all
        // 511 earlier steps would have advanced, so position jumps to 611 and one advance yields
        // the 512th value. Otherwise the loop below runs sample by sample.
        const auto last = stage.position + static_cast<float> (count - 1);
        if (stage.progress < 1.0f && last < 16777216.0f && stage.progressAt (last - 1.0f) < 1.0f)
        {
            stage.position = last;
            return stage.advance();
        }
    }
    auto value = 0.0f;
    for (std::size_t i = 0; i < count; ++i)
        value = step();
    return value;
}
} // namespace exl::dsp
