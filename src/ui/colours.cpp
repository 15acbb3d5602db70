#include "ui/colours.h"

#include <QApplication>
#include <QEvent>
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

// The colour as it shows over the background, its transparency resolved.
QColor over(const QColor &c, const QColor &background)
{
    return mix(background, c, c.toRgb().alphaF());
}

// The text as faint as still reads on background: from half way towards the background back to
// the text itself, or a colour that reads where the text itself does not.
QColor faintestReadable(const QColor &text, const QColor &background)
{
    if (contrastRatio(text, background) < kReadable)
        return readableOn(text, background);
    for (int step = 10; step > 0; --step) {
        const QColor c = mix(text, background, step / 20.0);
        if (contrastRatio(c, background) >= kReadable)
            return c;
    }
    return text;
}

// What the edit boxes' frame looks like where the style's would vanish.
QString editFrameSheet(const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Window);
    const QColor frame = readableOn(palette.color(QPalette::WindowText), window);
    const QColor focus = readableOn(palette.color(QPalette::Highlight), window);
    return QStringLiteral("QLineEdit { border: 1px solid %1; padding: 1px 2px; }"
                          " QLineEdit:focus { border: 2px solid %2; padding: 0px 1px; }")
        .arg(frame.name(), focus.name());
}

class ReadableTexts : public QObject
{
public:
    using QObject::QObject;

    void apply()
    {
        if (m_applying)
            return;
        m_applying = true;
        const QPalette current = QApplication::palette();
        const QPalette readable = readableTexts(current);
        if (readable != current)
            QApplication::setPalette(readable);
        // The frames' style sheet is set and taken away only while no other one is in use.
        const QString sheet = editFramesVanish(readable) ? editFrameSheet(readable) : QString();
        if (sheet != m_sheet && qApp->styleSheet() == m_sheet) {
            qApp->setStyleSheet(sheet);
            m_sheet = sheet;
        }
        m_applying = false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
            apply();
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_applying = false;
    QString m_sheet; // the frames' style sheet this set, if any
};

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

QPalette readableTexts(const QPalette &palette)
{
    QPalette p = palette;
    for (auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        const QColor base = p.color(group, QPalette::Base);
        if (contrastRatio(over(p.color(group, QPalette::PlaceholderText), base), base) < kReadable)
            p.setColor(group, QPalette::PlaceholderText,
                faintestReadable(p.color(QPalette::Active, QPalette::Text), base));
    }
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        { QPalette::Text, QPalette::Base },
        { QPalette::WindowText, QPalette::Window },
        { QPalette::ButtonText, QPalette::Button },
    };
    for (const auto &[text, background] : pairs) {
        const QColor behind = p.color(QPalette::Disabled, background);
        if (contrastRatio(over(p.color(QPalette::Disabled, text), behind), behind) < kReadable)
            p.setColor(QPalette::Disabled, text,
                faintestReadable(p.color(QPalette::Active, text), behind));
    }
    return p;
}

bool editFramesVanish(const QPalette &palette)
{
    // The frame is drawn in a darker shade of the window, which black does not have; the box
    // stands out by its base colour no more. A dark theme's faint frames still show.
    const QColor window = palette.color(QPalette::Window);
    const QColor base = palette.color(QPalette::Base);
    return contrastRatio(window.darker(140), window) < 1.1 && contrastRatio(base, window) < 1.1;
}

void keepTextsReadable()
{
    static ReadableTexts *keeper = [] {
        auto *k = new ReadableTexts(qApp);
        qApp->installEventFilter(k);
        return k;
    }();
    keeper->apply();
}

} // namespace ui
