/*
 * Checks how TComponent handles ownership, lookup by name and the designing state. Probe
 * components write their names to a log as they are destroyed, which makes the order of
 * destruction visible.
 */
#include "framework/core/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records its destruction so that the order can be checked.
class Probe : public TComponent {
public:
    Probe(TComponent* owner, std::string name, std::vector<std::string>& log)
        : TComponent(owner), log_(log)
    {
        SetName(name);
    }
    ~Probe() override { log_.push_back(Name()); }

private:
    std::vector<std::string>& log_;
};

TEST(Component, OwnerFreesItsComponentsLastCreatedFirst)
{
    std::vector<std::string> log;
    {
        TComponent owner(nullptr);
        new Probe(&owner, "First", log);
        auto* second = new Probe(&owner, "Second", log);
        new Probe(second, "Child", log);
        new Probe(&owner, "Third", log);
        EXPECT_EQ(owner.ComponentCount(), 3);
    }
    // The owner frees Third, then Second. Second logs itself in its own destructor body before the
    // TComponent base destructor frees Child, so Child follows it and First comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"Third", "Second", "Child", "First"}));
}

TEST(Component, DeletingAnOwnedComponentLeavesItsOwner)
{
    // Declared before owner so that it outlives it: B is still owned at the end and logs its name
    // when owner is destroyed.
    std::vector<std::string> log;
    TComponent owner(nullptr);
    auto* a = new Probe(&owner, "A", log);
    new Probe(&owner, "B", log);
    delete a;
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0)->Name(), "B");
}

TEST(Component, FindComponentIgnoresCase)
{
    std::vector<std::string> log;
    TComponent owner(nullptr);
    auto* lcd = new Probe(&owner, "LCD1", log);
    EXPECT_EQ(owner.FindComponent("lcd1"), lcd);
    EXPECT_EQ(owner.FindComponent("LCD2"), nullptr);
}

TEST(Component, DesigningStateReachesOwnedComponents)
{
    std::vector<std::string> log;
    TComponent owner(nullptr);
    auto* child = new Probe(&owner, "C", log);
    owner.SetDesigning(true);
    EXPECT_TRUE(child->IsDesigning());
    // Created after the call, so it must take the state from its owner on construction.
    auto* later = new Probe(&owner, "D", log);
    EXPECT_TRUE(later->IsDesigning());
}

}  // namespace
