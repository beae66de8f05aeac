#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class CorvaneAudioProcessor;

namespace cvl
{
// The editor library's entry point. The plug-in formats hand it to the processor they create; the
// renderer and the core tests make processors without it, and link no editor code.
juce::AudioProcessorEditor* createEditor (CorvaneAudioProcessor& processor);
} // namespace cvl
