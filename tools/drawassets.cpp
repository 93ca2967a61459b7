// Draws the program's pictures and writes them as PNG files into a folder.
// Usage: drawassets OUTDIR

#include <QConicalGradient>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QTextStream>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// Small deterministic pseudo-random numbers, so every run draws the same pictures.
class Dice {
public:
    // Equal seeds give equal sequences, because the seed becomes the whole starting state and
    // nothing else feeds it. Each drawing helper builds its own Dice from a fixed seed, so adding
    // a draw in one helper does not shift the numbers of another.
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    double next() // in [0, 1)
    {
        // The product wraps modulo 2^32, which is well defined for an unsigned type and is part of
        // the generator. Changing the type to a signed or wider one would change the pictures.
        state_ = state_ * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, so the largest result is (2^24 - 1) / 2^24, just
        // under 1. The low bits of such a generator repeat after short cycles, which is why the
        // high ones are used.
        return (state_ >> 8) / double(1u << 24);
    }
    double between(double low, double high) { return low + (high - low) * next(); }

private:
    std::uint32_t state_;
};

using Stops = std::vector<std::pair<double, QColor>>;

// A new QImage holds undefined pixels until it is filled, so the fill comes before any painting.
// The format has no usable alpha: translucent colours are blended into what is already there and
// the finished picture is opaque.
QImage canvas(int width, int height, const QColor &fill = Qt::black) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

void beginPainting(QPainter &painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// The gradient is tied to the top and bottom of the area, so stops run from 0 at the top edge to 1
// at the bottom whatever the size. Two close stops make an almost hard edge: 0.60 and 0.61 over
// 134 pixels are only 1.34 pixels apart.
void fillVertical(QPainter &painter, const QRectF &area, const Stops &stops) {
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    for (const auto &[at, colour] : stops)
        gradient.setColorAt(at, colour);
    painter.fillRect(area, gradient);
}

Stops sunsetStops() {
    return {{0.00, QColor(14, 16, 62)},   {0.22, QColor(52, 30, 96)},
            {0.42, QColor(132, 44, 104)}, {0.62, QColor(214, 84, 70)},
            {0.82, QColor(246, 146, 58)}, {1.00, QColor(255, 206, 110)}};
}

// Sizes are in pixels, not points, so the screen resolution has no say in the layout. Qt takes
// whole pixels here, hence the rounding: 150 / 6.4 = 23.44 becomes 23. Hinting is turned off so
// that glyph outlines are not bent to the pixel grid.
QFont font(const QString &family, double pixelSize, bool bold = true, bool italic = false) {
    QFont f(family);
    f.setPixelSize(qRound(pixelSize));
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont sans(double pixelSize, bool bold = true) {
    return font("Liberation Sans", pixelSize, bold);
}
QFont serif(double pixelSize, bool bold = true, bool italic = false) {
    return font("Liberation Serif", pixelSize, bold, italic);
}

// The baseline lies at y = 0, so capitals have negative y and descenders positive y. Callers move
// the path afterwards, mostly by its bounding box, which is the box of the visible ink and not of
// the font's line height.
QPainterPath textPath(const QString &text, const QFont &f) {
    QPainterPath path;
    path.addText(0, 0, f, text);
    return path;
}

// The text moved so that its ink's top-left corner is at `topLeft`.
QPainterPath textAt(const QString &text, const QFont &f, QPointF topLeft) {
    QPainterPath path = textPath(text, f);
    return path.translated(topLeft - path.boundingRect().topLeft());
}

// The text centred on `centre` by its ink.
QPainterPath textCentred(const QString &text, const QFont &f, QPointF centre) {
    // Because the ink box is centred, a descender makes the box taller and lifts the baseline. Two
    // words centred on the same point may therefore sit on different baselines; entryPath avoids
    // this for the menu.
    QPainterPath path = textPath(text, f);
    return path.translated(centre - path.boundingRect().center());
}

void paintText(QPainter &painter, const QPainterPath &path, const QBrush &fill,
               const QColor &outline = Qt::transparent, double outlineWidth = 0) {
    // The outline is stroked first and the fill drawn over its inner half, so only half the width
    // shows: 2.5 leaves a rim of 1.25 pixels. A width of 0 must skip the stroke, since Qt would
    // draw such a pen as a one-pixel line. The painter is left without a pen and with the fill as
    // its brush.
    if (outlineWidth > 0) {
        painter.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(path);
}

// The points are joined in the order given and closeSubpath adds the last edge back to the first,
// so callers need not repeat the starting point.
QPainterPath polygonPath(const std::vector<QPointF> &points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
    path.closeSubpath();
    return path;
}

// A jet seen from above or below, nose towards +x, 100 units long, centred on the origin.
QPainterPath jetShape() {
    // These 13 points run from nose to tail along one side. Negative y is up on the screen, so
    // this is the upper half when the jet is not turned.
    const std::vector<QPointF> upper = {{50, 0},    {40, -2.6},  {28, -4.2}, {12, -5},  {2, -6},
                                        {-16, -36}, {-24, -37},  {-20, -6},  {-34, -5}, {-44, -17},
                                        {-50, -17}, {-47, -3.5}, {-52, -2.5}};
    // The second half walks the same points backwards with y negated, from tail to nose, which
    // keeps the outline in one continuous loop. A change to the upper points therefore stays
    // symmetrical by itself. Simplifying the result merges it into a clean outline for filling.
    std::vector<QPointF> outline = upper;
    for (auto it = upper.rbegin(); it != upper.rend(); ++it)
        outline.push_back({it->x(), -it->y()});
    return polygonPath(outline).simplified();
}

QPainterPath placed(const QPainterPath &shape, QPointF centre, double length, double degrees,
                    double squash = 1.0) {
    // Qt applies the last call first, so a point is scaled, then turned, then moved. The squash
    // therefore acts across the shape's own axis, before the turn. Since y grows downwards,
    // negative degrees raise the nose: length 190 at -18 degrees around (392, 204) puts the nose,
    // at (50, 0), near (482, 175).
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(degrees);
    t.scale(length / 100.0, length / 100.0 * squash);
    return t.map(shape);
}

void paintJet(QPainter &painter, QPointF centre, double length, double degrees, const QBrush &body,
              const QColor &canopy = Qt::transparent) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(body);
    painter.drawPath(placed(jetShape(), centre, length, degrees));
    // The default canopy colour has alpha 0 and means a plain silhouette. The glass is given in
    // the jet's own units, from x = 22 to 38, and passes through the same placement as the body,
    // so it stays on the fuselage at any size or angle.
    if (canopy.alpha() > 0) {
        QPainterPath glass;
        glass.addEllipse(QPointF(30, 0), 8, 2.6);
        painter.setBrush(canopy);
        painter.drawPath(placed(glass, centre, length, degrees));
    }
}

// A heaped cloud of overlapping puffs on a flat base, shaded by `shade` underneath.
void paintCloud(QPainter &painter, QPointF centre, double width, const QColor &body,
                const QColor &shade, std::uint32_t seed) {
    Dice dice(seed);
    struct Puff {
        QPointF at;
        double radius;
    };
    // The puffs are collected before painting because they are gone over twice, and both passes
    // must see the same places and sizes. Drawing new random numbers in the second pass would part
    // the shade from its puff.
    std::vector<Puff> puffs;
    for (int i = 0; i < 16; ++i) {
        const double across = dice.between(-0.5, 0.5);
        // Puffs shrink towards the ends of the cloud: swell is 1 in the middle and 0.3 at across =
        // 0.5. For a width of 160 the radius is thus about 17 to 31 in the middle and 9 to 17 at
        // the ends.
        const double swell = 1.0 - std::abs(across) * 1.4;
        const double r = width * dice.between(0.07, 0.13) * (0.5 + swell);
        // Raising each puff by 0.55 of its radius, when its vertical half-height is 0.85, leaves
        // every bottom only 0.3 of a radius below the centre's level. Large and small puffs so end
        // at nearly the same height, which makes the base look flat.
        puffs.push_back({centre + QPointF(across * width * 0.85, -r * 0.55), r});
    }
    painter.setPen(Qt::NoPen);
    // All shades go down before any body. With both in one loop, the shade of a later puff would
    // be painted over the body of an earlier one. The first pass is moved down by a quarter
    // radius, and that strip is what remains visible underneath.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Puff &puff : puffs) {
            const QPointF at = puff.at + (pass == 0 ? QPointF(0, puff.radius * 0.25) : QPointF());
            // The focus sits up and to the left of the puff, so the slightly lighter colour falls
            // there. In the first pass both stops hold the shade, which makes the gradient a flat
            // colour.
            QRadialGradient g(at - QPointF(puff.radius * 0.3, puff.radius * 0.4),
                              puff.radius * 1.3);
            g.setColorAt(0, pass == 0 ? shade : body.lighter(108));
            g.setColorAt(1, pass == 0 ? shade : body);
            painter.setBrush(g);
            painter.drawEllipse(at, puff.radius, puff.radius * 0.85);
        }
    }
}

