/*
 * Ties one LFO to its parameters. Enable, shape and sync type reach it through change callbacks,
 * while frequency and scale are modulatable and are applied by applyModulators from the current
 * macro and LFO values.
 */
#include "LfoModulatorController.h"

#include "parameters/ParameterTextFunctions.h"

namespace cvl
{
namespace
{
    constexpr float switchThreshold = 0.5f;
    constexpr auto longestLengthIndex = TempoSyncUtility::lengthCount - 1;

    // Maps -1..1 to 0..1: -1 gives 0, 0 gives 0.5, 1 gives 1.
    float toUnipolar (float bipolar) noexcept { return (bipolar + 1.0f) / 2.0f; }
} // namespace

LfoModulatorController::ParameterIds::ParameterIds (int index)
{
    const auto scope = "Lfo" + juce::String (index);
    enable = { "Enable", scope, {} };
    shape = { "Shape", scope, {} };
    syncType = { "SyncType", scope, {} };
    frequency = { "Frequency", scope, {} };
    scale = { "Scale", scope, {} };
}

LfoModulatorController::LfoModulatorController (ParameterDirector& director, const ParameterIds& ids,
                                                LfoModulator& l)
    : lfo (&l), frequency (director, ids.frequency, 0.0f, ParameterTextFunctions::Percent),
      scale (director, ids.scale, 1.0f, ParameterTextFunctions::Percent),
      phaseRandom (juce::Random::getSystemRandom().nextInt64())
{
    auto& enableOptions = director.external.addBool (ids.enable.toIdentifier(), true);
    enableOptions.changeCallback = [this] (float value) { lfo->setEnabled (value >= switchThreshold); };

    auto& shapeOptions = director.external.addChoice (ids.shape.toIdentifier(),
                                                      ParameterHelpers::enumToStringArray<LfoShape>(), 0);
    shapeOptions.changeCallback = [this] (float value)
    { lfo->setShape (exl::choiceIndexFromRangeValue (value)); };

    auto& syncOptions = director.external.addChoice (
        ids.syncType.toIdentifier(), ParameterHelpers::enumToStringArray<TempoSyncUtility::Type>(), 0);
    syncOptions.changeCallback = [this] (float value)
    {
        // Clamped to 0 before the unsigned cast, so a negative choice index cannot wrap to a huge
        // size.
        lfo->setSyncType (static_cast<std::size_t> (std::max (0, exl::choiceIndexFromRangeValue (value))));
        // Each change of sync type restarts the LFO at a random phase drawn from this controller's
        // own generator.
        lfo->setPhase (phaseRandom.nextDouble());
    };
}

void LfoModulatorController::applyModulators (const MonoModulators::ValueTable& mono) const noexcept
{
    const auto rate = toUnipolar (frequency.getModulatedValue (mono));
    lfo->setFrequency (TempoSyncUtility::HzRange.convertFrom0to1 (rate));
    // The same rate also picks a synced length, and the product is truncated. With, say, 8
    // lengths, a rate of 0.5 gives 7 × 0.5 = 3.5, which is index 3.
    const auto lengthIndex = static_cast<std::size_t> (static_cast<float> (longestLengthIndex) * rate);
    lfo->setLengthIndex (std::min (lengthIndex, longestLengthIndex));
    lfo->setScale (toUnipolar (scale.getModulatedValue (mono)));
}
} // namespace cvl
