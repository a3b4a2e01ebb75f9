// Set-up checks: a component states what it needs in OnCreate; a missing piece fails the assembly with one
// message naming the object, the component and the field, and the scene loader and Instantiate add where
// it was being built. A failed load leaves nothing half-built behind, at start-up and in a frame.
#include "engine/core/require.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/support/harness.h"
#include "tests/support/probe.h"

namespace reef {
namespace {

using testing::Harness;
using testing::Journal;
using testing::Probe;

/// A component with one field of each kind a scene sets, and the check a case asks for.
class Needy : public Component {
  public:
    Ref<Transform> target;
    Template effect;
    std::vector<Ref<Transform>> spots;
    std::function<void(Needy&)> check;

    void OnCreate() override {
        if (check) check(*this);
    }
    // The checks are the component's own; the cases reach them through these.
    void NeedTarget() const { Require(target, "target"); }
    void NeedEffect() const { Require(effect, "effect"); }
    void NeedSpots() const { Require(spots, "spots"); }
    void NeedThreeSpots() const { RequireCount(spots, 3, "spots"); }
    void NeedPositiveX() const {
        RequireThat(transform().position().x > 0.0f, "position", "must be right of 0");
    }
};

struct RequireCase {
    const char* name;
    std::function<void(Needy&, GameObject& other)> setUp;  // what the scene gives the component
    std::function<void(Needy&)> check;
    const char* field;
    const char* problem;  // empty: the check passes
};

class RequireChecks : public ::testing::TestWithParam<RequireCase> {};

TEST_P(RequireChecks, NameTheObjectTheComponentAndTheField) {
    const RequireCase& c = GetParam();
    Harness h;
    Template tpl = MakeTemplate("Tower", [&c](GameObject& root) {
        GameObject& other = root.engine().CreateObject("Other", &root.transform());
        GameObject& part = root.engine().CreateObject("Part", &root.transform());
        Needy& needy = part.Add<Needy>();
        c.setUp(needy, other);
        needy.check = c.check;
    });
    if (std::string(c.problem).empty()) {
        EXPECT_NO_THROW(h.engine().Instantiate(tpl));
        return;
    }
    try {
        h.engine().Instantiate(tpl);
        FAIL() << "the check passed";
    } catch (const SetupError& e) {
        EXPECT_EQ(e.object(), "Tower/Part");
        EXPECT_EQ(e.component(), "Needy");
        EXPECT_EQ(e.field(), c.field);
        EXPECT_EQ(e.problem(), c.problem);
        ASSERT_EQ(e.where().size(), 1u);
        EXPECT_EQ(e.where()[0], "template \"Tower\"");
        EXPECT_EQ(std::string(e.what()),
                  std::string("set-up error: object \"Tower/Part\", component Needy, field \"") + c.field +
                      "\": " + c.problem + " (template \"Tower\")");
    }
}

const auto kNothing = [](Needy&, GameObject&) {};

INSTANTIATE_TEST_SUITE_P(
    Cases, RequireChecks,
    ::testing::Values(
        RequireCase{"HandleGiven", [](Needy& n, GameObject& o) { n.target = &o.transform(); },
                    [](Needy& n) { n.NeedTarget(); }, "target", ""},
        RequireCase{"HandleMissing", kNothing, [](Needy& n) { n.NeedTarget(); }, "target", "is not set"},
        RequireCase{"TemplateMissing", kNothing, [](Needy& n) { n.NeedEffect(); }, "effect", "is not set"},
        RequireCase{"TemplateGiven", [](Needy& n, GameObject&) { n.effect = MakeTemplate("Fx", nullptr); },
                    [](Needy& n) { n.NeedEffect(); }, "effect", ""},
        RequireCase{"ListEmpty", kNothing, [](Needy& n) { n.NeedSpots(); }, "spots",
                    "is empty, needs at least one element"},
        RequireCase{"ListWithAMissingElement",
                    [](Needy& n, GameObject& o) {
                        n.spots = {&o.transform(), nullptr};
                    },
                    [](Needy& n) { n.NeedSpots(); }, "spots", "element 1 is not set"},
        RequireCase{"ListOfTheWrongLength",
                    [](Needy& n, GameObject& o) {
                        n.spots = {&o.transform(), &o.transform()};
                    },
                    [](Needy& n) { n.NeedThreeSpots(); }, "spots", "has 2 elements, needs 3"},
        RequireCase{"ListOfTheRightLength",
                    [](Needy& n, GameObject& o) {
                        n.spots = {&o.transform(), &o.transform(), &o.transform()};
                    },
                    [](Needy& n) { n.NeedThreeSpots(); }, "spots", ""},
        RequireCase{"ACondition", kNothing, [](Needy& n) { n.NeedPositiveX(); }, "position",
                    "must be right of 0"}),
    [](const ::testing::TestParamInfo<RequireCase>& param) { return std::string(param.param.name); });

TEST(ReadableTypeName, IsTheClassNameWithoutNamespaces) {
    EXPECT_EQ(ReadableTypeName(typeid(Transform)), "Transform");
    EXPECT_EQ(ReadableTypeName(typeid(Needy)), "Needy") << "an anonymous namespace is left out too";
    EXPECT_EQ(ReadableTypeName(typeid(Ref<Transform>)), "Ref<Transform>");
    EXPECT_EQ(ReadableTypeName(typeid(int)), "int");
}

TEST(ReadableTypeName, NamesTheTargetOfAnEmptyHandle) {
    Ref<Transform> empty;
    try {
        (void)empty->position();
        FAIL() << "an empty handle was dereferenced without a throw";
    } catch (const EmptyRefError& e) {
        EXPECT_STREQ(e.what(), "empty reference to Transform was dereferenced");
    }
}

/// A scene "broken" whose object "Keeper" lacks its "target", beside a healthy object; and "fine".
void RegisterScenes(Engine& engine, Journal* journal) {
    engine.RegisterScene("broken", [journal](Engine& e) {
        e.CreateObject("Healthy").Add<Probe>(journal, "healthy");
        e.CreateObject("Keeper").Add<Needy>().check = [](Needy& n) { n.NeedTarget(); };
    });
    engine.RegisterScene("fine",
                         [journal](Engine& e) { e.CreateObject("Fine").Add<Probe>(journal, "fine"); });
}

TEST(SceneLoad, AMissingReferenceFailsAtLoadNamingTheScene) {
    Journal journal;
    Harness h;
    RegisterScenes(h.engine(), &journal);
    try {
        h.engine().LoadSceneImmediately("broken");
        FAIL() << "the broken scene loaded";
    } catch (const SetupError& e) {
        EXPECT_STREQ(e.what(),
                     "set-up error: object \"Keeper\", component Needy, field \"target\": is not set "
                     "(scene \"broken\")");
    }
    EXPECT_EQ(h.world().ObjectCount(), 0u) << "nothing of the failed scene stays behind";
    h.Step(2);
    EXPECT_EQ(journal, (Journal{"healthy.create", "healthy.destroy"}))
        << "the scene's other components never start";

    journal.clear();
    ASSERT_TRUE(h.engine().LoadSceneImmediately("fine"));
    h.Step();
    EXPECT_EQ(journal, (Journal{"fine.create", "fine.enable", "fine.start", "fine.update"}));
}

TEST(SceneLoad, ASceneLoadAskedForInAFrameFailsOutOfThatTick) {
    Journal journal;
    Harness h;
    RegisterScenes(h.engine(), &journal);
    ASSERT_TRUE(h.engine().LoadSceneImmediately("fine"));
    h.Step();
    ASSERT_TRUE(h.engine().LoadScene("broken"));
    EXPECT_THROW(h.Step(), SetupError);
    EXPECT_FALSE(h.engine().InTick());
    EXPECT_EQ(h.world().ObjectCount(), 0u) << "the old scene is gone and the new one is not half there";
    EXPECT_EQ(h.engine().ActiveSceneName(), "broken");
    EXPECT_NO_THROW(h.Step()) << "the load is not asked for again";
    EXPECT_TRUE(h.engine().LoadSceneImmediately("fine"));
    EXPECT_EQ(h.world().ObjectCount(), 1u);
}

TEST(SceneLoad, ATemplateInstantiatedByTheSceneIsNamedBesideTheScene) {
    Harness h;
    const Template tower = MakeTemplate("Tower", [](GameObject& root) {
        GameObject& part = root.engine().CreateObject("Part", &root.transform());
        part.Add<Needy>().check = [](Needy& n) { n.NeedSpots(); };
    });
    h.engine().RegisterScene("field", [tower](Engine& e) {
        GameObject& field = e.CreateObject("Field");
        e.Instantiate(tower, field.transform());
    });
    try {
        h.engine().LoadSceneImmediately("field");
        FAIL() << "the scene loaded";
    } catch (const SetupError& e) {
        // The template's hooks run when the whole scene is built: the object's path names the template.
        EXPECT_EQ(e.object(), "Field/Tower/Part");
        EXPECT_EQ(e.where(), (std::vector<std::string>{"scene \"field\""}));
    }
}

TEST(Instantiate, AFailedTemplateTakesItsHalfBuiltTreeAwayAtTheEndOfTheFrame) {
    Journal journal;
    Harness h;
    const Template tower = MakeTemplate("Tower", [&journal](GameObject& root) {
        root.Add<Probe>(&journal, "root");
        root.engine().CreateObject("Part", &root.transform()).Add<Needy>().check = [](Needy& n) {
            n.NeedEffect();
        };
    });
    EXPECT_THROW(h.engine().Instantiate(tower), SetupError);
    EXPECT_NE(h.world().Find("Tower"), nullptr) << "destruction waits for the end of the frame";
    h.Step();
    EXPECT_EQ(h.world().ObjectCount(), 0u);
    EXPECT_EQ(journal, (Journal{"root.create", "root.destroy"})) << "no part of it ever started";
}

TEST(Instantiate, ABuilderThatThrowsRunsNoCreationHooks) {
    Journal journal;
    Harness h;
    const Template half = MakeTemplate("Half", [&journal](GameObject& root) {
        root.Add<Probe>(&journal, "root");
        root.engine().Instantiate(Template{});  // a missing template: not a component's set-up check
    });
    EXPECT_THROW(h.engine().Instantiate(half), std::logic_error);
    EXPECT_TRUE(journal.empty()) << "the scope left by the error ran no OnCreate";
    // The next build runs only its own hooks.
    h.engine().CreateObject("Next").Add<Probe>(&journal, "next");
    EXPECT_EQ(journal, (Journal{"next.create", "next.enable"}));
}

TEST(Sequences, ASetUpErrorInAStepReachesTheCallerOfTick) {
    Harness h;
    const Template tower = MakeTemplate(
        "Tower", [](GameObject& root) { root.Add<Needy>().check = [](Needy& n) { n.NeedTarget(); }; });
    struct Spawner : Component {
        Template what;
        Routine Spawn() {
            co_await NextFrame{};
            engine().Instantiate(what);
        }
        Routine Fail() {
            co_await NextFrame{};
            throw std::runtime_error("an ordinary fault");
        }
    };
    Spawner& spawner = h.engine().CreateObject("Spawner").Add<Spawner>();
    spawner.what = tower;
    spawner.StartRoutine(spawner.Fail());
    spawner.StartRoutine(spawner.Spawn());
    try {
        h.Step();
        FAIL() << "the set-up error was swallowed";
    } catch (const SetupError& e) {
        EXPECT_EQ(e.field(), "target");
    }
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "an ordinary fault"))
        << "other faults stop only their sequence";
}

}  // namespace
}  // namespace reef
