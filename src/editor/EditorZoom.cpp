/*
 * Fits the editor window to its display. applyScale sets the base editor's scale to host scale
 * times user scale and then fits. fitToScreen greys out the Scale choices in the UI tree whose
 * tallest window would not fit. When the current window does not fit, it requests a fallback step
 * through the selection model and pulls the window back inside the display's user area. A
 * ScreenWatcher, made by followScreen and dropped by stopFollowingScreen, reruns the fit on moves,
 * resizes, peer and visibility changes. defaultZoomFor picks the first-start step from a display
 * height.
 */
#include "EditorZoom.h"

#include "DropDownButton.h"
#include "EditorLayout.h"
#include "models/UiModel.h"

#include <exl_gui/exl_gui.h>

namespace cvl
{
namespace
{
    // The window may take 90 % of the display height, measured against the tallest layout of 920
    // pixels.
    constexpr double displayShare = 0.9;
    constexpr double fullHeight = 920.0;
} // namespace

// Moving the window to another display changes the room it has.
struct EditorZoom::ScreenWatcher final : juce::ComponentMovementWatcher
{
    ScreenWatcher (juce::Component& editor, EditorZoom& zoomToFit)
        : juce::ComponentMovementWatcher (&editor), zoom (zoomToFit)
    {
    }

    // Each of these callbacks refits the window. The using-declarations keep the base's other
    // overloads of the same names visible.
    void componentMovedOrResized (bool, bool) override { zoom.fitToScreen(); }
    void componentPeerChanged() override { zoom.fitToScreen(); }
    void componentVisibilityChanged() override { zoom.fitToScreen(); }
    using juce::ComponentMovementWatcher::componentMovedOrResized;
    using juce::ComponentMovementWatcher::componentVisibilityChanged;

