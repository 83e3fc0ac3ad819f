// Delegate: a callable that knows what it calls, so that listeners can be removed again.
//
// A delegate bound to an object and one of its member functions equals every other
// delegate bound to the same object and the same member function, however and whenever it
// was made. That is what lets a listener list drop a handler given a freshly made one:
//
//     bus.Add(Delegate<void(int)>(this, &Hud::OnGold));
//     bus.Remove(Delegate<void(int)>(this, &Hud::OnGold));   // removes the one added above
//
// Kinds of binding, and when two delegates are equal:
//   - object + member function: same object and same member function;
//   - object held by std::weak_ptr + member function: equal like the plain binding (to a
//     plain binding of the same object too), and once the object is gone a call does
//     nothing (for targets that may die while a list of listeners is being called);
//   - free function: same function;
//   - any other callable (a lambda): only copies of the same delegate, since two lambdas
//     cannot be told apart.
// An empty delegate equals only another empty one, and calling it does nothing.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

template <typename Signature>
class Delegate;

template <typename Result, typename... Args>
class Delegate<Result(Args...)> {
public:
    Delegate() = default;

    template <typename Object, typename Method>
        requires std::is_member_function_pointer_v<Method> && std::is_invocable_r_v<Result, Method, Object*, Args...>
    Delegate(Object* target, Method method)
        : callable_(std::make_shared<BoundMethod<Object, Method>>(target, method)) {}

    template <typename Object, typename Method>
        requires std::is_member_function_pointer_v<Method> && std::is_invocable_r_v<Result, Method, Object*, Args...>
    Delegate(std::weak_ptr<Object> target, Method method)
        : callable_(std::make_shared<WeakBoundMethod<Object, Method>>(std::move(target), method)) {}

    Delegate(Result (*function)(Args...)) : callable_(std::make_shared<FreeFunction>(function)) {}

    // A lambda or other function object; equal only to copies of this delegate.
    template <typename Function>
    static Delegate FromCallable(Function function) {
        Delegate delegate;
        delegate.callable_ = std::make_shared<AnyCallable<Function>>(std::move(function));
        return delegate;
    }

    Result operator()(Args... args) const {
        if (!callable_) return Result();
        return callable_->Invoke(std::forward<Args>(args)...);
    }

    explicit operator bool() const { return callable_ != nullptr; }

    // The bound object, or null for free functions, lambdas and empty delegates.
    const void* Target() const { return callable_ ? callable_->Target() : nullptr; }

    friend bool operator==(const Delegate& left, const Delegate& right) {
        if (left.callable_ == right.callable_) return true;
        if (!left.callable_ || !right.callable_) return false;
        return left.callable_->Equals(*right.callable_);
    }

private:
    class Callable {
    public:
        virtual ~Callable() = default;
        virtual Result Invoke(Args... args) const = 0;
        virtual bool Equals(const Callable& other) const = 0;
        virtual const void* Target() const { return nullptr; }
    };

    // The identity of a binding to an object and a member function, whether the object is
    // held plainly or weakly.
    template <typename Object, typename Method>
    class MethodBinding : public Callable {
    public:
        MethodBinding(Object* address, Method method) : address_(address), method_(method) {}
        bool Equals(const Callable& other) const final {
            const auto* same = dynamic_cast<const MethodBinding*>(&other);
            return same != nullptr && same->address_ == address_ && same->method_ == method_;
        }
        const void* Target() const final { return address_; }

    protected:
        Object* address_;
        Method method_;
    };

    template <typename Object, typename Method>
    class BoundMethod final : public MethodBinding<Object, Method> {
    public:
        using MethodBinding<Object, Method>::MethodBinding;
        Result Invoke(Args... args) const override {
            return (this->address_->*this->method_)(std::forward<Args>(args)...);
        }
    };

    template <typename Object, typename Method>
    class WeakBoundMethod final : public MethodBinding<Object, Method> {
    public:
        WeakBoundMethod(std::weak_ptr<Object> target, Method method)
            : MethodBinding<Object, Method>(target.lock().get(), method), target_(std::move(target)) {}
        Result Invoke(Args... args) const override {
            std::shared_ptr<Object> alive = target_.lock();
            if (!alive) return Result();
            return (alive.get()->*this->method_)(std::forward<Args>(args)...);
        }

    private:
        std::weak_ptr<Object> target_;
    };

    class FreeFunction final : public Callable {
    public:
        explicit FreeFunction(Result (*function)(Args...)) : function_(function) {}
        Result Invoke(Args... args) const override { return function_(std::forward<Args>(args)...); }
        bool Equals(const Callable& other) const override {
            const auto* same = dynamic_cast<const FreeFunction*>(&other);
            return same != nullptr && same->function_ == function_;
        }

    private:
        Result (*function_)(Args...);
    };

    template <typename Function>
    class AnyCallable final : public Callable {
    public:
        explicit AnyCallable(Function function) : function_(std::move(function)) {}
        Result Invoke(Args... args) const override { return function_(std::forward<Args>(args)...); }
        bool Equals(const Callable& other) const override { return &other == this; }

    private:
        Function function_;
    };

    std::shared_ptr<const Callable> callable_;
};
