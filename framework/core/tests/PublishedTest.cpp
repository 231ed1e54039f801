/*
 * Checks the registry of published classes, through which a class is found by name and its objects
 * are created, given property values and wired to handlers without naming their C++ type.
 * RegisterTestClasses publishes a small family of classes once for the whole process, and the
 * fixture calls it before each test. A typical test looks up a property, calls the setter for its
 * kind on an object and then reads the public member behind it. The registry is shared by the
 * tests; the fixture's root is new for each.
 */
#include "framework/core/Published.h"

#include "framework/core/Color.h"
#include "framework/core/PublishBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

enum TShape : unsigned char { shNone, shRound, shSquare };
// One bit per item, so a set is the OR of its items: bold and underlined is 1 | 4 = 5.
enum TStyleItem : unsigned { stBold = 1u << 0, stItalic = 1u << 1, stUnder = 1u << 2 };
using TStyles = unsigned;
using TValueEvent = std::function<void(TObject* Sender, int Value)>;

// A plain TObject and no component: it lives inside a widget and is reached through the widget's
// Look property.
class TLook : public TObject {
public:
    TColor color = clBlack;
    void SetColor(TColor v) { color = v; }
};

// Left out of RegisterTestClasses on purpose: the last test needs a type that is still unpublished
// to try a name already taken.
class TLookAlike : public TObject {};

// Carries properties of the different kinds. The members are public so that a test can compare
// them with what a published setter stored.
class TWidget : public TComponent {
public:
    using TComponent::TComponent;
    int left = 0;
    // Narrower than int, to show that the range check follows the type the setter takes.
    std::int16_t small = 0;
    TColor color = clWhite;
    bool visible = true;
    std::string caption;
    TShape shape = shNone;
    TStyles styles = 0;
    TWidget* buddy = nullptr;
    TLook look;
    TNotifyEvent OnClick;
    TValueEvent OnValue;

    void SetLeft(int v) { left = v; }
    void SetColor(TColor v) { color = v; }
    void SetVisible(bool v) { visible = v; }
    void SetCaption(const std::string& v) { caption = v; }
    void SetShape(TShape v) { shape = v; }
    void SetStyles(TStyles v) { styles = v; }
    void SetBuddy(TWidget* v) { buddy = v; }
    // Returns the member itself, so what is set through the published property lands in this
    // widget.
    TLook& Look() { return look; }
};

class TGadget : public TWidget {
public:
    using TWidget::TWidget;
    // Receives TGadget's own Caption property. As the inherited caption is a separate member, a
    // test can tell which of the two properties was used.
    std::string tip;
};

// A component unrelated to TWidget, for the cases where a reference or a field must refuse an
// object.
class TStranger : public TComponent {
public:
    using TComponent::TComponent;
};

class TRoot : public TComponent {
public:
    // Takes no owner, unlike the other components here, and the registry therefore reports that it
    // cannot create a TRoot.
    TRoot() : TComponent(nullptr) {}
    std::vector<std::string> log;
    TWidget* first = nullptr;
    // The cast is unchecked, so the sender must be a component; the tests pass a TWidget.
    void Clicked(TObject* Sender) { log.push_back("click " + static_cast<TComponent*>(Sender)->Name()); }
    void Valued(TObject*, int Value) { log.push_back("value " + std::to_string(Value)); }
};

// Both maps tie names to values and exist for the whole run, as does the registration that is
// given them.
const TIdentMap kShapes("TShape", {{"shNone", shNone}, {"shRound", shRound}, {"shSquare", shSquare}});
const TIdentMap kStyles("TStyles", {{"stBold", stBold}, {"stItalic", stItalic}, {"stUnder", stUnder}});

void RegisterTestClasses()
{
    // The initializer of a local static runs once, however often SetUp calls this. A second run
    // would throw, since publishing a type again is a logic_error.
    [[maybe_unused]] static const bool registered = [] {
        // Bases come before the classes derived from them: TComponent is published by this call,
        // then TWidget, then TGadget.
        RegisterCoreClasses();
        RegisterEventType<TValueEvent>("TValueEvent");
        TPublish<TLook>("TLook").Integer("Color", &TLook::SetColor, &ColorIdents());
        // A setter may be a member function, a lambda or, for an event, a pointer to the member.
        // The type of its value parameter sets the range an integer must fit.
        TPublish<TWidget, TComponent>("TWidget")
            .Integer("Left", &TWidget::SetLeft)
            .Integer("Small", [](TWidget& w, std::int16_t v) { w.small = v; })
            .Integer("Color", &TWidget::SetColor, &ColorIdents())
            .Boolean("Visible", &TWidget::SetVisible)
            .Text("Caption", &TWidget::SetCaption)
            .Enum("Shape", &TWidget::SetShape, kShapes)
            .Set("Styles", &TWidget::SetStyles, kStyles)
            .Component("Buddy", &TWidget::SetBuddy)
            .Object("Look", &TWidget::Look)
            .Event("OnClick", &TWidget::OnClick)
            .Event("OnValue", [](TWidget& w, TValueEvent e) { w.OnValue = std::move(e); });
        // Publishes Caption a second time, under the name TWidget already uses, to test which one
        // a lookup finds.
        TPublish<TGadget, TWidget>("TGadget")
            .Text("Caption", [](TGadget& g, const std::string& v) { g.tip = v; });
        TPublish<TStranger, TComponent>("TStranger");
        TPublish<TRoot, TComponent>("TRoot")
            .Field("first", &TRoot::first)
            .Handler("Clicked", &TRoot::Clicked)
            .Handler("Valued", &TRoot::Valued);
        return true;
    }();
}

