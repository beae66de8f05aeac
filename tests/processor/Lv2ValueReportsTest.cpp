#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Builds processors as the given plug-in wrapper does, which tells them what kind of host they run in.
class WrapperScope
{
public:
    explicit WrapperScope (juce::AudioProcessor::WrapperType type)
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (type);
    }
    ~WrapperScope()
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    }
};

// What a wrapper hears: the last value reported for each host index.
struct ReportListener : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        reports[index] = value;
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    std::map<int, float> reports;
};

void expectEveryValueReported (const juce::AudioProcessor& processor, const ReportListener& listener)
{
    const auto& parameters = processor.getParameters();
    ASSERT_EQ (listener.reports.size(), static_cast<std::size_t> (parameters.size()));
    for (const auto* parameter : parameters)
    {
        const auto found = listener.reports.find (parameter->getParameterIndex());
        ASSERT_NE (found, listener.reports.end()) << parameter->getName (64);
        EXPECT_EQ (found->second, parameter->getValue()) << parameter->getName (64);
    }
}

// A saved state that holds only some of the parameters, as an older project or preset may.
juce::MemoryBlock partialState()
{
    const juce::String text = R"(<?xml version="1.0" encoding="UTF-8"?>
<state><param id="ProcessorType1" val="0.5"/><param id="VoiceCount" val="0.2"/></state>)";
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

// An LV2 host learns values only from the plug-in's reports; it would otherwise show zeros (Ardour) or the
// description's defaults, not the starter sound, a restored project or a loaded preset.
TEST (Lv2ValueReports, InAnLv2HostEveryHostVisibleValueIsReportedWhenPreparedAndWhenRestored)
{
    const WrapperScope lv2 (juce::AudioProcessor::wrapperType_LV2);
    CorvaneAudioProcessor processor;
    ReportListener listener;
    processor.addListener (&listener);

    processor.prepareToPlay (48000.0, 512);
    expectEveryValueReported (processor, listener);
    EXPECT_EQ (listener.reports.at (processor.findParameter ("Mix")->getParameterIndex()), 1.0f);

    // Values the state leaves out are reported too: the host may have shown others before.
    processor.findParameter ("Mix")->setValue (0.25f);
    listener.reports.clear();
    const auto state = partialState();
    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    expectEveryValueReported (processor, listener);
    EXPECT_EQ (listener.reports.at (processor.findParameter ("Mix")->getParameterIndex()), 0.25f);
    EXPECT_EQ (listener.reports.at (processor.findParameter ("ProcessorType1")->getParameterIndex()), 0.5f);
    processor.removeListener (&listener);
}

// Other formats ask the plug-in for its values; a report of every value would read to them as a user's
// edit of each. (A restore reports the values it sets, in every format, as before.)
TEST (Lv2ValueReports, OtherHostsHearNoReportWhenThePluginIsPrepared)
{
    for (const auto type :
         { juce::AudioProcessor::wrapperType_VST3, juce::AudioProcessor::wrapperType_Standalone,
           juce::AudioProcessor::wrapperType_Undefined })
    {
        const WrapperScope wrapper (type);
        CorvaneAudioProcessor processor;
        ReportListener listener;
        processor.addListener (&listener);
        processor.prepareToPlay (48000.0, 512);
        EXPECT_TRUE (listener.reports.empty()) << juce::AudioProcessor::getWrapperTypeDescription (type);
        const auto state = partialState();
        processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        EXPECT_EQ (listener.reports.size(), 2u) << juce::AudioProcessor::getWrapperTypeDescription (type);
        processor.removeListener (&listener);
    }
}
} // namespace
