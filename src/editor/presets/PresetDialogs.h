#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace cvl
{
// The questions the preset browser asks the user, as function objects so that tests answer them
// without a modal loop. The standard ones are asynchronous message boxes. Message thread.
struct PresetDialogs
{
    // Answers true when the user confirms with the button named confirmText.
    using Confirm = std::function<void (const juce::String& title, const juce::String& message,
                                        const juce::String& confirmText, std::function<void (bool)> answer)>;
    // Answers the name typed, starting from initialName, or nothing when cancelled.
    using AskName = std::function<void (const juce::String& title, const juce::String& initialName,
                                        std::function<void (juce::String)> answer)>;
    // Tells the user why something cannot be done.
    using Inform = std::function<void (const juce::String& title, const juce::String& message)>;

    Confirm confirm;
    AskName askName;
    Inform inform;

    [[nodiscard]] static const PresetDialogs& standard();
};
} // namespace cvl
