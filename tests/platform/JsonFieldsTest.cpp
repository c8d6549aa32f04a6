#include <gtest/gtest.h>

#include "platform/assets/JsonFields.h"

using namespace Ostrel::Framework;

namespace {

struct Inner {
  int A = 1;
  template <class V>
  void VisitFields(V& v) {
    v("A", A);
  }
};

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
  EXPECT_EQ(r.Items[1].A, 1);
  EXPECT_FLOAT_EQ(r.Tint.g, 128 / 255.f);
}

TEST(JsonFieldsTest, WritesDeclarationOrderAndFloatsRoundTrip) {
  Record r;
  r.Ratio = 0.1f;
  r.Items.push_back({});
  std::string text = WriteFields(r).dump();
  EXPECT_EQ(text.find("\"Count\""), 1u);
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

}  // namespace