// A sunset cloud: long thin streaks, dark above and lit from below.
void paintStreaks(QPainter &painter, QPointF centre, double width, const QColor &body,
                  const QColor &lit, std::uint32_t seed) {
    Dice dice(seed);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        const double w = width * dice.between(0.45, 1.0);
        const double h = dice.between(7, 14);
        // The five rows lie 7 pixels apart, from 14 above the centre to 14 below. A streak is at
        // least 7 high, so neighbouring rows touch or overlap, and a lower one covers part of the
        // lit edge of the one above where they meet.
        const QPointF at = centre + QPointF(dice.between(-0.25, 0.25) * width, (i - 2) * 7.0);
        const QRectF streak(at.x() - w / 2, at.y() - h / 2, w, h);
        QLinearGradient g(streak.topLeft(), streak.bottomLeft());
        g.setColorAt(0, body);
        // The body colour is held down to 60 percent of the height, so the light is confined to
        // the lower part instead of fading through the whole streak.
        g.setColorAt(0.6, body);
        g.setColorAt(1, lit);
        painter.setBrush(g);
        painter.drawRoundedRect(streak, h / 2, h / 2);
    }
}

// The glow is painted first and the solid disc over it. Its outermost stop has alpha 0, so the
// ellipse that carries the glow shows no edge. The middle stop lies at 0.35 * 3.2 = 1.12 radii,
// just outside the disc, where the light begins to fade slowly.
void paintSun(QPainter &painter, QPointF centre, double radius) {
    QRadialGradient glow(centre, radius * 3.2);
    glow.setColorAt(0, QColor(255, 236, 170, 170));
    glow.setColorAt(0.35, QColor(255, 200, 110, 70));
    glow.setColorAt(1, QColor(255, 160, 80, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius * 3.2, radius * 3.2);
    painter.setBrush(QColor(255, 244, 196));
    painter.drawEllipse(centre, radius, radius);
}

// A compact disc: silver with a rainbow sheen, a clear centre and a hole.
void paintDisc(QPainter &painter, QPointF centre, double radius) {
    // The colours run round the centre. The first and last stops must stay the same colour, or a
    // visible seam would appear where the circle closes.
    QConicalGradient sheen(centre, 30);
    const Stops colours = {
        {0.00, QColor(206, 210, 222)}, {0.10, QColor(250, 196, 220)}, {0.18, QColor(186, 226, 250)},
        {0.27, QColor(214, 244, 196)}, {0.36, QColor(236, 236, 244)}, {0.50, QColor(172, 178, 196)},
        {0.62, QColor(250, 232, 180)}, {0.70, QColor(196, 216, 252)}, {0.80, QColor(240, 200, 236)},
        {0.90, QColor(226, 230, 238)}, {1.00, QColor(206, 210, 222)}};
    for (const auto &[at, colour] : colours)
        sheen.setColorAt(at, colour);
    painter.setPen(QPen(QColor(90, 90, 110), 1.5));
    painter.setBrush(sheen);
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
    painter.setBrush(Qt::NoBrush);
    // The rings start outside the clear centre at 0.33 and stop short of the rim: 0.42, 0.51 and
    // so on to 0.96 of the radius, seven in all. The hole is simply a dark disc painted last, not
    // a transparent gap.
    for (double r = radius * 0.42; r < radius * 0.98; r += radius * 0.09)
        painter.drawEllipse(centre, r, r);
    painter.setPen(QPen(QColor(150, 150, 170), 1));
    painter.setBrush(QColor(220, 224, 232, 200));
    painter.drawEllipse(centre, radius * 0.33, radius * 0.33);
    painter.setBrush(QColor(30, 18, 40));
    painter.drawEllipse(centre, radius * 0.11, radius * 0.11);
}

// The firm Tessaly's mark: a rounded tile with a swept "T" in it.
void paintTessalyLogo(QPainter &painter, const QRectF &box) {
    painter.setPen(Qt::NoPen);
    QLinearGradient tile(box.topLeft(), box.bottomRight());
    tile.setColorAt(0, QColor(0, 150, 160));
    tile.setColorAt(1, QColor(0, 84, 120));
    painter.setBrush(tile);
    painter.drawRoundedRect(box, box.width() * 0.22, box.height() * 0.22);
    // The mark is laid out in fractions of the box, so the same figures serve the 18-pixel tile on
    // a product box and the 44-pixel one. In the latter the crossbar runs from 9.7 to 15.8 pixels
    // below the top.
    const double w = box.width(), h = box.height();
    const QPointF o = box.topLeft();
    const QPainterPath mark =
        polygonPath({o + QPointF(0.16 * w, 0.22 * h), o + QPointF(0.86 * w, 0.22 * h),
                     o + QPointF(0.78 * w, 0.36 * h), o + QPointF(0.58 * w, 0.36 * h),
                     o + QPointF(0.44 * w, 0.82 * h), o + QPointF(0.28 * w, 0.82 * h),
                     o + QPointF(0.40 * w, 0.36 * h), o + QPointF(0.10 * w, 0.36 * h)});
    painter.setBrush(Qt::white);
    painter.drawPath(mark);
    painter.setBrush(QColor(255, 170, 40));
    painter.drawEllipse(o + QPointF(0.72 * w, 0.68 * h), 0.1 * w, 0.1 * h);
}

// ---------------------------------------------------------------------------------------------
// The main menu.

struct MenuEntry {
    QString text;
    QRect area; // the pixels the painted entry must stay inside
    int left;   // where its ink starts
};

// The click areas of the main menu, less the rows an area shares with its neighbour.
std::vector<MenuEntry> menuEntries() {
    // The areas must not overlap, and they don't: the first ends at 224 + 32 = 256 before the next
    // begins at 258, and the last three abut at 318 and 347. The left value has to leave room for
    // the outline inside the area; fitsInside decides whether it does.
    return {{"FS 98 Aircraft", QRect(4, 224, 181, 32), 8},
            {"FS Scenery", QRect(4, 258, 182, 30), 16},
            {"FS Utilities", QRect(17, 290, 169, 28), 26},
            {"Essential Tools", QRect(53, 318, 196, 29), 58},
            {"Software Demonstrations", QRect(53, 347, 299, 32), 64}};
}

// Shared by the painting, the placing and the measuring of the entries. If paintMenuEntries used
// another width, the fit check would measure something that is not drawn.
const double entryOutline = 2.5;

QRectF inkBounds(const QPainterPath &path, double outlineWidth) {
    // The bounding box covers only the bare glyphs. With an outline of 2.5 it grows by 2.25 on
    // each side, and by 4.25 at the right and bottom, where the added 2 must keep step with the
    // shadow's offset in paintMenuEntries.
    const double grow = outlineWidth / 2 + 1; // the pen and one pixel of antialiasing
    return path.boundingRect().adjusted(-grow, -grow, grow + 2, grow + 2); // and the shadow
}

// QRect's right and bottom name the last pixel inside, while the ink is measured in edges, hence
// the + 1. An area at x = 4 with width 181 has right() = 184, and ink may reach 185.0.
bool fitsInside(const QRectF &ink, const QRect &area) {
    return ink.left() >= area.left() && ink.top() >= area.top() &&
           ink.right() <= area.right() + 1 && ink.bottom() <= area.bottom() + 1;
}

QPainterPath entryPath(const MenuEntry &entry, const QFont &f) {
    const QPainterPath path = textPath(entry.text, f);
    const QRectF ink = path.boundingRect();
    // Half the distance between the area's true edges: top 224 and bottom 255 give (224 + 256) / 2
    // = 240.
    const double middle = (entry.area.top() + entry.area.bottom() + 1) / 2.0;
    // Centre the capitals, not the descenders, so that the entries line up alike.
    const double capHeight = QFontMetricsF(f).capHeight();
    // Horizontally the glyphs start one outline width to the right of the entry's left value, so
    // the rim stays clear of it. Vertically the path's baseline is at 0, so the shift is the new
    // baseline: with a middle of 240 and capitals 14 high it becomes 246, and the capitals fill
    // 232 to 246.
    return path.translated(entry.left + entryOutline - ink.left(), middle + capHeight / 2 - 1);
}

QFont entryFont() {
    // One size serves all entries, so the entry with the tightest area decides it. The search goes
    // from large to small and takes the first size at which every entry fits.
    for (double size = 24; size > 10; size -= 0.5) {
        const QFont f = sans(size);
        bool all = true;
        for (const MenuEntry &entry : menuEntries())
            all = all && fitsInside(inkBounds(entryPath(entry, f), entryOutline), entry.area);
        if (all)
            return f;
    }
    // The last size tried above is 10.5, which font() rounds to 11, so this 10 has not been
    // measured. menuEntriesFit does that and makes the program stop if it is still too large.
    return sans(10);
}

void paintMenuSky(QPainter &painter) {
    // The sky ends at 372, where the sea begins, and 372 + 86 fills the picture's 458 rows. The
    // hills and the sun's reflection are placed by these same numbers, so moving the horizon means
    // changing them together.
    fillVertical(painter, QRectF(0, 0, 544, 372), sunsetStops());
    paintSun(painter, QPointF(306, 322), 24);
    paintStreaks(painter, QPointF(110, 176), 260, QColor(60, 28, 84, 220),
                 QColor(236, 120, 130, 220), 11);
    paintStreaks(painter, QPointF(470, 120), 220, QColor(50, 26, 80, 210),
                 QColor(210, 100, 140, 210), 12);
    paintStreaks(painter, QPointF(430, 270), 260, QColor(120, 44, 86, 200),
                 QColor(255, 170, 110, 220), 13);
    paintStreaks(painter, QPointF(250, 346), 300, QColor(170, 70, 70, 150),
                 QColor(255, 210, 130, 190), 14);
    // The sea below the horizon, with the sun's reflection.
    fillVertical(painter, QRectF(0, 372, 544, 86),
                 {{0, QColor(92, 36, 78)}, {1, QColor(26, 12, 44)}});
    painter.setPen(Qt::NoPen);
    // Each bar is 8 pixels narrower and 14 fainter in alpha than the one above. After eight bars
    // the half-width is 12 and the alpha 42; at ten steps both would reach zero, so the count
    // cannot grow freely.
    for (int i = 0; i < 8; ++i) {
        const double y = 382 + i * 9;
        const double half = 40 - i * 4;
        painter.setBrush(QColor(255, 200, 120, 140 - i * 14));
        painter.drawRoundedRect(QRectF(306 - half, y, half * 2, 2.5), 1.2, 1.2);
    }
    // Distant hills on the horizon at the left.
    painter.setBrush(QColor(40, 18, 52));
    // The foot of the hills is at 374, two rows below the start of the sea, and they are painted
    // after it, so no strip of sky or water shows under them.
    painter.drawPath(polygonPath({{0, 374},
                                  {0, 352},
                                  {40, 344},
                                  {92, 356},
                                  {150, 348},
                                  {214, 360},
                                  {262, 366},
                                  {300, 374}}));
}

void paintMenuTitle(QPainter &painter) {
    const QPainterPath name = textCentred("Veltrane", serif(104, true, true), QPointF(272, 56));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(10, 4, 20, 150));
    painter.drawPath(name.translated(4, 5));
    // The gradient spans the ink of the title itself, so the letters take the full range from pale
    // to dark gold even if the font or its size changes.
    QLinearGradient gold(0, name.boundingRect().top(), 0, name.boundingRect().bottom());
    gold.setColorAt(0, QColor(255, 252, 170));
    gold.setColorAt(0.5, QColor(255, 222, 40));
    gold.setColorAt(1, QColor(236, 160, 0));
    paintText(painter, name, gold, QColor(110, 40, 0), 3);

    const QFont labelFont = sans(17);
    const QPainterPath label = textCentred("DEMONSTRATION", labelFont, QPointF(272, 128));
    // The plate is derived from the label's ink with a margin of 14 at the sides and 6 above and
    // below. It follows the text, so a longer label needs no other change.
    const QRectF plate = label.boundingRect().adjusted(-14, -6, 14, 6);
    painter.setPen(QPen(QColor(255, 230, 200), 1.5));
    painter.setBrush(QColor(204, 18, 24));
    painter.drawRoundedRect(plate, 4, 4);
    paintText(painter, label, Qt::white);
}

