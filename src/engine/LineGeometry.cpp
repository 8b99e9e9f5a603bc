#include "engine/LineGeometry.h"

#include <cmath>
#include <vector>

#include "engine/Camera.h"

namespace {

// A joint mitred further out than this many half widths is bevelled instead, so a sharp turn
// does not throw a spike across the screen.
constexpr float kMiterLimit = 4.0f;
constexpr float kSamePointPixels = 1e-3f;

Vector2 leftNormal(Vector2 from, Vector2 to) {
    const Vector2 d = glm::normalize(to - from);
    return Vector2(-d.y, d.x);
}

float cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Where the left and right edges of the line meet one point: for the segment arriving there and
// for the one leaving, which differ unless the joint is welded (or the line runs straight on).
struct JointCorners {
    Vector2 inLeft, inRight, outLeft, outRight;
};

void triangle(DrawList2D& list, Vector2 a, Vector2 b, Vector2 c, Color color) {
    list.addTriangle({a, Vector2(0.0f), color}, {b, Vector2(0.0f), color},
                     {c, Vector2(0.0f), color});
}

JointCorners endCorners(Vector2 point, Vector2 normal, float half) {
    const Vector2 left = point + normal * half, right = point - normal * half;
    return {left, right, left, right};
}

// The corners at an interior point between a segment with normal `before` and one with `after`,
// adding the bevel that fills the gap on the outside of the turn when the joint is not welded.
JointCorners interiorCorners(DrawList2D& list, Vector2 point, Vector2 before, Vector2 after,
                             float half, LineJoints joints, Color color) {
    const Vector2 sum = before + after;
    if (joints == LineJoints::weld && glm::dot(sum, sum) > 1e-6f) {
        const Vector2 miter = glm::normalize(sum);
        const float length = half / glm::dot(miter, before);
        if (length <= kMiterLimit * half) {
            const Vector2 left = point + miter * length, right = point - miter * length;
            return {left, right, left, right};
        }
    }
    const JointCorners corners{point + before * half, point - before * half, point + after * half,
                               point - after * half};
    const float turn = cross(before, after);
    if (joints == LineJoints::none || std::fabs(turn) < 1e-6f) return corners;
    if (turn > 0.0f) {
        triangle(list, point, corners.inRight, corners.outRight, color);
    } else {
        triangle(list, point, corners.outLeft, corners.inLeft, color);
    }
    return corners;
}

std::vector<Vector2> withoutRepeats(std::span<const Vector2> points) {
    std::vector<Vector2> kept;
    kept.reserve(points.size());
    for (Vector2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (!kept.empty() && glm::distance(kept.back(), p) <= kSamePointPixels) continue;
        kept.push_back(p);
    }
    return kept;
}

Vector2 clipToScreen(Vector4 clip, Vector2 screenSize) {
    const Vector2 ndc = Vector2(clip.x, clip.y) / clip.w;
    return (ndc + 1.0f) * 0.5f * screenSize;
}

// Signed distance to the near plane in clip space: negative behind it.
float nearSide(Vector4 clip) {
    return clip.z + clip.w;
}

// Projects a world polyline, splitting it wherever it passes behind the near plane: each run is
// a stretch of the line that is in front of the camera, cut at the plane.
std::vector<std::vector<Vector2>> projectRuns(const std::vector<Vector3>& points,
                                              const Matrix4x4& worldToClip, Vector2 screenSize) {
    std::vector<std::vector<Vector2>> runs(1);
    auto closeRun = [&runs] {
        if (!runs.back().empty()) runs.emplace_back();
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        Vector4 a = worldToClip * Vector4(points[i], 1.0f);
        Vector4 b = worldToClip * Vector4(points[i + 1], 1.0f);
        const float da = nearSide(a), db = nearSide(b);
        if (da < 0.0f && db < 0.0f) {
            closeRun();
            continue;
        }
        if (da < 0.0f) {
            closeRun();
            a = glm::mix(a, b, da / (da - db));
        }
        const bool endsBehind = db < 0.0f;
        if (endsBehind) b = glm::mix(a, b, nearSide(a) / (nearSide(a) - db));
        if (runs.back().empty()) runs.back().push_back(clipToScreen(a, screenSize));
        runs.back().push_back(clipToScreen(b, screenSize));
        if (endsBehind) closeRun();
    }
    return runs;
}

}  // namespace

Vector2 projectToScreen(const Matrix4x4& worldToClip, Vector3 worldPoint, Vector2 screenSize) {
    return clipToScreen(worldToClip * Vector4(worldPoint, 1.0f), screenSize);
}

void appendPolyline(DrawList2D& list, std::span<const Vector2> points, float width,
                    LineJoints joints, Color color) {
    const std::vector<Vector2> p = withoutRepeats(points);
    if (p.size() < 2 || !(width > 0.0f) || !std::isfinite(width)) return;
    const float half = width * 0.5f;
    JointCorners from = endCorners(p[0], leftNormal(p[0], p[1]), half);
    for (std::size_t i = 1; i < p.size(); ++i) {
        const Vector2 normal = leftNormal(p[i - 1], p[i]);
        const bool last = i + 1 == p.size();
        const JointCorners to =
            last ? endCorners(p[i], normal, half)
                 : interiorCorners(list, p[i], normal, leftNormal(p[i], p[i + 1]), half, joints,
                                   color);
        triangle(list, from.outLeft, from.outRight, to.inRight, color);
        triangle(list, from.outLeft, to.inRight, to.inLeft, color);
        from = to;
    }
}

void appendVisibleLines(DrawList2D& list, const Camera* camera, Vector2 screenSize) {
    Matrix4x4 worldToClip(1.0f);
    if (camera) worldToClip = camera->projectionMatrix() * camera->worldToCameraMatrix();
    for (const VectorLine* line : VectorLine::visibleLines()) {
        const float width = line->width;
        if (line->space() == LineSpace::screen) {
            std::vector<Vector2> flat;
            flat.reserve(line->points.size());
            for (Vector3 point : line->points)
                flat.emplace_back(point.x, point.y);
            appendPolyline(list, flat, width, line->joints, line->color);
            continue;
        }
        if (!camera) continue;
        for (const auto& run : projectRuns(line->points, worldToClip, screenSize))
            appendPolyline(list, run, width, line->joints, line->color);
    }
}
