#include <gtest/gtest.h>

#include <string>

#include "output/print_options.h"

namespace quorvel {
namespace {

PrintOptions optionsOf(int16_t points, int16_t list, int16_t descr, int16_t frames, int16_t balance) {
  PrintOptions o;
  o.referencePoints = points;
  o.referenceList = list;
  o.propertyDescr = descr;
  o.frames = frames;
  o.balanceGap = balance;
  return o;
}

std::string ticks(const PrintOptionsForm& f) {
  std::string s;
  for (int i = 0; i < kPrintOptionBoxes; ++i) s += f.checked(i) ? '1' : '0';
  return s;
}

TEST(PrintOptionsForm, OpensFromTheCurrentValuesOnlyOneCountsAsOn) {
  EXPECT_EQ(ticks(PrintOptionsForm(optionsOf(1, 1, 1, 0, 0))), "11100");
  EXPECT_EQ(ticks(PrintOptionsForm(optionsOf(0, 1, 0, 1, 1))), "01001");  // Frame never ticked
  // 2, -1 and 3 are nonzero and still leave their boxes empty; a value ticks its box by being
  // exactly 1.
  EXPECT_EQ(ticks(PrintOptionsForm(optionsOf(2, -1, 1, 1, 3))), "00100");
}

TEST(PrintOptionsForm, CancelStoresNothingOkStoresEveryBox) {
  PrintOptions options = optionsOf(1, 1, 1, 1, 0);
  PrintOptionsForm form(options);
  form.setChecked(1, false);  // untick "Reference List"
  form.setChecked(4, true);   // tick "Balance Gap"
  form.okButton(1, options);
  EXPECT_EQ(options.referenceList, 1);
  EXPECT_EQ(options.balanceGap, 0);
  EXPECT_EQ(options.frames, 1);
  form.okButton(0, options);
  EXPECT_EQ(options.referencePoints, 1);
  EXPECT_EQ(options.referenceList, 0);
  EXPECT_EQ(options.propertyDescr, 1);
  EXPECT_EQ(options.frames, 0);  // a 1 from the settings file is gone after the first OK
  EXPECT_EQ(options.balanceGap, 1);
}

TEST(PrintOptionsForm, FrameCannotBeTicked) {
  PrintOptions options = optionsOf(0, 0, 0, 0, 0);
  PrintOptionsForm form(options);
  EXPECT_FALSE(PrintOptionsForm::changeable(kFrameBox));
  EXPECT_TRUE(PrintOptionsForm::changeable(4));
  form.setChecked(kFrameBox, true);
  EXPECT_FALSE(form.checked(kFrameBox));
  form.okButton(0, options);
  EXPECT_EQ(options.frames, 0);
}

TEST(PrintOptionsForm, LayoutCaptionsAndOrderOnScreen) {
  const char* captions[] = {"Reference Points", "Reference List", "Property Description", "Frame", "Balance Gap"};
  for (int i = 0; i < kPrintOptionBoxes; ++i)
    EXPECT_STREQ(kPrintOptionChecks[static_cast<size_t>(i)].caption, captions[i]);
  // top to bottom: 0, 1, 2, 4, 3
  EXPECT_LT(kPrintOptionChecks[2].top, kPrintOptionChecks[4].top);
  EXPECT_LT(kPrintOptionChecks[4].top, kPrintOptionChecks[3].top);
  EXPECT_STREQ(kPrintOptionsButtons[0].caption, "&OK");
  EXPECT_STREQ(kPrintOptionsButtons[1].caption, "&Cancel");
  EXPECT_STREQ(kPrintOptionsCaption, "Print Options");
  EXPECT_STREQ(kPrintOptionsLabel.caption, "Print:");
  // every control inside the dialog
  for (const DialogControl& c : kPrintOptionChecks) {
    EXPECT_LE(c.left + c.width, kPrintOptionsWidth);
    EXPECT_LE(c.top + c.height, kPrintOptionsHeight);
  }
}

TEST(PrintOptionsForm, CentredOnTheScreen) {
  // left is 24465 / 2 = 12232 and top is 13515 / 2 = 6757; both differences are odd and integer
  // division drops the half.
  const DialogPosition p = centredDialog(28800, 16200, 4335, 2685);
  EXPECT_EQ(p.left, (28800 - 4335) / 2);
  EXPECT_EQ(p.top, (16200 - 2685) / 2);
}

}  // namespace
}  // namespace quorvel
