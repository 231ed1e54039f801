// Published classes: what a form layout can name, and the registry that
// finds them. No Windows header. Classes are registered, with their members,
// through TPublish (framework/core/PublishBuilder.h).
//
//   TIdentMap          the names of one type's values (TAlign: alNone...)
//   TPropertyKind      what a property takes
//   TPublishedProperty one property of a class, with its setter
//   TPublishedHandler  one of a form's handler methods, with its signature
//   TPublishedField    one of a form's component fields (LCD1...)
//   TParentSetter      places a component inside the one whose block holds it
//   TPublishedClass    a class: name, base, factory, all of the above
//   FindPublishedClass, PublishedClassOf      the registry's lookups
//   RegisterPublishedClass, RegisterEventType, EventTypeName
//   RegisterCoreClasses                       TComponent and TNotifyEvent
//   ColorIdents        clBlack, clNavy, clBtnFace...
//
// Names compare without regard to case (SameName, framework/core/Names.h).
// A class finds its base's members too; a member it registers under a base's
// member's name hides that one.
#pragma once

#include "framework/core/Component.h"

#include <any>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

class TPublishedClass;

class TIdentMap {
public:
    TIdentMap(std::string typeName, std::initializer_list<std::pair<std::string_view, std::int64_t>> entries);

    const std::string& TypeName() const { return typeName_; }
    std::optional<std::int64_t> Find(std::string_view name) const;

private:
    std::string typeName_;
    std::vector<std::pair<std::string, std::int64_t>> entries_;
};

// clBlack ... clWhite and the system colours (clBtnFace, clWindow...).
const TIdentMap& ColorIdents();

enum class TPropertyKind {
    Integer,    // a number, or a name of its TIdentMap (clNavy) where it has one
    Boolean,
    Text,
    Enum,       // a name of its TIdentMap
    Set,        // names of its TIdentMap, or-ed together
    Component,  // another component of the form, by name
    Image,      // an image, by resource name
    Event,      // one of the form's handlers, by name
    Object,     // an object whose own properties are set: Font.Color
};

// Names the kind in error messages: "an integer", "a set"...
const char* KindName(TPropertyKind kind);

// The setters check what they can (range, class) and raise Exception when
// the value does not fit; the message leaves the property's name to the
// caller.
class TPublishedProperty {
public:
    const std::string& Name() const { return name_; }
    TPropertyKind Kind() const { return kind_; }
    const TIdentMap* Idents() const { return idents_; }

    void SetInteger(TObject& target, std::int64_t value, bool hexadecimal = false) const;
    void SetBoolean(TObject& target, bool value) const;
    void SetText(TObject& target, const std::string& value) const;   // Text, Image
    void SetOrdinal(TObject& target, std::int64_t value) const;      // Enum, Set
    void SetComponent(TObject& target, TComponent* value) const;
    std::type_index Signature() const { return signature_; }         // Event
    void SetEvent(TObject& target, const std::any& handler) const;   // from TPublishedHandler::Bind
    TObject* ObjectOf(TObject& target) const;                       // Object

private:
    template <class T, class Base>
    friend class TPublish;
    TPublishedProperty(std::string name, TPropertyKind kind) : name_(std::move(name)), kind_(kind) {}
    void CheckKind(TPropertyKind kind) const;

    std::string name_;
    TPropertyKind kind_;
    const TIdentMap* idents_ = nullptr;
    std::int64_t min_ = 0, max_ = 0;   // Integer
    std::uint64_t bitPattern_ = 0;     // Integer: highest $hex value taken as a bit pattern
    std::type_index signature_ = typeid(void);
    std::function<void(TObject&, std::int64_t)> setInteger_;  // also Enum, Set
    std::function<void(TObject&, bool)> setBoolean_;
    std::function<void(TObject&, const std::string&)> setText_;
    std::function<void(TObject&, TComponent*)> setComponent_;  // checks the class
    std::function<void(TObject&, const std::any&)> setEvent_;
    std::function<TObject*(TObject&)> getObject_;
};

