// TPublish<T, Base>: registers a class and its published members in the
// registry of framework/core/Published.h. No Windows header.
//
//   TPublish<T, Base>   the builder: Integer, Boolean, Text, Image, Enum, Set,
//                       Component, Event, Object, Handler, Field, Parent
//   published_detail    what the builder's templates need: casts, the value
//                       types of setters and getters, the errors they raise
//
// How a class registers. Registration is explicit: one function per library
// registers its classes, base classes first, once (static initialisers in a
// static library would be dropped by the linker). RegisterFrameworkClasses
// (framework/LayoutLoader.h) registers the framework's classes and is called
// by the loader itself; a class of another library is registered by that
// library's function, which whoever loads layouts with it calls first:
//
//   void RegisterLCD99Classes()
//   {
//       // A function-local static runs its initialiser once.
//       [[maybe_unused]] static const bool registered = [] {
//           RegisterFrameworkClasses();               // TCustomControl first
//           static const TIdentMap animations("TLCDAnimation", {{"anNone", anNone}, ...});
//           TPublish<TLCD99, TCustomControl>("TLCD99")   // factory: new TLCD99(owner)
//               .Integer("DigitNum", &TLCD99::SetDigitNum)
//               .Integer("OffColor", &TLCD99::SetOffColor, &ColorIdents())
//               .Boolean("DotDisplay", &TLCD99::SetDotDisplay)
//               .Text("Value", &TLCD99::SetValue)
//               .Enum("Animation", &TLCD99::SetAnimation, animations)
//               .Event("OnChange", &TLCD99::OnChange);
//           return true;
//       }();
//   }
//
// A setter is a member function taking the value (`void SetX(V)`, V by
// value or const reference) or a callable `(T&, V)`; V tells the range of an
// integer. An event is a std::function data member, or a setter taking one.
// A form class publishes its handler methods and component fields:
//
//   TPublish<TfrmMainTimer, TForm>("TfrmMainTimer")
//       .Field("LCD1", &TfrmMainTimer::LCD1)           // TLCD99* LCD1
//       .Handler("FormCreate", &TfrmMainTimer::FormCreate)
//       .Handler("LCD1MouseDown", &TfrmMainTimer::LCD1MouseDown);
//
// A handler binds to an event only when its parameters are exactly those of
// the event's std::function type. Each event type gets its name for error
// messages once: RegisterEventType<TNotifyEvent>("TNotifyEvent").
#pragma once

#include "framework/core/Published.h"
#include "framework/rtl/SysUtils.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace published_detail {

template <class C>
C& Cast(TObject& object)
{
    C* c = dynamic_cast<C*>(&object);
    if (!c)
        throw Exception("published member used on an object of another class");
    return *c;
}

// What a setter or getter is called on and what it takes or gives.
template <class F>
struct CallOperator;
template <class L, class R, class C, class V>
struct CallOperator<R (L::*)(C&, V) const> {
    using Class = C;
    using Value = std::remove_cvref_t<V>;
};
template <class L, class R, class C>
struct CallOperator<R (L::*)(C&) const> {
    using Class = C;
    using Result = R;
};

template <class S>
struct Setter : CallOperator<decltype(&S::operator())> {};
template <class C, class V>
struct Setter<void (C::*)(V)> {
    using Class = C;
    using Value = std::remove_cvref_t<V>;
};
template <class C, class V>
struct Setter<void (C::*)(V) noexcept> : Setter<void (C::*)(V)> {};

template <class G>
struct Getter : CallOperator<decltype(&G::operator())> {};
template <class C, class R>
struct Getter<R (C::*)()> {
    using Class = C;
    using Result = R;
};
template <class C, class R>
struct Getter<R (C::*)() const> : Getter<R (C::*)()> {};
template <class C, class R>
struct Getter<R (C::*)() noexcept> : Getter<R (C::*)()> {};

template <class R>
TObject* ToObject(R&& r)
{
    if constexpr (std::is_pointer_v<std::remove_cvref_t<R>>)
        return r;
    else
        return &r;
}

template <class F>
struct Handler;
template <class C, class... A>
struct Handler<void (C::*)(A...)> {
    using Class = C;
    using Event = std::function<void(A...)>;
};

