#include "toolkit/static_layer.h"

#include "toolkit/preset_colour.h"

#include <FL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Framebuffer-object entry points, looked up once; the same for every context of the driver.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
    bool complete = false;
};

template <class F> void lookUp(F& f, const char* name) {
    f = reinterpret_cast<F>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

const FramebufferCalls& framebufferCalls() {
    static FramebufferCalls calls = [] {
        FramebufferCalls c;
        lookUp(c.genFramebuffers, "glGenFramebuffers");
        lookUp(c.deleteFramebuffers, "glDeleteFramebuffers");
        lookUp(c.bindFramebuffer, "glBindFramebuffer");
        lookUp(c.framebufferRenderbuffer, "glFramebufferRenderbuffer");
        lookUp(c.checkFramebufferStatus, "glCheckFramebufferStatus");
        lookUp(c.genRenderbuffers, "glGenRenderbuffers");
        lookUp(c.deleteRenderbuffers, "glDeleteRenderbuffers");
        lookUp(c.bindRenderbuffer, "glBindRenderbuffer");
        lookUp(c.renderbufferStorage, "glRenderbufferStorage");
        lookUp(c.blitFramebuffer, "glBlitFramebuffer");
        c.complete = c.genFramebuffers && c.deleteFramebuffers && c.bindFramebuffer && c.framebufferRenderbuffer &&
                     c.checkFramebufferStatus && c.genRenderbuffers && c.deleteRenderbuffers && c.bindRenderbuffer &&
                     c.renderbufferStorage && c.blitFramebuffer;
        return c;
    }();
    return calls;
}

// Whether the current context offers framebuffer objects with blits: OpenGL 3.0, or the extension.
// An entry point found by name says nothing about the context, so the version is asked.
bool contextHasFramebuffers() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) return false;
    if (std::atoi(version) >= 3) return true;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, "GL_ARB_framebuffer_object");
}

// The depth format of the view's own buffer: a depth copy needs the same format on both sides.
GLenum windowDepthFormat() {
    GLint depth = 0, stencil = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    if (depth == 24 && stencil == 8) return GL_DEPTH24_STENCIL8;
    if (depth == 24) return GL_DEPTH_COMPONENT24;
    if (depth == 16) return GL_DEPTH_COMPONENT16;
    if (depth == 32) return GL_DEPTH_COMPONENT32;
    return 0;
}

void clearErrors() {
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

// Renderbuffers live in the share group of the toolkit's contexts, which outlives a hidden view's
// context. Those of a lost context or of a destroyed layer are deleted at the next frame of any
// layer; names that a live layer holds are left alone (they can only be a reused name of a newer
// share group).
std::vector<unsigned> orphans;
std::vector<unsigned> held;

void hold(unsigned name) {
    if (name) held.push_back(name);
}

void orphan(unsigned name) {
    if (!name) return;
    auto it = std::find(held.begin(), held.end(), name);
    if (it != held.end()) held.erase(it);
    orphans.push_back(name);
}

void deleteOrphans(const FramebufferCalls& gl) {
    for (unsigned name : orphans)
        if (std::find(held.begin(), held.end(), name) == held.end()) gl.deleteRenderbuffers(1, &name);
    orphans.clear();
}

bool cachingOn = true;
bool tracingNow = false;
bool partialCopiesOn = true;

// Whether the back buffer still holds the last frame drawn in it. Where the window system reports
// the buffer's age, an age of 1 says so (0 is unknown, 2 or more an older frame). Where it does not,
// Mesa's software renderers are known to copy the back buffer to the window at a swap and leave it
// as it was.
bool backBufferHoldsLastFrame(bool softwareRenderer) {
    Display* display = glXGetCurrentDisplay();
    if (!display) return false;
    static const bool ageReported = [display] {
        const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
        return extensions && std::strstr(extensions, "GLX_EXT_buffer_age");
    }();
    if (!ageReported) return softwareRenderer;
    unsigned age = 0;
    glXQueryDrawable(display, glXGetCurrentDrawable(), GLX_BACK_BUFFER_AGE_EXT, &age);
    return age == 1;
}

// Mesa's software renderers, whose swap copies the back buffer to the window.
bool rendererKeepsBackBuffer() {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer) return false;
    return std::strncmp(renderer, "llvmpipe", 8) == 0 || std::strncmp(renderer, "softpipe", 8) == 0 ||
           std::strncmp(renderer, "Software Rasterizer", 19) == 0;
}

// The largest feedback buffer tried, in values; a moving part that reports more is taken as the
// whole view.
constexpr std::size_t largestFeedback = std::size_t(1) << 22;