class Published : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestClasses(); }

    const TPublishedProperty& Prop(const char* cls, const char* name)
    {
        const TPublishedClass* c = FindPublishedClass(cls);
        EXPECT_NE(c, nullptr);
        const TPublishedProperty* p = c ? c->FindProperty(name) : nullptr;
        // The ASSERT macros return without a value and cannot be used in a function that has a
        // result. The exception ends the test instead, before a null pointer is dereferenced.
        if (!p)
            throw std::runtime_error(std::string("no property ") + name);
        return *p;
    }

    TRoot root;
};

TEST_F(Published, FindsClassesAndInheritedPropertiesIgnoringCase)
{
    // The lookup ignores case, but Name() gives the spelling used at registration.
    const TPublishedClass* gadget = FindPublishedClass("tgadget");
    ASSERT_NE(gadget, nullptr);
    EXPECT_EQ(gadget->Name(), "TGadget");
    EXPECT_TRUE(gadget->InheritsFrom(*FindPublishedClass("TComponent")));
    EXPECT_FALSE(FindPublishedClass("TWidget")->InheritsFrom(*gadget));
    EXPECT_NE(gadget->FindProperty("LEFT"), nullptr);  // from TWidget
    EXPECT_NE(gadget->FindProperty("tag"), nullptr);   // from TComponent
    EXPECT_EQ(gadget->FindProperty("Nothing"), nullptr);
    EXPECT_EQ(FindPublishedClass("TNothing"), nullptr);

    // A derived class's property hides its base's of the same name.
    auto* g = static_cast<TGadget*>(gadget->Create(&root));
    gadget->FindProperty("Caption")->SetText(*g, "tip");
    EXPECT_EQ(g->tip, "tip");
    EXPECT_EQ(g->caption, "");
    EXPECT_EQ(g->Owner(), &root);
    EXPECT_EQ(PublishedClassOf(*g), gadget);
}

TEST_F(Published, IntegersAreCheckedAgainstTheSettersType)
{
    struct Case {
        const char* prop;
        std::int64_t value;
        bool hex;
        bool fits;
        // Compared only when fits is true; the 0 in a refused row is never looked at.
        std::int64_t stored;
    };
    // A hexadecimal value may fill the bits of the setter's type, a decimal one must lie in its
    // range. So 0xFFFF goes into the 16-bit Small as -1 while 40000 is above 32767 and refused,
    // and 4278190095, which is 0xFF00000F in decimal, is refused for Left. More bits than the type
    // has are refused even in hexadecimal: 0x1FFFFFFFF needs 33.
    const Case cases[] = {
        {"Left", 2147483647, false, true, 2147483647},
        {"Left", -2147483648LL, false, true, -2147483648LL},
        {"Left", 2147483648LL, false, false, 0},
        {"Left", 4278190095LL, false, false, 0},  // decimal is never a bit pattern
        {"Color", 0xFF00000F, true, true, clBtnFace},
        {"Color", 0x1FFFFFFFF, true, false, 0},
        {"Small", -32768, false, true, -32768},
        {"Small", 40000, false, false, 0},
        {"Small", 0xFFFF, true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prop) + " " + std::to_string(c.value));
        // A new widget for each row, so a value stored by one row cannot make a later one pass.
        TWidget w(nullptr);
        const TPublishedProperty& p = Prop("TWidget", c.prop);
        if (c.fits) {
            p.SetInteger(w, c.value, c.hex);
            const std::int64_t stored = std::string(c.prop) == "Left" ? w.left : std::string(c.prop) == "Color" ? w.color : w.small;
            EXPECT_EQ(stored, c.stored);
        } else {
            EXPECT_THROW(p.SetInteger(w, c.value, c.hex), Exception);
        }
    }
}

TEST_F(Published, IdentifiersEnumsAndSets)
{
    TWidget w(nullptr);
    const TPublishedProperty& color = Prop("TWidget", "Color");
    ASSERT_NE(color.Idents(), nullptr);
    EXPECT_EQ(color.Idents()->Find("CLNAVY"), clNavy);
    // The whole name must match: clNavy is only the start of clNavyBlue, and the answer is an
    // empty optional.
    EXPECT_EQ(color.Idents()->Find("clNavyBlue"), std::nullopt);

    const TPublishedProperty& shape = Prop("TWidget", "Shape");
    EXPECT_EQ(shape.Kind(), TPropertyKind::Enum);
    EXPECT_EQ(shape.Idents()->TypeName(), "TShape");
    // A name is set in two steps: Idents() turns it into its number, here 2, and SetOrdinal stores
    // that. Find's result is dereferenced unchecked, which needs a name the map holds.
    shape.SetOrdinal(w, *shape.Idents()->Find("shSquare"));
    EXPECT_EQ(w.shape, shSquare);

    const TPublishedProperty& styles = Prop("TWidget", "Styles");
    // The set goes in as one number, 1 | 4 = 5, and replaces the old value as a whole.
    styles.SetOrdinal(w, stBold | stUnder);
    EXPECT_EQ(w.styles, stBold | stUnder);

    // The wrong setter for the kind is a programming error, not a value error.
    EXPECT_THROW(shape.SetText(w, "x"), std::logic_error);
}