void paintMenuEntries(QPainter &painter) {
    const QFont f = entryFont();
    for (const MenuEntry &entry : menuEntries()) {
        const QPainterPath path = entryPath(entry, f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(20, 6, 30, 140));
        // The shadow goes down before the text and reaches 2 pixels right and down. The path comes
        // from entryPath with the font from entryFont, exactly as in the fit check, so what was
        // measured is what is painted.
        painter.drawPath(path.translated(2, 2));
        paintText(painter, path, Qt::white, QColor(40, 10, 50), entryOutline);
    }
}

bool menuEntriesFit() {
    // A size found by the search has already passed this test, so a failure here can only come
    // from the fallback size. The loop goes on after a failure so that every entry that does not
    // fit is reported.
    const QFont f = entryFont();
    bool all = true;
    for (const MenuEntry &entry : menuEntries()) {
        if (!fitsInside(inkBounds(entryPath(entry, f), entryOutline), entry.area)) {
            std::fprintf(stderr, "menu entry %s leaves its area\n", qPrintable(entry.text));
            all = false;
        }
    }
    return all;
}

void paintMenuPublisher(QPainter &painter) {
    const QPainterPath more = textAt("For more information...", sans(13), QPointF(388, 368));
    paintText(painter, more, QColor(255, 226, 60), QColor(40, 10, 40, 200), 1.2);
    const QPainterPath name = textAt("Brismoor", serif(50, true, true), QPointF(336, 388));
    // Aligns the ink's right edge at 532, 12 pixels from the picture's edge. The x given to textAt
    // cancels out: ink from 336 to 520 would be moved by 12. Only the y of 388 has a lasting
    // effect.
    const QPainterPath moved = name.translated(532 - name.boundingRect().right(), 0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(10, 4, 20, 150));
    painter.drawPath(moved.translated(3, 3));
    paintText(painter, moved, QColor(255, 218, 30), QColor(90, 30, 0), 2.5);
}

