// Message hooks: how a component extends a windowed control it does not
// derive from (a caption button on its form, a system-menu item, the
// application's handling of its main form).
//
//   TMessageHook    what a hook does: a message filter and a creation notice
//   TMessageChain   the rest of the chain, for a hook that works after it
//   THookHandle     owns one hook on one control; removes it when destroyed
//   THookList       the hooks a control holds (TWinControl has one)
//
// Adding a hook (TWinControl::AddMessageHook) gives a handle; the hook stays
// on the control for as long as the handle lives:
//
//   buttonHook_ = form->AddMessageHook({
//       .OnMessage = [this](TMessage& m, const TMessageChain& next) {
//           switch (m.Msg) {
//           case WM_NCHITTEST:                    // take it over our button
//               if (!OverButton(m.LParam)) return false;
//               m.Result = HTBORDER;
//               return true;
//           case WM_NCPAINT:                      // draw after the frame
//               next(m);
//               DrawButton();
//               return true;
//           }
//           return false;                         // pass everything else on
//       },
//       .OnCreated = [this] { AddSystemMenuItem(); },
//   });
//
// The rules:
// - Hooks see every message of the control's window (and what Perform
//   sends), first added first, before the control's own WndProc, inside the
//   window procedure's exception guard: an exception from a hook is shown
//   and the message ends there.
// - OnMessage returns true when it took the message (Message.Result is then
//   what the window procedure returns) and false to pass it on to the next
//   hook and finally to WndProc. A hook that must work after the default
//   handling calls next(Message), which runs the remaining hooks and WndProc
//   and fills Message.Result, and then returns true (the chain does not run
//   twice even if it returns false).
// - Hooks belong to the control object, not to its window: they stay when
//   the window is destroyed and made again (RecreateWnd). OnCreated runs each
//   time the window has been made, its child windows included; WM_DESTROY,
//   which every hook sees, says that the window is going, also when the
//   system destroys it with its owner.
// - The handle is the registration: destroying it, assigning to it or
//   calling Reset removes the hook. That is safe at any time: while the hooks
//   are running (a hook removing itself or another), while the window is
//   being destroyed, and after the control is gone (then it does nothing),
//   so a component may be freed before or after the form it hooks. A hook
//   removed while the chain runs gets no further messages, and its functions
//   are kept until the chain has finished with them.
// - A hook added while the chain runs sees the next message.
// - A hook must not free the control it is on from inside its own dispatch.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "framework/ControlTypes.h"

class THookList;

class TMessageChain {
public:
    // Runs the rest of the chain on the message now.
    void operator()(TMessage& Message) const;

private:
    friend class THookList;
    TMessageChain(THookList& list, std::size_t next, std::size_t end, bool& called)
        : list_(list), next_(next), end_(end), called_(called)
    {
    }

    THookList& list_;
    std::size_t next_;  // the hook it goes on with
    std::size_t end_;   // the hooks there were when the message came
    bool& called_;
};

// Either member may be left out (designated initializers suit it).
struct TMessageHook {
    std::function<bool(TMessage& Message, const TMessageChain& Next)> OnMessage{};
    std::function<void()> OnCreated{};
};

class THookHandle {
public:
    THookHandle() = default;
    THookHandle(THookHandle&& other) noexcept = default;
    THookHandle& operator=(THookHandle&& other) noexcept;
    THookHandle(const THookHandle&) = delete;
    THookHandle& operator=(const THookHandle&) = delete;
    ~THookHandle() { Reset(); }

    // Takes the hook off its control; nothing when it is off already.
    void Reset() noexcept;
    // Whether the hook is on a control that still exists.
    bool Active() const;

private:
    friend class THookList;
    struct Node;
    explicit THookHandle(std::shared_ptr<Node> node) : node_(std::move(node)) {}

    std::shared_ptr<Node> node_;
};

class THookList {
public:
    // last: what a message comes to when no hook took it (the control's
    // WndProc).
    explicit THookList(std::function<void(TMessage& Message)> last) : last_(std::move(last)) {}
    THookList(const THookList&) = delete;
    THookList& operator=(const THookList&) = delete;
    // Every handle loses its hook.
    ~THookList();

    [[nodiscard]] THookHandle Add(TMessageHook hook);
    // Runs the message through the hooks and then, unless one took it, last.
    void Dispatch(TMessage& Message) { Run(0, nodes_.size(), Message); }
    // Raises every hook's OnCreated.
    void NotifyCreated();

private:
    friend class TMessageChain;
    friend class THookHandle;
    using Node = THookHandle::Node;

    class Walk;

    void Run(std::size_t from, std::size_t end, TMessage& Message);
    void Remove(Node* node);

    std::function<void(TMessage& Message)> last_;
    std::vector<std::shared_ptr<Node>> nodes_;  // shared with the handles
    int walking_ = 0;       // walks running now, nested ones included
    bool removed_ = false;  // a node was removed during a walk: sweep after
};
