#include "toolkit/static_layer.h"

#include "toolkit/preset_colour.h"
#include "toolkit/projector_mode.h"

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
StaticLayer::KeyCheckHandler keyCheck;

// The colour, normal and line width every piece starts from.
void startPiece() {
    glColor4f(1, 1, 1, 1);
    glNormal3f(0, 0, 1);
    glLineWidth(1);
}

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

StaticLayer::KeyCheckHandler StaticLayer::setKeyCheck(KeyCheckHandler handler) {
    std::swap(keyCheck, handler);
    return handler;
}

int StaticLayer::addPiece(std::string name, KeyInputs key, std::function<void()> draw) {
    Piece piece;
    piece.name = std::move(name);
    piece.key = std::move(key);
    piece.draw = std::move(draw);
    pieces_.push_back(std::move(piece));
    haveKey_ = false;
    return static_cast<int>(pieces_.size()) - 1;
}

int StaticLayer::addPiece(std::string name, std::function<void()> draw) {
    return addPiece(std::move(name), nullptr, std::move(draw));
}

StaticLayer::~StaticLayer() {
    releaseStorage();
}

void StaticLayer::releaseStorage() {
    orphan(colourBuffer_);
    orphan(depthBuffer_);
    orphan(checkColour_);
    orphan(checkDepth_);
    colourBuffer_ = depthBuffer_ = checkColour_ = checkDepth_ = 0;
    width_ = height_ = 0;
    haveKey_ = false;
    verified_ = false;
    backHoldsFrame_ = false;
}

void StaticLayer::saveState(DrawingState& s) {
    glGetFloatv(GL_CURRENT_COLOR, s.colour);
    glGetFloatv(GL_CURRENT_NORMAL, s.normal);
    glGetFloatv(GL_LINE_WIDTH, &s.lineWidth);
}

void StaticLayer::applyState(const DrawingState& s) {
    glColor4fv(s.colour);
    glNormal3fv(s.normal);
    glLineWidth(s.lineWidth);
}

void StaticLayer::drawPiece(const Piece& piece) {
    startPiece();
    glPushMatrix();
    piece.draw();
    glPopMatrix();
}

void StaticLayer::fullDraw(const std::function<void()>& drawBefore, const std::function<void()>& drawAfter) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    lastReused_ = false;
    drawBefore();
    for (const Piece& piece : pieces_)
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

// Marks the tiles `draw` covers under the view's matrices and viewport, starting from the view's
// current colour, normal and line width. The view's state is not touched.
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
    DrawingState entry;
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
            break;
        }
        if (feedback_.size() >= largestFeedback) {
            area.markAll();
            break;
        }
        feedback_.resize(feedback_.size() * 4);
    }
    glXMakeCurrent(display, drawable, viewContext);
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
    orphan(checkColour_);
    orphan(checkDepth_);
    checkColour_ = checkDepth_ = 0;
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

// Computes every piece's key, noting which changed since its picture was kept.
void StaticLayer::updateKeys() {
    for (Piece& piece : pieces_) {
        computed_.clear();
        // Projector mode changes a piece's text, lines and marks: it is part of every key.
        computed_.add(projectorMode::on());
        if (piece.key) piece.key(computed_);
        piece.changed = computed_ != piece.kept;
        if (piece.changed) std::swap(piece.kept, computed_);
    }
}

// Renders every piece in the view, noting where each one draws.
void StaticLayer::renderAll() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Piece& piece : pieces_) {
        piece.area.reset(width_, height_);
        trace([&] { drawPiece(piece); }, piece.area);
        drawPiece(piece);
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
            for (const Piece& piece : pieces_)
                if (piece.area.touches(r)) cost += pieceDrawPixels;
        }
        if (best.empty() || cost < bestCost) {
            best = std::move(boxes);
            bestCost = cost;
        }
    }
    return best;
}

// Draws again, in the view, the tiles of the pieces whose key changed, before and after the change,
// with every piece that reaches into them. Returns whether anything was drawn.
bool StaticLayer::renderChanged() {
    redrawn_.clear();
    for (Piece& piece : pieces_) {
        if (!piece.changed) continue;
        redrawn_.add(piece.area);
        trace([&] { drawPiece(piece); }, piece.area);
        redrawn_.add(piece.area);
    }
    if (!pieces_.empty() && pieces_.back().changed) {
        // What the last piece leaves, for the moving part drawn after the static part: drawn where
        // nothing is written.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 0, 0);
        drawPiece(pieces_.back());
        glDisable(GL_SCISSOR_TEST);
        saveState(trailing_);
    }
    if (redrawn_.empty()) return false;

    // Every piece that reaches into a box is drawn in it; a few boxes keep pieces from being drawn
    // once per row of tiles.
    glEnable(GL_SCISSOR_TEST);
    redrawBoxes_ = redrawBoxes();
    for (const DrawnArea::Rect& r : redrawBoxes_) {
        glScissor(r.x, r.y, r.w, r.h);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (const Piece& piece : pieces_)
            if (piece.area.touches(r)) drawPiece(piece);
    }
    glDisable(GL_SCISSOR_TEST);
    redrawn_.clear();
    for (const DrawnArea::Rect& r : redrawBoxes_)
        redrawn_.markRect(r);
    ++pieceRenders_;
    return true;
}

