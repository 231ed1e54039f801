#include "framework/core/Component.h"

#include "framework/core/Names.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner)
{
    if (owner_) {
        owner_->InsertComponent(this);
        state_ = owner_->state_ & csDesigning;
    }
}

TComponent::~TComponent()
{
    state_ |= csDestroying;
    DestroyComponents();
    if (owner_)
        owner_->RemoveComponent(this);
}

void TComponent::DestroyComponents()
{
    while (!components_.empty()) {
        TComponent* last = components_.back();
        last->owner_ = nullptr;
        components_.pop_back();
        delete last;
    }
}

void TComponent::RemoveComponent(TComponent* c)
{
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it != components_.end())
        components_.erase(it);
}

TComponent* TComponent::FindComponent(const std::string& name) const
{
    for (TComponent* c : components_)
        if (SameName(c->Name(), name))
            return c;
    return nullptr;
}

void TComponent::SetDesigning(bool value)
{
    state_ = value ? (state_ | csDesigning) : (state_ & ~csDesigning);
    for (TComponent* c : components_)
        c->SetDesigning(value);
}

void TComponent::SetLoading(bool value)
{
    state_ = value ? (state_ | csLoading) : (state_ & ~csLoading);
}

void TComponent::Loaded()
{
}
