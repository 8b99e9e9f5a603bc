// One 1280x720 frame of the GL renderer as a busy match draws it: 200 unit-sized meshes over a
// ground plane, 20 capture lines, 50 smoke particles and 30 textured UI quads, gathered, drawn and
// finished on the GPU. Needs a display; with Mesa's software renderer under a virtual X server:
//
//   xvfb-run -a -s "-screen 0 1280x720x24" bench_render --benchmark_repetitions=10
//       --benchmark_report_aggregates_only=true   (one command line)
//
// and read the median. The budget is one 60 Hz frame, 16 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/MeshBuilder.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GlRenderer.h"
#include "engine/Lighting.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Screen.h"
#include "engine/SdlWindow.h"
#include "engine/Vector.h"
#include "engine/VectorLine.h"
#include "engine/World.h"

namespace {

constexpr int kMeshes = 200;
constexpr int kLines = 20;
constexpr int kParticles = 50;
constexpr int kUiQuads = 30;

// Each model has a body part and a part tagged kTeamColour; buildScene supplies two materials per
// unit to match, the body's first and the team's second.
std::vector<MeshPtr> unitMeshes() {
    MeshBuilder soldier, tank;
    soldier.add(meshes::capsule(0.2f, 0.7f, 8), Vector3(0.0f));
    soldier.add(meshes::sphere(0.14f, 5, 8), Vector3(0, 0.8f, 0), meshes::kTeamColour);
    tank.add(meshes::box({0.8f, 0.3f, 1.0f}), Vector3(0, 0.15f, 0));
    tank.add(meshes::cylinder(0.3f, 0.2f, 8), Vector3(0, 0.3f, 0), meshes::kTeamColour);
    return {std::make_shared<const Mesh>(soldier.build("soldier")),
            std::make_shared<const Mesh>(tank.build("tank"))};
}

void buildScene() {
    GameObject& view = GameObject::Create("Main Camera");
    view.transform().setPositionAndRotation(Vector3(0, 18, -16), euler(50, 0, 0));
    view.AddComponent<Camera>();
    GameObject::Create("Sun").AddComponent<Light>().transform().setRotation(euler(50, -30, 0));

    // The slab is 0.2 thick, so its top is at height 0.1, which is where the units are placed.
    const auto ground = std::make_shared<const Mesh>(meshes::box({80, 0.2f, 80}));
    GameObject::Create("Ground").AddComponent<MeshRenderer>(
        ground, std::vector<MaterialPtr>{std::make_shared<Material>("grass", Color::green())});

    const auto models = unitMeshes();
    const Color teams[] = {Color(0.2f, 0.4f, 1.0f), Color(0.86f, 0.22f, 0.18f)};
    std::vector<MaterialPtr> bodies, flags;
    for (int i = 0; i < 4; ++i)
        bodies.push_back(
            std::make_shared<Material>("body", Color(0.3f + 0.1f * float(i), 0.5f, 0.3f)));
    for (Color team : teams)
        flags.push_back(std::make_shared<Material>("team", team));
    // The index picks the model and the team colour by i % 2 and the body by i % 4, so the 200
    // units share four combinations of mesh and materials, 50 units each.
    for (int i = 0; i < kMeshes; ++i) {
        GameObject& unit = GameObject::Create("unit");
        // Twenty columns by ten rows, 1.4 apart: x runs from -14 to 12.6 and z from -4 to 8.6. The
        // yaw wraps at 360, so unit 10 gets 370 - 360 = 10 degrees.
        unit.transform().setPositionAndRotation(
            Vector3(float(i % 20) * 1.4f - 14.0f, 0.1f, float(i / 20) * 1.4f - 4.0f),
            euler(0, float(i * 37 % 360), 0));
        unit.AddComponent<MeshRenderer>(
            models[std::size_t(i) % models.size()],
            std::vector<MaterialPtr>{bodies[std::size_t(i) % 4], flags[std::size_t(i) % 2]});
    }
    for (int i = 0; i < kLines; ++i) {
        const float z = float(i) * 0.7f - 4.0f;
        // Four points in a zigzag give three segments, so each line has two inner corners for the
        // joint setting to act on.
        VectorLine& line = VectorLine::Create(
            "capture", {{-14, 0.3f, z}, {-5, 0.3f, z + 1}, {5, 0.3f, z}, {14, 0.3f, z + 1}}, 3.0f,
            LineSpace::world);
        line.joints = LineJoints::fill;
        line.Draw();
    }
    ParticleSystem& smoke = GameObject::Create("smoke").AddComponent<ParticleSystem>();
    smoke.transform().setPosition(Vector3(0, 1, 3));
    smoke.startSize = 0.8f;
    // The cap is set before the burst so that it leaves room for all the particles emitted at
    // once.
    smoke.maxParticles = kParticles;
    smoke.Emit(kParticles);
}

void addUiQuads(DrawList2D& overlay, const TexturePtr& skin) {
    for (int i = 0; i < kUiQuads; ++i) {
        // Three rows of ten. The last column ends at x 1210 and the highest row at y 650, so all
        // quads stay inside the 1280x720 screen.
        const Vector2 at(20.0f + float(i % 10) * 120.0f, 600.0f - float(i / 10) * 60.0f);
        overlay.addRect(at, at + Vector2(110, 50), Color(1, 1, 1, 0.85f), skin);
    }
}

void BM_RenderBusyFrame(benchmark::State& state) {
    Debug::setEcho(false);
    std::string error;
    // Declared before the renderer so that it is destroyed after it; the renderer needs the
    // window's GL context for its whole life.
    const auto window = SdlWindow::open({"render bench", 1280, 720, false, false, false}, error);
    // A failed window leaves the renderer null too, so the single check below covers both
    // failures, and error holds the message of whichever step failed.
    auto renderer = window ? GlRenderer::create(SdlWindow::procLoader(), error) : nullptr;
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    Screen::setSize(1280, 720);
    buildScene();
    // 2 by 2 texels of four bytes each make the 16 bytes.
    const auto skin = std::make_shared<const Texture>(
        "skin", 2, 2, std::vector<std::uint8_t>(16, std::uint8_t(200)));
    RenderFrame frame;
    for (auto _ : state) {
        gatherFrame(frame);
        // The quads bypass the scene and go straight into the frame's overlay, so they must be
        // added again for each frame, before draw.
        addUiQuads(frame.overlay, skin);
        renderer->draw(frame);
        // Waits until the GPU is done. Without it the loop would time little more than the handing
        // over of commands.
        gl::Finish();
    }
    // Taken from the last frame gathered; the overlay's quads are not counted.
    state.counters["draws"] = double(frame.opaque.size() + frame.transparent.size());
    state.SetLabel(renderer->rendererName());
    // Releases the renderer while the window and its context still exist.
    renderer.reset();
    World::destroyAll();
}

// Wall time is used because waiting in gl::Finish, or work done on other threads, would not show
// in this thread's CPU time.
BENCHMARK(BM_RenderBusyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