TEST_F(Published, ComponentReferencesMustBeOfTheClass)
{
    auto* w = new TWidget(&root);
    auto* gadget = new TGadget(&root);
    auto* stranger = new TStranger(&root);
    stranger->SetName("Stranger1");
    const TPublishedProperty& buddy = Prop("TWidget", "Buddy");
    // A TGadget is accepted because it derives from TWidget.
    buddy.SetComponent(*w, gadget);
    EXPECT_EQ(w->buddy, gadget);
    try {
        buddy.SetComponent(*w, stranger);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "needs a TWidget; Stranger1 is a TStranger");
    }
    // A refused reference leaves the earlier one in place; null is accepted and clears it.
    EXPECT_EQ(w->buddy, gadget);
    buddy.SetComponent(*w, nullptr);
    EXPECT_EQ(w->buddy, nullptr);
}

TEST_F(Published, HandlersBindToTheRootBySignature)
{
    const TPublishedClass& rootClass = *PublishedClassOf(root);
    auto* w = new TWidget(&root);
    w->SetName("W1");
    const TPublishedProperty& onClick = Prop("TWidget", "OnClick");
    const TPublishedProperty& onValue = Prop("TWidget", "OnValue");
    const TPublishedHandler* clicked = rootClass.FindHandler("CLICKED");
    const TPublishedHandler* valued = rootClass.FindHandler("Valued");
    ASSERT_NE(clicked, nullptr);
    ASSERT_NE(valued, nullptr);
    EXPECT_EQ(rootClass.FindHandler("Missing"), nullptr);

    // Equal signatures tell that a handler can serve an event. Clicked takes a sender alone and
    // Valued a sender and an int, so they do not fit each other's event.
    EXPECT_EQ(clicked->Signature(), onClick.Signature());
    EXPECT_EQ(valued->Signature(), onValue.Signature());
    EXPECT_NE(clicked->Signature(), onValue.Signature());
    EXPECT_EQ(EventTypeName(onClick.Signature()), "TNotifyEvent");
    EXPECT_EQ(EventTypeName(valued->Signature()), "TValueEvent");

    // Bind ties the method to this root and SetEvent stores the result in the widget. Raising
    // OnClick then runs root.Clicked, which logs the sender's name.
    onClick.SetEvent(*w, clicked->Bind(root));
    onValue.SetEvent(*w, valued->Bind(root));
    w->OnClick(w);
    w->OnValue(w, 42);
    EXPECT_EQ(root.log, (std::vector<std::string>{"click W1", "value 42"}));
}

TEST_F(Published, FieldsObjectsAndFactories)
{
    const TPublishedClass& rootClass = *PublishedClassOf(root);
    const auto fields = rootClass.Fields();
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]->ClassName(), "TWidget");
    EXPECT_FALSE(fields[0]->IsAssigned(root));
    auto* gadget = new TGadget(&root);
    // A field answers a wrong class with false, where a component property throws.
    EXPECT_FALSE(fields[0]->Assign(root, new TStranger(&root)));
    EXPECT_TRUE(fields[0]->Assign(root, gadget));
    EXPECT_EQ(root.first, gadget);
    EXPECT_TRUE(fields[0]->IsAssigned(root));

    TWidget w(nullptr);
    TObject* look = Prop("TWidget", "Look").ObjectOf(w);
    ASSERT_EQ(look, &w.look);
    // The pointer is a plain TObject*, so the class has to be found from the object's run-time
    // type.
    const TPublishedClass* lookClass = PublishedClassOf(*look);
    ASSERT_NE(lookClass, nullptr);
    lookClass->FindProperty("Color")->SetInteger(*look, clRed);
    EXPECT_EQ(w.look.color, clRed);

    // TLook is not a component and has no constructor that takes an owner.
    EXPECT_FALSE(lookClass->CanCreate());
    EXPECT_FALSE(rootClass.CanCreate());  // needs no owner
    EXPECT_TRUE(FindPublishedClass("TStranger")->CanCreate());
}

TEST_F(Published, RegisteringTwiceIsAProgrammingError)
{
    // SetUp has already published TStranger, so a new name does not help. TLookAlike is a new
    // type, but names are compared without case and "tlook" is taken by TLook.
    EXPECT_THROW(TPublish<TStranger>("TStranger2"), std::logic_error);  // same type
    EXPECT_THROW(TPublish<TLookAlike>("tlook"), std::logic_error);      // same name
}

}  // namespace