QImage drawMenu() {
    QImage image = canvas(544, 458);
    QPainter painter(&image);
    beginPainting(painter);
    paintMenuSky(painter);
    paintJet(painter, QPointF(392, 204), 190, -18, QColor(24, 10, 32));
    // Most of the disc lies outside the picture. Its top is at 566 - 184 = 382 and the picture
    // ends at 458, so only a 76-pixel cap shows, without the clear centre or hole. It comes before
    // the title and entries so that they stay readable over it.
    paintDisc(painter, QPointF(96, 566), 184);
    paintMenuTitle(painter);
    paintMenuEntries(painter);
    paintMenuPublisher(painter);
    return image;
}

// ---------------------------------------------------------------------------------------------
// The magazine cover.

// A headline: a small coloured kicker over a white line, aligned at `right` or from `left`.
void paintMagazineHeadline(QPainter &painter, const QString &kicker, const QString &line,
                           double top, double left, double right = 0) {
    // A right value above 0 selects right alignment, and the left value then has no effect because
    // the shift cancels it. The default of 0 keeps the text at the left value.
    const auto place = [&](const QString &text, const QFont &f, double y) {
        const QPainterPath path = textAt(text, f, QPointF(left, y));
        return right > 0 ? path.translated(right - path.boundingRect().right(), 0) : path;
    };
    paintText(painter, place(kicker, sans(11), top), QColor(255, 220, 80), QColor(0, 0, 0, 160), 2);
    paintText(painter, place(line, sans(14), top + 15), Qt::white, QColor(0, 0, 0, 180), 2.5);
}

void paintSubscriptionBox(QPainter &painter) {
    // The box ends at x = 168. The two right-aligned headlines beside it share its rows and end at
    // 292, which leaves them 124 pixels; a wider box or a longer headline would make them meet.
    // The text rows are placed relative to the box, the last ending 78 down in its height of 82.
    const QRectF box(10, 282, 158, 82);
    painter.setPen(QPen(QColor(180, 20, 24), 2));
    painter.setBrush(QColor(255, 250, 236));
    painter.drawRect(box);
    painter.fillRect(QRectF(box.left(), box.top(), box.width(), 18), QColor(180, 20, 24));
    painter.setPen(Qt::white);
    painter.setFont(sans(11));
    painter.drawText(QRectF(box.left(), box.top(), box.width(), 18), Qt::AlignCenter,
                     "SUBSCRIBE TODAY!");
    painter.setPen(QColor(30, 30, 40));
    painter.setFont(sans(11, false));
    painter.drawText(QRectF(box.left() + 6, box.top() + 21, box.width() - 12, 16),
                     Qt::AlignLeft | Qt::AlignVCenter, "12 issues a year for only");
    painter.setFont(sans(14));
    painter.setPen(QColor(180, 20, 24));
    painter.drawText(QRectF(box.left() + 6, box.top() + 35, box.width() - 12, 16),
                     Qt::AlignLeft | Qt::AlignVCenter, "$29.95 / year");
    painter.setPen(QColor(30, 30, 40));
    painter.setFont(sans(11));
    painter.drawText(QRectF(box.left() + 6, box.top() + 51, box.width() - 12, 14),
                     Qt::AlignLeft | Qt::AlignVCenter, "Call (612) 555-0187");
    painter.setFont(sans(11, false));
    painter.drawText(QRectF(box.left() + 6, box.top() + 64, box.width() - 12, 14),
                     Qt::AlignLeft | Qt::AlignVCenter, "www.brismoor.example");
}

QImage drawMagazine() {
    QImage image = canvas(300, 391);
    QPainter painter(&image);
    beginPainting(painter);
    // The order is from back to front: sky, clouds, red banner, jets, then headlines and the box.
    // The banner covers whatever part of a cloud reaches above row 62, and the second jet lies
    // over the first where they cross.
    fillVertical(painter, QRectF(0, 0, 300, 391),
                 {{0, QColor(20, 60, 140)},
                  {0.55, QColor(90, 150, 214)},
                  {0.8, QColor(190, 214, 236)},
                  {1, QColor(120, 150, 110)}});
    paintCloud(painter, QPointF(220, 250), 160, QColor(250, 250, 255, 210),
               QColor(200, 210, 230, 200), 21);
    paintCloud(painter, QPointF(70, 200), 120, QColor(250, 250, 255, 180),
               QColor(200, 210, 230, 170), 22);

    painter.fillRect(QRectF(0, 0, 300, 62), QColor(190, 18, 26));
    paintText(painter, textCentred("BRISMOOR", serif(40, true), QPointF(150, 24)), Qt::white);
    paintText(painter, textCentred("F L I G H T", sans(13), QPointF(150, 51)),
              QColor(255, 220, 80));
    painter.setPen(Qt::white);
    painter.setFont(sans(9, false));
    painter.drawText(QRectF(6, 63, 288, 14), Qt::AlignLeft | Qt::AlignVCenter,
                     "The flight simulator magazine");
    painter.drawText(QRectF(6, 63, 288, 14), Qt::AlignRight | Qt::AlignVCenter,
                     "June 1998   $4.95");

    paintJet(painter, QPointF(176, 150), 150, -12, QColor(70, 78, 92), QColor(40, 60, 90));
    paintJet(painter, QPointF(104, 222), 104, -12, QColor(88, 96, 110), QColor(40, 60, 90));

    paintMagazineHeadline(painter, "COCKPIT CHECK", "12 panels tested", 84, 10);
    paintMagazineHeadline(painter, "NEW SCENERY", "Island hopping", 292, 0, 292);
    paintMagazineHeadline(painter, "HOW TO", "Crosswind tips", 334, 0, 292);
    paintSubscriptionBox(painter);
    return image;
}

// ---------------------------------------------------------------------------------------------
// The program icon: 32 x 32 in the sixteen standard colours.

