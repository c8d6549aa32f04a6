/*
 * Reads and writes plain structs as JSON through their VisitFields, which hands a visitor the key
 * and a reference for each field. ParseJson turns text into a value and takes the name its errors
 * report; ReadFields then fills an existing object from that value, and WriteFields goes the other
 * way. Bad text and bad values both surface as JsonFieldError: Path() holds the source name, in
 * some cases with a line, for the first and the field's path for the second.
 */
#include <gtest/gtest.h>

#include "platform/assets/JsonFields.h"

#include <limits>
#include <string>

using namespace Ostrel::Framework;

namespace {

struct Inner {
  int A = 1;
  template <class V>
  void VisitFields(V& v) {
    v("A", A);
  }
};

// The nonzero defaults let a test tell a field that was left alone from one that was reset to
// zero.
struct Record {
  int Count = 7;
  float Ratio = 0.5f;
  std::string Name = "x";
  std::vector<Inner> Items;
  std::pair<float, float> Range{0, 0.5f};
  Color Tint;
  template <class V>
  void VisitFields(V& v) {
    v("Count", Count);
    v("Ratio", Ratio);
    v("Name", Name);
    v("Items", Items);
    v("Range", Range);
    v("Tint", Tint);
  }
};

TEST(JsonFieldsTest, MissingKeysKeepDefaultsUnknownKeysIgnored) {
  Record r;
  ReadFields(ParseJson(R"({"Ratio": 0.1, "Unknown": [1,2], "Items": [{"A": 3}, {}], "Tint": "#FF8000"})",
                       "test.json"),
             r);
  EXPECT_EQ(r.Count, 7);
  EXPECT_EQ(r.Ratio, 0.1f);
  ASSERT_EQ(r.Items.size(), 2u);
  EXPECT_EQ(r.Items[0].A, 3);
  // The empty object still makes an element, which keeps Inner's default.
  EXPECT_EQ(r.Items[1].A, 1);
  // The hex pair 80 is 128, so green is 128 / 255, about 0.502.
  EXPECT_FLOAT_EQ(r.Tint.g, 128 / 255.f);
}

TEST(JsonFieldsTest, WritesDeclarationOrderAndFloatsRoundTrip) {
  Record r;
  r.Ratio = 0.1f;
  r.Items.push_back({});
  std::string text = WriteFields(r).dump();
  // Position 1 is right after the opening brace, so the first field visited is also the first one
  // written.
  EXPECT_EQ(text.find("\"Count\""), 1u);
  // Widened to a double, 0.1f would print as 0.10000000149011612; the comma in the pattern rules
  // out such extra digits.
  EXPECT_NE(text.find("\"Ratio\":0.1,"), std::string::npos) << text;
  Record back;
  ReadFields(ParseJson(text, "round"), back);
  EXPECT_EQ(back.Ratio, 0.1f);
}

TEST(JsonFieldsTest, ErrorsNameTheFieldOrTheLine) {
  Record r;
  try {
    ReadFields(ParseJson(R"({"Items": [{"A": "three"}]})", "t.json"), r);
    FAIL();
  } catch (const JsonFieldError& e) {
    EXPECT_EQ(e.Path(), "Items[0].A");
  }
  try {
    ParseJson("{\n\"a\": 1,\n}", "bad.json");
    FAIL();
  } catch (const JsonFieldError& e) {
    EXPECT_EQ(e.Path(), "bad.json:3");
  }
}

// Nesting far below what the stack holds, and numbers no double holds, are refused with the file's
// name; the library's own exceptions never escape.
TEST(JsonFieldsTest, TooDeepOrTooLargeTextIsRefusedNamingTheFile) {
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_NO_THROW(ParseJson(nested(256), "ok.json"));
  // Brackets inside a string are not nesting, and the escaped quote after them does not end the
  // string.
  EXPECT_NO_THROW(ParseJson("[\"" + std::string(1000, '[') + "\\\"\"]", "brackets-in-text.json"));
  struct Case {
    std::string text;
    const char* path;
    const char* reason;
  } cases[] = {
      {nested(257), "deep.json:1", "nested deeper than 256"},
      {"{\"a\":\n" + nested(100000) + "}", "deep.json:2", "nested deeper than 256"},
      {"{\"a\": 1e400}", "deep.json", "number overflow"},
  };
  for (const Case& c : cases) {
    try {
      ParseJson(c.text, "deep.json");
      ADD_FAILURE() << c.path;
    } catch (const JsonFieldError& e) {
      EXPECT_EQ(e.Path(), c.path);
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

struct Numbers {
  float F = 0;
  double D = 0;
  int I = 0;
  long long L = 0;
  template <class V>
  void VisitFields(V& v) {
    v("F", F);
    v("D", D);
    v("I", I);
    v("L", L);
  }
};

// A value outside its field's type is an error naming the field, checked before any conversion.
TEST(JsonFieldsTest, NumbersOutsideTheirFieldsRangeAreErrors) {
  // 2147483648 is one more than the largest int, 9223372036854775808 one more than the largest
  // long long. The last case writes that same 2^63 as a floating number: the largest long long
  // rounds up to it as a double, so a plain <= against that limit would let it through.
  struct Case {
    const char* text;
    const char* path;
  } cases[] = {
      {R"({"F": 1e39})", "F"},
      {R"({"F": -3.5e38})", "F"},
      {R"({"I": 2147483648})", "I"},
      {R"({"I": 1e10})", "I"},
      {R"({"L": 1e19})", "L"},
      {R"({"L": -1e19})", "L"},
      {R"({"L": 9223372036854775808})", "L"},
      {R"({"L": 18446744073709551615})", "L"},
      {R"({"L": 9.223372036854775808e18})", "L"},
  };
  for (const Case& c : cases) {
    Numbers n;
    try {
      ReadFields(ParseJson(c.text, "n.json"), n);
      ADD_FAILURE() << c.text;
    } catch (const JsonFieldError& e) {
      EXPECT_EQ(e.Path(), c.path) << c.text;
      EXPECT_NE(std::string(e.what()).find("out of range"), std::string::npos) << e.what();
    }
  }
  Numbers n;
  ReadFields(
      ParseJson(R"({"F": 3.4e38, "D": 1e300, "I": -2147483648, "L": -9.223372036854775808e18})", "n.json"),
      n);
  EXPECT_EQ(n.F, 3.4e38f);
  EXPECT_EQ(n.D, 1e300);
  EXPECT_EQ(n.I, -2147483647 - 1);
  EXPECT_EQ(n.L, std::numeric_limits<long long>::min());
}

}  // namespace
