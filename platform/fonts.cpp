// The font list, FONT_SPEC choice, text drawing and measuring on the active window.

#include "platform/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <set>

#include "platform/child_window.h"
#include "platform/core/fixed_text.h"
#include "platform/drawing.h"
#include "platform/font_description.h"
#include "platform/layer.h"
#include "platform/qt_text.h"
#include "platform/transcript.h"

namespace platform {
namespace {

const QString kDefaultFamily = QStringLiteral("Liberation Sans");
constexpr int kDefaultHeight = 16;

struct FontStore {
    bool loaded = false;
    QStringList families;
    // The key is the spec text as given, so "h12" and "H12" are cached separately. Entries are
    // only added, which keeps the LoadedFont pointers stored in window state valid.
    std::map<std::string, std::unique_ptr<LoadedFont>> cache;  // by spec; nullptr: matches nothing
    std::set<QString> unrotatable;                             // lower-case faces and families
};

FontStore& store() { return immortal<FontStore>(); }

// The installed family of that name (case ignored), empty when none.
QString installed(const QString& name) {
    for (const QString& f : store().families)
        if (f.compare(name, Qt::CaseInsensitive) == 0) return f;
    return {};
}

// A font counts as raster when either its family or the face its spec named was declared
// unrotatable.
bool raster(const QString& family, const std::string& face) {
    const auto& u = store().unrotatable;
    return u.count(family.toLower()) || u.count(qtext(face).toLower());
}

// Average character width the way font tables define it: lower-case letters and the blank,
// weighted by their frequency in text.
double weighted_average_width(const QFont& font) {
    // Weights for 'a' to 'z', then the blank. They add up to 1000, so the result is a weighted
    // mean in pixels.
    static constexpr int weights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20, 56,
                                        56, 17, 4,  49, 56,  71, 31, 10, 18, 3,  18, 2, 166};
    const QFontMetricsF fm(font);
    double sum = 0;
    for (int i = 0; i < 26; ++i) sum += weights[i] * fm.horizontalAdvance(QChar('a' + i));
    sum += weights[26] * fm.horizontalAdvance(QChar(' '));
    return sum / 1000.0;
}

// Pixel size whose cell (ascent + descent) comes closest to `height` without passing it.
int pixel_size_for(QFont font, int height) {
    auto cell = [&](int size) {
        font.setPixelSize(size);
        const QFontMetrics fm(font);
        return fm.ascent() + fm.descent();
    };
    // The first guess scales the size by height / cell(height), and the two loops then correct it.
    // For example, with height 16 and cell(16) = 19, the guess is lround(256 / 19) = 13; it drops
    // while the cell exceeds 16 and grows while one more size still fits.
    int size = std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * height / std::max(1, cell(height)))));
    while (size > 1 && cell(size) > height) --size;
    while (cell(size + 1) <= height) ++size;
    return size;
}

std::unique_ptr<LoadedFont> resolve(const std::string& text) {
    const auto spec = parse_font_spec(text);
    if (!spec) return nullptr;
    const auto& families = store().families;
    QString family;
    if (!spec->face.empty()) {
        family = installed(QString::fromStdString(stand_in_family(spec->face)));
        if (family.isEmpty()) {
            if (!spec->best_fit) return nullptr;
            // For best fit, Qt's own match for the name is tried, then the default family.
            family = installed(QFontInfo(QFont(QString::fromStdString(stand_in_family(spec->face)))).family());
            if (family.isEmpty()) family = kDefaultFamily;
        }
    } else if (spec->number > 0) {
        // Font numbers count from 1 into the loaded family list.
        if (spec->number <= families.size()) family = families[spec->number - 1];
        else if (spec->best_fit) family = kDefaultFamily;
        else return nullptr;
    } else {
        family = kDefaultFamily;
    }
    const bool fixed = QFontDatabase::isFixedPitch(family);
    const bool wrong_pitch = (spec->pitch == FontSpec::Pitch::Fixed && !fixed) ||
                             (spec->pitch == FontSpec::Pitch::Proportional && fixed);
    const bool is_raster = raster(family, spec->face);
    const bool wrong_kind = (spec->kind == FontSpec::Kind::Raster && !is_raster) ||
                            (spec->kind == FontSpec::Kind::Vector && is_raster);
    if (wrong_pitch || wrong_kind) {
        if (!spec->best_fit) return nullptr;
        // Only a wrong pitch changes the family. A wrong kind under best fit keeps the family it
        // had.
        if (wrong_pitch) family = spec->pitch == FontSpec::Pitch::Fixed ? QStringLiteral("Liberation Mono") : kDefaultFamily;
    }

    auto f = std::make_unique<LoadedFont>();
    f->family = family;
    f->family_name = family.toStdString();
    f->face = spec->face;
    // A family missing from the list (indexOf gives -1) is reported as number 1.
    f->number = static_cast<int32_t>(std::max<qsizetype>(0, families.indexOf(family)) + 1);
    f->fixed = QFontDatabase::isFixedPitch(family);
    QFont font(family);
    // Without antialiasing every pixel is either set or not, which lets keep_pixels record the
    // drawing. Without font merging, no glyph is taken from another family.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    font.setBold(spec->bold);
    font.setItalic(spec->italic);
    font.setUnderline(spec->underline);
    font.setKerning(false);
    const int height = spec->height > 0 ? spec->height : kDefaultHeight;
    font.setPixelSize(pixel_size_for(font, height));
    const double natural = weighted_average_width(font);
    if (spec->width > 0 && natural > 0) {
        // The stretch is a percentage of the natural width. For example, a requested width of 10
        // over a natural width of 8 gives 125. The reported average width is then the one
        // requested.
        font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * spec->width / natural)), 1, 4000));
        f->average_width = spec->width;
    } else {
        f->average_width = static_cast<int>(std::lround(natural));
    }
    f->font = font;
    f->metrics = std::make_unique<QFontMetrics>(font);
    f->cell_height = f->metrics->ascent() + f->metrics->descent();
    f->ascent = f->metrics->ascent();
    return f;
}