// What a copy between the view and the stored picture costs besides its pixels, counted in pixels
// copied: software renderers set up each copy as a draw of its own. Copies go by a few boxes, not
// by every run of tiles.
constexpr long copyPixels = 16384;
// Changed pieces are drawn again in at most this many boxes, each cleared, drawn with every piece
// that reaches into it and copied out. Fewer, larger boxes may cost less: the choice counts each
// piece drawn as this many pixels drawn.
constexpr std::size_t mostRedrawBoxes = 4;
constexpr long pieceDrawPixels = 16384;

} // namespace

LayerKey& LayerKey::add(const PresetColour& colour) {
    return add(colour.red()).add(colour.green()).add(colour.blue());
}

void StaticLayer::setEnabled(bool on) {
    cachingOn = on;
}

bool StaticLayer::enabled() {
    return cachingOn;
}

bool StaticLayer::tracing() {
    return tracingNow;
}

void StaticLayer::setPartialCopies(bool on) {
    partialCopiesOn = on;
}

StaticLayer::~StaticLayer() {
    releaseStorage();
}

void StaticLayer::releaseStorage() {
    orphan(colourBuffer_);
    orphan(depthBuffer_);
    colourBuffer_ = depthBuffer_ = 0;
    width_ = height_ = 0;
    haveKey_ = false;
    verified_ = false;
    backHoldsFrame_ = false;
}

bool StaticLayer::TrailingState::operator==(const TrailingState& o) const {
    return std::memcmp(colour, o.colour, sizeof colour) == 0 && std::memcmp(normal, o.normal, sizeof normal) == 0 &&
           lineWidth == o.lineWidth;
}

void StaticLayer::saveState(TrailingState& s) {
    glGetFloatv(GL_CURRENT_COLOR, s.colour);
    glGetFloatv(GL_CURRENT_NORMAL, s.normal);
    glGetFloatv(GL_LINE_WIDTH, &s.lineWidth);
}

void StaticLayer::applyState(const TrailingState& s) {
    glColor4fv(s.colour);
    glNormal3fv(s.normal);
    glLineWidth(s.lineWidth);
}

namespace {

void drawPiece(const StaticPiece& piece) {
    glPushMatrix();
    piece.draw();
    glPopMatrix();
}

} // namespace

void StaticLayer::fullDraw(const std::vector<StaticPiece>& pieces, const std::function<void()>& drawBefore,
                           const std::function<void()>& drawAfter) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    lastReused_ = false;
    drawBefore();
    for (const StaticPiece& piece : pieces)
        drawPiece(piece);
    if (drawAfter) drawAfter();
    lastCached_ = false;
    backHoldsFrame_ = false;
}

void StaticLayer::drawMoving(const std::function<void()>& drawBefore, const std::function<void()>& drawAfter) {
    drawBefore();
    applyState(trailing_);
    if (drawAfter) drawAfter();
}

namespace {

// OpenGL contexts in which draws are traced, one per visual. Mesa keeps memory of every context that
// has drawn lines in feedback mode until the process ends, so tracing happens in these few long-lived
// contexts, never in a view's own, which goes with each window. They share display lists with the
// first view that traced, which may be gone: traced draws use no lists.
GLXContext traceContext(Display* display, GLXDrawable drawable, GLXContext share) {
    struct Entry {
        VisualID visual;
        GLXContext context;
    };
    static std::vector<Entry> contexts;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, drawable, &attributes) || !attributes.visual) return nullptr;
    const VisualID visual = XVisualIDFromVisual(attributes.visual);
    for (const Entry& e : contexts)
        if (e.visual == visual) return e.context;
    XVisualInfo wanted{};
    wanted.visualid = visual;
    int found = 0;
    XVisualInfo* info = XGetVisualInfo(display, VisualIDMask, &wanted, &found);
    if (!info) return nullptr;
    GLXContext context = glXCreateContext(display, info, share, True);
    XFree(info);
    if (context) contexts.push_back({visual, context});
    return context;
}

} // namespace

// Marks the tiles `draw` covers under the view's matrices and viewport, and leaves current the colour,
// normal and line width it leaves, as drawing it would. The view's other state is not touched.
void StaticLayer::trace(const std::function<void()>& draw, DrawnArea& area) {
    area.clear();
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    const GLXContext viewContext = glXGetCurrentContext();
    // Asked of the X server once per view context, not at every frame.
    if (!tracer_ && display) tracer_ = traceContext(display, drawable, viewContext);
    const GLXContext tracer = static_cast<GLXContext>(tracer_);
    GLfloat projection[16], modelview[16];
    GLint viewport[4], matrixMode = GL_MODELVIEW;
    TrailingState entry;
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    saveState(entry);
    if (!tracer || !glXMakeCurrent(display, drawable, tracer)) {
        area.markAll();
        if (tracer) glXMakeCurrent(display, drawable, viewContext);
        return;
    }

    if (feedback_.empty()) feedback_.resize(std::size_t(1) << 16);
    TrailingState exit = entry;
    for (;;) {
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(projection);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(modelview);
        glMatrixMode(matrixMode);
        applyState(entry);
        glFeedbackBuffer(static_cast<GLsizei>(feedback_.size()), GL_2D, feedback_.data());
        glRenderMode(GL_FEEDBACK);
        tracingNow = true;
        draw();
        tracingNow = false;
        const GLint count = glRenderMode(GL_RENDER);
        if (count >= 0) {
            area.addFeedback(feedback_.data(), count);
            saveState(exit);
            break;
        }
        if (feedback_.size() >= largestFeedback) {
            area.markAll();
            saveState(exit);
            break;
        }
        feedback_.resize(feedback_.size() * 4);
    }
    glXMakeCurrent(display, drawable, viewContext);
    applyState(exit);
}