class TPublishedHandler {
public:
    const std::string& Name() const { return name_; }
    std::type_index Signature() const { return signature_; }
    // The handler bound to root (an object of the publishing class), as the
    // std::function of its signature.
    std::any Bind(TObject& root) const { return bind_(root); }

private:
    template <class T, class Base>
    friend class TPublish;
    TPublishedHandler(std::string name, std::type_index signature, std::function<std::any(TObject&)> bind)
        : name_(std::move(name)), signature_(signature), bind_(std::move(bind)) {}

    std::string name_;
    std::type_index signature_;
    std::function<std::any(TObject&)> bind_;
};

class TPublishedField {
public:
    const std::string& Name() const { return name_; }
    // Stores component in root's field; false when it is not of the field's
    // class (then the field is left alone).
    bool Assign(TObject& root, TComponent* component) const { return assign_(root, component); }
    bool IsAssigned(const TObject& root) const { return isAssigned_(root); }
    // The field's class, for messages.
    std::string ClassName() const;

private:
    template <class T, class Base>
    friend class TPublish;
    TPublishedField() = default;

    std::string name_;
    std::type_index type_ = typeid(void);
    std::function<bool(TObject&, TComponent*)> assign_;
    std::function<bool(const TObject&)> isAssigned_;
};

// Places a component read inside another one's block there: true when it
// could, false when it cannot go into that kind of component.
using TParentSetter = std::function<bool(TComponent& child, TComponent& parent)>;

class TPublishedClass {
public:
    const std::string& Name() const { return name_; }
    const TPublishedClass* Base() const { return base_; }
    bool InheritsFrom(const TPublishedClass& other) const;

    bool CanCreate() const { return static_cast<bool>(factory_); }
    // A new object of the class, owned by owner.
    TComponent* Create(TComponent* owner) const { return factory_(owner); }

    const TPublishedProperty* FindProperty(std::string_view name) const;
    const TPublishedHandler* FindHandler(std::string_view name) const;
    // Own and inherited fields.
    std::vector<const TPublishedField*> Fields() const;
    // The nearest parent setter of the class or its bases, or nullptr.
    const TParentSetter* ParentSetter() const;

private:
    template <class T, class Base>
    friend class TPublish;
    friend TPublishedClass& RegisterPublishedClass(std::string name, std::type_index type, const TPublishedClass* base);
    TPublishedClass(std::string name, const TPublishedClass* base) : name_(std::move(name)), base_(base) {}
    // A name given twice in one class is a programming error.
    TPublishedProperty& AddProperty(std::unique_ptr<TPublishedProperty> property);

    std::string name_;
    const TPublishedClass* base_;
    std::function<TComponent*(TComponent*)> factory_;
    std::vector<std::unique_ptr<TPublishedProperty>> properties_;
    std::vector<std::unique_ptr<TPublishedHandler>> handlers_;
    std::vector<std::unique_ptr<TPublishedField>> fields_;
    TParentSetter parentSetter_;
};

// The registered class of that name, or nullptr.
const TPublishedClass* FindPublishedClass(std::string_view name);
// The registered class of the object's own (most derived) type, or nullptr.
const TPublishedClass* PublishedClassOf(const TObject& object);
const TPublishedClass* PublishedClassOf(std::type_index type);

// A new entry; a name or type registered twice is a programming error
// (std::logic_error). Used by TPublish.
TPublishedClass& RegisterPublishedClass(std::string name, std::type_index type, const TPublishedClass* base);

void RegisterEventType(std::type_index type, std::string name);
template <class E>
void RegisterEventType(std::string name) { RegisterEventType(typeid(E), std::move(name)); }
// The registered name, or "an event of another signature".
std::string EventTypeName(std::type_index type);

// TComponent (Tag) and the event type TNotifyEvent.
void RegisterCoreClasses();
