/*
 * Chooses colours by measured contrast: luminance() feeds isDark() and contrastRatio(), which
 * decide how far readableOn() mixes a hue towards white or black and when textOn() gives up the
 * palette's own text.
 */
#include "ui/colours.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// WCAG's AA minimum for text of normal size.
constexpr double kReadable = 4.5;

// Undoes the sRGB gamma before weighting the channels, giving 0 for black and 1 for white.
double luminance(const QColor &c)
{
    auto channel
        = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF())
        + 0.0722 * channel(rgb.blueF());
}

bool isDark(const QColor &c)
{
    // Black and white contrast equally at a luminance near 0.179, where (L + 0.05) / 0.05 equals
    // 1.05 / (L + 0.05).
    return luminance(c) < 0.18;
}

QColor mix(const QColor &a, const QColor &b, double share)
{
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    auto blend = [share](double p, double q) { return p + (q - p) * share; };
    return QColor::fromRgbF(float(blend(x.redF(), y.redF())), float(blend(x.greenF(), y.greenF())),
        float(blend(x.blueF(), y.blueF())));
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &hue, const QColor &background)
{
    const QColor towards = isDark(background) ? QColor(Qt::white) : QColor(Qt::black);
    // Moves in steps of 5 percent from the untouched hue, so the first match is the nearest one
    // tried.
    for (int step = 0; step <= 20; ++step) {
        const QColor c = mix(hue, towards, step / 20.0);
        if (contrastRatio(c, background) >= kReadable)
            return c;
    }
    return towards;
}

QColor tinted(const QPalette &palette, const QColor &hue)
{
    // A light hue over a dark base would glare and leave the palette's light text unreadable.
    const QColor base = palette.color(QPalette::Base);
    // Keeps 70 percent of the dark base.
    return isDark(base) ? mix(base, hue, 0.3) : hue;
}

QColor textOn(const QPalette &palette, const QColor &background)
{
    const QColor text = palette.color(QPalette::Text);
    if (contrastRatio(text, background) >= kReadable)
        return text;
    return isDark(background) ? QColor(Qt::white) : QColor(Qt::black);
}

QColor warningText(const QPalette &palette, bool onWindow)
{
    return readableOn(
        QColor(170, 0, 0), palette.color(onWindow ? QPalette::Window : QPalette::Base));
}

} // namespace ui
