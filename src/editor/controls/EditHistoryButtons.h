#pragma once

#include "ClickMenu.h"
#include "Tooltips.h"
#include "editor/IComponentData.h"

namespace cvl
{
// The header's undo and redo buttons and the A/B compare button. Undo and redo are greyed when there is
// nothing to undo or redo, and their tooltips name the step. A click on A/B switches to the other
// side; its right-click menu copies one side onto the other. Message thread.
class EditHistoryButtons : public juce::Component,
                           private exl::EditHistory::Listener,
                           private exl::AbComparison::Listener
{
public:
    enum MenuItem
    {
        CopyAToB = 1,
        CopyBToA = 2
    };

    EditHistoryButtons (IComponentData& data, Tooltips& tooltips);
    ~EditHistoryButtons() override;

    void resized() override;

    [[nodiscard]] juce::Button& getUndoButton() noexcept { return undoButton; }
    [[nodiscard]] juce::Button& getRedoButton() noexcept { return redoButton; }
    [[nodiscard]] juce::Button& getAbButton() noexcept { return abButton; }
    [[nodiscard]] ClickMenu& getAbMenu() noexcept { return abMenu; }

    void performAbMenuItem (int item);
    // A step's name as the tooltip line shows it.
    [[nodiscard]] static juce::String displayed (const juce::String& stepName);

private:
    class ArrowButton : public juce::Button
    {
    public:
        explicit ArrowButton (bool pointsLeft);
        void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    private:
        bool left;
    };

    class AbButton : public juce::Button
    {
    public:
        AbButton();
        void setActiveSide (exl::AbComparison::Side side);
        void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
        // Left clicks only; the right button opens the copy menu.
        void clicked (const juce::ModifierKeys& modifiers) override;
        std::function<void()> onLeftClick;

    private:
        exl::AbComparison::Side active = exl::AbComparison::Side::A;
    };

    void editHistoryChanged() override;
    void abComparisonChanged() override;
    void setTooltip (juce::Component& component, const juce::String& text);

    exl::EditHistory* history;
    exl::AbComparison* comparison;
    Tooltips& tooltips;
    juce::ValueTree ui;
    ArrowButton undoButton{ true };
    ArrowButton redoButton{ false };
    AbButton abButton;
    ClickMenu abMenu{ &abButton, ClickMenu::Type::RightClick };

    JUCE_DECLARE_NON_COPYABLE (EditHistoryButtons)
};
} // namespace cvl
