/*
 * Draws one vector space's voices as points. In preview mode it reads the initial coordinates and
 * draws them as faint dots over a grid. In main mode it reads the transformed coordinates, joins
 * them in voice order into a closed shape, fills the shape and strokes it with layered glow. A
 * timer polls the points and repaints only when they differ from the last poll, and a parameter
 * callback keeps the voice count current. The pair is a preview instance that owns a main instance
 * stacked over it, plus X and Y strips tagged with the space's two poly modulators; its setBounds
 * keeps all of them in one centred square.
 */
#include "VectorSpaceVisualizer.h"

#include "editor/Colours.h"
#include "editor/overlay/ModulationsOverlay.h"

namespace cvl
{
namespace
{
    const juce::Identifier voiceCountId{ "VoiceCount" };
    constexpr float gridDarkening = 0.4f;
    constexpr juce::uint8 previewDotAlpha = 0x40;
    constexpr juce::uint8 cloudFillAlpha = 0x0d;

    // One glow layer. The layers are drawn in array order, so each wider, fainter stroke lands
    // over the narrower ones.
    struct GlowStroke
    {
        float width;
        juce::uint8 alpha;
        bool flickers;
    };
    // The widths grow in steps of 2.7 while the alpha falls. Only the two widest layers flicker.
    constexpr std::array<GlowStroke, 5> glow{ { { 2.7f, 0x4c, false },
                                                { 5.4f, 0x25, false },
                                                { 8.1f, 0x17, false },
                                                { 10.8f, 0x0f, true },
                                                { 13.5f, 0x0b, true } } };
    // A flickering layer's width is scaled by flickerBase + flickerSpan * nextFloat(), which is
    // between 0.85 and 1.0. For example, the 13.5 px layer is drawn between about 11.5 and 13.5 px
    // wide.
    constexpr float flickerBase = 0.85f;
    constexpr float flickerSpan = 0.15f;
} // namespace

// The index is clamped to 1..3 and picks two consecutive modulator ids. Index 2 gives X = 2 and Y
// = 3; index 3 gives 4 and 5.
VectorSpaceVisualizer::VectorSpaceVisualizer (IComponentData& componentData, int spaceIndex, bool isPreview)
    : data (componentData), index (std::clamp (spaceIndex, 1, 3)), preview (isPreview),
      xId (static_cast<PolyModulatorId> (2 * (index - 1))),
      yId (static_cast<PolyModulatorId> (2 * (index - 1) + 1)), callbacks (componentData.getParameterModel())
{
    // When the voice count parameter exists, its range replaces the default of 1 to 16 in steps of
    // 1.
    if (const auto* voices = componentData.getParameter (voiceCountId))
        voiceRange = voices->getNormalisableRange();
    callbacks.addCallback (
        voiceCountId,
        [this] (juce::var value)
        {
            // A void value counts as normalised 0, which picks the lowest choice.
            const auto v = value.isVoid() ? 0.0f : static_cast<float> (value);
            // Kept between 1 and maxVoices, which is the number of voices readPoints loops over.
            voiceCount =
                std::clamp (exl::choiceIndexFromNormalised (voiceRange, v), 1, static_cast<int> (maxVoices));
            repaint();
        },
        true);
    // The timer runs for the component's whole life; timerCallback returns early while the
    // component is hidden.
    startTimer (repaintIntervalMs);
}

// Stopping the timer first means no callback can reach a half-destroyed component.
VectorSpaceVisualizer::~VectorSpaceVisualizer() { stopTimer(); }

void VectorSpaceVisualizer::timerCallback()
{
    // Redraw only when the voices moved (or their number changed): an idle editor stays idle. The
    // glow's flicker therefore runs while the cloud moves.
    if (! isShowing())
        return;
    auto points = readPoints();
    // The comparison is exact and element by element. A change in voice count changes the vector's
    // size, so it also counts as a change.
    if (points == lastPoints)
        return;
    // lastPoints is updated only here; paint reads the points afresh.
    lastPoints = std::move (points);
    repaint();
}

// If the bounds are wider and taller than 20 px, the area shrinks by 10 on each side. Otherwise it
// collapses to a zero-size rectangle at (10,10), so every point lands there. With 120x120 bounds,
// (0,0) maps to (60,60) and (1,1) maps to (110,10), because y is flipped.
juce::Point<float> VectorSpaceVisualizer::mapPoint (const juce::Point<float>& point) const
{
    auto area = getLocalBounds().toFloat();
    if (area.getWidth() > 2.0f * inset && area.getHeight() > 2.0f * inset)
        area = area.reduced (static_cast<float> (inset));
    else
        area = { static_cast<float> (inset), static_cast<float> (inset), 0.0f, 0.0f };
    const auto x = (std::clamp (point.x, -1.0f, 1.0f) + 1.0f) / 2.0f;
    const auto y = (std::clamp (point.y, -1.0f, 1.0f) + 1.0f) / 2.0f;
    return { area.getX() + x * area.getWidth(), area.getBottom() - y * area.getHeight() };
}

// Yields one point per voice, from the initial or the transformed coordinates depending on the
// mode.
std::vector<juce::Point<float>> VectorSpaceVisualizer::readPoints() const
{
    auto& access = data.getVectorSpaceAccess();
    const auto xs = preview ? access.readInitial (xId) : access.readTransformed (xId);
    const auto ys = preview ? access.readInitial (yId) : access.readTransformed (yId);
    std::vector<juce::Point<float>> points;
    for (std::size_t v = 0; v < static_cast<std::size_t> (voiceCount); ++v)
        points.emplace_back (xs[v], ys[v]);
    return points;
}

void VectorSpaceVisualizer::paint (juce::Graphics& g)
{
    const auto points = readPoints();
    if (preview)
        paintPreview (g, points);
    else
        paintMain (g, points);
}

// The grid spans the mapped square from (-1,1) to (1,-1).
void VectorSpaceVisualizer::paintPreview (juce::Graphics& g, const std::vector<juce::Point<float>>& points)
{
    const auto topLeft = mapPoint ({ -1.0f, 1.0f });
    const auto bottomRight = mapPoint ({ 1.0f, -1.0f });
    const auto w = bottomRight.x - topLeft.x;
    const auto h = bottomRight.y - topLeft.y;
    g.setColour (Colours::get (this, Colours::Background).darker (gridDarkening));
    // i runs from 0 to 4, giving five 1 px lines each way at the quarters, edges included.
    for (int i = 0; i <= 4; ++i)
    {
        const auto share = static_cast<float> (i) / 4.0f;
        g.fillRect (juce::Rectangle<float> (topLeft.x + share * w, topLeft.y, 1.0f, h));
        g.fillRect (juce::Rectangle<float> (topLeft.x, topLeft.y + share * h, w, 1.0f));
    }
    g.setColour (Colours::get (this, Colours::TextDisabled).withAlpha (previewDotAlpha));
    for (const auto& point : points)
        g.fillEllipse (juce::Rectangle<float> (dotSize, dotSize).withCentre (mapPoint (point)));
}

// Nothing is drawn without voices.
void VectorSpaceVisualizer::paintMain (juce::Graphics& g, const std::vector<juce::Point<float>>& points)
{
    if (points.empty())
        return;
    const auto text = Colours::get (this, Colours::Text);
    const auto disabled = Colours::get (this, Colours::TextDisabled);
    // The vertical gradient runs from Text at the top to a colour halfway between TextDisabled and
    // Text at the bottom.
    const auto bottomColour = disabled.interpolatedWith (text, 0.5f);
    const auto height = static_cast<float> (getHeight());
    const auto gradient = juce::ColourGradient::vertical (text, 0.0f, bottomColour, height);

    juce::Path path;
    g.setGradientFill (gradient);
    // The dots use the solid gradient. The path visits the voices in index order and is closed
    // back to the first voice.
    for (std::size_t v = 0; v < points.size(); ++v)
    {
        const auto p = mapPoint (points[v]);
        g.fillEllipse (juce::Rectangle<float> (dotSize, dotSize).withCentre (p));
        if (v == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }
    path.closeSubPath();

    // The interior gets a near-transparent version of the same gradient before the outlines go on
    // top.
    g.setGradientFill (juce::ColourGradient::vertical (text.withAlpha (cloudFillAlpha), 0.0f,
                                                       bottomColour.withAlpha (cloudFillAlpha), height));
    g.fillPath (path);
    const auto stroke = [&g, &path] (float width)
    {
        g.strokePath (
            path, juce::PathStrokeType (width, juce::PathStrokeType::beveled, juce::PathStrokeType::butt));
    };
    // The 0.5 px core stroke uses the gradient; the glow layers then use TextDisabled at each
    // layer's alpha.
    g.setGradientFill (gradient);
    stroke (0.5f);
    for (const auto& layer : glow)
    {
        // A fresh random factor is drawn on each paint, so the flicker only advances when
        // something triggers a repaint.
        const auto factor = layer.flickers ? flickerBase + flickerSpan * random.nextFloat() : 1.0f;
        g.setColour (disabled.withAlpha (layer.alpha));
        stroke (layer.width * factor);
    }
}

// The pair itself is the preview. The main instance is a child over its whole area that ignores
// the mouse, so presses reach the pair and its strips.
VectorSpaceVisualizerPair::VectorSpaceVisualizerPair (IComponentData& componentData, int spaceIndex)
    : VectorSpaceVisualizer (componentData, spaceIndex, true), main (componentData, spaceIndex, false),
      state (componentData.getModulationsModel()), xListener (componentData, getXId()),
      yListener (componentData, getYId())
{
    setName ("Vector Space " + juce::String (spaceIndex) + " Visualizer");
    main.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (main);
    for (auto* area : { &xArea, &yArea })
    {
        // They take presses: a drag from a strip carries its modulator.
        area->setMouseCursor (juce::MouseCursor::DraggingHandCursor);
        addAndMakeVisible (area);
    }
    // Marks each strip with its modulator through the overlay.
    ModulationsOverlay::setModulator (xArea, getXId());
    ModulationsOverlay::setModulator (yArea, getYId());
    // When the modulations model changes, each strip's emphasis is re-read for its own modulator,
    // and both strips repaint.
    state.onChange = [this]
    {
        xArea.emphasised = state.isEmphasized (getXId());
        yArea.emphasised = state.isEmphasized (getYId());
        xArea.repaint();
        yArea.repaint();
    };
    // The listeners are added for nested children too, so they also hear the strips and the main
    // view.
    addMouseListener (&xListener, true);
    addMouseListener (&yListener, true);
}

// The listeners are members, so they are unregistered before they are destroyed.
VectorSpaceVisualizerPair::~VectorSpaceVisualizerPair()
{
    removeMouseListener (&xListener);
    removeMouseListener (&yListener);
}

// The component becomes the largest square centred in the given area. For 300x200 at the origin,
// side is 200 and the square spans x from 50 to 250. The Y strip then sits at (15,40), size
// 10x120, and the X strip at (40,175), size 120x10.
void VectorSpaceVisualizerPair::setBounds (juce::Rectangle<int> area)
{
    const auto side = std::min (area.getWidth(), area.getHeight());
    const auto square = juce::Rectangle<int> (side, side).withCentre (area.getCentre());
    juce::Component::setBounds (square);
    main.setBounds (getLocalBounds());
    // Below 80 px a side, there is no room for the 40 px end gaps, so both strips get empty
    // bounds.
    if (side >= 2 * stripEndGap)
    {
        yArea.setBounds (stripOffset, stripEndGap, stripThickness, side - 2 * stripEndGap);
        xArea.setBounds (stripEndGap, side - stripOffset - stripThickness, side - 2 * stripEndGap,
                         stripThickness);
    }
    else
    {
        yArea.setBounds ({});
        xArea.setBounds ({});
    }
}
} // namespace cvl
