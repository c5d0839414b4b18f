/*
 * Walks through a command's arguments: next() steps to one, value() may use up the one after it,
 * and SourceArguments collects those that a command does not handle itself.
 */
#include "cli/cli.h"

namespace quorvel::cli {

bool OptionScanner::next() {
  while (next_ < args_.size()) {
    at_ = next_++;
    const std::string& arg = args_[at_];
    if (!separated_ && arg == "--") {
      separated_ = true;
      continue;
    }
    name_ = arg;
    value_.clear();
    inline_ = false;
    if (!separated_ && arg.rfind("--", 0) == 0) {
      // "--unit=feet" gives the name --unit and the value feet; after a lone "--" an argument is
      // kept whole.
      const size_t eq = arg.find('=');
      if (eq != std::string::npos) {
        name_ = arg.substr(0, eq);
        value_ = arg.substr(eq + 1);
        inline_ = true;
      }
    }
    return true;
  }
  return false;
}

std::string OptionScanner::value() {
  if (inline_) return value_;
  if (next_ >= args_.size()) throw UsageError("option " + name_ + " needs a value");
  // Moving next_ on keeps next() from returning the value as an argument of its own.
  return args_[next_++];
}

void OptionScanner::noValue() const {
  if (inline_) throw UsageError("option " + name_ + " takes no value");
}

void SourceArguments::take(OptionScanner& scan) {
  if (scan.afterSeparator()) {
    // The separator is put in once, ahead of the first argument that followed it.
    if (!separated_) args_.push_back("--");
    separated_ = true;
    args_.push_back(scan.text());
  } else if (scan.name() == "--demo" || scan.name() == "--unit" || scan.name() == "--scale") {
    args_.push_back(scan.name());
    // Name and value become two entries, even when they were typed with "=".
    args_.push_back(scan.value());
  } else {
    args_.push_back(scan.text());
  }
}

std::string lowerCase(std::string s) {
  for (char& c : s) {
    // ASCII letters only, whatever the locale.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

}  // namespace quorvel::cli
