#include "framework/LayoutLoader.h"

#include <windows.h>

#include "framework/PublishFramework.h"
#include "framework/core/Names.h"
#include "framework/core/Published.h"
#include "framework/WinText.h"

#include <type_traits>
#include <vector>

namespace {

std::string DescribeValue(const TLayoutValue& v)
{
    switch (v.kind) {
    case TLayoutValue::Kind::Integer:
        return "an integer";
    case TLayoutValue::Kind::Text:
        return "a text";
    case TLayoutValue::Kind::Boolean:
        return "a boolean";
    case TLayoutValue::Kind::Identifier:
        return "the identifier " + v.text;
    case TLayoutValue::Kind::Set:
        return "a set";
    case TLayoutValue::Kind::Image:
        return "an image";
    }
    return "a value";
}

class Loader {
public:
    Loader(TComponent& root, const std::string& source) : root_(root), source_(source) {}

    void Load(const TLayoutNode& tree)
    {
        rootClass_ = PublishedClassOf(root_);
        if (!rootClass_)
            Fail(tree.line, tree.name, "the form's class is not published");
        if (!SameName(rootClass_->Name(), tree.className))
            Fail(tree.line, tree.name, "the layout is for a " + tree.className + ", the form is a " + rootClass_->Name());
        fields_ = rootClass_->Fields();
        root_.SetName(tree.name);
        Begin(root_);
        try {
            SetProperties(root_, *rootClass_, tree, tree.name);
            for (const TLayoutNode& child : tree.children)
                LoadComponent(child, root_, tree.name);
            ResolveReferences();
            CheckFields(tree);
        } catch (...) {
            for (TComponent* c : loaded_)
                c->SetLoading(false);
            throw;
        }
        // Each loses csLoading just before its Loaded, so that the form's
        // Loaded still finds the components below it loading.
        for (std::size_t i = 0; i < loaded_.size(); ++i) {
            try {
                loaded_[i]->SetLoading(false);
                loaded_[i]->Loaded();
            } catch (...) {
                for (std::size_t j = i + 1; j < loaded_.size(); ++j)
                    loaded_[j]->SetLoading(false);
                throw;
            }
        }
    }

private:
    struct Reference {
        TObject* target;
        const TPublishedProperty* property;
        std::string name;       // the component referred to
        std::string property_;  // as the layout writes it
        std::string path;
        int line;
    };

    [[noreturn]] void Fail(int line, const std::string& path, std::string what) const
    {
        throw ELayoutError(source_, line, path, std::move(what));
    }

    void Begin(TComponent& c)
    {
        c.SetLoading(true);
        loaded_.push_back(&c);
    }

    void LoadComponent(const TLayoutNode& node, TComponent& parent, const std::string& parentPath)
    {
        const std::string path = parentPath + "." + node.name;
        const TPublishedClass* cls = FindPublishedClass(node.className);
        if (!cls)
            Fail(node.line, path, "unknown class " + node.className);
        if (!cls->CanCreate())
            Fail(node.line, path, "a " + cls->Name() + " cannot be made from a layout");
        if (SameName(node.name, root_.Name()) || root_.FindComponent(node.name))
            Fail(node.line, path, "a component named " + node.name + " exists already");

        TComponent* c = Guarded(node.line, path, "", [&] { return cls->Create(&root_); });
        c->SetName(node.name);
        Begin(*c);
        StoreInField(*c, node, path);
        Place(*c, *cls, parent, node, path);
        SetProperties(*c, *cls, node, path);
        for (const TLayoutNode& child : node.children)
            LoadComponent(child, *c, path);
    }

    void StoreInField(TComponent& c, const TLayoutNode& node, const std::string& path)
    {
        for (const TPublishedField* f : fields_)
            if (SameName(f->Name(), node.name) && !f->Assign(root_, &c))
                Fail(node.line, path, "the form's field " + f->Name() + " holds a " + f->ClassName() + ", not a " + node.className);
    }