const LoadedFont* choose(const std::string& spec) {
    auto& cache = store().cache;
    auto it = cache.find(spec);
    // A spec that matches nothing is cached as nullptr too, so it is parsed only once.
    if (it == cache.end()) it = cache.emplace(spec, resolve(spec)).first;
    return it->second.get();
}

}  // namespace

ShapedText& LoadedFont::shaped(std::string_view utf8) const {
    // The transparent hash looks up the string_view without building a std::string.
    if (const auto it = shaped_.find(utf8); it != shaped_.end()) return it->second;
    // Numbers of every page come and go: the memory stays bounded, the oldest text making room for
    // the new one once the limit is reached (so that a text new to the page costs one shaping, and
    // no page starts with none kept).
    constexpr std::size_t kMaxTexts = 8192;
    const bool full = order_.size() >= kMaxTexts;
    // The oldest entry is erased before the new one is added. Its view in order_ is replaced below
    // by the new key. A reference returned earlier lasts until 8192 newer texts have been added to
    // this font.
    if (full) shaped_.erase(shaped_.find(order_[oldest_]));
    const QString text = qtext(utf8);
    ShapedText t;
    // The advance comes from the metrics, apart from the layout below, so text with no valid line
    // still measures.
    t.advance = metrics->horizontalAdvance(text);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // Trailing blanks stay in the line, so their glyphs are part of the runs.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (line.isValid()) {
        // The layout puts the baseline at the line's ascent; the runs keep it at 0.
        const QPointF shift(0.0, line.ascent());
        for (QGlyphRun run : line.glyphRuns()) {
            QList<QPointF> positions = run.positions();
            for (QPointF& p : positions) p -= shift;
            run.setPositions(positions);
            run.setBoundingRect(QRectF());  // computed from the glyphs as now placed
            t.runs.append(run);
        }
    }
    // The view stored in order_ points into this node's key, which stays in place while the map
    // grows.
    const auto it = shaped_.emplace(std::string(utf8), std::move(t)).first;
    if (full) {
        order_[oldest_] = it->first;
        oldest_ = (oldest_ + 1) % kMaxTexts;
    } else {
        order_.push_back(it->first);
    }
    return it->second;
}

