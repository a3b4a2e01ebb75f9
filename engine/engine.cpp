/*
 * Creates the engine's systems, runs the game one frame at a time and swaps scenes. The
 * constructor builds the systems and then the world, which reaches the clock, scheduler and log
 * through WorldLink and gives components the rest through its system table. Tick moves the systems
 * on in a fixed order and ends with the pending destructions and at most one scene load. LoadScene
 * only notes a name for that point, while LoadSceneImmediately goes straight to ApplySceneLoad and
 * is refused inside a frame.
 */
#include "engine/engine.h"

#include "engine/audio/audio_system.h"
#include "engine/core/require.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/render/render_world.h"
#include "engine/storage/settings.h"
#include "engine/time/task.h"
#include "engine/ui/ui.h"

namespace reef {

// The world's view of the engine (engine/core/world_host.h): delayed destruction reads the scaled clock,
// components' sequences run on the scheduler, refused calls go to the log.
class Engine::WorldLink final : public WorldHost {
  public:
    WorldLink(const Time& time, Scheduler& scheduler, Log& log)
        : m_time(time), m_scheduler(scheduler), m_log(log) {}

    double Now() const override { return m_time.Now(); }
    RoutineHandle StartRoutine(Component& owner, Routine routine) override {
        return m_scheduler.Start(owner, std::move(routine));
    }
    void StopRoutine(RoutineHandle handle) override { m_scheduler.Stop(handle); }
    void StopRoutines(Component& owner, bool includeDelayedCalls) override {
        m_scheduler.StopAll(owner, includeDelayedCalls);
    }
    void CallAfter(Component& owner, std::function<void()> fn, float seconds) override {
        m_scheduler.CallAfter(owner, std::move(fn), seconds);
    }
    // The message goes in as an argument, not as the format, so braces inside it are logged as
    // they stand.
    void ReportError(const std::string& message) override { m_log.Error("{}", message); }

  private:
    const Time& m_time;
    Scheduler& m_scheduler;
    Log& m_log;
};

Engine::Engine(EngineConfig config)
    : m_config(std::move(config)),
      m_log(m_config.logName, m_config.logToStderr),
      m_app(m_config.dataDirectory, m_config.platform),
      m_random(m_config.seed) {
    // The capture is attached before any system that is handed the log exists, so lines they write
    // while being built reach it too.
    if (m_config.logCapture) m_log.AddCapture(m_config.logCapture);
    m_settings = std::make_unique<Settings>(m_config.dataDirectory, m_log);
    m_scheduler = std::make_unique<Scheduler>(m_time, m_log, m_mainThread);
    m_input = std::make_unique<Input>(m_time);
    m_physics = std::make_unique<Physics2D>(m_log);
    m_render = std::make_unique<RenderWorld>(m_time);
    // Takes references to the three systems, so they must be created first.
    m_ui = std::make_unique<Ui>(*m_input, *m_render, *m_physics);
    m_audio = std::make_unique<AudioSystem>(m_time);
    m_worldLink = std::make_unique<WorldLink>(m_time, *m_scheduler, m_log);
    m_world = std::make_unique<World>(*this, *m_worldLink);
    m_world->SetHierarchyWatcher(m_ui.get());  // the UI outlives the world (see ~Engine)
    ProvideSystems();
}

// Dereferences the owned systems and the world, so it must run after all of them are created.
void Engine::ProvideSystems() {
    SystemTable& systems = m_world->systems();
    systems.Provide(m_log);
    systems.Provide(m_time);
    systems.Provide(m_random);
    systems.Provide(m_app);
    systems.Provide(*m_settings);
    systems.Provide(*m_scheduler);
    systems.Provide(m_tweens);
    systems.Provide(m_clips);
    systems.Provide(m_mainThread);
    systems.Provide(*m_input);
    systems.Provide(*m_physics);
    systems.Provide(*m_render);
    systems.Provide(*m_ui);
    systems.Provide(*m_audio);
}

Engine::~Engine() {
    // Objects first, while every system they talk to in OnDisable/OnDestroy still exists.
    m_world->DestroyAll();
    m_scheduler->Clear();
    m_tweens.KillAll();
    // Without this the world would outlive the scene map, which is declared after it and so
    // destroyed earlier.
    m_world.reset();
}

void Engine::Tick(float dt) {
    // A set-up error of a scene loaded at the end of the frame leaves through here.
    struct TickFlag {
        bool& inTick;
        // Clears the flag on every way out, so LoadSceneImmediately works again even after an
        // exception has left Tick.
        ~TickFlag() { inTick = false; }
    } flag{m_inTick};
    m_inTick = true;
    m_time.BeginFrame();
    m_input->BeginFrame();
    m_time.Advance(dt);
    m_physics->Step(m_time.DeltaTime());
    m_ui->RoutePointer();
    m_world->RunStarts();
    m_world->RunUpdates();
    m_mainThread.HandOver(m_time.RealNow());
    m_scheduler->Update();
    m_tweens.Update(m_time.DeltaTime());
    m_render->Update(m_time.DeltaTime());
    m_world->ProcessDestroys(m_time.Now());
    if (m_pendingScene) {
        const std::string name = std::move(*m_pendingScene);
        // Cleared before the load, so a LoadScene made while the old scene goes or the new one
        // builds is kept for the next Tick.
        m_pendingScene.reset();
        ApplySceneLoad(name);
    }
    m_audio->Update();
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    m_scenes[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const {
    return m_scenes.find(name) != m_scenes.end();
}

bool Engine::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        m_log.Error("LoadScene: there is no scene named \"{}\"", name);
        return false;
    }
    // The last request wins: asking for "a" and then "b" in one frame loads only "b". An unknown
    // name leaves an earlier request in place.
    m_pendingScene = std::string(name);
    return true;
}

bool Engine::LoadSceneImmediately(std::string_view name) {
    if (m_inTick) {
        m_log.Error("LoadSceneImmediately(\"{}\") inside a frame; use LoadScene", name);
        return false;
    }
    if (!HasScene(name)) {
        m_log.Error("LoadScene: there is no scene named \"{}\"", name);
        return false;
    }
    // Drops a request still waiting, which would otherwise replace this scene at the end of the
    // next Tick.
    m_pendingScene.reset();
    ApplySceneLoad(std::string(name));
    return true;
}

void Engine::ApplySceneLoad(const std::string& name) {
    m_world->DestroyForSceneLoad();
    m_time.MarkSceneLoaded();
    // Set after the old objects are gone and before the builder runs: their OnDestroy still reads
    // the old scene's name, the builder the new one.
    m_activeScene = name;
    ++m_sceneLoads;
    auto it = m_scenes.find(name);
    if (it == m_scenes.end()) return;
    const SceneBuilder builder = it->second;  // a scene may register scenes while it builds
    try {
        // Closes at the end of the try block, so a SetupError from the OnCreate hooks it runs
        // there is caught below like one from the builder.
        World::BuildScope scope(*m_world);
        builder(*this);
    } catch (SetupError& e) {
        // No half-built scene stays behind: what was built goes, as if the scene were empty.
        e.AddWhere("scene \"" + name + "\"");
        m_world->DestroyForSceneLoad();
        throw;
    }
}

}  // namespace reef
