#pragma once
// What is drawn: mesh renderers with materials, cameras, lights and the scene's sky. Plain data
// here; the window backend draws it. Visibility is computed here, the same headless and in a
// window.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <string>
#include <vector>

namespace engine {

enum class MeshShape { Box, Plane, Cylinder, Sphere, Capsule, Wedge };

struct Material {
    std::string name;
    Color color = Color::white();
    std::string texture;
    Vec2 textureOffset;
    Vec2 textureScale{1, 1};
    /// Drawn unlit at full colour (lamps, signs).
    bool emissive = false;
};

/// A unit mesh (1 x 1 x 1, centred) shaped and sized by its object's transform.
class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Box;
    Material material;
    /// Extra placement of the mesh inside its object (a vehicle body built of parts).
    Vec3 offset;
    /// True when an enabled camera of the active scene sees any part of it.
    bool isVisible() const;
    /// Radius of the sphere that holds the mesh, in world units.
    float boundingRadius() const;
};

class Camera : public Component {
public:
    float fieldOfView = 60; // vertical, degrees
    float nearClip = 0.3f, farClip = 1000;
    int depth = 0; // the highest enabled camera draws last, over the others
    Color background{0.45f, 0.65f, 0.9f, 1};
    /// The part of the screen it draws into, as fractions of it (0,0 bottom left): the whole
    /// screen, or an inset drawn over the picture, such as a rear view.
    Vec2 viewportOrigin{0, 0}, viewportSize{1, 1};
    /// Drawn with left and right swapped, as a mirror or a reversing camera shows the world.
    bool mirrored = false;

    bool inset() const { return viewportSize.x < 1 || viewportSize.y < 1; }
    /// Width over height of its own picture on a screen of `screenAspect`.
    float aspectOn(float screenAspect) const { return screenAspect * viewportSize.x / viewportSize.y; }

    /// The enabled camera on an active object tagged "MainCamera", else nullptr.
    static Camera* main(Engine& engine);
    /// The camera that draws the picture: the enabled one of the highest depth that fills the
    /// screen (an inset is not the picture).
    static Camera* current(Engine& engine);
    /// Whether a sphere is inside this camera's view, for a screen of `aspect` (width / height).
    bool sees(Vec3 centre, float radius, float aspect) const;
    /// Where a world point lands on a screen of `aspect`: x and y as fractions of the screen
    /// (0,0 bottom left, 1,1 top right; outside 0..1 when off screen), z its distance in front of
    /// the camera (negative behind it).
    Vec3 viewportPoint(Vec3 world, float aspect) const;

    void onEnable() override;
    void onDisable() override;
};

class Light : public Component {
public:
    float intensity = 1;
    Color color = Color::white();
};

/// The sky and ambient light of the active scene; every scene load starts from the defaults.
struct RenderSettings {
    Color skyTop{0.35f, 0.6f, 0.95f, 1};
    Color skyHorizon{0.8f, 0.9f, 1.0f, 1};
    std::string skybox; // name of the sky in use (day, night, rain, ...)
    float ambientIntensity = 0.45f;
    /// The light of the default sun that shines when no light of the scene is on. A scene
    /// whose own sun goes off at night dims it to moonlight.
    Color defaultLight = Color::white();
    /// Where distance fog is thickest, in metres (it starts at 30 % of that); nearer in rain.
    float fogDistance = 400;
};

} // namespace engine
