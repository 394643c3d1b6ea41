/*
 * Checks which error and message each failed assertion gives, and that valid arguments pass. A
 * helper turns the thrown error into text, so one comparison covers both type and message.
 */
#include "core/assert2.h"

#include <gtest/gtest.h>

#include <memory>

namespace orbisk {
namespace {

struct Base {
  virtual ~Base() = default;
};
struct Derived : Base {};

// The caller names E, and F is deduced. An error of another type is not caught here and fails the
// test; no error gives "(passed)", which matches no expected message.
template <class E, class F>
std::string MessageOf(F&& check) {
  try {
    check();
  } catch (const E& e) {
    return e.Message();
  }
  return "(passed)";
}

TEST(Assert2, ChecksAndTheirDefaultMessages) {
  const char* none = nullptr;
  EXPECT_EQ(MessageOf<ArgumentNullError>([&] { Assert2::NotNull(none, ""); }),
            "this argument is required; it must not null");
  EXPECT_EQ(MessageOf<ArgumentNullError>([&] { Assert2::NotNull(std::shared_ptr<int>(), "city"); }), "city");
  EXPECT_EQ(MessageOf<ArgumentError>([] { Assert2::IsTrue(false); }), "this expression must be true");
  for (const char* blank : {"", "   ", "\t\n"}) {
    EXPECT_EQ(MessageOf<ArgumentError>([&] { Assert2::HasText(blank); }),
              "this String argument must have text; it must not be null, empty or blank");
  }
  EXPECT_NO_THROW(Assert2::HasText(" a "));
  EXPECT_THROW(Assert2::HasText(none), ArgumentError);

  EXPECT_NO_THROW((Assert2::IsSubclassOf<Derived, Base>()));
  // A type does not count as its own subclass, though an instance check accepts derived objects.
  EXPECT_EQ(MessageOf<ArgumentError>([] { Assert2::IsSubclassOf<Base, Base>(); }),
            "orbisk::(anonymous namespace)::Base, , this argument is not a subclass of "
            "orbisk::(anonymous namespace)::Base");
  Derived derived;
  Base base;
  // The pointer's static type is Base, so passing depends on the object's run-time type.
  EXPECT_NO_THROW(Assert2::IsInstanceOf<Derived>(static_cast<Base*>(&derived)));
  EXPECT_NO_THROW(Assert2::IsInstanceOf<Base>(&derived));
  EXPECT_EQ(MessageOf<ArgumentError>([&] { Assert2::IsInstanceOf<Derived>(&base); }),
            "this argument is not of type \"orbisk::(anonymous namespace)::Derived\"");
  EXPECT_THROW(Assert2::IsInstanceOf<Derived>(static_cast<Base*>(nullptr)), ArgumentNullError);
}

}  // namespace
}  // namespace orbisk
