// The legal description dialog as the controller opens it: a port, so that
// the commands that open it are tested with a scripted dialog. What it shows
// and inserts is DeedTextForm's; its buttons ask the controller through
// DeedTextActions.
// Interface only: the window and the tests implement it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/deed_text_form.h"

namespace quorvel {

struct DeedTextActions {
  // "&Open...": the text of a file the user chose (UTF-8), nothing when the
  // choice was cancelled or the file could not be read (a message said why).
  std::function<std::optional<std::string>()> openTextFile;
  // "&Insert": replaces the table by the form's rows. True when it did and the
  // dialog closes; false leaves it open (the save question was cancelled).
  std::function<bool(const DeedTextForm&)> insert;
};

class DeedTextDialogs {
 public:
  virtual ~DeedTextDialogs() = default;

  // Shows the dialog on `form`, whose text and unit it starts with, and
  // returns when it closed: after an Insert that was done, or cancelled.
  virtual void showDeedText(DeedTextForm& form, const DeedTextActions& actions) = 0;
};

}  // namespace quorvel
