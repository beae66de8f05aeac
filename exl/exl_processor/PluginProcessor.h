#pragma once

#include "EditHistory.h"
#include "ParameterRegistry.h"

#include <mutex>
#include <optional>

namespace exl
{
class DummyAudioProcessor;

// Processor base with one registry of every parameter, host-visible (external) and internal.
// Internal parameters are owned by a hidden dummy processor, so that they are full parameters
// without being offered to the host.
class PluginProcessor : public juce::AudioProcessor
{
public:
    explicit PluginProcessor (const BusesProperties& buses);
    ~PluginProcessor() override;

    // Message thread, during construction.
    void addExternalParameter (std::unique_ptr<Parameter>&& parameter);
    void addInternalParameter (std::unique_ptr<Parameter>&& parameter);

    [[nodiscard]] std::vector<juce::Identifier> getParameterIdList() const
    {
        return registry.getIdentifiers();
    }
    [[nodiscard]] Parameter* findParameter (const juce::Identifier& identifier) const
    {
        return registry.find (identifier);
    }
    [[nodiscard]] const ParameterRegistry& getParameterRegistry() const noexcept { return registry; }
    [[nodiscard]] DummyAudioProcessor* getDummyProcessor() const noexcept { return dummy.get(); }

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 0; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return "null"; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    // Restores every registered parameter and, in an LV2 host, reports the host-visible values.
    void setStateInformation (const void* data, int sizeInBytes) override;

    // Names the preset that the current state is unchanged from, or gives the empty text; the name is
    // kept in every state written, so that a restored state can name its preset again. Called on any
    // thread a host saves state on; set and cleared on the message thread.
    using StateOriginProvider = std::function<juce::String()>;
    void setStateOriginProvider (StateOriginProvider provider);
    // The preset name of the state last restored (empty when it named none), once per restore; nothing
    // when no state was restored since the last call.
    [[nodiscard]] std::optional<juce::String> takeRestoredStateOrigin();

    // Message thread, or the LV2 host's instantiation thread; never the audio thread, as the reports go
    // through the listeners' locks. In an LV2 host only: reports every host-visible value to the host, as
    // it learns them from nowhere else. Call it once the wrapper listens, which is by prepareToPlay.
    void reportParameterValuesToLv2Host();

    // Message thread: while at least one batch is open, the audio thread leaves the parameter changes
    // for a later block, so values written together (an undo step, a state restore) reach the audio
    // objects at the same block. Opening waits for a dispatch under way to finish, a few microseconds.
    void beginParameterBatch() noexcept;
    void endParameterBatch() noexcept;
    class ParameterBatch
    {
    public:
        explicit ParameterBatch (PluginProcessor& p) noexcept : processor (p)
        {
            processor.beginParameterBatch();
        }
        ~ParameterBatch() { processor.endParameterBatch(); }

    private:
        PluginProcessor& processor;
        JUCE_DECLARE_NON_COPYABLE (ParameterBatch)
    };

    // Message thread: the user's undoable edits; it hears the parameters' gestures once the owner calls
    // watchParameters on it.
    [[nodiscard]] EditHistory& getEditHistory() noexcept { return editHistory; }

protected:
    // Audio thread: visits the parameters written since their last visit (all of them at the first
    // call) in identifier order and fires the change callback of each one whose value changed.
    void dispatchParameterChanges() noexcept;

private:
    ParameterRegistry registry;
    std::unique_ptr<DummyAudioProcessor> dummy;
    // Never taken on the audio thread.
    std::mutex originLock;
    StateOriginProvider originProvider;
    std::optional<juce::String> restoredOrigin;
    // Both sequentially consistent: either the dispatch sees the batch and waits, or the batch sees the
    // dispatch and waits for it.
    std::atomic<int> openBatches{ 0 };
    std::atomic<bool> dispatching{ false };
    EditHistory editHistory{ *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};
} // namespace exl
