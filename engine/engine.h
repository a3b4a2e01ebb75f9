// reef::Engine: one running game. It owns the world of objects and every engine system, and runs
// the frame. One Engine::Tick(dt) does, in this order:
//   1. Input: the input source's events become this frame's key and pointer state.
//   2. Time: DeltaTime = dt x time scale; game time advances by it.
//   3. Physics: bodies follow their transforms, one step, then trigger enter, stay and exit callbacks.
//   4. Pointer events: the UI first (topmost raycast target), else the topmost world collider.
//   5. OnStart for components that have not started, then OnUpdate for all, in creation order.
//   6. Work handed over from other threads runs (MainThreadQueue), with the asynchronous tasks it wakes
//      (engine/time/task.h); timed sequences whose wait is over resume; delayed calls run; tweens advance.
//   7. End of frame: pending destructions (OnDisable/OnDestroy), then a requested scene load.
// Drawing (step 8) is the platform's, after Tick returns. The same dt values, seed and input always
// give the same game.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/log.h"
#include "engine/app/main_thread_queue.h"
#include "engine/app/random.h"
#include "engine/audio/clip_library.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/time/scheduler.h"
#include "engine/time/time.h"
#include "engine/tween/tweener.h"

namespace reef {

class AudioSystem;
class Input;
class InputSource;
class Physics2D;
class RenderWorld;
class Settings;
class Ui;

/// Builds a scene's objects. Runs inside a build scope: OnCreate runs after it returns.
using SceneBuilder = std::function<void(Engine&)>;

struct EngineConfig {
    /// Seed of the engine's random generator.
    uint64_t seed = 1;
    /// Where stored settings live; empty keeps them in memory.
    std::string dataDirectory;
    Platform platform = Platform::Headless;
    /// Also write the log to standard error.
    bool logToStderr = true;
    /// Name of the log.
    std::string logName = "reef";
    /// Receives every log line from the very start (tests).
    std::shared_ptr<LogCapture> logCapture;
};

class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Runs one frame of `dt` real seconds (see the order above). Not re-entrant. A SetupError (see
    /// engine/core/require.h) raised in the frame leaves through here and ends the run.
    void Tick(float dt);
    /// True while Tick runs.
    bool InTick() const { return m_inTick; }

    // --- scenes ---------------------------------------------------------------------------------
    /// Registers (or replaces) the scene `name`.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    /// The names of every registered scene, in name order (for the command line's help).
    std::vector<std::string> SceneNames() const {
        std::vector<std::string> names;
        for (const auto& [name, builder] : m_scenes) names.push_back(name);
        return names;
    }
    /// Asks for `name` to load at the end of this frame (or of the next Tick when called outside one).
    /// Returns false (and logs) for an unknown scene. A scene whose assembly fails throws SetupError
    /// out of that Tick.
    bool LoadScene(std::string_view name);
    /// Loads `name` now. Only outside Tick: for start-up and tests. A scene whose assembly fails throws
    /// SetupError (naming the scene), and leaves no object of it behind.
    bool LoadSceneImmediately(std::string_view name);
    /// Reloads the active scene at the end of the frame.
    void ReloadScene() { LoadScene(m_activeScene); }
    const std::string& ActiveSceneName() const { return m_activeScene; }
    /// Scene loads completed so far.
    uint64_t SceneLoadCount() const { return m_sceneLoads; }

    // --- objects (forwarded to the world) -------------------------------------------------------
    World& world() { return *m_world; }
    const World& world() const { return *m_world; }
    GameObject& CreateObject(std::string name, Transform* parent = nullptr) {
        return m_world->CreateObject(std::move(name), parent);
    }
    Ref<GameObject> Instantiate(const Template& tpl) { return m_world->Instantiate(tpl); }
    Ref<GameObject> Instantiate(const Template& tpl, Transform& parent) {
        return m_world->Instantiate(tpl, parent);
    }
    Ref<GameObject> Instantiate(const Template& tpl, Vec3 position, Quat rotation = {},
                                Transform* parent = nullptr) {
        return m_world->Instantiate(tpl, position, rotation, parent);
    }
    void Destroy(GameObject& obj) { m_world->Destroy(obj); }
    void Destroy(GameObject& obj, float seconds) { m_world->Destroy(obj, seconds); }
    void KeepAcrossSceneLoads(GameObject& obj) { m_world->KeepAcrossSceneLoads(obj); }
    GameObject* FindTagged(std::string_view tag) const { return m_world->FindTagged(tag); }
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        return m_world->FindFirst<T>(includeInactive);
    }
    Resources& resources() { return m_resources; }

    // --- systems --------------------------------------------------------------------------------
    Time& time() { return m_time; }
    const Time& time() const { return m_time; }
    Random& random() { return m_random; }
    Log& log() { return m_log; }
    Application& app() { return m_app; }
    /// Work from other threads (a service's network thread) for the main thread; handed over in step 6.
    MainThreadQueue& mainThread() { return m_mainThread; }
    Settings& settings() { return *m_settings; }
    Scheduler& scheduler() { return *m_scheduler; }
    Tweener& tweens() { return m_tweens; }
    Physics2D& physics() { return *m_physics; }
    Input& input() { return *m_input; }
    Ui& ui() { return *m_ui; }
    RenderWorld& render() { return *m_render; }
    AudioSystem& audio() { return *m_audio; }
    /// The game's sounds by name (filled by the platform at start).
    ClipLibrary& clips() { return m_clips; }

  private:
    class WorldLink;
    void ApplySceneLoad(const std::string& name);
    void ProvideSystems();

    EngineConfig m_config;
    Log m_log;
    MainThreadQueue m_mainThread{m_log};  // before everything that may own a thread posting to it
    Application m_app;
    Random m_random;
    Time m_time;
    Resources m_resources;
    ClipLibrary m_clips;
    Tweener m_tweens;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<Input> m_input;
    std::unique_ptr<Physics2D> m_physics;
    std::unique_ptr<RenderWorld> m_render;
    std::unique_ptr<Ui> m_ui;
    std::unique_ptr<AudioSystem> m_audio;
    std::unique_ptr<WorldLink> m_worldLink;  // the clock, sequences and log as the world sees them
    std::unique_ptr<World> m_world;          // last: objects go before the systems they use

    std::map<std::string, SceneBuilder, std::less<>> m_scenes;
    std::string m_activeScene;
    std::optional<std::string> m_pendingScene;
    uint64_t m_sceneLoads = 0;
    bool m_inTick = false;
};

}  // namespace reef
