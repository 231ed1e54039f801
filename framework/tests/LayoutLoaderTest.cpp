#include "framework/LayoutLoader.h"

#include <gtest/gtest.h>

#include "framework/CustomControl.h"
#include "framework/ImageList.h"
#include "framework/PublishFramework.h"
#include "framework/core/PublishBuilder.h"
#include "framework/core/Published.h"
#include "framework/Timer.h"

#include <string>
#include <vector>

namespace {

enum TShape : unsigned char { shNone, shRound, shSquare };
enum TStyleItem : unsigned { stBold = 1u << 0, stItalic = 1u << 1, stUnder = 1u << 2 };

class TInner : public TObject {
public:
    int depth = 0;
};

class TLook : public TObject {
public:
    TColor colour = clBlack;
    TInner inner;
};

// Where the components' Loaded calls are logged, while a test wants them.
std::vector<std::string>* loadedLog = nullptr;

// Records every property write, with whether it came while loading.
class TProbe : public TComponent {
public:
    explicit TProbe(TComponent* AOwner) : TComponent(AOwner) {}

    int number = 1;  // initial values the layout may leave alone
    TColor colour = clWhite;
    TColor pattern = clWhite;
    std::string caption = "initial";
    bool flag = false;
    TShape shape = shRound;
    unsigned styles = stItalic;
    TProbe* buddy = nullptr;
    std::string picture;
    TLook look;
    TNotifyEvent OnPing;
    TMouseEvent OnPoke;

    std::vector<std::string> writes;  // "Name" or "Name (loading)"

    void Note(const char* what) { writes.push_back(std::string(what) + (IsLoading() ? " (loading)" : "")); }
    void Loaded() override
    {
        if (loadedLog)
            loadedLog->push_back(Name() + (IsLoading() ? " (loading)" : ""));
    }
};

// The form of the tests: a windowed control, so that controls go into it.
class TProbeRoot : public TWinControl {
public:
    TProbeRoot() : TWinControl(nullptr) {}
    TProbe* Probe1 = nullptr;
    TTimer* Timer1 = nullptr;
    std::vector<std::string> log;

    void Pinged(TObject* Sender) { log.push_back("ping " + static_cast<TComponent*>(Sender)->Name()); }
    void Poked(TObject*, TMouseButton Button, TShiftState, int X, int Y)
    {
        log.push_back("poke " + std::to_string(Button) + " " + std::to_string(X) + "," + std::to_string(Y));
    }
    void Loaded() override
    {
        TWinControl::Loaded();
        if (loadedLog)
            loadedLog->push_back(Name() + (Probe1 && Probe1->IsLoading() ? ", Probe1 (loading)" : ""));
    }
};

// A root with a field that no layout here fills.
class TNeedyRoot : public TWinControl {
public:
    TNeedyRoot() : TWinControl(nullptr) {}
    TProbe* Missing = nullptr;
};

void RegisterProbeClasses()
{
    [[maybe_unused]] static const bool registered = [] {
        RegisterFrameworkClasses();
        static const TIdentMap shapes("TShape", {{"shNone", shNone}, {"shRound", shRound}, {"shSquare", shSquare}});
        static const TIdentMap styles("TStyles", {{"stBold", stBold}, {"stItalic", stItalic}, {"stUnder", stUnder}});
        TPublish<TInner>("TInner").Integer("Depth", [](TInner& i, int v) { i.depth = v; });
        TPublish<TLook>("TLook")
            .Integer("Colour", [](TLook& l, TColor v) { l.colour = v; }, &ColorIdents())
            .Object("Inner", [](TLook& l) { return &l.inner; });
        TPublish<TProbe, TComponent>("TProbe")
            .Integer("Number", [](TProbe& p, int v) { p.number = v; p.Note("Number"); })
            .Integer("Colour", [](TProbe& p, TColor v) { p.colour = v; p.Note("Colour"); }, &ColorIdents())
            .Integer("Pattern", [](TProbe& p, TColor v) { p.pattern = v; })
            .Text("Caption", [](TProbe& p, const std::string& v) { p.caption = v; p.Note("Caption"); })
            .Boolean("Flag", [](TProbe& p, bool v) { p.flag = v; })
            .Enum("Shape", [](TProbe& p, TShape v) { p.shape = v; }, shapes)
            .Set("Styles", [](TProbe& p, unsigned v) { p.styles = v; }, styles)
            .Component("Buddy", [](TProbe& p, TProbe* v) { p.buddy = v; p.Note("Buddy"); })
            .Image("Picture", [](TProbe& p, const std::string& v) { p.picture = v; })
            .Object("Look", [](TProbe& p) -> TLook& { return p.look; })
            .Event("OnPing", &TProbe::OnPing)
            .Event("OnPoke", &TProbe::OnPoke);
        TPublish<TProbeRoot, TWinControl>("TProbeRoot")
            .Field("Probe1", &TProbeRoot::Probe1)
            .Field("Timer1", &TProbeRoot::Timer1)
            .Handler("Pinged", &TProbeRoot::Pinged)
            .Handler("Poked", &TProbeRoot::Poked);
        TPublish<TNeedyRoot, TWinControl>("TNeedyRoot").Field("Missing", &TNeedyRoot::Missing);
        return true;
    }();
}

class LayoutLoader : public ::testing::Test {
protected:
    void SetUp() override { RegisterProbeClasses(); }

