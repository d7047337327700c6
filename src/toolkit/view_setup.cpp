#include "toolkit/view_setup.h"

#include <FL/Fl_Window.H>
#include <FL/gl.h>
#include <GL/glu.h>

namespace {

void setLightColours(const ViewParameters& p) {
    glLightfv(GL_LIGHT0, GL_AMBIENT, p.ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, p.diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, p.specular);
}

void setSpotAndMaterial(const ViewParameters& p) {
    glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 60);
    glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, 100);
    glMaterialfv(GL_FRONT, GL_SPECULAR, p.materialSpecular);
    glMaterialfv(GL_FRONT, GL_SHININESS, &p.shininess);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);
    if (p.normalize) glEnable(GL_NORMALIZE);
    glClearColor(0, 0, 0, 1);
}

// The view being drawn may have been resized with its window since its last draw.
void setViewport() {
    if (const Fl_Window* view = Fl_Window::current()) glViewport(0, 0, view->w(), view->h());
}

void setProjection(const ViewParameters& p) {
    setViewport();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(p.ortho[0], p.ortho[1], p.ortho[2], p.ortho[3], p.ortho[4], p.ortho[5]);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void lookAt(const ViewParameters& p) {
    gluLookAt(p.eye[0], p.eye[1], p.eye[2], p.centre[0], p.centre[1], p.centre[2], 0, 1, 0);
}

} // namespace

void setupSequenceA(const ViewParameters& p) {
    glLightfv(GL_LIGHT0, GL_POSITION, p.position);
    setLightColours(p);
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, p.spotDirection);
    setSpotAndMaterial(p);
    setProjection(p);
    lookAt(p);
}

void setupSequenceB(const ViewParameters& p) {
    setLightColours(p);
    setSpotAndMaterial(p);
    setProjection(p);
    glLightfv(GL_LIGHT0, GL_POSITION, p.position);
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, p.spotDirection);
    lookAt(p);
}

// clang-format off
#define GREY(g) {g, g, g, 1}

namespace viewParameters {

const ViewParameters aboutScroller = {
    {1, 0.4f, 10, 0}, GREY(0.3f), GREY(1.0f), {0.7f, 1.7f, 0.7f, 1}, {0, 0, -2, 0}, GREY(0.7f), 20, false,
    {-4, 4, -3, 3, -5, 5}, {0, 0.5, 1}, {0, 0, 0}};

const ViewParameters menuPreview = {
    {0, 0.2f, 3, 0}, GREY(0.2f), GREY(0.8f), GREY(1.0f), {0, 0, -0.1f, 0}, GREY(0.7f), 20, true,
    {-5.3, 5.3, -3.5, 3.5, -7, 7}, {0, 0.1, 1}, {0, 0, 0}};

const ViewParameters bb84Scene = {
    {0, 0.2f, 4.5f, 0}, GREY(0.1f), GREY(0.5f), GREY(1.0f), {0, -0.01f, -1, 0}, GREY(0.8f), 20, true,
    {-10, 10, -5, 5, 0, 20}, {2, 1.2, 3}, {0.1, 0, -0.1}};

const ViewParameters keyPanel = {
    {0, 0.2f, 4.5f, 0}, GREY(0.1f), GREY(0.5f), GREY(1.0f), {0, -0.01f, -1, 0}, GREY(0.8f), 20, true,
    {-6, 6, -6, 6, -5, 10}, {0, 1.2, 3}, {0, 0, -0.1}};

const ViewParameters teleportScene = {
    {0, 0.2f, 5, 0}, GREY(0.1f), GREY(0.5f), GREY(1.0f), {0, -0.01f, -1, 0}, GREY(1.0f), 16, true,
    {-6, 6, -6, 6, -7, 13}, {0, 1.6, 1.4}, {0, 0, -1.7}};

ViewParameters bellScene(float ambientLevel, float diffuseLevel, float specularLevel) {
    return {{-0.1f, 0, 3, 0}, GREY(ambientLevel), GREY(diffuseLevel), GREY(specularLevel),
            {0, -0.01f, -1, 0}, GREY(1.0f), 30, true, {-6, 6, -6, 6, -3, 9}, {0.9, 0.6, 3}, {0, 0, -0.1}};
}

// clang-format on
} // namespace viewParameters
