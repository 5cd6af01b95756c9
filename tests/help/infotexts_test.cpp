// SPDX-License-Identifier: MIT
// The Help menu's two information boxes: their joined texts, titles and
// flags, and that every showing gives the same whole text.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "app/infotexts.h"
#include "platform/testing.h"

namespace {

namespace pt = platform::testing;

// The strings are copies, so the text of the first showing survives whatever the second does to
// the buffer it came from.
struct Shown {
  HWND owner;
  std::string text, caption;
  UINT type;
};

struct InfoCase {
  const char* name;
  void (*show)(HWND);
  const char* const* fragments;
  int fragmentCount;
  // Length of the joined text in characters, without the terminating null.
  std::size_t length;
  const char* title;
};

class InfoText : public ::testing::TestWithParam<InfoCase> {
 protected:
  void SetUp() override {
    // The test counts the recorded message boxes, so calls left by earlier tests must go first.
    pt::ClearRecord();
    pt::SetMessageBoxAnswer(
        [this](HWND owner, const std::string& text, const std::string& caption, UINT type) {
          shown_.push_back({owner, text, caption, type});
          return IDOK;
        });
  }
  // The answer function holds this fixture's address and must be dropped before the fixture is
  // destroyed.
  void TearDown() override { pt::SetMessageBoxAnswer({}); }
  std::vector<Shown> shown_;
};

// Only compared, never used as a window. Being non-null, it tells an owner that was passed on from
// one replaced by null.
HWND FakeOwner() {
  return reinterpret_cast<HWND>(std::uintptr_t{0x7000});
}

TEST_P(InfoText, ShowsTheWholeJoinedTextEveryTime) {
  const InfoCase& c = GetParam();
  c.show(FakeOwner());
  // The second showing would reveal a text appended to what the first one left in the buffer.
  c.show(FakeOwner());

  std::string joined;
  for (int i = 0; i < c.fragmentCount; ++i) {
    EXPECT_GT(std::string(c.fragments[i]).size(), 0u) << "fragment " << i;
    joined += c.fragments[i];
  }
  ASSERT_EQ(shown_.size(), 2u);
  for (const Shown& box : shown_) {
    EXPECT_EQ(box.text, joined);
    EXPECT_EQ(box.text.size(), c.length);
    // The one added is for the terminating null: the 591 characters of the longer text need 592
    // places, and at least one more must stay free.
    EXPECT_LT(box.text.size() + 1, static_cast<std::size_t>(INFO_TEXT_SIZE));
    EXPECT_EQ(box.caption, c.title);
    EXPECT_EQ(box.type, 0u);  // OK button, no icon
    EXPECT_EQ(box.owner, FakeOwner());
  }
  EXPECT_EQ(shown_[0].text, shown_[1].text);
  EXPECT_EQ(pt::RecordOf(pt::CallKind::MessageBox).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Boxes, InfoText,
                         ::testing::Values(InfoCase{"Ombudsman", ShowOmbudsmanStatement, ombudsmanFragments,
                                                    OMBUDSMAN_FRAGMENTS, 591, "Ombudsman Statement"},
                                           InfoCase{"Support", ShowProductSupport, supportFragments,
                                                    SUPPORT_FRAGMENTS, 213, "Product Support"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sizes come from the arrays themselves, while the cases above take their counts from the
// macros.
TEST(InfoTextFragments, AreSixteenAndSix) {
  EXPECT_EQ(std::size(ombudsmanFragments), 16u);
  EXPECT_EQ(std::size(supportFragments), 6u);
}

// Showing one box does not disturb the other's text: each command has its
// own buffer.
TEST(InfoTextBuffers, BelongToTheirCommand) {
  std::vector<std::string> texts;
  pt::SetMessageBoxAnswer([&](HWND, const std::string& text, const std::string&, UINT) {
    texts.push_back(text);
    return IDOK;
  });
  ShowOmbudsmanStatement(nullptr);
  ShowProductSupport(nullptr);
  ShowOmbudsmanStatement(nullptr);
  // The function refers to the local texts, so it is removed before that goes out of scope, and
  // ahead of the assertion that may leave the test early.
  pt::SetMessageBoxAnswer({});
  ASSERT_EQ(texts.size(), 3u);
  // The third showing repeats the first with the other box in between, so a shared buffer with
  // leftovers would make them differ.
  EXPECT_EQ(texts[0], texts[2]);
  EXPECT_EQ(texts[1].size(), 213u);
}

// What the support notice must tell: online mail, post, and the telephone
// for more help.
TEST(InfoTextContent, SupportNamesMailPostAndTelephone) {
  std::string text;
  pt::SetMessageBoxAnswer([&](HWND, const std::string& shown, const std::string&, UINT) {
    text = shown;
    return IDOK;
  });
  ShowProductSupport(nullptr);
  pt::SetMessageBoxAnswer({});
  for (const char* needle : {"support@tanglewisp.example", "Post:", "telephone", "developer"}) {
    // The search is case-sensitive and looks for each needle anywhere in the text, so rewording
    // around them is free.
    EXPECT_NE(text.find(needle), std::string::npos) << needle;
  }
}

}  // namespace