    TProbe& Probe(const char* name) { return *dynamic_cast<TProbe*>(root.FindComponent(name)); }

    // Checks the probe layout as read into root.
    void ExpectProbeLayout()
    {
        EXPECT_EQ(root.Name(), "frmProbe");
        EXPECT_EQ(root.Tag, -7);
        ASSERT_NE(root.Probe1, nullptr);
        TProbe& p1 = *root.Probe1;
        EXPECT_EQ(p1.Name(), "Probe1");
        EXPECT_EQ(p1.Owner(), &root);
        EXPECT_EQ(p1.number, -12);
        EXPECT_EQ(p1.colour, clNavy);
        EXPECT_EQ(p1.pattern, clBtnFace);
        EXPECT_EQ(p1.caption, "Caf\xC3\xA9 \"probe\"");
        EXPECT_TRUE(p1.flag);
        EXPECT_EQ(p1.shape, shSquare);
        EXPECT_EQ(p1.styles, stBold | stUnder);
        EXPECT_EQ(p1.buddy, &Probe("Probe2"));
        EXPECT_EQ(p1.picture, "STRIP16");
        EXPECT_EQ(p1.look.colour, clRed);
        EXPECT_EQ(p1.look.inner.depth, 3);
        ASSERT_TRUE(p1.OnPing);
        ASSERT_TRUE(p1.OnPoke);
        p1.OnPing(&p1);
        p1.OnPoke(&p1, mbRight, 0, 4, 5);

        TProbe& p2 = Probe("Probe2");
        EXPECT_EQ(p2.buddy, &p1);
        EXPECT_EQ(p2.number, 1);  // left out: the constructor's value
        EXPECT_EQ(p2.shape, shRound);
        EXPECT_EQ(p2.styles, stItalic);

        auto* box = dynamic_cast<TCustomControl*>(root.FindComponent("Box1"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Parent(), &root);
        EXPECT_EQ(box->Left(), 10);
        EXPECT_EQ(box->Top(), 20);
        EXPECT_EQ(box->Width(), 30);
        EXPECT_EQ(box->Height(), 40);
        EXPECT_EQ(box->Cursor(), crHandPoint);
        EXPECT_EQ(box->Hint(), "box");
        auto* inner = dynamic_cast<TControl*>(root.FindComponent("Inner1"));
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner->Parent(), box);
        EXPECT_EQ(inner->Owner(), &root);

        ASSERT_NE(root.Timer1, nullptr);
        EXPECT_FALSE(root.Timer1->Enabled());
        EXPECT_EQ(root.Timer1->Interval(), 250u);
        ASSERT_TRUE(root.Timer1->OnTimer);
        root.Timer1->OnTimer(root.Timer1);

        auto* images = dynamic_cast<TImageList*>(root.FindComponent("ImageList1"));
        ASSERT_NE(images, nullptr);
        EXPECT_EQ(images->Count(), 3);

        EXPECT_EQ(root.log, (std::vector<std::string>{"ping Probe1", "poke 1 4,5", "ping Timer1"}));
        for (int i = 0; i < root.ComponentCount(); ++i)
            EXPECT_FALSE(root.Components(i)->IsLoading()) << root.Components(i)->Name();
        EXPECT_FALSE(root.IsLoading());
    }

