// What one frame draws, gathered from the scene into plain lists so that every back end draws
// the same picture and the choices (what is culled, what order things go in) are tested without
// a GPU: the main camera's matrices and background, the light, the opaque surfaces grouped by
// material, the transparent ones farthest first, the particles, then the screen overlay (vector
// lines, then the UI).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/DrawList2D.h"
#include "engine/Material.h"
#include "engine/MathTypes.h"
#include "engine/Mesh.h"
#include "engine/ParticleGeometry.h"

// One sub-mesh of one mesh renderer with its material. Pointers live for the frame only.
struct MeshDraw {
    const MeshPtr* mesh = nullptr;  // the renderer's own mesh field, never null
    std::uint32_t subMesh = 0;
    const Material* material = nullptr;  // never null
    Matrix4x4 localToWorld{1.0f};
    float depth = 0.0f;  // of the mesh's bounds centre, along the camera's view axis
};

struct RenderFrame {
    Vector2 size{0.0f};  // pixels
    bool hasCamera = false;
    Matrix4x4 worldToCamera{1.0f};  // GL eye space, as Camera::worldToCameraMatrix
    Matrix4x4 projection{1.0f};     // GL clip space, as Camera::projectionMatrix
    Color background = Color::black();
    Color ambient = Color::black();
    bool hasLight = false;
    Vector3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels, unit length
    Color lightColor = Color::black();          // colour times intensity

    std::vector<MeshDraw> opaque;       // untextured first, by material, mesh, sub-mesh
    std::vector<MeshDraw> transparent;  // farthest first
    BillboardList particles;            // farthest first
    DrawList2D overlay;                 // screen pixels: vector lines, then the UI

    // Empties every list, keeping their storage for the next frame.
    void clear();
};

// Refills `frame` from the scene as the main camera sees it on the screen as Screen sizes it:
// renderers of active objects whose bounds reach into the view (the far plane cuts too), the
// light, particles, lines and the UI. With no camera only the overlay is filled.
void gatherFrame(RenderFrame& frame);
