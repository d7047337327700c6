#pragma once

// The numbers that distinguish one view class's OpenGL set-up from another's.
struct ViewParameters {
    float position[4];
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float spotDirection[4];
    float materialSpecular[4];
    float shininess;
    bool normalize;
    double ortho[6]; // left, right, bottom, top, near, far
    double eye[3];
    double centre[3];
};

// Light placed before the matrices are reset: it follows whatever model-view matrix the previous
// draw of the view left current. Used by the about scroller and the menu previews.
void setupSequenceA(const ViewParameters& p);

// Light placed under the identity model-view matrix, fixed relative to the eye. Used by the
// demonstration scenes and the key panels.
void setupSequenceB(const ViewParameters& p);

namespace viewParameters {
extern const ViewParameters aboutScroller;
extern const ViewParameters menuPreview;
extern const ViewParameters bb84Scene;
extern const ViewParameters keyPanel;
extern const ViewParameters teleportScene;
// The Bell scene's light levels change at run time (dim lighting in count mode).
ViewParameters bellScene(float ambientLevel, float diffuseLevel, float specularLevel);
} // namespace viewParameters
