#pragma once

#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "script/native_types.h"
#include "script/parser.h"

// Makes natives out of ordinary functions:
//
//   NativeBinder natives(parser);
//   natives.Bind("MoveTo", [](Gui_CComponent& component, float x, float y) { component.MoveTo(x, y); });
//   natives.Bind("LockFocus", &Gui_CComponent::LockFocus);        // on the object that argument 0 names
//   natives.Bind("PlayVideo", engine, &MenuEngine::PlayVideo);    // on this object, which must outlive the calls
//
// Parameters:
//   integers, bool, enums, float, double
//   std::string_view, const char*, std::string    good until the native returns
//   ByteView                                      a byte buffer
//   T*, for a HandleTarget                        null unless the argument names a living T
//   T&, for a HandleTarget                        without a living T the function is not called: the result is 0 or ""
//   std::span<VM_CValue, N>                       an array, object or structure to write to; a fault when it is shorter
//   std::span<VM_CValue>                          the same of any length, empty for null
//   const VM_CValue&                              as it came
//   VM_Arguments                                  this argument and all that follow
//
// Results: the same numbers and texts; T* (an object value); VM_CValue; std::optional (nothing leaves the result
// empty); void (the int 0). A lambda may capture pointers, references and numbers.
class NativeBinder {
 public:
  explicit NativeBinder(VM_CMachine& machine) : machine_(machine) {}
  explicit NativeBinder(VM_CParser& parser) : machine_(parser.GetMachine()) {}

  template <typename Function>
  void Bind(std::string_view name, Function function) const {
    if constexpr (std::is_member_function_pointer_v<Function>) {
      Install(name, UnboundMethod<Function>{function}, typename Traits<Function>::WithObject());
    } else if constexpr (std::is_pointer_v<Function>) {
      Install(name, function, typename Traits<Function>::Plain());
    } else {
      Install(name, function, typename Traits<decltype(&Function::operator())>::Plain());
    }
  }

  template <typename Object, typename Method>
  void Bind(std::string_view name, Object& object, Method method) const {
    Install(name, BoundMethod<Object, Method>{&object, method}, typename Traits<Method>::Plain());
  }

 private:
  template <typename Result, typename... Parameters>
  struct Signature {};

  template <typename Function>
  struct Traits;
  template <typename Result, typename... Parameters, bool kNoexcept>
  struct Traits<Result (*)(Parameters...) noexcept(kNoexcept)> {
    using Plain = Signature<Result, Parameters...>;
  };
  template <typename Result, typename Class, typename... Parameters, bool kNoexcept>
  struct Traits<Result (Class::*)(Parameters...) noexcept(kNoexcept)> {
    using Plain = Signature<Result, Parameters...>;
    using WithObject = Signature<Result, Class&, Parameters...>;
  };
  template <typename Result, typename Class, typename... Parameters, bool kNoexcept>
  struct Traits<Result (Class::*)(Parameters...) const noexcept(kNoexcept)> : Traits<Result (Class::*)(Parameters...)> {
  };

  template <typename Object, typename Method>
  struct BoundMethod {
    Object* object;
    Method method;

    template <typename... Arguments>
    decltype(auto) operator()(Arguments&&... arguments) const {
      return (object->*method)(static_cast<Arguments&&>(arguments)...);
    }
  };

  template <typename Method>
  struct UnboundMethod {
    Method method;

    template <typename Object, typename... Arguments>
    decltype(auto) operator()(Object& object, Arguments&&... arguments) const {
      return (object.*method)(static_cast<Arguments&&>(arguments)...);
    }
  };

  template <typename Function, typename Result, typename... Parameters>
  void Install(std::string_view name, const Function& function, Signature<Result, Parameters...> signature) const {
    static_assert(std::is_trivially_destructible_v<Function>, "capture pointers, references and numbers only");
    void* kept = new (machine_.AllocateBinding(sizeof function)) Function(function);
    machine_.BindNative(kept, name, Adapt<Function>(signature, std::index_sequence_for<Parameters...>()));
  }

  template <typename Function, typename Result, typename... Parameters, size_t... kIndexes>
  static VM_NativeCallback Adapt(Signature<Result, Parameters...>, std::index_sequence<kIndexes...>) {
    return [](void* function, VM_CMachine& machine, int count, VM_CValue* arguments, VM_CValue& result) {
      [[maybe_unused]] const NativeCall call{machine, VM_Arguments(arguments, count)};
      Call<Result>(*static_cast<Function*>(function), result, NativeArgument<Parameters>(call, kIndexes)...);
    };
  }

  template <typename Result, typename Function, typename... Arguments>
  static void Call(Function& function, VM_CValue& result, const Arguments&... arguments) {
    if (!(arguments.IsUsable() && ...)) {
      SetDefaultNativeResult<std::remove_cvref_t<Result>>(result);
    } else if constexpr (std::is_void_v<Result>) {
      function(arguments.Get()...);
      result.SetInt(0);
    } else {
      SetNativeResult(result, function(arguments.Get()...));
    }
  }

  VM_CMachine& machine_;
};