    EditorZoom& zoom;
};

// The height starts at the tallest layout, 920, until setEditorHeight reports the real one.
EditorZoom::EditorZoom (juce::AudioProcessorEditor& editorToZoom, juce::ValueTree uiModel)
    : editor (editorToZoom), ui (std::move (uiModel)), editorHeight (EditorLayout::heightFor (true, true))
{
}

EditorZoom::~EditorZoom() = default;

void EditorZoom::followScreen()
{
    screenWatcher = std::make_unique<ScreenWatcher> (editor, *this);
    fitToScreen();
}

void EditorZoom::stopFollowingScreen() noexcept { screenWatcher.reset(); }

void EditorZoom::setHostScale (float scale)
{
    hostScale = scale;
    applyScale();
}

void EditorZoom::setUserScale (float scale)
{
    userScale = scale;
    applyScale();
}

// The base's own zoom, not the editor's override, which lands here.
void EditorZoom::applyScale()
{
    // The product is the full zoom, e.g. a host scale of 1.5 and a user step of 0.75 give 1.125.
    editor.juce::AudioProcessorEditor::setScaleFactor (hostScale * userScale);
    fitToScreen();
}

EditorZoom::ScreenArea& EditorZoom::screenArea()
{
    // The function object is a static, so a replacement holds for every EditorZoom in the process.
    static ScreenArea area = [] (const juce::Component& shown) -> std::optional<juce::Rectangle<int>>
    {
        // An editor that is not on the screen has no screen to fit.
        if (! shown.isShowing())
            return std::nullopt;
        // The display is found from the editor's screen bounds, so the window is fitted to
        // whichever display it is on, not to the primary one.
        const auto* display =
            juce::Desktop::getInstance().getDisplays().getDisplayForRect (shown.getScreenBounds());
        if (display == nullptr)
            return std::nullopt;
        return display->userArea;
    };
    return area;
}

// What the window adds around the editor: the host's own components (a stand-alone window's title bar
// and notices) and the native frame.
juce::Point<int> EditorZoom::windowOverhead() const
{
    juce::Point<int> overhead;
    const auto* top = editor.getTopLevelComponent();
    // When the editor is its own top-level component, no host components surround it and only the
    // native frame counts.
    if (top != nullptr && top != &editor)
    {
        const auto outer = top->getScreenBounds();
        const auto inner = editor.getScreenBounds();
        // Each difference is clamped at zero, so a top-level smaller than the editor adds nothing
        // rather than a negative margin.
        overhead += { std::max (outer.getWidth() - inner.getWidth(), 0),
                      std::max (outer.getHeight() - inner.getHeight(), 0) };
    }
    // Both borders of each axis add up, e.g. a frame of 8 left, 8 right, 30 top and 8 bottom adds
    // (16, 38).
    if (const auto* peer = top != nullptr ? top->getPeer() : nullptr)
        if (const auto frame = peer->getFrameSizeIfPresent())
            overhead += { frame->getLeftAndRight(), frame->getTopAndBottom() };
    return overhead;
}

bool EditorZoom::fitsScreen (double zoom, int unzoomedHeight) const
{
    const auto area = screenArea() (editor);
    // Without a screen area nothing constrains the window, so every zoom counts as fitting.
    if (! area.has_value())
        return true;
    const auto scale = static_cast<double> (hostScale) * zoom;
    const auto overhead = windowOverhead();
    // At host scale 1 and zoom 1.25 the 1000-wide layout needs 1250 plus the overhead. ceil rounds
    // a part pixel up, so a window even a fraction too large fails.
    const auto width = static_cast<int> (std::ceil (EditorLayout::width * scale)) + overhead.x;
    const auto height = static_cast<int> (std::ceil (unzoomedHeight * scale)) + overhead.y;
    return width <= area->getWidth() && height <= area->getHeight();
}

void EditorZoom::fitToScreen()
{
    // Requesting a selection below can change the Scale and the window size, which come back into
    // fitToScreen. The flag makes those nested calls return at once.
    if (fitting)
        return;
    const juce::ScopedValueSetter<bool> guard (fitting, true);
    auto choices = ui.getChildWithName (UiModel::Scale);
    const auto tallest = EditorLayout::heightFor (true, true);
    // A step is judged at the tallest layout, so it stays available only if the window would fit
    // with both bands expanded.
    for (auto choice : choices)
        choice.setProperty (DropDownButton::Menu::UnavailableProperty,
                            ! fitsScreen (static_cast<double> (choice[UiModel::ChoiceValue]), tallest),
                            nullptr);

    // The window fits at its real height, so the step stays as it is and the window is not moved.
    if (fitsScreen (userScale, editorHeight))
        return;
    // The largest step that fits, or the smallest when none does.
    juce::ValueTree fallback;
    for (auto choice : choices)
    {
        const auto zoom = static_cast<double> (choice[UiModel::ChoiceValue]);
        // The first choice is always taken, and each later one that fits replaces it. The result
        // is the last fitting choice in the tree's order, or the first choice when none fits.
        if (! fallback.isValid() || fitsScreen (zoom, editorHeight))
            fallback = choice;
    }
    // The step is requested only when it differs from the user's current scale, so an unchanged
    // step is not selected again.
    if (fallback.isValid() &&
        ! juce::approximatelyEqual (static_cast<double> (fallback[UiModel::ChoiceValue]),
                                    static_cast<double> (userScale)))
        exl::SelectionModel::requestSelection (fallback);
    keepWindowOnScreen();
}

// A window that was too large may hang over the screen's edges once it has shrunk: bring it back whole,
// frame included.
void EditorZoom::keepWindowOnScreen()
{
    auto* top = editor.getTopLevelComponent();
    const auto area = screenArea() (editor);
    if (top == nullptr || ! top->isOnDesktop() || ! area.has_value())
        return;
    auto outer = top->getScreenBounds();
    if (const auto* peer = top->getPeer())
        if (const auto frame = peer->getFrameSizeIfPresent())
            outer = frame->addedTo (outer);
    // Adding the frame constrains the whole outer window, title bar included. The top-level is
    // then moved by the same offset the constrained rectangle moved.
    const auto inside = outer.constrainedWithin (*area);
    if (inside != outer)
        top->setTopLeftPosition (top->getPosition() + (inside.getPosition() - outer.getPosition()));
}

double EditorZoom::defaultZoomFor (double userAreaHeight)
{
    // A 1080-pixel user area gives 1080 × 0.9 / 920 ≈ 1.057, so the step before the first one
    // above 1.057 is returned. When the first step is already larger, the first is returned; when
    // none is larger, the last is.
    const auto fit = userAreaHeight * displayShare / fullHeight;
    const auto& choices = UiModel::ScaleChoices;
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].value > fit)
            return i == 0 ? choices[0].value : choices[i - 1].value;
    return choices.back().value;
}

double EditorZoom::defaultZoom()
{
    // Without a primary display the zoom falls back to 1.
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return defaultZoomFor (static_cast<double> (display->userArea.getHeight()));
    return 1.0;
}
} // namespace cvl
