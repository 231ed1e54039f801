// TSystemMenuItem: one command of our own in a window's system menu, with
// an optional separator line before and after it.
//
// The items are found by their command ids, never by position: the
// systems' menus differ (Windows has seven items, Wine nine). Each item
// takes an id of its own, below 0xF000 with the low four bits clear, as
// WM_SYSCOMMAND needs; the system menu reports a choice as WM_SYSCOMMAND
// with that id (IsCommand).
//
// The item keeps what it should look like; Apply brings a window's menu in
// line with it, Remove takes it out. A window made anew has a fresh menu:
// apply again then.
#pragma once

#include <windows.h>

#include <string>

class TSystemMenuItem {
public:
    TSystemMenuItem();
    TSystemMenuItem(const TSystemMenuItem&) = delete;
    TSystemMenuItem& operator=(const TSystemMenuItem&) = delete;
    ~TSystemMenuItem();

    UINT Command() const { return command_; }
    // Whether a WM_SYSCOMMAND's wParam is this item's.
    bool IsCommand(WPARAM sysCommand) const { return (sysCommand & 0xFFF0) == command_; }

    // "&" marks the access key.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value) { caption_ = value; }
    bool Checked() const { return checked_; }
    void SetChecked(bool value) { checked_ = value; }
    // The index in the menu at which the item (after its separator line
    // before, if any) goes; beyond the end, or negative, it goes last.
    int Position() const { return position_; }
    void SetPosition(int value) { position_ = value; }
    void SetSeparators(bool before, bool after)
    {
        separatorBefore_ = before;
        separatorAfter_ = after;
    }

    // Puts the item into the window's system menu as it is described now,
    // in place of what was there of it.
    void Apply(HWND hwnd) const;
    // Takes the item and its separator lines out of the window's menu.
    void Remove(HWND hwnd) const;
    // Only the check mark; nothing when the item is not in the menu.
    void ApplyChecked(HWND hwnd) const;

private:
    UINT command_;
    UINT separatorBeforeId_;
    UINT separatorAfterId_;
    std::string caption_;
    bool checked_ = false;
    int position_ = -1;
    bool separatorBefore_ = false;
    bool separatorAfter_ = false;
};
