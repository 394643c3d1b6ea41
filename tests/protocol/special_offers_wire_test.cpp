// The bytes of the special-offer chain, the bundle filters and the bundle names, as their peers write and read them.
#include <gtest/gtest.h>

#include <vector>

#include "core/errors.h"
#include "protocol/message_serializer.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"
#include "wire_test_support.h"

namespace orbisk {
namespace {

// Compares serialized records with literal hex and feeds literal hex back, to fix which defaults
// are omitted and which enum numbers are accepted. An undeclared number fails with
// ArgumentOutOfRangeError on write and with DataError on read. WireOf and Hex turn records and
// texts into comparable forms.
TEST(SpecialOffersWire, DefaultsOfTheExtraOfferAndTheFilterAreLeftOut) {
  SpecialOfferDescriptor step;
  // A new descriptor's PriceTier is not a writable value, so a tier has to be set before the
  // record can be serialized.
  EXPECT_THROW(OurSerializer::Serialize(step), ArgumentOutOfRangeError);
  step.PriceTier = PriceTier::Price2;
  step.NextIfPurchasedExtra = std::string{};
  const std::string always = "10 02 18 00 20 00 38 00 40 00";
  EXPECT_EQ(WireOf(step), always);
  step.PriceTierExtra = PriceTier::Price5;
  // Tag 50 is field 10; Price5 travels as 4, so the number in a tier's name is not its wire
  // number.
  EXPECT_EQ(WireOf(step), always + " 50 04");
  EXPECT_EQ(OurSerializer::Deserialize<SpecialOfferDescriptor>(Hex(always))->PriceTierExtra, PriceTier::Price1);

  EXPECT_EQ(WireOf(FilterByBundlesDescriptor{}), "");
  EXPECT_EQ(OurSerializer::Deserialize<FilterByBundlesDescriptor>({})->FilterFor, FilterFor::DefaultOffers);
  // A packed list of three bundles (field 2, length 3) is accepted, but writing repeats the tag
  // for each entry.
  const auto filter = OurSerializer::Deserialize<FilterByBundlesDescriptor>(Hex("12 03 01 05 0B"));
  EXPECT_EQ(filter->AllowedBundles.size(), 3u);
  EXPECT_EQ(WireOf(*filter), "10 01 10 05 10 0B");
}

TEST(SpecialOffersWire, UndeclaredBundlesFiltersAndLanguagesAreRefused) {
  // Bundle 12 is refused, where 11 (0B) was read without complaint above.
  EXPECT_THROW(OurSerializer::Deserialize<FilterByBundlesDescriptor>(Hex("10 0C")), DataError);
  for (const int odd : {0, 4}) {
    FilterByBundlesDescriptor filter;
    filter.FilterFor = static_cast<FilterFor>(odd);
    EXPECT_THROW(OurSerializer::Serialize(filter), ArgumentOutOfRangeError) << odd;
    EXPECT_THROW(OurSerializer::Deserialize<FilterByBundlesDescriptor>(Bytes{0x08, static_cast<std::uint8_t>(odd)}),
                 DataError)
        << odd;
  }
  LocData text;
  text.LanguageKind = static_cast<LanguageKind>(18);
  EXPECT_THROW(OurSerializer::Serialize(text), ArgumentOutOfRangeError);
  EXPECT_THROW(OurSerializer::Deserialize<LocData>(Hex("08 12")), DataError);
}

}  // namespace
}  // namespace orbisk
