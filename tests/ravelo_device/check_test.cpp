#include <gtest/gtest.h>

#include "ravelo_device/check.h"

using namespace ravelo::device;

TEST(RoutingNumber, CheckDigitTable) {
  struct Case {
    const char* routing;
    bool valid;
  } cases[] = {
      {"021000021", true},  {"011000015", true}, {"122105155", true},
      {"021000022", false}, {"02100002", false}, {"0210000210", false},
      {"02100002X", false}, {"", false},         {"A21000021", false},
  };
  for (const Case& c : cases) EXPECT_EQ(RoutingNumberValid(c.routing), c.valid) << c.routing;
  EXPECT_EQ(RoutingCheckDigit("02100002"), 1);
  EXPECT_EQ(RoutingCheckDigit("0210000"), -1);
}

TEST(MicrCodeLine, FieldsInOrderWithSymbols) {
  Check c;
  c.routing = "021000021";
  c.account = "123456789";
  c.check_number = "1001";
  EXPECT_EQ(MicrCodeLine(c), "T021000021T 123456789U 1001");
  c.amount_cents = 12550;
  EXPECT_EQ(MicrCodeLine(c), "T021000021T 123456789U 1001 $0000012550$");
}

TEST(MicrCodeLine, UnreadableCharacterBecomesRejectSymbol) {
  Check c{1, "021000021", "1234", "7", 0, "", ""};
  EXPECT_EQ(MicrCodeLine(c, 1, '?'), "T?21000021T 1234U 7");
  EXPECT_EQ(MicrCodeLine(c, 0, '?'), "T021000021T 1234U 7");  // a symbol stays
  EXPECT_EQ(MicrCodeLine(c, 500, '*'), "T021000021T 1234U 7");
}