// Makes sure the renderbuffers belong to the view's current context and have its size.
bool StaticLayer::prepareStorage(Fl_Gl_Window& view) {
    const FramebufferCalls& gl = framebufferCalls();
    // A context the toolkit made since the last frame has none of the old buffers.
    if (view.context() != context_ || !view.context_valid()) {
        releaseStorage();
        context_ = view.context();
        tracer_ = nullptr;
        unusable_ = !gl.complete || !contextHasFramebuffers();
        keepsBackBuffer_ = rendererKeepsBackBuffer();
        view.context_valid(1);
    }
    if (!orphans.empty() && gl.complete) deleteOrphans(gl);
    if (unusable_) return false;

    const int w = view.pixel_w(), h = view.pixel_h();
    if (colourBuffer_ && w == width_ && h == height_) return true;
    if (w <= 0 || h <= 0) return false;
    const GLenum depthFormat = windowDepthFormat();
    if (!depthFormat) {
        unusable_ = true;
        return false;
    }
    if (!colourBuffer_) {
        gl.genRenderbuffers(1, &colourBuffer_);
        gl.genRenderbuffers(1, &depthBuffer_);
        hold(colourBuffer_);
        hold(depthBuffer_);
    }
    gl.bindRenderbuffer(GL_RENDERBUFFER, colourBuffer_);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_RGB8, w, h);
    gl.bindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    gl.renderbufferStorage(GL_RENDERBUFFER, depthFormat, w, h);
    gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
    width_ = w;
    height_ = h;
    moved_.reset(w, h);
    restored_.reset(w, h);
    redrawn_.reset(w, h);
    haveKey_ = false;
    verified_ = false;
    backHoldsFrame_ = false;
    // The window system may hand the view's buffers their new size a frame late.
    freshFrames_ = 2;
    return true;
}

// Renders every piece in the view, noting where each one draws and the state it starts from.
void StaticLayer::renderAll(std::vector<StaticPiece>& pieces) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pieces_.resize(pieces.size());
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        PieceRecord& record = pieces_[k];
        record.key = std::move(pieces[k].key);
        saveState(record.entry);
        record.area.reset(width_, height_);
        trace([&] { drawPiece(pieces[k]); }, record.area);
        applyState(record.entry);
        drawPiece(pieces[k]);
    }
    saveState(trailing_);
    haveKey_ = true;
    ++renders_;
}

std::vector<DrawnArea::Rect> StaticLayer::redrawBoxes() const {
    std::vector<DrawnArea::Rect> best;
    long bestCost = 0;
    for (std::size_t count = 1; count <= mostRedrawBoxes; ++count) {
        std::vector<DrawnArea::Rect> boxes = redrawn_.boxes(count);
        if (boxes.size() < count) break;
        long cost = 0;
        for (const DrawnArea::Rect& r : boxes) {
            cost += static_cast<long>(r.w) * r.h + copyPixels;
            for (const PieceRecord& piece : pieces_)
                if (piece.area.touches(r)) cost += pieceDrawPixels;
        }
        if (best.empty() || cost < bestCost) {
            best = std::move(boxes);
            bestCost = cost;
        }
    }
    return best;
}