QList<QRgb> sixteenColours() {
    // The position in this list is the pixel value stored in the icon: black is 0, red 9, blue 12
    // and white 15. Reordering the list changes the stored values though the icon looks the same.
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

QImage drawIcon() {
    QImage image = canvas(32, 32);
    QPainter painter(&image);
    // Smoothing is off for shapes here and for text below, so only pure black, blue and red are
    // drawn. All three are in the colour table and survive the conversion unchanged, whereas
    // blended edge pixels would be forced to some nearby table colour.
    painter.setRenderHint(QPainter::Antialiasing, false);
    QFont f = sans(11);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    painter.setFont(f);
    painter.setPen(QColor(0, 0, 255));
    painter.drawText(QRect(0, -1, 32, 11), Qt::AlignCenter, "VELT");
    painter.drawText(QRect(0, 22, 32, 11), Qt::AlignCenter, "RANE");
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 0));
    // Length 20 with a squash of 0.8 gives a half-span of 37 * 0.2 * 0.8 = 5.9, so the jet fills
    // about rows 10 to 22. That is just the gap between the two text rectangles, which end at 10
    // and begin at 22.
    painter.drawPath(placed(jetShape(), QPointF(16, 16), 20, 0, 0.8));
    // Painting is finished before the conversion reads the pixels. Qt has no 4-bit image format,
    // so the sixteen colours are kept in an 8-bit indexed one, and the flags ask for the nearest
    // colour instead of a dither pattern.
    painter.end();
    return image.convertToFormat(QImage::Format_Indexed8, sixteenColours(),
                                 Qt::ThresholdDither | Qt::AvoidDither);
}

// ---------------------------------------------------------------------------------------------
// The sunset-cloud background.

QImage drawClouds() {
    QImage image = canvas(425, 426);
    QPainter painter(&image);
    beginPainting(painter);
    fillVertical(painter, QRectF(0, 0, 425, 426), sunsetStops());
    paintSun(painter, QPointF(300, 400), 30);
    const std::vector<std::pair<QPointF, double>> clouds = {
        {{90, 60}, 200},  {{330, 110}, 220}, {{160, 170}, 260}, {{360, 230}, 180},
        {{60, 270}, 220}, {{240, 320}, 280}, {{120, 380}, 200}, {{390, 370}, 160}};
    int seed = 31;
    for (const auto &[centre, width] : clouds) {
        // Depth runs from about 0.14 for the highest cloud to 0.89 for the lowest, and lower
        // clouds come out lighter and warmer. As long as centres stay inside the picture it is at
        // most 1, which keeps every component within the 0 to 1 that fromRgbF accepts.
        const double depth = centre.y() / 426.0;
        const QColor body =
            QColor::fromRgbF(0.30 + 0.35 * depth, 0.14 + 0.18 * depth, 0.34 + 0.05 * depth);
        const QColor rim = QColor::fromRgbF(1.0, 0.55 + 0.25 * depth, 0.45);
        // The bright rim takes the place of the shade, so the strip that paintCloud leaves visible
        // underneath appears lit from below. Each cloud gets its own seed, otherwise all would
        // have the same outline.
        paintCloud(painter, centre, width, body, rim, seed++);
    }
    return image;
}

// ---------------------------------------------------------------------------------------------
// The three scenery views.

QPainterPath ridge(double baseline, double height, double width, std::uint32_t seed,
                   double jaggedness = 0.35) {
    // The shape is filled from the crest down to y = 768, not just to the baseline. Whatever lies
    // lower in the scene must therefore be painted after it.
    Dice dice(seed);
    QPainterPath path(QPointF(0, 768));
    path.lineTo(0, baseline);
    double x = 0;
    double y = baseline - height * dice.between(0.3, 1.0);
    path.lineTo(0, y);
    while (x < width) {
        const double step = dice.between(40, 110);
        // Crest points stand between jaggedness and 1 times the height above the baseline, so a
        // smaller jaggedness gives deeper valleys: baseline 470, height 260 and 0.15 give points
        // from y = 210 to 431. The last step may overshoot the width by up to 110, which falls
        // outside the picture.
        const double nextY = baseline - height * dice.between(jaggedness, 1.0);
        path.quadTo(x + step / 2, (y + nextY) / 2 - dice.between(0, height * 0.2), x + step, nextY);
        x += step;
        y = nextY;
    }
    path.lineTo(width, 768);
    path.closeSubpath();
    return path;
}

void paintSimSky(QPainter &painter, const QColor &top, const QColor &horizon, double horizonY) {
    fillVertical(painter, QRectF(0, 0, 1024, horizonY), {{0, top}, {1, horizon}});
}

void paintTrees(QPainter &painter, const QRectF &area, int count, const QColor &colour, double size,
                std::uint32_t seed) {
    Dice dice(seed);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (int i = 0; i < count; ++i) {
        const QPointF p(dice.between(area.left(), area.right()),
                        dice.between(area.top(), area.bottom()));
        // Trees lower in the area are drawn larger, as if nearer: the factor runs from 0.6 at the
        // top to 1.4 at the bottom, so size 16 gives 9.6 to 22.4. The area's height is a divisor
        // and must not be zero.
        const double s = size * (0.6 + 0.8 * (p.y() - area.top()) / area.height());
        painter.drawEllipse(p, s, s * 0.8);
    }
}

QImage drawWestVirginia() {
    QImage image = canvas(1024, 768);
    QPainter painter(&image);
    beginPainting(painter);
    paintSimSky(painter, QColor(70, 120, 200), QColor(196, 216, 236), 330);
    paintCloud(painter, QPointF(250, 110), 300, QColor(255, 255, 255, 230),
               QColor(220, 226, 240, 220), 41);
    paintCloud(painter, QPointF(760, 170), 260, QColor(255, 255, 255, 220),
               QColor(220, 226, 240, 210), 42);
    painter.setPen(Qt::NoPen);
    // Listed from far to near, because each ridge fills everything below its crest and the next
    // must cover it. The first one also hides the end of the sky at 330: its lowest possible crest
    // point is 340 - 21 = 319, so the black canvas does not show through.
    const std::vector<std::pair<QColor, double>> layers = {{QColor(132, 156, 186), 340},
                                                           {QColor(96, 130, 120), 390},
                                                           {QColor(70, 118, 70), 450},
                                                           {QColor(52, 100, 48), 530}};
    std::uint32_t seed = 50;
    for (const auto &[colour, baseline] : layers) {
        painter.setBrush(colour);
        // Nearer ridges are taller: baselines 340, 390, 450 and 530 give heights of 70, 85, 103
        // and 127.
        painter.drawPath(ridge(baseline, 70 + (baseline - 340) * 0.3, 1024, seed++));
    }
    // The river in the valley and the road beside it.
    QPainterPath river(QPointF(430, 768));
    river.cubicTo(480, 660, 640, 620, 560, 540);
    river.cubicTo(520, 500, 600, 470, 660, 450);
    QPainterPathStroker stroker;
    // The river is turned into an outline 26 wide and filled with the brush, while the road reuses
    // the same centre line, moved 60 to the right and drawn with a pen. The road needs the empty
    // brush, or the open curve would be filled as an area.
    stroker.setWidth(26);
    stroker.setCapStyle(Qt::FlatCap);
    painter.setBrush(QColor(90, 130, 170));
    painter.drawPath(stroker.createStroke(river));
    painter.setPen(QPen(QColor(150, 140, 120), 6));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(river.translated(60, 0));
    // A small airfield on the valley floor.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(104, 140, 70));
    painter.drawPolygon(
        QPolygonF({QPointF(640, 700), QPointF(1000, 700), QPointF(960, 600), QPointF(700, 600)}));
    painter.setBrush(QColor(80, 80, 86));
    painter.drawPolygon(
        QPolygonF({QPointF(700, 690), QPointF(960, 690), QPointF(930, 640), QPointF(730, 640)}));
    painter.setPen(QPen(Qt::white, 3, Qt::DashLine));
    painter.drawLine(QPointF(735, 665), QPointF(925, 665));
    paintTrees(painter, QRectF(0, 560, 1024, 200), 90, QColor(34, 74, 34), 16, 60);
    paintTrees(painter, QRectF(0, 470, 1024, 80), 70, QColor(44, 88, 44), 8, 61);
    painter.setPen(Qt::NoPen);
    paintJet(painter, QPointF(330, 250), 90, -8, QColor(70, 70, 80));
    return image;
}

