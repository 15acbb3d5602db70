#pragma once

#include <QColor>

class QPalette;

// Colours that mark a state (a failure in red, a job at work in amber) chosen against the palette
// in use, so that they read on a dark theme as on a light one. The state is always said in words
// too: the colour only helps the eye.
namespace ui {

// WCAG's contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);

// The colour as near to hue as reads on background (contrast 4.5 or more): lightened on a dark
// background, darkened on a light one.
QColor readableOn(const QColor &hue, const QColor &background);

// A background for a marked cell or row: the palette's base tinted towards hue.
QColor tinted(const QPalette &palette, const QColor &hue);

// The text colour for a cell of that background: the palette's own text where it reads, else
// black or white.
QColor textOn(const QPalette &palette, const QColor &background);

// Text that warns (a failure, a server not reached) on the palette's base or window colour.
QColor warningText(const QPalette &palette, bool onWindow = false);

// The palette with every text readable (contrast 4.5 or more) against what it is drawn on: the
// placeholder text, where the palette's own would not read, derived from the text colour (a dark
// theme may keep a light palette's grey); a disabled text that would not read derived from its
// enabled colour (a high-contrast theme may draw it in its background's colour). Each stays as
// faint as still reads.
QPalette readableTexts(const QPalette &palette);

// Whether the style's frame of an edit box vanishes in this palette: the window, the base and the
// shade of the window the frame is drawn in are one colour, as in a high-contrast black theme.
bool editFramesVanish(const QPalette &palette);

// Keeps the application's palette readable (readableTexts) whenever it changes, and gives edit
// boxes a frame where the style's would vanish. Once is enough; later calls do nothing.
void keepTextsReadable();

} // namespace ui