    void Place(TComponent& c, const TPublishedClass& cls, TComponent& parent, const TLayoutNode& node, const std::string& path)
    {
        const TParentSetter* place = cls.ParentSetter();
        if (!place) {
            if (&parent != &root_)
                Fail(node.line, path, "a " + cls.Name() + " belongs in the form's own block, not inside " + parent.Name());
            return;
        }
        const bool placed = Guarded(node.line, path, "", [&] { return (*place)(c, parent); });
        if (!placed) {
            const TPublishedClass* parentClass = PublishedClassOf(parent);
            Fail(node.line, path, "a " + cls.Name() + " cannot be placed inside " + parent.Name() +
                                      (parentClass ? " (a " + parentClass->Name() + ")" : std::string()));
        }
    }

    void SetProperties(TObject& target, const TPublishedClass& cls, const TLayoutNode& node, const std::string& path)
    {
        for (const TLayoutProperty& prop : node.properties)
            SetProperty(target, cls, prop, path);
    }

    // Walks a dotted name down to the object that has its last part.
    void SetProperty(TObject& target, const TPublishedClass& cls, const TLayoutProperty& prop, const std::string& path)
    {
        const std::string name = prop.Name();
        TObject* object = &target;
        const TPublishedClass* objectClass = &cls;
        for (std::size_t i = 0;; ++i) {
            const std::string& part = prop.path[i];
            const TPublishedProperty* p = objectClass->FindProperty(part);
            if (!p) {
                if (i == 0)
                    Fail(prop.line, path, "unknown property " + part + " of " + objectClass->Name());
                Fail(prop.line, path, "unknown property " + name + ": " + objectClass->Name() + " has no " + part);
            }
            if (i + 1 == prop.path.size()) {
                SetValue(*object, *p, prop.value, name, path);
                return;
            }
            if (p->Kind() != TPropertyKind::Object)
                Fail(prop.line, path, "unknown property " + name + ": " + part + " has no properties of its own");
            object = Guarded(prop.line, path, name, [&] { return p->ObjectOf(*object); });
            objectClass = object ? PublishedClassOf(*object) : nullptr;
            if (!objectClass)
                Fail(prop.line, path, "unknown property " + name + ": " + part + " publishes no properties");
        }
    }

    void SetValue(TObject& target, const TPublishedProperty& p, const TLayoutValue& v, const std::string& name,
                  const std::string& path)
    {
        using VK = TLayoutValue::Kind;
        auto mismatch = [&] {
            Fail(v.line, path, name + " takes " + KindName(p.Kind()) + ", not " + DescribeValue(v));
        };
        auto ident = [&](const std::string& id) {
            const std::optional<std::int64_t> value = p.Idents()->Find(id);
            if (!value)
                Fail(v.line, path, "unknown identifier " + id + " for " + name + " (a " + p.Idents()->TypeName() + ")");
            return *value;
        };
        auto guarded = [&](auto&& f) { Guarded(v.line, path, name, f); };

        switch (p.Kind()) {
        case TPropertyKind::Integer:
            if (v.kind == VK::Integer)
                return guarded([&] { p.SetInteger(target, v.integer, v.hexadecimal); });
            if (v.kind == VK::Identifier && p.Idents())
                return guarded([&, value = ident(v.text)] { p.SetInteger(target, value); });
            return mismatch();
        case TPropertyKind::Boolean:
            if (v.kind != VK::Boolean)
                return mismatch();
            return guarded([&] { p.SetBoolean(target, v.boolean); });
        case TPropertyKind::Text:
            if (v.kind != VK::Text)
                return mismatch();
            return guarded([&] { p.SetText(target, v.text); });
        case TPropertyKind::Image:
            if (v.kind != VK::Image)
                return mismatch();
            return guarded([&] { p.SetText(target, v.text); });
        case TPropertyKind::Enum:
            if (v.kind != VK::Identifier)
                return mismatch();
            return guarded([&, value = ident(v.text)] { p.SetOrdinal(target, value); });
        case TPropertyKind::Set: {
            if (v.kind != VK::Set)
                return mismatch();
            std::int64_t mask = 0;
            for (const std::string& item : v.items)
                mask |= ident(item);
            return guarded([&] { p.SetOrdinal(target, mask); });
        }
        case TPropertyKind::Component:
            if (v.kind != VK::Identifier)
                return mismatch();
            if (TComponent* c = FindComponent(v.text))
                return guarded([&] { p.SetComponent(target, c); });
            references_.push_back(Reference{&target, &p, v.text, name, path, v.line});
            return;
        case TPropertyKind::Event: {
            if (v.kind != VK::Identifier)
                return mismatch();
            const TPublishedHandler* h = rootClass_->FindHandler(v.text);
            if (!h)
                Fail(v.line, path, "the form has no handler " + v.text);
            if (h->Signature() != p.Signature())
                Fail(v.line, path, "handler " + h->Name() + " is a " + EventTypeName(h->Signature()) + "; " + name +
                                       " takes a " + EventTypeName(p.Signature()));
            return guarded([&] { p.SetEvent(target, h->Bind(root_)); });
        }
        case TPropertyKind::Object:
            Fail(v.line, path, name + " has properties of its own: set them as " + name + ".<property>");
        }
    }

