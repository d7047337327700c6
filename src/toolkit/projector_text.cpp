#include "toolkit/projector_text.h"

#include "toolkit/colour_contrast.h"
#include "toolkit/projector_mode.h"
#include "toolkit/projector_scene.h"
#include "toolkit/static_layer.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/gl.h>
#include <FL/x.H>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <string>

// The X core font FLTK matches to its current face, whose glyphs gl_font turns into display lists.
XFontStruct* fl_X_core_font();

namespace projectorText {

namespace {

constexpr Fl_Font typeface = FL_HELVETICA_BOLD;

bool inUse = false;

// What the core font of one size gives each Latin-1 character: its advance and the pixels its glyph
// reaches above and below the baseline. Kept here: the toolkit frees its fonts with the last GL context.
struct Metrics {
    int request = 0; // the size asked of the toolkit for the core font of this pixel size
    int advance[256];
    int above[256];
    int below[256];
    int ascent = 0;  // over the letters, the most pixels above the baseline
    int descent = 0; // and below it
};

// The pixel size an X core font was made at, or 0 when it does not say.
int pixelSizeOf(XFontStruct* font) {
    if (!font) return 0;
    unsigned long value = 0;
    const Atom pixelSize = XInternAtom(fl_display, "PIXEL_SIZE", False);
    return XGetFontProperty(font, pixelSize, &value) ? static_cast<int>(value) : 0;
}

bool isLetter(unsigned c) {
    return (c >= 0x20 && c < 0x7F) || c >= 0xC0;
}

const Metrics& metricsOf(int size) {
    static std::map<int, Metrics> kept;
    auto found = kept.find(size);
    if (found != kept.end()) return found->second;
    Metrics& m = kept[size];
    fl_open_display();
    const Fl_Font font = fl_font();
    const Fl_Fontsize fontSize = fl_size();
    // The toolkit asks the X server for the core font by its size in points, which the server scales
    // by its resolution: the size asked is corrected until the font's own pixel size is the one wanted.
    int request = size;
    for (int attempt = 0; attempt < 3; ++attempt) {
        fl_font(typeface, request);
        const int got = pixelSizeOf(fl_X_core_font());
        if (got <= 0 || got == size) break;
        const int next = std::max(1, static_cast<int>(std::lround(static_cast<double>(request) * size / got)));
        if (next == request) break;
        request = next;
    }
    m.request = request;
    fl_font(typeface, request);
    XFontStruct* core = fl_X_core_font();
    for (unsigned c = 0; c < 256; ++c) {
        m.advance[c] = m.above[c] = m.below[c] = 0;
        if (!core) continue;
        const char letter = static_cast<char>(c);
        int direction = 0, fontAscent = 0, fontDescent = 0;
        XCharStruct extent{};
        XTextExtents(core, &letter, 1, &direction, &fontAscent, &fontDescent, &extent);
        m.advance[c] = extent.width;
        m.above[c] = extent.ascent;
        m.below[c] = extent.descent;
        if (isLetter(c)) {
            m.ascent = std::max(m.ascent, static_cast<int>(extent.ascent));
            m.descent = std::max(m.descent, static_cast<int>(extent.descent));
        }
    }
    if (fontSize > 0) fl_font(font, fontSize);
    return m;
}

// Latin-1 bytes back to UTF-8, for gl_draw, which reads UTF-8 and has display lists for the first 256
// characters only.
std::string utf8Of(const std::string& bytes) {
    std::string out;
    for (char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        if (c < 0x80) {
            out += b;
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

struct Extent {
    int advance = 0;
    int above = 0;
    int below = 0;
};

Extent extentOf(const Metrics& m, const std::string& bytes) {
    Extent e;
    for (char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        e.advance += m.advance[c];
        e.above = std::max(e.above, m.above[c]);
        e.below = std::max(e.below, m.below[c]);
    }
    return e;
}

// Whether a plate from `left` to `right` pixels of the raster position, and from `below` under it to
// `above` over it, lies wholly outside the scissor box while the scissor test is on: a view that draws
// part of its picture again draws only inside that box.
bool outsideScissorBox(int left, int right, int below, int above) {
    if (!glIsEnabled(GL_SCISSOR_TEST)) return false;
    GLfloat position[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    const float x0 = position[0] + static_cast<float>(left), x1 = position[0] + static_cast<float>(right);
    const float y0 = position[1] - static_cast<float>(below), y1 = position[1] + static_cast<float>(above);
    return x1 < static_cast<float>(box[0]) || x0 >= static_cast<float>(box[0] + box[2]) ||
           y1 < static_cast<float>(box[1]) || y0 >= static_cast<float>(box[1] + box[3]);
}

// A plate is laid in strips no wider than this: the static layer finds where a draw went from the
// raster positions of its bitmaps, each taken to reach at most `glyphReach` around it.
constexpr int stripWidth = 32;
constexpr int plateRows = 64;
const GLubyte* solidBits() {
    static GLubyte bits[stripWidth / 8 * plateRows];
    static const bool filled = [] {
        std::fill(std::begin(bits), std::end(bits), GLubyte(0xFF));
        return true;
    }();
    (void)filled;
    return bits;
}

// Selects the face for gl_draw. The toolkit makes a face's display lists at its first use among the
// views' contexts, and Mesa reports GL_OUT_OF_MEMORY as they are made, though they work: that report
// is taken off the error flags, so that a view does not take its own drawing for failed (the static
// layer then gives up its cache). An error flagged before is flagged again.
void selectFace(int request) {
    const GLenum before = glGetError();
    gl_font(typeface, request);
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    if (before == GL_INVALID_ENUM)
        glEnable(GL_NONE);
    else if (before == GL_INVALID_VALUE)
        glLineWidth(-1);
    else if (before != GL_NO_ERROR)
        glEnd(); // outside glBegin: an invalid operation
}

} // namespace

int pixelSize(TextFace face) {
    return face == TextFace::helvetica12 ? 20 : 28;
}

int width(TextFace face, const char* utf8) {
    return extentOf(metricsOf(pixelSize(face)), latin1(utf8)).advance;
}

int ascent(TextFace face) {
    return std::max(0, metricsOf(pixelSize(face)).ascent - 1);
}

int descent(TextFace face) {
    return metricsOf(pixelSize(face)).descent;
}

void inkFor(const float lit[3], float ink[3]) {
    auto byte = [](float v) { return static_cast<unsigned char>(std::lround(std::min(1.0f, std::max(0.0f, v)) * 255)); };
    const Rgb8 colour{byte(lit[0]), byte(lit[1]), byte(lit[2])}, black{0, 0, 0};
    Rgb8 out = colour;
    if (contrastRatio(out, black) < inkContrast) out = legibleOn(colour, black, inkContrast);
    if (contrastRatio(out, black) < inkContrast) out = {255, 255, 255};
    ink[0] = out.r / 255.0f;
    ink[1] = out.g / 255.0f;
    ink[2] = out.b / 255.0f;
}

void draw(TextFace face, float x, float y, const char* utf8, int shift) {
    const int size = pixelSize(face);
    const Metrics& m = metricsOf(size);
    const std::string bytes = latin1(utf8);
    const Extent e = extentOf(m, bytes);

    glRasterPos2f(x, y);
    GLint valid = GL_FALSE;
    glGetIntegerv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    if (!valid || bytes.empty()) return;
    const int left = shift - plateMargin, width = e.advance + 2 * plateMargin;
    const int below = e.below + plateMargin, height = e.above + e.below + 2 * plateMargin;
    if (outsideScissorBox(left, left + width - 1, below, height - below)) return;
    GLfloat lit[4];
    glGetFloatv(GL_CURRENT_RASTER_COLOR, lit);
    float ink[3];
    inkFor(lit, ink);

    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_LIST_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    projectorScene::unpackPixelsPlainly();
    // Unlit, so that the plate is black and the ink as chosen; the material is left as it is.
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    // Plate and letters lie at the text's depth, which a face drawn there before does not hide.
    glDepthFunc(GL_LEQUAL);
    glColor3f(0, 0, 0);
    glRasterPos2f(x, y);
    glBitmap(0, 0, 0, 0, static_cast<GLfloat>(left), 0, nullptr);
    for (int done = 0; done < width; done += stripWidth) {
        const int strip = std::min(stripWidth, width - done);
        glBitmap(strip, std::min(height, plateRows), 0, static_cast<GLfloat>(below), static_cast<GLfloat>(strip), 0,
                 solidBits());
    }
    // The plate covers every letter, so a traced draw needs no more; the tracing context may not
    // share the views' display lists.
    if (!StaticLayer::tracing()) {
        // The face first, whose first use makes its display lists, then the letters' place and ink.
        selectFace(m.request);
        glColor3fv(ink);
        glRasterPos2f(x, y);
        if (shift != 0) glBitmap(0, 0, 0, 0, static_cast<GLfloat>(shift), 0, nullptr);
        // A space has no glyph, and the display list the toolkit makes of it does not move the raster
        // position: the spaces are stepped over here, the words between them written with gl_draw.
        std::size_t start = 0;
        while (start < bytes.size()) {
            const std::size_t space = bytes.find(' ', start);
            const std::size_t end = space == std::string::npos ? bytes.size() : space;
            if (end > start) gl_draw(utf8Of(bytes.substr(start, end - start)).c_str());
            if (space == std::string::npos) break;
            glBitmap(0, 0, 0, 0, static_cast<GLfloat>(m.advance[static_cast<unsigned char>(' ')]), 0, nullptr);
            start = space + 1;
        }
    }
    glPopClientAttrib();
    glPopAttrib();
}

PixelBox box(TextFace face, float x, float y, const char* utf8) {
    int baseX = 0, baseRow = 0;
    if (!rasterPixel(x, y, baseX, baseRow)) return {};
    return {baseX, baseRow - ascent(face), baseX + width(face, utf8) - 1, baseRow + descent(face)};
}

bool active() {
    return inUse;
}

Faces::Faces() : before_(inUse) {
    inUse = projectorMode::on();
}

Faces::~Faces() {
    inUse = before_;
}

DesignFaces::DesignFaces() : before_(inUse) {
    inUse = false;
}

DesignFaces::~DesignFaces() {
    inUse = before_;
}

} // namespace projectorText
