// The component model.
//
//   TObject      root of every class with a virtual destructor; not copyable
//   TComponent   an owned, named object: its owner frees it
//   TNotifyEvent the plain event signature, bound to a handler
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

enum TComponentStateItem : unsigned {
    csLoading = 1u << 0,    // the layout is being read into it
    csDesigning = 1u << 1,  // placed in a visual designer (tests only)
    csDestroying = 1u << 2,
};
using TComponentState = unsigned;

// A component created with an owner belongs to it: the owner frees its
// components, last created first, when it is itself destroyed. Deleting an
// owned component early takes it out of its owner's list.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    virtual void SetName(const std::string& value) { name_ = value; }
    std::intptr_t Tag = 0;

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(static_cast<std::size_t>(index)); }
    // The owned component of that name (case-insensitive), or nullptr.
    TComponent* FindComponent(const std::string& name) const;

    TComponentState ComponentState() const { return state_; }
    bool IsDesigning() const { return (state_ & csDesigning) != 0; }
    bool IsLoading() const { return (state_ & csLoading) != 0; }
    // Sets or clears the designing state of this component and of every
    // component it owns.
    void SetDesigning(bool value);
    void SetLoading(bool value);

    // Called once the whole layout has been read.
    virtual void Loaded();

    // Frees every owned component, last created first.
    void DestroyComponents();

private:
    void InsertComponent(TComponent* c) { components_.push_back(c); }
    void RemoveComponent(TComponent* c);

    TComponent* owner_;
    std::string name_;
    std::vector<TComponent*> components_;  // owned
    TComponentState state_ = 0;
};