namespace {

// Draws the runs of a shaped text with the painter's pen, the top-left corner of the text's box at
// the painter's origin.
void draw_runs(QPainter& p, const LoadedFont& font, const ShapedText& t) {
    // The runs have their baseline at y = 0. Shifting by the ascent puts the top of the box at the
    // painter's origin.
    const QPointF baseline(0, font.ascent);
    for (const QGlyphRun& run : t.runs) p.drawGlyphRun(baseline, run);
}

// Draws the text once on a scratch surface and keeps the pixels it sets, when every pixel it
// touches is fully set.
void keep_pixels(const LoadedFont& font, ShapedText& t) {
    // Marked first, so any early return leaves the text NotKept, and it is never tried again.
    t.pixels = ShapedText::Pixels::NotKept;
    // The text's box with a cell's height of room on every side (the glyphs' own bounds with the
    // room of a few pixels, should they lie further out).
    const int room = std::max(font.cell_height, 8);
    QRectF glyphs;
    for (const QGlyphRun& run : t.runs) glyphs |= run.boundingRect();
    glyphs.translate(0, font.ascent);
    const QRect area = QRect(-room, -room, std::max(t.advance, 0) + 2 * room, font.cell_height + 2 * room) |
                       glyphs.toAlignedRect().adjusted(-3, -3, 3, 3);
    // Bounds the scratch image and keeps every coordinate well inside the int16_t fields of
    // PixelRun.
    if (area.width() > 4096 || area.height() > 4096 || std::abs(area.left()) > 4096 || std::abs(area.top()) > 4096) return;
    // The scratch image is shared by every call and only grows. It is reused on the GUI thread.
    static QImage scratch;
    if (scratch.width() < area.width() || scratch.height() < area.height())
        scratch = QImage(std::max(area.width(), scratch.width()), std::max(area.height(), scratch.height()),
                         QImage::Format_RGB32);
    // White on black: any pixel that is neither value was only partly covered.
    constexpr QRgb kOff = 0xff000000, kOn = 0xffffffff;
    scratch.fill(kOff);
    {
        QPainter p(&scratch);
        p.setFont(font.font);
        p.setPen(QColor::fromRgb(kOn));
        p.translate(-area.left(), -area.top());
        draw_runs(p, font, t);
    }
    std::vector<PixelRun> runs;
    for (int y = 0; y < area.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < area.width();) {
            if (row[x] == kOff) {
                ++x;
                continue;
            }
            // Partly set pixels, or pixels at the border (the text might reach beyond it).
            if (row[x] != kOn || y == 0 || y == area.height() - 1 || x == 0) return;
            const int start = x;
            while (x < area.width() && row[x] == kOn) ++x;
            if (x == area.width()) return;
            // Rows and columns are relative to the box's top-left corner, since area starts at
            // -room.
            runs.push_back({static_cast<int16_t>(y + area.top()), static_cast<int16_t>(start + area.left()),
                            static_cast<int16_t>(x - start)});
        }
    }
    t.pixel_runs = std::move(runs);
    t.pixels = ShapedText::Pixels::Kept;
}

// Sets the kept pixels of a text whose box has its top-left corner at `at`, inside `clip`.
void set_pixels(QImage& image, const QRect& clip, QPoint at, QRgb colour, const ShapedText& t) {
    // The clip is cut to the image, so each write stays inside it.
    const QRect bounds = clip & image.rect();
    if (bounds.isEmpty()) return;
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const PixelRun& r : t.pixel_runs) {
        const int y = at.y() + r.y;
        if (y < bounds.top() || y > bounds.bottom()) continue;
        const int x0 = std::max(at.x() + r.x, bounds.left());
        const int x1 = std::min(at.x() + r.x + r.length - 1, bounds.right());
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
        for (int x = x0; x <= x1; ++x) row[x] = colour;
    }
}

}  // namespace

void draw_shaped_text(QImage& image, const QRect& clip, QPoint at, int32_t angle, QRgb colour, const LoadedFont& font,
                      ShapedText& t) {
    if (image.isNull()) return;  // no surface (a closed window): nothing to paint on
    // Only upright text is recorded and replayed as pixels. Rotated text is always painted.
    if (angle == 0 && t.pixels == ShapedText::Pixels::Unknown) keep_pixels(font, t);
    if (angle == 0 && t.pixels == ShapedText::Pixels::Kept) {
        set_pixels(image, clip, at, colour, t);
        return;
    }
    QPainter p(&image);
    p.setClipRect(clip);
    p.setFont(font.font);
    p.setPen(QColor::fromRgb(colour));
    p.translate(at);
    // The angle is counterclockwise, while Qt rotates clockwise with y pointing down. For example,
    // 900 gives rotate(-90).
    if (angle != 0) p.rotate(-angle / 10.0);
    draw_runs(p, font, t);
}

void set_unrotatable(const std::string& face) {
    const QString name = qtext(face).toLower();
    auto& u = store().unrotatable;
    u.insert(name);
    // The face "Arial" also marks "liberation sans", so the font chosen for it is refused rotation
    // too.
    u.insert(QString::fromStdString(stand_in_family(face)).toLower());
}

bool rotatable(const LoadedFont& font) { return !raster(font.family, font.face); }

}  // namespace platform

