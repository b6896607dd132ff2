#pragma once
// The build list of scenes and the requests to load one.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

/// One entry of the build list: the builder creates the scene's objects and sets every
/// component's fields, as a scene file would.
struct SceneEntry {
    int index;
    std::string name;
    std::function<void(Scene&)> build;
};

/// Loads are requests: a load "at once" happens at the end of the current frame, a background
/// load at the end of the next frame. Either replaces the whole active scene; only objects
/// marked to survive loads stay. A later request in the same frame replaces an earlier one.
class SceneManager {
public:
    void setBuildList(std::vector<SceneEntry> entries) { buildList_ = std::move(entries); }
    const std::vector<SceneEntry>& buildList() const { return buildList_; }
    const SceneEntry* entry(int index) const;
    const SceneEntry* entry(std::string_view name) const;

    /// False (and an error-log line from the engine) for an unknown scene.
    bool loadScene(int index) { return request(entry(index), false); }
    bool loadScene(std::string_view name) { return request(entry(name), false); }
    bool loadSceneAsync(int index) { return request(entry(index), true); }
    bool loadSceneAsync(std::string_view name) { return request(entry(name), true); }

    bool loadPending() const { return pending_.has_value(); }
    /// How many loads have completed (tests wait on it).
    int loadsCompleted() const { return loadsCompleted_; }

    /// Called by the engine at the end of a frame: the entry to load now, if any.
    const SceneEntry* takeDue();
    std::function<void(std::string_view)> onUnknownScene;

private:
    bool request(const SceneEntry* e, bool background);

    struct Pending {
        const SceneEntry* entry;
        int framesToWait;
    };
    std::vector<SceneEntry> buildList_;
    std::optional<Pending> pending_;
    int loadsCompleted_ = 0;
};

} // namespace engine