    TComponent* FindComponent(const std::string& name) const
    {
        return SameName(name, root_.Name()) ? &root_ : root_.FindComponent(name);
    }

    void ResolveReferences()
    {
        for (const Reference& r : references_) {
            TComponent* c = FindComponent(r.name);
            if (!c)
                Fail(r.line, r.path, "unknown component " + r.name + " for " + r.property_);
            Guarded(r.line, r.path, r.property_, [&] { r.property->SetComponent(*r.target, c); });
        }
    }

    void CheckFields(const TLayoutNode& tree) const
    {
        for (const TPublishedField* f : fields_)
            if (!f->IsAssigned(root_))
                Fail(tree.line, tree.name, "the layout has no component for the form's field " + f->Name());
    }

    // Runs f; an Exception it raises (a setter refusing its value) becomes
    // an ELayoutError at that place, naming the property where there is one.
    template <class F>
    std::invoke_result_t<F&> Guarded(int line, const std::string& path, const std::string& property, F&& f) const
    {
        try {
            return f();
        } catch (const ELayoutError&) {
            throw;
        } catch (const Exception& e) {
            Fail(line, path, property.empty() ? e.Message() : property + ": " + e.Message());
        }
    }

    TComponent& root_;
    const std::string& source_;
    const TPublishedClass* rootClass_ = nullptr;
    std::vector<const TPublishedField*> fields_;
    std::vector<TComponent*> loaded_;  // the form first, then in the order made
    std::vector<Reference> references_;
};

}  // namespace

void RegisterFrameworkClasses()
{
    [[maybe_unused]] static const bool registered = [] {
        RegisterCoreClasses();
        RegisterComponentClasses();
        RegisterControlClasses();
        return true;
    }();
}

void LoadLayoutText(TComponent& root, std::string_view text, const std::string& sourceName)
{
    RegisterFrameworkClasses();
    const TLayoutNode tree = ReadLayout(text, sourceName);
    Loader(root, sourceName).Load(tree);
}

void LoadLayoutResource(TComponent& root, const std::string& resourceName)
{
    const HMODULE module = GetModuleHandleW(nullptr);
    const std::wstring name = Widen(resourceName);
    HRSRC info = FindResourceW(module, name.c_str(), RT_RCDATA);
    HGLOBAL data = info ? LoadResource(module, info) : nullptr;
    const void* bytes = data ? LockResource(data) : nullptr;
    if (!bytes)
        throw ELayoutError(resourceName, 0, "", "no layout resource " + resourceName + " in the program");
    LoadLayoutText(root, std::string_view(static_cast<const char*>(bytes), SizeofResource(module, info)), resourceName);
}
