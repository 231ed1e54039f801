#include "framework/MessageHook.h"

#include <algorithm>

#include "framework/Dispatch.h"

struct THookHandle::Node {
    TMessageHook hook;
    THookList* list = nullptr;  // not owned; null once the hook is off
};

// Counts the walks over the nodes, nested ones included: nodes removed
// during a walk are only marked, and the last walk to end sweeps them out,
// when no hook of theirs is running any more.
class THookList::Walk {
public:
    explicit Walk(THookList& list) : list_(list) { ++list_.walking_; }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    ~Walk()
    {
        if (--list_.walking_ > 0 || !list_.removed_)
            return;
        list_.removed_ = false;
        std::vector<std::shared_ptr<Node>> kept;
        std::vector<std::shared_ptr<Node>> gone;
        for (auto& node : list_.nodes_)
            (node->list ? kept : gone).push_back(std::move(node));
        list_.nodes_ = std::move(kept);
        // The hooks' functions may own handles of their own: they go last,
        // with the list whole again.
    }

private:
    THookList& list_;
};

void TMessageChain::operator()(TMessage& Message) const
{
    called_ = true;
    list_.Run(next_, end_, Message);
}

THookHandle& THookHandle::operator=(THookHandle&& other) noexcept
{
    if (this != &other) {
        Reset();
        node_ = std::move(other.node_);
    }
    return *this;
}

void THookHandle::Reset() noexcept
{
    if (!node_)
        return;
    if (node_->list)
        node_->list->Remove(node_.get());
    node_.reset();
}

bool THookHandle::Active() const
{
    return node_ && node_->list;
}

THookList::~THookList()
{
    for (const auto& node : nodes_)
        node->list = nullptr;
}

THookHandle THookList::Add(TMessageHook hook)
{
    auto node = std::make_shared<Node>();
    node->hook = std::move(hook);
    node->list = this;
    nodes_.push_back(node);
    return THookHandle(std::move(node));
}

void THookList::Remove(Node* node)
{
    node->list = nullptr;
    if (walking_ > 0) {
        removed_ = true;
        return;
    }
    const auto it = std::find_if(nodes_.begin(), nodes_.end(), [node](const auto& n) { return n.get() == node; });
    if (it == nodes_.end())
        return;
    const std::shared_ptr<Node> gone = std::move(*it);
    nodes_.erase(it);
}

void THookList::Run(std::size_t from, std::size_t end, TMessage& Message)
{
    const Walk walk(*this);
    for (std::size_t i = from; i < end; ++i) {
        // Nodes stay in place while a walk runs, whatever the hooks add or
        // remove.
        Node* node = nodes_[i].get();
        if (!node->list || !node->hook.OnMessage)
            continue;
        bool called = false;
        const TMessageChain next(*this, i + 1, end, called);
        if (node->hook.OnMessage(Message, next) || called)
            return;
    }
    last_(Message);
}

void THookList::NotifyCreated()
{
    const Walk walk(*this);
    const std::size_t end = nodes_.size();
    for (std::size_t i = 0; i < end; ++i) {
        Node* node = nodes_[i].get();
        // One failing hook neither stops the others nor undoes the window.
        if (node->list && node->hook.OnCreated)
            GuardedCall([node] { node->hook.OnCreated(); });
    }
}
