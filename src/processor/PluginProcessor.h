#pragma once

#include <exl_dsp/exl_dsp.h>
#include <exl_processor/exl_processor.h>

#include "modulation/ModulationEngine.h"
#include "parameters/ParameterDirector.h"
#include "processor/BufferSplitter.h"
#include "processor/BypassMixer.h"
#include "processor/CorvaneProcessor.h"

// The plug-in processor the host creates.
// Threads: construction, createEditor, the state calls and the fill operations on the message thread;
// prepareToPlay, processBlock and every parameter change callback on the audio thread.
class CorvaneAudioProcessor final : public exl::PluginProcessor
{
public:
    static const juce::Identifier BypassParameter;
    static const juce::Identifier VoiceCountParameter;
    static constexpr int defaultVoiceCount = 8;
    // The voice engine keeps per-channel state for this many channels; wider layouts are refused.
    static constexpr int maxChannels = 11;

    // Makes the editor of a processor. The plug-in formats pass the editor library's; a processor made
    // without one (the renderer, the core tests) has no editor.
    using EditorFactory = juce::AudioProcessorEditor* (*)(CorvaneAudioProcessor&);

    explicit CorvaneAudioProcessor (EditorFactory editorFactory = nullptr);
    ~CorvaneAudioProcessor() override;

    const juce::String getName() const override { return "Corvane"; }
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using AudioProcessor::processBlock;
    // For hosts that bypass through this call rather than the Bypass parameter: the same path, bypassed
    // for this block, so the output keeps the reported latency and the switch fades.
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using AudioProcessor::processBlockBypassed;
    juce::AudioProcessorParameter* getBypassParameter() const override;
    bool hasEditor() const override { return editorFactory != nullptr; }
    juce::AudioProcessorEditor* createEditor() override;

    // Raised by each open editor, lowered when it closes; the modulation engine publishes its values only
    // while above 0.
    std::atomic<int>& getOpenEditorCount() noexcept { return openEditorCount; }
    // The macros, LFOs and vector spaces, and the values they publish for the editor.
    [[nodiscard]] cvl::ModulationEngine& getModulation() noexcept { return modulation; }
    [[nodiscard]] const cvl::ModulationEngine& getModulation() const noexcept { return modulation; }
    [[nodiscard]] bool isBypassed() const noexcept { return bypassed; }
    [[nodiscard]] double getBeatPosition() const noexcept { return lastBlockStartBeat; }

    // Message thread: the preset tree's root, built with its folder watch on the first call.
    juce::ValueTree getPresetModel();
    // Message thread: the A/B comparison; the active side's label is the current preset name.
    [[nodiscard]] exl::AbComparison& getAbComparison() noexcept { return abComparison; }

private:
    void declareParameters();
    void declareVoiceCount();
    // Audio thread, from the VoiceCount change callback, before the vector spaces take the new count:
    // the place where the voice engine resizes its voice buffers to `voices` (1 ... 16).
    void onVoiceCountChanged (int voices) noexcept;
    void createParameters();
    void setUpEditHistory();
    void process (juce::AudioBuffer<float>& buffer, bool hostBypass) noexcept;

    EditorFactory editorFactory;
    std::atomic<int> openEditorCount{ 0 };
    cvl::ParameterDirector parameterDirector;
    bool bypassed = false;
    cvl::BufferSplitter splitter;
    double lastBlockStartBeat = 0.0;

    // The signal path, in processing order.
    // Declares its parameters before the voice engine does.
    cvl::ModulationEngine modulation{ parameterDirector };

    exl::dsp::SafetyLimiter limiter;
    // The limiter's delay, which stereo output carries and the bypassed signal is given too.
    int limiterLatency = 0;
    cvl::BypassMixer bypassMixer;
    cvl::CorvaneProcessor engine;

    struct PresetModel;
    std::unique_ptr<PresetModel> presetModel;
    exl::AbComparison abComparison{ *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvaneAudioProcessor)
};
