// Reading routing, account and check numbers from E-13B code lines.
#include <gtest/gtest.h>

#include "code_line.h"

namespace {

struct LineCase {
  const char* line;
  bool ok;
  const char* routing;
  const char* account;
  const char* check;
  const char* amount;
};

TEST(CodeLine, FieldsOrTheReason) {
  const LineCase cases[] = {
      {"T021000021T 123456789U 1001 $0000012550$", true, "021000021", "123456789", "1001",
       "0000012550"},
      {"T021000021T 123456789U 1001", true, "021000021", "123456789", "1001", ""},
      {"T011000015T 4455-66U 77", true, "011000015", "4455-66", "77", ""},
      {"T0210?0021T 123456789U 1001", false, "", "", "",
       ""},  // rejected character in the routing number
      {"T021000021T 1234?6789U 1001", false, "", "", "", ""},  // in the account
      {"T021000021T 123456789U 10?1", false, "", "", "", ""},  // in the check number
      {"T02100002T 123456789U 1001", false, "", "", "", ""},   // eight digits
      {"021000021 123456789U 1001", false, "", "", "", ""},    // no transit symbols
      {"T021000021T 123456789 1001", false, "", "", "", ""},   // no on-us symbol
      {"T021000021T U 1001", false, "", "", "", ""},           // no account
      {"T021000021T 123U ", false, "", "", "", ""},            // no check number
      {"T021000021T 1U 1 $00000?1$", false, "", "", "", ""},   // bad amount
      {"", false, "", "", "", ""},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    capture::CodeLineFields f;
    std::string error;
    ASSERT_EQ(capture::ParseCodeLine(c.line, &f, &error), c.ok) << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(f.routing, c.routing);
    EXPECT_EQ(f.account, c.account);
    EXPECT_EQ(f.check_number, c.check);
    EXPECT_EQ(f.amount, c.amount);
  }
}

}  // namespace
