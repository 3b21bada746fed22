/*
 * Type-erases a callable into a fixed buffer. The converting constructor builds the callable in
 * _storage and points _ops at a table of functions for its concrete type; calls, copies and
 * destruction then go through that table. A null _ops marks an empty function.
 */
#pragma once
// A copyable callable kept inside the object (no heap): what a wait condition or a per-step
// callback needs when allocation per step is not allowed.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, size_t Size = 48>
class InlineFunction;

template <class R, class... A, size_t Size>
class InlineFunction<R(A...), Size> {
 public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}
  // Excluding InlineFunction itself keeps this template from winning over the copy constructor for
  // a non-const source, which would nest one function inside another.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction> &&
                                              std::is_invocable_r_v<R, std::decay_t<F>&, A...>>>
  InlineFunction(F&& f) {
    using T = std::decay_t<F>;
    static_assert(sizeof(T) <= Size, "callable too large for inline storage: capture less, or by reference");
    // The buffer is aligned for max_align_t only, so a stricter type could land on a wrong
    // address.
    static_assert(alignof(T) <= alignof(std::max_align_t));
    ::new (static_cast<void*>(_storage)) T(std::forward<F>(f));
    _ops = &kOps<T>;
  }
  InlineFunction(const InlineFunction& o) {
    if (o._ops) o._ops->copy(_storage, o._storage);
    _ops = o._ops;
  }
  InlineFunction(InlineFunction&& o) noexcept {
    if (o._ops) o._ops->move(_storage, o._storage);
    _ops = o._ops;
  }
  InlineFunction& operator=(const InlineFunction& o) {
    // Without this test, self-assignment would destroy the callable before copying from it.
    if (this != &o) {
      Reset();
      if (o._ops) o._ops->copy(_storage, o._storage);
      // Set after the copy, so if that throws, the function is left empty and does not point at an
      // unbuilt object.
      _ops = o._ops;
    }
    return *this;
  }
  InlineFunction& operator=(InlineFunction&& o) noexcept {
    if (this != &o) {
      Reset();
      if (o._ops) o._ops->move(_storage, o._storage);
      _ops = o._ops;
    }
    return *this;
  }
  ~InlineFunction() { Reset(); }

  explicit operator bool() const { return _ops != nullptr; }
  // Calling an empty function is a programming error; it returns R{} rather than crash.
  R operator()(A... args) const {
    if (_ops == nullptr) return R();
    return _ops->invoke(_storage, std::forward<A>(args)...);
  }
  void Reset() {
    if (_ops) _ops->destroy(_storage);
    _ops = nullptr;
  }

 private:
  struct Ops {
    // Taking A&&... forwards the arguments by reference, without another copy at this step.
    R (*invoke)(void*, A&&...);
    void (*copy)(void* dst, const void* src);
    void (*move)(void* dst, void* src);
    void (*destroy)(void*);
  };
  // One constant table per callable type, so a function object carries just a pointer to it.
  template <class T>
  static constexpr Ops kOps{
      [](void* p, A&&... a) -> R { return (*static_cast<T*>(p))(std::forward<A>(a)...); },
      [](void* d, const void* s) { ::new (d) T(*static_cast<const T*>(s)); },
      [](void* d, void* s) {
        ::new (d) T(std::move(*static_cast<T*>(s)));
        static_cast<T*>(s)->~T();
      },
      [](void* p) { static_cast<T*>(p)->~T(); },
  };

  // Mutable because the const call operator passes it as void*; a stored mutable lambda may
  // therefore change its own state.
  alignas(std::max_align_t) mutable unsigned char _storage[Size];
  const Ops* _ops = nullptr;
};

}  // namespace engine
