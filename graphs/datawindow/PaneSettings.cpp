/*
 * Turns the flat display-settings byte block into the first-level window setup and the pop-up menu
 * texts. Font heights, weights, style bytes and face names are read at fixed offsets from a font
 * block's start. Option switches come from single bytes or from bits of the option byte. A default
 * PaneSettings starts from the reset display and graph-option defaults.
 */
#include "graphs/datawindow/PaneSettings.h"

#include "datastore/words/WordTable.h"

namespace {

// Fields of a font block after its size.
constexpr size_t kFontWeight = 28;
constexpr size_t kFontItalic = 48;
constexpr size_t kFontUnderline = 49;
constexpr size_t kFontStrikeOut = 50;
constexpr size_t kFontCharSet = 52;

constexpr uint8_t kGridLinesBit = 0x01;
constexpr uint8_t kAlignZoomBit = 0x04;

}  // namespace

PaneSettings::PaneSettings()
{
    // Both resets run in the constructor body, after the members' own default construction, so the
    // reset values replace whatever those constructors gave.
    ResetDisplayDefaults(display);
    ResetGraphOptions(options);
}

FontDescription FontDescriptionOf(const DisplaySettings& display, size_t block)
{
    FontDescription d;
    d.height = display.I32(block + DisplaySettings::kFontSize);
    d.weight = display.I32(block + kFontWeight);
    d.italic = display.U8(block + kFontItalic);
    d.underline = display.U8(block + kFontUnderline);
    d.strikeOut = display.U8(block + kFontStrikeOut);
    d.charSet = display.U8(block + kFontCharSet);
    return d;
}

std::string FontFaceOf(const DisplaySettings& display, size_t block)
{
    return display.Text(block + DisplaySettings::kFontFaceName, DisplaySettings::kFontFaceWidth);
}

GraphWndSetup PaneGraphSetup(const DisplaySettings& display)
{
    // Grid lines and align zoom share this one option byte as separate bits; every other switch
    // takes a whole byte, and any nonzero byte means on.
    const uint8_t bits = display.U8(DisplaySettings::kOptionBits);
    GraphWndSetup setup;
    setup.xAxisMode = 0;
    setup.gridLines = (bits & kGridLinesBit) != 0;
    setup.textAnnotations = true;
    setup.snapToSamples = display.U8(DisplaySettings::kSnapToSamples) != 0;
    setup.cursorLine = display.U8(DisplaySettings::kCursorLine) != 0;
    setup.axisFace = FontFaceOf(display, DisplaySettings::kSecondFont);
    setup.axisFont = FontDescriptionOf(display, DisplaySettings::kSecondFont);
    setup.textFace = FontFaceOf(display, DisplaySettings::kFirstFont);
    setup.textFont = FontDescriptionOf(display, DisplaySettings::kFirstFont);
    setup.yRangeIncludesZero = display.U8(DisplaySettings::kYRangeIncludesZero) != 0;
    setup.shadeStatusRuns = display.U8(DisplaySettings::kShadeFlagged) != 0;
    setup.graphType = graphLine;
    setup.alignZoom = (bits & kAlignZoomBit) != 0;
    return setup;
}

PopupTexts PanePopupTexts(const CWordTable& words)
{
    PopupTexts texts;
    // Texts are taken by position, so the window's i-th popup text is the word at
    // kPaneMenuWords[i].
    for (size_t i = 0; i < texts.size(); ++i) texts[i] = words.GetText(kPaneMenuWords[i]);
    return texts;
}
