// What the framework's published classes share with the registrations of
// other libraries' controls (lcd/LCD99Publish.cpp):
//
//   AlignIdents, AnchorIdents, CursorIdents   names of TAlign, TAnchors, TCursor
//   PublishMouseEvents                        OnClick ... OnMouseUp of a control
//   PublishHintMenuVisible                    ParentShowHint, PopupMenu,
//                                             ShowHint, Visible of a control
//
// TControl itself publishes only Left, Top, Width, Height, Cursor and Hint;
// each control class publishes the rest of what it shows, as in Delphi.
#pragma once

#include "framework/Control.h"
#include "framework/PopupMenu.h"
#include "framework/core/PublishBuilder.h"

const TIdentMap& AlignIdents();
const TIdentMap& AnchorIdents();
const TIdentMap& CursorIdents();

template <class T, class B>
TPublish<T, B>& PublishMouseEvents(TPublish<T, B>& p)
{
    return p.Event("OnClick", &TControl::OnClick)
        .Event("OnDblClick", &TControl::OnDblClick)
        .Event("OnMouseDown", &TControl::OnMouseDown)
        .Event("OnMouseMove", &TControl::OnMouseMove)
        .Event("OnMouseUp", &TControl::OnMouseUp);
}

template <class T, class B>
TPublish<T, B>& PublishHintMenuVisible(TPublish<T, B>& p)
{
    return p.Boolean("ParentShowHint", &TControl::SetParentShowHint)
        .Component("PopupMenu", &TControl::SetPopupMenu)
        .Boolean("ShowHint", &TControl::SetShowHint)
        .Boolean("Visible", &TControl::SetVisible);
}

// The parts of RegisterFrameworkClasses, in this order.
void RegisterComponentClasses();  // PublishComponents.cpp: timer, image list, menus, dialog, manifest
void RegisterControlClasses();    // PublishControls.cpp: controls and the form
