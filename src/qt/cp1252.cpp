#include "qt/cp1252.h"

namespace quorvel {

QString fromCp1252(const std::string& bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  // The cast to unsigned char comes first: where char is signed, byte 0x80 would otherwise arrive
  // as -128.
  for (char c : bytes) out.append(QChar(static_cast<char16_t>(cp1252ToUnicode(static_cast<unsigned char>(c)))));
  return out;
}

std::string toCp1252(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      out.push_back('?');
      ++i;
      continue;
    }
    out.push_back(unicodeToCp1252(c.unicode()));
  }
  return out;
}

}  // namespace quorvel