    TProbeRoot root;
};

std::string ProbeText()
{
    HRSRC info = FindResourceW(nullptr, L"PROBELAYOUT", RT_RCDATA);
    return std::string(static_cast<const char*>(LockResource(LoadResource(nullptr, info))), SizeofResource(nullptr, info));
}

TEST_F(LayoutLoader, ReadsEveryKindOfValueFromText)
{
    LoadLayoutText(root, ProbeText(), "Probe.layout");
    ExpectProbeLayout();
}

TEST_F(LayoutLoader, ReadsTheSameFromTheResource)
{
    LoadLayoutResource(root, "PROBELAYOUT");
    ExpectProbeLayout();
}

TEST_F(LayoutLoader, SetsInTheLayoutsOrderWhileLoadingThenCallsLoaded)
{
    std::vector<std::string> loaded;
    loadedLog = &loaded;
    LoadLayoutText(root,
                   "TProbeRoot r {\n"
                   "  TProbe Probe1 { Caption = \"a\" Buddy = Later Number = 2 Colour = clRed }\n"
                   "  TProbe Later { }\n"
                   "  TTimer Timer1 { }\n"
                   "}\n",
                   "order");
    loadedLog = nullptr;
    // The forward reference is set once Later exists, after the other writes.
    EXPECT_EQ(root.Probe1->writes,
              (std::vector<std::string>{"Caption (loading)", "Number (loading)", "Colour (loading)", "Buddy (loading)"}));
    // The form first, while the rest still load; then the others as made.
    EXPECT_EQ(loaded, (std::vector<std::string>{"r, Probe1 (loading)", "Probe1", "Later"}));
}

TEST_F(LayoutLoader, MissingResourceIsAnError)
{
    try {
        LoadLayoutResource(root, "NOSUCHLAYOUT");
        FAIL() << "no error";
    } catch (const ELayoutError& e) {
        EXPECT_EQ(e.Message(), "NOSUCHLAYOUT: no layout resource NOSUCHLAYOUT in the program");
    }
}

TEST_F(LayoutLoader, ErrorsNameTheLineAndThePath)
{
    struct Case {
        const char* body;  // inside "TProbeRoot r {\n" ... "}"; line 1 is the root's
        int line;
        const char* path;
        const char* what;
    };
    const Case cases[] = {
        {"TProbe Probe1 {}\nTTimer Timer1 {}\nTNothing x {}\n", 4, "r.x", "unknown class TNothing"},
        {"TProbe Probe1 {\n  Numbr = 1\n}\nTTimer Timer1 {}\n", 3, "r.Probe1", "unknown property Numbr of TProbe"},
        {"TProbe Probe1 {\n  Look.Colr = 1\n}\nTTimer Timer1 {}\n", 3, "r.Probe1", "unknown property Look.Colr: TLook has no Colr"},
        {"TProbe Probe1 {\n  Number.Depth = 1\n}\nTTimer Timer1 {}\n", 3, "r.Probe1", "Number has no properties of its own"},
        {"TProbe Probe1 {\n  Look = 1\n}\nTTimer Timer1 {}\n", 3, "r.Probe1", "Look has properties of its own"},
        {"TProbe Probe1 {\n  Shape = shOval\n}\nTTimer Timer1 {}\n", 3, "r.Probe1", "unknown identifier shOval for Shape (a TShape)"},
        {"TProbe Probe1 {\n  Styles = [stBold, stWide]\n}\nTTimer Timer1 {}\n", 3, "r.Probe1", "unknown identifier stWide for Styles"},
        {"TProbe Probe1 {\n  Colour = clNavyBlue\n}\nTTimer Timer1 {}\n", 3, "r.Probe1", "unknown identifier clNavyBlue for Colour (a TColor)"},
        {"TProbe Probe1 {\n  Number = clNavy\n}\nTTimer Timer1 {}\n", 3, "r.Probe1", "Number takes an integer, not the identifier clNavy"},
        {"TProbe Probe1 {\n  Caption = 1\n}\nTTimer Timer1 {}\n", 3, "r.Probe1", "Caption takes a text, not an integer"},
        {"TProbe Probe1 {\n  Flag = \"yes\"\n}\nTTimer Timer1 {}\n", 3, "r.Probe1", "Flag takes a boolean, not a text"},
        {"TProbe Probe1 {\n  Picture = \"STRIP16\"\n}\nTTimer Timer1 {}\n", 3, "r.Probe1", "Picture takes an image, not a text"},
        {"TProbe Probe1 {\n  Number = 2147483648\n}\nTTimer Timer1 {}\n", 3, "r.Probe1", "Number: value out of range"},
        {"TProbe Probe1 {}\nTTimer Timer1 {\n  Interval = -1\n}\n", 4, "r.Timer1", "Interval: value out of range (0 to 4294967295)"},
        {"TProbe Probe1 {\n  Buddy = Nobody\n}\nTTimer Timer1 {}\n", 3, "r.Probe1", "unknown component Nobody for Buddy"},
        {"TProbe Probe1 {\n  Buddy = Timer1\n}\nTTimer Timer1 {}\n", 3, "r.Probe1", "Buddy: needs a TProbe; Timer1 is a TTimer"},
        {"TProbe Probe1 {\n  OnPing = Pong\n}\nTTimer Timer1 {}\n", 3, "r.Probe1", "the form has no handler Pong"},
        {"TProbe Probe1 {\n  OnPing = Poked\n}\nTTimer Timer1 {}\n", 3, "r.Probe1", "handler Poked is a TMouseEvent; OnPing takes a TNotifyEvent"},
        {"TProbe Probe1 {}\nTTimer Timer1 {}\nTProbe probe1 {}\n", 4, "r.probe1", "a component named probe1 exists already"},
        {"TProbe Probe1 {}\nTTimer Timer1 {}\nTProbe R {}\n", 4, "r.R", "a component named R exists already"},
        {"TTimer Probe1 {}\nTTimer Timer1 {}\n", 2, "r.Probe1", "the form's field Probe1 holds a TProbe, not a TTimer"},
        {"TProbe Probe1 {}\nTTimer Timer1 {\n  TTimer Timer2 {}\n}\n", 4, "r.Timer1.Timer2", "a TTimer belongs in the form's own block, not inside Timer1"},
        {"TProbe Probe1 {}\nTTimer Timer1 {}\nTProbe P3 {\n  TCustomControl Box {}\n}\n", 5, "r.P3.Box", "a TCustomControl cannot be placed inside P3 (a TProbe)"},
        {"TProbe Probe1 {}\n", 1, "r", "the layout has no component for the form's field Timer1"},
        {"TProbe Probe1 {\n  Number = \n}\n", 4, "r.Probe1", "expected a value for Number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        TProbeRoot fresh;
        try {
            LoadLayoutText(fresh, std::string("TProbeRoot r {\n") + c.body + "}\n", "Errors.layout");
            ADD_FAILURE() << "no error";
        } catch (const ELayoutError& e) {
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_EQ(e.Path(), c.path);
            EXPECT_NE(e.What().find(c.what), std::string::npos) << e.What();
            EXPECT_EQ(e.Source(), "Errors.layout");
        }
        EXPECT_FALSE(fresh.IsLoading());
        for (int i = 0; i < fresh.ComponentCount(); ++i)
            EXPECT_FALSE(fresh.Components(i)->IsLoading());
    }
}

TEST_F(LayoutLoader, TheRootMustBeOfThePublishedClass)
{
    try {
        LoadLayoutText(root, "TNeedyRoot r {\n}\n", "Root.layout");
        FAIL() << "no error";
    } catch (const ELayoutError& e) {
        EXPECT_EQ(e.Message(), "Root.layout(1): r: the layout is for a TNeedyRoot, the form is a TProbeRoot");
    }
    // A framework class is a form class as good as any.
    TWinControl plain(nullptr);
    LoadLayoutText(plain, "TWinControl w { Left = 3 }", "Plain.layout");
    EXPECT_EQ(plain.Left(), 3);
}

}  // namespace