void paintHouse(QPainter &painter, QPointF base, double w, double h, const QColor &wall,
                const QColor &roof) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(wall);
    // The base point is the lower left corner of the wall, so the house grows up and to the right.
    // The roof overhangs by 2 pixels on each side and adds half the wall's height: a wall of 36
    // peaks at 54.
    painter.drawRect(QRectF(base.x(), base.y() - h, w, h));
    painter.setBrush(roof);
    painter.drawPolygon(QPolygonF({QPointF(base.x() - 2, base.y() - h),
                                   QPointF(base.x() + w / 2, base.y() - h - h * 0.5),
                                   QPointF(base.x() + w + 2, base.y() - h)}));
}

void paintPalm(QPainter &painter, QPointF foot, double height) {
    painter.setPen(QPen(QColor(110, 80, 50), height * 0.06, Qt::SolidLine, Qt::RoundCap));
    // The crown leans to the right of the foot by 0.15 of the height. The six fronds start at 15
    // degrees in steps of 60; their vertical reach is smaller than the horizontal one and shifted
    // down a little, which makes them droop. The painter is left with the frond pen set, so
    // callers must reset it.
    const QPointF top = foot + QPointF(height * 0.15, -height);
    painter.drawLine(foot, top);
    painter.setPen(QPen(QColor(30, 110, 50), height * 0.05, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 6; ++i) {
        const double a = (i * 60 + 15) * M_PI / 180;
        painter.drawLine(top, top + QPointF(std::cos(a) * height * 0.4,
                                            std::sin(a) * height * 0.22 + height * 0.05));
    }
}

QImage drawTahiti() {
    QImage image = canvas(1024, 768);
    QPainter painter(&image);
    beginPainting(painter);
    paintSimSky(painter, QColor(40, 110, 210), QColor(180, 214, 240), 380);
    paintCloud(painter, QPointF(520, 120), 360, QColor(255, 255, 255, 230),
               QColor(215, 225, 240, 220), 71);
    fillVertical(painter, QRectF(0, 380, 1024, 388),
                 {{0, QColor(40, 120, 170)}, {1, QColor(20, 70, 130)}});
    painter.setPen(Qt::NoPen);
    // The mountains of the island, jagged and green.
    painter.setBrush(QColor(70, 120, 90));
    painter.drawPath(ridge(470, 260, 1024, 80, 0.15));
    painter.setBrush(QColor(46, 110, 56));
    painter.drawPath(ridge(520, 180, 1024, 81, 0.2));
    // The shore and the lagoon.
    painter.setBrush(QColor(230, 214, 160));
    painter.drawRect(QRectF(0, 520, 1024, 24));
    // The beach and lagoon come after both ridges, because these are filled down to the bottom of
    // the picture and would otherwise cover the water.
    fillVertical(painter, QRectF(0, 544, 1024, 224),
                 {{0, QColor(60, 190, 190)}, {1, QColor(24, 110, 160)}});
    // The town along the shore.
    Dice dice(90);
    const std::vector<QColor> walls = {QColor(250, 250, 240), QColor(240, 220, 170),
                                       QColor(250, 200, 180), QColor(220, 236, 250)};
    for (double x = 120; x < 860; x += dice.between(22, 40)) {
        // The draw from 0 to 4 is cut to a whole number, so 2.7 picks index 2, the third wall
        // colour. Houses stand at y = 512 to 524, on or just behind the sand that starts at 520,
        // and may overlap since the step can be less than a house's width.
        paintHouse(painter, QPointF(x, 524 - dice.between(0, 12)), dice.between(16, 30),
                   dice.between(12, 22), walls[int(dice.between(0, 4)) % 4], QColor(170, 60, 40));
    }
    // The harbour: a breakwater, a pier and boats.
    painter.setBrush(QColor(150, 146, 140));
    painter.drawPolygon(QPolygonF({QPointF(300, 544), QPointF(316, 544), QPointF(250, 690),
                                   QPointF(150, 700), QPointF(150, 688), QPointF(240, 676)}));
    painter.setBrush(QColor(140, 110, 80));
    painter.drawRect(QRectF(560, 544, 14, 110));
    for (int i = 0; i < 6; ++i) {
        // The odd boats are pushed 18 to the right and the rows repeat every three, so the boats
        // do not form a line: (400, 600), (470, 630), (504, 660), (574, 600) and so on. The fourth
        // starts exactly at the pier's right edge, 560 + 14.
        const QPointF hull(400 + i * 52 + (i % 2) * 18, 600 + (i % 3) * 30);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawPolygon(
            QPolygonF({hull, hull + QPointF(36, 0), hull + QPointF(30, 9), hull + QPointF(5, 9)}));
        painter.setPen(QPen(QColor(90, 70, 50), 2));
        painter.drawLine(hull + QPointF(18, 0), hull + QPointF(18, -30));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(250, 250, 240));
        painter.drawPolygon(
            QPolygonF({hull + QPointF(20, -28), hull + QPointF(20, -3), hull + QPointF(34, -3)}));
    }
    // Ten palms, from x = 40 to 904. Their feet at 540 are on the sand, which ends at 544, and
    // they are painted after the houses so that they stand in front.
    for (double x = 40; x < 1000; x += 96)
        paintPalm(painter, QPointF(x, 540), 48);
    painter.setPen(Qt::NoPen);
    paintJet(painter, QPointF(760, 300), 110, -10, QColor(80, 80, 96));
    return image;
}

