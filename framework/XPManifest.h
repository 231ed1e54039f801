// TXPManifest: stands for the program's manifest in a form layout. The
// manifest itself is a resource of the program, which asks Windows for the
// themed common controls; the component does nothing at run time.
#pragma once

#include "framework/core/Component.h"

class TXPManifest : public TComponent {
public:
    using TComponent::TComponent;
};
