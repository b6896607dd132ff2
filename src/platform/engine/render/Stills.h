#pragma once
// Stills: pictures of the scene from one camera at one moment (the fail panel shows the moment
// the run failed), drawn off screen into a small texture that an image shows by naming the
// still as its sprite. A window draws a still the moment it is taken, from the scene as it is
// then; headless nothing draws, so a still is taken but has no picture.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Camera;

/// A still's name begins with "still:", so it never meets the name of a painted texture.
inline bool isStillName(std::string_view name) {
    return name.starts_with("still:");
}

struct StillShot {
    std::string name;
    Camera* camera = nullptr;
    int width = 256, height = 144;
};

class Stills {
public:
    struct Record {
        int taken = 0;
        /// Game time (unscaled seconds) of the last take.
        double takenAt = 0;
        /// Whether the last take was drawn.
        bool drawn = false;
    };
    /// Draws a shot now and says whether it could; set by the backend that draws.
    using Drawer = std::function<bool(const StillShot&)>;

    /// Takes the still `shot.name` now, replacing its last picture; true when it was drawn.
    bool take(const StillShot& shot, double now);
    /// The takes of a still so far, or nullptr when it was never taken.
    const Record* find(const std::string& name) const;
    void setDrawer(Drawer drawer) { drawer_ = std::move(drawer); }

private:
    Drawer drawer_;
    std::map<std::string, Record, std::less<>> records_;
};

} // namespace engine