namespace win {

using platform::active_window;
using platform::on_gui;
using platform::set_status;

// Reads the installed families once; later calls reuse the list. Returns their count, 0 when none.
// It also puts the default family on the active window.
int32_t LOAD_FONT_LIST() {
    return on_gui([]() -> int32_t {
        auto& s = platform::store();
        if (!s.loaded) {
            s.families = QFontDatabase::families();
            s.loaded = true;
        }
        if (s.families.isEmpty()) return 0;
        if (auto* w = active_window()) {
            // The spec has no best fit. When the default family is not installed, choose gives
            // nullptr and the window keeps its font.
            const std::string spec = "t'" + platform::kDefaultFamily.toStdString() + "'";
            if (const auto* f = platform::choose(spec)) {
                w->state.font = f;
                w->state.font_spec = spec;
            }
        }
        return static_cast<int32_t>(s.families.size());
    });
}

int32_t CHOOSE_FONT(std::string_view spec) {
    // Copied before on_gui, so the lambda's text belongs to this call.
    const std::string text(core::trim_right(core::c_text(spec)));
    return on_gui([&]() -> int32_t {
        // -1 until LOAD_FONT_LIST has run.
        if (!platform::store().loaded) return -1;
        const auto* f = platform::choose(text);
        if (!f) return -1;
        if (auto* w = active_window()) {
            w->state.font = f;
            w->state.font_spec = text;
        }
        // The number counts from 1 in the family list.
        return f->number;
    });
}

void DRAW_TEXT(std::string_view text) {
    // The caller waits until the text is drawn (on_gui), so its text stays valid meanwhile.
    on_gui([&] {
        auto* w = active_window();
        // Status 1 for no window, no font or empty text. The pen stays where it was.
        if (!w || !w->state.font || text.empty()) {
            set_status(1);
            return;
        }
        auto& s = w->state;
        // The pen is kept in viewport pixels and converted to surface pixels for drawing.
        const QPoint at = platform::surface_point(*w, s.pen);
        platform::ShapedText& shaped = s.font->shaped(text);
        const int advance = shaped.advance;
        {
            // The lock covers only the drawing on the surface.
            std::lock_guard lock(w->surface_mutex);
            platform::draw_shaped_text(w->surface, s.viewport, at, s.angle, s.draw, *s.font, shaped);
        }
        if (platform::transcript::on()) {
            automation::DrawnText t;
            t.x = at.x();
            t.y = at.y();
            t.text = std::string(text);
            t.font = s.font_spec;
            t.family = s.font->family_name;
            t.rgb = platform::rgb_value(s.draw);
            t.angle = s.angle;
            t.generation = platform::transcript::generation(w->record());
            platform::transcript::text(w->record(), std::move(t));
            platform::transcript::event(automation::Event::Kind::Text, w->unit(), 0, std::string(text));
        }
        // The pen moves by the advance along the angle. y is subtracted because it grows downward:
        // an angle of 900 with an advance of 40 moves it by (0, -40).
        if (s.angle == 0) {
            s.pen.rx() += advance;
        } else {
            const double radians = s.angle / 10.0 * std::numbers::pi / 180.0;
            s.pen += QPoint(static_cast<int>(std::lround(advance * std::cos(radians))),
                            -static_cast<int>(std::lround(advance * std::sin(radians))));
        }
        w->changed();
        set_status(0);
    });
}

int32_t MEASURE_TEXT(std::string_view text) {
    return on_gui([&]() -> int32_t {
        auto* w = active_window();
        if (!w || !w->state.font) return -1;
        // Empty text measures 0 without being shaped.
        if (text.empty()) return 0;
        return w->state.font->shaped(text).advance;
    });
}

int32_t QUERY_FONT_METRICS(FONT_METRICS& metrics) {
    return on_gui([&]() -> int32_t {
        auto* w = active_window();
        if (!w || !w->state.font) return -1;
        const auto& f = *w->state.font;
        // Type 1 marks a font that can be rotated.
        metrics.type = platform::rotatable(f) ? 1 : 0;
        metrics.ascent = f.ascent;
        // A width per character is given only for fixed pitch.
        metrics.pixel_width = f.fixed ? f.average_width : 0;
        metrics.pixel_height = f.cell_height;
        metrics.average_width = f.average_width;
        metrics.file_name = core::fit("", 81);
        metrics.face_name = core::fit(f.family.toStdString(), 32);
        metrics.italic = f.font.italic();
        metrics.bold = f.font.bold();
        metrics.underline = f.font.underline();
        return 0;
    });
}

void SET_TEXT_ANGLE(int32_t tenths_of_degree) {
    on_gui([&] {
        auto* w = active_window();
        if (!w) {
            set_status(-1);
            return;
        }
        // The angle is refused with status 1 while the current font is unrotatable. With no font,
        // any angle is taken.
        if (w->state.font && !platform::rotatable(*w->state.font)) {
            set_status(1);
            return;
        }
        w->state.angle = tenths_of_degree;
        set_status(0);
    });
}

}  // namespace win
