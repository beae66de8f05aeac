#pragma once

#include "IComponentData.h"

#include <optional>

namespace cvl
{
// A compound edit of the editor as one undo step: every parameter the scope changes is undone together,
// and the audio thread hears the changes at once. Nothing is recorded without a history behind the
// data. Message thread.
class EditStep
{
public:
    EditStep (IComponentData& data, const juce::String& name)
    {
        if (auto* history = data.getEditHistory())
            transaction.emplace (*history, name);
    }

private:
    std::optional<exl::EditHistory::Transaction> transaction;

    JUCE_DECLARE_NON_COPYABLE (EditStep)
};
} // namespace cvl
