// Loading a form layout (framework/LayoutReader.h for the text) into a form.
//
// The layout's top block is the form itself: its class must be the form's
// published class, its name becomes the form's Name. Every block inside it
// is a new component of the named class, owned by the form and placed in
// the component whose block holds it (a control in a windowed control, a
// menu item in its menu or item); a component that has no way of being
// placed belongs in the form's own block. Each component is made, named,
// placed, then gets its properties in the layout's order, then its
// children. A component that the form publishes as a field is stored
// there. A reference to a component not made yet (PopupMenu = PopupMenu1
// above the menu's block) is set once all components exist. Events bind to
// the form's handlers of that name and signature.
//
// Every component, the form included, carries csLoading until the whole
// tree is there; then each, the form first and the rest in the order they
// were made, loses it and gets Loaded(). A property the layout leaves out
// keeps the value the component's constructor gave it.
//
// Whatever the layout names and the program does not know (class, property,
// identifier, component, handler), a value that does not fit, a field of the
// form left without its component: ELayoutError naming the line and the
// component path (frmMainTimer.pnlTop.LCD1). The components made before
// the error stay owned by the form and go with it.
#pragma once

#include "framework/core/Component.h"
#include "framework/core/LayoutReader.h"

#include <string>
#include <string_view>

// Registers the framework's published classes; the loader calls it, and so
// does every other library's registration before its own classes.
void RegisterFrameworkClasses();

void LoadLayoutText(TComponent& root, std::string_view text, const std::string& sourceName);
// The layout stored as an RCDATA resource of the program under that name;
// errors name the resource as their source.
void LoadLayoutResource(TComponent& root, const std::string& resourceName);
