#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace cvl::test
{
// The gestures and value changes a host (or an edit history) sees of one parameter.
struct HostView : juce::AudioProcessorParameter::Listener
{
    explicit HostView (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~HostView() override { parameter.removeListener (this); }
    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begins : ends); }

    juce::AudioProcessorParameter& parameter;
    int begins = 0;
    int ends = 0;
    int changes = 0;
};
} // namespace cvl::test
