#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <optional>

namespace cvl
{
// The editor window's zoom: the host's scale times the user's "Scale" step, the step a first start
// takes, and the fit to the screen the window is on. Message thread.
class EditorZoom
{
public:
    // The UI model's "Scale" choices are greyed out where the window would not fit.
    EditorZoom (juce::AudioProcessorEditor& editorToZoom, juce::ValueTree uiModel);
    ~EditorZoom();

    // The zoom when none is stored: the largest step whose window fits 90 % of the main display's
    // user area (0.5 at least), 1.0 without a display.
    [[nodiscard]] static double defaultZoom();
    [[nodiscard]] static double defaultZoomFor (double userAreaHeight);

    // Where the window may extend: the user area of the display the editor is on, or nothing when it is
    // not on the screen. Tests replace it.
    using ScreenArea = std::function<std::optional<juce::Rectangle<int>> (const juce::Component& editor)>;
    [[nodiscard]] static ScreenArea& screenArea();

    void setHostScale (float scale);
    void setUserScale (float scale);
    [[nodiscard]] float getAppliedScale() const noexcept { return hostScale * userScale; }
    // The editor's height before zooming, as its layout wants it; set before the editor takes it.
    void setEditorHeight (int height) noexcept { editorHeight = height; }

    // From now on every move, resize and change of display fits the window again, until the editor
    // stops it on its way out.
    void followScreen();
    void stopFollowingScreen() noexcept;
    // Whether the window, with its frame, fits that area at a zoom with an editor of the given height.
    [[nodiscard]] bool fitsScreen (double zoom, int unzoomedHeight) const;
    // Greys out the zoom steps whose tallest window does not fit, and falls back to the largest step that
    // fits when the window as it is does not. Runs on every size, zoom and position change.
    void fitToScreen();

private:
    void applyScale();
    [[nodiscard]] juce::Point<int> windowOverhead() const;
    void keepWindowOnScreen();

    juce::AudioProcessorEditor& editor;
    juce::ValueTree ui;
    float hostScale = 1.0f;
    float userScale = 1.0f;
    int editorHeight;
    bool fitting = false;
    struct ScreenWatcher;
    std::unique_ptr<ScreenWatcher> screenWatcher;

    JUCE_DECLARE_NON_COPYABLE (EditorZoom)
};
} // namespace cvl