std::string ComponentClassName(std::type_index type);
[[noreturn]] void ThrowOutOfRange(std::int64_t min, std::int64_t max);
[[noreturn]] void ThrowWrongComponent(std::type_index wanted, const TComponent& given);

}  // namespace published_detail

template <class T, class Base = void>
class TPublish {
public:
    explicit TPublish(std::string name)
        : class_(RegisterPublishedClass(std::move(name), typeid(T),
                                        std::is_void_v<Base> ? nullptr : BaseEntry()))
    {
        if constexpr (std::is_base_of_v<TComponent, T> && std::is_constructible_v<T, TComponent*> &&
                      !std::is_abstract_v<T>)
            class_.factory_ = [](TComponent* owner) -> TComponent* { return new T(owner); };
    }

    template <class S>
    TPublish& Integer(std::string name, S setter, const TIdentMap* idents = nullptr)
    {
        using V = typename published_detail::Setter<S>::Value;
        using C = typename published_detail::Setter<S>::Class;
        static_assert(std::is_integral_v<V> && !std::is_same_v<V, bool>, "an integer setter takes an integer");
        auto& p = Add(std::move(name), TPropertyKind::Integer);
        p.idents_ = idents;
        p.min_ = static_cast<std::int64_t>(std::numeric_limits<V>::min());
        p.max_ = static_cast<std::int64_t>(std::min<std::uint64_t>(
            std::numeric_limits<V>::max(), std::numeric_limits<std::int64_t>::max()));
        if constexpr (std::is_signed_v<V>)
            p.bitPattern_ = std::numeric_limits<std::make_unsigned_t<V>>::max();
        p.setInteger_ = [setter](TObject& o, std::int64_t v) {
            std::invoke(setter, published_detail::Cast<C>(o), static_cast<V>(v));
        };
        return *this;
    }

    template <class S>
    TPublish& Boolean(std::string name, S setter)
    {
        using C = typename published_detail::Setter<S>::Class;
        static_assert(std::is_same_v<typename published_detail::Setter<S>::Value, bool>);
        Add(std::move(name), TPropertyKind::Boolean).setBoolean_ = [setter](TObject& o, bool v) {
            std::invoke(setter, published_detail::Cast<C>(o), v);
        };
        return *this;
    }

    template <class S>
    TPublish& Text(std::string name, S setter) { return AddText(std::move(name), TPropertyKind::Text, setter); }

    // setter receives the resource name and loads the image itself.
    template <class S>
    TPublish& Image(std::string name, S setter) { return AddText(std::move(name), TPropertyKind::Image, setter); }

    template <class S>
    TPublish& Enum(std::string name, S setter, const TIdentMap& idents)
    {
        return AddOrdinal(std::move(name), TPropertyKind::Enum, setter, idents);
    }

    template <class S>
    TPublish& Set(std::string name, S setter, const TIdentMap& idents)
    {
        return AddOrdinal(std::move(name), TPropertyKind::Set, setter, idents);
    }

    template <class S>
    TPublish& Component(std::string name, S setter)
    {
        using V = typename published_detail::Setter<S>::Value;
        using C = typename published_detail::Setter<S>::Class;
        static_assert(std::is_pointer_v<V> && std::is_base_of_v<TComponent, std::remove_pointer_t<V>>,
                      "a component setter takes a pointer to a component");
        auto& p = Add(std::move(name), TPropertyKind::Component);
        p.setComponent_ = [setter](TObject& o, TComponent* c) {
            V v = c ? dynamic_cast<V>(c) : nullptr;
            if (c && !v)
                published_detail::ThrowWrongComponent(typeid(std::remove_pointer_t<V>), *c);
            std::invoke(setter, published_detail::Cast<C>(o), v);
        };
        return *this;
    }

    // An event data member (`TNotifyEvent OnClick`), or a setter taking one.
    template <class C, class E>
        requires(!std::is_function_v<E>)
    TPublish& Event(std::string name, E C::*member)
    {
        return AddEvent<E>(std::move(name), [member](TObject& o, E e) { published_detail::Cast<C>(o).*member = std::move(e); });
    }
    template <class S>
    TPublish& Event(std::string name, S setter)
    {
        using E = typename published_detail::Setter<S>::Value;
        using C = typename published_detail::Setter<S>::Class;
        return AddEvent<E>(std::move(name), [setter](TObject& o, E e) { std::invoke(setter, published_detail::Cast<C>(o), std::move(e)); });
    }