void StaticLayer::frame(Fl_Gl_Window& view, const std::function<void()>& drawBefore,
                        const std::function<void()>& drawAfter) {
    if (!cachingOn || !prepareStorage(view)) {
        fullDraw(drawBefore, drawAfter);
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
        fullDraw(drawBefore, drawAfter);
        return;
    }
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);

    updateKeys();
    const bool renderWhole = !haveKey_ || freshFrames_ > 0;
    if (freshFrames_ > 0) --freshFrames_;
    const bool partial = partialCopiesOn && keepsBackBuffer_;
    constexpr GLbitfield both = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    // The static part is rendered in the view itself, where the rasterizer lays out pixels exactly
    // as in a full draw, and then kept. `drawBefore` must find the state the previous frame left,
    // not the static part's.
    DrawingState before;
    saveState(before);
    lastReused_ = false;
    if (renderWhole) {
        renderAll();
        applyState(before);
        gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        gl.blitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, both, GL_NEAREST);
        restored_.markAll();
    } else {
        if (renderChanged()) {
            gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
            for (const DrawnArea::Rect& r : redrawBoxes_)
                gl.blitFramebuffer(r.x, r.y, r.x + r.w, r.y + r.h, r.x, r.y, r.x + r.w, r.y + r.h, both, GL_NEAREST);
            gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        if (keyCheck) checkKeys(view, framebuffer);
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
            fullDraw(drawBefore, drawAfter);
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

// Draws the whole static part afresh over the view's back buffer, kept meanwhile, and compares it
// with the kept picture. Pixels that differ were drawn otherwise by a piece whose key stayed the same.
void StaticLayer::checkKeys(Fl_Gl_Window& view, unsigned keptFramebuffer) {
    const FramebufferCalls& gl = framebufferCalls();
    constexpr GLbitfield both = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    if (!checkColour_) {
        gl.genRenderbuffers(1, &checkColour_);
        gl.genRenderbuffers(1, &checkDepth_);
        hold(checkColour_);
        hold(checkDepth_);
        gl.bindRenderbuffer(GL_RENDERBUFFER, checkColour_);
        gl.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
        gl.bindRenderbuffer(GL_RENDERBUFFER, checkDepth_);
        gl.renderbufferStorage(GL_RENDERBUFFER, windowDepthFormat(), width_, height_);
        gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    GLuint kept = 0;
    gl.genFramebuffers(1, &kept);
    gl.bindFramebuffer(GL_FRAMEBUFFER, kept);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, checkColour_);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, checkDepth_);
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl.blitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, both, GL_NEAREST);
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);

    glClear(both);
    for (const Piece& piece : pieces_)
        drawPiece(piece);
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const std::size_t size = static_cast<std::size_t>(width_) * height_ * 3;
    std::vector<unsigned char> fresh(size), stored(size);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, fresh.data());
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, keptFramebuffer);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, stored.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);

    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, kept);
    gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl.blitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, both, GL_NEAREST);
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.deleteFramebuffers(1, &kept);

    DrawnArea differing;
    differing.reset(width_, height_);
    int count = 0;
    for (std::size_t i = 0; i < size; i += 3)
        if (fresh[i] != stored[i] || fresh[i + 1] != stored[i + 1] || fresh[i + 2] != stored[i + 2]) {
            const int pixel = static_cast<int>(i / 3);
            const float x = static_cast<float>(pixel % width_), y = static_cast<float>(pixel / width_);
            differing.markBox(x, y, x, y);
            ++count;
        }
    if (!count) return;
    std::string report = "static layer";
    if (view.label()) report += std::string(" of \"") + view.label() + "\"";
    report += ": " + std::to_string(count) + " pixels of the kept picture differ from a fresh draw. " +
              staleReport(differing);
    // The kept picture is stale: the next frame renders it again.
    haveKey_ = false;
    keyCheck(report);
}

// The pieces that may have drawn `differing` otherwise under an unchanged key: those whose tiles,
// where they drew when their picture was kept and where they draw now, hold every differing tile;
// failing that, those that reach into any.
std::string StaticLayer::staleReport(const DrawnArea& differing) {
    std::vector<const Piece*> touching, covering;
    const std::vector<DrawnArea::Rect> rects = differing.rects();
    DrawnArea reach;
    for (const Piece& piece : pieces_) {
        if (piece.changed) continue;
        if (std::none_of(rects.begin(), rects.end(), [&](const DrawnArea::Rect& r) { return piece.area.touches(r); }))
            continue;
        touching.push_back(&piece);
        reach.reset(width_, height_);
        trace([&] { drawPiece(piece); }, reach);
        reach.add(piece.area);
        if (reach.covers(differing)) covering.push_back(&piece);
    }
    const std::vector<const Piece*>& named = covering.empty() ? touching : covering;
    if (named.empty()) return "No piece with an unchanged key draws there.";
    std::string report = "The key of ";
    for (std::size_t k = 0; k < named.size(); ++k)
        report += (k ? " or \"" : "\"") + named[k]->name + "\"";
    return report + " misses something its draw reads.";
}
