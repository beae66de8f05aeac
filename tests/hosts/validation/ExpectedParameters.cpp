/*
 * Builds, once, the list of parameters a host must show, each as a stored identifier paired with
 * its listed name, composed from naming rules and counts rather than read from the plug-in. build
 * appends them in host order: 77 floats, the voice count, 19 switches and 42 choices, 139 in all.
 * expectedHostParameters caches that vector for every later call. Identifiers and host names
 * follow different rules, so this list pins down both spellings.
 */
#include "ExpectedParameters.h"

namespace cvl::validation
{
namespace
{
    // These counts multiply through build: with three slots, an effect listing two parameters adds
    // six entries, and each of the twelve transforms adds an X, a Y, an On and a Type.
    constexpr int macroCount = 4;
    constexpr int lfoCount = 6;
    constexpr int vectorSpaceCount = 3;
    constexpr int transformCount = 4;
    constexpr int slotCount = 3;

    // Identifiers number the slot from 0 and join the parts without spaces: Delay, Time and slot 0
    // give DelayTime0, to which callers append _Effect.
    juce::String effectName (const char* effect, const char* parameter, int slot)
    {
        return juce::String (effect) + parameter + juce::String (slot);
    }

    // The name hosts show for an effect parameter: its slot counted from 1, the effect and the parameter.
    juce::String effectHostName (const char* effect, const char* words, int slot)
    {
        // Delay in slot 0 with the words Time gives Slot 1 Delay Time, while its identifier is
        // DelayTime0_Effect.
        return "Slot " + juce::String (slot + 1) + " " + effect + " " + words;
    }

    struct EffectParameter
    {
        const char* token;
        const char* words;
    };

    // Slots form the outer loop, so all of slot 0's parameters come before slot 1's. The token
    // feeds the identifier and the words feed the name, which is how Diffuser's DelayTime is
    // listed as Time.
    void addEffectFloats (std::vector<ExpectedParameter>& out, const char* effect,
                          std::initializer_list<EffectParameter> parameters)
    {
        for (int slot = 0; slot < slotCount; ++slot)
            for (const auto& parameter : parameters)
                out.push_back ({ effectName (effect, parameter.token, slot) + "_Effect",
                                 effectHostName (effect, parameter.words, slot) });
    }

    juce::String transformClass (int space, int transform)
    {
        // Space 2, transform 3 gives VectorSpace2Transform3, which build prefixes with X_, Y_,
        // Enable_ or Type_.
        return "VectorSpace" + juce::String (space) + "Transform" + juce::String (transform);
    }

    juce::String transformHostName (int space, int transform, const char* words)
    {
        return "Space " + juce::String (space) + " Transform " + juce::String (transform) + " " + words;
    }

    std::vector<ExpectedParameter> build()
    {
        std::vector<ExpectedParameter> out;

        // Floats, in the order their owners declare them.
        for (int n = 1; n <= macroCount; ++n)
            out.push_back ({ "Macro_" + juce::String (n), "Macro " + juce::String (n) });
        for (int n = 1; n <= lfoCount; ++n)
        {
            out.push_back ({ "Frequency_Lfo" + juce::String (n), "LFO " + juce::String (n) + " Rate" });
            out.push_back ({ "Scale_Lfo" + juce::String (n), "LFO " + juce::String (n) + " Depth" });
        }
        for (int k = 1; k <= vectorSpaceCount; ++k)
            for (int t = 1; t <= transformCount; ++t)
            {
                out.push_back ({ "X_" + transformClass (k, t), transformHostName (k, t, "X") });
                out.push_back ({ "Y_" + transformClass (k, t), transformHostName (k, t, "Y") });
            }
        addEffectFloats (out, "Allpass", { { "Cutoff", "Cutoff" } });
        addEffectFloats (out, "Balance", { { "Pan", "Pan" }, { "Gain", "Gain" } });
        addEffectFloats (out, "Delay", { { "Time", "Time" }, { "Feedback", "Feedback" }, { "Mix", "Mix" } });
        addEffectFloats (out, "Diffuser",
                         { { "DelayTime", "Time" }, { "Feedback", "Feedback" }, { "Mix", "Mix" } });
        addEffectFloats (out, "Distortion", { { "Amount", "Amount" }, { "Mix", "Mix" } });
        addEffectFloats (out, "Filter", { { "Cutoff", "Cutoff" } });
        out.push_back ({ "Mix", "Mix" });

        // Whole numbers.
        out.push_back ({ "VoiceCount", "Voices" });

        // Switches.
        for (int n = 1; n <= lfoCount; ++n)
            out.push_back ({ "Enable_Lfo" + juce::String (n), "LFO " + juce::String (n) + " On" });
        for (int k = 1; k <= vectorSpaceCount; ++k)
            for (int t = 1; t <= transformCount; ++t)
                out.push_back ({ "Enable_" + transformClass (k, t), transformHostName (k, t, "On") });
        out.push_back ({ "Bypass", "Bypass" });

        // Choices.
        for (int n = 1; n <= lfoCount; ++n)
        {
            out.push_back ({ "Shape_Lfo" + juce::String (n), "LFO " + juce::String (n) + " Shape" });
            out.push_back ({ "SyncType_Lfo" + juce::String (n), "LFO " + juce::String (n) + " Sync" });
        }
        for (int k = 1; k <= vectorSpaceCount; ++k)
        {
            for (int t = 1; t <= transformCount; ++t)
                out.push_back ({ "Type_" + transformClass (k, t), transformHostName (k, t, "Type") });
            out.push_back (
                { "Shape_VectorSpace" + juce::String (k), "Space " + juce::String (k) + " Shape" });
        }
        // Choices use one text as both identifier token and listed words, so Filter, Order and
        // slot 2 give FilterOrder2_Effect and Slot 3 Filter Order.
        const auto addChoice = [&out] (const char* effect, const char* parameter, int slot)
        {
            out.push_back ({ effectName (effect, parameter, slot) + "_Effect",
                             effectHostName (effect, parameter, slot) });
        };
        for (int slot = 0; slot < slotCount; ++slot)
            addChoice ("Allpass", "Order", slot);
        for (int slot = 0; slot < slotCount; ++slot)
            addChoice ("Distortion", "Type", slot);
        // Filter's Type and Order alternate within each slot, giving FilterType0, FilterOrder0,
        // FilterType1 and so on.
        for (int slot = 0; slot < slotCount; ++slot)
        {
            addChoice ("Filter", "Type", slot);
            addChoice ("Filter", "Order", slot);
        }
        // Processor types count from 1 in both the identifier and the name, unlike the effect
        // parameters.
        for (int n = 1; n <= slotCount; ++n)
            out.push_back ({ "ProcessorType" + juce::String (n), "Slot " + juce::String (n) + " Type" });

        return out;
    }
} // namespace

const std::vector<ExpectedParameter>& expectedHostParameters()
{
    // A function-local static is built on the first call with thread-safe initialisation, and
    // every call returns that same vector.
    static const auto parameters = build();
    return parameters;
}
} // namespace cvl::validation
