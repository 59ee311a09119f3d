/*
 * Checks the script parser from both sides: bad lines must give an error with a line number and a
 * reason, and good lines must become commands with their words split correctly. The bad lines are
 * a table of parameters run through one test body, so a new case needs only a new entry.
 */
#include "platform/headless/Script.h"

#include <gtest/gtest.h>

namespace {

// The fragment is only a part of the expected message, so the wording around it may change without
// breaking the case.
struct BadLine {
  const char* text;
  const char* fragment;
};

class ScriptRejects : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptRejects, LineWithItsNumberAndReason) {
  std::optional<ScriptError> error;
  ParseScript(std::string("# header\n\n") + GetParam().text + "\n", error);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->line, 3);
  EXPECT_NE(error->Text().find("script error: line 3: "), std::string::npos);
  EXPECT_NE(error->message.find(GetParam().fragment), std::string::npos) << error->message;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptRejects,
                         ::testing::Values(BadLine{"jump 3", "unknown command"},
                                           BadLine{"wait", "wrong number"},
                                           BadLine{"wait -1", "seconds"},
                                           BadLine{"wait soon", "seconds"},
                                           BadLine{"frames 2.5", "whole number"},
                                           BadLine{"frames 99999999999", "whole number"},
                                           BadLine{"press 10", "wrong number"},
                                           BadLine{"press 10 y", "two numbers"},
                                           BadLine{"key home", "unknown key"},
                                           BadLine{"key space hold", "hold and a number"},
                                           BadLine{"key space for 2", "hold and a number"},
                                           BadLine{"key space hold -1", "hold and a number"},
                                           BadLine{"key space hold 1 2", "wrong number"},
                                           BadLine{"pref Coins lots", "quoted text"},
                                           BadLine{"print \"unterminated", "unterminated"},
                                           BadLine{"send A B C D", "wrong number"}));

TEST(Script, QuotedTextsAreOneWordAndKeepTheirQuotes) {
  std::optional<ScriptError> error;
  auto commands = ParseScript(
      "pref VremeQuit \"12/22/26 10:00:00\"  # stored by an earlier run\n"
      "send \"Main Camera\" Say \"a \\\"b\\\"\"\n"
      "tap Canvas/Buttons/Play\n",
      error);
  // The text after << is evaluated only when the assertion fails, and then error holds a value.
  ASSERT_FALSE(error) << error->Text();
  ASSERT_EQ(commands.size(), 3u);
  // Quotes stay on the parsed word, so a quoted text can still be told from a bare one; Unquote
  // takes them off.
  EXPECT_EQ(commands[0].args[1], "\"12/22/26 10:00:00\"");
  EXPECT_EQ(Unquote(commands[0].args[1]), "12/22/26 10:00:00");
  EXPECT_EQ(commands[1].args[0], "\"Main Camera\"");
  // The script itself holds "a \"b\"": Unquote drops the outer quotes and turns each \" into a
  // plain quote.
  EXPECT_EQ(Unquote(commands[1].args[2]), "a \"b\"");
  EXPECT_EQ(commands[2].line, 3);
}

}  // namespace
