#include "pack/CaptionBar/FormHook.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The hooks of each form, in the order they were installed. Keyed by the
// form's address only: no form is touched through it.
std::map<const TForm*, std::vector<TFormHook*>>& Hooks()
{
    static std::map<const TForm*, std::vector<TFormHook*>> hooks;
    return hooks;
}

unsigned long long g_nextSerial = 1;

}  // namespace

TFormHook::TFormHook(TForm& form, THandler handler)
    : form_(form), handler_(std::move(handler)), serial_(g_nextSerial++)
{
    if (form.HandleAllocated())
        window_ = form.Handle();
    Hooks()[&form].push_back(this);
}

TFormHook::~TFormHook()
{
    *alive_ = false;
    auto it = Hooks().find(&form_);
    if (it == Hooks().end())
        return;
    std::erase(it->second, this);
    if (it->second.empty())
        Hooks().erase(it);
}

bool TFormHook::Run(TMessage& Message)
{
    if (Message.Msg == WM_CREATE)
        window_ = form_.Handle();
    // The handler may free this hook: it runs from a copy, and nothing of
    // the hook is touched afterwards unless it is still there.
    const std::shared_ptr<bool> alive = alive_;
    const THandler handler = handler_;
    const bool taken = handler && handler(Message);
    if (*alive && Message.Msg == WM_NCDESTROY)
        window_ = nullptr;
    return taken;
}

bool TFormHook::Dispatch(TForm& form, TMessage& Message)
{
    auto it = Hooks().find(&form);
    if (it == Hooks().end())
        return false;
    // A handler may install or remove hooks: walk a copy, by serial number,
    // and skip whatever has gone meanwhile.
    std::vector<std::pair<unsigned long long, TFormHook*>> snapshot;
    for (TFormHook* h : it->second)
        snapshot.emplace_back(h->serial_, h);
    for (const auto& [serial, hook] : snapshot) {
        auto live = Hooks().find(&form);
        if (live == Hooks().end())
            return false;
        const auto& list = live->second;
        const bool present = std::any_of(list.begin(), list.end(), [&](const TFormHook* h) {
            return h == hook && h->serial_ == serial;
        });
        if (present && hook->Run(Message))
            return true;
    }
    return false;
}