    // A property whose own properties the layout sets (Font.Color): getter
    // gives the object, as a pointer or a reference.
    template <class G>
    TPublish& Object(std::string name, G getter)
    {
        using C = typename published_detail::Getter<G>::Class;
        Add(std::move(name), TPropertyKind::Object).getObject_ = [getter](TObject& o) -> TObject* {
            return published_detail::ToObject(std::invoke(getter, published_detail::Cast<C>(o)));
        };
        return *this;
    }

    template <class M>
    TPublish& Handler(std::string name, M method)
    {
        using C = typename published_detail::Handler<M>::Class;
        using E = typename published_detail::Handler<M>::Event;
        class_.handlers_.push_back(std::unique_ptr<TPublishedHandler>(new TPublishedHandler(
            std::move(name), typeid(E), [method](TObject& root) -> std::any {
                C* self = &published_detail::Cast<C>(root);
                return E([self, method](auto&&... args) { (self->*method)(std::forward<decltype(args)>(args)...); });
            })));
        return *this;
    }

    template <class C, class X>
    TPublish& Field(std::string name, X* C::*member)
    {
        static_assert(std::is_base_of_v<TComponent, X>, "a field holds a component");
        auto f = std::unique_ptr<TPublishedField>(new TPublishedField);
        f->name_ = std::move(name);
        f->type_ = typeid(X);
        f->assign_ = [member](TObject& root, TComponent* c) {
            X* x = dynamic_cast<X*>(c);
            if (!x)
                return false;
            published_detail::Cast<C>(root).*member = x;
            return true;
        };
        f->isAssigned_ = [member](const TObject& root) {
            const C* c = dynamic_cast<const C*>(&root);
            return c && c->*member != nullptr;
        };
        class_.fields_.push_back(std::move(f));
        return *this;
    }

    // How a component of this class goes into the one whose block holds it.
    template <class F>
    TPublish& Parent(F place)
    {
        class_.parentSetter_ = [place](TComponent& child, TComponent& parent) {
            return place(published_detail::Cast<T>(child), parent);
        };
        return *this;
    }

    const TPublishedClass& Class() const { return class_; }

private:
    static const TPublishedClass* BaseEntry()
    {
        if constexpr (std::is_void_v<Base>) {
            return nullptr;
        } else {
            static_assert(std::is_base_of_v<Base, T>);
            const TPublishedClass* b = PublishedClassOf(typeid(Base));
            if (!b)
                throw std::logic_error("base class registered after its derived class");
            return b;
        }
    }

    TPublishedProperty& Add(std::string name, TPropertyKind kind)
    {
        return class_.AddProperty(std::unique_ptr<TPublishedProperty>(new TPublishedProperty(std::move(name), kind)));
    }

    template <class S>
    TPublish& AddText(std::string name, TPropertyKind kind, S setter)
    {
        using C = typename published_detail::Setter<S>::Class;
        static_assert(std::is_same_v<typename published_detail::Setter<S>::Value, std::string>, "a text setter takes a std::string");
        Add(std::move(name), kind).setText_ = [setter](TObject& o, const std::string& v) {
            std::invoke(setter, published_detail::Cast<C>(o), v);
        };
        return *this;
    }

    template <class S>
    TPublish& AddOrdinal(std::string name, TPropertyKind kind, S setter, const TIdentMap& idents)
    {
        using V = typename published_detail::Setter<S>::Value;
        using C = typename published_detail::Setter<S>::Class;
        static_assert(std::is_enum_v<V> || std::is_integral_v<V>);
        auto& p = Add(std::move(name), kind);
        p.idents_ = &idents;
        p.setInteger_ = [setter](TObject& o, std::int64_t v) {
            std::invoke(setter, published_detail::Cast<C>(o), static_cast<V>(v));
        };
        return *this;
    }

    template <class E, class F>
    TPublish& AddEvent(std::string name, F assign)
    {
        auto& p = Add(std::move(name), TPropertyKind::Event);
        p.signature_ = typeid(E);
        p.setEvent_ = [assign](TObject& o, const std::any& handler) { assign(o, std::any_cast<E>(handler)); };
        return *this;
    }

    TPublishedClass& class_;
};
