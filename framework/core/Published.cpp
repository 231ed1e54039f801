/*
 * Keeps one registry of published classes and carries out the lookups and typed assignments that a
 * layout needs. A class is entered once, under its folded name and its C++ type; a name or an
 * object then leads to its TPublishedClass, whose searches start at the class itself and climb the
 * base chain. A property found that way checks that the setter called suits its kind, then hands
 * the value to its stored function. Misuse by the program raises std::logic_error, while a value
 * that does not fit raises Exception. Lookups see only what has been registered before them.
 */
#include "framework/core/Published.h"

#include "framework/core/Color.h"
#include "framework/core/Names.h"
#include "framework/core/PublishBuilder.h"
#include "framework/rtl/SysUtils.h"

#include <map>
#include <stdexcept>
#include <unordered_map>

namespace {

// classes owns the entries and both maps point at them. Each entry is a separate heap object, so
// the pointers stay valid when the vector grows.
struct Registry {
    std::vector<std::unique_ptr<TPublishedClass>> classes;
    std::map<std::string, const TPublishedClass*> byName;  // folded name
    // Hashed, not ordered: MinGW's type_info::before is no strict order
    // once types of anonymous namespaces are among them.
    std::unordered_map<std::type_index, const TPublishedClass*> byType;
    std::unordered_map<std::type_index, std::string> eventNames;
};

Registry& TheRegistry()
{
    // Built on the first call, so it is ready even for a registration that runs during static
    // initialization.
    static Registry registry;
    return registry;
}

}  // namespace

TIdentMap::TIdentMap(std::string typeName, std::initializer_list<std::pair<std::string_view, std::int64_t>> entries)
    : typeName_(std::move(typeName))
{
    for (const auto& [name, value] : entries)
        entries_.emplace_back(std::string(name), value);
}

std::optional<std::int64_t> TIdentMap::Find(std::string_view name) const
{
    // A linear search in the order given: of two entries with the same name the first wins.
    for (const auto& [ident, value] : entries_)
        if (SameName(ident, name))
            return value;
    return std::nullopt;
}

const TIdentMap& ColorIdents()
{
    static const TIdentMap colors("TColor", {
        {"clBlack", clBlack},
        {"clMaroon", clMaroon},
        {"clGreen", clGreen},
        {"clNavy", clNavy},
        {"clRed", clRed},
        {"clLime", clLime},
        {"clYellow", clYellow},
        {"clBlue", clBlue},
        {"clAqua", clAqua},
        {"clWhite", clWhite},
        {"clGray", clGray},
        {"clSilver", clSilver},
        {"clBtnFace", clBtnFace},
        {"clWindow", clWindow},
        {"clWindowText", clWindowText},
        {"clBtnText", clBtnText},
    });
    return colors;
}

const char* KindName(TPropertyKind kind)
{
    switch (kind) {
    case TPropertyKind::Integer:
        return "an integer";
    case TPropertyKind::Boolean:
        return "a boolean";
    case TPropertyKind::Text:
        return "a text";
    case TPropertyKind::Enum:
        return "an identifier";
    case TPropertyKind::Set:
        return "a set";
    case TPropertyKind::Component:
        return "a component";
    case TPropertyKind::Image:
        return "an image";
    case TPropertyKind::Event:
        return "a handler";
    case TPropertyKind::Object:
        return "properties of its own";
    }
    // Reached only for a value outside the enumeration. The switch has no default label, so
    // compilers can warn when a new kind is not handled.
    return "?";
}

void TPublishedProperty::CheckKind(TPropertyKind kind) const
{
    // A mismatch means the caller did not choose the setter by Kind(), hence std::logic_error and
    // not the Exception used for bad values.
    if (kind_ != kind)
        throw std::logic_error("property " + name_ + " is not " + KindName(kind));
}

void TPublishedProperty::SetInteger(TObject& target, std::int64_t value, bool hexadecimal) const
{
    CheckKind(TPropertyKind::Integer);
    // $FF00000F is a bit pattern: for a 32-bit signed property it is the
    // negative number of those bits, as Delphi reads such a constant.
    if (hexadecimal && value > max_ && static_cast<std::uint64_t>(value) <= bitPattern_)
        value -= static_cast<std::int64_t>(bitPattern_) + 1;
    if (value < min_ || value > max_)
        published_detail::ThrowOutOfRange(min_, max_);
    setInteger_(target, value);
}

void TPublishedProperty::SetBoolean(TObject& target, bool value) const
{
    CheckKind(TPropertyKind::Boolean);
    setBoolean_(target, value);
}

void TPublishedProperty::SetText(TObject& target, const std::string& value) const
{
    // Image shares the text setter because its value is a resource name. For other kinds the error
    // says "not a text".
    if (kind_ != TPropertyKind::Image)
        CheckKind(TPropertyKind::Text);
    setText_(target, value);
}

void TPublishedProperty::SetOrdinal(TObject& target, std::int64_t value) const
{
    // Enum and Set both arrive as a number already worked out from identifiers. min_ and max_ are
    // not consulted here.
    if (kind_ != TPropertyKind::Set)
        CheckKind(TPropertyKind::Enum);
    setInteger_(target, value);
}

void TPublishedProperty::SetComponent(TObject& target, TComponent* value) const
{
    CheckKind(TPropertyKind::Component);
    setComponent_(target, value);
}

void TPublishedProperty::SetEvent(TObject& target, const std::any& handler) const
{
    CheckKind(TPropertyKind::Event);
    setEvent_(target, handler);
}