QImage drawIndiana() {
    QImage image = canvas(1024, 768);
    QPainter painter(&image);
    beginPainting(painter);
    const double horizon = 300;
    paintSimSky(painter, QColor(80, 130, 210), QColor(210, 224, 238), horizon);
    paintCloud(painter, QPointF(200, 150), 280, QColor(255, 255, 255, 220),
               QColor(220, 226, 240, 210), 101);
    paintCloud(painter, QPointF(820, 90), 240, QColor(255, 255, 255, 220),
               QColor(220, 226, 240, 210), 102);
    // Fields in perspective: a grid converging on a point far above the horizon.
    const QPointF vanish(512, horizon - 200);
    auto project = [&](double u, double v) { // u across, v from the horizon (0) to us (1)
        // Squaring v crowds the rows near the horizon: of nine rows the farthest is about 6 pixels
        // high and the nearest about 98. The scale t is 0.30 at the horizon and 1 at the bottom.
        // As an example, project(250, 0.5) gives y = 300 + 468 * 0.25 = 417, t = 0.475 and x of
        // about 363.
        const double y = horizon + (768 - horizon) * v * v;
        const double t = (y - vanish.y()) / (768 - vanish.y());
        return QPointF(vanish.x() + (u - 512) * t * 1.2, y);
    };
    const std::vector<QColor> crops = {QColor(120, 160, 60), QColor(196, 180, 96),
                                       QColor(90, 140, 50),  QColor(160, 130, 80),
                                       QColor(140, 176, 80), QColor(210, 196, 120)};
    Dice dice(110);
    const int columns = 12, rows = 9;
    painter.setPen(QPen(QColor(110, 110, 80), 1));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // The grid must reach past both sides of the picture even where it is narrowest. At
            // the horizon u = -1100 lands at x = -67 and u = 2100 at about 1082, so no gap opens
            // at the edges.
            const double u0 = -1100 + c * (3200.0 / columns), u1 = u0 + 3200.0 / columns;
            const double v0 = r / double(rows), v1 = (r + 1) / double(rows);
            painter.setBrush(crops[int(dice.between(0, crops.size())) % crops.size()]);
            painter.drawPolygon(
                QPolygonF({project(u0, v0), project(u1, v0), project(u1, v1), project(u0, v1)}));
        }
    }
    // A road across the fields, then the airfield: a runway, a taxiway and hangars.
    painter.setPen(QPen(QColor(120, 116, 110), 6));
    painter.drawLine(project(-400, 0.6), project(1500, 0.6));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(80, 80, 84));
    const QPolygonF runway(
        {project(560, 0.25), project(620, 0.25), project(640, 1.0), project(520, 1.0)});
    painter.drawPolygon(runway);
    painter.setPen(QPen(Qt::white, 3));
    // Equal steps in v become longer towards the viewer, as painted marks should: the first of the
    // eight dashes is about 11 pixels long and the last about 32. The last ends at v = 0.985,
    // still on the runway.
    for (double v = 0.32; v < 0.98; v += 0.09)
        painter.drawLine(project(580, v), project(581, v + 0.035));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(96, 96, 100));
    painter.drawPolygon(
        QPolygonF({project(620, 0.55), project(760, 0.55), project(760, 0.6), project(620, 0.6)}));
    for (int i = 0; i < 3; ++i) {
        const QPointF foot = project(780 + i * 70, 0.55);
        painter.setBrush(QColor(200, 200, 206));
        painter.drawRect(QRectF(foot.x(), foot.y() - 34, 60, 34));
        painter.setBrush(QColor(150, 40, 36));
        // Qt counts angles in sixteenths of a degree, so this is the upper half of the ellipse.
        // Its rectangle is centred on foot.y - 34, the top of the wall, so the flat side of the
        // curved roof rests on the wall.
        painter.drawChord(QRectF(foot.x() - 2, foot.y() - 52, 64, 36), 0, 180 * 16);
    }
    // A farmstead with a red barn and a silo.
    painter.setPen(Qt::NoPen);
    paintHouse(painter, project(250, 0.5), 60, 36, QColor(170, 40, 36), QColor(90, 40, 30));
    painter.setBrush(QColor(190, 190, 196));
    // The silo begins near x = 403 and the barn spans about 363 to 423, so it stands before the
    // barn's right end and has to be painted after it.
    painter.drawRect(QRectF(project(320, 0.5).x(), project(320, 0.5).y() - 70, 20, 70));
    paintTrees(painter, QRectF(0, horizon + 2, 1024, 30), 80, QColor(50, 90, 44), 6, 111);
    paintJet(painter, QPointF(420, 210), 80, -6, QColor(70, 70, 84));
    return image;
}

// ---------------------------------------------------------------------------------------------
// The demonstration products of the firm Tessaly.

void paintBoxFrame(QPainter &painter, const QSize &size, const QColor &band, const QString &product,
                   const QString &kind) {
    // The bands take the top 44 and bottom 22 rows, which leaves rows 44 to 178 of a 200-high box
    // for the picture. The box pictures call this last, so anything that spills over those limits
    // is covered.
    const double w = size.width();
    painter.fillRect(QRectF(0, 0, w, 44), band);
    paintTessalyLogo(painter, QRectF(6, 6, 18, 18));
    paintText(painter, textAt("TESSALY", sans(11), QPointF(28, 10)), Qt::white);
    paintText(painter, textAt(product, serif(w / 6.4, true, true), QPointF(6, 26)),
              QColor(255, 226, 80), QColor(0, 0, 0, 160), 1.5);
    painter.fillRect(QRectF(0, size.height() - 22, w, 22), band);
    painter.setPen(Qt::white);
    painter.setFont(sans(10));
    painter.drawText(QRectF(0, size.height() - 22, w, 22), Qt::AlignCenter, kind);
}

QImage drawFendara() {
    QImage image = canvas(150, 200);
    QPainter painter(&image);
    beginPainting(painter);
    painter.fillRect(QRectF(0, 0, 150, 200), QColor(236, 228, 200));
    // A chart with a planned route.
    painter.setPen(QPen(QColor(150, 190, 210), 1));
    for (int x = 0; x < 150; x += 15)
        painter.drawLine(x, 60, x, 178);
    for (int y = 60; y < 178; y += 15)
        painter.drawLine(0, y, 150, y);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(120, 180, 110));
    painter.drawEllipse(QPointF(40, 120), 36, 28);
    painter.drawEllipse(QPointF(110, 150), 30, 20);
    painter.setPen(QPen(QColor(200, 30, 40), 2.5));
    // The route and the waypoint circles below list the same four points separately, so a change
    // to one must be made in the other. The circles come second and hide the line inside them.
    painter.drawPolyline(
        QPolygonF({QPointF(18, 160), QPointF(56, 96), QPointF(98, 120), QPointF(132, 72)}));
    painter.setBrush(Qt::white);
    for (const QPointF p : {QPointF(18, 160), QPointF(56, 96), QPointF(98, 120), QPointF(132, 72)})
        painter.drawEllipse(p, 3.5, 3.5);
    paintBoxFrame(painter, image.size(), QColor(30, 60, 120), "Fendara", "FLIGHT PLANNER");
    return image;
}

QImage drawOmbrel() {
    QImage image = canvas(150, 200);
    QPainter painter(&image);
    beginPainting(painter);
    fillVertical(painter, QRectF(0, 44, 150, 134),
                 {{0, QColor(40, 50, 80)}, {1, QColor(110, 120, 150)}});
    paintCloud(painter, QPointF(70, 90), 140, QColor(90, 96, 120), QColor(60, 66, 90), 121);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 240, 120));
    painter.drawPolygon(
        QPolygonF({QPointF(80, 100), QPointF(66, 132), QPointF(78, 132), QPointF(64, 170),
                   QPointF(96, 124), QPointF(84, 124), QPointF(96, 100)}));
    painter.setPen(QPen(QColor(170, 200, 240), 1.5));
    Dice dice(122);
    for (int i = 0; i < 40; ++i) {
        // A drop may start as low as 176 and end 8 further down, past the picture's limit of 178.
        // The lower band of the frame, painted afterwards, cuts it off.
        const QPointF p(dice.between(0, 150), dice.between(104, 176));
        painter.drawLine(p, p + QPointF(-3, 8));
    }
    paintBoxFrame(painter, image.size(), QColor(70, 30, 110), "Ombrel", "WEATHER STUDIO");
    return image;
}