// Draws again, in the view, the tiles of the pieces whose key or starting state changed, before and
// after the change, with every piece that reaches into them. Returns whether anything was drawn.
bool StaticLayer::renderChanged(std::vector<StaticPiece>& pieces) {
    redrawn_.clear();
    bool carried = false; // the state the previous piece leaves changed, and is `exit`
    TrailingState exit{};
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        PieceRecord& record = pieces_[k];
        const bool entryChanged = carried && !(exit == record.entry);
        if (entryChanged) record.entry = exit;
        const bool keyChanged = pieces[k].key != record.key;
        carried = false;
        if (!keyChanged && (!entryChanged || pieces[k].setsOwnState)) {
            // Its picture stands. Only a new starting state may pass on through what it leaves; its
            // place, traced again, does not depend on that state.
            if (entryChanged) {
                applyState(record.entry);
                trace([&] { drawPiece(pieces[k]); }, record.area);
                saveState(exit);
                carried = true;
            }
            continue;
        }
        record.key = std::move(pieces[k].key);
        redrawn_.add(record.area);
        applyState(record.entry);
        trace([&] { drawPiece(pieces[k]); }, record.area);
        saveState(exit);
        redrawn_.add(record.area);
        carried = true;
    }
    if (carried) trailing_ = exit;
    if (redrawn_.empty()) return false;

    // Every piece that reaches into a box is drawn in it; a few boxes keep pieces from being drawn
    // once per row of tiles.
    glEnable(GL_SCISSOR_TEST);
    redrawBoxes_ = redrawBoxes();
    for (const DrawnArea::Rect& r : redrawBoxes_) {
        glScissor(r.x, r.y, r.w, r.h);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (std::size_t k = 0; k < pieces.size(); ++k)
            if (pieces_[k].area.touches(r)) {
                applyState(pieces_[k].entry);
                drawPiece(pieces[k]);
            }
    }
    glDisable(GL_SCISSOR_TEST);
    redrawn_.clear();
    for (const DrawnArea::Rect& r : redrawBoxes_)
        redrawn_.markRect(r);
    ++pieceRenders_;
    return true;
}

void StaticLayer::frame(Fl_Gl_Window& view, LayerKey key, const std::function<void()>& drawBefore,
                        const std::function<void()>& drawStatic, const std::function<void()>& drawAfter) {
    std::vector<StaticPiece> pieces(1);
    pieces[0].key = std::move(key);
    pieces[0].draw = drawStatic;
    frame(view, std::move(pieces), drawBefore, drawAfter);
}

void StaticLayer::frame(Fl_Gl_Window& view, std::vector<StaticPiece> pieces, const std::function<void()>& drawBefore,
                        const std::function<void()>& drawAfter) {
    if (!cachingOn || !prepareStorage(view)) {
        fullDraw(pieces, drawBefore, drawAfter);
        return;
    }
    const FramebufferCalls& gl = framebufferCalls();
    if (!verified_) clearErrors();

    // A framebuffer object is not kept between frames: one left in a lost context would keep the
    // renderbuffers alive.
    GLuint framebuffer = 0;
    gl.genFramebuffers(1, &framebuffer);
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer_);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);

    if (!verified_ && gl.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.deleteFramebuffers(1, &framebuffer);
        unusable_ = true;
        fullDraw(pieces, drawBefore, drawAfter);
        return;
    }
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);

    const bool renderWhole = !haveKey_ || freshFrames_ > 0 || pieces.size() != pieces_.size();
    if (freshFrames_ > 0) --freshFrames_;
    const bool partial = partialCopiesOn && keepsBackBuffer_;
    constexpr GLbitfield both = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    // The static part is rendered in the view itself, where the rasterizer lays out pixels exactly
    // as in a full draw, and then kept. `drawBefore` must find the state the previous frame left,
    // not the static part's.
    TrailingState before;
    saveState(before);
    lastReused_ = false;
    if (renderWhole) {
        renderAll(pieces);
        applyState(before);
        gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        gl.blitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, both, GL_NEAREST);
        restored_.markAll();
    } else {
        if (renderChanged(pieces)) {
            gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
            for (const DrawnArea::Rect& r : redrawBoxes_)
                gl.blitFramebuffer(r.x, r.y, r.x + r.w, r.y + r.h, r.x, r.y, r.x + r.w, r.y + r.h, both, GL_NEAREST);
            gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        applyState(before);
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        lastReused_ = partial && backHoldsFrame_ && backBufferHoldsLastFrame(keepsBackBuffer_);
        if (lastReused_) {
            // The back buffer now holds the static part everywhere but under the last moving part.
            restored_.clear();
            for (const DrawnArea::Rect& r : moved_.cheapestBoxes(copyPixels)) {
                gl.blitFramebuffer(r.x, r.y, r.x + r.w, r.y + r.h, r.x, r.y, r.x + r.w, r.y + r.h, both, GL_NEAREST);
                restored_.markRect(r);
            }
            restored_.add(redrawn_);
        } else {
            gl.blitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, both, GL_NEAREST);
            restored_.markAll();
        }
    }
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.deleteFramebuffers(1, &framebuffer);

    // The first copies of new storage are checked: a depth format the driver will not copy gives
    // full draws instead of a wrong picture.
    if (!verified_) {
        if (glGetError() != GL_NO_ERROR) {
            unusable_ = true;
            fullDraw(pieces, drawBefore, drawAfter);
            return;
        }
        verified_ = !renderWhole;
    }

    if (partial) {
        trace([&] { drawMoving(drawBefore, drawAfter); }, moved_);
        applyState(before);
    }
    backHoldsFrame_ = partial;
    drawMoving(drawBefore, drawAfter);
    lastCached_ = true;
}