TObject* TPublishedProperty::ObjectOf(TObject& target) const
{
    CheckKind(TPropertyKind::Object);
    return getObject_(target);
}

std::string TPublishedField::ClassName() const
{
    return published_detail::ComponentClassName(type_);
}

bool TPublishedClass::InheritsFrom(const TPublishedClass& other) const
{
    // Starts at this, so a class inherits from itself. Comparing addresses is enough because a
    // class has a single entry in the registry.
    for (const TPublishedClass* c = this; c; c = c->base_)
        if (c == &other)
            return true;
    return false;
}

TPublishedProperty& TPublishedClass::AddProperty(std::unique_ptr<TPublishedProperty> property)
{
    // Only the class's own properties are compared, so republishing a base's property is allowed
    // and hides it. The returned reference survives later additions, since the vector holds
    // pointers.
    for (const auto& p : properties_)
        if (SameName(p->Name(), property->Name()))
            throw std::logic_error(name_ + "." + property->Name() + " published twice");
    properties_.push_back(std::move(property));
    return *properties_.back();
}

const TPublishedProperty* TPublishedClass::FindProperty(std::string_view name) const
{
    // The class nearest to this one is searched first, which is what lets a derived property hide
    // its base's.
    for (const TPublishedClass* c = this; c; c = c->base_)
        for (const auto& p : c->properties_)
            if (SameName(p->Name(), name))
                return p.get();
    return nullptr;
}

const TPublishedHandler* TPublishedClass::FindHandler(std::string_view name) const
{
    for (const TPublishedClass* c = this; c; c = c->base_)
        for (const auto& h : c->handlers_)
            if (SameName(h->Name(), name))
                return h.get();
    return nullptr;
}

std::vector<const TPublishedField*> TPublishedClass::Fields() const
{
    // Own fields come first, then those of each base in turn. Names are not compared, so a base's
    // field that shares a name with a derived one is listed too.
    std::vector<const TPublishedField*> all;
    for (const TPublishedClass* c = this; c; c = c->base_)
        for (const auto& f : c->fields_)
            all.push_back(f.get());
    return all;
}

const TParentSetter* TPublishedClass::ParentSetter() const
{
    for (const TPublishedClass* c = this; c; c = c->base_)
        if (c->parentSetter_)
            return &c->parentSetter_;
    return nullptr;
}

TPublishedClass& RegisterPublishedClass(std::string name, std::type_index type, const TPublishedClass* base)
{
    Registry& r = TheRegistry();
    std::string key = FoldName(name);
    // Both keys are tested before anything is stored, so a refused class leaves no partial entry.
    // The key is folded beforehand because name is moved from further down.
    if (r.byName.count(key) || r.byType.count(type))
        throw std::logic_error("class " + name + " published twice");
    // The constructor is private and open to this function as a friend; std::make_unique could not
    // call it.
    r.classes.push_back(std::unique_ptr<TPublishedClass>(new TPublishedClass(std::move(name), base)));
    TPublishedClass& c = *r.classes.back();
    r.byName.emplace(std::move(key), &c);
    r.byType.emplace(type, &c);
    return c;
}

const TPublishedClass* FindPublishedClass(std::string_view name)
{
    const Registry& r = TheRegistry();
    auto it = r.byName.find(FoldName(name));
    return it == r.byName.end() ? nullptr : it->second;
}

const TPublishedClass* PublishedClassOf(std::type_index type)
{
    const Registry& r = TheRegistry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

const TPublishedClass* PublishedClassOf(const TObject& object)
{
    // typeid on a reference gives the object's dynamic type, and the match is exact: an object of
    // an unregistered derived class yields nullptr, not its nearest registered base.
    return PublishedClassOf(typeid(object));
}

void RegisterEventType(std::type_index type, std::string name)
{
    // Unlike a class, an event type may be registered again; the later name replaces the earlier.
    TheRegistry().eventNames[type] = std::move(name);
}

std::string EventTypeName(std::type_index type)
{
    const Registry& r = TheRegistry();
    auto it = r.eventNames.find(type);
    return it == r.eventNames.end() ? "an event of another signature" : it->second;
}

void RegisterCoreClasses()
{
    // The static's initializer runs once, so repeated calls are harmless. Without it a second call
    // would publish TComponent again and raise std::logic_error.
    [[maybe_unused]] static const bool registered = [] {
        RegisterEventType<TNotifyEvent>("TNotifyEvent");
        TPublish<TComponent>("TComponent")
            .Integer("Tag", [](TComponent& c, std::intptr_t v) { c.Tag = v; });
        return true;
    }();
}

namespace published_detail {

std::string ComponentClassName(std::type_index type)
{
    const TPublishedClass* c = PublishedClassOf(type);
    return c ? c->Name() : std::string("component of another class");
}

void ThrowOutOfRange(std::int64_t min, std::int64_t max)
{
    // For limits 0 and 255 the text reads "value out of range (0 to 255)".
    throw Exception("value out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
}

void ThrowWrongComponent(std::type_index wanted, const TComponent& given)
{
    // Looks up the given component's own type, so the message can read "needs a TLabel; Button1 is
    // a TButton".
    const TPublishedClass* c = PublishedClassOf(given);
    throw Exception("needs a " + ComponentClassName(wanted) + "; " + given.Name() + " is a " +
                    (c ? c->Name() : std::string("component of another class")));
}

}  // namespace published_detail