QImage drawPellucine() {
    QImage image = canvas(150, 200);
    QPainter painter(&image);
    beginPainting(painter);
    fillVertical(painter, QRectF(0, 44, 150, 134),
                 {{0, QColor(60, 120, 200)},
                  {0.6, QColor(170, 206, 236)},
                  {0.61, QColor(30, 80, 130)},
                  {1, QColor(20, 50, 100)}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(120, 124, 130));
    painter.drawPolygon(
        QPolygonF({QPointF(70, 150), QPointF(140, 150), QPointF(134, 158), QPointF(76, 158)}));
    paintJet(painter, QPointF(70, 104), 110, -14, QColor(110, 126, 140), QColor(30, 50, 80));
    paintBoxFrame(painter, image.size(), QColor(20, 80, 90), "Pellucine", "DEMO AIRCRAFT");
    return image;
}

QImage drawOrbisle() {
    QImage image = canvas(133, 163);
    QPainter painter(&image);
    beginPainting(painter);
    painter.fillRect(QRectF(0, 0, 133, 163), QColor(40, 44, 52));
    painter.setPen(QPen(QColor(150, 154, 160), 2));
    painter.setBrush(QColor(60, 64, 72));
    painter.drawRoundedRect(QRectF(3, 3, 127, 157), 6, 6);
    // A marsh island seen from the air in a round window.
    const QRectF view(14, 34, 105, 84);
    QPainterPath window;
    window.addRoundedRect(view, 12, 12);
    // The clip rounds off the corners of the rectangular sea fill. It is lifted again before the
    // window's border is drawn, because it would cut away the outer half of that 2-pixel line.
    painter.setClipPath(window);
    painter.fillRect(view, QColor(40, 110, 150));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(110, 150, 80));
    painter.drawEllipse(QPointF(60, 78), 40, 26);
    painter.setBrush(QColor(70, 130, 140));
    painter.drawEllipse(QPointF(52, 80), 14, 6);
    painter.drawEllipse(QPointF(78, 70), 10, 5);
    paintTrees(painter, QRectF(30, 62, 60, 30), 26, QColor(60, 100, 50), 2.5, 131);
    painter.setClipping(false);
    painter.setPen(QPen(QColor(190, 194, 200), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(window);
    paintTessalyLogo(painter, QRectF(10, 9, 20, 20));
    paintText(painter, textAt("TESSALY", sans(11), QPointF(35, 14)), Qt::white);
    paintText(painter, textCentred("Orbisle", serif(22, true, true), QPointF(66.5, 136)),
              QColor(255, 226, 80));
    painter.setPen(QColor(200, 204, 210));
    painter.setFont(sans(8, false));
    painter.drawText(QRectF(0, 146, 133, 12), Qt::AlignCenter, "DEMO SCENERY");
    return image;
}

QImage drawGrivane() {
    QImage image = canvas(333, 347);
    QPainter painter(&image);
    beginPainting(painter);
    fillVertical(
        painter, QRectF(0, 0, 333, 347),
        {{0, QColor(30, 40, 90)}, {0.5, QColor(240, 150, 90)}, {1, QColor(250, 210, 150)}});
    painter.setPen(Qt::NoPen);
    QTransform toBox;
    // ridge() works in the 1024 x 768 space of the scenery views, so its paths are scaled to this
    // picture. Its fixed bottom at 768 then lands on 347, the lower edge, and the baseline of 640
    // comes to about 289, just above the town lights.
    toBox.scale(333.0 / 1024, 347.0 / 768);
    painter.setBrush(QColor(80, 70, 110));
    painter.drawPath(toBox.map(ridge(520, 300, 1024, 140, 0.2)));
    painter.setBrush(QColor(50, 60, 70));
    painter.drawPath(toBox.map(ridge(640, 200, 1024, 141, 0.3)));
    // Lights of a valley town.
    Dice dice(142);
    painter.setBrush(QColor(255, 230, 140));
    for (int i = 0; i < 60; ++i)
        painter.drawEllipse(QPointF(dice.between(20, 310), dice.between(290, 330)), 1.3, 1.3);
    paintJet(painter, QPointF(236, 214), 96, -16, QColor(30, 30, 44));
    painter.fillRect(QRectF(0, 0, 333, 70), QColor(0, 0, 0, 120));
    paintTessalyLogo(painter, QRectF(12, 12, 44, 44));
    paintText(painter, textAt("TESSALY", sans(22), QPointF(66, 14)), Qt::white);
    paintText(painter, textAt("SOFTWARE", sans(12, false), QPointF(67, 42)), QColor(200, 220, 230));
    paintText(painter, textCentred("GRIVANE", serif(54, true), QPointF(166.5, 106)),
              QColor(255, 226, 80), QColor(60, 20, 0), 2.5);
    paintText(painter, textCentred("SCENERY", sans(20), QPointF(166.5, 146)), Qt::white,
              QColor(40, 20, 20), 2);
    paintText(painter, textCentred("by Marfeld", serif(18, false, true), QPointF(166.5, 336)),
              Qt::white, QColor(0, 0, 0, 160), 2);
    return image;
}

bool save(const QImage &image, const QString &folder, const QString &name) {
    const QString path = QDir(folder).filePath(name);
    // PNG loses nothing, so the quality of 0 affects only how strongly the file is compressed, not
    // its pixels. A failed write is reported and returned, leaving it to main to go on with the
    // other pictures.
    if (!image.save(path, "PNG", 0)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(path), image.width(), image.height());
    return true;
}

} // namespace

int main(int argc, char **argv) {
    // The platform must be chosen before QGuiApplication is built, since it loads the platform
    // plugin in its constructor. The offscreen default lets the tool run without a display; a
    // value already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application object exists, because Qt removes the options it understands
    // from argc and argv. The exit code is 2 for wrong usage and 1 when the menu does not fit or a
    // picture cannot be written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawassets OUTDIR\n");
        return 2;
    }
    // Done before anything is written, so a menu that does not fit leaves the output folder
    // untouched. It needs the application object, because it measures fonts.
    if (!menuEntriesFit())
        return 1;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Creates missing parent folders too and accepts one that already exists. If the folder cannot
    // be made, this shows up as failures in save().
    QDir().mkpath(folder);
    const std::vector<std::pair<QString, QImage (*)()>> pictures = {
        {"menu.png", drawMenu},
        {"magazine.png", drawMagazine},
        {"icon.png", drawIcon},
        {"clouds.png", drawClouds},
        {"scenery_wv.png", drawWestVirginia},
        {"scenery_tahiti.png", drawTahiti},
        {"scenery_indiana.png", drawIndiana},
        {"fendara.png", drawFendara},
        {"ombrel.png", drawOmbrel},
        {"pellucine.png", drawPellucine},
        {"orbisle.png", drawOrbisle},
        {"grivane.png", drawGrivane}};
    bool ok = true;
    // save() stands before the && so that it runs for every picture even after one has failed.
    // Written the other way round, the first failure would skip all that follow. Each picture is
    // drawn only when its turn comes.
    for (const auto &[name, draw] : pictures)
        ok = save(draw(), folder, name) && ok;
    return ok ? 0 : 1;
}
