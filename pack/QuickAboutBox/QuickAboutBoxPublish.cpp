/*
 * Publishes the about box, its gradient and its words under the names that layouts use, tying each
 * property name to a setter or to a settings object. It all happens in the initializer of one
 * static, so the first call does the work and later calls find it done.
 */
#include "pack/QuickAboutBox/QuickAboutBoxPublish.h"

#include <string>

#include "framework/LayoutLoader.h"
#include "framework/core/PublishBuilder.h"
#include "pack/QuickAboutBox/QuickAboutBox.h"

void RegisterQuickAboutBoxClasses()
{
    // If the initializer throws, the static stays uninitialized and the next call runs it again.
    [[maybe_unused]] static const bool registered = [] {
        RegisterFrameworkClasses();
        // Static, so the map is still there when a layout is loaded after this call has returned.
        static const TIdentMap directions("TacGradientDirection", {
            {"gdHorizontal", gdHorizontal},
            {"gdVertical", gdVertical},
        });
        TPublish<TacGradientBackground>("TacGradientBackground")
            .Integer("Color1", [](TacGradientBackground& g, TColor v) { g.Color1 = v; }, &ColorIdents())
            .Integer("Color2", [](TacGradientBackground& g, TColor v) { g.Color2 = v; }, &ColorIdents())
            .Enum("Direction", [](TacGradientBackground& g, TacGradientDirection v) { g.Direction = v; }, directions);
        TPublish<TacAboutLocalization>("TacAboutLocalization")
            .Text("stAbout", [](TacAboutLocalization& l, const std::string& v) { l.stAbout = v; })
            .Text("stOK", [](TacAboutLocalization& l, const std::string& v) { l.stOK = v; });
        // Icon goes through SetIcon, which throws for a name the program has no icon for.
        // GradientBackground and Localization give pointers to members of the component, which
        // keeps owning them.
        TPublish<TacQuickAboutBox, TComponent>("TacQuickAboutBox")
            .Text("Caption", &TacQuickAboutBox::SetCaption)
            .Integer("Width", &TacQuickAboutBox::SetWidth)
            .Image("Icon", &TacQuickAboutBox::SetIcon)
            .Boolean("ShowFrames", &TacQuickAboutBox::SetShowFrames)
            .Integer("DescriptionColor", &TacQuickAboutBox::SetDescriptionColor, &ColorIdents())
            .Object("GradientBackground", &TacQuickAboutBox::GradientBackground)
            .Object("Localization", &TacQuickAboutBox::Localization)
            .Text("Copyright", &TacQuickAboutBox::SetCopyright)
            .Text("Description", &TacQuickAboutBox::SetDescription)
            .Text("EMail", &TacQuickAboutBox::SetEMail)
            .Text("WebSite", &TacQuickAboutBox::SetWebSite);
        return true;
    }();
}
